/*
 * Writes a list of men as FEN text and builds its colour-swapped mirror image.
 */
#include "tests/support/position_text.h"

#include <cctype>

std::string fen_of(const Men& men, char side_to_move) {
  char board[8][8] = {};
  // Row 0 is rank 8, so d6 lands in row 2, column 3. Squares must lie within a1 to h8.
  for (const auto& [letter, square] : men) board['8' - square[1]][square[0] - 'a'] = letter;
  std::string fen;
  for (int row = 0; row < 8; ++row) {
    int empty = 0;
    for (char c : board[row]) {
      if (!c) {
        ++empty;
        continue;
      }
      if (empty) fen += char('0' + empty);
      empty = 0;
      fen += c;
    }
    if (empty) fen += char('0' + empty);
    if (row < 7) fen += '/';
  }
  return fen + ' ' + side_to_move + " - -";
}

Men mirrored(const Men& men) {
  Men result;
  for (const auto& [letter, square] : men) {
    char swapped = std::isupper(static_cast<unsigned char>(letter)) ? char(std::tolower(letter))
                                                                    : char(std::toupper(letter));
    // The file stays and rank r becomes 9 - r: K on d6 turns into k on d3.
    result.push_back({swapped, std::string{square[0], char('1' + '8' - square[1])}});
  }
  return result;
}
