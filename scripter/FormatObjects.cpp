/*
 * Converts between script colour values and QColor, and lets scripts read and change shared font,
 * line and fill formats as objects. Member reads a property, and SetMember checks a value before
 * writing it. Each object holds a shared pointer to the format it edits, so every write lands in
 * the format that its other holders see. Colours pass as packed numbers in both directions:
 * ColorFromValue handles writes and ColorToNumber handles reads.
 */
#include "FormatObjects.h"

#include <cmath>

#include "plot/ColorNames.h"
#include "scripter/SurferConstants.h"

namespace zarnik::scripter {

// Text is looked up in the colour-name table. Any other value must be a whole number in
// 0..16777215, unpacked low byte first: 33023 gives red 255, green 128 and blue 0. NaN fails the
// floor comparison, so it is refused as well.
QColor ColorFromValue(const Value& value) {
  if (value.kind == Value::Kind::Text) {
    if (auto color = plot::NamedColor(value.text)) return *color;
    throw ScriptError{"unknown colour \"" + value.text + "\""};
  }
  double number = value.ToNumber();
  if (number < 0 || number > 16777215 || number != std::floor(number)) {
    throw ScriptError{"bad colour value " + value.ToText()};
  }
  auto packed = static_cast<long>(number);
  return QColor(static_cast<int>(packed & 255), static_cast<int>((packed >> 8) & 255), static_cast<int>((packed >> 16) & 255));
}

// Reverses the packing in ColorFromValue, computed in double, and drops alpha. Red 255, green 128
// and blue 0 give 255 + 32768 = 33023.
double ColorToNumber(const QColor& color) { return color.red() + 256.0 * color.green() + 65536.0 * color.blue(); }

Value FontObject::Member(const std::string& name, const std::vector<Argument>&, bool) {
  if (name == "size") return Value::Number(font_->sizePoints);
  if (name == "face") return Value::Text(font_->face.toStdString());
  if (name == "bold") return Value::Boolean(font_->bold);
  if (name == "italic") return Value::Boolean(font_->italic);
  if (name == "color" || name == "forecolor") return Value::Number(ColorToNumber(font_->color));
  // Alignment is reported as a script constant. Any enum value other than Center or Right reads
  // back as left.
  if (name == "halign") {
    return Value::Number(font_->hAlign == plot::HorizontalAlign::Center  ? kAlignCenter
                         : font_->hAlign == plot::HorizontalAlign::Right ? kAlignRight
                                                                         : kAlignLeft);
  }
  // A name that matches none of the branches above goes to Unknown.
  Unknown(name);
}

void FontObject::SetMember(const std::string& name, const Value& value) {
  if (name == "size") {
    double size = value.ToNumber();
    // The test is written negated so that NaN, zero and negatives all fail. Accepted sizes are
    // above 0 and up to 500.
    if (!(size > 0 && size <= 500)) throw ScriptError{"bad font size " + value.ToText()};
    font_->sizePoints = size;
  } else if (name == "face") {
    font_->face = QString::fromStdString(value.ToText());
  } else if (name == "bold") {
    font_->bold = value.ToBool();
  } else if (name == "italic") {
    font_->italic = value.ToBool();
  } else if (name == "color" || name == "forecolor") {
    font_->color = ColorFromValue(value);
  } else if (name == "halign") {
    // The value is truncated to int before it is matched, so 2.7 compares as 2.
    int code = static_cast<int>(value.ToNumber());
    if (code == kAlignCenter) font_->hAlign = plot::HorizontalAlign::Center;
    else if (code == kAlignRight) font_->hAlign = plot::HorizontalAlign::Right;
    else if (code == kAlignLeft) font_->hAlign = plot::HorizontalAlign::Left;
    else throw ScriptError{"bad alignment " + value.ToText()};
  } else {
    Unknown(name);
  }
}

Value LineFormatObject::Member(const std::string& name, const std::vector<Argument>&, bool) {
  if (name == "forecolor" || name == "color") return Value::Number(ColorToNumber(line_->color));
  if (name == "width") return Value::Number(line_->widthCm);
  Unknown(name);
}

void LineFormatObject::SetMember(const std::string& name, const Value& value) {
  if (name == "forecolor" || name == "color") {
    line_->color = ColorFromValue(value);
  } else if (name == "width") {
    double width = value.ToNumber();
    if (width < 0 || width > 5) throw ScriptError{"bad line width " + value.ToText()};
    line_->widthCm = width;
  } else if (name == "style") {
    std::string style = value.ToText();
    for (char& c : style) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the text "invisible", in any letter case, hides the line. Every other style makes the
    // line visible again.
    line_->visible = style != "invisible";
  } else {
    Unknown(name);
  }
}

Value FillFormatObject::Member(const std::string& name, const std::vector<Argument>&, bool) {
  // Only two names are ever reported, so a fill set with any pattern name other than none reads
  // back as "Solid".
  if (name == "pattern") return Value::Text(fill_->solid ? "Solid" : "None");
  if (name == "forecolor") return Value::Number(ColorToNumber(fill_->foreColor));
  if (name == "backcolor") return Value::Number(ColorToNumber(fill_->backColor));
  Unknown(name);
}

void FillFormatObject::SetMember(const std::string& name, const Value& value) {
  if (name == "pattern") {
    std::string pattern = value.ToText();
    // Lowercased so that "None" and "NONE" both clear the fill. An empty pattern also clears it,
    // and any other name makes it solid.
    for (char& c : pattern) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Hatched patterns are drawn solid in the fore colour: the page has no hatching.
    fill_->solid = pattern != "none" && !pattern.empty();
  } else if (name == "forecolor") {
    fill_->foreColor = ColorFromValue(value);
  } else if (name == "backcolor") {
    fill_->backColor = ColorFromValue(value);
  } else {
    Unknown(name);
  }
}

}  // namespace zarnik::scripter
