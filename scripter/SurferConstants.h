#pragma once
// The named constants ("srf...") of the plotting package's object library that the scripts use.
#include <optional>
#include <string>

namespace zarnik::scripter {

// Colours are packed as red + 256 * green + 65536 * blue.
std::optional<double> SurferConstant(const std::string& lowerName);

enum SurferCode : int {
  kAlgorithmKriging = 1,
  kAlgorithmInverseDistance = 2,
  kAlgorithmRadialBasis = 3,
  kAlgorithmTriangulation = 4,
  kAlgorithmNearestNeighbor = 5,
  kAlgorithmMinimumCurvature = 6,
  kAlgorithmNaturalNeighbor = 7,
  // Named by the package, not implemented here.
  kAlgorithmShepards = 8,
  kAlgorithmPolyRegression = 9,
  kAlgorithmMovingAverage = 10,
  kAlgorithmDataMetrics = 11,
  kAlgorithmLocalPolyRegression = 12,
  kFilter9PixelAverage = 101,
  kGridCalculusFirstDerivative = 201,
  kVariogramLinear = 301,
  kVariogramSpherical = 302,
  kVariogramExponential = 303,
  kVariogramGaussian = 304,
  kVariogramNugget = 305,
  kDupMedianZ = 401,
  kDupNone = 402,
  kDupAverage = 403,
  kDupFirst = 404,
  kTickNone = 501,
  kTickOutside = 502,
  kTickInside = 503,
  kTickCross = 504,
  kZOrderToBack = 601,
  kZOrderToFront = 602,
  kZOrderBackward = 603,
  kZOrderForward = 604,
  kAlignLeft = 701,
  kAlignCenter = 702,
  kAlignRight = 703,
  kVectorColorDisabled = 801,
  kVectorColorGrid = 802,
  kVectorColorMagnitude = 803,
  kVectorScaleShaftLength = 901,
  kVectorScaleHeadLength = 902,
  kVectorScaleSymbolWidth = 903,
  kPostScalingLinear = 1001,
  kPostScalingSquareRoot = 1002,
  kContourSmoothNone = 1100,
  kContourSmoothLow = 1101,
  kContourSmoothMedium = 1102,
  kContourSmoothHigh = 1103,
  kLabelNumber = 1200,
  kLabelLongitude = 1201,
  kLabelLatitude = 1202,
};

}  // namespace zarnik::scripter
