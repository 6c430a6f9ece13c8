/*
 * Implements the two path helpers; InputPath builds on OutputPath, so both follow the same joining
 * rules.
 */
#include "RunContext.h"

#include "common/Paths.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

namespace {

// A path counts as absolute only when it starts with a slash or a backslash.
bool IsAbsolute(const std::string& path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

}  // namespace

std::string RunContext::OutputPath(const std::string& name) const {
  if (name.empty()) throw ScriptError{"empty file name", true};
  std::string native = NativeSeparators(name);
  if (IsAbsolute(name) || workDirectory.empty()) return native;
  return JoinPath(workDirectory, native);
}

std::string RunContext::InputPath(const std::string& name) const {
  // The name is first resolved as for writing, then looked up without regard to case, and it must
  // exist.
  std::string path = FindFileNoCase(OutputPath(name));
  if (!FileExists(path)) throw ScriptError{"file not found: " + name, true};
  return path;
}

}  // namespace zarnik::scripter
