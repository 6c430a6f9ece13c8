#include "TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace zarnik {

namespace {

// Digits only, so that a temporary left by a crash still looks like one ("name.tmp12345678").
// Exclusive creation, not the width of the number, is what keeps two writers apart.
std::string RandomSuffix() {
  std::random_device random;
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += static_cast<char>('0' + random() % 10);
  return suffix;
}

}  // namespace

int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath, std::string* error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = target + ".tmp" + RandomSuffix();
    // O_EXCL fails on any existing name, a dangling link included; O_NOFOLLOW says the same
    // for systems that would otherwise resolve a final link.
    const int descriptor = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      temporaryPath = candidate;
      return descriptor;
    }
    if (errno != EEXIST) break;
  }
  if (error) *error = target + ": " + std::strerror(errno);
  return -1;
}

bool CreateDirectoryBeside(const std::string& target, std::string& directoryPath, std::string* error) {
  std::string trimmed = target;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = trimmed + ".new" + RandomSuffix();
    if (::mkdir(candidate.c_str(), 0777) == 0) {
      directoryPath = candidate;
      return true;
    }
    if (errno != EEXIST) break;
  }
  if (error) *error = target + ": " + std::strerror(errno);
  return false;
}

bool SwapDirectoryInto(const std::string& built, const std::string& target, std::string* error) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) {
    if (errno == ENOENT && std::rename(built.c_str(), target.c_str()) == 0) return true;
    if (error) *error = target + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(existing.st_mode)) {
    if (error) *error = target + ": " + std::strerror(ENOTDIR);
    return false;
  }
#ifdef SYS_renameat2
  constexpr unsigned kExchange = 2;  // RENAME_EXCHANGE
  if (::syscall(SYS_renameat2, AT_FDCWD, built.c_str(), AT_FDCWD, target.c_str(), kExchange) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    if (error) *error = target + ": " + std::strerror(errno);
    return false;
  }
#endif
  // A file system without the exchange: the old folder steps aside under a name of its own
  // and comes back when the new one cannot take its place.
  std::string aside;
  if (!CreateDirectoryBeside(target, aside, error)) return false;
  ::rmdir(aside.c_str());
  if (std::rename(target.c_str(), aside.c_str()) != 0) {
    if (error) *error = target + ": " + std::strerror(errno);
    return false;
  }
  if (std::rename(built.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    std::rename(aside.c_str(), target.c_str());
    if (error) *error = target + ": " + std::strerror(saved);
    return false;
  }
  // The old content takes the name `built`, which the caller removes as after an exchange.
  std::rename(aside.c_str(), built.c_str());
  return true;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zarnik
