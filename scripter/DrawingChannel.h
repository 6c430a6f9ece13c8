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

struct DrawingRequest {
  std::string script;  // a file name in the work directory, without a directory
  pid_t ownerPid = 0;  // 0: started by hand, nobody to wait for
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
  // requests of later executors then come to the handler from the event loop.
  Outcome HandOverOrServe(const DrawingRequest& request);
  void SetHandler(std::function<void(const DrawingRequest&)> onRequest) { onRequest_ = std::move(onRequest); }
  bool Serving() const { return listenFd_ >= 0; }

 private:
  void Accept();

  std::string path_;
  int listenFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(const DrawingRequest&)> onRequest_;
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
