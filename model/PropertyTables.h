#pragma once
// The published properties of the settings objects, by name, and the writer and reader that
// store them in a property file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CruiseItem.h"
#include "model/ProgramState.h"
#include "model/SurferState.h"

namespace zarnik {

class TPropertyFile;
class UserInterfacePort;

// OutOfRange: a number outside what the setting can mean; NotPlainName: a work-file name
// that would leave the work directory.
enum class TPropertyReadResult { Read, Unreadable, NotAMember, OutOfRange, NotPlainName };

template <typename Object>
struct TPropertyDescriptor {
  std::string_view Name;
  std::function<std::string(const Object&)> Write;
  std::function<TPropertyReadResult(Object&, std::string_view)> Read;
  double Minimum = 0;  // the range of a number, said in the message about a value outside it
  double Maximum = 0;
};

// The last column of a cast data file the program reads, and the most data sets a settings
// file can hold (a station's CruiseIndex is 16 bits wide).
inline constexpr int kMostColumns = 255;
inline constexpr int kMostDataSets = 65536;

template <typename Object>
using TPropertyTable = std::vector<TPropertyDescriptor<Object>>;

const TPropertyTable<TProgramState>& ProgramStateProperties();
const TPropertyTable<TSurferState>& SurferStateProperties();
const TPropertyTable<TCruiseItem>& CruiseItemProperties();

// The key of a property: prefix "." name, or the name alone when the prefix is empty.
std::string PropertyKey(std::string_view prefix, std::string_view name);

// Where a value that names no member of its type, or that the setting cannot take, is reported.
struct TDataErrorSink {
  UserInterfacePort* Port = nullptr;
  std::string FileName;
  bool Russian = false;  // the language of the line that says what the setting can take
};
// The text of the Data Error message.
std::string DataErrorText(const std::string& fileName, const std::string& section, const std::string& key,
                          const std::string& value);

template <typename Object>
void WriteProperties(TPropertyFile& file, std::string_view section, std::string_view prefix, const Object& object,
                     const TPropertyTable<Object>& table, const std::vector<std::string_view>& names);

// Keys missing from the file and unreadable numbers keep the object's value; a value naming
// no member of its enumeration, a number outside the setting's range and a work-file name
// with a folder in it show the Data Error message (with a line saying what the setting
// takes) and keep the value too.
template <typename Object>
void ReadProperties(const TPropertyFile& file, std::string_view section, std::string_view prefix, Object& object,
                    const TPropertyTable<Object>& table, const std::vector<std::string_view>& names,
                    const TDataErrorSink& sink);

// The keys the settings file holds for each object, in order.
const std::vector<std::string_view>& ProgramStateKeys();
const std::vector<std::string_view>& SurferStateKeys();
const std::vector<std::string_view>& CruiseItemKeys();

}  // namespace zarnik
