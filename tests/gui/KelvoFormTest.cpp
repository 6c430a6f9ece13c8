// The personal bank's table window on a bank of three stations: positioned on a station and
// a depth, a level edited, written back on closing and seen by the next query of the bank.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTableView>
#include <filesystem>

#include "FrameFixture.h"
#include "archive/BankWriter.h"
#include "archive/KelvoDataModule.h"
#include "archive/ParadoxTable.h"
#include "gui/KelvoForm.h"
#include "gui/ParadoxTableModel.h"
#include "model/DayCount.h"

namespace zarnik::testing {
namespace {

class KelvoFormTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteKelvoBank(Path("kelvo"), {{CopyDemo() + "/stations.dat", "A03", "RUCT", ""}}, {}, &error)) << error;
    ASSERT_TRUE(module.Open(Path("kelvo")));
  }
  // The bank's level value `field` of station `castNo` at `depthTenths`, through its copy.
  std::optional<double> LevelValue(long long castNo, long long depthTenths, const char* field) {
    if (!module.QueryLevels(castNo)) return std::nullopt;
    for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
      if (module.DataQry.FieldNumber("Depth") == static_cast<double>(depthTenths)) return module.DataQry.FieldNumber(field);
    }
    return std::nullopt;
  }
  static QString Cell(QTableView* grid, int column) {
    return grid->model()->index(grid->currentIndex().row(), column).data().toString();
  }

  TKelvoDataModule module{port};
};

TEST_F(KelvoFormTest, EditedLevelIsWrittenAndSeenAfterReloading) {
  TKelvoForm form(module, port);
  ASSERT_TRUE(form.LoadTables());
  EXPECT_EQ(form.windowTitle(), "Kelvo");
  EXPECT_EQ(form.CastDBGrid->columnWidth(1), 58);
  EXPECT_EQ(form.CastDBGrid->columnWidth(19), 15);

  // Station 4 is the second station; its second level is picked.
  TParadoxTable levels;
  ASSERT_TRUE(ReadParadoxTable(module.TSFile(), levels));
  long long depth = -1;
  int seen = 0;
  for (const auto& row : levels.Rows) {
    if (std::get<long long>(row[0]) == 2 && ++seen == 2) depth = std::get<long long>(row[1]);
  }
  ASSERT_GT(depth, 0);
  form.Locate(2, depth);
  EXPECT_EQ(Cell(form.CastDBGrid, form.CastTbl->FieldIndex("CastNo")), "2");
  EXPECT_EQ(Cell(form.TSDBGrid, form.TSTbl->FieldIndex("Depth")).toLongLong(), depth);
  form.Locate(3, std::nullopt);  // without a depth: the station's first level
  EXPECT_EQ(Cell(form.TSDBGrid, form.TSTbl->FieldIndex("CastNo")), "3");

  form.Locate(2, depth);
  const QModelIndex temperature = form.TSTbl->index(form.TSDBGrid->currentIndex().row(), form.TSTbl->FieldIndex("T"));
  ASSERT_NE(LevelValue(2, depth, "T"), 123456.0);
  ASSERT_TRUE(form.TSTbl->setData(temperature, "123456"));
  form.show();
  form.close();  // the window's close button

  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(LevelValue(2, depth, "T"), 123456.0);
  // A window opened afresh reads the written table.
  TKelvoForm again(module, port);
  ASSERT_TRUE(again.LoadTables());
  again.Locate(2, depth);
  EXPECT_EQ(Cell(again.TSDBGrid, again.TSTbl->FieldIndex("T")), "123456");
}

TEST_F(KelvoFormTest, EditsThatAreNotValuesOfTheFieldAreRefused) {
  TKelvoForm form(module, port);
  ASSERT_TRUE(form.LoadTables());
  TParadoxTableModel* levels = form.TSTbl;
  TParadoxTableModel* stations = form.CastTbl;
  const int t = levels->FieldIndex("T");
  const int qc = levels->FieldIndex("QC");
  const int date = stations->FieldIndex("Date");
  // Station dates read as calendar dates, not as day counts.
  EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$").match(stations->index(0, date).data().toString()).hasMatch())
      << stations->index(0, date).data().toString().toStdString();
  struct Case {
    TParadoxTableModel* table;
    int column;
    const char* text;
    bool accepted;
    const char* shown;
  };
  const Case cases[] = {
      {levels, t, "abc", false, nullptr}, {levels, t, "1.5", false, nullptr},  // whole ten-thousandths only
      {levels, t, "inf", false, nullptr}, {levels, t, " 42 ", true, "42"},
      {levels, t, "", true, ""},  // an empty cell is no value
      {levels, qc, "4", true, "4"},
      {stations, date, "24.09.1993", true, "24.09.1993"}, {stations, date, "31.02.1993", false, nullptr},
      {stations, date, "34241", false, nullptr},
  };
  for (const Case& c : cases) {
    const QModelIndex cell = c.table->index(0, c.column);
    const QString before = cell.data().toString();
    EXPECT_EQ(c.table->setData(cell, c.text), c.accepted) << c.text;
    EXPECT_EQ(cell.data().toString(), c.shown ? QString(c.shown) : before) << c.text;
  }
  // The typed date reaches the bank as the day count the loaders read.
  ASSERT_TRUE(form.FormCloseQuery());
  TParadoxTable written;
  ASSERT_TRUE(ReadParadoxTable(module.CastFile(), written));
  EXPECT_EQ(std::get<double>(written.Rows[0][static_cast<size_t>(date)]), *EncodeDate(1993, 9, 24));
}

TEST_F(KelvoFormTest, FailedWriteIsReportedAndKeepsTheEdits) {
  TKelvoForm form(module, port);
  ASSERT_TRUE(form.LoadTables());
  const std::string before = ReadFile("kelvo/Cast.db");
  ASSERT_TRUE(form.TSTbl->setData(form.TSTbl->index(0, form.TSTbl->FieldIndex("T")), "1"));
  // A directory in the level table's place cannot be replaced by a file.
  std::filesystem::remove(module.TSFile());
  std::filesystem::create_directories(module.TSFile() + "/blocked");
  EXPECT_FALSE(form.FormCloseQuery());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("TS.db"), std::string::npos) << port.messages[0].text;
  EXPECT_TRUE(form.TSTbl->Changed());
  EXPECT_EQ(ReadFile("kelvo/Cast.db"), before);  // the unedited table is not rewritten

  // Closing the window keeps it open with its edits unless the user agrees to drop them.
  form.show();
  port.messages.clear();
  port.confirmAnswer = false;
  form.close();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(port.messages.size(), 2u);
  EXPECT_EQ(port.messages[1].kind, MessageKind::Confirmation);
  EXPECT_TRUE(form.TSTbl->Changed());
  port.confirmAnswer = true;
  form.close();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace zarnik::testing
