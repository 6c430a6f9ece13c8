#pragma once
// One drawing window per work directory. The first executor that shows a page for a work
// directory serves a local socket named after it; an executor started later for the same
// directory hands its script over and ends, and the serving one runs it and replaces its
// picture. The socket lives in the user's private runtime directory and both ends check
// that the other runs as the same user, so nobody else can send scripts or receive them.
// The executor also learns which program started it (its process id in the environment)
// and closes its window once every program that sent it scripts has ended.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace zarnik::scripter {

// The lock of the work directory that a map or section run handed to its executor: held
// until the script has read the run's work files, then let go of, so that the next run may
// replace them while the window stays. Copies share one descriptor, closed with the last.
class WorkLock {
 public:
  WorkLock() = default;
  explicit WorkLock(int descriptor);
  // The lock named by the environment (ZARNIK5_WORK_LOCK_FD), when it names an open file;
  // the variable is cleared so that no program the executor might start inherits it.
  static WorkLock FromEnvironment();
  int Descriptor() const { return descriptor_ ? *descriptor_ : -1; }
  void Release() { descriptor_.reset(); }

 private:
  std::shared_ptr<const int> descriptor_;
};

struct DrawingRequest {
  std::string script;  // a file name in the work directory, without a directory
  pid_t ownerPid = 0;  // 0: started by hand, nobody to wait for
  // Travels with the request (as a descriptor passed over the socket), so the serving
  // executor holds the directory until it has run the script.
  WorkLock workLock;
};

// One line of the socket's protocol, and its strict reading: a script named with a
// directory, an empty one or a bad process id is refused.
std::string FormatRequest(const DrawingRequest& request);
std::optional<DrawingRequest> ParseRequest(const std::string& line);

// The socket path for `workDirectory` inside `runtimeDirectory` (a directory only the user
// can enter); it names the directory by a digest, so any path fits a socket address.
std::string DrawingChannelPath(const std::string& runtimeDirectory, const std::string& workDirectory);
// The user's private runtime directory; empty when there is none to be had.
std::string PrivateRuntimeDirectory();

class DrawingChannel {
 public:
  enum class Outcome { Serving, HandedOver, Unavailable };

  explicit DrawingChannel(std::string socketPath);
  ~DrawingChannel();
  DrawingChannel(const DrawingChannel&) = delete;
  DrawingChannel& operator=(const DrawingChannel&) = delete;

  // Hands `request` to the executor serving the path, or, when none does, serves it here:
  // requests of later executors then come to the handler from the event loop, which owns
  // the request (and its work lock) from then on.
  Outcome HandOverOrServe(const DrawingRequest& request);
  void SetHandler(std::function<void(DrawingRequest)> onRequest) { onRequest_ = std::move(onRequest); }
  bool Serving() const { return listenFd_ >= 0; }

 private:
  void Accept();

  std::string path_;
  int listenFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(DrawingRequest)> onRequest_;
};

// Watches the programs that sent scripts; `allEnded` runs once when the last of them is gone.
class OwnerWatch {
 public:
  explicit OwnerWatch(std::function<void()> allEnded, int intervalMs = 1000);
  ~OwnerWatch();
  void Add(pid_t owner);
  // Forgets the owners that ended; runs `allEnded` when none is left of at least one.
  void Check();
  size_t Count() const { return owners_.size(); }

 private:
  std::set<pid_t> owners_;
  std::function<void()> allEnded_;
  std::unique_ptr<QTimer> timer_;
  bool ended_ = false;
};

}  // namespace zarnik::scripter
