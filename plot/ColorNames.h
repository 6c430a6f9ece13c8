#pragma once
// Colours as level files and scripts name them: "Black", "Red Brown", "Kentucky Green",
// "Black 10%" or "R12 G200 B7".
#include <QColor>
#include <optional>
#include <string_view>

namespace zarnik::plot {

std::optional<QColor> NamedColor(std::string_view name);

}  // namespace zarnik::plot
