#include "frontend/edit_mode.h"

#include <cctype>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/move_builder.h"
#include "board/notation.h"
#include "config/engine_state.h"
#include "frontend/pending.h"
#include "platform/input.h"
#include "platform/output.h"

namespace {

// Edit mode's castling rights follow from where king and rooks stand.
struct HomeSquares {
  Square king, queenRook, kingRook;
};
constexpr HomeSquares home_squares[2] = {{4, 0, 7}, {60, 56, 63}};  // Black, White

CastleStatus castling_from_placement(const Board& board, Color side) {
  const HomeSquares& home = home_squares[side];
  const Piece rook = make_piece(Rook, side);
  if (board[home.king] != make_piece(King, side)) return CantCastle;
  const bool queenSide = board[home.queenRook] == rook, kingSide = board[home.kingRook] == rook;
  if (queenSide && kingSide) return CanCastleBoth;
  if (queenSide) return CanCastleQueenSide;
  if (kingSide) return CanCastleKingSide;
  return CantCastle;
}

void clear_squares(Board& board) {
  for (Square s = 0; s < 64; ++s) board.setContents(Empty, s);
}

// The lines of edit mode: first those queued during a search (edit may have
// been queued with its lines behind it), then standard input one character
// at a time, so that nothing is read beyond the line that ends edit mode.
class EditInputBuffer : public std::streambuf {
 protected:
  int_type underflow() override {
    if (!pending_list.empty()) {
      line_ = pending_list.front() + '\n';
      pending_list.pop_front();
      setg(line_.data(), line_.data(), line_.data() + line_.size());
      return traits_type::to_int_type(line_[0]);
    }
    const int c = standard_input().nextBlocking();
    if (c < 0) return traits_type::eof();
    held_ = char(c);
    setg(&held_, &held_, &held_ + 1);
    return traits_type::to_int_type(held_);
  }

 private:
  std::string line_;
  char held_ = 0;
};

}  // namespace

bool edit_board(std::istream& in, Board& board) {
  const Board before = board;
  clear_squares(board);
  Color side = White;
  std::string line;
  while (std::getline(in, line)) {
    if (line == "white") {
      side = White;
    } else if (line == "black") {
      side = Black;
    } else if (line == "c") {
      side = Color(1 - side);
    } else if (line == ".") {
      break;
    } else if (uci_mode && line == "isready") {
      // A UCI interface waits for this answer in every state.
      write_line("readyok");
    } else if (!line.empty() && line[0] == '#') {
      clear_squares(board);
    } else if (!line.empty() && std::strchr("PNBRQKpnbrqk", line[0])) {
      const Square s = square_from_text(line.c_str() + 1);
      if (s != InvalidSquare) board.setContents(make_piece(piece_type_from_char(char(std::toupper(line[0]))), side), s);
    }
  }
  // No double step led here, so no capture en passant is open.
  board.state.epSquare = InvalidSquare;
  board.recompute();
  for (Color c : {Black, White}) board.setCastleStatus(castling_from_placement(board, c), c);
  board.state.hash = board.computeHash();
  if (is_valid_position(board)) return true;
  board = before;
  return false;
}

bool edit_board(Board& board) {
  EditInputBuffer buffer;
  std::istream in(&buffer);
  return edit_board(in, board);
}
