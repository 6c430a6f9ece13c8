#pragma once
// The palette of data sets and the values a new data set receives.
#include <string>

#include "model/Color.h"

namespace zarnik {

struct TZarnikContext;

// Ten colours, by data-set number modulo 10.
TColor DataSetColor(int index);

// Fills data set `index` of Cruises from DefaultCruise and the data-set number.
void ApplyDataSetDefaults(TZarnikContext& context, int index);

// The two corrections applied to the newest data set after its defaults: a colour equal to
// the previous data set's moves on to the next palette entry, and merged data sets all look
// like data set 0.
void CorrectNewestDataSet(TZarnikContext& context);

// Defaults and corrections for the newest data set, as every open and add command does it.
void DefaultCruiseOptions(TZarnikContext& context);

// The model's part of preparing for a newly opened (fresh) or added data set: the stations
// file joins the list of chosen files, the stations are dropped (unless a file is being
// added to the personal-bank view) and no station is current.
void ResetModelForDataSet(TZarnikContext& context, const std::string& stationsFile, bool fresh);

}  // namespace zarnik
