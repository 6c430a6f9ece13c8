#pragma once
// Program-wide settings (published) and the parameters of the current request (unpublished).
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Enumerations.h"
#include "model/FontSpec.h"
#include "model/VarInfo.h"

namespace zarnik {

// Data-source kinds (FDataSource).
enum TDataSourceKind : std::uint8_t {
  dsDirectory = 0,         // directory data sets
  dsArchive = 1,           // relational archive
  dsArchiveQC = 2,         // relational archive, quality-control edition
  dsPersonalBank = 3,      // personal Paradox bank
  dsKelvoImport = 4,       // stations file added to the personal-bank view
  dsInstituteBank = 5,     // institute Paradox bank
  dsTimeSeriesBank = 6     // time-series project bank
};

struct TProgramState {
  // Published.
  bool RussianUse = false;
  bool StationsOnly = false;
  TNumberShowType NumberShowType = nsUp;
  TStreamDataType StreamDataType = sdtUV;
  int Zcol = 1;
  int Tcol = 2;
  int Scol = 3;
  int Stream1col = 4;
  int Stream2col = 5;
  TDistType DistType = dtMile;
  bool DrawSpeed = false;
  TInterType InterType = itNone;
  double InterStep = 0;
  bool RMSshow = false;
  bool MinMaxShow = false;
  int SmoothPoints = 0;
  TVarMode VarMode = vmHydro;
  int NumberOfCruises = 0;

  // Unpublished, in storage order.
  std::uint8_t FDataSource = dsArchive;
  std::uint8_t FSelectMode = 0;
  bool FDataLoaded = false;
  bool FMapShown = false;
  bool FDragPlain = false;
  bool FDragAlt = false;
  bool FDragShift = false;
  bool FDragCtrl = false;
  bool FDragLeft = false;
  bool FClosing = false;
  bool FSchemeBoundsEdited = false;
  bool FSkipMouseMove = false;
  std::uint8_t FVarCode = 0;
  int FAddVarIndex = 0;
  std::uint8_t FIsoVarCode1 = 0;
  int FIsoVarIndex1 = 0;
  std::uint8_t FIsoVarCode3 = 0;
  int FIsoVarIndex3 = 0;
  std::uint8_t FIsoVarCode2 = 0;
  int FIsoVarIndex2 = 0;
  std::uint8_t FMapSurface = 0;
  double FLevel = 0;
  std::uint8_t FLayerType = 0;
  std::uint8_t FCurrentType = 0;
  std::uint8_t FSectionKind = 0;
  std::uint8_t FVectorDirection = 0;
  double FLayerTop = 0;
  double FLayerBottom = 0;
  double FIsoValue = 0;
  int FIsoNumber = 0;
  bool FMonotonicProfiles = false;
  double FExtremumThreshold = 0;
  std::uint8_t FExtremumMapType = 0;
  bool FEditingStations = false;
  std::uint8_t FTimeUnit = 0;
  double FZeroSurface = 0;
  bool FMeasureMode = false;
  bool FPanMode = false;
  bool FZoomed = false;
  bool FWorldScale = false;
  bool FSectionKindManual = false;
  bool FEastWest = false;
  bool FLastLevel = false;
  bool FPointsFileOpen = false;
  bool FIsoVarUsed = false;
  double FSelMinLat = 0;
  double FSelMinLon = 0;
  double FSelMaxLat = 0;
  double FSelMaxLon = 0;
  double FSelMinDate = 0;
  double FSelMaxDate = 0;
  std::vector<TVarInfo> FAddVarInfo;
  std::uint8_t FXVarCode = 0;
  int FXVarIndex = 0;
  std::uint8_t FYVarCode = 0;
  int FYVarIndex = 0;
  bool FCoordGrid = false;
  bool FCastNumbers = false;
  bool FCastDepthShow = false;
  bool FNumbersMarkedOnly = false;
  bool FCruisePath = false;
  std::optional<TFontSpec> FLabelFont;  // none until the user picks one
  double FGridShiftX = 0;
  double FGridShiftY = 0;
  double FGridStepX = 20;
  double FGridStepY = 20;
  double FGridAngle = 0;
  bool FCustomGridShown = false;
  bool FCruisesMerged = false;
  bool FSectionEdgesFilled = false;
  bool FBlankQCOnly = false;
  bool FPotentialDensity = false;
};

}  // namespace zarnik
