#pragma once
// Resampling and smoothing of the levels of the cast loaded last.
#include <string>

#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;

// Resamples the level arrays of the cast set onto a regular grid of `step` metres (unless
// itNone), then smooths them by the running mean of SmoothPoints levels. Arrays of variables
// absent in the current category are left alone; the additional arrays with density are
// smoothed but never resampled. Returns false when an array stayed as loaded because the step
// would have given it more than a million depths; the caller tells the user.
bool PrepareProfiles(TZarnikContext& context, TInterType interType, double step);

// What the user is told then: "the interpolation step of S m gives more than a million depths;
// levels used as measured", in the interface language.
std::string TooManyDepthsText(const TZarnikContext& context, double step);

}  // namespace zarnik
