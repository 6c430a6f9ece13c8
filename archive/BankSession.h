#pragma once
// The Paradox banks as the bank editions hold them: the module of the edition's bank, the
// selection state, the lists and cruise information the selection dialog shows for them,
// and the plug-in into the cast-set driver and the per-station loader.
#include <string>
#include <vector>

#include "archive/KelvoDataModule.h"
#include "archive/SelectionState.h"
#include "archive/TeskBODDataModule.h"

namespace zarnik {

struct TZarnikContext;

struct TBankSession {
  explicit TBankSession(UserInterfacePort& port) : Kelvo(port), Tesk(port) {}
  TKelvoDataModule Kelvo;
  TTeskBODDataModule Tesk;
  TSelectionState Selection;
};

// Kinds 3, 5 and 6 load through the session's bank; kind 3 stations of a data set imported
// from a stations file keep reading their files.
void InstallBankLoaders(TZarnikContext& context, TBankSession& session);

// PopulateLists for the bank of the current kind (3, 5 or 6).
void PopulateBankLists(TZarnikContext& context, TBankSession& session);

// The cruise information lines of a list item of the current kind.
std::vector<std::string> BankCruiseInfo(TZarnikContext& context, TBankSession& session, const std::string& item);

// "All cruises info": the information of every ticked cruise of the selected list, each
// closed by a line of underscores.
std::vector<std::string> BankAllCruiseInfo(TZarnikContext& context, TBankSession& session);

// The year and ship list clicks: the selected list gets the cruises of the ticked (or
// focused) items, in the list form of the kind.
void BankYearsClick(TZarnikContext& context, TBankSession& session);
void BankShipsClick(TZarnikContext& context, TBankSession& session);

}  // namespace zarnik
