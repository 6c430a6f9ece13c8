#pragma once
// The lock of a work directory for the length of a map or section run: two runs in one
// directory (two windows, the program and the command-line companion, two companions) would
// otherwise interleave their work files and draw one run's stations under the other's title.
#include <string>

namespace zarnik {

class TWorkDirectoryLock {
 public:
  static constexpr const char* FileName = "zarnik5.lock";

  TWorkDirectoryLock() = default;
  ~TWorkDirectoryLock() { Release(); }
  TWorkDirectoryLock(const TWorkDirectoryLock&) = delete;
  TWorkDirectoryLock& operator=(const TWorkDirectoryLock&) = delete;

  enum class TResult { Locked, Busy, Failed };
  // Takes the lock of `directory`, waiting at most `waitSeconds` for another run to finish.
  // Failed with `error` set when the lock file cannot be opened.
  TResult Acquire(const std::string& directory, double waitSeconds = 0, std::string* error = nullptr);
  void Release();
  bool Held() const { return descriptor_ >= 0; }
  // Releases the lock when it goes out of scope unless `keep` is set.
  struct TReleaseAtExit {
    TWorkDirectoryLock& Lock;
    bool Keep;
    ~TReleaseAtExit() {
      if (!Keep) Lock.Release();
    }
  };
  // The open lock file; a program started with it inherited keeps the directory locked.
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

// The message of a run that finds its work directory in use.
std::string WorkDirectoryBusyText(bool russian, const std::string& directory);

struct TZarnikContext;
// Takes the lock of the Surfer directory for a run; when it cannot, shows why and returns false.
bool LockRunDirectory(TZarnikContext& context, TWorkDirectoryLock& lock, double waitSeconds);

}  // namespace zarnik
