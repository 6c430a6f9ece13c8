#include "Paths.h"

#include <cctype>

#include <filesystem>

#include "TextCodec.h"

namespace zarnik {

namespace fs = std::filesystem;

std::string NativeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string dir = NativeSeparators(directory);
  std::string tail = NativeSeparators(name);
  while (!tail.empty() && tail.front() == '/') tail.erase(0, 1);
  if (dir.empty()) return tail;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir == "/") return dir + tail;
  return dir + "/" + tail;
}

bool FileExists(const std::string& path) {
  std::error_code code;
  return fs::is_regular_file(path, code);
}

bool DirectoryExists(const std::string& path) {
  std::error_code code;
  return fs::is_directory(path, code);
}

std::string FindFileNoCase(const std::string& path) {
  std::error_code code;
  if (fs::exists(path, code)) return path;
  fs::path p(path);
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::string wanted = Utf8ToLower(p.filename().string());
  fs::directory_iterator it(dir, code);
  if (code) return path;
  for (const auto& entry : it) {
    if (Utf8ToLower(entry.path().filename().string()) == wanted) {
      return p.has_parent_path() ? (p.parent_path() / entry.path().filename()).string()
                                 : entry.path().filename().string();
    }
  }
  return path;
}

std::string FileNameOf(std::string_view path) {
  std::string p = NativeSeparators(path);
  auto slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string DirectoryOf(std::string_view path) {
  std::string p = NativeSeparators(path);
  auto slash = p.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string StemOf(std::string_view path) {
  std::string name = FileNameOf(path);
  auto dot = name.find_last_of('.');
  return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

std::string ExtensionOf(std::string_view path) {
  std::string name = FileNameOf(path);
  auto dot = name.find_last_of('.');
  return (dot == std::string::npos || dot == 0) ? std::string() : name.substr(dot);
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
  std::string p(path);
  std::string ext = ExtensionOf(p);
  p.erase(p.size() - ext.size());
  return p + std::string(extension);
}

namespace {
bool HasControlCharacter(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}
}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         !HasControlCharacter(name);
}

bool IsAbsoluteFileNameWithoutParent(std::string_view name) {
  const bool driveLetter = name.size() > 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
                           (name[2] == '\\' || name[2] == '/');
  if (name.empty() || !(name.front() == '/' || driveLetter) || HasControlCharacter(name)) return false;
  size_t start = driveLetter ? 3 : 1;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view step = name.substr(start, end - start);
    if (step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace zarnik
