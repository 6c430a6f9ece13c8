#pragma once
// A station name: at most 12 characters, cut on assignment, kept inside the record so that a
// station stays a plain value that copies as a block.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zarnik {

class TCastName {
 public:
  static constexpr int MaxLength = 12;

  TCastName() = default;
  TCastName(std::string_view text) { Assign(text); }  // NOLINT: assignment from text is the point
  TCastName& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  TCastName& operator=(const std::string& text) { return *this = std::string_view(text); }
  TCastName& operator=(const char* text) { return *this = std::string_view(text); }

  std::string_view View() const { return std::string_view(bytes_, size_); }
  std::string Str() const { return std::string(bytes_, size_); }
  operator std::string_view() const { return View(); }  // NOLINT
  bool Empty() const { return size_ == 0; }
  // Number of characters (not bytes).
  int Length() const;

  friend bool operator==(const TCastName& a, const TCastName& b) { return a.View() == b.View(); }
  friend bool operator==(const TCastName& a, std::string_view b) { return a.View() == b; }

 private:
  void Assign(std::string_view text);

  // UTF-8 needs at most 3 bytes for a character of the Cyrillic code page.
  char bytes_[MaxLength * 3] = {};
  std::uint8_t size_ = 0;
};

}  // namespace zarnik
