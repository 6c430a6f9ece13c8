// File > Export: the loaded stations written for other tools from the frame.
#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <filesystem>

#include "FrameFixture.h"
#include "formats/CfNetcdfReader.h"
#include "gui/ExportForm.h"
#include "gui/RadioGroup.h"

namespace zarnik::testing {
namespace {

class FrameExportTest : public FrameTest {
 protected:
  void OpenDemo() {
    CopyDemo();
    Start();
    frame->show();
    frame->LastDataSetItemClick();
    QApplication::processEvents();
  }
  // The user picks a format and the stations in the dialog and presses Export.
  void Answer(int format, int stations, bool* markedOffered = nullptr) {
    onModal = [=](QDialog& dialog) {
      auto& form = static_cast<TExportForm&>(dialog);
      if (markedOffered) *markedOffered = form.StationsGroup()->Item(1)->isEnabled();
      form.FormatGroup()->SetItemIndex(format);
      if (form.StationsGroup()->Item(stations)->isEnabled()) form.StationsGroup()->SetItemIndex(stations);
      form.done(QDialog::Accepted);
    };
  }
};

TEST_F(FrameExportTest, NetcdfOfAllStationsReadsBackAndTheReportSaysWhatWasWritten) {
  OpenDemo();
  ASSERT_TRUE(frame->Item("ExportItem")->isEnabled());
  bool markedOffered = true;
  Answer(2, 0, &markedOffered);
  dialogs.answers = {Path("demo.nc")};
  frame->Item("ExportItem")->trigger();
  ASSERT_EQ(modals, std::vector<std::string>{"ExportForm"});
  EXPECT_FALSE(markedOffered);  // nothing is marked yet
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("stations 3, levels"), std::string::npos) << port.messages[0].text;
  std::string error;
  const TExchangeReadReport report = ReadCfNetcdfFile(Path("demo.nc"), error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(report.Casts.size(), 3u);
  EXPECT_EQ(report.Casts[2].Station, "6");
  // The current station's levels are the ones the windows showed before.
  EXPECT_EQ(Context().CurrentCastIndex, 0);
  EXPECT_EQ(Context().CastSet.TProfile.size(), 5u);
}

TEST_F(FrameExportTest, MarkedStationsOnlyAndCancelledQuestionsWriteNothing) {
  OpenDemo();
  Context().CastSet.Casts[1].Marked = true;
  Answer(0, 1);
  dialogs.answers = {Path("marked_hy1.csv")};
  frame->ExportItemClick();
  ASSERT_TRUE(Exists("marked_hy1.csv"));
  const std::string text = ReadFile("marked_hy1.csv");
  EXPECT_EQ(text.rfind("BOTTLE,", 0), 0u);
  EXPECT_NE(text.find("\nDemo,,4,1,1,19930924,0013,"), std::string::npos) << text;
  EXPECT_EQ(text.find(",3,1,1,"), std::string::npos);

  // The file question cancelled: nothing is written, nothing is said.
  port.messages.clear();
  Answer(2, 0);
  dialogs.answers = {""};
  frame->ExportItemClick();
  EXPECT_TRUE(port.messages.empty());
  // The dialog cancelled: no file question.
  onModal = [](QDialog& dialog) { dialog.done(QDialog::Rejected); };
  dialogs.asked.clear();
  frame->ExportItemClick();
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(FrameExportTest, TheItemSpeaksTheInterfaceLanguage) {
  OpenDemo();
  frame->RussianItemClick();
  EXPECT_EQ(Text("ExportItem").toStdString(), "Экспорт…");
  frame->EnglishItemClick();
  EXPECT_EQ(Text("ExportItem").toStdString(), "Export…");
}

}  // namespace
}  // namespace zarnik::testing
