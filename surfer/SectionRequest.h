#pragma once
// What the section dialog (and the command-line companion) asks of a section run, and the
// rules that accept or refuse a request before the run starts.
#include <string>

namespace zarnik {

struct TZarnikContext;

struct TSectionRequest {
  double From = 0;
  double To = 100;
  bool Isopycnal = false;
  bool PotentialDensity = false;
  int CurrentType = 0;     // 0 normal, 1 meridional, 2 zonal
  int SectionKind = -1;    // 0..4, -1 when no item is chosen
  bool AutoKind = true;
  double ZeroSurface = 300;
  bool StationNumbers = true;
  bool FillEdges = true;
};

enum class TSectionRequestResult { Accepted, Ignored, Refused };

// Whether the variable has a section at all; false with the message shown instead of the dialog.
bool SectionVariableProvided(const TZarnikContext& context, int code, std::string* message = nullptr);

// Checks the work directory, stores the request in the program state and the settings and
// applies the refusals; `message` holds what to show when the request is refused. Equal layer
// bounds are ignored without a message.
TSectionRequestResult ApplySectionRequest(TZarnikContext& context, const TSectionRequest& request, std::string& message);

}  // namespace zarnik
