#pragma once
// The frame shared by the map and the section script "zarnik5.bas": head, file variables,
// page block, title block.
#include <string>
#include <string_view>
#include <vector>

#include "common/FileSetReplacement.h"
#include "common/TextFile.h"
#include "model/SurferState.h"

namespace zarnik {

// A BASIC string literal holding `text`: a double quote inside is written doubled and line
// ends become blanks, so text from data or from the user can neither end the literal nor
// start a statement.
std::string BasicString(std::string_view text);

// "Sub Main", the object declarations (SurferApp, Doc, Plotwindow, then `objects`), the three
// variable declarations and the creation of the application object.
void WriteScriptHead(TextFileWriter& script, const std::vector<std::string>& objects);
// "InFile = " and the working file's full name.
std::string InFileLine(const TSurferState& surfer);
// Page units, window state and visibility of the application.
void WriteApplicationSetup(TextFileWriter& script);
// An A4 portrait page in centimetres.
void WritePageBlock(TextFileWriter& script);
// The centred title under the map frame; `fontDpi` is the frame window's font resolution.
void WriteTitleBlock(TextFileWriter& script, double fontDpi, const std::string& title);
// The first two closing lines of both scripts.
void WriteRedraw(TextFileWriter& script);

// Why the script text cannot be written: a number that is not finite outside the string
// literals (it would reach the executor as an unknown name such as INF), named by what it is
// assigned to; empty when the text is sound.
std::string ScriptNonFiniteNumber(std::string_view text, bool russian);

// Puts the script into the run's set of work files, or refuses a script with a number that is
// not finite (the message in `error`). The script is in cp1251 as the system writes its files, unless it holds text
// the code page has no character for (a folder named with "ö" or an emoji): then it is UTF-8
// with a byte-order mark, which the executor reads as well, so that no name becomes "?".
bool WriteScript(TFileSetReplacement& workFiles, const std::string& path, std::string_view text, bool russian,
                 std::string* error);

}  // namespace zarnik
