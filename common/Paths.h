#pragma once
#include <string>
#include <string_view>

namespace zarnik {

// Joins a directory and a name that may begin with a backslash ("\Points.dat") or contain
// backslashes ("Par\World.bln"), using the platform's separator.
std::string JoinPath(std::string_view directory, std::string_view name);

// Turns backslashes into the platform's separator.
std::string NativeSeparators(std::string_view path);

// The path as given when it exists; otherwise the entry of its directory whose name matches
// without regard to case (data sets written on Windows); otherwise the path as given.
std::string FindFileNoCase(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// A name for a file inside a given folder: not empty, no folder separator of either system,
// not "." or "..", no control characters.
bool IsPlainFileName(std::string_view name);
// A full name ("/data/coast.bln", "C:\\maps\\coast.bln") without a "." or ".." step.
bool IsAbsoluteFileNameWithoutParent(std::string_view name);

std::string FileNameOf(std::string_view path);       // "a/b/c.dat" -> "c.dat"
std::string DirectoryOf(std::string_view path);      // "a/b/c.dat" -> "a/b"
std::string StemOf(std::string_view path);           // "a/b/c.dat" -> "c"
std::string ExtensionOf(std::string_view path);      // "a/b/c.dat" -> ".dat"
std::string ChangeExtension(std::string_view path, std::string_view extension);

}  // namespace zarnik
