/*
 * Turns text into boards for the evaluation tests and derives what they compare. A line is parsed
 * as a FEN and its moves are played in order; the fixture supplies such lines, and a board can
 * then be colour-flipped or given its pawn record.
 */
#include "tests/eval/eval_positions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/fen.h"
#include "board/move_builder.h"
#include "eval/pawn_structure.h"

Board position(const std::string& line) {
  Board board;
  const size_t split = line.find(" moves ");
  const std::string fen = line.substr(0, split);
  EXPECT_TRUE(parse_fen(board, fen.c_str())) << fen;
  if (split == std::string::npos) return board;
  std::istringstream moves(line.substr(split + 7));
  for (std::string text; moves >> text;) {
    PieceType promotion = NoPiece;
    // A five-character move promotes; a last letter other than q, r or b gives a knight.
    if (text.size() == 5) promotion = text[4] == 'q' ? Queen : text[4] == 'r' ? Rook : text[4] == 'b' ? Bishop : Knight;
    Move m = create_move(board, square_from_text(text.c_str()), square_from_text(text.c_str() + 2), promotion);
    EXPECT_FALSE(m.isNull()) << line << ": " << text;
    board.doMove(m);
  }
  return board;
}

const std::vector<std::string>& fixture_lines() {
  // The file is read on the first call only, and later calls return the same list.
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    std::ifstream in(TAVRIN_SOURCE_DIR "/tests/eval/data/eval_positions.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(line);
    return out;
  }();
  return lines;
}

Board flipped(const Board& board) {
  Board out;
  for (Square s = 0; s < 64; ++s) {
    const Piece p = board.contents[s];
    // The xor with 56 mirrors the rank and keeps the file: e2 is 52 and goes to 12, which is e7.
    out.setContents(p == Empty ? Empty : make_piece(type_of(p), 1 - color_of(p)), s ^ 56);
  }
  out.setSideToMove(1 - board.side);
  out.setCastleStatus(CastleStatus(board.state.castleStatus[White]), Black);
  out.setCastleStatus(CastleStatus(board.state.castleStatus[Black]), White);
  out.state.epSquare = board.state.epSquare == InvalidSquare ? InvalidSquare : board.state.epSquare ^ 56;
  out.state.checkStatus = CheckUnknown;
  out.recompute();
  return out;
}

PawnHashEntry pawn_entry(const Board& board) {
  PawnHashEntry e{};
  compute_pawn_data<White>(board, e.white());
  compute_pawn_data<Black>(board, e.black());
  // Runs last because it works on both colours' finished halves.
  mark_outside_pawns(board, e);
  return e;
}
