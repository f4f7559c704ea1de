// Helpers shared by the board tests: moves from coordinate text, whole-board
// comparison and attack tests by walking the squares.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_builder.h"

// "e2e4", "e7e8q": the move on this board.
inline Move move_from_text(const Board& board, const std::string& text) {
  // Stays NoPiece for four-character text and for a fifth character other than lowercase q, r, b
  // or n.
  PieceType promotion = NoPiece;
  if (text.size() > 4) {
    switch (text[4]) {
      case 'q': promotion = Queen; break;
      case 'r': promotion = Rook; break;
      case 'b': promotion = Bishop; break;
      case 'n': promotion = Knight; break;
    }
  }
  // The origin is read from the start of the text and the destination from its third character:
  // "e7e8q" gives e7, then e8.
  return create_move(board, square_from_text(text.c_str()), square_from_text(text.c_str() + 2), promotion);
}

inline void play(Board& board, std::initializer_list<const char*> moves) {
  // Each text is decoded on the board as the moves before it left it, so the list must be in
  // playing order.
  for (const char* m : moves) board.doMove(move_from_text(board, m));
}

inline Board board_from_fen(const char* fen) {
  Board board;
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a refused
  // text the failure is recorded and the caller still gets a board, in the starting position.
  EXPECT_TRUE(parse_fen(board, fen)) << fen;
  return board;
}

// Every field, the repetition history included.
inline ::testing::AssertionResult same_board(const Board& a, const Board& b) {
  // The first difference ends the comparison, and its name appears in the failure message.
  auto differ = [](const char* what) { return ::testing::AssertionFailure() << what << " differ"; };
  for (int s = 0; s < 64; ++s)
    if (a.contents[s] != b.contents[s]) return differ("contents");
  for (int c = 0; c < 2; ++c) {
    if (a.kingSquares[c] != b.kingSquares[c]) return differ("king squares");
    const Material &x = a.material[c], &y = b.material[c];
    if (x.info != y.info || x.value != y.value || x.level != y.level || x.men != y.men) return differ("material");
    if (a.pawnHash[c] != b.pawnHash[c]) return differ("pawn hashes");
    if (a.pawns[c] != b.pawns[c] || a.knights[c] != b.knights[c] || a.bishops[c] != b.bishops[c] ||
        a.rooks[c] != b.rooks[c] || a.rooksQueens[c] != b.rooksQueens[c] ||
        a.bishopsQueens[c] != b.bishopsQueens[c] || a.queens[c] != b.queens[c] || a.occupied[c] != b.occupied[c])
      return differ("piece bitboards");
    if (a.state.castleStatus[c] != b.state.castleStatus[c]) return differ("castle status");
  }
  if (a.side != b.side) return differ("side");
  if (a.state.hash != b.state.hash || a.state.epSquare != b.state.epSquare ||
      a.state.halfMoveClock != b.state.halfMoveClock || a.state.checkStatus != b.state.checkStatus)
    return differ("state");
  if (a.allOccupied != b.allOccupied || a.rotatedFiles != b.rotatedFiles || a.rotatedA1H8 != b.rotatedA1H8 ||
      a.rotatedA8H1 != b.rotatedA8H1)
    return differ("occupancies");
  // Equal counts must come first: the loop below reads both lists up to a's count.
  if (a.repetitionCount() != b.repetitionCount()) return differ("repetition counts");
  for (int i = 0; i < a.repetitionCount(); ++i)
    if (a.repetitionList[i] != b.repetitionList[i]) return differ("repetition entries");
  return ::testing::AssertionSuccess();
}

// Does a man of colour c attack s?  Found by walking the board square by square.
inline bool walk_attacked(const Board& board, Square s, Color c) {
  // Square 0 is a8 and square 63 is h1, so rows count downwards from rank 8: e4 is 36, row 4, file
  // 4.
  const int row = s / 8, file = s % 8;
  // Gives -1 off the board, which matches no man. Testing the file separately keeps a step left of
  // the a-file from landing on the h-file of the row above.
  auto man = [&](int r, int f) { return r >= 0 && r < 8 && f >= 0 && f < 8 ? board[8 * r + f] : -1; };
  auto own = [&](PieceType t) { return c == White ? t + 8 : int(t); };
  // White pawns capture towards lower rows, so one attacking s stands a row further down: for e4
  // (row 4) the squares are d3 and f3 (row 5).
  const int pawnRow = c == White ? row + 1 : row - 1;
  if (man(pawnRow, file - 1) == own(Pawn) || man(pawnRow, file + 1) == own(Pawn)) return true;
  static const int jumps[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
  for (auto& j : jumps)
    if (man(row + j[0], file + j[1]) == own(Knight)) return true;
  for (int dr = -1; dr <= 1; ++dr)
    for (int df = -1; df <= 1; ++df) {
      // With both steps zero the walk below would stay on s, and on an empty s it would not end.
      if (dr == 0 && df == 0) continue;
      if (man(row + dr, file + df) == own(King)) return true;
      const bool straight = dr == 0 || df == 0;
      for (int r = row + dr, f = file + df; man(r, f) >= 0; r += dr, f += df) {
        const int p = man(r, f);
        if (p == Empty) continue;
        if (p == own(Queen) || p == own(straight ? Rook : Bishop)) return true;
        // The first man met, of either colour, closes this ray; the other directions are still
        // tried.
        break;
      }
    }
  return false;
}
