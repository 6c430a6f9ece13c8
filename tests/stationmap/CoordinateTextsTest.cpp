/*
 * Tests for the stationmap coordinate and distance texts. They cover the cursor's degrees-minutes
 * readout, the per-point lines of the measure file, and track totals in nautical miles or
 * kilometres. They also check the bytes written to disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/TextFile.h"
#include "stationmap/CursorPosition.h"
#include "stationmap/MeasureTrack.h"

namespace zarnik {
namespace {

// More pixels per minute give more minute decimals: 1 gives none, 10 gives one, 20 gives two.
// Degrees are right-aligned in three columns after a sign column, and -0.5 keeps its minus.
TEST(CursorPositionTest, DecimalsOfAMinuteFollowTheScale) {
  struct Case {
    double value;
    double pixelsPerMinute;
    const char* text;
  } cases[] = {
      {44.5, 1, " 44°30'"},
      {44 + 30.5 / 60, 10, " 44°30'.5"},
      {44.5, 10, " 44°30'.0"},
      {44.5, 20, " 44°30'.00"},
      {-130.5, 1, "-130°30'"},
      {5.25, 2, "  5°15'"},
      {-0.5, 1, " -0°30'"},
      // 44°59.996' shows as the next whole degree, never as 60 minutes.
      {44 + 59.996 / 60, 1, " 45°00'"},
  };
  for (const auto& c : cases) EXPECT_EQ(DegreesMinutesText(c.value, c.pixelsPerMinute), c.text) << c.value;
}

TEST(CursorPositionTest, WholeLine) {
  // The hemisphere letter carries the sign, the decimal degrees in brackets their own.
  EXPECT_EQ(CursorPositionText(44.5, -130.5, 1), " 44°30' N, 130°30' W (44.5000, -130.5000)");
  // Both degree fields use the same padding as DegreesMinutesText, so 3° prints as "  3".
  EXPECT_EQ(CursorPositionText(-12.25, 3.75, 1), " 12°15' S,   3°45' E (-12.2500, 3.7500)");
}

TEST(MeasureFileTest, PointLineWritesDegreesMinutesAndHundredths) {
  EXPECT_EQ(MinutesHundredthsText(44.5), "30'.00");
  // The minutes drop the sign: 0.2575° × 60 = 15.45'.
  EXPECT_EQ(MinutesHundredthsText(-37.2575), "15'.45");
  EXPECT_EQ(MeasurePointLine(44.5, -37.2575), "   44.50000  -37.25750  44°30'.00  -37°15'.45");
}

TEST(MeasureFileTest, TwoClicksSixtyMilesApartOnAMeridian) {
  TMeasureTrack track;
  track.Start();
  track.AddPoint(44.0, 30.0);
  track.AddPoint(45.0, 30.0);
  auto lines = track.MeasureFileLines(false);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "     LatDec    LongDec    LatGeo     LongGeo      DistKm    DistM");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "   44.00000   30.00000  44°00'.00   30°00'.00");
  // One degree of latitude is 60 nautical miles, or 111.12 km (60 × 1.852); the first point has no
  // distance columns.
  EXPECT_EQ(lines[3], "   45.00000   30.00000  45°00'.00   30°00'.00    111.120    60.000");
  EXPECT_DOUBLE_EQ(track.MeasureTotal, 60.0);
  EXPECT_EQ(TotalDistanceText(track.MeasureTotal, false, false), "     Total distance 60.00 M");

  // Regenerating the lines in kilometres recomputes MeasureTotal in that unit.
  track.MeasureFileLines(true);
  EXPECT_NEAR(track.MeasureTotal, 111.12, 1e-9);
  EXPECT_EQ(TotalDistanceText(track.MeasureTotal, true, true), "     Суммарное расстояние 111.12 km");
}

TEST(MeasureFileTest, TotalIsThatOfTheLastPolyline) {
  TMeasureTrack track;
  track.Start();
  track.AddPoint(0, 0);
  track.AddPoint(1, 0);
  track.EndPolyline();
  EXPECT_EQ(track.MeasureTotal, -1);
  track.AddPoint(10, 0);
  track.AddPoint(10.5, 0);
  auto lines = track.MeasureFileLines(false);
  EXPECT_EQ(lines.size(), 6u);
  // Only the 0.5° of the second polyline counts: 30 miles, not 90.
  EXPECT_DOUBLE_EQ(track.MeasureTotal, 30.0);
}

TEST(MeasureFileTest, FileIsWrittenInCp1251WithCrLf) {
  auto path = (std::filesystem::temp_directory_path() / "stationmap_measure_test.dat").string();
  TMeasureTrack track;
  track.Start();
  track.AddPoint(44.5, 30.0);
  std::string error;
  ASSERT_TRUE(track.WriteMeasureFile(path, false, &error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  // The file is removed before the checks, so a failed expectation does not leave it behind.
  std::filesystem::remove(path);
  // The degree sign is one byte (0xB0) in cp1251.
  EXPECT_NE(bytes.find("44\xB0" "30'.00"), std::string::npos);
  // The blank line after the header also ends in CRLF.
  EXPECT_NE(bytes.find("\r\n\r\n"), std::string::npos);
}

TEST(MeasureFileTest, DistanceTextKeepsSixSignificantDigits) {
  EXPECT_EQ(DistanceText(60), "60.00");
  EXPECT_EQ(DistanceText(1234.567), "1234.57");
  // Values are rounded to six significant digits, then printed with two decimals: 123456.789
  // becomes 123457, printed as "123457.00".
  EXPECT_EQ(DistanceText(123456.789), "123457.00");
}

}  // namespace
}  // namespace zarnik
