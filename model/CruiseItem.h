#pragma once
// The description of one data set: a stations file with its directory, or an archive cruise.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Color.h"
#include "model/Enumerations.h"

namespace zarnik {

struct TAddDataItem {
  std::string Name;  // the variable's name as the user typed it
  int Column = 0;    // 1-based column in the cast data file
};
using TAddDataItems = std::vector<TAddDataItem>;

struct TCruiseItem {
  // Unpublished.
  TAddDataItems FAddData;
  bool FKelvoImport = false;  // stations file added while the personal bank is open

  // Published, in the order settings files write them. The archive cruise name shares its
  // storage with DirName; use CruiseName() for it.
  std::string DirName;
  std::string StationsName;
  std::string DataExt = ".dat";
  std::string ZondSeparator = "-";
  int AbsenceCode = -88;
  TStationsView StationsView = svCircle;
  TCoordView CoordView = cvDegMinDec;
  TDateView DateView = dvMMDDYYYY;
  TColor StationsColor = clBlack;
  bool StationsDepth = false;
  bool ZondDepth = false;
  bool ZondDisabled = false;
  bool FirstZondDataName = false;
  std::uint8_t CastRazmer = 3;  // symbol radius in pixels, 1..9
  std::uint8_t NRowOmitted = 0;
  std::uint8_t ZColumn = 1;
  std::uint8_t TColumn = 2;
  std::uint8_t SColumn = 3;
  bool TDisabled = false;
  bool SDisabled = false;

  std::string& CruiseName() { return DirName; }
  const std::string& CruiseName() const { return DirName; }
};
// The list owns its items.
using TCruises = std::vector<TCruiseItem>;

}  // namespace zarnik
