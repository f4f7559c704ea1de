#include "tablebase/tablebase.h"

#include <atomic>
#include <cstdlib>
#include <cstdio>

#include "board/board.h"
#include "board/score.h"
#include "tablebase/cache.h"
#include "tablebase/registration.h"
#include "tablebase/signature.h"
#include "tablebase/test_hooks.h"

int tb_max_men = 0;
thread_local TablebaseProbeTrace tb_last_probe;
std::atomic<uint64_t> tb_block_loads{0};
std::atomic<uint64_t> tb_file_opens{0};

namespace {

constexpr int unknown = 32767;
constexpr int max_men_besides_kings = 4;
constexpr int slots_per_kind = 3;
// Every tablebase score lies in the search's mate range.
constexpr int lowest_win = MateRange + 1;

int tablebase_square(int boardSquare) { return boardSquare ^ 56; }

std::atomic<bool> illegal_reported{false};

// The pseudo-legal nodes of the search reach positions whose side not to
// move is in check; those read as unknown.  Said once per run.
void report_illegal() {
  if (!illegal_reported.exchange(true)) std::fputs("tb probe: illegal position\n", stderr);
}

// A win in n moves (v = 32767 - n) mates 2n - 1 plies on and scores
// MateScore + 1 - 2n - ply; a loss in n moves (v = -32766 + n) is mated 2n
// plies on and scores -MateScore + 2n + ply: the search's own scale, a mate
// at ply p scoring MateScore - p.
int score_of(int v, int ply) {
  if (v > 0) {
    const int score = 2 * v - ply - 55533;
    return score < lowest_win ? lowest_win : score;
  }
  if (v < 0) {
    const int score = 2 * v + ply + 55532;
    return score > -lowest_win ? -lowest_win : score;
  }
  return 0;
}

}  // namespace

void tb_square_list(int& count, TablebaseSquareList& list, int kind, Bitboard bits) {
  count = 0;
  while (!bits.isZero()) list.square[tb_slot(kind, count++)] = tablebase_square(bits.popFirst());
}

bool tb_probe(const Board& board, int& score, int ply) {
  // Material beyond any table: no room in the lists, and no table to find.
  int men = 0;
  for (Color c : {Black, White})
    for (Bitboard b : {board.pawns[c], board.knights[c], board.bishops[c], board.rooks[c], board.queens[c]}) {
      const int n = b.bitCount();
      if (n > slots_per_kind) return false;
      men += n;
    }
  if (men > max_men_besides_kings) return false;

  TablebaseSquareList lists[2] = {};  // by Color
  TablebaseSignature signature;
  for (Color c : {White, Black}) {
    TablebaseSquareList& list = lists[c];
    int* counts = signature.count + (c == White ? 0 : 5);
    const Bitboard kinds[5] = {board.pawns[c], board.knights[c], board.bishops[c], board.rooks[c], board.queens[c]};
    for (int kind = 1; kind <= 5; ++kind) tb_square_list(counts[kind - 1], list, kind, kinds[kind - 1]);
    list.square[tb_king_slot] = tablebase_square(board.kingSquare(c));
  }

  int id = tb_find_table(signature);
  if (id == 0) return false;
  // Touching kings have no place in any index (the king-pair tables leave
  // them out); the search meets them after a king's pseudo-legal move.
  const int wk = board.kingSquare(White), bk = board.kingSquare(Black);
  if (std::abs((wk & 7) - (bk & 7)) <= 1 && std::abs((wk >> 3) - (bk >> 3)) <= 1) {
    report_illegal();
    return false;
  }
  const bool whiteToMove = board.sideToMove() == White;
  const int invert = id < 0 ? 1 : 0;
  if (invert) id = -id;
  const int side = (whiteToMove ? 0 : 1) ^ invert;
  const TablebaseSquareList& white = invert ? lists[Black] : lists[White];
  const TablebaseSquareList& black = invert ? lists[White] : lists[Black];
  if (!tb_is_registered(id, side)) return false;
  const TablebaseIndexFunction member = tb_index_function(id, side);
  if (!member) return false;

  int ep = tb_no_ep;
  const Square epSquare = board.enPassantSq();
  if (epSquare != 127) ep = (whiteToMove ? 40 : 16) + (epSquare & 7);

  const uint64_t index = member(white, black, ep, invert);
  tb_last_probe = {id, side, invert, ep, index};
  const int v = tb_read_value(id, side, index);
  if (v == unknown) {
    report_illegal();
    return false;
  }
  score = score_of(v, ply);
  return true;
}
