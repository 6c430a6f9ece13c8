#pragma once
// Groups of variable codes that the dialogs, titles and scripts treat alike. Kept in one
// place so that a code added to a group reaches every window that asks about it.

namespace zarnik {

// Horizontal gradients of a measured or derived quantity (15-20) and of an additional
// variable (45).
inline bool IsHorizontalGradientCode(int code) { return (code >= 15 && code <= 20) || code == 45; }

// Vector quantities whose map or section shows one component or the modulus: the horizontal
// gradients, the geostrophic current (28) and its kinetic energy (31).
inline bool IsDirectedCode(int code) { return IsHorizontalGradientCode(code) || code == 28 || code == 31; }

// Quantities a map run differentiates from a gridded field: the directed ones and the
// dynamic height (27) the current comes from, and the current's rotor (29).
inline bool IsGriddedDerivativeCode(int code) { return IsDirectedCode(code) || code == 27 || code == 29; }

}  // namespace zarnik
