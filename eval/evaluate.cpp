#include "eval/evaluate.h"

#include "board/board.h"
#include "board/score.h"
#include "eval/bitbases.h"
#include "eval/endgame_pieces.h"
#include "eval/eval_caches.h"
#include "eval/eval_tables.h"
#include "eval/king_cover.h"
#include "eval/king_pawn.h"
#include "eval/material_signatures.h"
#include "eval/pawn_race.h"
#include "eval/pawn_structure.h"
#include "eval/piece_score.h"
#include "eval/recognised_draws.h"
#include "eval/side.h"

alignas(64) std::atomic<int64_t> eval_counters[EvalCounterCount];

namespace {

// A plain load and store: only the owner counts into its block, and a count
// lost against a helper's batch is harmless.
void count(EvalCaches& search, EvalCounter c) {
  std::atomic<int64_t>& n = search.evalCounters()[c];
  n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// The terms of one evaluation that the per-side steps add to, White-positive.
struct Terms {
  int R = 0;  // the running score
  int P = 0;  // rooks and passed pawns, scaled by the material left
};

// Side C's pawns on weak files against the enemy's heavy pieces, and its
// outside passed pawn.
template <Color C>
void pawn_terms(const Board& board, const PawnHashEntry& pawns, Terms& t) {
  using S = Side<C>;
  const PawnData &mine = pawns.of(C), &theirs = pawns.of(S::them);
  if (!board.rooksQueens[C].isZero()) t.R += S::sign * 8 * theirs.weakCount;
  if (mine.outsidePasser && !theirs.outsidePasser)
    t.R += S::sign * outside_passer_scores[capped_level(board, S::them) / 2];
}

// A bishop of C on a7 or h7 (relative) that an enemy pawn on b6 or g6 shuts
// in while the enemy defends that pawn.
template <Color C>
void trapped_bishops(const Board& board, Terms& t) {
  using S = Side<C>;
  constexpr Square a7 = 8, b6 = 17, h7 = 15, g6 = 22;
  const Square traps[2][2] = {{a7, b6}, {h7, g6}};
  for (const auto& trap : traps) {
    const Square bishop = S::table_index(trap[0]), pawn = S::table_index(trap[1]);
    if (board.contents[bishop] == S::own(Bishop) && board.contents[pawn] == S::enemy(Pawn) &&
        board.squareAttacked(pawn, S::them))
      t.R -= S::sign * 100;
  }
}

// Blockaded passed pawns, and rooks and queens behind, in front of and
// beside C's passed pawns.
template <Color C>
void passer_terms(const Board& board, const PawnData& mine, Terms& t) {
  using S = Side<C>;
  const bool heavy = !board.rooksQueens[C].isZero();
  for (int j = 0; j < mine.passedCount; ++j) {
    const Square p = mine.passedSquares[j];
    const int r = S::relative_rank(p);
    // A pawn on its last rank (only a setter-built board has one) has no
    // square in front to blockade.
    const Square front = S::front_square(p);
    bool blocked = false;
    if (front != InvalidSquare && S::is_enemy(board.contents[front])) {
      const int v = passer_blockade_scores[r];
      t.R -= S::sign * (full_blockade_types[type_of(board.contents[front])] ? v : v / 2);
      blocked = true;
    }
    if (!heavy) continue;

    for (Square x = p - S::forward; x >= 0 && x < 64; x -= S::forward) {
      const Piece man = board.contents[x];
      if (man == Empty) continue;
      if (man == S::own(Rook) || man == S::own(Queen)) t.P += S::sign * (blocked ? 12 : 25);
      break;
    }
    const Bitboard ahead = S::white ? file_toward_rank8[p] : file_toward_rank1[p];
    if (ahead.intersects(board.rooks[C])) t.P -= S::sign * 10;
    if (rank_blockers(board.allOccupied, p).intersects(board.rooks[C])) t.P -= S::sign * 10;
  }
}

// The entry of a cache for the key, filled when it holds another key; the
// probe and, on a hit, the hit are counted.
template <typename Entry, typename Fill>
Entry& cache_entry(EvalCaches& search, Entry* table, size_t size, uint64_t key, EvalCounter probes, EvalCounter hits, Fill fill) {
  Entry& entry = table[key & (size - 1)];
  count(search, probes);
  if (entry.key == key) {
    count(search, hits);
  } else {
    fill(entry);
    entry.key = key;
  }
  return entry;
}

// Looks up or fills the pawn hash entry of the board's pawns.
const PawnHashEntry& pawn_entry(const Board& board, EvalCaches& search, uint64_t key) {
  return cache_entry(search, search.pawnHash, EvalCaches::PawnHashSize, key, PawnHashProbes, PawnHashHits,
                     [&](PawnHashEntry& entry) {
                       compute_pawn_data<White>(board, entry.white());
                       compute_pawn_data<Black>(board, entry.black());
                       mark_outside_pawns(board, entry);
                     });
}

// Looks up or fills the king/pawn entry of the pawns, both kings and the
// side to move.
const KingPawnEntry& king_pawn_entry(const Board& board, EvalCaches& search, uint64_t pawnKey, const PawnHashEntry& pawns) {
  const uint64_t key = king_pawn_key(pawnKey, board.kingSquares[White], board.kingSquares[Black], board.side);
  return cache_entry(search, search.kingPawnHash, EvalCaches::KingPawnHashSize, key, KingPawnHashProbes, KingPawnHashHits,
                     [&](KingPawnEntry& entry) { compute_king_pawn_entry(board, pawns.white(), pawns.black(), entry); });
}

// Looks up or fills C's king cover entry and returns a copy: both kings
// share one table, and the other king's fill may overwrite this slot.
template <Color C>
KingCoverEntry king_cover(const Board& board, EvalCaches& search, uint64_t pawnKey, const PawnHashEntry& pawns) {
  const Square king = board.kingSquares[C];
  return cache_entry(search, search.kingCoverHash, EvalCaches::KingCoverHashSize, king_cover_key(pawnKey, king, C),
                     KingCoverHashProbes, KingCoverHashHits,
                     [&](KingCoverEntry& entry) { calc_king_cover<C>(board, king, pawns, entry); });
}

// In a pawn ending with passed pawns on both sides: C's passed pawns that
// win alone and that the enemy king cannot catch.
template <Color C>
int unstoppable_passers(const Board& board, const PawnData& mine) {
  using S = Side<C>;
  const Square own = board.kingSquares[C], opp = board.kingSquares[S::them];
  const int toMove = board.side == C ? 1 : 0;
  int v = 0;
  for (int j = 0; j < mine.passedCount; ++j) {
    const Square p = mine.passedSquares[j];
    if (kpk_probe(own, p, opp, C, board.side) &&
        unstoppable_pawn_masks[toMove][S::table_index(opp)].isSet(S::table_index(p)))
      v += S::sign * 48;
  }
  return v;
}

// The partial score s (side to move's view) is so far outside the window
// that the remaining terms cannot bring it back.
bool outside_window(int s, int alpha, int beta, int margin) { return s >= beta + margin || s <= alpha - margin; }

}  // namespace

int game_phase(const Board& board) {
  const int m = int_min(capped_level(board, White), capped_level(board, Black));
  return m >= 16 ? 0 : m >= 13 ? 1 : 2;
}

int positional_score(const Board& board, EvalCaches& search, int alpha, int beta, PositionHashEntry* entry) {
  count(search, PositionalCalls);
  if (entry) {
    if (entry->key != board.state.hash) {
      entry->key = board.state.hash;
      entry->bestMove = NullMove;
      entry->score = NoScore;
    } else if (entry->score != NoScore) {
      count(search, PositionHashHits);
      return entry->score;
    }
  }
  const int toMove = board.side == White ? 1 : -1;
  const int whiteLevel = capped_level(board, White), blackLevel = capped_level(board, Black);
  const int levelSum = whiteLevel + blackLevel;
  const int phase = game_phase(board);

  const uint64_t pawnKey = pawn_hash_key(board.pawnHash);
  const PawnHashEntry& pawns = pawn_entry(board, search, pawnKey);
  const PawnData &wd = pawns.white(), &bd = pawns.black();

  Terms t;
  t.R = wd.score - bd.score;
  if (phase == 0) t.R += wd.midgameScore - bd.midgameScore;
  pawn_terms<White>(board, pawns, t);
  pawn_terms<Black>(board, pawns, t);
  trapped_bishops<White>(board, t);
  trapped_bishops<Black>(board, t);

  const int castling = castle_status_scores[board.state.castleStatus[White]] -
                       castle_status_scores[board.state.castleStatus[Black]];
  if (phase == 0) t.R += castling;
  if (phase == 1) t.R += castling / 2;

  passer_terms<White>(board, wd, t);
  passer_terms<Black>(board, bd, t);

  KingCoverEntry whiteCover{}, blackCover{};
  if (phase < 2) {
    whiteCover = king_cover<White>(board, search, pawnKey, pawns);
    blackCover = king_cover<Black>(board, search, pawnKey, pawns);
  }
  count(search, LazyChances);

  if (phase == 2) {
    t.R += endgame_piece_score<White>(board, pawns) - endgame_piece_score<Black>(board, pawns);
  } else {
    const int margin = int_max(whiteLevel, blackLevel) <= 16 ? 210 : 280;
    if (outside_window(toMove * t.R, alpha, beta, margin)) {
      count(search, LazyCutoffs);
      return toMove * t.R;
    }
    // Each side's attack starts from the enemy king's cover.
    t.R += piece_score<White>(board, pawns, blackCover, phase) - piece_score<Black>(board, pawns, whiteCover, phase);
    if (phase == 0) {
      const int result = toMove * (t.R / 4 * 4);
      if (entry) entry->score = result;
      return result;
    }
  }

  const KingPawnEntry& kp = king_pawn_entry(board, search, pawnKey, pawns);
  t.R += kp.kingSupport;

  if (levelSum > 0 && int_abs(wd.passedCount - bd.passedCount) <= 1 &&
      outside_window(toMove * t.R, alpha, beta, 192)) {
    count(search, LazyCutoffs);
    return toMove * t.R;
  }

  const int x = t.P + passed_pawn_king_score<White>(board, wd, kp) - passed_pawn_king_score<Black>(board, bd, kp);
  t.R += x * (64 - levelSum) / 64;

  int v = 0;
  if (kings_and_pawns_only(board.material[White].info) && kings_and_pawns_only(board.material[Black].info)) {
    const int w = wd.passedCount, b = bd.passedCount;
    if ((w == 1 && b >= 1) || (b == 1 && w >= 1)) {
      const int r = pawn_race_score(board, pawns);
      v = r;
      if (r >= 64 && w < b) v = 48;
      if (r <= -64 && b < w) v = -48;
    } else if (w > 0 && b > 0) {
      v = unstoppable_passers<White>(board, wd) + unstoppable_passers<Black>(board, bd);
    }
  }

  const int result = toMove * ((t.R + v) / 2 * 2);
  if (entry) entry->score = result;
  return result;
}

int display_eval(const Board& board, EvalCaches& search) {
  if (capped_level(board, White) + capped_level(board, Black) <= 6) {
    if (is_static_draw(board)) return 0;
    const int exact = kpk_score(board);
    if (exact != NoKpkScore) return exact;
  }
  return material_score(board, board.side) + positional_score(board, search, -MateScore, MateScore, nullptr);
}
