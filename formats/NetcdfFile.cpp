#include "formats/NetcdfFile.h"

#include <netcdf.h>
#include <netcdf_mem.h>
#include <sys/stat.h>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "formats/LevelKernels.h"

namespace zarnik {

namespace {

std::string Reason(int status) { return nc_strerror(status); }

// The classic formats read zeros past the end of a cut file without a word, so the length
// the contents need is worked out with netCDF-C: the header's length from an in-memory
// replica with the same dimensions, attributes and variables but one value per fixed
// dimension and no records, then every variable's data added unpadded. That is a lower bound
// (a writer may only add padding), so a whole file is never taken for a cut one. Nothing
// when the file is not of a classic format or the replica cannot be made.
bool ClassicFileMinimum(int id, size_t& minimum) {
  int format = 0;
  if (nc_inq_format(id, &format) != NC_NOERR) return false;
  int mode = 0;
  if (format == NC_FORMAT_CLASSIC) mode = 0;
  else if (format == NC_FORMAT_64BIT_OFFSET) mode = NC_64BIT_OFFSET;
  else if (format == NC_FORMAT_CDF5) mode = NC_64BIT_DATA;
  else return false;
  int copy = -1;
  if (nc_create_mem("replica", mode, 0, &copy) != NC_NOERR) return false;
  int status = NC_NOERR;
  auto ok = [&status](int result) {
    if (status == NC_NOERR) status = result;
    return status == NC_NOERR;
  };
  int oldFill = 0;
  ok(nc_set_fill(copy, NC_NOFILL, &oldFill));
  int dims = 0, vars = 0, attributes = 0, unlimited = -1;
  ok(nc_inq(id, &dims, &vars, &attributes, &unlimited));
  char name[NC_MAX_NAME + 1];
  std::vector<size_t> lengths(static_cast<size_t>(std::max(dims, 0)), 0);
  for (int d = 0; d < dims && status == NC_NOERR; ++d) {
    ok(nc_inq_dim(id, d, name, &lengths[static_cast<size_t>(d)]));
    int made = -1;
    ok(nc_def_dim(copy, name, d == unlimited ? NC_UNLIMITED : std::min<size_t>(lengths[static_cast<size_t>(d)], 1), &made));
  }
  auto copyAttributes = [&](int var, int count) {
    for (int a = 0; a < count && status == NC_NOERR; ++a)
      if (ok(nc_inq_attname(id, var, a, name))) ok(nc_copy_att(id, var, name, copy, var));
  };
  copyAttributes(NC_GLOBAL, attributes);
  // The replica's data: one value per fixed variable, padded as the format pads a variable
  // (to four bytes; eight counted for the 64-bit data format, which can only shorten the
  // header's length as worked out here).
  const size_t alignment = format == NC_FORMAT_CDF5 ? 8 : 4;
  size_t replicaData = 0, contents = 0;
  for (int v = 0; v < vars && status == NC_NOERR; ++v) {
    nc_type type = 0;
    int ndims = 0, natts = 0, ids[NC_MAX_VAR_DIMS];
    ok(nc_inq_var(id, v, name, &type, &ndims, ids, &natts));
    size_t typeSize = 0;
    ok(nc_inq_type(id, type, nullptr, &typeSize));
    int made = -1;
    ok(nc_def_var(copy, name, type, ndims, ids, &made));
    copyAttributes(v, natts);
    size_t values = 1;
    bool zero = false;
    for (int k = 0; k < ndims; ++k) {
      values *= lengths[static_cast<size_t>(ids[k])];
      zero = zero || (ids[k] != unlimited && lengths[static_cast<size_t>(ids[k])] == 0);
    }
    contents += values * typeSize;
    if (!(ndims > 0 && ids[0] == unlimited) && !zero) replicaData += (typeSize + alignment - 1) / alignment * alignment;
  }
  ok(nc_enddef(copy));
  NC_memio memory{};
  const int closed = nc_close_memio(copy, &memory);
  std::free(memory.memory);
  if (status != NC_NOERR || closed != NC_NOERR) return false;
  const size_t header = memory.size > replicaData ? memory.size - replicaData : 0;
  minimum = header + contents;
  return true;
}

}  // namespace

TNetcdfFile::~TNetcdfFile() {
  if (id_ >= 0) nc_close(id_);
}

bool TNetcdfFile::Open(const std::string& path, std::string& error, bool russian) {
  int status = nc_open(path.c_str(), NC_NOWRITE, &id_);
  if (status != NC_NOERR) {
    id_ = -1;
    error = Reason(status);
    return false;
  }
  int dimCount = 0, varCount = 0;
  if ((status = nc_inq_ndims(id_, &dimCount)) != NC_NOERR || (status = nc_inq_nvars(id_, &varCount)) != NC_NOERR) {
    error = Reason(status);
    return false;
  }
  size_t expected = 0;
  struct stat file {};
  if (ClassicFileMinimum(id_, expected) && ::stat(path.c_str(), &file) == 0 && static_cast<size_t>(file.st_size) < expected) {
    const std::string have = std::to_string(file.st_size), need = std::to_string(expected);
    error = russian ? "файл обрывается после " + have + " байт, а его содержимому нужно " + need
                    : "the file ends after " + have + " bytes, its contents need " + need;
    return false;
  }
  char name[NC_MAX_NAME + 1];
  // Dimension ids of the classic formats run 0..n-1; netCDF-4 files may number them otherwise.
  std::vector<int> dimIds(static_cast<size_t>(dimCount));
  int listed = 0;
  if ((status = nc_inq_dimids(id_, &listed, dimIds.data(), 0)) != NC_NOERR) {
    error = Reason(status);
    return false;
  }
  int highest = -1;
  for (int id : dimIds) highest = std::max(highest, id);
  dims_.assign(static_cast<size_t>(highest + 1), {});
  for (int id : dimIds) {
    size_t length = 0;
    if ((status = nc_inq_dim(id_, id, name, &length)) != NC_NOERR) {
      error = Reason(status);
      return false;
    }
    dims_[static_cast<size_t>(id)] = {name, length};
  }
  for (int v = 0; v < varCount; ++v) {
    Variable var;
    var.Id = v;
    nc_type type = 0;
    int ndims = 0;
    int ids[NC_MAX_VAR_DIMS];
    if ((status = nc_inq_var(id_, v, name, &type, &ndims, ids, nullptr)) != NC_NOERR) {
      error = Reason(status);
      return false;
    }
    var.Name = name;
    var.Type = type;
    var.Dims.assign(ids, ids + ndims);
    vars_.push_back(std::move(var));
  }
  return true;
}

const TNetcdfFile::Variable* TNetcdfFile::FindVariable(const std::string& name) const {
  for (const Variable& var : vars_)
    if (var.Name == name) return &var;
  return nullptr;
}

int TNetcdfFile::FindDimension(const std::string& name) const {
  for (size_t i = 0; i < dims_.size(); ++i)
    if (dims_[i].Name == name) return static_cast<int>(i);
  return -1;
}

size_t TNetcdfFile::ValueCount(const Variable& var) const {
  size_t count = 1;
  for (int dim : var.Dims) count *= DimensionLength(dim);
  return count;
}

bool TNetcdfFile::IsText(const Variable& var) const { return var.Type == NC_CHAR; }

bool TNetcdfFile::IsNumeric(const Variable& var) const {
  switch (var.Type) {
    case NC_BYTE: case NC_UBYTE: case NC_SHORT: case NC_USHORT: case NC_INT: case NC_UINT:
    case NC_INT64: case NC_UINT64: case NC_FLOAT: case NC_DOUBLE:
      return true;
    default:
      return false;
  }
}

bool TNetcdfFile::HasAttribute(const Variable* var, const std::string& name) const {
  return nc_inq_attid(id_, var ? var->Id : NC_GLOBAL, name.c_str(), nullptr) == NC_NOERR;
}

std::optional<std::string> TNetcdfFile::TextAttribute(const Variable* var, const std::string& name) const {
  const int varId = var ? var->Id : NC_GLOBAL;
  nc_type type = 0;
  size_t length = 0;
  if (nc_inq_att(id_, varId, name.c_str(), &type, &length) != NC_NOERR) return std::nullopt;
  if (type == NC_CHAR) {
    std::string text(length, '\0');
    if (length && nc_get_att_text(id_, varId, name.c_str(), text.data()) != NC_NOERR) return std::nullopt;
    while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
    return text;
  }
  if (type == NC_STRING && length == 1) {
    char* value = nullptr;
    if (nc_get_att_string(id_, varId, name.c_str(), &value) != NC_NOERR) return std::nullopt;
    std::string text = value ? value : "";
    nc_free_string(1, &value);
    return text;
  }
  return std::nullopt;
}

std::vector<double> TNetcdfFile::NumberAttribute(const Variable* var, const std::string& name) const {
  const int varId = var ? var->Id : NC_GLOBAL;
  nc_type type = 0;
  size_t length = 0;
  if (nc_inq_att(id_, varId, name.c_str(), &type, &length) != NC_NOERR) return {};
  if (type == NC_CHAR || type == NC_STRING || length == 0) return {};
  std::vector<double> values(length);
  if (nc_get_att_double(id_, varId, name.c_str(), values.data()) != NC_NOERR) return {};
  return values;
}

namespace {

// The slab of rows firstRow .. firstRow + rows - 1 along the first dimension, whole along the
// others; the whole variable with kAllRows.
struct TSlab {
  std::vector<size_t> Start, Count;
  size_t Values = 1;
};

TSlab SlabOf(const TNetcdfFile& file, const TNetcdfFile::Variable& var, size_t firstRow, size_t rows) {
  TSlab slab;
  for (size_t d = 0; d < var.Dims.size(); ++d) {
    size_t length = file.DimensionLength(var.Dims[d]);
    size_t start = 0;
    if (d == 0 && rows != TNetcdfFile::kAllRows) {
      start = std::min(firstRow, length);
      length = std::min(rows, length - start);
    }
    slab.Start.push_back(start);
    slab.Count.push_back(length);
    slab.Values *= length;
  }
  return slab;
}

}  // namespace

bool TNetcdfFile::ReadRawNumbers(const Variable& var, TNumbers& values, std::string& error, size_t firstRow,
                                 size_t rows) const {
  const TSlab slab = SlabOf(*this, var, firstRow, rows);
  values.resize(slab.Values);
  if (values.empty()) return true;
  const int status = nc_get_vara_double(id_, var.Id, slab.Start.data(), slab.Count.data(), values.data());
  if (status != NC_NOERR) {
    error = var.Name + ": " + Reason(status);
    return false;
  }
  return true;
}

namespace {

// One value by the copy's rule; inlined into each vector form's tail, so that the 256-bit form
// keeps its tail in 256-bit code.
template <int kMissing>
__attribute__((always_inline)) inline double FilteredValue(double v, double low, double high, double m0, double m1,
                                                          double factor, double shift) {
  const bool keep = v >= low && v <= high && (kMissing < 1 || v != m0) && (kMissing < 2 || v != m1);
  return keep ? v * factor + shift : NAN;
}

// Two values at a time where the processor has SSE2 (every x86-64): without it the compiler
// may not vectorise the comparisons, which could raise floating-point exceptions. The
// ordered comparisons are false for NaN, so a NaN is missing as well.
template <int kMissing>
void CopyFiltered(const double* in, size_t count, double* out, double low, double high, const double* missing,
                  double factor, double shift) {
  const double m0 = kMissing > 0 ? missing[0] : 0, m1 = kMissing > 1 ? missing[1] : 0;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128d vLow = _mm_set1_pd(low), vHigh = _mm_set1_pd(high), vM0 = _mm_set1_pd(m0), vM1 = _mm_set1_pd(m1);
  const __m128d vFactor = _mm_set1_pd(factor), vShift = _mm_set1_pd(shift), vNan = _mm_set1_pd(NAN);
  for (; i + 2 <= count; i += 2) {
    const __m128d v = _mm_loadu_pd(in + i);
    __m128d keep = _mm_and_pd(_mm_cmpge_pd(v, vLow), _mm_cmple_pd(v, vHigh));
    if constexpr (kMissing > 0) keep = _mm_andnot_pd(_mm_cmpeq_pd(v, vM0), keep);
    if constexpr (kMissing > 1) keep = _mm_andnot_pd(_mm_cmpeq_pd(v, vM1), keep);
    const __m128d y = _mm_add_pd(_mm_mul_pd(v, vFactor), vShift);
    _mm_storeu_pd(out + i, _mm_or_pd(_mm_and_pd(keep, y), _mm_andnot_pd(keep, vNan)));
  }
#endif
  for (; i < count; ++i) out[i] = FilteredValue<kMissing>(in[i], low, high, m0, m1, factor, shift);
}

#if defined(__x86_64__)
// Four values at a time where the processor has AVX2; the same tests as above.
template <int kMissing>
__attribute__((target("avx2"))) void CopyFilteredAvx2(const double* in, size_t count, double* out, double low,
                                                       double high, const double* missing, double factor, double shift) {
  const double m0 = kMissing > 0 ? missing[0] : 0, m1 = kMissing > 1 ? missing[1] : 0;
  const __m256d vLow = _mm256_set1_pd(low), vHigh = _mm256_set1_pd(high), vM0 = _mm256_set1_pd(m0),
                vM1 = _mm256_set1_pd(m1), vFactor = _mm256_set1_pd(factor), vShift = _mm256_set1_pd(shift),
                vNan = _mm256_set1_pd(NAN);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256d v = _mm256_loadu_pd(in + i);
    __m256d keep = _mm256_and_pd(_mm256_cmp_pd(v, vLow, _CMP_GE_OQ), _mm256_cmp_pd(v, vHigh, _CMP_LE_OQ));
    if constexpr (kMissing > 0) keep = _mm256_andnot_pd(_mm256_cmp_pd(v, vM0, _CMP_EQ_OQ), keep);
    if constexpr (kMissing > 1) keep = _mm256_andnot_pd(_mm256_cmp_pd(v, vM1, _CMP_EQ_OQ), keep);
    const __m256d y = _mm256_add_pd(_mm256_mul_pd(v, vFactor), vShift);
    _mm256_storeu_pd(out + i, _mm256_blendv_pd(vNan, y, keep));
  }
  // The last few here rather than in the SSE2 loop: legacy SSE code right after 256-bit code
  // stalls the processor.
  for (; i < count; ++i) out[i] = FilteredValue<kMissing>(in[i], low, high, m0, m1, factor, shift);
}

#endif

}  // namespace

void TValueFilter::Copy(const double* in, size_t count, double* out, double scale, double offset,
                        TVectorWidth width) const {
  const double factor = factor_ * scale, shift = shift_ * scale + offset;
#if defined(__x86_64__)
  if (width == TVectorWidth::Avx2) {
    switch (missing_.size()) {
      case 0: return CopyFilteredAvx2<0>(in, count, out, low_, high_, nullptr, factor, shift);
      case 1: return CopyFilteredAvx2<1>(in, count, out, low_, high_, missing_.data(), factor, shift);
      case 2: return CopyFilteredAvx2<2>(in, count, out, low_, high_, missing_.data(), factor, shift);
      default: break;
    }
  }
#endif
  // The common cases (no listed fill, one, or a fill and a missing value) in loops of their own.
  switch (missing_.size()) {
    case 0: return CopyFiltered<0>(in, count, out, low_, high_, nullptr, factor, shift);
    case 1: return CopyFiltered<1>(in, count, out, low_, high_, missing_.data(), factor, shift);
    case 2: return CopyFiltered<2>(in, count, out, low_, high_, missing_.data(), factor, shift);
    default:
      for (size_t i = 0; i < count; ++i) out[i] = (*this)(in[i]) * scale + offset;
  }
}

TValueFilter TNetcdfFile::ValueFilter(const Variable& var) const {
  std::vector<double> missing = NumberAttribute(&var, "_FillValue");
  const std::vector<double> missingValues = NumberAttribute(&var, "missing_value");
  missing.insert(missing.end(), missingValues.begin(), missingValues.end());
  // Without a _FillValue the library's default fill marks what was never written; bytes
  // have no such default.
  if (!HasAttribute(&var, "_FillValue")) {
    switch (var.Type) {
      case NC_FLOAT: missing.push_back(static_cast<double>(NC_FILL_FLOAT)); break;
      case NC_DOUBLE: missing.push_back(NC_FILL_DOUBLE); break;
      case NC_SHORT: missing.push_back(NC_FILL_SHORT); break;
      case NC_INT: missing.push_back(NC_FILL_INT); break;
      default: break;
    }
  }
  // A float fill compared after widening to double equals the widened attribute exactly.
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  double low = -INFINITY, high = INFINITY;
  if (const auto range = NumberAttribute(&var, "valid_range"); range.size() == 2) {
    low = range[0];
    high = range[1];
  }
  if (const auto v = NumberAttribute(&var, "valid_min"); !v.empty()) low = v[0];
  if (const auto v = NumberAttribute(&var, "valid_max"); !v.empty()) high = v[0];
  const auto scale = NumberAttribute(&var, "scale_factor");
  const auto offset = NumberAttribute(&var, "add_offset");
  return TValueFilter(std::move(missing), low, high, scale.empty() ? 1.0 : scale[0], offset.empty() ? 0.0 : offset[0]);
}

bool TNetcdfFile::ReadNumbers(const Variable& var, TNumbers& values, std::string& error, size_t firstRow,
                              size_t rows) const {
  if (!ReadRawNumbers(var, values, error, firstRow, rows)) return false;
  ValueFilter(var).Copy(values.data(), values.size(), values.data());
  return true;
}

bool TNetcdfFile::ReadCodes(const Variable& var, std::vector<int>& codes, std::string& error, size_t firstRow,
                            size_t rows) const {
  const TSlab slab = SlabOf(*this, var, firstRow, rows);
  codes.resize(slab.Values);
  if (codes.empty()) return true;
  std::vector<double> missing = NumberAttribute(&var, "_FillValue");
  const std::vector<double> missingValues = NumberAttribute(&var, "missing_value");
  missing.insert(missing.end(), missingValues.begin(), missingValues.end());
  // Only whole numbers in the range of int can equal a code read as int.
  std::erase_if(missing, [](double m) { return !(m == std::floor(m) && std::fabs(m) < 2147483648.0); });
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  int status = NC_NOERR;
  size_t marked = 0;  // fills already turned into kMissingCode
  if (var.Type == NC_BYTE) {
    // Flags are mostly bytes: read as stored into the last quarter of the codes' own memory
    // and widened in place with the first fill marked, which costs a fraction of the
    // library's conversion one element at a time and needs no second buffer.
    signed char* bytes = reinterpret_cast<signed char*>(codes.data()) + 3 * codes.size();
    status = nc_get_vara_schar(id_, var.Id, slab.Start.data(), slab.Count.data(), bytes);
    if (status == NC_NOERR) {
      marked = missing.empty() ? 0 : 1;
      WidenCodes(bytes, codes.size(), codes.data(), marked ? static_cast<int>(missing[0]) : 0, marked ? kMissingCode : 0);
    }
  } else {
    status = nc_get_vara_int(id_, var.Id, slab.Start.data(), slab.Count.data(), codes.data());
  }
  if (status == NC_ERANGE) {
    // Codes stored as floating point with NaN or huge fills: read as numbers, and what is
    // no whole number becomes a code no convention has.
    TNumbers numbers;
    if (!ReadNumbers(var, numbers, error, firstRow, rows)) return false;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const double value = numbers[i];
      codes[i] = std::isnan(value) ? kMissingCode
                 : (value == std::floor(value) && std::fabs(value) < 1e9) ? static_cast<int>(value)
                                                                           : kMissingCode + 1;
    }
    return true;
  }
  if (status != NC_NOERR) {
    error = var.Name + ": " + Reason(status);
    return false;
  }
  for (size_t i = marked; i < missing.size(); ++i)
    MarkFillCodes(codes.data(), codes.size(), static_cast<int>(missing[i]), kMissingCode);
  return true;
}

bool TNetcdfFile::ReadText(const Variable& var, std::string& bytes, std::string& error) const {
  bytes.assign(ValueCount(var), '\0');
  if (bytes.empty()) return true;
  const int status = nc_get_var_text(id_, var.Id, bytes.data());
  if (status != NC_NOERR) {
    error = var.Name + ": " + Reason(status);
    return false;
  }
  return true;
}

std::vector<std::string> SplitFixedStrings(const std::string& bytes, size_t count) {
  std::vector<std::string> strings;
  if (count == 0) return strings;
  strings.reserve(count);
  const size_t width = bytes.size() / count;
  for (size_t i = 0; i < count; ++i) {
    std::string_view text(bytes.data() + i * width, width);
    if (const size_t end = text.find('\0'); end != std::string_view::npos) text = text.substr(0, end);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    strings.emplace_back(text);
  }
  return strings;
}

}  // namespace zarnik
