#pragma once

#include <type_traits>

namespace zarnik {

// Stores a property and reports a change only when the value differs: windows set properties
// from their draw hooks on every drawing, and an unconditional report would schedule repaints
// without end.
template <typename T, typename Notify>
void AssignProperty(T& field, const std::type_identity_t<T>& value, Notify notify) {
  if (field == value) return;
  field = value;
  notify();
}

}  // namespace zarnik
