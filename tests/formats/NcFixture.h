#pragma once
// Writes small netCDF files for the reader's tests with netCDF-C, as the files' publishers
// describe them; any library failure ends the test with the call that failed.
#include <gtest/gtest.h>
#include <netcdf.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zarnik::test {

class NcFixture {
 public:
  explicit NcFixture(const std::string& path, int mode = NC_CLOBBER) { Check(nc_create(path.c_str(), mode, &id_), "create " + path); }
  ~NcFixture() {
    if (id_ >= 0) nc_close(id_);
  }
  int Dim(const std::string& name, size_t length) {
    int dim = -1;
    Check(nc_def_dim(id_, name.c_str(), length, &dim), "dim " + name);
    return dim;
  }
  int Var(const std::string& name, nc_type type, std::vector<int> dims) {
    int var = -1;
    Check(nc_def_var(id_, name.c_str(), type, static_cast<int>(dims.size()), dims.data(), &var), "var " + name);
    return var;
  }
  void Text(int var, const std::string& name, const std::string& value) {
    Check(nc_put_att_text(id_, var, name.c_str(), value.size(), value.c_str()), "att " + name);
  }
  void Numbers(int var, const std::string& name, nc_type type, std::vector<double> values) {
    Check(nc_put_att_double(id_, var, name.c_str(), type, values.size(), values.data()), "att " + name);
  }
  void EndDefine() { Check(nc_enddef(id_), "enddef"); }
  // A variable along the unlimited dimension gets as many records as the values fill.
  void Put(int var, const std::vector<double>& values) {
    int ndims = 0, dims[NC_MAX_VAR_DIMS], unlimited = -1;
    Check(nc_inq_varndims(id_, var, &ndims), "ndims");
    Check(nc_inq_vardimid(id_, var, dims), "dims");
    Check(nc_inq_unlimdim(id_, &unlimited), "unlimited");
    if (ndims == 0 || dims[0] != unlimited) {
      Check(nc_put_var_double(id_, var, values.data()), "put");
      return;
    }
    std::vector<size_t> start(static_cast<size_t>(ndims), 0), count(static_cast<size_t>(ndims), 0);
    size_t record = 1;
    for (int k = 1; k < ndims; ++k) {
      Check(nc_inq_dimlen(id_, dims[k], &count[static_cast<size_t>(k)]), "dimlen");
      record *= count[static_cast<size_t>(k)];
    }
    count[0] = values.size() / record;
    Check(nc_put_vara_double(id_, var, start.data(), count.data(), values.data()), "put records");
  }
  void PutText(int var, const std::string& bytes) { Check(nc_put_var_text(id_, var, bytes.data()), "put text"); }
  void Close() {
    Check(nc_close(id_), "close");
    id_ = -1;
  }

 private:
  static void Check(int status, const std::string& what) {
    if (status != NC_NOERR) throw std::runtime_error("netCDF fixture: " + what + ": " + nc_strerror(status));
  }
  int id_ = -1;
};

// Strings of a (count, width) character variable, each padded with NULs.
inline std::string FixedStrings(const std::vector<std::string>& strings, size_t width) {
  std::string bytes;
  for (const std::string& text : strings) {
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    bytes += field;
  }
  return bytes;
}

}  // namespace zarnik::test
