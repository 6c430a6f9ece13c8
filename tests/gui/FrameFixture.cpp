#include "FrameFixture.h"

#include <fstream>
#include <sstream>

namespace zarnik::testing {

void FrameTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(Path(name), std::ios::binary);
  out << bytes;
}

std::string FrameTest::ReadFile(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace zarnik::testing
