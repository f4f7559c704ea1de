// Helpers for the move generation tests: moves as coordinate text and tree
// walks over the positions of the perft table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/perft_count.h"
#include "board/board.h"
#include "board/limits.h"
#include "board/move_generator.h"
#include "board/notation.h"

inline std::string coord(Move m) {
  char text[MoveTextSize];
  move_to_coord_text(m, text);
  return text;
}

inline std::vector<std::string> coords(const Move* moves, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(coord(moves[i]));
  return out;
}

// Splits "e2e4 d2d4" into its words.
inline std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// The perft positions, shallow enough for every tree walk of the tests.
inline const std::vector<const char*>& table_positions() {
  static const std::vector<const char*> fens = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1",
  };
  return fens;
}

// Calls visit at every node of the tree to the given depth (the root
// included), legal moves only.
inline void walk_tree(Board& board, int depth, const std::function<void(Board&, int ply)>& visit, int ply = 0) {
  visit(board, ply);
  if (depth == 0) return;
  Move moves[MaxMoves];
  const int n = legal_moves(board, false, moves);
  for (int i = 0; i < n; ++i) {
    const BoardState saved = board.state;
    board.doMove(moves[i]);
    walk_tree(board, depth - 1, visit, ply + 1);
    board.undoMove(moves[i], saved);
  }
}

// The position with the colours exchanged and the board turned over.
inline std::string mirror_fen(const std::string& fen) {
  const std::vector<std::string> f = words(fen);
  std::vector<std::string> ranks;
  size_t i = 0;
  while (i <= f[0].size()) {
    size_t j = f[0].find('/', i);
    if (j == std::string::npos) j = f[0].size();
    ranks.push_back(f[0].substr(i, j - i));
    i = j + 1;
  }
  auto swap_case = [](std::string s) {
    for (char& c : s) c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
    return s;
  };
  std::string board;
  for (auto r = ranks.rbegin(); r != ranks.rend(); ++r) {
    if (!board.empty()) board += '/';
    board += swap_case(*r);
  }
  std::string castling = f.size() > 2 ? f[2] : "-";
  if (castling != "-") {
    castling = swap_case(castling);
    std::string ordered;
    for (char c : std::string("KQkq"))
      if (castling.find(c) != std::string::npos) ordered += c;
    castling = ordered;
  }
  std::string ep = f.size() > 3 ? f[3] : "-";
  if (ep != "-") ep[1] = char('9' - ep[1] + '0');
  return board + (f[1] == "w" ? " b " : " w ") + castling + " " + ep + " 0 1";
}

// A coordinate move on the turned-over board.
inline std::string mirror_move(std::string move) {
  move[1] = char('9' - move[1] + '0');
  move[3] = char('9' - move[3] + '0');
  return move;
}
