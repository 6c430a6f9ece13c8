/*
 * Connects to an archive server through libpq and runs statements written for SQLite there.
 * ServerStatementText rewrites ? placeholders, quoted names and COLLATE BINARY, and Run sends the
 * statement with its values as text. Rows come back as TSqlValue, read from the text form by
 * FieldValue or from the binary form by BinaryFieldValue. A statement marked repeated is prepared
 * once per text and parameter types and cached in prepared_, which is emptied whenever the session
 * is reset or closed. Run polls in short slices so it can cancel at its deadline or call waiter_,
 * then drains every result so the connection is ready again.
 */
#include "ArchiveServer.h"

#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/NumberFormat.h"

namespace zarnik {

namespace {
// Type identifiers of the server's built-in types (pg_type.oid), which never change.
constexpr Oid kBool = 16, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kNumeric = 1700;

// Chooses the Russian or the English text of a message by the connection's language flag.
std::string Pick(bool russian, const std::string& ru, const std::string& en) { return russian ? ru : en; }

// libpq messages end in a newline. Trailing newlines and spaces are removed, and a null message
// gives an empty string.
std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A double as the server reads it back to the same value.
std::string DoubleText(double value) {
  // NaN and the infinities are spelled the way the server's float8 input reads them. Other values
  // use to_chars' shortest form that reads back to the same double, e.g. 0.1 gives "0.1".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// Reads a text-format field by its column type. Integer types become long long, float and numeric
// types become double, bool becomes 1 for text starting with 't' and 0 otherwise, and null becomes
// the default TSqlValue.
TSqlValue FieldValue(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return {};
  const char* text = PQgetvalue(result, row, column);
  const size_t length = static_cast<size_t>(PQgetlength(result, row, column));
  switch (PQftype(result, column)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
      long long value = 0;
      if (std::from_chars(text, text + length, value).ec == std::errc()) return value;
      break;
    }
    case kFloat4:
    case kFloat8:
    case kNumeric: {
      double value = 0;
      // A numeric beyond the double range makes from_chars fail, and the field is then kept as its
      // text.
      if (std::from_chars(text, text + length, value).ec == std::errc()) return value;
      break;
    }
    case kBool:
      return static_cast<long long>(length > 0 && text[0] == 't');
    default:
      break;
  }
  // Every other type, and any number from_chars rejected, is kept as text; the length comes from
  // libpq, so embedded bytes survive.
  return std::string(text, length);
}

// Binary fields come in network byte order.
std::uint64_t BigEndian(const char* bytes, int size) {
  std::uint64_t value = 0;
  // Folds `size` bytes into one value, most significant first: bytes 01 02 give 258.
  for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// A numeric in the server's binary form (base-10000 digits with a weight), as the same
// decimal text the text form would give, so it reads back to the same double.
std::optional<double> BinaryNumeric(const char* bytes, int length) {
  // The header is four 16-bit words, of which the first three (digit count, weight, sign) are
  // read; shorter input is not a numeric.
  if (length < 8) return std::nullopt;
  const int digits = static_cast<std::int16_t>(BigEndian(bytes, 2));
  const int weight = static_cast<std::int16_t>(BigEndian(bytes + 2, 2));
  const unsigned sign = static_cast<unsigned>(BigEndian(bytes + 4, 2));
  // Sign words 0xC000, 0xD000 and 0xF000 give NaN, +infinity and -infinity here. Only 0x4000 makes
  // the value negative; any other sign word counts as positive.
  if (sign == 0xC000) return std::nan("");
  if (sign == 0xD000) return HUGE_VAL;
  if (sign == 0xF000) return -HUGE_VAL;
  // Each of the `digits` groups takes two bytes after the 8-byte header.
  if (digits < 0 || length < 8 + 2 * digits) return std::nullopt;
  if (digits == 0) return 0.0;
  std::string text = sign == 0x4000 ? "-0." : "0.";
  for (int i = 0; i < digits; ++i) {
    const unsigned digit = static_cast<unsigned>(BigEndian(bytes + 8 + 2 * i, 2));
    if (digit > 9999) return std::nullopt;
    std::array<char, 4> group{};
    // Each group is written as exactly four decimal digits, leading zeros included, so the groups
    // join into one fraction.
    for (int k = 3, rest = static_cast<int>(digit); k >= 0; --k, rest /= 10) group[k] = static_cast<char>('0' + rest % 10);
    text.append(group.data(), group.size());
  }
  // The fraction is scaled by 10^(4·(weight+1)). For example, digits 12 and 3400 with weight 0
  // give "0.00123400e4", which is 12.34.
  text += 'e' + FormatInteger(4 * (weight + 1));
  double value = 0;
  // The minus sign is skipped for parsing and applied to the result afterwards.
  const char* first = text.data() + (text[0] == '-' ? 1 : 0);
  if (std::from_chars(first, text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
  return text[0] == '-' ? -value : value;
}

// Whether binary fields of `type` can be read; other types are asked for as text.
bool ReadableInBinary(Oid type) {
  // These are the twelve types BinaryFieldValue decodes. A single column of any other type makes
  // Prepare ask for the whole result as text.
  switch (type) {
    case kBool:
    case kName:
    case kInt8:
    case kInt2:
    case kInt4:
    case kText:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kBpchar:
    case kVarchar:
    case kNumeric:
      return true;
    default:
      return false;
  }
}

// Decodes a binary-format field. A width that does not match its type, or a numeric BinaryNumeric
// rejects, is kept as raw bytes in a string; name, text, bpchar and varchar arrive that way too.
TSqlValue BinaryFieldValue(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return {};
  const char* bytes = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  switch (PQftype(result, column)) {
    case kInt2:
      if (length == 2) return static_cast<long long>(static_cast<std::int16_t>(BigEndian(bytes, 2)));
      break;
    case kInt4:
      if (length == 4) return static_cast<long long>(static_cast<std::int32_t>(BigEndian(bytes, 4)));
      break;
    case kOid:
      // An oid is unsigned, so it is widened without the sign extension int4 gets: bytes FF FF FF
      // FF give 4294967295 here and -1 as int4.
      if (length == 4) return static_cast<long long>(BigEndian(bytes, 4));
      break;
    case kInt8:
      if (length == 8) return static_cast<long long>(BigEndian(bytes, 8));
      break;
    case kFloat4:
      if (length == 4) {
        const auto bits = static_cast<std::uint32_t>(BigEndian(bytes, 4));
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The text form writes the shortest decimal that reads back to the float, and that
        // decimal read as a double is what the text form gives (1.1, not 1.10000002384).
        std::array<char, 32> buffer{};
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        double widened = value;
        // Infinities and NaN skip the round trip and are widened as they are.
        if (std::isfinite(value)) std::from_chars(buffer.data(), written.ptr, widened);
        return widened;
      }
      break;
    case kFloat8:
      if (length == 8) {
        const std::uint64_t bits = BigEndian(bytes, 8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      break;
    case kNumeric:
      if (auto value = BinaryNumeric(bytes, length)) return *value;
      break;
    case kBool:
      // A binary bool counts as true when its first byte is non-zero.
      return static_cast<long long>(length > 0 && bytes[0] != 0);
    default:
      break;
  }
  return std::string(bytes, static_cast<size_t>(length));
}

// Identifier characters as ServerStatementText scans them: a word starts with a letter or
// underscore and may go on with digits and '$'.
bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsWordPart(char c) { return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$'; }
// Lowers ASCII letters only, for comparing keywords.
std::string LowerWord(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// A statement sent to the server, watched until its result is in.
class TRunningStatement : public TBackgroundTask {
 public:
  explicit TRunningStatement(PGconn* conn) : conn_(conn) {}
  // Reports true once a result can be read without blocking, or once reading failed. Otherwise it
  // waits at most `milliseconds` for data on the socket and checks again.
  bool Poll(int milliseconds) override {
    if (done_) return true;
    if (!PQconsumeInput(conn_)) return done_ = true;  // the error is in the connection
    if (!PQisBusy(conn_)) return done_ = true;
    pollfd descriptor{PQsocket(conn_), POLLIN, 0};
    if (::poll(&descriptor, 1, milliseconds) > 0) {
      if (!PQconsumeInput(conn_)) return done_ = true;
    }
    if (!PQisBusy(conn_)) done_ = true;
    return done_;
  }
  double Progress() const override { return -1; }
  // Sends the server a cancel request through a separate cancel object. The statement's result, an
  // error if the cancel took effect, still has to be drained with PQgetResult.
  void Cancel() override {
    cancelled_ = true;
    std::unique_ptr<PGcancel, decltype(&PQfreeCancel)> cancel(PQgetCancel(conn_), PQfreeCancel);
    std::array<char, 256> message{};
    if (cancel) PQcancel(cancel.get(), message.data(), static_cast<int>(message.size()));
  }
  bool WasCancelled() const { return cancelled_; }

 private:
  PGconn* conn_;
  bool done_ = false;
  bool cancelled_ = false;
};
}  // namespace

bool IsServerAddress(const std::string& name) {
  auto startsWith = [&](std::string_view prefix) {
    if (name.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = name[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("postgresql://") || startsWith("postgres://");
}

// Rewrites SQLite statement text for the server. For example, SELECT a FROM "Casts" WHERE id = ?
// COLLATE BINARY becomes SELECT a FROM "casts" WHERE id = $1 COLLATE "C"; unquoted words keep
// their case.
std::string ServerStatementText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  int placeholder = 0;
  std::string lastWord;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') {
      // A literal goes over unchanged, doubled quotes included.
      const size_t end = text.find('\'', i + 1);
      const size_t stop = end == std::string::npos ? text.size() : end + 1;
      out.append(text, i, stop - i);
      i = stop - 1;
      // A doubled quote continues the literal: the loop meets it as a new literal.
    } else if (c == '"') {
      const size_t end = text.find('"', i + 1);
      const size_t stop = end == std::string::npos ? text.size() : end + 1;
      // A collation's name is the server's own ("C") and keeps its case.
      const bool collation = lastWord == "collate";
      for (size_t k = i; k < stop; ++k) {
        const char ch = text[k];
        // A quoted name is lowered because the server folds unquoted names to lower case, so the
        // quoted and unquoted spellings of a name meet the same object.
        out += !collation && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
      }
      i = stop - 1;
      lastWord.clear();
    } else if (c == '?') {
      // Placeholders are numbered in order of appearance. A ? inside a literal or a quoted name
      // never reaches here, because those are copied whole.
      out += '$' + FormatInteger(++placeholder);
    } else if (IsWordStart(c) && (i == 0 || !IsWordPart(text[i - 1]))) {
      size_t end = i;
      while (end < text.size() && IsWordPart(text[end])) ++end;
      const std::string word = text.substr(i, end - i);
      // SQLite's byte-order collation is the server's "C" collation (BINARY is a keyword there).
      if (LowerWord(word) == "collate") {
        size_t next = end;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n')) ++next;
        size_t nextEnd = next;
        while (nextEnd < text.size() && IsWordPart(text[nextEnd])) ++nextEnd;
        if (LowerWord(text.substr(next, nextEnd - next)) == "binary") {
          out += "COLLATE \"C\"";
          i = nextEnd - 1;
          continue;
        }
      }
      out += word;
      // lastWord lets the quoted-name branch see a COLLATE just before it, and so keep the
      // collation's case.
      lastWord = LowerWord(word);
      i = end - 1;
    } else {
      out += c;
    }
  }
  return out;
}

bool TServerConnection::Open(const std::string& address, const TServerOptions& options, std::string* error) {
  // Closing first empties prepared_ and the flags, so nothing of an earlier session remains.
  Close();
  russian_ = options.Russian;
  auto fail = [&](const std::string& ru, const std::string& en) {
    if (error) *error = Pick(russian_, ru, en);
    return false;
  };
  char* parseError = nullptr;
  // The address is parsed only to see whether it carries a password; one that does is refused
  // before any connection is tried.
  PQconninfoOption* parsed = PQconninfoParse(address.c_str(), &parseError);
  if (!parsed) {
    const std::string why = Trimmed(parseError);
    PQfreemem(parseError);
    return fail("неверный адрес сервера: " + why, "the server address is not valid: " + why);
  }
  bool hasPassword = false;
  for (PQconninfoOption* option = parsed; option->keyword; ++option) {
    if (std::string_view(option->keyword) == "password" && option->val && *option->val) hasPassword = true;
  }
  PQconninfoFree(parsed);
  if (hasPassword) {
    return fail("адрес сервера содержит пароль; пароль берётся из ~/.pgpass, PGPASSWORD или вводится при подключении",
                "the server address holds a password; passwords come from ~/.pgpass, PGPASSWORD or the prompt "
                "when connecting");
  }
  std::optional<std::string> password;
  // At most two attempts. The second happens only when the server asked for a password, none was
  // given yet, and AskPassword returned one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Defaults first: what the address itself says overrides them.
    std::vector<const char*> keys = {"connect_timeout", "application_name", "dbname", "client_encoding"};
    std::vector<const char*> values = {"10", "zarnik5", address.c_str(), "UTF8"};
    // A password from the prompt comes after dbname, so it takes precedence over the expanded
    // address.
    if (password) {
      keys.push_back("password");
      values.push_back(password->c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument, expand_dbname, makes libpq read the dbname value, the address, as a full
    // connection string.
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (conn && PQstatus(conn) == CONNECTION_OK) {
      conn_ = conn;
      break;
    }
    const std::string why = conn ? Trimmed(PQerrorMessage(conn)) : "out of memory";
    // A password is asked for once; if the one entered is refused too, the loop ends with the
    // connection error.
    const bool wantsPassword = conn && PQconnectionNeedsPassword(conn) && !password;
    PQfinish(conn);
    if (wantsPassword && options.AskPassword) {
      password = options.AskPassword(Pick(russian_, "Пароль для " + address, "Password for " + address));
      if (password) continue;
    }
    return fail("сервер архива недоступен: " + why, "cannot connect to the archive server: " + why);
  }
  // The server's notices (a dropped object cascading, say) are not the user's business.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  // The password is not kept beyond the connection that used it.
  if (password) std::fill(password->begin(), password->end(), '\0');
  if (!conn_) return fail("сервер архива недоступен", "cannot connect to the archive server");
  return true;
}

void TServerConnection::Close() {
  // Prepared statements die with the session, so their cache is emptied along with it.
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  prepared_.clear();
  lost_ = false;
  cancelled_ = false;
}

std::string TServerConnection::LostText(const std::string& reason) const {
  return Pick(russian_, "связь с сервером архива потеряна: " + reason,
              "the connection to the archive server was lost: " + reason);
}

bool TServerConnection::EnsureConnected(std::string* error) {
  if (!conn_) {
    if (error) *error = "no connection";
    return false;
  }
  // A healthy connection is used as it is, and PQreset is tried only when the status is bad.
  if (PQstatus(conn_) == CONNECTION_OK) return true;
  // A server that went away may be back: one new attempt with the same parameters. The new
  // session knows none of the old one's prepared statements.
  prepared_.clear();
  PQreset(conn_);
  if (PQstatus(conn_) == CONNECTION_OK) return true;
  // lost_ stays set after a failed reset, for the caller to see.
  lost_ = true;
  if (error) *error = LostText(Trimmed(PQerrorMessage(conn_)));
  return false;
}

const TServerConnection::TPrepared* TServerConnection::Prepare(const std::string& text,
                                                                const std::vector<unsigned int>& types,
                                                                std::string* error) {
  // The parameter types are part of the prepared form: a statement bound once with an
  // integer and once with a text is prepared twice.
  std::string key = text;
  // For example, a statement with one int8 and one float8 value is keyed as its text, then '\0',
  // "20", '\0', "701".
  for (Oid type : types) key += '\0' + FormatInteger(type);
  if (auto found = prepared_.find(key); found != prepared_.end()) return &found->second;
  TPrepared prepared;
  // Names count up from zarnik_1 by cache size. Since Close and a reset both empty the cache,
  // numbering restarts in each new session.
  prepared.Name = "zarnik_" + FormatInteger(static_cast<long long>(prepared_.size()) + 1);
  PGresult* result = PQprepare(conn_, prepared.Name.c_str(), text.c_str(), static_cast<int>(types.size()), types.data());
  if (PQresultStatus(result) != PGRES_COMMAND_OK) {
    const std::string why = Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
    PQclear(result);
    // A failed prepare marks the connection lost only when its status is no longer OK; a syntax
    // error leaves lost_ false.
    lost_ = PQstatus(conn_) != CONNECTION_OK;
    if (error) *error = lost_ ? LostText(why) : why;
    return nullptr;
  }
  PQclear(result);
  // Binary rows unless a column's type is one only the text form tells (or the server did
  // not say: the statement exists under its name all the same, and text is always right).
  result = PQdescribePrepared(conn_, prepared.Name.c_str());
  prepared.Binary = PQresultStatus(result) == PGRES_COMMAND_OK;
  for (int c = 0; prepared.Binary && c < PQnfields(result); ++c) prepared.Binary = ReadableInBinary(PQftype(result, c));
  PQclear(result);
  return &prepared_.emplace(key, prepared).first->second;
}

bool TServerConnection::Run(const TSqlFragment& statement, std::vector<std::string>& columns,
                            std::vector<std::vector<TSqlValue>>& rows, int milliseconds, long long fieldLimit,
                            std::string* error, bool repeated) {
  // Each run starts with clean flags and empty outputs, so a failure never hands back an earlier
  // statement's rows.
  lost_ = false;
  cancelled_ = false;
  changes_ = 0;
  columns.clear();
  rows.clear();
  if (!EnsureConnected(error)) return false;
  const std::string text = ServerStatementText(statement.Text);
  std::vector<std::string> texts(statement.Params.size());
  std::vector<const char*> values(statement.Params.size(), nullptr);
  std::vector<Oid> types(statement.Params.size(), 0);
  for (size_t i = 0; i < statement.Params.size(); ++i) {
    const TSqlValue& value = statement.Params[i];
    if (const auto* integer = std::get_if<long long>(&value)) {
      texts[i] = FormatInteger(*integer);
      // Integers go as int8 and doubles as float8, both as text. A string's type is left 0, and a
      // NULL keeps a null pointer with type 0.
      types[i] = kInt8;
    } else if (const auto* number = std::get_if<double>(&value)) {
      texts[i] = DoubleText(*number);
      types[i] = kFloat8;
    } else if (const auto* string = std::get_if<std::string>(&value)) {
      texts[i] = *string;  // of unknown type: the server takes the type the statement needs
    } else {
      continue;  // NULL
    }
    values[i] = texts[i].c_str();
  }
  const TPrepared* prepared = nullptr;
  // Only repeated statements are prepared. A one-off statement goes through PQsendQueryParams and
  // always asks for text results (format 0).
  if (repeated && !(prepared = Prepare(text, types, error))) return false;
  const bool sent =
      prepared ? PQsendQueryPrepared(conn_, prepared->Name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, prepared->Binary ? 1 : 0)
               : PQsendQueryParams(conn_, text.c_str(), static_cast<int>(values.size()), types.data(), values.data(),
                                   nullptr, nullptr, 0);
  if (!sent) {
    const std::string why = Trimmed(PQerrorMessage(conn_));
    lost_ = PQstatus(conn_) != CONNECTION_OK;
    if (error) *error = lost_ ? LostText(why) : why;
    return false;
  }
  TRunningStatement running(conn_);
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::milliseconds(milliseconds);
  bool timedOut = false;
  // Most statements end within a moment; only a longer one is shown to the user.
  while (!running.Poll(20)) {
    const auto now = std::chrono::steady_clock::now();
    // Past the deadline a cancel request is sent and polling stops; PQgetResult below then waits
    // for the server's answer.
    if (now > deadline) {
      timedOut = true;
      running.Cancel();
      break;
    }
    // After 300 ms waiter_ is called once with the running statement, and a false answer cancels
    // it. Polling here ends either way, leaving the rest of the wait to PQgetResult.
    if (waiter_ && now - start > std::chrono::milliseconds(300)) {
      if (!waiter_(running)) running.Cancel();
      break;
    }
  }
  // Whatever the waiter did, the results are drained so the connection is ready again.
  PGresult* result = nullptr;
  std::string why;
  bool ok = false;
  while ((result = PQgetResult(conn_)) != nullptr) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
      const int rowCount = PQntuples(result);
      const int columnCount = PQnfields(result);
      // The limit is checked on the whole result before any field is copied: 2,000,000 rows of 6
      // columns make 12,000,000 and fail under the default 10,000,000.
      if (static_cast<long long>(rowCount) * columnCount > fieldLimit) {
        why = "the result has more than " + FormatInteger(fieldLimit) + " fields";
      } else if (why.empty()) {
        for (int c = 0; c < columnCount; ++c) columns.emplace_back(PQfname(result, c));
        rows.resize(static_cast<size_t>(rowCount));
        for (int r = 0; r < rowCount; ++r) {
          std::vector<TSqlValue>& row = rows[static_cast<size_t>(r)];
          row.reserve(static_cast<size_t>(columnCount));
          for (int c = 0; c < columnCount; ++c) {
            // Each column is read in the format libpq reports for it, which is binary only for a
            // prepared statement whose columns all passed ReadableInBinary.
            row.push_back(PQfformat(result, c) == 1 ? BinaryFieldValue(result, r, c) : FieldValue(result, r, c));
          }
        }
        // The affected-row count from the command tag goes to changes_; if the tag holds no
        // integer, changes_ stays 0.
        if (auto parsed = ParseInteger(PQcmdTuples(result))) changes_ = static_cast<int>(*parsed);
        ok = true;
      }
    } else if (why.empty()) {
      why = Trimmed(PQresultErrorMessage(result));
    }
    PQclear(result);
  }
  if (!why.empty()) ok = false;
  if (ok) return true;
  columns.clear();
  rows.clear();
  // Messages are chosen in this order: a lost connection first, then the deadline, then a user
  // cancel, otherwise the server's own text, or a generic one when none is set.
  if (PQstatus(conn_) != CONNECTION_OK) {
    lost_ = true;
    why = LostText(why.empty() ? Trimmed(PQerrorMessage(conn_)) : why);
  } else if (timedOut) {
    why = "the statement did not come to an end within " + FormatGeneral(milliseconds / 1000.0) + " s";
  } else if (running.WasCancelled()) {
    cancelled_ = true;
    why = Pick(russian_, "запрос прерван", "the query was cancelled");
  }
  if (error) *error = why.empty() ? "statement failed" : why;
  return false;
}

// Runs the text with PQexec, so it may hold several statements. No values are bound, no rows are
// read, and a lost connection gets only EnsureConnected's single reset.
bool TServerConnection::Execute(const std::string& sql, std::string* error) {
  lost_ = false;
  if (!EnsureConnected(error)) return false;
  PGresult* result = PQexec(conn_, ServerStatementText(sql).c_str());
  const ExecStatusType status = PQresultStatus(result);
  const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  if (ok) {
    if (auto parsed = ParseInteger(PQcmdTuples(result))) changes_ = static_cast<int>(*parsed);
  } else if (error) {
    const std::string why = Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
    lost_ = PQstatus(conn_) != CONNECTION_OK;
    *error = lost_ ? LostText(why) : why;
  }
  PQclear(result);
  return ok;
}

}  // namespace zarnik
