// zarnik5-batch: the program's computations without a window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BatchCommands.h"
#include "common/TemporaryFile.h"

int main(int argc, char** argv) {
  zarnik::IgnoreFileSizeSignal();
  std::vector<std::string> args(argv + 1, argv + argc);
  return zarnik::batch::RunBatch(args, stdout, stderr);
}
