#include "ParadoxTable.h"

#include <algorithm>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

extern "C" {
#include <paradox.h>
}

#include "common/TemporaryFile.h"
#include "common/TextCodec.h"

namespace zarnik {

namespace {
// Paradox counts days from 1 January of year 1 (day 1); the program from 30 December 1899.
constexpr long kParadoxDayOfProgramEpoch = 693594;

struct DocCloser {
  void operator()(pxdoc_t* doc) const {
    PX_close(doc);
    PX_delete(doc);
  }
};

// What pxlib complains about goes into the reason of a failure, never to standard error,
// where its notes (a record insert it takes for an update, for one) would only alarm.
struct TPxMessages {
  std::string LastError;
};

void CollectPxMessage(pxdoc_t*, int level, const char* message, void* data) {
  if (level != PX_Warning && data && message) static_cast<TPxMessages*>(data)->LastError = message;
}

pxdoc_t* NewQuietDoc(TPxMessages& messages) {
  return PX_new3(CollectPxMessage, nullptr, nullptr, nullptr, &messages);
}

int SizeOf(const TParadoxField& field) {
  switch (field.Type) {
    case TParadoxType::Alpha:
      return field.Length;
    case TParadoxType::Short:
      return 2;
    case TParadoxType::Logical:
      return 1;
    case TParadoxType::Number:
    case TParadoxType::Timestamp:
      return 8;
    default:
      return 4;
  }
}

char TypeCode(TParadoxType type) {
  switch (type) {
    case TParadoxType::Alpha:
      return pxfAlpha;
    case TParadoxType::Date:
      return pxfDate;
    case TParadoxType::Short:
      return pxfShort;
    case TParadoxType::Long:
      return pxfLong;
    case TParadoxType::Number:
      return pxfNumber;
    case TParadoxType::Logical:
      return pxfLogical;
    case TParadoxType::Time:
      return pxfTime;
    case TParadoxType::Timestamp:
      return pxfTimestamp;
    case TParadoxType::AutoInc:
      return pxfAutoInc;
  }
  return pxfAlpha;
}

bool TypeOf(char code, TParadoxType& type) {
  switch (code) {
    case pxfAlpha:
      type = TParadoxType::Alpha;
      return true;
    case pxfDate:
      type = TParadoxType::Date;
      return true;
    case pxfShort:
      type = TParadoxType::Short;
      return true;
    case pxfLong:
      type = TParadoxType::Long;
      return true;
    case pxfNumber:
    case pxfCurrency:
      type = TParadoxType::Number;
      return true;
    case pxfLogical:
      type = TParadoxType::Logical;
      return true;
    case pxfTime:
      type = TParadoxType::Time;
      return true;
    case pxfTimestamp:
      type = TParadoxType::Timestamp;
      return true;
    case pxfAutoInc:
      type = TParadoxType::AutoInc;
      return true;
    default:
      return false;
  }
}
// pxlib never returns from opening some tables it cannot read: password-protected ones, and
// ones whose chain of data blocks runs in a circle or off the end of the file. They are
// recognised from the bytes first.
const char* UnreadableTableReason(std::FILE* file) {
  unsigned char header[0x60] = {};
  const size_t read = std::fread(header, 1, sizeof header, file);
  auto word16 = [](const unsigned char* at) { return static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8; };
  auto word32 = [&](size_t at) {
    return at + 4 <= read ? static_cast<std::uint32_t>(word16(header + at)) | static_cast<std::uint32_t>(word16(header + at + 2)) << 16
                          : 0u;
  };
  const char* reason = nullptr;
  // The key is at 0x25, or at 0x5c behind the marker 0xff00ff00 of newer headers. pxlib reads
  // that second part of the header only for data tables of versions 5 to 12; behind the
  // marker in any other header it takes a key from uninitialised memory and may walk
  // garbage for ever, so such a header counts as damaged.
  const std::uint32_t key = word32(0x25);
  const unsigned fileType = header[4];
  const unsigned version = header[0x39];
  const bool dataHeader = (fileType == 0 || fileType == 2 || fileType == 3 || fileType == 5 || fileType == 6 ||
                           fileType == 8) &&
                          version >= 5 && version <= 12;
  if (key == 0xff00ff00u && !dataHeader) reason = "the table's header is damaged";
  else if (key == 0xff00ff00u ? word32(0x5c) != 0 : key != 0) reason = "the table is password-protected";
  // A file shorter than its header leaves pxlib working on bytes it never read. The field
  // descriptions (two bytes each) follow the fixed part of the header inside it; a count that
  // cannot fit has pxlib read far past the end before it gives up.
  long fileSize = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) fileSize = std::ftell(file);
  if (!reason && (read < sizeof header || fileSize < static_cast<long>(word16(header + 2)) ||
                  0x58 + 2 * word16(header + 0x21) > word16(header + 2))) {
    reason = "the table's header is damaged";
  }
  if (!reason && read >= 0x10) {
    const long headerSize = word16(header + 2);
    const long blockSize = static_cast<long>(header[5]) * 1024;
    unsigned block = word16(header + 14);  // first data block, 1-based; 0 when there is none
    std::vector<bool> visited(65536, false);
    while (block != 0 && blockSize > 0) {
      if (visited[block]) {
        reason = "the chain of data blocks is damaged";
        break;
      }
      visited[block] = true;
      // A block whose head lies past the end of a cut-off file is no error to pxlib: it keeps
      // the head it read before and can follow it round for ever.
      unsigned char head[6];
      if (std::fseek(file, headerSize + (static_cast<long>(block) - 1) * blockSize, SEEK_SET) != 0 ||
          std::fread(head, 1, sizeof head, file) != sizeof head) {
        reason = "the chain of data blocks is damaged";
        break;
      }
      block = word16(head);
    }
  }
  std::rewind(file);
  return reason;
}
}  // namespace

bool ReadParadoxTable(const std::string& path, TParadoxTable& table, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  table = {};
  // pxlib cannot open read-only files by name; it reads through a stream handle.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail("cannot open the file");
  if (const char* reason = UnreadableTableReason(file)) {
    std::fclose(file);
    return fail(reason);
  }
  TPxMessages messages;
  std::unique_ptr<pxdoc_t, DocCloser> doc(NewQuietDoc(messages));
  if (!doc || PX_open_fp(doc.get(), file) < 0) {
    std::fclose(file);
    return fail("not a Paradox table");
  }
  const int fieldCount = PX_get_num_fields(doc.get());
  pxfield_t* fields = PX_get_fields(doc.get());
  if (fieldCount <= 0 || !fields) {
    std::fclose(file);
    return fail("no fields");
  }
  std::vector<char> types(static_cast<size_t>(fieldCount));
  int recordSize = 0;
  for (int f = 0; f < fieldCount; ++f) {
    TParadoxField field;
    field.Name = fields[f].px_fname ? Cp1251ToUtf8(fields[f].px_fname) : "";
    field.Length = fields[f].px_flen;
    types[static_cast<size_t>(f)] = fields[f].px_ftype;
    if (!TypeOf(fields[f].px_ftype, field.Type)) field.Type = TParadoxType::Alpha;  // read as bytes, kept empty
    table.Fields.push_back(field);
    recordSize += fields[f].px_flen;
  }
  const int records = PX_get_num_records(doc.get());
  // pxlib copies the record size its header states, which a damaged file may set above the
  // sum of the field lengths.
  const int headerRecordSize = doc->px_head ? doc->px_head->px_recordsize : 0;
  // pxlib hands out records up to the count in the header whether the file holds them or
  // not, so a damaged count would fill memory with empty rows.
  std::error_code sizeError;
  const auto fileSize = std::filesystem::file_size(path, sizeError);
  const long long dataBytes =
      sizeError || !doc->px_head ? 0 : static_cast<long long>(fileSize) - doc->px_head->px_headersize;
  if (records < 0 || static_cast<long long>(records) * std::max(headerRecordSize, 1) > std::max(dataBytes, 0LL)) {
    std::fclose(file);
    return fail("the table's header counts more records than the file holds");
  }
  std::vector<char> record(static_cast<size_t>(std::max(recordSize, std::max(headerRecordSize, 0))) + 1);
  for (int r = 0; r < records; ++r) {
    if (!PX_get_record(doc.get(), r, record.data())) {
      std::fclose(file);
      return fail("record " + std::to_string(r + 1) + " cannot be read");
    }
    std::vector<TSqlValue>& row = table.Rows.emplace_back(static_cast<size_t>(fieldCount));
    int offset = 0;
    for (int f = 0; f < fieldCount; ++f) {
      char* data = record.data() + offset;
      const int length = fields[f].px_flen;
      offset += length;
      // pxlib does not flag every null; a field is null exactly when all its bytes are 0.
      bool null = true;
      for (int b = 0; b < length; ++b) null = null && data[b] == 0;
      if (null) continue;
      TSqlValue& value = row[static_cast<size_t>(f)];
      // pxlib copies a number field into a variable of the type's own size whatever length
      // the header gives it, so a damaged length stays null instead of overrunning it.
      switch (types[static_cast<size_t>(f)]) {
        case pxfAlpha: {
          char* text = nullptr;
          if (PX_get_data_alpha(doc.get(), data, length, &text) > 0 && text) {
            value = Cp1251ToUtf8(text);
            doc->free(doc.get(), text);
          }
          break;
        }
        case pxfDate: {
          long days = 0;
          if (length == 4 && PX_get_data_long(doc.get(), data, length, &days) > 0) value = static_cast<double>(days - kParadoxDayOfProgramEpoch);
          break;
        }
        case pxfShort: {
          short number = 0;
          if (length == 2 && PX_get_data_short(doc.get(), data, length, &number) > 0) value = static_cast<long long>(number);
          break;
        }
        case pxfLong:
        case pxfAutoInc: {
          long number = 0;
          if (length == 4 && PX_get_data_long(doc.get(), data, length, &number) > 0) value = static_cast<long long>(number);
          break;
        }
        case pxfTime: {
          long ms = 0;
          if (length == 4 && PX_get_data_long(doc.get(), data, length, &ms) > 0) value = static_cast<double>(ms) / 86400000.0;
          break;
        }
        case pxfNumber:
        case pxfCurrency: {
          double number = 0;
          if (length == 8 && PX_get_data_double(doc.get(), data, length, &number) > 0) value = number;
          break;
        }
        case pxfTimestamp: {
          double ms = 0;
          if (length == 8 && PX_get_data_double(doc.get(), data, length, &ms) > 0) {
            value = ms / 86400000.0 - static_cast<double>(kParadoxDayOfProgramEpoch);
          }
          break;
        }
        case pxfLogical: {
          char flag = 0;
          if (length == 1 && PX_get_data_byte(doc.get(), data, length, &flag) > 0) value = static_cast<long long>(flag ? 1 : 0);
          break;
        }
        default:
          break;
      }
    }
  }
  doc.reset();
  std::fclose(file);
  return true;
}

bool WriteParadoxTable(const std::string& path, const TParadoxTable& table, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::string temporary;
  std::string why;
  const int descriptor = CreateTemporaryBeside(path, temporary, &why);
  if (descriptor < 0) {
    if (error) *error = why;
    return false;
  }
  std::error_code ignored;
  std::FILE* file = ::fdopen(descriptor, "w+b");
  if (!file) {
    ::close(descriptor);
    std::filesystem::remove(temporary, ignored);
    return fail(std::string("cannot create the table: ") + std::strerror(errno));
  }
  auto abandon = [&](const std::string& reason) {
    std::fclose(file);
    std::filesystem::remove(temporary, ignored);
    return fail(reason);
  };
  TPxMessages messages;
  bool written = true;
  std::string streamError;
  {
    std::unique_ptr<pxdoc_t, DocCloser> doc(NewQuietDoc(messages));
    if (!doc) return abandon("pxlib is not available");
    const int count = static_cast<int>(table.Fields.size());
    // pxlib frees the field array and names itself, so they come from its allocator.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc.get(), sizeof(pxfield_t) * static_cast<size_t>(count), "fields"));
    for (int f = 0; f < count; ++f) {
      const TParadoxField& field = table.Fields[static_cast<size_t>(f)];
      fields[f].px_fname = PX_strdup(doc.get(), Utf8ToCp1251(field.Name).c_str());
      fields[f].px_ftype = TypeCode(field.Type);
      fields[f].px_flen = SizeOf(field);
      fields[f].px_fdc = 0;
    }
    if (PX_create_fp(doc.get(), fields, count, file, pxfFileTypNonIndexDB) < 0) {
      doc.reset();
      return abandon(messages.LastError.empty() ? "cannot create the table"
                                                : "cannot create the table: " + messages.LastError);
    }
    PX_set_value(doc.get(), "codepage", 1251);
    std::vector<pxval_t*> values(static_cast<size_t>(count));
    std::vector<std::string> texts(static_cast<size_t>(count));
    for (const auto& row : table.Rows) {
      for (int f = 0; f < count; ++f) {
        const TParadoxField& field = table.Fields[static_cast<size_t>(f)];
        pxval_t*& value = values[static_cast<size_t>(f)];
        MAKE_PXVAL(doc.get(), value);
        value->type = TypeCode(field.Type);
        const TSqlValue& cell = f < static_cast<int>(row.size()) ? row[static_cast<size_t>(f)] : TSqlValue{};
        if (std::holds_alternative<std::monostate>(cell)) {
          value->isnull = 1;
          continue;
        }
        const double number = std::holds_alternative<long long>(cell) ? static_cast<double>(std::get<long long>(cell))
                              : std::holds_alternative<double>(cell) ? std::get<double>(cell)
                                                                     : 0;
        switch (field.Type) {
          case TParadoxType::Alpha: {
            std::string& text = texts[static_cast<size_t>(f)];
            text = Utf8ToCp1251(SqlValueText(cell));
            // A text longer than its field crashes pxlib: cut it to the field first.
            if (static_cast<int>(text.size()) > field.Length) text.resize(static_cast<size_t>(field.Length));
            value->value.str.val = text.data();
            value->value.str.len = static_cast<int>(text.size());
            break;
          }
          case TParadoxType::Date:
            value->value.lval = static_cast<long>(number) + kParadoxDayOfProgramEpoch;
            break;
          case TParadoxType::Time:
            value->value.lval = static_cast<long>(number * 86400000.0 + 0.5);
            break;
          case TParadoxType::Timestamp:
            value->value.dval = (number + kParadoxDayOfProgramEpoch) * 86400000.0;
            break;
          case TParadoxType::Number:
            value->value.dval = number;
            break;
          default:
            value->value.lval = static_cast<long>(number);
            break;
        }
      }
      errno = 0;
      const int inserted = PX_insert_record(doc.get(), values.data());
      const int insertError = errno;
      for (pxval_t* value : values) FREE_PXVAL(doc.get(), value);
      // pxlib does not check its own writes: a full disk shows only on the stream (and, once
      // a block could not be written, as pxlib's own confusion about what it finds there).
      if (inserted < 0 || std::ferror(file)) {
        if (std::ferror(file) && insertError != 0) streamError = std::strerror(insertError);
        written = false;
        break;
      }
    }
  }
  // pxlib writes its header when the document closes, so the stream is judged after that.
  if (written && (std::fflush(file) != 0 || std::ferror(file))) {
    written = false;
    if (errno != 0) streamError = std::strerror(errno);
  }
  if (std::fclose(file) != 0 && written) {
    written = false;
    streamError = std::strerror(errno);
  }
  if (!written) {
    std::filesystem::remove(temporary, ignored);
    const std::string reason = !streamError.empty()          ? streamError
                               : !messages.LastError.empty() ? messages.LastError
                                                             : std::string("cannot write a record");
    return fail("cannot write the table: " + reason);
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, ignored);
    return fail(renameError.message());
  }
  return true;
}

}  // namespace zarnik
