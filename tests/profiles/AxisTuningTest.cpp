#include <gtest/gtest.h>

#include "profiles/AxisTuning.h"

namespace zarnik {
namespace {

TEST(AxisTuning, ElementThatRecordsHandSetLimits) {
  struct Case {
    TTunedAxis axis;
    int windowCode;
    int element;
  };
  const Case cases[] = {
      {TTunedAxis::Left, 0, 0},   {TTunedAxis::Extra, 46, 0}, {TTunedAxis::Top, 0, 1},
      {TTunedAxis::Bottom, 0, 2}, {TTunedAxis::Bottom, 7, 1}, {TTunedAxis::Bottom, 8, 1},
      {TTunedAxis::Left, 7, 0},   {TTunedAxis::Bottom, 47, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AxisElementIndex(c.axis, c.windowCode), c.element)
        << static_cast<int>(c.axis) << " in window " << c.windowCode;
}

TEST(AxisTuning, DigitAmountGivesTheLabelFormat) {
  const std::pair<const char*, const char*> cases[] = {
      {"3", "###0.000"}, {"1", "###0.0"}, {"0", "###0.######"}, {"", "###0.######"}, {"-2", "###0.######"}, {" ", "###0.######"},
  };
  for (const auto& [digits, format] : cases) EXPECT_EQ(LabelFormatForDigits(digits), format) << "'" << digits << "'";
}

TEST(AxisTuning, ReadsTheTypedNumbers) {
  const TAxisTuneResult result = ReadAxisTuning({"-2", "25.5", "5", "4", "2"}, false);
  ASSERT_EQ(result.Status, TAxisApply::Ready);
  EXPECT_FALSE(result.Error);
  EXPECT_DOUBLE_EQ(result.Numbers.Minimum, -2);
  EXPECT_DOUBLE_EQ(result.Numbers.Maximum, 25.5);
  EXPECT_DOUBLE_EQ(result.Numbers.Increment, 5);
  EXPECT_EQ(result.Numbers.MinorTickCount, 4);
  EXPECT_EQ(result.Numbers.LabelFormat, "###0.00");
  // Blanks around a number are no error; an interval of 0 lets the chart choose one.
  EXPECT_EQ(ReadAxisTuning({" 1 ", "2", "0", "0", ""}, false).Status, TAxisApply::Ready);
}

TEST(AxisTuning, EmptyOrSingleBlankFirstFourEditsIgnoreApply) {
  const TAxisTuneText cases[] = {
      {"", "1", "1", "1", ""}, {"0", " ", "1", "1", ""}, {"0", "1", "", "1", ""}, {"0", "1", "1", " ", ""},
  };
  for (const TAxisTuneText& text : cases) {
    const TAxisTuneResult result = ReadAxisTuning(text, false);
    EXPECT_EQ(result.Status, TAxisApply::Ignored);
    EXPECT_FALSE(result.Error);
  }
}

TEST(AxisTuning, BadFieldStopsApplyNamingTheFieldInTheInterfaceLanguage) {
  struct Case {
    TAxisTuneText text;
    bool russian;
    const char* control;
    const char* named;
  };
  const Case cases[] = {
      {{"abc", "1", "1", "1", ""}, false, "Edit1", "Minimum: 'abc' is not a valid floating point value"},
      {{"0", "1,5", "1", "1", ""}, true, "Edit2", "Максимум: '1,5'"},
      {{"5", "1", "1", "1", ""}, false, "Edit2", "Maximum: '1' is less than the minimum"},
      {{"0", "1", "x", "1", ""}, true, "Edit3", "Интервал"},
      {{"0", "1", "-1", "1", ""}, false, "Edit3", "Interval: '-1' must not be negative"},
      {{"0", "1", "1", "2.5", ""}, false, "Edit4", "Minor ticks amount: '2.5' is not a valid integer value"},
      {{"0", "1", "1", "-3", ""}, true, "Edit4", "К-во делений"},
      {{"0", "1", "1", "1", "two"}, false, "Edit5", "Digit amount"},
      {{"0", "1", "1", "1", "99"}, false, "Edit5", "Digit amount: '99' must not exceed 15"},
  };
  for (const Case& c : cases) {
    const TAxisTuneResult result = ReadAxisTuning(c.text, c.russian);
    EXPECT_EQ(result.Status, TAxisApply::Invalid) << c.named;
    ASSERT_TRUE(result.Error) << c.named;
    EXPECT_EQ(result.Error->Control, c.control);
    EXPECT_NE(result.Error->Message.find(c.named), std::string::npos) << result.Error->Message;
  }
}

TEST(AxisTuning, LimitsFollowTheAutomaticBox) {
  struct Case {
    bool autoChecked, manualBefore, axisAutomatic;
    bool setLimits, returnToAutomatic, manualAfter;
  };
  const Case cases[] = {
      // Unchecked: the typed limits stay over later redraws.
      {false, false, true, true, false, true},
      {false, true, false, true, false, true},
      // Checked again after hand-set limits: back to automatic.
      {true, true, false, true, true, false},
      // Checked on an axis fitted to the data: the limits shown stay until the next fit.
      {true, false, false, true, false, false},
      // Checked on an axis that scales itself: it keeps doing so.
      {true, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    const TAxisLimitsChange change = AxisLimitsChange(c.autoChecked, c.manualBefore, c.axisAutomatic);
    EXPECT_EQ(change.SetLimits, c.setLimits);
    EXPECT_EQ(change.ReturnToAutomatic, c.returnToAutomatic);
    EXPECT_EQ(change.ManualLimits, c.manualAfter);
  }
}

}  // namespace
}  // namespace zarnik
