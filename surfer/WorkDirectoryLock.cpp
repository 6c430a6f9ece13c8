#include "surfer/WorkDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "common/Paths.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TWorkDirectoryLock::TResult TWorkDirectoryLock::Acquire(const std::string& directory, double waitSeconds,
                                                        std::string* error) {
  Release();
  const std::string path = JoinPath(directory, FileName);
  // O_NOFOLLOW: a link planted under the lock's name is not followed to some other file.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    return TResult::Failed;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      const int reason = errno;
      ::close(descriptor);
      if (reason == EWOULDBLOCK) return TResult::Busy;
      if (error) *error = path + ": " + std::strerror(reason);
      return TResult::Failed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  descriptor_ = descriptor;
  return TResult::Locked;
}

void TWorkDirectoryLock::Release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

std::string WorkDirectoryBusyText(bool russian, const std::string& directory) {
  return russian ? "Рабочая директория " + directory +
                       " занята другим построением карты или разреза. Повторите, когда оно закончится."
                 : "The work directory " + directory +
                       " is in use by another map or section run. Try again when it has finished.";
}

bool LockRunDirectory(TZarnikContext& context, TWorkDirectoryLock& lock, double waitSeconds) {
  const std::string& directory = context.SurferState.DirName;
  std::string error;
  switch (lock.Acquire(directory, waitSeconds, &error)) {
    case TWorkDirectoryLock::TResult::Locked: return true;
    case TWorkDirectoryLock::TResult::Busy:
      context.Ui().ShowMessage(WorkDirectoryBusyText(context.ProgramState.RussianUse, directory),
                               context.Text("Информация", "Info"), MessageKind::Information);
      return false;
    case TWorkDirectoryLock::TResult::Failed: break;
  }
  context.Ui().ShowMessage(context.Text("Не удается записать файл ", "Cannot write the file ") + error,
                           context.Text("Ошибка", "Error"), MessageKind::Error);
  return false;
}

}  // namespace zarnik
