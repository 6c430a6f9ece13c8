#include "ImportCommand.h"

#include "archive/ExchangeArchive.h"
#include "formats/ImportRun.h"

namespace zarnik::batch {

const char* const kImportHelp =
    "  import FILE... --to DIR | --archive OUT.sqlite [--replace] [--ru]\n"
    "                         reads WHP-Exchange bottle and CTD files (*_hy1.csv, *_ct1.csv, zips\n"
    "                         of CTD files), CF-netCDF profile files (World Ocean Database, Argo\n"
    "                         *_prof.nc) and Sea-Bird .cnv files and writes them as directory\n"
    "                         data sets in the new folder DIR (open DIR/import.rce) or as a\n"
    "                         relational archive (--replace lets it overwrite OUT.sqlite); prints\n"
    "                         what was read, left out and why; exit 1 when nothing was written\n";

int RunImportCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  auto usage = [&](const std::string& why) {
    std::fprintf(err, "import: %s\nusage:\n%s", why.c_str(), kImportHelp);
    return 2;
  };
  TImportRequest request;
  bool russian = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--to" || arg == "--archive") {
      if (i + 1 >= args.size()) return usage(arg + " needs a value");
      (arg == "--to" ? request.Directory : request.Archive) = args[++i];
    } else if (arg == "--replace") {
      request.ReplaceArchive = true;
    } else if (arg == "--ru") {
      russian = true;
    } else if (arg.rfind("--", 0) == 0) {
      return usage("unknown option " + arg);
    } else {
      request.Files.push_back(arg);
    }
  }
  if (request.Files.empty()) return usage("no file to import");
  request.Russian = russian;
  if (request.Directory.empty() == request.Archive.empty()) return usage("give either --to DIR or --archive FILE");

  TImportReport report;
  const bool written = RunImport(request, WriteArchiveImport, {}, report);
  std::fputs(ImportReportText(report, russian).c_str(), out);
  for (const TFormatError& error : report.FileErrors) std::fprintf(err, "import: %s\n", error.Message(russian).c_str());
  if (!written) {
    std::fprintf(err, "import: %s\n", (russian ? report.Russian : report.English).c_str());
    return 1;
  }
  return 0;
}

}  // namespace zarnik::batch
