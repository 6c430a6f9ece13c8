#include "surfer/ScripterLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/ExecutorOwner.h"
#include "common/Paths.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments,
                                  std::vector<std::string>& storage) {
  storage.clear();
  storage.push_back(program);
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

std::string InstalledScripterPath(const std::string& programDirectory) {
  for (const std::string& candidate :
       {JoinPath(programDirectory, "scripter"), JoinPath(programDirectory, "../scripter/scripter")}) {
    if (FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool RunScripter(TZarnikContext& context, int workLock) {
  const std::string& program = context.ScripterProgram;
  if (program.empty() || !FileExists(program) || ::access(program.c_str(), X_OK) != 0) {
    // The executor comes with the program, so no setting can bring it back.
    const std::string shown = program.empty() ? std::string("scripter") : program;
    context.Ui().ShowMessage(
        context.Text("Не найден файл " + shown + " из пакета Surfer." + " Он устанавливается вместе с программой.",
                     "File " + shown + " from Surfer Golden Software has not found." +
                         " It is installed with the program."),
        context.Text("Информация", "Info"), MessageKind::Information);
    return false;
  }
  // Everything the child needs is prepared before fork: between fork and exec only
  // async-signal-safe calls are allowed in a program with threads.
  const std::string directory = context.SurferState.DirName;
  std::vector<std::string> storage;
  std::vector<char*> argv = ArgumentVector(program, {"-x", "zarnik5.bas"}, storage);
  // The executor learns who started it, so that its window goes when this program does, and
  // which descriptor is the work directory's lock.
  const std::string ownerPrefix = std::string(kExecutorOwnerVariable) + "=";
  const std::string lockPrefix = std::string(kExecutorWorkLockVariable) + "=";
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    if (text.substr(0, ownerPrefix.size()) != ownerPrefix && text.substr(0, lockPrefix.size()) != lockPrefix)
      environment.emplace_back(*entry);
  }
  environment.push_back(ownerPrefix + std::to_string(::getpid()));
  if (workLock >= 0) environment.push_back(lockPrefix + std::to_string(workLock));
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The intermediate child starts a new session and leaves at once, so the executor is
    // adopted by init and outlives the program without ever becoming a zombie.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      const int devNull = ::open("/dev/null", O_RDONLY);
      if (devNull >= 0) ::dup2(devNull, 0);
      // The lock is opened close-on-exec so that no other child keeps the directory locked;
      // this one is meant to.
      if (workLock >= 0) ::fcntl(workLock, F_SETFD, 0);
      if (::chdir(directory.c_str()) == 0) ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string* error) {
  std::vector<std::string> storage;
  std::vector<char*> argv = ArgumentVector(program, arguments, storage);
  const pid_t child = ::fork();
  if (child < 0) {
    if (error) *error = std::string("cannot start ") + program + ": " + std::strerror(errno);
    return -1;
  }
  if (child == 0) {
    if (::chdir(directory.c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      if (error) *error = std::string("cannot wait for ") + program;
      return -1;
    }
  }
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 127 && error) *error = "cannot run " + program + " in " + directory;
    return WEXITSTATUS(status);
  }
  if (error) *error = program + " ended abnormally";
  return -1;
}

}  // namespace zarnik
