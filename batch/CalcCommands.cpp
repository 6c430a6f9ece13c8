#include "CalcCommands.h"

#include <array>
#include <optional>
#include <string_view>

#include "common/NumberFormat.h"
#include "science/Calculator.h"

namespace zarnik::batch {

namespace {

constexpr int kUsageError = 2;

// The numbers of one command line with the language switch taken out; nothing (after a
// one-line message on err) when the count is wrong or an argument is not a number.
template <std::size_t N>
std::optional<std::array<double, N>> ReadNumbers(std::string_view command, const std::array<const char*, N>& names,
                                                 const std::vector<std::string>& args, bool& russian, std::FILE* err) {
  std::vector<std::string> numbers;
  russian = false;
  for (const std::string& arg : args) {
    if (arg == "--ru")
      russian = true;
    else
      numbers.push_back(arg);
  }
  if (numbers.size() != N) {
    std::string usage;
    for (const char* name : names) usage += std::string(" ") + name;
    std::fprintf(err, "zarnik5-batch %.*s: expected%s [--ru], got %zu numbers\n", static_cast<int>(command.size()),
                 command.data(), usage.c_str(), numbers.size());
    return std::nullopt;
  }
  std::array<double, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<double> value = ParseDouble(numbers[i]);
    if (!value) {
      std::fprintf(err, "zarnik5-batch %.*s: %s \"%s\" is not a number\n", static_cast<int>(command.size()),
                   command.data(), names[i], numbers[i].c_str());
      return std::nullopt;
    }
    values[i] = *value;
  }
  return values;
}

void PrintLines(const std::vector<std::string>& lines, std::FILE* out) {
  for (const std::string& line : lines) {
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
  }
}

}  // namespace

int RunCalcCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  bool russian = false;
  const auto values = ReadNumbers<3>("calc", {"Z", "T", "S"}, args, russian, err);
  if (!values) return kUsageError;
  const auto [z, t, s] = *values;
  PrintLines(ThermodynamicsLines(z, t, s, russian), out);
  return 0;
}

int RunStabilityCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  bool russian = false;
  const auto values = ReadNumbers<6>("stability", {"Z1", "T1", "S1", "Z2", "T2", "S2"}, args, russian, err);
  if (!values) return kUsageError;
  const auto [z1, t1, s1, z2, t2, s2] = *values;
  const auto lines = StabilityLines(z1, t1, s1, z2, t2, s2, russian);
  if (!lines) {
    std::fprintf(err, "zarnik5-batch stability: the lower sample Z2 (%s) must be deeper than the upper Z1 (%s)\n",
                 FormatGeneral(z2).c_str(), FormatGeneral(z1).c_str());
    return kUsageError;
  }
  PrintLines(*lines, out);
  return 0;
}

}  // namespace zarnik::batch
