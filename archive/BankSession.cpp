/*
 * Fills the selection dialog's lists from the bank that matches the current data source kind,
 * builds the cruise information lines, and answers the year and ship clicks by refilling the
 * selected cruise list. The personal bank (Kelvo) lists a cruise as ship, cruise and stage joined
 * by "_". The institute and time-series banks (Tesk) join two names with "-": ship first for the
 * institute bank, cruise first for the time-series bank. Later steps split a list item at its
 * separator to get back the query keys, so items whose name parts hold the separator are left out
 * of the lists and named in a warning. Every list is filled by stepping a bank query from First to
 * Eof.
 */
#include "BankSession.h"

#include <algorithm>

#include "archive/KelvoLoader.h"
#include "archive/SelectionLogic.h"
#include "archive/TeskLoader.h"
#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// Level-table fields that are not parameters a user picks.
const char* const kNotParameters[] = {"Density",   "Pressure",  "Air temperature", "CO2 warming",
                                      "xCO2 atmosphere", "Air pressure", "Latitude",  "Longitude",
                                      "Julian day", "Temperature", "Salinity"};

// For example, ship "AK", cruise "12" and stage "1" give "AK_12_1", which BankCruiseInfo splits
// back into Key1, Key2 and Key3.
std::string KelvoItem(const TArchiveQuery& query) {
  return query.FieldText("Ship") + "_" + query.FieldText("Cruise") + "_" + query.FieldText("Stage");
}

// The time-series kind puts the cruise first and every other kind puts the ship first;
// BankCruiseInfo undoes this order when it sets the keys.
std::string TeskItem(const TArchiveQuery& query, int kind) {
  return kind == dsTimeSeriesBank ? query.FieldText("CRUISE") + "-" + query.FieldText("SHIP")
                                  : query.FieldText("SHIP") + "-" + query.FieldText("CRUISE");
}

// A list item is split at the separator to load its cruise, so a name part that holds the
// separator would be listed and then load nothing.
bool LoadableItem(std::initializer_list<std::string> parts, char separator) {
  // Fails on the first part that holds the separator; an empty list of parts counts as loadable.
  for (const std::string& part : parts) {
    if (part.find(separator) != std::string::npos) return false;
  }
  return true;
}

// Makes the selected panel visible and empties it before a click handler adds cruises, and clears
// AllCruises, so the list holds only what this click adds.
void StartSelected(TSelectionState& selection) {
  selection.SelectedPanelVisible = true;
  selection.SelectedCruises.Clear();
  selection.AllCruises = false;
}

void FinishSelected(TSelectionState& selection) {
  // Counts every item of the selected list, ticked or not.
  selection.Info.push_back("Cruises:  " + FormatInteger(static_cast<long long>(selection.SelectedCruises.Items.size())));
}
}  // namespace

// The lambdas keep a raw pointer to `session`, so the session must outlive every call the context
// makes through ArchiveLoaders.
void InstallBankLoaders(TZarnikContext& context, TBankSession& session) {
  TBankSession* bank = &session;
  // The kind is read at call time, not at install time, so a later change of FDataSource switches
  // the bank that is read; kinds other than the three banks load nothing here.
  context.ArchiveLoaders.LoadCastSet = [bank](TZarnikContext& ctx) {
    const auto kind = ctx.ProgramState.FDataSource;
    if (kind == dsPersonalBank) LoadKelvoCastSet(ctx, bank->Kelvo, bank->Selection);
    if (kind == dsInstituteBank || kind == dsTimeSeriesBank) LoadTeskCastSet(ctx, bank->Tesk, bank->Selection);
  };
  context.ArchiveLoaders.LoadCast = [bank](TZarnikContext& ctx, TCast& cast) {
    const auto kind = ctx.ProgramState.FDataSource;
    if (kind == dsPersonalBank) LoadKelvoLevels(ctx, bank->Kelvo, cast);
    if (kind == dsInstituteBank || kind == dsTimeSeriesBank) LoadTeskLevels(ctx, bank->Tesk, bank->Selection, cast);
  };
}

// Resets every list and filter the dialog shows, fills them from the bank of the current kind, and
// orders the years last, once all lists are filled.
void PopulateBankLists(TZarnikContext& context, TBankSession& session) {
  TSelectionState& selection = session.Selection;
  const int kind = context.ProgramState.FDataSource;
  selection.Months.fill(true);
  selection.MonthAll = true;
  selection.ParamFilterTS = InitialParamFilter(kind);
  // The general parameter filter starts as a copy of the T/S filter for this kind.
  selection.ParamFilter = selection.ParamFilterTS;
  for (TCheckList* list : {&selection.CruiseByName, &selection.Years, &selection.Ships, &selection.Params}) list->Clear();
  selection.ArchiveParamCodes.clear();
  selection.ArchiveParamUnits.clear();
  selection.ArchiveParamFlags.clear();
  // AddDistinct keeps one entry when several query rows give the same text.
  auto fill = [](TArchiveQuery& query, TCheckList& list, auto item) {
    for (query.First(); !query.Eof(); query.Next()) list.AddDistinct(item(query));
  };
  std::vector<std::string> unloadable;
  // A row that fails `loadable` is not listed; its item text is stored once in `unloadable` so
  // that the warning below names it a single time.
  auto fillLoadable = [&unloadable](TArchiveQuery& query, TCheckList& list, auto item, auto loadable) {
    for (query.First(); !query.Eof(); query.Next()) {
      if (loadable(query)) {
        list.AddDistinct(item(query));
      } else if (std::find(unloadable.begin(), unloadable.end(), item(query)) == unloadable.end()) {
        unloadable.push_back(item(query));
      }
    }
  };
  context.Ui().ShowStatus("List of cruises is being populated");
  if (kind == dsPersonalBank) {
    TKelvoDataModule& bank = session.Kelvo;
    if (bank.QueryCruiseNames()) {
      fillLoadable(bank.DataQry, selection.CruiseByName, KelvoItem, [](TArchiveQuery& q) {
        return LoadableItem({q.FieldText("Ship"), q.FieldText("Cruise"), q.FieldText("Stage")}, '_');
      });
    }
    context.Ui().ShowStatus("List of years is being populated");
    if (bank.QueryYears()) fill(bank.DataQry, selection.Years, [](TArchiveQuery& q) { return q.FieldText(0); });
    context.Ui().ShowStatus("List of ships is being populated");
    if (bank.QueryShips()) {
      // The ship item is code and name joined by "_", but only the code is checked, because
      // BankShipsClick queries with the first part alone and a "_" in the name is harmless.
      fillLoadable(
          bank.DataQry, selection.Ships, [](TArchiveQuery& q) { return q.FieldText(0) + "_" + q.FieldText(1); },
          [](TArchiveQuery& q) { return LoadableItem({q.FieldText(0)}, '_'); });
    }
    // Each kind gets fixed starting bounds in the area edits; the time-series bank has bounds of
    // its own below.
    selection.LatFromEdit = "41";
    selection.LatToEdit = "47.5";
    selection.LongFromEdit = "27.5";
    selection.LongToEdit = "42";
  } else {
    TTeskBODDataModule& bank = session.Tesk;
    // The time-series bank uses the reversed cruise-name query, which matches its cruise-first
    // item form in TeskItem.
    const bool reversed = kind == dsTimeSeriesBank;
    if (reversed ? bank.QueryCruiseNamesReversed() : bank.QueryCruiseNames()) {
      fillLoadable(
          bank.DataQry, selection.CruiseByName, [kind](TArchiveQuery& q) { return TeskItem(q, kind); },
          [](TArchiveQuery& q) { return LoadableItem({q.FieldText("SHIP"), q.FieldText("CRUISE")}, '-'); });
    }
    context.Ui().ShowStatus("List of years is being populated");
    if (bank.QueryYears()) fill(bank.DataQry, selection.Years, [](TArchiveQuery& q) { return q.FieldText(0); });
    context.Ui().ShowStatus("List of ships is being populated");
    // Tesk ship items are a single field, and BankShipsClick passes them to the query as they are,
    // so they need no separator check.
    if (bank.QueryShips()) fill(bank.DataQry, selection.Ships, [](TArchiveQuery& q) { return q.FieldText(0); });
    context.Ui().ShowStatus("List of parameters is being populated");
    const auto& fields = bank.DataFields();
    // The first three level-table fields are skipped, and so is every name in kNotParameters; each
    // remaining field adds a code, an unset flag and an unticked Params item, which keeps the
    // three in step by index.
    for (size_t f = 3; f < fields.size(); ++f) {
      if (std::find(std::begin(kNotParameters), std::end(kNotParameters), fields[f]) != std::end(kNotParameters)) {
        continue;
      }
      selection.ArchiveParamCodes.push_back(fields[f]);
      selection.ArchiveParamFlags.push_back(false);
      selection.Params.Items.push_back({fields[f], false});
    }
    selection.LatFromEdit = reversed ? "9" : "41";
    selection.LatToEdit = reversed ? "16" : "47.5";
    selection.LongFromEdit = reversed ? "-72" : "27.5";
    selection.LongToEdit = reversed ? "-62" : "42";
  }
  // Each name goes on a line of its own, and context.Text picks the Russian or the English
  // message.
  if (!unloadable.empty()) {
    const std::string separator = kind == dsPersonalBank ? "\"_\"" : "\"-\"";
    std::string names;
    for (const std::string& name : unloadable) names += "\n" + name;
    context.Ui().ShowMessage(
        context.Text("Названия этих рейсов или судов содержат знак " + separator +
                         ", которым разделяются части названия; их нельзя загрузить, и они не показаны:" + names,
                     "These cruise or ship names contain " + separator +
                         ", which separates the parts of a name; they cannot be loaded and are not listed:" + names),
        context.Text("Информация", "Info"), MessageKind::Warning);
  }
  OrderYearsAndSetRange(selection);
  context.Ui().ShowStatus("Map is loading");
}

// Sets the session's QueryRec keys as it goes, so after the call they hold the keys of `item`. In
// both Tesk kinds Key1 ends up as the ship and Key2 as the cruise, whatever the item's order.
std::vector<std::string> BankCruiseInfo(TZarnikContext& context, TBankSession& session, const std::string& item) {
  std::vector<std::string> lines;
  TQueryRec& rec = session.Selection.QueryRec;
  const int kind = context.ProgramState.FDataSource;
  TCruiseInfoRec info;
  if (kind == dsPersonalBank) {
    const auto parts = SplitCruiseItem(item, '_');
    rec.Key1 = parts[0];
    rec.Key2 = parts[1];
    rec.Key3 = parts[2];
    session.Kelvo.QueryCruiseInfo(rec.Key1, rec.Key2, rec.Key3);
    info = session.Kelvo.CruiseInfo;
  } else {
    const auto parts = SplitCruiseItem(item, '-');
    if (kind == dsTimeSeriesBank) {
      // A time-series item is cruise-ship, so the parts are stored in reverse.
      rec.Key2 = parts[0];
      rec.Key1 = parts[1];
    } else {
      rec.Key1 = parts[0];
      rec.Key2 = parts[1];
      rec.Key3 = parts[2];
    }
    session.Tesk.QueryCruiseInfo(rec.Key1, rec.Key2);
    info = session.Tesk.CruiseInfo;
  }
  // The Key1 and Key2 values are joined with "-" for every kind, so a personal-bank cruise
  // "AK_12_1" shows as "AK-12".
  lines.push_back("Cruise:  " + rec.Key1 + "-" + rec.Key2);
  lines.push_back("From:  " + info.FirstDate);
  lines.push_back("To:     " + info.LastDate);
  lines.push_back("Stations: " + info.Count);
  lines.emplace_back();
  // Parameter counts exist only in the Tesk banks, and each row becomes a line of the form "name -
  // count".
  if (kind != dsPersonalBank && session.Tesk.QueryParamCounts(rec.Key1, rec.Key2)) {
    TArchiveQuery& counts = session.Tesk.ParamsQry;
    for (counts.First(); !counts.Eof(); counts.Next()) lines.push_back(counts.FieldText(0) + " - " + counts.FieldText(1));
  }
  return lines;
}

// Each call to BankCruiseInfo overwrites QueryRec, so when the loop ends it holds the keys of the
// last ticked cruise.
std::vector<std::string> BankAllCruiseInfo(TZarnikContext& context, TBankSession& session) {
  std::vector<std::string> lines;
  // The personal bank gets the same per-cruise lines as the institute bank (its own info
  // has no parameter counts), so the button is useful in every bank edition.
  for (const std::string& item : session.Selection.SelectedCruises.CheckedTexts()) {
    for (std::string& line : BankCruiseInfo(context, session, item)) lines.push_back(std::move(line));
    lines.push_back("____________");
  }
  return lines;
}

// Each ticked or focused year adds its cruises, and AddDistinct keeps a cruise that spans two
// years only once.
void BankYearsClick(TZarnikContext& context, TBankSession& session) {
  TSelectionState& selection = session.Selection;
  const int kind = context.ProgramState.FDataSource;
  StartSelected(selection);
  for (const std::string& year : selection.Years.TickedOrFocusedTexts()) {
    if (kind == dsPersonalBank) {
      if (session.Kelvo.QueryCruisesOfYear(year)) {
        TArchiveQuery& q = session.Kelvo.DataQry;
        for (q.First(); !q.Eof(); q.Next()) selection.SelectedCruises.AddDistinct(KelvoItem(q));
      }
    } else if (session.Tesk.QueryCruisesOfYear(year)) {
      TArchiveQuery& q = session.Tesk.DataQry;
      for (q.First(); !q.Eof(); q.Next()) selection.SelectedCruises.AddDistinct(TeskItem(q, kind));
    }
  }
  FinishSelected(selection);
}

// Follows the same steps as BankYearsClick, with ships in place of years.
void BankShipsClick(TZarnikContext& context, TBankSession& session) {
  TSelectionState& selection = session.Selection;
  const int kind = context.ProgramState.FDataSource;
  StartSelected(selection);
  for (const std::string& ship : selection.Ships.TickedOrFocusedTexts()) {
    if (kind == dsPersonalBank) {
      // The personal bank's ship items are code and name; the code selects.
      if (session.Kelvo.QueryCruisesOfShip(SplitCruiseItem(ship, '_')[0])) {
        TArchiveQuery& q = session.Kelvo.DataQry;
        for (q.First(); !q.Eof(); q.Next()) selection.SelectedCruises.AddDistinct(KelvoItem(q));
      }
    } else if (session.Tesk.QueryCruisesOfShip(ship)) {
      TArchiveQuery& q = session.Tesk.DataQry;
      for (q.First(); !q.Eof(); q.Next()) selection.SelectedCruises.AddDistinct(TeskItem(q, kind));
    }
  }
  FinishSelected(selection);
}

}  // namespace zarnik
