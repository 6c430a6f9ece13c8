#pragma once
// What the profile window's source-data command opens for the station shown.

namespace zarnik {

enum class TSourceDataAction {
  None,           // sources without an editing window
  EditCastFile,   // the cast data file of a directory data set, in the text editor
  ArchiveQuery,   // the relational archive's query dialog
  PersonalBank,   // the personal bank's table window on the station
};

// By the data-source kind; the personal bank only for windows of temperature, salinity or the
// T-S diagram, the variables its tables hold.
TSourceDataAction SourceDataAction(int dataSource, int windowCode);

}  // namespace zarnik
