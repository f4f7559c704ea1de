// FEN fields written from a board, for tests that compare positions as text.
#pragma once

#include <string>

#include "board/board.h"

// The placement field.
inline std::string placement_of(const Board& board) {
  static const char letters[] = ".pnbrqk..PNBRQK.";  // by piece code
  std::string text;
  for (int row = 0; row < 8; ++row) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const Piece p = board[8 * row + file];
      if (p == Empty) {
        ++empty;
        continue;
      }
      if (empty) text += char('0' + empty);
      empty = 0;
      text += letters[p];
    }
    if (empty) text += char('0' + empty);
    if (row < 7) text += '/';
  }
  return text;
}

// The castling field.
inline std::string castling_of(const Board& board) {
  std::string text;
  auto rights = [&](Color c, char kingSide, char queenSide) {
    const int status = board.state.castleStatus[c];
    if (status == CanCastleBoth || status == CanCastleKingSide) text += kingSide;
    if (status == CanCastleBoth || status == CanCastleQueenSide) text += queenSide;
  };
  rights(White, 'K', 'Q');
  rights(Black, 'k', 'q');
  return text.empty() ? "-" : text;
}
