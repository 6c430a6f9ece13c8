#pragma once
// Quality-flag marks on profiles: which levels of a station an archive flagged for a
// parameter. The archive and the banks answer the query; directory data sets have no flags.
#include <array>
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;

struct TFlaggedLevel {
  double Value = 0;  // the level's value on the horizontal axis
  double Depth = 0;
  int Flag = 0;
};

class TQualityFlagSource {
 public:
  virtual ~TQualityFlagSource() = default;
  // Every flagged level of the station `castId` for the parameter's English name.
  virtual std::vector<TFlaggedLevel> FlaggedLevels(int castId, const std::string& parameterName) = 0;
};

// The switches of the flag values 1 to 9.
using TFlagSwitches = std::array<bool, 9>;

// Whether the window asks for flags: the data source keeps them, a switch is on and the first
// plotted variable is temperature, salinity or an additional parameter.
bool FlagMarksWanted(const TZarnikContext& context, const TFlagSwitches& switches, int firstCode);
// The parameter name the archive knows the variable by.
std::string FlagParameterName(const TZarnikContext& context, int code, int addIndex);
// The levels whose flag is switched on.
std::vector<TFlaggedLevel> SwitchedOnLevels(const std::vector<TFlaggedLevel>& levels, const TFlagSwitches& switches);

}  // namespace zarnik
