#pragma once
// A file of sections and key=value lines, held in memory while it is read or written. Keys
// and sections not touched by a write stay as they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnik {

class TPropertyFile {
 public:
  // Reads the file when it exists; returns false when it exists but cannot be read.
  bool Load(const std::string& path);
  // Writes the whole file (cp1251, CR LF) through a temporary file renamed into place.
  bool Save(const std::string& path, std::string* error = nullptr) const;

  // Section and key names compare without regard to ASCII case.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  bool HasSection(std::string_view section) const;

 private:
  struct TEntry {
    std::string Key;
    std::string Value;
    bool IsKey = true;  // otherwise a line kept as it was (comments, stray text)
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };
  TSection* Find(std::string_view section);
  const TSection* Find(std::string_view section) const;

  std::vector<TSection> sections_;
};

}  // namespace zarnik
