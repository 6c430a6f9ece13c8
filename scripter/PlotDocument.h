/*
 * Declares the script objects for the plot document and what hangs below it. Each object either
 * holds the run's shared RunContext and reaches the page through it, or holds the page part it
 * edits. Documents, Shapes and Selection keep no page data of their own: every call goes through
 * context_->page or context_->selection.
 */
#pragma once
// The plot document and its page: documents collection, page setup, plot window, shapes,
// selection and texts.
#include <memory>

#include "plot/PageModel.h"
#include "scripter/RunContext.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

class DocumentsObject : public ScriptObject {
 public:
  explicit DocumentsObject(std::shared_ptr<RunContext> context) : context_(std::move(context)) {}
  std::string TypeName() const override { return "Documents"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  std::shared_ptr<RunContext> context_;
  // Empty until Documents.Add and never replaced, since a second Add is refused.
  std::shared_ptr<ScriptObject> document_;
};

class DocumentObject : public ScriptObject {
 public:
  explicit DocumentObject(std::shared_ptr<RunContext> context);
  std::string TypeName() const override { return "PlotDocument"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  std::shared_ptr<RunContext> context_;
  // Created once in the constructor and handed out unchanged on every read.
  std::shared_ptr<ScriptObject> pageSetup_, defaultLine_, window_, shapes_, selection_;
  bool showObjectManager_ = false;
};

class ShapesObject : public ScriptObject {
 public:
  explicit ShapesObject(std::shared_ptr<RunContext> context) : context_(std::move(context)) {}
  std::string TypeName() const override { return "Shapes"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  // Wraps one layer in a new frame, appends it to the page and returns its script object.
  Value AddMapFrame(std::shared_ptr<plot::MapLayer> layer);
  std::shared_ptr<RunContext> context_;
};

class SelectionObject : public ScriptObject {
 public:
  explicit SelectionObject(std::shared_ptr<RunContext> context) : context_(std::move(context)) {}
  std::string TypeName() const override { return "Selection"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  std::shared_ptr<RunContext> context_;
};

class TextObject : public ScriptObject {
 public:
  explicit TextObject(std::shared_ptr<plot::TextShape> text) : text_(std::move(text)) {}
  std::string TypeName() const override { return "Text"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  std::shared_ptr<plot::TextShape> text_;
  // Created on the first Font read and reused after that.
  std::shared_ptr<ScriptObject> font_;
};

}  // namespace zarnik::scripter
