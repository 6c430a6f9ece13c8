// One drawing window per work directory: the request line, the hand-over between two
// executors of one user, a stale socket left by an executor that died, the window title, and
// the real executor handing over and closing with the program that started it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstring>
#include <thread>

#include "WorkDirectory.h"
#include "scripter/DrawingChannel.h"
#include "scripter/PageWindow.h"
#include "scripter/ScriptRun.h"

namespace zarnik::scripter {
namespace {

using testing::WorkDirectory;

TEST(DrawingRequest, OnlyAScriptOfTheWorkDirectoryAndAProcessId) {
  EXPECT_EQ(FormatRequest({"zarnik5.bas", 4242}), "run\tzarnik5.bas\t4242\n");
  struct Case {
    const char* line;
    bool accepted;
  } cases[] = {{"run\tzarnik5.bas\t4242", true},   {"run\tzarnik5.bas\t0", true},
               {"run\t../zarnik5.bas\t1", false},  {"run\t/tmp/x.bas\t1", false},
               {"run\tsub\\x.bas\t1", false},      {"run\t..\t1", false},
               {"run\t\t1", false},                {"run\tzarnik5.bas\t-1", false},
               {"run\tzarnik5.bas\t12x", false},   {"run\tzarnik5.bas\t", false},
               {"quit\tzarnik5.bas\t1", false},    {"run zarnik5.bas 1", false}};
  for (const Case& c : cases) {
    const auto request = ParseRequest(c.line);
    EXPECT_EQ(request.has_value(), c.accepted) << c.line;
  }
  EXPECT_EQ(ParseRequest("run\tzarnik5.bas\t4242")->ownerPid, 4242);
}

TEST(DrawingChannel, PathNamesTheWorkDirectoryAndFitsASocketAddress) {
  const std::string a = DrawingChannelPath("/run/user/1000", "/home/me/a very long directory name/" + std::string(200, 'x'));
  const std::string b = DrawingChannelPath("/run/user/1000", "/home/me/other");
  EXPECT_NE(a, b);
  EXPECT_LT(a.size(), sizeof(sockaddr_un::sun_path));
  EXPECT_EQ(DrawingChannelPath("/run/user/1000", "/home/me/other/"), b);
  EXPECT_TRUE(DrawingChannelPath("", "/home/me/other").empty());
}

class DrawingChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
    path = DrawingChannelPath(runtime.path().toStdString(), "/some/work/directory");
  }
  QTemporaryDir runtime;
  std::string path;
};

TEST_F(DrawingChannelTest, SecondExecutorHandsItsScriptToTheFirst) {
  DrawingChannel first(path);
  ASSERT_EQ(first.HandOverOrServe({"zarnik5.bas", 0}), DrawingChannel::Outcome::Serving);
  std::vector<DrawingRequest> received;
  first.SetHandler([&](const DrawingRequest& request) { received.push_back(request); });
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0077, 0u) << "only the user may connect";

  std::atomic<int> outcome{-1};
  std::thread second([&] {
    DrawingChannel channel(path);
    outcome = static_cast<int>(channel.HandOverOrServe({"next.bas", 777}));
  });
  QElapsedTimer clock;
  clock.start();
  while (received.empty() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  second.join();
  EXPECT_EQ(outcome, static_cast<int>(DrawingChannel::Outcome::HandedOver));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].script, "next.bas");
  EXPECT_EQ(received[0].ownerPid, 777);
}

TEST_F(DrawingChannelTest, SocketOfAnExecutorThatDiedIsTakenOver) {
  {
    // A bound socket that nobody listens on any more, as a crash leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
  }
  DrawingChannel channel(path);
  EXPECT_EQ(channel.HandOverOrServe({"zarnik5.bas", 0}), DrawingChannel::Outcome::Serving);
  EXPECT_TRUE(channel.Serving());
}

TEST(DrawingWindow, TitleIsTheMapsOwnAndAReplacedPictureBringsItsTitle) {
  WorkDirectory map("map");
  WorkDirectory section("section");
  ScriptRunResult first = RunScriptFile(map.Script(), map.Path());
  ScriptRunResult second = RunScriptFile(section.Script(), section.Path());
  ASSERT_TRUE(first.page && second.page);
  PageWindow window(first.page, {}, PageTitle(first.page.get(), "Scripter - zarnik5.bas"));
  EXPECT_TRUE(window.windowTitle().startsWith(QString::fromUtf8("Вертикальный градиент температуры"))) << window.windowTitle().toStdString();
  window.SetPage(second.page, {"line 3: a message"}, PageTitle(second.page.get(), "Scripter - zarnik5.bas"));
  EXPECT_EQ(window.windowTitle().toStdString(), "Temperature (°C). Vertical section 36.000 N (10.06.1993-20.06.1993)");
  EXPECT_EQ(window.Page(), second.page.get());
  EXPECT_EQ(PageTitle(nullptr, "Scripter - zarnik5.bas"), "Scripter - zarnik5.bas");
}

// The executable as the program starts it: a second run in the same work directory opens no
// window of its own, and the window goes when the program that drew in it ends.
TEST(ScripterCommand, OneWindowPerWorkDirectoryClosedWithTheProgram) {
  WorkDirectory work("section");
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
  QProcess program;  // stands for the program that started the executor
  program.start("sleep", {"120"});
  ASSERT_TRUE(program.waitForStarted());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("ZARNIK5_OWNER_PID", QString::number(program.processId()));
  auto executor = [&](QProcess& process) {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(work.Path()));
    process.start(ZARNIK_SCRIPTER_EXE, {"-x", "zarnik5.bas"});
  };
  QProcess first;
  executor(first);
  ASSERT_TRUE(first.waitForStarted());
  // It serves once its socket is there.
  QElapsedTimer clock;
  clock.start();
  auto socketThere = [&] {
    for (const QString& name : QDir(runtime.path()).entryList({"zarnik5-drawing-*"}, QDir::System | QDir::Files))
      if (!name.endsWith(".lock")) return true;
    return false;
  };
  while (!socketThere() && clock.elapsed() < 60000) QThread::msleep(50);
  ASSERT_TRUE(socketThere());

  QProcess second;
  executor(second);
  ASSERT_TRUE(second.waitForFinished(60000)) << "the second run opened a window of its own";
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);

  program.kill();
  program.waitForFinished();
  EXPECT_TRUE(first.waitForFinished(20000)) << "the window outlived the program";
  if (first.state() != QProcess::NotRunning) first.kill();
}

// A run hands the work directory's lock to the executor it starts. The executor that opens
// the window lets it go once it has drawn (its window stays); a later one hands its script to
// that window, and the lock goes along, so the directory stays locked until the window has
// read the run's files.
TEST(ScripterCommand, TheWorkDirectoryStaysLockedUntilTheWindowHasReadTheRunsFiles) {
  WorkDirectory work("section");
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
  QProcess program;  // stands for the program that started the executor
  program.start("sleep", {"120"});
  ASSERT_TRUE(program.waitForStarted());
  const std::string lockPath = work.File("zarnik5.lock");
  const auto takeLock = [&] {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? fd : -1;
  };
  const auto lockFree = [&] {
    const int fd = takeLock();
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  };
  const auto waitUntilFree = [&] {
    QElapsedTimer clock;
    clock.start();
    while (!lockFree() && clock.elapsed() < 30000) QThread::msleep(50);
    return lockFree();
  };
  // The executor as a run starts it: the lock's descriptor inherited and named in the environment.
  const auto startWithLock = [&](QProcess& process) {
    const int lock = takeLock();
    ASSERT_GE(lock, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZARNIK5_OWNER_PID", QString::number(program.processId()));
    environment.insert("ZARNIK5_WORK_LOCK_FD", QString::number(lock));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(work.Path()));
    process.setChildProcessModifier([lock] { ::fcntl(lock, F_SETFD, 0); });
    process.start(ZARNIK_SCRIPTER_EXE, {"-x", "zarnik5.bas"});
    const bool started = process.waitForStarted();
    ::close(lock);  // from here on only the executor holds it
    ASSERT_TRUE(started);
  };

  QProcess first;
  startWithLock(first);
  ASSERT_TRUE(waitUntilFree()) << "the window kept the work directory locked after drawing";
  EXPECT_EQ(first.state(), QProcess::Running);

  // The window is busy (stopped) when the next run's executor hands its script over.
  ::kill(static_cast<pid_t>(first.processId()), SIGSTOP);
  QProcess second;
  startWithLock(second);
  ASSERT_TRUE(second.waitForFinished(60000)) << "the second run opened a window of its own";
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_FALSE(lockFree()) << "the directory was free before the window had read the run's files";
  ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
  EXPECT_TRUE(waitUntilFree()) << "the window kept the handed lock after drawing";

  program.kill();
  program.waitForFinished();
  if (!first.waitForFinished(20000)) first.kill();
}

}  // namespace
}  // namespace zarnik::scripter
