// Quality-flag marks of profile windows on an archive whose levels carry a few flags.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>

#include "FrameFixture.h"
#include "archive/ArchiveWriter.h"
#include "chart/Chart.h"
#include "gui/ArchiveEditionLink.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileWindowHook.h"
#include "model/ZarnikContext.h"

namespace zarnik::testing {
namespace {

// Counts the questions the windows ask before passing them to the frame's archive.
class CountingFlags : public TQualityFlagSource {
 public:
  // The source is a function called at each query rather than a pointer taken once, because the
  // fixture builds this member before the frame and its archive link exist.
  explicit CountingFlags(std::function<TQualityFlagSource*()> source) : source_(std::move(source)) {}
  // Every query appends the asked parameter's name before forwarding it, so the size of asked
  // counts the queries the windows made.
  std::vector<TFlaggedLevel> FlaggedLevels(int castId, const std::string& parameterName) override {
    asked.push_back(parameterName);
    return source_()->FlaggedLevels(castId, parameterName);
  }
  std::vector<std::string> asked;

 private:
  std::function<TQualityFlagSource*()> source_;
};

// Flag numbers are one-based and the switches array is zero-based: Switches({3, 5}) sets indices 2
// and 4 and leaves every other switch off.
TFlagSwitches Switches(std::initializer_list<int> on) {
  TFlagSwitches switches{};
  for (int flag : on) switches[flag - 1] = true;
  return switches;
}

class ProfileFlagMarksTest : public FrameTest {
 protected:
  // The demonstration cruise as archive "A03" with flags on stations 3 and 4, loaded by name.
  void StartOnArchive() {
    std::string error;
    // The archive holds the demo's three stations as cruise A03, plus one extra parameter, O2.
    // Station 3 has temperature flags 3 at 8.3 m and 5 at 97.1 m and oxygen flag 4 at 47.9 m.
    // Station 4 has salinity flag 2 at 50.1 m.
    ASSERT_TRUE(WriteArchiveFromDataSets(Path("arch.sqlite"), {{CopyDemo() + "/stations.dat", "A03", "RUCT", "Atlantic"}},
                                         {{"O2", "Oxygen", "umol/kg", 4}},
                                         {{"A03", "3", 8.3, "Temp", 3},
                                          {"A03", "3", 97.1, "Temp", 5},
                                          {"A03", "3", 47.9, "O2", 4},
                                          {"A03", "4", 50.1, "PSal", 2}},
                                         &error))
        << error;
    TFrameHooks hooks;
    // Profile windows are built by a factory given the counting source, so every flag query the
    // tests check passes through it.
    hooks.CreateProfileWindow =
        ProfileWindowFactory([this] { return frame.get(); }, &dialogs, &flags);
    QListWidget* cruises = OpenArchiveSelection(Path("arch.sqlite"), hooks);
    ASSERT_NE(cruises, nullptr);
    ASSERT_EQ(cruises->count(), 1);
    QueryFirstCruise(cruises);
    // The demo data set has three stations, so all of them must have been loaded from the archive.
    ASSERT_EQ(Context().CastSet.Casts.size(), 3u);
    ASSERT_EQ(Context().ProgramState.FDataSource, dsArchive);
  }
  TProfileForm& Open(int code, int addIndex = 0) {
    Context().ProgramState.FVarCode = static_cast<std::uint8_t>(code);
    Context().ProgramState.FAddVarIndex = addIndex;
    frame->OpenProfileWindow();
    QApplication::processEvents();
    TProfileForm* form = nullptr;
    // Walking the windows in creation order and keeping the last profile form returns the window
    // just opened, even when earlier ones are still open.
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList(QMdiArea::CreationOrder))
      if (auto* profile = qobject_cast<TProfileForm*>(window->widget())) form = profile;
    EXPECT_NE(form, nullptr);
    return *form;
  }
  struct Mark {
    double value, depth;
    int flag;
    bool operator==(const Mark&) const = default;
  };
  static std::vector<Mark> Marks(const TProfileForm& form) {
    std::vector<Mark> marks;
    // The marks are flattened to value, vertical position and flag, so the defaulted == compares
    // all three exactly; expected doubles must match the archive's values bit for bit.
    for (const auto& mark : form.FlagMarks()) marks.push_back({mark.Level.Value, mark.Vertical, mark.Level.Flag});
    return marks;
  }
  // Where a look at the marks is wanted, ZARNIK_SHOTS names a directory for the picture.
  static void SaveShot(TProfileForm& form, const char* name) {
    if (const char* shots = std::getenv("ZARNIK_SHOTS")) form.Chart()->RenderToImage(QSize(520, 640)).save(QString(shots) + "/" + name);
  }

  // The lambda reads the frame only when a window first asks, by which time StartOnArchive has
  // created it.
  CountingFlags flags{[this] { return frame->ArchiveLink()->QualityFlags(); }};
};

TEST_F(ProfileFlagMarksTest, TemperatureMarksFollowTheSwitchesAndTheStation) {
  StartOnArchive();
  TProfileForm& form = Open(0);
  // With no switch on, opening the window queries nothing.
  EXPECT_TRUE(flags.asked.empty()) << "no switch on, no query";
  EXPECT_TRUE(Marks(form).empty());

  form.SetFlagSwitches(Switches({3}));
  EXPECT_EQ(flags.asked, std::vector<std::string>{"Temperature"});
  // 16.5035 is station 3's temperature at its 8.3 m level, the one carrying flag 3.
  EXPECT_EQ(Marks(form), (std::vector<Mark>{{16.5035, 8.3, 3}}));

  // More switches show more of what was read; nothing is asked again.
  form.SetFlagSwitches(Switches({3, 5}));
  EXPECT_EQ(Marks(form), (std::vector<Mark>{{16.5035, 8.3, 3}, {13.9775, 97.1, 5}}));
  EXPECT_EQ(flags.asked.size(), 1u);
  form.Chart()->RenderToImage();  // painting asks nothing either
  EXPECT_EQ(flags.asked.size(), 1u);
  SaveShot(form, "flag-marks-temperature.png");

  // Station 4 has no temperature flags; adding it keeps the marks of station 3.
  form.ForwardPlusToolButtonClick();
  // Adding station 4 asks once for it. It has no temperature flags, so only station 3's two marks
  // remain.
  EXPECT_EQ(flags.asked.size(), 2u);
  EXPECT_EQ(Marks(form).size(), 2u);
  // Forward replaces the overlay with station 4 alone, which has no flagged temperature.
  form.ForwardToolButtonClick();
  EXPECT_TRUE(Marks(form).empty());
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProfileFlagMarksTest, SalinityAndAnAdditionalParameterAskTheirOwnTables) {
  StartOnArchive();
  // Code 43 with additional index 0 opens the O2 parameter written into the archive.
  TProfileForm& oxygen = Open(43, 0);
  // All nine switches are on, so the single oxygen flag 4 at 47.9 m is the only mark.
  oxygen.SetFlagSwitches(Switches({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Marks(oxygen), (std::vector<Mark>{{215.30, 47.9, 4}}));

  TProfileForm& salinity = Open(1);
  salinity.ForwardToolButtonClick();  // station 4
  salinity.SetFlagSwitches(Switches({2}));
  EXPECT_EQ(Marks(salinity), (std::vector<Mark>{{36.1257, 50.1, 2}}));
  // Station 4's only salinity flag is 2, so switch 3 alone leaves no marks.
  salinity.SetFlagSwitches(Switches({3}));
  EXPECT_TRUE(Marks(salinity).empty());

  // Variables without flags in the archive are not asked about.
  TProfileForm& density = Open(2);
  // Density has no flag table in the archive, so turning a switch on must not add a query.
  const size_t asked = flags.asked.size();
  density.SetFlagSwitches(Switches({2}));
  EXPECT_EQ(flags.asked.size(), asked);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProfileFlagMarksTest, DensityModeMarksTheDrawnPointOfTheFlaggedDepth) {
  StartOnArchive();
  TProfileForm& form = Open(0);
  // With the density axis, the vertical coordinate is a density anomaly. The mark keeps the
  // level's 8.3 m depth but is placed at the first drawn point's Y value.
  form.TunedState()[0].DensityAxis = true;
  form.Redraw();
  form.SetFlagSwitches(Switches({3}));
  const auto marks = form.FlagMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].Level.Depth, 8.3);
  EXPECT_EQ(marks[0].Vertical, marks[0].Series->YValue(0));
  EXPECT_GT(marks[0].Vertical, 20);  // a density anomaly, not the depth
}

}  // namespace
}  // namespace zarnik::testing
