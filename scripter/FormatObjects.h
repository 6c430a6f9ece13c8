/*
 * Declares the colour converters for scripts and three wrappers that let a script read and change
 * a shared font, line or fill format in place. Each wrapper is built from a shared pointer to its
 * format and keeps that format alive for as long as the script holds the object.
 */
#pragma once
// Script objects for the formats shared by the shapes: fonts, lines, fills, label formats.
#include <QColor>
#include <memory>

#include "plot/PageModel.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

// A colour from a script value: a packed number (red + 256 green + 65536 blue) or a name.
QColor ColorFromValue(const Value& value);
// Packs a colour as red + 256 green + 65536 blue, the same form that ColorFromValue accepts back.
double ColorToNumber(const QColor& color);

class FontObject : public ScriptObject {
 public:
  explicit FontObject(std::shared_ptr<plot::FontFormat> font) : font_(std::move(font)) {}
  std::string TypeName() const override { return "Font"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  // Shared with the format's other holders, so edits made through this object are seen by all of
  // them.
  std::shared_ptr<plot::FontFormat> font_;
};

class LineFormatObject : public ScriptObject {
 public:
  explicit LineFormatObject(std::shared_ptr<plot::LineFormat> line) : line_(std::move(line)) {}
  std::string TypeName() const override { return "LineFormat"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  // Shared with the line format's other holders; width and colour are checked before they are
  // stored.
  std::shared_ptr<plot::LineFormat> line_;
};

class FillFormatObject : public ScriptObject {
 public:
  explicit FillFormatObject(std::shared_ptr<plot::FillFormat> fill) : fill_(std::move(fill)) {}
  std::string TypeName() const override { return "FillFormat"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) override;
  void SetMember(const std::string& name, const Value& value) override;

 private:
  // Shared with the fill format's other holders; pattern, fore colour and back colour are written
  // straight into it.
  std::shared_ptr<plot::FillFormat> fill_;
};

}  // namespace zarnik::scripter
