#pragma once
// Seawater properties of one sample (EOS-80 and the UNESCO 1983 algorithms). Depth in metres
// serves as pressure in decibars throughout the program; the functions marked "bar" take the
// depth divided by 10. Pure functions: no state, no allocation, no messages.

namespace zarnik {

// The value the seawater functions return for input outside their domain; it equals the
// default absence code, so callers treat it as a missing value.
inline constexpr double kInvalidSeawaterValue = -88.0;

// Density at sea-surface pressure, kg/m3; kInvalidSeawaterValue for a negative salinity, so
// that Rho0(S, T) equals RhoSTP(S, T, 0) for every S.
double Rho0(double S, double T);
// In situ density, kg/m3, P in bars; kInvalidSeawaterValue for a negative salinity.
double RhoSTP(double S, double T, double P);
double SpecVol0(double S, double T);
double SpecVolSTP(double S, double T, double P);
// 10^6 x specific volume - 900: what the dynamic-height integral sums.
double CondSpecVol0(double S, double T);
double CondSpecVolSTP(double S, double T, double P);
double Sigma0(double S, double T);
double SigmaSTP(double S, double T, double P);
// m/s, P in bars; a salinity of exactly 0 is taken as 0.01.
double SoundSpeed(double S, double T, double P);
// degrees Celsius per decibar, P in decibars.
double AdiabLapseRate(double S, double T, double P);
// Potential temperature referred to the surface, P in decibars.
double PotTemp(double S, double T, double P);
// degrees Celsius, P in decibars; kInvalidSeawaterValue for a negative salinity.
double FreezingPoint(double S, double P);
// degrees Celsius, P in bars; may lie below the freezing point.
double MaxDensityTemp(double S, double P);
// 1/degree Celsius and 1/psu, P in decibars.
double ThermExpansion(double S, double T, double P);
double SalineContraction(double S, double T, double P);

// Vertical stability from gradients per metre, positive downwards; S, T, P are the layer's
// mean salinity, in situ temperature and depth (decibars).
double StabilityT(double dTdz, double S, double T, double P);
double StabilityS(double dSdz, double S, double T, double P);
double Stability(double dSdz, double dTdz, double S, double T, double P);
// 0 when dSdz is exactly 0.
double DensityRatio(double dSdz, double dTdz, double S, double T, double P);
// Cycles per hour; 0 for a column that is not stable.
double BruntVaisala(double dSdz, double dTdz, double S, double T, double P);
// f x E, 1/(m s); displays multiply by 10^11.
double PotentialVorticity(double Lat, double E);

// Depth in metres, positive down, of the pressure P in decibars at latitude Lat in degrees
// (Saunders and Fofonoff's formula as given by UNESCO 1983, Fofonoff and Millard, for the
// standard ocean of 0 degrees Celsius and salinity 35).
double DepthFromPressure(double P, double Lat);

}  // namespace zarnik
