#pragma once
// Temporaries that are renamed over the files they replace. They are made beside their target
// (so the rename stays within one file system) by exclusive creation that never follows a
// symbolic link: a link planted under a name the program might pick cannot redirect a write.
#include <string>

namespace zarnik {

// Creates a new, empty file named after `target` with a random suffix and returns its open
// descriptor (read-write, closed on exec), or -1 with `error` naming the target.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath, std::string* error = nullptr);

// Creates a new, empty directory beside `target` (the folder a replacement of the directory
// `target` is built in). False with `error` when it cannot be made.
bool CreateDirectoryBeside(const std::string& target, std::string& directoryPath, std::string* error = nullptr);

// Puts the directory `built` in the place of `target`: when `target` exists the two trade
// places in one step and the old content ends up under the name `built`; otherwise `built`
// is renamed to `target`. A reader of `target` sees either the old or the new folder whole.
bool SwapDirectoryInto(const std::string& built, const std::string& target, std::string* error = nullptr);

// A file-size limit (ulimit -f) must fail a write as a full disk does instead of ending the
// process without a word; every program calls this first.
void IgnoreFileSizeSignal();

}  // namespace zarnik
