#pragma once
// The script "zarnik5.bas" of a vertical section.
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;
class TSectionRun;

// The grid of the section as the script requests it.
struct TSectionGeometry {
  double Zb = 0;        // depth of the grid's lower edge
  double XMin = 0;      // grid x limits
  double XMax = 0;
  long long Rows = 0;     // nz
  long long Columns = 0;  // nx, at most 1000
  double Anisotropy = 0;
  double Width = 0;     // the x range widened by 1 % on each side
};

// Computes the geometry, stores nx and nz in the settings and shows nx when it is automatic.
// False with `error` when the working file cannot be read for the pair sections' x range.
bool SectionGeometry(TZarnikContext& context, const TSectionRun& run, TSectionGeometry& geometry,
                     std::string* error = nullptr);

// The lines of the script; writes the level file first for the filled-contour codes.
bool SectionScriptLines(TZarnikContext& context, TSectionRun& run, std::vector<std::string>& lines,
                        std::string* error = nullptr);

// DirName + "\zarnik5.bas" (and the level file) into the run's set of work files.
bool WriteSectionScript(TZarnikContext& context, TSectionRun& run, std::string* error = nullptr);

// The range of the first column of a working file.
bool ReadSectionXRange(const std::string& workingFile, double& minimum, double& maximum, std::string* error = nullptr);

std::string SectionTitle(const TZarnikContext& context);
// The colour scale's caption: the quantity, its unit and for a signed current which way is
// positive.
std::string SectionScaleCaption(const TZarnikContext& context);
// Which way a section's geostrophic current (and its signed energy) is positive.
std::string SectionPositiveSide(const TZarnikContext& context);
std::string SectionPlaceLabel(const TZarnikContext& context);

// Codes drawn as filled contours over the red-green level file; the others as a colour image.
bool IsFilledContourCode(int code);

}  // namespace zarnik
