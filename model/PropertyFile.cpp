#include "PropertyFile.h"

#include "common/Paths.h"
#include "common/TextFile.h"

namespace zarnik {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool TPropertyFile::Load(const std::string& path) {
  sections_.clear();
  if (!FileExists(path)) return true;
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return false;
  for (const std::string& raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string name(Trim(line.substr(1, line.size() - 2)));
      if (!Find(name)) sections_.push_back({name, {}});
      continue;
    }
    if (sections_.empty()) sections_.push_back({"", {}});
    TSection& section = sections_.back();
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.front() == ';') {
      section.Entries.push_back({std::string(line), {}, false});
    } else {
      const std::string key(Trim(line.substr(0, equals)));
      const std::string value(line.substr(equals + 1));
      bool replaced = false;
      for (TEntry& entry : section.Entries) {
        if (entry.IsKey && SameText(entry.Key, key)) {
          entry.Value = value;
          replaced = true;
          break;
        }
      }
      if (!replaced) section.Entries.push_back({key, value, true});
    }
  }
  return true;
}

bool TPropertyFile::Save(const std::string& path, std::string* error) const {
  std::vector<std::string> lines;
  for (size_t i = 0; i < sections_.size(); ++i) {
    const TSection& section = sections_[i];
    if (!(i == 0 && section.Name.empty())) lines.push_back("[" + section.Name + "]");
    for (const TEntry& entry : section.Entries) lines.push_back(entry.IsKey ? entry.Key + "=" + entry.Value : entry.Key);
    lines.emplace_back();
  }
  return WriteTextFileAtomic(path, lines, error);
}

TPropertyFile::TSection* TPropertyFile::Find(std::string_view section) {
  for (TSection& s : sections_) {
    if (SameText(s.Name, section)) return &s;
  }
  return nullptr;
}

const TPropertyFile::TSection* TPropertyFile::Find(std::string_view section) const {
  for (const TSection& s : sections_) {
    if (SameText(s.Name, section)) return &s;
  }
  return nullptr;
}

bool TPropertyFile::HasSection(std::string_view section) const { return Find(section) != nullptr; }

std::optional<std::string> TPropertyFile::Get(std::string_view section, std::string_view key) const {
  const TSection* found = Find(section);
  if (!found) return std::nullopt;
  for (const TEntry& entry : found->Entries) {
    if (entry.IsKey && SameText(entry.Key, key)) return entry.Value;
  }
  return std::nullopt;
}

void TPropertyFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  TSection* found = Find(section);
  if (!found) {
    sections_.push_back({std::string(section), {}});
    found = &sections_.back();
  }
  for (TEntry& entry : found->Entries) {
    if (entry.IsKey && SameText(entry.Key, key)) {
      entry.Value = std::string(value);
      return;
    }
  }
  found->Entries.push_back({std::string(key), std::string(value), true});
}

}  // namespace zarnik
