/*
 * Keeps a UTF-8 station name of at most 12 characters inside a fixed byte buffer. Characters are
 * counted by lead bytes, so truncation never splits a character.
 */
#include "CastName.h"

namespace zarnik {

namespace {
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

void TCastName::Assign(std::string_view text) {
  size_t end = 0;
  int characters = 0;
  while (end < text.size() && characters < MaxLength) {
    // next skips the continuation bytes to the start of the following character.
    size_t next = end + 1;
    while (next < text.size() && IsContinuationByte(static_cast<unsigned char>(text[next]))) ++next;
    // Characters of four bytes could overflow the buffer; keep whole characters only.
    if (next > sizeof(bytes_)) break;
    end = next;
    ++characters;
  }
  // Only whole characters are copied; a 13-character Cyrillic name keeps 12 characters, which are
  // 24 bytes.
  std::memcpy(bytes_, text.data(), end);
  size_ = static_cast<std::uint8_t>(end);
}

int TCastName::Length() const {
  int count = 0;
  // Each byte that is not a continuation byte starts one character.
  for (std::uint8_t i = 0; i < size_; ++i) {
    if (!IsContinuationByte(static_cast<unsigned char>(bytes_[i]))) ++count;
  }
  return count;
}

}  // namespace zarnik
