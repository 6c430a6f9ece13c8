/*
 * Declares the script objects for a map frame and for one layer inside it. Each object pairs the
 * run's shared RunContext with a shared pointer to the plot model object it exposes. The layer
 * object's Member and SetMember have one helper for each layer kind.
 */
#pragma once
// Map frames, their axes and their layers (overlays) as the scripts reach them.
#include <memory>

#include "plot/PageModel.h"
#include "scripter/RunContext.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

class MapFrameObject : public ScriptObject {
 public:
  MapFrameObject(std::shared_ptr<RunContext> context, std::shared_ptr<plot::MapFrame> frame);
  std::string TypeName() const override { return "MapFrame"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  std::shared_ptr<RunContext> context_;
  std::shared_ptr<plot::MapFrame> frame_;
  std::shared_ptr<ScriptObject> axes_;
};

class LayerObject : public ScriptObject {
 public:
  LayerObject(std::shared_ptr<RunContext> context, std::shared_ptr<plot::MapLayer> layer);
  std::string TypeName() const override;
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  // There is one member helper and one setter helper for each layer kind that Shapes can create:
  // contour, image, post and vector.
  Value ContourMember(const std::string& name, const std::vector<Argument>& arguments);
  Value ImageMember(const std::string& name, const std::vector<Argument>& arguments);
  Value PostMember(const std::string& name, const std::vector<Argument>& arguments);
  Value VectorMember(const std::string& name, const std::vector<Argument>& arguments);
  bool SetContour(const std::string& name, const Value& value);
  bool SetImage(const std::string& name, const Value& value);
  bool SetPost(const std::string& name, const Value& value);
  bool SetVector(const std::string& name, const Value& value);
  // Uses the aliasing constructor, so the returned pointer shares ownership of layer_ while
  // pointing at `part`. A script object holding one part of the layer therefore keeps the whole
  // layer alive, even after this LayerObject is gone. `part` must live inside *layer_.
  template <typename Part>
  std::shared_ptr<Part> Alias(Part& part) {
    return std::shared_ptr<Part>(layer_, &part);
  }

  std::shared_ptr<RunContext> context_;
  std::shared_ptr<plot::MapLayer> layer_;
};

}  // namespace zarnik::scripter
