#include "FuzzFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zarnik::fuzz {

namespace {
struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnik_fuzz_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Scratch() {
    std::error_code code;
    std::filesystem::remove_all(path, code);
  }
};
}  // namespace

const std::string& ScratchDirectory() {
  static const Scratch scratch;
  return scratch.path;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchDirectory() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void RemoveScratchFile(const std::string& name) {
  std::error_code code;
  std::filesystem::remove(ScratchDirectory() + "/" + name, code);
}

std::uint8_t OptionBytes::Next() {
  if (used_ >= size_) return 0;
  return data_[used_++];
}

std::string_view OptionBytes::Rest() const {
  return {reinterpret_cast<const char*>(data_) + used_, size_ - used_};
}

std::pair<std::string_view, std::string_view> OptionBytes::SplitRest() const {
  const std::string_view rest = Rest();
  const auto cut = rest.find("\n--\n");
  if (cut == std::string_view::npos) return {rest, {}};
  return {rest.substr(0, cut), rest.substr(cut + 4)};
}

}  // namespace zarnik::fuzz
