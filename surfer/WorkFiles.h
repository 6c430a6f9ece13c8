#pragma once
// The files the map and section runs share with the script executor. Every work file lives
// in the Surfer directory DirName; names that begin with a backslash are joined to it.
#include <string>

#include "model/SurferState.h"

namespace zarnik {

inline constexpr const char* PointsFileName = "\\Points.dat";
inline constexpr const char* StreamPostFileName = "\\StreamPost.dat";
inline constexpr const char* LevelFileName = "\\RedGreen.lvl";
inline constexpr const char* ScriptFileName = "\\zarnik5.bas";
inline constexpr const char* SectionPointsFileName = "\\WorkingP.dat";
inline constexpr const char* SectionNumbersFileName = "\\SectN.txt";
inline constexpr const char* BottomOutlineFileName = "\\Bottom.bln";
inline constexpr const char* LastLevelOutlineFileName = "\\LastZ.bln";
inline constexpr const char* FirstLevelOutlineFileName = "\\FirstZ.bln";
// Blanking polygons over the pairs of a geostrophic section that lie too near the equator.
inline constexpr const char* EquatorBandFileName = "\\Equator.bln";

// DirName + name ("\Points.dat" and the like).
std::string WorkFilePath(const TSurferState& surfer, const std::string& name);
// DirName + a backslash + WorkDatName.
std::string WorkDatPath(const TSurferState& surfer);

// The value range of the mapped quantity over a run; the writers widen it, the level file
// rounds it outward.
struct TValueRange {
  double Min = 1e9;
  double Max = -1e9;
  void Reset() {
    Min = 1e9;
    Max = -1e9;
  }
  void Include(double value) {
    if (value < Min) Min = value;
    if (value > Max) Max = value;
  }
};

// The closing line of the processing log of a map or section run.
std::string RunTotalLine(bool russian, long long examined, long long accepted);
// The running status text of a run.
std::string RunStatusText(bool russian, long long accepted);

}  // namespace zarnik
