#pragma once
// A netCDF file opened for reading through netCDF-C: its dimensions, variables and attributes
// looked up by name, and whole variables read as numbers with their fill and missing values
// turned into NaN and their packing undone, as the CF conventions ask.
#include <cmath>
#include <cstddef>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/LevelKernels.h"

namespace zarnik {

// Whole variables are read straight into their arrays; zeroing millions of values first
// would cost as much as reading them.
template <class T>
struct TUninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUninitializedAllocator<U>;
  };
  TUninitializedAllocator() = default;
  template <class U>
  TUninitializedAllocator(const TUninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using TNumbers = std::vector<double, TUninitializedAllocator<double>>;

// What CF says of a variable's stored numbers: which are missing (_FillValue, missing_value,
// outside valid_min / valid_max / valid_range, NaN) and how packed ones unpack. Applied while
// the values are copied to where they go, so that the data pass through memory once.
class TValueFilter {
 public:
  TValueFilter() = default;
  TValueFilter(std::vector<double> missing, double low, double high, double factor, double shift)
      : missing_(std::move(missing)), low_(low), high_(high), factor_(factor), shift_(shift) {}
  // The value as a number, NaN when missing.
  double operator()(double value) const {
    // The range test is false for NaN as well.
    bool gone = !(value >= low_ && value <= high_);
    for (double m : missing_) gone = gone || value == m;
    return gone ? NAN : value * factor_ + shift_;
  }
  // `count` values from `in` to `out` (which may be `in`), each as `scale` * value + `offset`.
  void Copy(const double* in, size_t count, double* out, double scale = 1, double offset = 0,
            TVectorWidth width = BestVectorWidth()) const;

 private:
  std::vector<double> missing_;
  double low_ = -INFINITY, high_ = INFINITY, factor_ = 1, shift_ = 0;
};

class TNetcdfFile {
 public:
  struct Dimension {
    std::string Name;
    size_t Length = 0;
  };
  struct Variable {
    int Id = -1;
    std::string Name;
    int Type = 0;               // nc_type
    std::vector<int> Dims;      // dimension ids, slowest first
  };

  TNetcdfFile() = default;
  TNetcdfFile(const TNetcdfFile&) = delete;
  TNetcdfFile& operator=(const TNetcdfFile&) = delete;
  ~TNetcdfFile();

  // False with the library's reason in `error` when the file cannot be opened as netCDF, or
  // when a file of the classic formats is shorter than its contents (cut off in a copy).
  bool Open(const std::string& path, std::string& error, bool russian = false);

  const std::vector<Dimension>& Dimensions() const { return dims_; }
  const std::vector<Variable>& Variables() const { return vars_; }
  const Variable* FindVariable(const std::string& name) const;
  int FindDimension(const std::string& name) const;  // -1 when absent
  size_t DimensionLength(int dim) const { return dims_[static_cast<size_t>(dim)].Length; }
  const std::string& DimensionName(int dim) const { return dims_[static_cast<size_t>(dim)].Name; }
  size_t ValueCount(const Variable& var) const;
  bool IsText(const Variable& var) const;
  bool IsNumeric(const Variable& var) const;

  // Attributes; the global ones with a null variable.
  std::optional<std::string> TextAttribute(const Variable* var, const std::string& name) const;
  std::vector<double> NumberAttribute(const Variable* var, const std::string& name) const;
  bool HasAttribute(const Variable* var, const std::string& name) const;

  // The whole variable as numbers: _FillValue, missing_value, values outside valid_min /
  // valid_max / valid_range and NaN become NaN; scale_factor and add_offset are applied.
  // False with `error` naming the variable when the data cannot be read.
  // With `rows`, only the rows firstRow .. firstRow + rows - 1 of the first dimension.
  static constexpr size_t kAllRows = static_cast<size_t>(-1);
  bool ReadNumbers(const Variable& var, TNumbers& values, std::string& error, size_t firstRow = 0,
                   size_t rows = kAllRows) const;
  // The filter ReadNumbers applies to the variable's raw numbers.
  TValueFilter ValueFilter(const Variable& var) const;
  // The raw numbers, with nothing treated as missing (flags, counts, indexes).
  bool ReadRawNumbers(const Variable& var, TNumbers& values, std::string& error, size_t firstRow = 0,
                      size_t rows = kAllRows) const;
  // Codes (quality flags) as whole numbers; kMissingCode where the value is the fill or
  // missing value. False when a value is no whole number in the range of int.
  static constexpr int kMissingCode = -2147483647 - 1;
  bool ReadCodes(const Variable& var, std::vector<int>& codes, std::string& error, size_t firstRow = 0,
                 size_t rows = kAllRows) const;
  // A character variable: its bytes as stored, the last dimension being the string length.
  bool ReadText(const Variable& var, std::string& bytes, std::string& error) const;

 private:
  int id_ = -1;
  std::vector<Dimension> dims_;
  std::vector<Variable> vars_;
};

// The strings of a character variable of shape (count, length), trailing blanks and NULs cut.
std::vector<std::string> SplitFixedStrings(const std::string& bytes, size_t count);

}  // namespace zarnik
