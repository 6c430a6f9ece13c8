#pragma once
// What a new profile window starts with where the user's last choice in an earlier window
// counts more than a fixed start value: for now whether T-S diagrams draw isopycnals.
#include "profiles/ProfileState.h"

namespace zarnik {

struct TProfileWindowDefaults {
  // On until the user switches them off in a T-S window; kept in the start-up file.
  bool TSIsopycnals = true;
};

// Whether the window code draws a T-S diagram (temperature or potential temperature).
bool IsTSWindowCode(int code);
// A new window's state (its element 0 holds the code it was opened for) takes the defaults.
void ApplyWindowDefaults(TLocalProfileState& state, const TProfileWindowDefaults& defaults);
// After the user tuned a window: its choice becomes what the next window of its kind starts with.
void RememberWindowChoice(const TLocalProfileState& state, TProfileWindowDefaults& defaults);

}  // namespace zarnik
