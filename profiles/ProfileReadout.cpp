#include "profiles/ProfileReadout.h"

#include "common/NumberFormat.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

std::string Fixed(double value, int decimals) { return FormatFixed(value, 0, decimals); }

int CharacterCount(const std::string& utf8) {
  int count = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string StatusReadoutText(const TStatusReadout& readout) {
  std::string text = readout.DensityAxis ? "Sigma-t=" + Fixed(readout.Vertical, 4) : "Z=" + Fixed(readout.Vertical, 1);
  text += "  " + readout.TopName + "=" + Fixed(readout.TopValue, 4);
  if (readout.HasBottom) text += "  " + readout.BottomName + "=" + Fixed(readout.BottomValue, 4);
  for (const auto& [title, value] : readout.ExtraAxes) text += "  " + title + "=" + Fixed(value, 4);
  return text;
}

std::string DepthPointReadout(double depth, const std::string& shortName, double value) {
  return "Z=" + Fixed(depth, 1) + "\r" + shortName + "=" + Fixed(value, 4);
}

std::string DensityPointReadout(double depth, double density, const std::string& shortName, double value) {
  return "Z=" + Fixed(depth, 1) + "\rSigma-t=" + Fixed(density, 4) + "\r" + shortName + "=" + Fixed(value, 4);
}

std::string TSStatusReadoutText(double temperature, double salinity) {
  return "T=" + Fixed(temperature, 4) + "  S=" + Fixed(salinity, 4) + "  Sigma-t=" + Fixed(Sigma0(salinity, temperature), 4);
}

std::string XYStatusReadoutText(double x, double y) { return "X=" + Fixed(x, 4) + "  Y=" + Fixed(y, 4); }

std::string TSPointReadout(double depth, double temperature, double salinity) {
  return "Z=" + Fixed(depth, 1) + "\rT=" + Fixed(temperature, 4) + "\rS=" + Fixed(salinity, 4) + "\rSigma-t=" +
         Fixed(Sigma0(salinity, temperature), 4);
}

std::string XYPointReadout(double depth, const std::string& xName, double x, const std::string& yName, double y) {
  return "Z=" + Fixed(depth, 1) + "\r" + xName + "=" + Fixed(x, 4) + "\r" + yName + "=" + Fixed(y, 4);
}

std::string PadText(const std::string& utf8, int width) {
  const int count = CharacterCount(utf8);
  return count < width ? std::string(static_cast<size_t>(width - count), ' ') + utf8 : utf8;
}

}  // namespace zarnik
