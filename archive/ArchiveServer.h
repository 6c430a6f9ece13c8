#pragma once
// One connection to an archive on a PostgreSQL server (libpq). Statements are the archive's
// own, written for SQLite; ServerStatementText carries them over: "?" placeholders become
// $1, $2, ... , quoted identifiers are folded to lower case, since SQLite matches names
// without regard to case and the server folds only unquoted ones, and SQLite's byte-order
// collation BINARY becomes the server's "C".
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "archive/SqlFragment.h"
#include "common/BackgroundTask.h"

struct pg_conn;
struct pg_cancel;

namespace zarnik {

// Whether a name given for an archive is a server address (postgresql:// or postgres://)
// rather than a file.
bool IsServerAddress(const std::string& name);

// The statement text as the server reads it.
std::string ServerStatementText(const std::string& text);

struct TServerOptions {
  bool Russian = false;
  // Asked once when the server wants a password that neither ~/.pgpass nor PGPASSWORD gave;
  // nothing when the user declines. The password is used for this connection only.
  std::function<std::optional<std::string>(const std::string& prompt)> AskPassword;
};

// A running statement as the windows watch it: Poll waits on the connection's socket,
// Cancel asks the server to stop the statement.
using TServerWaiter = std::function<bool(TBackgroundTask& statement)>;

class TServerConnection {
 public:
  TServerConnection() = default;
  ~TServerConnection() { Close(); }
  TServerConnection(const TServerConnection&) = delete;
  TServerConnection& operator=(const TServerConnection&) = delete;

  // Connects; refuses an address that carries a password (those come from ~/.pgpass,
  // PGPASSWORD or the prompt, never from a name stored in a settings file).
  bool Open(const std::string& address, const TServerOptions& options, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return conn_ != nullptr; }
  pg_conn* Handle() const { return conn_; }

  // Runs one statement with bound values; the rows come back as typed values. A statement
  // still running after `milliseconds` is cancelled. With a waiter, a statement that takes
  // longer than a moment is handed to it, and the user may cancel it there.
  // With `repeated`, a statement the program runs over and over with other values: the
  // server keeps it parsed and planned for this connection, and its rows come in binary
  // form (no numbers written out as text and read back); the values are the same.
  bool Run(const TSqlFragment& statement, std::vector<std::string>& columns, std::vector<std::vector<TSqlValue>>& rows,
           int milliseconds, long long fieldLimit, std::string* error = nullptr, bool repeated = false);
  // Runs statements without values or rows (schema, transactions), several at once.
  bool Execute(const std::string& sql, std::string* error = nullptr);
  // Rows changed by the last statement.
  int Changes() const { return changes_; }
  // Whether the last failure was a lost connection, and whether the user cancelled it.
  bool Lost() const { return lost_; }
  bool Cancelled() const { return cancelled_; }
  void SetWaiter(TServerWaiter waiter) { waiter_ = std::move(waiter); }
  bool Russian() const { return russian_; }

 private:
  bool EnsureConnected(std::string* error);
  struct TPrepared {
    std::string Name;
    bool Binary = false;  // every column's type is one read in binary form
  };
  // The prepared form of `text` with parameters of `types`, preparing it first; null (with
  // `error`) when the server refused it.
  const TPrepared* Prepare(const std::string& text, const std::vector<unsigned int>& types, std::string* error);
  std::string LostText(const std::string& reason) const;

  pg_conn* conn_ = nullptr;
  bool russian_ = false;
  bool lost_ = false;
  bool cancelled_ = false;
  int changes_ = 0;
  TServerWaiter waiter_;
  // Statement texts prepared on this connection; a new connection starts without them.
  std::unordered_map<std::string, TPrepared> prepared_;
};

}  // namespace zarnik
