/*
 * Turns a clicked analysis-menu tag into the action to start and the dialog panels to show, using
 * fixed lists of codes for each menu kind. AnalysisRequest is a pure function of its two arguments
 * and keeps no state.
 */
#include "AnalysisRequest.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

namespace {
// Linear scan; the lists are a handful of codes.
bool OneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}
}  // namespace

TAnalysisRequest AnalysisRequest(TAnalysisMenuKind kind, int code) {
  TAnalysisRequest request;
  switch (kind) {
    case TAnalysisMenuKind::Profiles:
      if (OneOf(code, {12, 13, 32})) request.Action = TAnalysisAction::NotProvided;
      else if (code == 47) request.Action = TAnalysisAction::XYDialog;
      else request.Action = TAnalysisAction::ProfileWindow;
      break;
    case TAnalysisMenuKind::Sections:
      // For example, code 28 on Sections opens the section dialog with the reference-depth panel,
      // while 30 yields NotProvided.
      request.ReferenceDepthPanel = OneOf(code, {28, 31});
      request.Action = OneOf(code, {30, 32, 33, 34}) ? TAnalysisAction::NotProvided : TAnalysisAction::SectionDialog;
      break;
    case TAnalysisMenuKind::Maps:
      request.ReferenceDepthPanel = OneOf(code, {27, 28, 29, 31});
      request.DirectionPanel = IsDirectedCode(code);
      if (code == 36 || code == 37) {
        request.Action = TAnalysisAction::PointsMap;
      } else if (code == 35) {
        request.Action = TAnalysisAction::TSAnalysisDialog;
      } else {
        // Codes 33 and 34 open the map dialog on the mean-in-layer page.
        request.MeanInLayerPage = code == 33 || code == 34;
        request.Action = TAnalysisAction::MapDialog;
      }
      break;
  }
  return request;
}

// Function-local statics, so the returned reference stays valid for the program's lifetime.
const std::string& NotProvidedText(bool russian) {
  static const std::string kRussian = "Данный параметр пока не доступен ";
  static const std::string kEnglish = "This parameter is not provided yet ";
  return russian ? kRussian : kEnglish;
}

}  // namespace zarnik
