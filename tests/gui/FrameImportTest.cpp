// File > "Import…" in the directory edition: files chosen, a new data set made beside them,
// the report shown, the data set opened.
#include <QApplication>
#include <QPlainTextEdit>
#include <filesystem>

#include "FrameFixture.h"
#include "gui/ImportReportForm.h"

namespace zarnik::testing {
namespace {

const char kBottle[] =
    "BOTTLE,20240101ZARTEST\n"
    "EXPOCODE,SECT_ID,STNNBR,CASTNO,SAMPNO,DATE,TIME,LATITUDE,LONGITUDE,DEPTH,CTDPRS,CTDTMP,CTDSAL,CTDSAL_FLAG_W\n"
    ",,,,,,,,,METERS,DBAR,ITS-90,PSS-78,\n"
    "33RO20240101,Z1,1,1,1,20240110,1200,40.0,-29.0,1200,10.0,15.5,35.1,2\n"
    "33RO20240101,Z1,1,1,2,20240110,1200,40.0,-29.0,1200,500.0,10.5,35.0,2\n"
    "33RO20240101,Z1,2,1,1,20240111,0600,41.0,-28.0,1500,10.0,14.5,35.2,2\n"
    "33RO20240101,Z1,2,1,2,20240111,0600,41.0,-28.0,1500,500.0,9.5,35.0,4\n"
    "END_DATA\n";

class FrameImportTest : public FrameTest {};

TEST_F(FrameImportTest, ImportedFilesBecomeANewDataSetThatIsOpened) {
  Start();
  WriteFile("z_hy1.csv", kBottle);
  WriteFile("cut_hy1.csv", std::string(kBottle).substr(0, 200));
  std::filesystem::create_directories(Path("sets"));
  dialogs.answers = {Path("z_hy1.csv"), Path("sets")};
  frame->ImportItemClick();
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1], "directory");
  auto* report = frame->findChild<TImportReportForm*>("ImportReportForm");
  ASSERT_NE(report, nullptr);
  const std::string text = report->ReportMemo->toPlainText().toStdString();
  EXPECT_NE(text.find("Casts read: 2, levels: 4"), std::string::npos) << text;
  EXPECT_TRUE(Exists("sets/z_hy1/import.rce"));
  ASSERT_EQ(Context().CastSet.Casts.size(), 2u);
  EXPECT_EQ(Context().Cruises.at(0).StationsName, Path("sets/z_hy1/33RO20240101/stations.dat"));
  report->close();
  QApplication::processEvents();

  // A file that does not read: nothing is made, the report says why, the open set stays.
  dialogs.answers = {Path("cut_hy1.csv"), Path("sets")};
  Context().ProgramState.RussianUse = true;
  frame->ImportItemClick();
  report = frame->findChild<TImportReportForm*>("ImportReportForm");
  ASSERT_NE(report, nullptr);
  const std::string refused = report->ReportMemo->toPlainText().toStdString();
  EXPECT_NE(refused.find("Ничего не записано"), std::string::npos) << refused;
  EXPECT_NE(refused.find("cut_hy1.csv, строка"), std::string::npos) << refused;
  EXPECT_FALSE(Exists("sets/cut_hy1"));
  EXPECT_EQ(Context().CastSet.Casts.size(), 2u);
}

}  // namespace
}  // namespace zarnik::testing
