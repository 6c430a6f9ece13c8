#pragma once
// Depth from sea pressure and back (UNESCO 1983, Fofonoff and Millard: the Saunders and
// Fofonoff formula with the international gravity formula). Files that carry pressure are read
// onto the program's depth axis with it, and files that want pressure get it back exactly.
namespace zarnik {

// Depth in metres, positive down, for a pressure in decibars at a latitude in degrees.
double DepthFromPressure(double pressure, double latitude);

// The pressure in decibars whose DepthFromPressure is `depth` (to 1e-9 dbar).
double PressureFromDepth(double depth, double latitude);

}  // namespace zarnik
