#include "FileSetReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "TemporaryFile.h"
#include "TextFileStream.h"

namespace zarnik {

namespace {

std::string SystemError(const std::string& path, int number) { return path + ": " + std::strerror(number); }

// Trades the names of two files in one step; false (errno EINVAL or ENOSYS) where the file
// system cannot.
bool Exchange(const std::string& a, const std::string& b) {
#ifdef SYS_renameat2
  constexpr unsigned kExchange = 2;  // RENAME_EXCHANGE
  return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), kExchange) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

// A name beside `target` that nobody else uses, for an old file stepping aside; the empty file
// made to reserve it is replaced by the rename.
bool ReserveAside(const std::string& target, std::string& aside, std::string* error) {
  const int descriptor = CreateTemporaryBeside(target, aside, error);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

TFileSetReplacement::TEntry& TFileSetReplacement::EntryOf(const std::string& target) {
  for (TEntry& entry : entries_)
    if (entry.Target == target) return entry;
  entries_.push_back({target, {}});
  return entries_.back();
}

bool TFileSetReplacement::Write(const std::string& target, std::string_view bytes, std::string* error) {
  std::string temporary;
  const int descriptor = CreateTemporaryBeside(target, temporary, error);
  if (descriptor < 0) return false;
  bool ok = WriteAll(descriptor, bytes);
  int reason = ok ? 0 : errno;
  if (::close(descriptor) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    if (error) *error = SystemError(target, reason);
    return false;
  }
  TEntry& entry = EntryOf(target);
  if (!entry.Temporary.empty()) ::unlink(entry.Temporary.c_str());
  entry.Temporary = std::move(temporary);
  return true;
}

bool TFileSetReplacement::Adopt(TextFileStream& stream, std::string* error) {
  const std::string target = stream.Path();
  std::string temporary;
  if (!stream.Finish(temporary, error)) return false;
  TEntry& entry = EntryOf(target);
  if (!entry.Temporary.empty()) ::unlink(entry.Temporary.c_str());
  entry.Temporary = std::move(temporary);
  return true;
}

void TFileSetReplacement::Remove(const std::string& target) {
  TEntry& entry = EntryOf(target);
  if (!entry.Temporary.empty()) ::unlink(entry.Temporary.c_str());
  entry.Temporary.clear();
}

std::string TFileSetReplacement::Current(const std::string& target) const {
  for (const TEntry& entry : entries_)
    if (entry.Target == target && !entry.Temporary.empty()) return entry.Temporary;
  return target;
}

bool TFileSetReplacement::Writes(const std::string& target) const {
  for (const TEntry& entry : entries_)
    if (entry.Target == target) return !entry.Temporary.empty();
  return false;
}

bool TFileSetReplacement::Commit(std::string* error) {
  // How each file took its place, so that it can give it back.
  enum class THow { Exchanged, Created, SteppedAside };
  struct TDone {
    const TEntry* Entry;
    THow How;
    std::string Aside;  // where the old file waits (SteppedAside)
  };
  std::vector<TDone> done;
  std::string failure;
  for (const TEntry& entry : entries_) {
    const std::string& target = entry.Target;
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
      failure = SystemError(target, errno);
      break;
    }
    // An exchange would carry a folder off under the temporary's name.
    if (exists && S_ISDIR(info.st_mode)) {
      failure = SystemError(target, EISDIR);
      break;
    }
    const bool removal = entry.Temporary.empty();
    if (removal && !exists) continue;
    if (!removal && !exists) {
      if (std::rename(entry.Temporary.c_str(), target.c_str()) != 0) {
        failure = SystemError(target, errno);
        break;
      }
      done.push_back({&entry, THow::Created, {}});
      continue;
    }
    if (!removal) {
      if (Exchange(entry.Temporary, target)) {
        done.push_back({&entry, THow::Exchanged, {}});
        continue;
      }
      if (errno != EINVAL && errno != ENOSYS) {
        failure = SystemError(target, errno);
        break;
      }
    }
    // A removal, or a file system without the exchange: the old file steps aside under a name
    // of its own until the commit is through.
    std::string aside;
    if (!ReserveAside(target, aside, &failure)) break;
    if (std::rename(target.c_str(), aside.c_str()) != 0) {
      failure = SystemError(target, errno);
      ::unlink(aside.c_str());
      break;
    }
    if (!removal && std::rename(entry.Temporary.c_str(), target.c_str()) != 0) {
      failure = SystemError(target, errno);
      std::rename(aside.c_str(), target.c_str());
      break;
    }
    done.push_back({&entry, THow::SteppedAside, std::move(aside)});
  }

  if (failure.empty()) {
    for (const TDone& step : done) {
      // After an exchange the old content sits under the temporary's name.
      if (step.How == THow::Exchanged) ::unlink(step.Entry->Temporary.c_str());
      if (step.How == THow::SteppedAside) ::unlink(step.Aside.c_str());
    }
    entries_.clear();
    return true;
  }
  // Every file that moved goes back, the last first; the new ones return to their temporaries,
  // which Discard removes.
  for (auto step = done.rbegin(); step != done.rend(); ++step) {
    const TEntry& entry = *step->Entry;
    switch (step->How) {
      case THow::Exchanged: Exchange(entry.Temporary, entry.Target); break;
      case THow::Created: std::rename(entry.Target.c_str(), entry.Temporary.c_str()); break;
      case THow::SteppedAside:
        if (!entry.Temporary.empty()) std::rename(entry.Target.c_str(), entry.Temporary.c_str());
        std::rename(step->Aside.c_str(), entry.Target.c_str());
        break;
    }
  }
  if (error) *error = failure;
  Discard();
  return false;
}

void TFileSetReplacement::Discard() {
  for (const TEntry& entry : entries_)
    if (!entry.Temporary.empty()) ::unlink(entry.Temporary.c_str());
  entries_.clear();
}

}  // namespace zarnik
