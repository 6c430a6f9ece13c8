#pragma once
// The application object of the plotting package: page settings, the documents and the grid
// operations, which read and write grid files in the work directory.
#include <memory>

#include "grid/Gridding.h"
#include "scripter/RunContext.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

class VarioComponentObject : public ScriptObject {
 public:
  explicit VarioComponentObject(grid::VariogramComponent component) : component_(component) {}
  std::string TypeName() const override { return "VarioComponent"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;
  const grid::VariogramComponent& Component() const { return component_; }

 private:
  grid::VariogramComponent component_;
};

// Turns the package's anisotropy (ratio of the range along `angle` to the range across it)
// into the gridding engine's (minor-to-major ratio <= 1 and the major axis direction).
void SetAnisotropy(grid::VariogramComponent& component, double ratio, double angleDegrees);

class ApplicationObject : public ScriptObject {
 public:
  explicit ApplicationObject(std::shared_ptr<RunContext> context) : context_(std::move(context)) {}
  std::string TypeName() const override { return "Application"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  Value GridData(const std::vector<Argument>& arguments);
  Value GridFilter(const std::vector<Argument>& arguments);
  Value GridBlank(const std::vector<Argument>& arguments);
  Value GridConvert(const std::vector<Argument>& arguments);
  Value GridCalculus(const std::vector<Argument>& arguments);
  Value GridMath(const std::vector<Argument>& arguments);
  Value GridFunction(const std::vector<Argument>& arguments);
  Value WriteLevelFile(const std::vector<Argument>& arguments);
  Value NewVarioComponent(const std::vector<Argument>& arguments);
  grid::Grid LoadGrid(const std::string& name) const;
  void SaveGrid(const std::string& name, const grid::Grid& grid) const;

  std::shared_ptr<RunContext> context_;
  std::shared_ptr<ScriptObject> documents_;
  double pageUnits_ = 2;
  double windowState_ = 1;
  bool visible_ = false;
};

}  // namespace zarnik::scripter
