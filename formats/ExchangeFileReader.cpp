#include "ExchangeFileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/CfNetcdfReader.h"
#include "formats/SeabirdCnvReader.h"
#include "formats/WhpExchangeReader.h"

namespace zarnik {

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool NameEndsWith(const std::string& path, std::string_view end) {
  if (path.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char c = path[path.size() - end.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

// The first bytes of the file, enough to tell the kinds apart.
bool ReadFirstBytes(const std::string& path, std::string& bytes, std::string& why) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    why = std::strerror(errno);
    return false;
  }
  bytes.resize(512);
  const ssize_t got = ::read(descriptor, bytes.data(), bytes.size());
  const int readError = errno;
  ::close(descriptor);
  if (got < 0) {
    why = std::strerror(readError);
    return false;
  }
  bytes.resize(static_cast<size_t>(got));
  return true;
}

// The netCDF reader gives its message in one language at a time; a file that fails is read a
// second time for the other one, which costs nothing on the way that matters.
bool ReadNetcdfProfiles(const std::string& path, TExchangeReadReport& report, TFormatError& error, bool russian) {
  std::string message;
  TExchangeReadReport read = ReadCfNetcdfFile(path, message, russian);
  if (!message.empty()) {
    std::string other;
    ReadCfNetcdfFile(path, other, !russian);
    if (other.empty()) other = message;
    return russian ? Fail(error, path, 0, other, message) : Fail(error, path, 0, message, other);
  }
  for (auto& cast : read.Casts) report.Casts.push_back(std::move(cast));
  for (auto& text : read.Skipped) report.Skipped.push_back(std::move(text));
  for (auto& text : read.Notes) report.Notes.push_back(std::move(text));
  return true;
}

}  // namespace

TExchangeFileKind DetectExchangeFileKind(const std::string& path, std::string_view firstBytes) {
  std::string_view head = firstBytes;
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  if (StartsWith(head, "BOTTLE")) return TExchangeFileKind::WhpBottle;
  if (StartsWith(head, "CTD")) return TExchangeFileKind::WhpCtd;
  if (StartsWith(head, "PK\x03\x04") || StartsWith(head, "PK\x05\x06")) return TExchangeFileKind::WhpZip;
  // netCDF classic ("CDF" 1, 2, 5) and netCDF-4 (HDF5 signature).
  if (StartsWith(head, "CDF\x01") || StartsWith(head, "CDF\x02") || StartsWith(head, "CDF\x05") ||
      StartsWith(head, "\x89HDF\r\n\x1a\n")) {
    return TExchangeFileKind::NetCdf;
  }
  if (StartsWith(head, "* Sea-Bird") || StartsWith(head, "*END*") || NameEndsWith(path, ".cnv")) {
    return TExchangeFileKind::SeabirdCnv;
  }
  if (NameEndsWith(path, ".nc")) return TExchangeFileKind::NetCdf;
  return TExchangeFileKind::Unknown;
}

bool ReadExchangeFile(const std::string& path, TExchangeReadReport& report, TFormatError& error, bool russian) {
  std::string head, why;
  if (!ReadFirstBytes(path, head, why)) {
    return Fail(error, path, 0, "cannot be read (" + why + ")", "не удаётся прочитать (" + why + ")");
  }
  switch (DetectExchangeFileKind(path, head)) {
    case TExchangeFileKind::WhpBottle:
    case TExchangeFileKind::WhpCtd:
      return ReadWhpExchangeFile(path, report, error, russian);
    case TExchangeFileKind::WhpZip:
      return ReadWhpExchangeZip(path, report, error, russian);
    case TExchangeFileKind::SeabirdCnv:
      return ReadSeabirdCnvFile(path, report, error, russian);
    case TExchangeFileKind::NetCdf:
      return ReadNetcdfProfiles(path, report, error, russian);
    case TExchangeFileKind::Unknown:
      break;
  }
  return Fail(error, path, 0,
              "is of no supported kind (WHP-Exchange bottle or CTD file, zip of CTD files, Sea-Bird .cnv, netCDF)",
              "не относится к поддерживаемым видам (файл WHP-Exchange бутылочный или CTD, zip с файлами CTD, "
              "Sea-Bird .cnv, netCDF)");
}

}  // namespace zarnik
