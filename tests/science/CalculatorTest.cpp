#include "science/Calculator.h"

#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarnik {
namespace {

// A line is its caption followed by the number right-aligned in the caption's field.
std::string Padded(const std::string& caption, const std::string& number, int width) {
  return caption + std::string(width > static_cast<int>(number.size()) ? width - number.size() : 0, ' ') + number;
}

TEST(Calculator, StartValuesInBothLanguages) {
  const auto english = ThermodynamicsLines(0, 0, 35, false);
  ASSERT_EQ(english.size(), 12u);
  EXPECT_EQ(english[0], Padded("Density anomaly /Sigma-t/", "28.1063", 35));
  EXPECT_EQ(english[1], Padded("Density anomaly /Sigma(S,t,p)/", "28.1063", 28));
  EXPECT_EQ(english[2], Padded("Potential density", "28.1063", 51));
  // The standard ocean's specific volume, 0.9726620e-3 m3/kg.
  EXPECT_EQ(english[3], Padded("Specific volume anomaly /Vt/", "72.6620", 30));
  EXPECT_EQ(english[5], Padded("Potential temperature", "0.0000", 44));
  EXPECT_EQ(english[6], Padded("Freezing point temperature", "-1.9223", 36));
  // Maximum density would lie at -3.82, below freezing: the freezing point is shown.
  EXPECT_EQ(english[7], Padded("Temperature of maximum density", "-1.9223", 26));
  EXPECT_EQ(english[11], Padded("Sound speed", "1449.139", 57));

  const auto russian = ThermodynamicsLines(0, 0, 35, true);
  ASSERT_EQ(russian.size(), 12u);
  EXPECT_EQ(russian[0], Padded("Условная плотность", "28.1063", 35));
  EXPECT_EQ(russian[1], Padded("Условная плотность при давлении", "28.1063", 11));
  EXPECT_EQ(russian[2], Padded("Потенциальная плотность", "28.1063", 25));
  EXPECT_EQ(russian[7], Padded("Температура макс. плотности", "-1.9223", 18));
  EXPECT_EQ(russian[11], Padded("Скорость звука", "1449.139", 44));
}

TEST(Calculator, EveryThermodynamicsLineHasItsCaptionAndFormat) {
  struct Format {
    const char* russian;
    int russianWidth;
    const char* english;
    int englishWidth;
    int decimals;
  };
  const Format formats[] = {
      {"Условная плотность", 35, "Density anomaly /Sigma-t/", 35, 4},
      {"Условная плотность при давлении", 11, "Density anomaly /Sigma(S,t,p)/", 28, 4},
      {"Потенциальная плотность", 25, "Potential density", 51, 4},
      {"Условный уд. объем", 35, "Specific volume anomaly /Vt/", 30, 4},
      {"Условный уд. объем при давлении", 11, "Specific volume anomaly /V(S,t,p)/", 22, 4},
      {"Потенциальная температура", 21, "Potential temperature", 44, 4},
      {"Температура замерзания", 25, "Freezing point temperature", 36, 4},
      {"Температура макс. плотности", 18, "Temperature of maximum density", 26, 4},
      {"К-т термич. расширения Alpha", 21, "Thermal expansion coefficient /Alpha/", 18, 6},
      {"К-т соленост. сжатия Beta", 27, "Salinity contraction coefficient /Beta/", 20, 6},
      {"Изопикн. производная Alpha/Beta", 12, "Alpha/Beta", 59, 4},
      {"Скорость звука", 44, "Sound speed", 57, 3},
  };
  for (bool russian : {false, true}) {
    const auto lines = ThermodynamicsLines(1000, 4.5, 34.8, russian);
    ASSERT_EQ(lines.size(), 12u);
    for (int i = 0; i < 12; ++i) {
      const std::string caption = russian ? formats[i].russian : formats[i].english;
      const int width = russian ? formats[i].russianWidth : formats[i].englishWidth;
      ASSERT_EQ(lines[i].substr(0, caption.size()), caption) << i;
      const std::string field = lines[i].substr(caption.size());
      EXPECT_EQ(static_cast<int>(field.size()), width) << i;
      const auto point = field.find('.');
      ASSERT_NE(point, std::string::npos) << i;
      EXPECT_EQ(static_cast<int>(field.size() - point - 1), formats[i].decimals) << i;
      EXPECT_TRUE(ParseDouble(field).has_value()) << i << " \"" << field << "\"";
    }
  }
}

TEST(Calculator, DeepWarmSalineSample) {
  const auto lines = ThermodynamicsLines(10000, 40, 40, false);
  EXPECT_EQ(lines[5], Padded("Potential temperature", "36.8907", 44));
  EXPECT_EQ(lines[1], Padded("Density anomaly /Sigma(S,t,p)/", "59.8204", 28));
  EXPECT_EQ(lines[11], Padded("Sound speed", "1731.995", 57));
  // At 1000 bar the maximum density lies far below the freezing point, which line 8 shows.
  EXPECT_EQ(lines[6], Padded("Freezing point temperature", "-9.7421", 36));
  EXPECT_EQ(lines[7], Padded("Temperature of maximum density", "-9.7421", 26));
}

TEST(Calculator, StabilityLines) {
  const auto english = StabilityLines(0, 0, 35, 10, 0, 36, false);
  ASSERT_TRUE(english.has_value());
  ASSERT_EQ(english->size(), 5u);
  EXPECT_EQ((*english)[0].substr(0, 16), "Stability E, m-1");
  EXPECT_EQ((*english)[0].size(), 16u + 40u);
  EXPECT_EQ((*english)[3].substr(0, 23), "Density ratio R        ");
  EXPECT_EQ((*english)[3].size(), 23u + 28u);

  const auto equalSalinity = StabilityLines(0, 5, 35, 10, 4, 35, false);
  ASSERT_TRUE(equalSalinity.has_value());
  EXPECT_EQ((*equalSalinity)[3], "Density ratio R       -");
  const auto equalSalinityRu = StabilityLines(0, 5, 35, 10, 4, 35, true);
  ASSERT_TRUE(equalSalinityRu.has_value());
  EXPECT_EQ((*equalSalinityRu)[3], "Плотностное соотношение R      -");
  EXPECT_EQ((*equalSalinityRu)[0].substr(0, std::string("Устойчивость E, м-1").size()), "Устойчивость E, м-1");

  EXPECT_FALSE(StabilityLines(10, 0, 35, 10, 0, 36, false).has_value());
  EXPECT_FALSE(StabilityLines(20, 0, 35, 10, 0, 36, true).has_value());
}

TEST(Calculator, UnstableLayerShowsNegativeStabilityAndNoFrequency) {
  // Fresher water below saltier water at the same temperature.
  const auto lines = StabilityLines(0, 10, 36, 10, 10, 35, false);
  ASSERT_TRUE(lines.has_value());
  const std::string& stability = (*lines)[0];
  EXPECT_NE(stability.find('-'), std::string::npos);
  EXPECT_EQ((*lines)[4], Padded("Brunt-Vaisala frequency, cph", "0.0000", 14));
}

}  // namespace
}  // namespace zarnik
