#pragma once
// Resampling and smoothing of the levels of the cast loaded last.
#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;

// Resamples the level arrays of the cast set onto a regular grid of `step` metres (unless
// itNone), then smooths them by the running mean of SmoothPoints levels. Arrays of variables
// absent in the current category are left alone; the additional arrays with density are
// smoothed but never resampled.
void PrepareProfiles(TZarnikContext& context, TInterType interType, double step);

}  // namespace zarnik
