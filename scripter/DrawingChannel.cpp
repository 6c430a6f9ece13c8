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
#include <cstdlib>
#include <cstring>

#include "common/ExecutorOwner.h"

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

// Sends the text; `descriptor` (when not -1) goes along with its first byte.
bool WriteAll(int fd, const std::string& text, int descriptor = -1) {
  size_t done = 0;
  while (done < text.size()) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, kTimeoutMs) <= 0) return false;
    iovec part{const_cast<char*>(text.data() + done), text.size() - done};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (descriptor >= 0) {
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      cmsghdr* header = CMSG_FIRSTHDR(&message);
      header->cmsg_level = SOL_SOCKET;
      header->cmsg_type = SCM_RIGHTS;
      header->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    }
    const ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
    descriptor = -1;
  }
  return true;
}

// One line, ended by a line feed, within the time limit and the length limit. A descriptor
// sent with it goes to `received` (when given; otherwise, and for any extra one, closed).
std::optional<std::string> ReadLine(int fd, WorkLock* received = nullptr) {
  std::string line;
  char c = 0;
  while (line.size() < kMaxLine) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kTimeoutMs) <= 0) return std::nullopt;
    iovec part{&c, 1};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd, &message, MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
      if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
      const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (size_t k = 0; k < count; ++k) {
        int descriptor = -1;
        std::memcpy(&descriptor, CMSG_DATA(header) + k * sizeof(int), sizeof(int));
        if (received && received->Descriptor() < 0) *received = WorkLock(descriptor);
        else ::close(descriptor);
      }
    }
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
    if (PeerIsThisUser(fd) && WriteAll(fd, FormatRequest(request), request.workLock.Descriptor())) {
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
  WorkLock workLock;
  if (PeerIsThisUser(fd)) {
    if (const auto line = ReadLine(fd, &workLock)) request = ParseRequest(*line);
  }
  WriteAll(fd, request ? "ok\n" : "refused\n");
  ::close(fd);
  if (!request) return;
  request->workLock = std::move(workLock);
  if (onRequest_) onRequest_(std::move(*request));
}

WorkLock::WorkLock(int descriptor)
    : descriptor_(descriptor >= 0 ? std::shared_ptr<const int>(new int(descriptor),
                                                               [](const int* held) {
                                                                 ::close(*held);
                                                                 delete held;
                                                               })
                                  : nullptr) {}

WorkLock WorkLock::FromEnvironment() {
  const char* text = std::getenv(kExecutorWorkLockVariable);
  if (!text) return {};
  const std::string value = text;
  ::unsetenv(kExecutorWorkLockVariable);
  int descriptor = -1;
  const auto parsed = std::from_chars(value.data(), value.data() + value.size(), descriptor);
  if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || descriptor <= 2)
    return {};
  // Only an open regular file: a stale number must not make the executor close something else.
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  return WorkLock(descriptor);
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
