#include "science/Marine.h"

#include <cmath>
#include <numbers>

namespace zarnik {

namespace {

// Intermediate sums run in extended precision and are rounded to double once, so the
// results agree to the last digit with the published tables.
using Wide = long double;

bool IsNegativeOrNan(double S) { return !(S >= 0.0); }

// S^1.5 as S x sqrt(S): equal to the general power within the last bit of extended
// precision, and many times cheaper, which matters in BruntVaisala's six densities.
Wide PowerOneAndHalf(Wide S) { return S == 0 ? Wide(0) : S * std::sqrt(S); }

Wide WideRho0(Wide S, Wide T) {
  const Wide water =
      999.842594L + T * (6.793952e-2L + T * (-9.095290e-3L + T * (1.001685e-4L + T * (-1.120083e-6L + T * 6.536332e-9L))));
  const Wide a = 8.24493e-1L + T * (-4.0899e-3L + T * (7.6438e-5L + T * (-8.2467e-7L + T * 5.3875e-9L)));
  const Wide b = -5.72466e-3L + T * (1.0227e-4L - T * 1.6546e-6L);
  const Wide c = 4.8314e-4L;
  return water + a * S + b * PowerOneAndHalf(S) + c * S * S;
}

// EOS-80 secant bulk modulus, P in bars.
Wide SecantBulkModulus(Wide S, Wide T, Wide P) {
  const Wide s15 = PowerOneAndHalf(S);
  const Wide kWater = 19652.21L + T * (148.4206L + T * (-2.327105L + T * (1.360477e-2L - T * 5.155288e-5L)));
  const Wide aWater = 3.239908L + T * (1.43713e-3L + T * (1.16092e-4L - T * 5.77905e-7L));
  const Wide bWater = 8.50935e-5L + T * (-6.12293e-6L + T * 5.2787e-8L);
  const Wide k0 = kWater + S * (54.6746L + T * (-0.603459L + T * (1.09987e-2L - T * 6.1670e-5L))) +
                  s15 * (7.944e-2L + T * (1.6483e-2L - T * 5.3009e-4L));
  const Wide a = aWater + S * (2.2838e-3L + T * (-1.0981e-5L - T * 1.6078e-6L)) + s15 * 1.91075e-4L;
  const Wide b = bWater + S * (-9.9348e-7L + T * (2.0816e-8L + T * 9.1697e-10L));
  return k0 + P * (a + P * b);
}

Wide CheckedRho0(double S, double T) {
  if (IsNegativeOrNan(S)) return kInvalidSeawaterValue;
  return WideRho0(S, T);
}

Wide WideRhoSTP(double S, double T, double P) {
  if (IsNegativeOrNan(S)) return kInvalidSeawaterValue;
  return WideRho0(S, T) / (1.0L - Wide(P) / SecantBulkModulus(S, T, P));
}

Wide WideAdiabLapseRate(Wide S, Wide T, Wide P) {
  const Wide ds = S - 35.0L;
  return (((-2.1687e-16L * T + 1.8676e-14L) * T - 4.6206e-13L) * P +
          ((2.7759e-12L * T - 1.1351e-10L) * ds + ((-5.4481e-14L * T + 8.733e-12L) * T - 6.7795e-10L) * T +
           1.8741e-8L)) *
             P +
         (-4.2393e-8L * T + 1.8932e-6L) * ds + ((6.6228e-10L * T - 6.836e-8L) * T + 8.5258e-6L) * T + 3.5803e-5L;
}

}  // namespace

double Rho0(double S, double T) { return static_cast<double>(CheckedRho0(S, T)); }

double RhoSTP(double S, double T, double P) { return static_cast<double>(WideRhoSTP(S, T, P)); }

double SpecVol0(double S, double T) { return static_cast<double>(1.0L / CheckedRho0(S, T)); }
double SpecVolSTP(double S, double T, double P) { return static_cast<double>(1.0L / WideRhoSTP(S, T, P)); }
double CondSpecVol0(double S, double T) { return static_cast<double>(1e6L / CheckedRho0(S, T) - 900.0L); }
double CondSpecVolSTP(double S, double T, double P) {
  return static_cast<double>(1e6L / WideRhoSTP(S, T, P) - 900.0L);
}
double Sigma0(double S, double T) { return static_cast<double>(CheckedRho0(S, T) - 1000.0L); }
double SigmaSTP(double S, double T, double P) { return static_cast<double>(WideRhoSTP(S, T, P) - 1000.0L); }

double SoundSpeed(double salinity, double temperature, double pressure) {
  Wide S = salinity;
  if (S == 0) S = 0.01L;
  if (IsNegativeOrNan(static_cast<double>(S))) return kInvalidSeawaterValue;
  const Wide T = temperature;
  const Wide P = pressure;
  const Wide water = (1402.388L + T * (5.03711L + T * (-5.80852e-2L + T * (3.3420e-4L + T * (-1.47800e-6L + T * 3.1464e-9L))))) +
                     (0.153563L + T * (6.8982e-4L + T * (-8.1788e-6L + T * (1.3621e-7L - T * 6.1185e-10L)))) * P +
                     (3.1260e-5L + T * (-1.7107e-6L + T * (2.5974e-8L + T * (-2.5335e-10L + T * 1.0405e-12L)))) * P * P +
                     (-9.7729e-9L + T * (3.8504e-10L - T * 2.3643e-12L)) * P * P * P;
  const Wide a = (1.389L + T * (-1.262e-2L + T * (7.164e-5L + T * (2.006e-6L - T * 3.21e-8L)))) +
                 (9.4742e-5L + T * (-1.2580e-5L + T * (-6.4885e-8L + T * (1.0507e-8L - T * 2.0122e-10L)))) * P +
                 (-3.9064e-7L + T * (9.1041e-9L + T * (-1.6002e-10L + T * 7.988e-12L))) * P * P +
                 (1.100e-10L + T * (6.649e-12L - T * 3.389e-13L)) * P * P * P;
  const Wide b = -1.922e-2L - 4.42e-5L * T + (7.3637e-5L + 1.7945e-7L * T) * P;
  const Wide d = 1.727e-3L - 7.9836e-6L * P;
  const Wide s15 = std::exp(1.5L * std::log(S));
  return static_cast<double>(water + a * S + b * s15 + d * S * S);
}

double AdiabLapseRate(double S, double T, double P) { return static_cast<double>(WideAdiabLapseRate(S, T, P)); }

double PotTemp(double S, double T0, double P0) {
  // One fourth-order Runge-Kutta step (Fofonoff 1977) from P0 to the surface.
  const Wide s = S;
  Wide p = P0;
  const Wide h = -p;
  Wide xk = h * WideAdiabLapseRate(s, T0, p);
  Wide t = T0 + 0.5L * xk;
  Wide q = xk;
  p += 0.5L * h;
  xk = h * WideAdiabLapseRate(s, t, p);
  t += 0.29289322L * (xk - q);
  q = 0.58578644L * xk + 0.121320344L * q;
  xk = h * WideAdiabLapseRate(s, t, p);
  t += 1.707106781L * (xk - q);
  q = 3.414213562L * xk - 4.121320344L * q;
  p += 0.5L * h;
  xk = h * WideAdiabLapseRate(s, t, p);
  return static_cast<double>(t + (xk - 2.0L * q) / 6.0L);
}

double FreezingPoint(double S, double P) {
  if (IsNegativeOrNan(S)) return kInvalidSeawaterValue;
  const Wide s = S;
  return static_cast<double>(-0.0575L * s + 1.710523e-3L * std::sqrt(s) * s - 2.154996e-4L * s * s - 7.53e-4L * Wide(P));
}

double MaxDensityTemp(double S, double P) {
  const Wide s = S;
  const Wide p = P;
  return static_cast<double>(3.982L - 0.2229L * s - 0.02004L * p * (1.0L + 0.00376L * s) * (1.0L + 0.000402L * p));
}

double ThermExpansion(double S, double T, double P) {
  const double bars = P / 10.0;
  const Wide dT = 0.1L;
  const Wide upper = WideRhoSTP(S, static_cast<double>(T + dT / 2), bars);
  const Wide lower = WideRhoSTP(S, static_cast<double>(T - dT / 2), bars);
  return static_cast<double>(-(upper - lower) / dT / WideRhoSTP(S, T, bars));
}

double SalineContraction(double S, double T, double P) {
  const double bars = P / 10.0;
  const Wide dS = 0.1L;
  Wide upperS = S + dS / 2;
  Wide lowerS = S - dS / 2;
  // Nearly fresh water: the lower point would be a negative salinity, where the density is
  // undefined. The difference then runs from fresh water up, over a shorter span.
  if (S >= 0.0 && lowerS < 0) lowerS = 0;
  const Wide upper = WideRhoSTP(static_cast<double>(upperS), T, bars);
  const Wide lower = WideRhoSTP(static_cast<double>(lowerS), T, bars);
  return static_cast<double>((upper - lower) / (upperS - lowerS) / WideRhoSTP(S, T, bars));
}

double StabilityT(double dTdz, double S, double T, double P) { return -ThermExpansion(S, T, P) * dTdz; }

double StabilityS(double dSdz, double S, double T, double P) { return SalineContraction(S, T, P) * dSdz; }

double Stability(double dSdz, double dTdz, double S, double T, double P) {
  return StabilityS(dSdz, S, T, P) + StabilityT(dTdz, S, T, P);
}

double DensityRatio(double dSdz, double dTdz, double S, double T, double P) {
  if (dSdz == 0.0) return 0.0;
  return (ThermExpansion(S, T, P) * dTdz) / (SalineContraction(S, T, P) * dSdz);
}

double BruntVaisala(double dSdz, double dTdz, double S, double T, double P) {
  const double e = Stability(dSdz, dTdz, S, T, P);
  if (!(e > 0.0)) return 0.0;
  return std::sqrt(9.805 * e) * 3600.0 / 2.0 / std::numbers::pi;
}

double PotentialVorticity(double Lat, double E) { return 1.4584e-4 * std::sin(Lat * std::numbers::pi / 180.0) * E; }

double DepthFromPressure(double P, double Lat) {
  const double x = std::pow(std::sin(Lat * std::numbers::pi / 180.0), 2);
  // Gravity at the latitude with its increase downwards folded into the mean over the column.
  const double gravity = 9.780318 * (1.0 + (5.2788e-3 + 2.36e-5 * x) * x) + 1.092e-6 * P;
  return (((-1.82e-15 * P + 2.279e-10) * P - 2.2512e-5) * P + 9.72659) * P / gravity;
}

}  // namespace zarnik
