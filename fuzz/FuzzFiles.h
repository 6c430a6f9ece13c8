#pragma once
// The readers under test take file names, so every input is written to a scratch directory
// of its own process first; the directory is removed when the target ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarnik::fuzz {

// The scratch directory of this process (created on first use).
const std::string& ScratchDirectory();
// Writes the bytes as the named file of the scratch directory and returns its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);
// Removes a file of the scratch directory (so that one run cannot see the last run's file).
void RemoveScratchFile(const std::string& name);

// Takes option bytes from the front of the input; zero once the input is used up.
class OptionBytes {
 public:
  OptionBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Next();
  bool NextBool() { return (Next() & 1) != 0; }
  std::string_view Rest() const;
  // Splits the rest at the first "\n--\n"; the second part is empty when there is none.
  std::pair<std::string_view, std::string_view> SplitRest() const;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace zarnik::fuzz
