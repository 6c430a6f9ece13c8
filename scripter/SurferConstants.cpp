#include "SurferConstants.h"

#include <map>

namespace zarnik::scripter {

namespace {

constexpr double Rgb(int r, int g, int b) { return r + 256.0 * g + 65536.0 * b; }

const std::map<std::string, double>& Table() {
  static const std::map<std::string, double> table = {
      {"srfunitscentimeter", 2},
      {"srfunitsinch", 1},
      {"srfwindowstatemaximized", 3},
      {"srfwindowstatenormal", 1},
      {"srfwindowstateminimized", 2},
      {"srfdocplot", 1},
      {"srfdocworksheet", 2},
      {"srfportrait", 1},
      {"srflandscape", 2},
      {"srfkriging", kAlgorithmKriging},
      {"srfinversedistance", kAlgorithmInverseDistance},
      {"srfradialbasis", kAlgorithmRadialBasis},
      {"srftriangulation", kAlgorithmTriangulation},
      {"srfnearestneighbor", kAlgorithmNearestNeighbor},
      {"srfmincurvature", kAlgorithmMinimumCurvature},
      {"srfnaturalneighbor", kAlgorithmNaturalNeighbor},
      {"srfshepards", kAlgorithmShepards},
      {"srfpolyregression", kAlgorithmPolyRegression},
      {"srfmovingaverage", kAlgorithmMovingAverage},
      {"srfdatametrics", kAlgorithmDataMetrics},
      {"srflocalpolyregression", kAlgorithmLocalPolyRegression},
      {"srfdupmedz", kDupMedianZ},
      {"srfdupnone", kDupNone},
      {"srfdupavg", kDupAverage},
      {"srfdupfirst", kDupFirst},
      {"srffilter9pixelavg", kFilter9PixelAverage},
      {"srfgridfmtascii", 1},
      {"srfgridfmtbinary", 2},
      {"srfgridfmts7", 3},
      {"srfgcfirstderiv", kGridCalculusFirstDerivative},
      {"srfvarlinear", kVariogramLinear},
      {"srfvarspherical", kVariogramSpherical},
      {"srfvarexponential", kVariogramExponential},
      {"srfvargaussian", kVariogramGaussian},
      {"srfvarnugget", kVariogramNugget},
      {"srfconsmoothnone", kContourSmoothNone},
      {"srfconsmoothlow", kContourSmoothLow},
      {"srfconsmoothmedium", kContourSmoothMedium},
      {"srfconsmoothhigh", kContourSmoothHigh},
      {"srfticknone", kTickNone},
      {"srftickout", kTickOutside},
      {"srftickin", kTickInside},
      {"srftickcross", kTickCross},
      {"srfzotoback", kZOrderToBack},
      {"srfzotofront", kZOrderToFront},
      {"srfzobackward", kZOrderBackward},
      {"srfzoforward", kZOrderForward},
      {"srftaleft", kAlignLeft},
      {"srftacenter", kAlignCenter},
      {"srftaright", kAlignRight},
      {"srfvecdisabled", kVectorColorDisabled},
      {"srfvecgrid", kVectorColorGrid},
      {"srfvecmagnitude", kVectorColorMagnitude},
      {"srfvsshaftlength", kVectorScaleShaftLength},
      {"srfvsheadlength", kVectorScaleHeadLength},
      {"srfvssymwidth", kVectorScaleSymbolWidth},
      {"srfpostlinear", kPostScalingLinear},
      {"srfpostsquareroot", kPostScalingSquareRoot},
      {"srfzoomfittowindow", 1},
      {"srflabnumber", kLabelNumber},
      {"srflablongitude", kLabelLongitude},
      {"srflablatitude", kLabelLatitude},
      {"srfzoompage", 2},
      {"srfzoomactualsize", 3},
      {"srfcolorblack", Rgb(0, 0, 0)},
      {"srfcolorwhite", Rgb(255, 255, 255)},
      {"srfcolorred", Rgb(255, 0, 0)},
      {"srfcolorgreen", Rgb(0, 255, 0)},
      {"srfcolorblue", Rgb(0, 0, 255)},
      {"srfcoloryellow", Rgb(255, 255, 0)},
      {"srfcolorcyan", Rgb(0, 255, 255)},
      {"srfcolormagenta", Rgb(255, 0, 255)},
      {"srfcolorblack10", Rgb(230, 230, 230)},
      {"srfcolorblack20", Rgb(204, 204, 204)},
      {"srfcolorblack30", Rgb(179, 179, 179)},
      {"srfcolorblack40", Rgb(153, 153, 153)},
      {"srfcolorblack50", Rgb(128, 128, 128)},
      {"srfcolorblack60", Rgb(102, 102, 102)},
      {"srfcolorblack70", Rgb(77, 77, 77)},
      {"srfcolorblack80", Rgb(51, 51, 51)},
      {"srfcolorblack90", Rgb(26, 26, 26)},
  };
  return table;
}

}  // namespace

std::optional<double> SurferConstant(const std::string& lowerName) {
  auto found = Table().find(lowerName);
  if (found == Table().end()) return std::nullopt;
  return found->second;
}

}  // namespace zarnik::scripter
