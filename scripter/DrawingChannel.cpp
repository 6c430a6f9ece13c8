#include "scripter/DrawingChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace zarnik::scripter {

namespace {

constexpr size_t kMaxLine = 4096;
constexpr int kTimeoutMs = 3000;

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The other end runs as this user: a socket of another user's process is never trusted.
bool PeerIsThisUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == ::getuid();
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, kTimeoutMs) <= 0) return false;
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// One line, ended by a line feed, within the time limit and the length limit.
std::optional<std::string> ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (line.size() < kMaxLine) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kTimeoutMs) <= 0) return std::nullopt;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

int ConnectTo(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ProcessAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::string FormatRequest(const DrawingRequest& request) {
  return "run\t" + request.script + "\t" + std::to_string(request.ownerPid) + "\n";
}

std::optional<DrawingRequest> ParseRequest(const std::string& line) {
  const size_t first = line.find('\t');
  if (first == std::string::npos || line.compare(0, first, "run") != 0) return std::nullopt;
  const size_t second = line.find('\t', first + 1);
  if (second == std::string::npos) return std::nullopt;
  DrawingRequest request;
  request.script = line.substr(first + 1, second - first - 1);
  // Only a script of the work directory itself: the serving executor runs what it is told.
  if (request.script.empty() || request.script == "." || request.script == ".." ||
      request.script.find_first_of("/\\\n\r") != std::string::npos || request.script.find('\0') != std::string::npos)
    return std::nullopt;
  const std::string pid = line.substr(second + 1);
  long long value = -1;
  const auto parsed = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (pid.empty() || parsed.ec != std::errc() || parsed.ptr != pid.data() + pid.size() || value < 0 ||
      value > 4194304)
    return std::nullopt;
  request.ownerPid = static_cast<pid_t>(value);
  return request;
}

std::string DrawingChannelPath(const std::string& runtimeDirectory, const std::string& workDirectory) {
  if (runtimeDirectory.empty()) return {};
  QString canonical = QDir(QString::fromStdString(workDirectory)).canonicalPath();
  if (canonical.isEmpty()) canonical = QDir::cleanPath(QDir(QString::fromStdString(workDirectory)).absolutePath());
  const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  return runtimeDirectory + "/zarnik5-drawing-" + digest.toStdString();
}

std::string PrivateRuntimeDirectory() {
  // Qt makes sure the directory belongs to the user and is closed to everybody else.
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (directory.isEmpty()) return {};
  struct stat info {};
  const std::string path = directory.toStdString();
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return {};
  return path;
}

DrawingChannel::DrawingChannel(std::string socketPath) : path_(std::move(socketPath)) {}

DrawingChannel::~DrawingChannel() {
  notifier_.reset();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    ::unlink(path_.c_str());
  }
}

DrawingChannel::Outcome DrawingChannel::HandOverOrServe(const DrawingRequest& request) {
  sockaddr_un address;
  if (!FillAddress(path_, address)) return Outcome::Unavailable;
  // Two executors started at once must not both decide to serve: the decision is taken
  // under a lock beside the socket.
  const std::string lockPath = path_ + ".lock";
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return Outcome::Unavailable;
  ::flock(lock, LOCK_EX);
  Outcome outcome = Outcome::Unavailable;
  const int fd = ConnectTo(path_);
  if (fd >= 0) {
    // A serving executor of another user (a socket planted in a shared directory) gets nothing.
    // A socket that accepts belongs to a live executor: one busy drawing reads the request
    // when it is done, so only an explicit refusal keeps the script here.
    if (PeerIsThisUser(fd) && WriteAll(fd, FormatRequest(request))) {
      const auto reply = ReadLine(fd);
      outcome = reply && *reply != "ok" ? Outcome::Unavailable : Outcome::HandedOver;
      ::close(fd);
      ::flock(lock, LOCK_UN);
      ::close(lock);
      return outcome;
    }
    ::close(fd);
  }
  if (outcome != Outcome::HandedOver) {
    // Nobody serves (or the one who did no longer answers): a stale socket file goes.
    ::unlink(path_.c_str());
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const mode_t previous = ::umask(0077);
    const bool bound = listenFd >= 0 && ::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (bound && ::listen(listenFd, 8) == 0) {
      listenFd_ = listenFd;
      notifier_ = std::make_unique<QSocketNotifier>(listenFd_, QSocketNotifier::Read);
      QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Accept(); });
      outcome = Outcome::Serving;
    } else if (listenFd >= 0) {
      ::close(listenFd);
    }
  }
  ::flock(lock, LOCK_UN);
  ::close(lock);
  return outcome;
}

void DrawingChannel::Accept() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  std::optional<DrawingRequest> request;
  if (PeerIsThisUser(fd)) {
    if (const auto line = ReadLine(fd)) request = ParseRequest(*line);
  }
  WriteAll(fd, request ? "ok\n" : "refused\n");
  ::close(fd);
  if (request && onRequest_) onRequest_(*request);
}

OwnerWatch::OwnerWatch(std::function<void()> allEnded, int intervalMs)
    : allEnded_(std::move(allEnded)), timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(intervalMs);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Check(); });
}

OwnerWatch::~OwnerWatch() = default;

void OwnerWatch::Add(pid_t owner) {
  if (!ProcessAlive(owner)) return;
  owners_.insert(owner);
  ended_ = false;
  if (!timer_->isActive()) timer_->start();
}

void OwnerWatch::Check() {
  for (auto it = owners_.begin(); it != owners_.end();) it = ProcessAlive(*it) ? std::next(it) : owners_.erase(it);
  if (!owners_.empty() || ended_ || !timer_->isActive()) return;
  ended_ = true;
  timer_->stop();
  if (allEnded_) allEnded_();
}

}  // namespace zarnik::scripter
