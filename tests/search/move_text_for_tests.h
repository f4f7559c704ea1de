// The two quick forms of a move text, for tests of input handling: a
// coordinate move, or castling.
#pragma once

#include <cctype>
#include <cstring>

class Board;

inline bool move_text_for_tests(const Board&, const char* text) {
  if (std::strlen(text) >= 4 && std::isalpha((unsigned char)text[0]) && std::isdigit((unsigned char)text[1]) &&
      std::isalpha((unsigned char)text[2]) && std::isdigit((unsigned char)text[3]))
    return true;
  return !std::strncmp(text, "O-O", 3) || !std::strncmp(text, "o-o", 3);
}
