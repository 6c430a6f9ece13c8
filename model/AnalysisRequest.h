#pragma once
// What a click on an analysis-menu item starts, decided without a window so that the frame
// only opens what it is told.
#include <string>

#include "model/AnalysisMenu.h"

namespace zarnik {

enum class TAnalysisAction {
  NotProvided,     // show NotProvidedText() with the caption "Информация" / "Info" and stop
  ProfileWindow,   // a new profile window for the code
  XYDialog,        // the XY scatter dialog, modal
  SectionDialog,   // the section dialog, modal
  MapDialog,       // the map dialog, modal
  PointsMap,       // close the profile points file and map the points file at once
  TSAnalysisDialog
};

struct TAnalysisRequest {
  TAnalysisAction Action = TAnalysisAction::NotProvided;
  bool ReferenceDepthPanel = false;  // section and map dialogs
  bool DirectionPanel = false;       // map dialog
  bool MeanInLayerPage = false;      // map dialog opens on the page of the mean in a layer
};

TAnalysisRequest AnalysisRequest(TAnalysisMenuKind kind, int code);

const std::string& NotProvidedText(bool russian);

}  // namespace zarnik
