// A long section is written as it is walked: the run must not hold its working file in
// memory. The run is made in a child process whose address space may grow by only a part of
// the working file's size; a run that buffers the file runs out of memory and fails.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "SectionFixture.h"

namespace zarnik::test {
namespace {

using SectionMemoryTest = SectionFixture;

long long AddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmSize:") {
      long long kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

TEST_F(SectionMemoryTest, ALongSectionRunsInFarLessMemoryThanItsWorkingFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve address space of their own";
#endif
  // 120 stations of levels every 50 m down to 4000 m, a 0-4000 m layer: the working file
  // gets 4001 lines of 60 characters per station, about 29 MB.
  std::vector<TStationFixture> list;
  for (int i = 0; i < 120; ++i) list.push_back(Station("S" + std::to_string(i), 40, 10 + i * 0.1, 4000, 50, 20));
  Load(list);
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FLayerBottom = 4000;
  constexpr long long kAllowance = 12 << 20;
  const long long before = AddressSpaceBytes();
  ASSERT_GT(before, 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{static_cast<rlim_t>(before + kAllowance), static_cast<rlim_t>(before + kAllowance)};
    ::setrlimit(RLIMIT_AS, &limit);
    // Nothing may leave the child but its exit code: 2 when it ran out of memory.
    try {
      TSectionRun run(context, Options());
      ::_exit(run.BuildSection() == TSectionRunResult::ScriptWritten ? 0 : 1);
    } catch (const std::bad_alloc&) {
      ::_exit(2);
    } catch (...) {
      ::_exit(3);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the run was ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), 2) << "the run ran out of memory";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const auto size = std::filesystem::file_size(WorkFile("working.dat"));
  EXPECT_GT(static_cast<long long>(size), 2 * kAllowance) << "the file must outgrow what the run may allocate";
  EXPECT_EQ(Lines(WorkFile("working.dat")).size(), 120u * 4001u);
}

}  // namespace
}  // namespace zarnik::test
