#pragma once
// The variable lists of the dialogs that live for the whole run (map, X-Y): they follow the
// catalogue, which a data category, an archive query or the language switch changes, and
// otherwise keep the user's choice between openings.
#include <QComboBox>
#include <vector>

#include "model/AnalysisMenu.h"

namespace zarnik {

// Fills `box` with `lines` (a line's code as its data), preceded by an empty line carrying
// `blankCode` when `blankFirst`. A box that already holds exactly these lines is left as it
// is; otherwise it is emptied and refilled with nothing chosen. True when it was refilled.
bool ShowVariableLines(QComboBox& box, const std::vector<TVariableListLine>& lines, bool blankFirst, int blankCode = -2);

}  // namespace zarnik
