#include "chart/AxisLabelFormat.h"

#include <gtest/gtest.h>

namespace zarnik {
namespace {

struct LabelCase {
  double value;
  const char* format;
  const char* text;
};

TEST(FormatAxisValue, FollowsThePicture) {
  const LabelCase cases[] = {
      {12.5, "###0.######", "12.5"},
      {3, "###0.######", "3"},
      {0.1234567, "###0.######", "0.123457"},
      {1e-7, "###0.######", "0"},
      {-1e-7, "###0.######", "0"},  // no "-0"
      {1234567, "###0.######", "1234567"},
      {-0.25, "###0.######", "-0.25"},
      {2.5, "###0.000", "2.500"},
      {1.23456, "###0.00", "1.23"},
      {-1.5, "###0.0", "-1.5"},
      {1.96, "###0.", "2"},
      {20, "###0.0######", "20.0"},
      {1.25, "###0.0######", "1.25"},
      {0.5, "#.##", ".5"},
      {7, "000", "007"},
      {0.5, "", "0.5"},  // no placeholder at all: the default picture
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatAxisValue(c.value, QString::fromLatin1(c.format)).toStdString(), c.text)
        << c.value << " with " << c.format;
}

TEST(AxisFormatForDecimals, GivesZerosOrTheDefault) {
  EXPECT_EQ(AxisFormatForDecimals(3), QStringLiteral("###0.000"));
  EXPECT_EQ(AxisFormatForDecimals(1), QStringLiteral("###0.0"));
  EXPECT_EQ(AxisFormatForDecimals(0), QStringLiteral("###0.######"));
  EXPECT_EQ(AxisFormatForDecimals(-2), QStringLiteral("###0.######"));
  EXPECT_EQ(FormatAxisValue(34.5, AxisFormatForDecimals(3)), QStringLiteral("34.500"));
}

}  // namespace
}  // namespace zarnik
