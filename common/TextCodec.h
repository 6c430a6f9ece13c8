#pragma once
// The program's texts are UTF-8 in memory; files are written in the Windows Cyrillic code
// page and read in it (or in UTF-8 when the bytes are valid UTF-8).
#include <string>
#include <string_view>

namespace zarnik {

std::string Cp1251ToUtf8(std::string_view bytes);
// Characters without a cp1251 code become '?'.
std::string Utf8ToCp1251(std::string_view text);
bool IsValidUtf8(std::string_view bytes);
// UTF-8 when the bytes are valid UTF-8 and hold a non-ASCII character, cp1251 otherwise.
std::string DecodeFileText(std::string_view bytes);

// Upper and lower case of Latin and Cyrillic letters (UTF-8 in and out).
std::string Utf8ToUpper(std::string_view text);
std::string Utf8ToLower(std::string_view text);
// Number of characters (code points) of a UTF-8 text, and its first `count` characters.
size_t Utf8Length(std::string_view text);
std::string Utf8Left(std::string_view text, size_t count);

}  // namespace zarnik
