#include "MakeArchiveCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "archive/ArchiveFile.h"
#include "archive/ArchiveServerCopy.h"
#include "archive/ArchiveWriter.h"
#include "common/TemporaryFile.h"
#include "common/NumberFormat.h"
#include "CommandArguments.h"
#include "DataSetSources.h"

namespace zarnik::batch {

namespace {
// The password prompt of the command line: asked on the terminal with the echo off, never
// from a pipe (a script gives it through ~/.pgpass or PGPASSWORD).
std::optional<std::string> AskPasswordOnTerminal(const std::string& prompt) {
  if (!::isatty(STDIN_FILENO)) return std::nullopt;
  char* answer = ::getpass((prompt + ": ").c_str());
  if (!answer) return std::nullopt;
  std::string password(answer);
  std::fill(answer, answer + password.size(), '\0');
  return password;
}

int CopyToServer(const std::string& server, const std::string& from, const std::vector<TArchiveCruiseSource>& cruises,
                 const std::vector<TArchiveParameterSource>& parameters, const std::vector<TArchiveFlagSource>& flags,
                 std::FILE* out, std::FILE* err) {
  if (from.empty() == cruises.empty()) {
    std::fprintf(err, "make-archive: --postgres needs either --from ARCHIVE or --stations FILE ...\n");
    return 2;
  }
  std::string error;
  std::string source = from;
  std::string scratch;
  // Stations files first become an archive file beside the temporary folder's others, so the
  // server gets exactly what a file archive holds.
  if (source.empty()) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const int descriptor = CreateTemporaryBeside((folder / "zarnik5-archive.sqlite").string(), scratch, &error);
    if (descriptor < 0) {
      std::fprintf(err, "make-archive: %s\n", error.c_str());
      return 1;
    }
    ::close(descriptor);
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    TArchiveWriteStats written;
    if (!WriteArchiveFromDataSets(scratch, cruises, parameters, flags, &error, &written)) {
      std::fprintf(err, "make-archive: %s\n", error.c_str());
      return 1;
    }
    source = scratch;
  }
  TArchiveDatabase archive;
  TArchiveOpenInfo info;
  const bool opened = OpenArchiveFile(source, archive, &error, &info);
  auto removeScratch = [&] {
    archive.Close();
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove(scratch, ignored);
  };
  if (!opened) {
    removeScratch();
    std::fprintf(err, "make-archive: %s: %s\n", from.c_str(), error.c_str());
    return 1;
  }
  TServerOptions options;
  options.AskPassword = AskPasswordOnTerminal;
  TServerCopyStats stats;
  const bool copied = CopyArchiveToServer(archive, server, options, &error, &stats, [&](const std::string& table) {
    std::fprintf(err, "make-archive: %s\n", table.c_str());
  });
  removeScratch();
  if (!copied) {
    std::fprintf(err, "make-archive: %s (nothing was written to the server)\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "%s: %d tables, %lld rows\n", server.c_str(), stats.Tables, stats.Rows);
  return 0;
}
}  // namespace

int RunMakeArchiveCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  auto usage = [&](const std::string& why) {
    std::fprintf(err, "make-archive: %s\n", why.c_str());
    std::fprintf(err,
                 "usage: make-archive OUT.sqlite --stations FILE [--cruise NAME] [--ship NAME] [--region NAME] ...\n"
                 "       [--param CODE:COLUMN[:NAME[:UNIT]]] ... [--flag CRUISE:STATION:DEPTH:CODE:FLAG] ...\n"
                 "       make-archive --postgres postgresql://HOST[:PORT]/DATABASE (--from ARCHIVE.sqlite|.mdb |\n"
                 "                    --stations FILE ... as above)\n");
    return 2;
  };
  if (args.empty()) return usage("expected the archive file to write");
  std::string outPath;
  std::string server;
  std::string from;
  size_t first = 1;
  if (args[0] == "--postgres") {
    if (args.size() < 2) return usage("--postgres needs a server address");
    server = args[1];
    if (!IsServerAddress(server)) return usage("--postgres expects postgresql://HOST[:PORT]/DATABASE, got \"" + server + "\"");
    first = 2;
  } else if (args[0].rfind("--", 0) == 0) {
    return usage("expected the archive file to write");
  } else {
    outPath = args[0];
  }
  std::vector<TArchiveCruiseSource> cruises;
  std::vector<TArchiveParameterSource> parameters;
  std::vector<TArchiveFlagSource> flags;
  for (size_t i = first; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return usage(option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--from" && !server.empty()) {
      from = value;
      continue;
    }
    const TSourceOption source = TakeDataSetOption(option, value, {"--cruise", "--ship", "--region"}, cruises);
    if (source == TSourceOption::Misplaced) return usage(option + " must follow a --stations option");
    if (source == TSourceOption::Taken) continue;
    if (option == "--param") {
      const auto parts = Split(value, ':');
      const auto column = ParseInteger(parts.size() > 1 ? parts[1] : "");
      if (parts.size() < 2 || !column) return usage("--param expects CODE:COLUMN[:NAME[:UNIT]], got \"" + value + "\"");
      parameters.push_back({parts[0], parts.size() > 2 ? parts[2] : parts[0], parts.size() > 3 ? parts[3] : "",
                            static_cast<int>(*column)});
    } else if (option == "--flag") {
      const auto parts = Split(value, ':');
      const auto depth = ParseDouble(parts.size() > 2 ? parts[2] : "");
      const auto flag = ParseInteger(parts.size() > 4 ? parts[4] : "");
      if (parts.size() != 5 || !depth || !flag) {
        return usage("--flag expects CRUISE:STATION:DEPTH:CODE:FLAG, got \"" + value + "\"");
      }
      flags.push_back({parts[0], parts[1], *depth, parts[3], static_cast<int>(*flag)});
    } else {
      return usage("unknown option " + option);
    }
  }
  if (!server.empty()) return CopyToServer(server, from, cruises, parameters, flags, out, err);
  if (cruises.empty()) return usage("at least one --stations FILE is needed");
  std::string error;
  TArchiveWriteStats stats;
  if (!WriteArchiveFromDataSets(outPath, cruises, parameters, flags, &error, &stats)) {
    std::fprintf(err, "make-archive: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "%s: %d cruises, %d casts, %lld levels, %d flags\n", outPath.c_str(), stats.Cruises, stats.Casts,
               stats.Levels, stats.Flags);
  return 0;
}

}  // namespace zarnik::batch
