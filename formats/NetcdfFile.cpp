#include "formats/NetcdfFile.h"

#include <netcdf.h>

#include <cmath>

namespace zarnik {

namespace {

std::string Reason(int status) { return nc_strerror(status); }

}  // namespace

TNetcdfFile::~TNetcdfFile() {
  if (id_ >= 0) nc_close(id_);
}

bool TNetcdfFile::Open(const std::string& path, std::string& error) {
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

bool TNetcdfFile::ReadRawNumbers(const Variable& var, std::vector<double>& values, std::string& error) const {
  values.resize(ValueCount(var));
  if (values.empty()) return true;
  const int status = nc_get_var_double(id_, var.Id, values.data());
  if (status != NC_NOERR) {
    error = var.Name + ": " + Reason(status);
    return false;
  }
  return true;
}

bool TNetcdfFile::ReadNumbers(const Variable& var, std::vector<double>& values, std::string& error) const {
  if (!ReadRawNumbers(var, values, error)) return false;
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
  double low = -INFINITY, high = INFINITY;
  if (const auto range = NumberAttribute(&var, "valid_range"); range.size() == 2) {
    low = range[0];
    high = range[1];
  }
  if (const auto v = NumberAttribute(&var, "valid_min"); !v.empty()) low = v[0];
  if (const auto v = NumberAttribute(&var, "valid_max"); !v.empty()) high = v[0];
  const auto scale = NumberAttribute(&var, "scale_factor");
  const auto offset = NumberAttribute(&var, "add_offset");
  const double factor = scale.empty() ? 1.0 : scale[0];
  const double shift = offset.empty() ? 0.0 : offset[0];
  const bool packed = factor != 1.0 || shift != 0.0;
  // A float fill compared after widening to double equals the widened attribute exactly.
  for (double& value : values) {
    bool gone = std::isnan(value) || value < low || value > high;
    for (double m : missing) gone = gone || value == m;
    if (gone) {
      value = NAN;
    } else if (packed) {
      value = value * factor + shift;
    }
  }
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
  const size_t width = bytes.size() / count;
  for (size_t i = 0; i < count; ++i) {
    std::string text = bytes.substr(i * width, width);
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    strings.push_back(text.substr(start));
  }
  return strings;
}

}  // namespace zarnik
