#pragma once
// Settings of the map and section runs.
#include <string>

namespace zarnik {

struct TSurferState {
  // Unpublished.
  bool FClimGrid = false;

  // Published. DirName stays empty until start-up fills it from the start-up file or the
  // platform default.
  std::string DirName;
  std::string WorkDatName = "working.dat";
  std::string WorkGridName = "working";
  std::string BlankFile;
  std::string InterMethodMap = "Kriging";
  std::string InterMethodSect = "Kriging";
  bool UserBlankFile = false;
  bool XGridManualSect = false;
  bool ZGridManualSect = false;
  bool XGridManualMap = false;
  bool YGridManualMap = false;
  bool VectorBlack = false;
  bool HideNumberStations = false;
  int SmoothPassMap = 0;
  int SmoothPassSect = 0;
  int XGridMap = 0;
  int YGridMap = 0;
  int XGridSect = 0;
  int ZGridSect = 0;
  double XDistDegreeMap = 0;
  double YDistDegreeMap = 0;
  double ZDistSect = 0;
  bool SearchEnableMap = false;
  bool SearchEnableSect = false;
  double SearchRadXMap = 0;
  double SearchRadYMap = 0;
  double SearchRadXSect = 0;
  double SearchRadYSect = 0;
  // Maps with kriging: the standard error of the estimate drawn over the map as its own
  // contour lines. Off: the map script is as without the option.
  bool KrigStdDevMap = false;
  // Maps: nodes farther than this (in degrees, as the map's axes) from every station are
  // left blank; 0: none.
  double BlankDistanceMap = 0;
  bool MapBorderManual = false;
  double MinLong = 0;
  double MaxLong = 0;
  double MinLat = 0;
  double MaxLat = 0;
};

}  // namespace zarnik
