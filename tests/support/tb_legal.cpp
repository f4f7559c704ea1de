/*
 * Decides legality from scratch on a 64-square board. The men are placed first, which rejects
 * shared squares and misplaced pawns; then the side to move must not already attack the other
 * king. An en-passant square is checked last, against the same board. Attacks are found by trying
 * each man of a side in turn, with sliders walked square by square.
 */
#include "tests/support/tb_legal.h"

#include <cstdlib>

namespace {

constexpr int king = 6;

int file_of(int sq) { return sq & 7; }
int rank_of(int sq) { return sq >> 3; }

bool on_board(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// Side 1's king is 1 + 8 + 6 = 15; subtracting 1, then dividing by 8 or taking the remainder,
// gives back side and kind.
int man(int side, int kind) { return 1 + side * 8 + kind; }

bool slider_hits(const TbBoard& board, int from, int to, int df, int dr) {
  int f = file_of(from) + df, r = rank_of(from) + dr;
  while (on_board(f, r)) {
    int sq = f + 8 * r;
    // The target is tested before occupancy, since the attacked king itself stands on it.
    if (sq == to) return true;
    if (board.square[sq] != 0) return false;
    f += df;
    r += dr;
  }
  return false;
}

bool attacks(const TbBoard& board, int from, int kind, int to, int pawn_step) {
  int df = file_of(to) - file_of(from), dr = rank_of(to) - rank_of(from);
  int adf = std::abs(df), adr = std::abs(dr);
  switch (kind) {
    case 1: return dr == pawn_step && adf == 1;
    // Among whole distances, only 1 and 2 multiply to 2, which is the knight's move.
    case 2: return adf * adr == 2;
    case king: return adf <= 1 && adr <= 1 && (adf | adr) != 0;
    default: break;
  }
  bool straight = (df == 0) != (dr == 0), diagonal = adf == adr && adf != 0;
  // Sliders off their lines must leave here, because the walk below follows a single unit step.
  if ((kind == 3 && !diagonal) || (kind == 4 && !straight) || (kind == 5 && !straight && !diagonal)) return false;
  int sf = df > 0 ? 1 : df < 0 ? -1 : 0, sr = dr > 0 ? 1 : dr < 0 ? -1 : 0;
  return slider_hits(board, from, to, sf, sr);
}

}  // namespace

bool tb_fill_board(const TbTable& table, const TbPosition& p, TbBoard& board) {
  for (int& s : board.square) s = 0;
  auto put = [&board](int sq, int value) {
    if (sq < 0 || sq > 63 || board.square[sq] != 0) return false;
    board.square[sq] = value;
    return true;
  };
  for (int side = 0; side < 2; ++side) {
    const TbMaterial& m = side == 0 ? table.white : table.black;
    const TablebaseSquareList& list = side == 0 ? p.white : p.black;
    if (!put(list.square[tb_king_slot], man(side, king))) return false;
    for (int t = 1; t <= 5; ++t)
      for (int i = 0; i < m[t]; ++i) {
        int sq = list.square[tb_slot(t, i)];
        if (!put(sq, man(side, t))) return false;
        if (t == 1 && (sq < 8 || sq > 55)) return false;
      }
  }
  return true;
}

bool tb_attacked_by(const TbBoard& board, int side, int square, bool white_up) {
  int step = (side == 0) == white_up ? 1 : -1;
  for (int from = 0; from < 64; ++from) {
    int v = board.square[from];
    if (v == 0 || (v - 1) / 8 != side) continue;
    if (attacks(board, from, (v - 1) % 8, square, step)) return true;
  }
  return false;
}

bool tb_legal(const TbTable& table, const TbPosition& p, int side) {
  TbBoard board;
  if (!tb_fill_board(table, p, board)) return false;
  const bool white_up = p.invert == 0;
  const int other = 1 - side;
  const TablebaseSquareList& other_list = other == 0 ? p.white : p.black;
  // Check to the side to move itself is allowed; only the king that could be captured makes the
  // position illegal.
  if (tb_attacked_by(board, side, other_list.square[tb_king_slot], white_up)) return false;
  if (p.ep == tb_no_ep) return true;

  // The side not to move has just advanced a pawn from `start` over `ep` to
  // `stand`; a pawn of the side to move stands beside it.
  if (p.ep < 0 || p.ep > 63) return false;
  // With side 0 to move and white moving up, `forward` is -8: for `ep` 44 the pawn started on 52
  // and stands on 36.
  const int forward = (other == 0) == white_up ? 8 : -8;  // the advancing side's step
  const int start = p.ep - forward, stand = p.ep + forward;
  if (start < 0 || start > 63 || stand < 0 || stand > 63) return false;
  if (rank_of(start) != (forward > 0 ? 1 : 6)) return false;
  if (board.square[p.ep] != 0 || board.square[start] != 0) return false;
  if (board.square[stand] != man(other, 1)) return false;
  bool beside = false;
  for (int df = -1; df <= 1; df += 2) {
    int f = file_of(stand) + df;
    // The file test stops a wrap round the edge: from 39, one step right would be 40, on the next
    // rank.
    if (f >= 0 && f < 8 && board.square[stand + df] == man(side, 1)) beside = true;
  }
  return beside;
}
