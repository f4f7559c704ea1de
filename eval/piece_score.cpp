#include "eval/piece_score.h"

#include <bit>

#include "eval/eval_tables.h"
#include "eval/piece_common.h"
#include "eval/side.h"

namespace {

// What C's pieces add up to against the enemy king.
struct KingAttack {
  int attackers = 0;  // pieces that bear on the king (n)
  int weight = 0;     // their summed attack weights
};

template <Color C>
struct PieceContext {
  using S = Side<C>;
  const Board& board;
  const PawnData& mine;
  const PawnData& theirs;
  const Square enemyKing;
  const Bitboard kingWindow;  // files around the enemy king
  const int phase;
  const int ownLevel;
  const int enemyLevel;

  bool own_rook_or_queen(Square s) const {
    Piece p = board.contents[s];
    return p == S::own(Rook) || p == S::own(Queen);
  }

  // Walk along s's file toward the enemy king's rank, skipping the side's own
  // rooks and queens.  Forward, the first square within distance 2 of the king
  // is a hit unless it holds a solid enemy pawn or a pawn of the side;
  // backward it is a hit.  Any man met before ends the walk, as does the edge.
  bool file_attack(Square s) const {
    const bool forward = S::relative_rank(s) < S::relative_rank(enemyKing);
    const int step = forward ? S::forward : -S::forward;
    // The first square of the walk that is near the king or holds a man other
    // than the side's rooks and queens; rook ray 0 runs toward lower squares
    // (-8), ray 1 toward higher ones (+8).
    const Bitboard near = within_two_masks[enemyKing];
    const Bitboard met = rook_ray_masks[s][step < 0 ? 0 : 1] & ~board.rooksQueens[C] & (near | board.allOccupied);
    if (met.isZero()) return false;
    const Square x = step < 0 ? met.lastSquare() : met.firstSquare();
    if (!near.isSet(x)) return false;
    if (!forward) return true;
    return !theirs.solidPawns.isSet(x) && board.contents[x] != S::own(Pawn);
  }
};

template <Color C>
int knight_term(const PieceContext<C>& cx, Square s, KingAttack& attack) {
  using S = Side<C>;
  const Board& board = cx.board;
  int score = knight_square_and_mobility<C>(board, cx.mine, s, cx.ownLevel);
  int outpost = knight_outpost_scores[S::table_index(s)];
  if (outpost != 0 && !adjacent_front_masks[C][s].intersects(S::enemy_pawns(board))) {
    if (pawn_attackers[s][C].intersects(S::own_pawns(board))) outpost *= 2;
    if (cx.phase != 0) outpost /= 2;
    score += outpost;
  }
  if (knight_king_area[cx.enemyKing].isSet(s)) {
    ++attack.attackers;
    ++attack.weight;
  }
  return score;
}

// Counts the bishop's light or dark square in squareColors[].
template <Color C>
int bishop_term(const PieceContext<C>& cx, Square s, KingAttack& attack, int squareColors[2]) {
  using S = Side<C>;
  const Board& board = cx.board;
  int score = bishop_square_scores[S::table_index(s)];
  if (cx.phase == 1) score /= 2;
  ++squareColors[square_color[s]];

  // Each ray runs through the side's own queens and ends at the first other
  // man, which counts when it is an enemy piece other than a pawn; the empty
  // squares and the queens on the way count too.
  const Bitboard area = king_area[cx.enemyKing];
  const Bitboard ownQueens = board.queens[C];
  const Bitboard stops = board.allOccupied & ~ownQueens;
  const Bitboard reached = bishop_attacks(s, stops);
  const bool kingHit = area.isSet(s) || area.intersects(reached);
  const Bitboard counted = reached & ~((S::own_men(board) & ~ownQueens) | S::enemy_pawns(board));
  const int attacked = (counted & cx.mine.enemyPawnAttacks).bitCount();
  score += bishop_mobility_scores[int_min(counted.bitCount() - attacked, 10)];
  if (kingHit) {
    ++attack.attackers;
    ++attack.weight;
  }
  return score;
}

template <Color C>
int rook_term(const PieceContext<C>& cx, Square s, KingAttack& attack) {
  using S = Side<C>;
  const Board& board = cx.board;
  const Square ek = cx.enemyKing;
  int score = 0, hits = 0;

  if (cx.kingWindow.isSet(s) && cx.file_attack(s)) {
    attack.weight += 2;
    ++hits;
  }
  if (rank_windows[row_of(ek)].isSet(s)) {
    bool hit = distance_table[s][ek] <= 2;
    if (!hit) {
      // The rank up to the file beside the king on the rook's side is empty.
      const int target = file_of(ek) > file_of(s) ? int_max(file_of(ek) - 1, 0) : int_min(file_of(ek) + 1, 7);
      const int step = target > file_of(s) ? 1 : -1;
      hit = true;
      for (int f = file_of(s) + step; f != target; f += step)
        if (board.contents[make_square(row_of(s), f)] != Empty) { hit = false; break; }
    }
    if (hit) {
      attack.weight += 2;
      ++hits;
    }
  }
  if (hits > 0) ++attack.attackers;

  const int free = free_rook_squares(board, cx.mine, s);
  if (free < 2) score += rook_trapped_scores[free];

  if (rook_on_open_file(s, cx.mine, cx.theirs, cx.enemyLevel)) {
    score += 12;
    if (cx.phase == 0) {
      for (Square x = s + S::forward; x >= 0 && x < 64; x += S::forward) {
        if (board.contents[x] == Empty) continue;
        if (board.contents[x] == S::own(Rook)) score += 8;
        break;
      }
    }
  }

  if (S::relative_rank(s) == 7 && (S::relative_rank(ek) == 8 || cx.theirs.homePawns != 0)) score += 25;
  return score;
}

template <Color C>
int queen_term(const PieceContext<C>& cx, Square s, KingAttack& attack) {
  using S = Side<C>;
  const Board& board = cx.board;
  const Square ek = cx.enemyKing;
  int score = cx.phase == 0 ? queen_square_scores[S::table_index(s)] : 0;
  int hits = 0;

  // The two diagonals toward the king's side of the queen's rank: each hits
  // when it reaches the king's area up to its first man, that man included.
  const Bitboard area = king_area[ek];
  const int* rays = S::relative_rank(s) > S::relative_rank(ek) ? S::backward_rays : S::forward_rays;
  const Bitboard diagonals = board.bishopAttacks(s);
  for (int r = 0; r < 2; ++r)
    if ((diagonals & bishop_ray_masks[s][rays[r]]).intersects(area)) ++hits;

  if (cx.kingWindow.isSet(s) && cx.file_attack(s)) ++hits;

  if (rank_windows[row_of(ek)].isSet(s) && distance_table[s][ek] > 2) {
    const int step = file_of(ek) > file_of(s) ? 1 : -1;
    for (int f = file_of(s) + step; f >= 0 && f < 8; f += step) {
      const Square x = make_square(row_of(s), f);
      if (cx.own_rook_or_queen(x)) continue;
      if (distance_table[x][ek] <= 2) { ++hits; break; }
      if (board.contents[x] != Empty) break;
    }
  }

  if (hits > 0) {
    attack.weight += 3;
    ++attack.attackers;
  }
  return score;
}

}  // namespace

template <Color C>
int piece_score(const Board& board, const PawnHashEntry& pawns, const KingCoverEntry& enemyCover, int phase) {
  using S = Side<C>;
  const Square ek = board.kingSquares[S::them];
  const PawnData& mine = pawns.of(C);
  const PawnData& theirs = pawns.of(S::them);
  const unsigned openFiles = mine.pawnlessFiles & theirs.pawnlessFiles;

  Bitboard window = file_windows[file_of(ek)];
  if (file_of(ek) <= 3 && (openFiles & file_bit(1))) window |= file_masks[0];
  if (file_of(ek) >= 4 && (openFiles & file_bit(8))) window |= file_masks[7];

  const int enemyLevel = capped_level(board, S::them);
  int cover = enemyCover.cover;
  if (enemyCover.rankPenalty != 0) cover += enemyCover.rankPenalty * king_attack_scale[enemyLevel] / 32;
  const int storm = enemyCover.storm;
  const int ownLevel = capped_level(board, C);

  const PieceContext<C> cx{board, mine, theirs, ek, window, phase, ownLevel, enemyLevel};
  KingAttack attack;
  int total = 0, squareColors[2] = {0, 0};
  // The terms only add up, so the pieces go kind by kind.
  for (Bitboard set = board.knights[C]; !set.isZero();) total += knight_term<C>(cx, set.popFirst(), attack);
  for (Bitboard set = board.bishops[C]; !set.isZero();)
    total += bishop_term<C>(cx, set.popFirst(), attack, squareColors);
  for (Bitboard set = board.rooks[C]; !set.isZero();) total += rook_term<C>(cx, set.popFirst(), attack);
  for (Bitboard set = board.queens[C]; !set.isZero();) total += queen_term<C>(cx, set.popFirst(), attack);

  total += bishop_colour_score(mine, squareColors[1], squareColors[0]);

  // Open files beside the enemy king that hold an enemy rook defend it.
  for (unsigned files = near_king_files[file_of(ek)] & openFiles; files != 0; files &= files - 1)
    if (board.rooks[S::them].intersects(file_masks[std::countr_zero(files)])) cover += 8;
  if (phase == 1) cover -= cover / 4;
  if (storm / 16 != 0 && attack.attackers > 0) ++attack.weight;
  const int w = int_min(int_max(attack.attackers - 1, 0) + attack.weight, 19);
  const int k = storm + 8 * w;
  const int extra = cover + 20 < 0 ? int_min(-(cover + 20) * k / 64, 64) : 0;
  const int kingAttack = int_min((k - cover + extra) * king_attack_scale[ownLevel] / 32, 224);
  return total + kingAttack;
}

template int piece_score<White>(const Board&, const PawnHashEntry&, const KingCoverEntry&, int);
template int piece_score<Black>(const Board&, const PawnHashEntry&, const KingCoverEntry&, int);
