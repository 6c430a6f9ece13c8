#pragma once
// The cross-validation of the gridding methods as the user reads it: a table of figures and
// a scatter plot of estimate against observation.
#include <string>

#include "grid/CrossValidation.h"

namespace zarnik::grid {

// Plain text, one line per method, in Russian or English.
std::string CrossValidationText(const CrossValidation& cv, bool russian);

// An SVG picture (width x height pixels) with one colour per method and the line on which
// estimate equals observation.
std::string CrossValidationSvg(const CrossValidation& cv, bool russian, int width = 640, int height = 520);

}  // namespace zarnik::grid
