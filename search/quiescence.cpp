// Quiescence: below the full-width search only captures, promotions and, in
// the first plies, quiet checks are tried, so that the evaluation is trusted
// only where nothing hangs.  A side in check tries every evasion.
#include <utility>

#include "board/limits.h"
#include "board/move_generator.h"
#include "board/pieces.h"
#include "board/see.h"
#include "config/options.h"
#include "eval/bitbases.h"
#include "eval/evaluate.h"
#include "eval/material.h"
#include "search/material_gain.h"
#include "search/quiescence.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/statistics.h"

namespace {

// A side whose material alone exceeds beta by more than this skips the positional evaluation: with
// beta 50, a material score of 371 returns at once, while 370 goes on to be evaluated.
constexpr int LazyMargin = 320;
constexpr int DeltaMargin = 80;
constexpr int GainTolerance = 8;
constexpr int ExchangeFloor = -8;

// The side that has just moved left its own king attacked.
bool king_left_attacked(const Board& b) {
  // The move has already been made on the board, so the mover is the opposite side and the side to
  // move is the one attacking.
  return b.squareAttacked(b.kingSquare(b.oppositeSide()), b.sideToMove());
}

// Remembers the best quiescence move of a position.  The entry may hold
// another position's cached score: it goes with the old key.
void remember_move(PositionHashEntry& e, uint64_t hash, Move m) {
  if (e.key != hash) {
    e.key = hash;
    e.score = NoScore;
  }
  e.bestMove = m;
}

}  // namespace

// Compacts the list in place: kept never passes i, so no unread move is overwritten. The count
// must not exceed MaxMoves, the size of keys.
int quiesce_filter_captures(const Board& board, Move* moves, int count, int alpha, int standPat) {
  int keys[MaxMoves];
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const Move m = moves[i];
    if (m.capture() == King) {
      moves[0] = m;
      return 1;
    }
    int key;
    if (m.isCapture()) {
      const int gain = material_gain(m);
      // Even the full gain plus the margin leaves the side below alpha. With alpha 0 and stand-pat
      // -300, a gain of 219 is dropped and 220 is kept.
      if (standPat + gain + DeltaMargin < alpha) continue;
      const int attacker = piece_values[type_of(board[m.start()])];
      // Losing the capturing piece would still leave a profit, so the costlier static exchange is
      // needed only for the other captures.
      if (gain - attacker > GainTolerance) {
        key = m.capture() + gain - attacker;
      } else {
        const int e = static_exchange(board, m);
        if (e < ExchangeFloor || standPat + e + DeltaMargin < alpha) continue;
        key = e + m.capture();
      }
    } else if (m.isPromotion()) {
      const int value = piece_values[m.promoteTo()];
      if (standPat + value + DeltaMargin < alpha) continue;
      key = value - PawnScore;
    } else {
      continue;
    }
    moves[kept] = m;
    keys[kept++] = key;
  }
  // A stable exchange sort, best first: equal keys keep generation order.
  for (bool swapped = kept > 1; swapped;) {
    swapped = false;
    for (int j = 0; j + 1 < kept; ++j)
      if (keys[j] < keys[j + 1]) {
        std::swap(keys[j], keys[j + 1]);
        std::swap(moves[j], moves[j + 1]);
        swapped = true;
      }
  }
  return kept;
}

// Expects the parent's move to be made on the board and stored in its currentMove. The result is
// from the child's side to move, or IllegalScore if the parent's move proves illegal.
int Search::quiesceChild(int alpha, int beta, int ply, int qdepth) {
  NodeInfo* const parent = node;
  NodeInfo* const f = parent + 1;
  f->best = f->alpha = alpha;
  f->nextBound = f->beta = beta;
  f->flags = 0;
  f->bestMove = NullMove;
  f->pvLength = 0;
  f->ply = ply;
  // The frame may have been a split node before: its generators lock nothing.
  f->splitPoint = nullptr;
  f->helpers = 0;
  Statistics& st = counters();
  ++st.nodes;
  ++st.qNodes;
  if (ownCounters) ++pendingNodes;
  else ++root->nodesSinceTimeCheck;
  node = f;
  int v, rep;
  // This bounds the recursion: quiesceInCheck tries evasions whatever qdepth has fallen to.
  if (ply >= PlyLimit) {
    v = drawOrEvaluate(board, alpha, beta, ply);
  } else if (isDraw(board, rep, ply)) {
    f->flags |= NodeInfo::ExactFlag;
    v = drawScore(board);
  } else if (board.checkStatusAfterMove(parent->currentMove) != InCheck) {
    v = quiesce(ply, qdepth);
  } else {
    // Evasion nodes get their legality test here, while quiesce makes its own only where it
    // returns early and otherwise relies on finding a king capture.
    v = king_left_attacked(board) ? IllegalScore : quiesceInCheck(ply, qdepth);
  }
  node = parent;
  return v;
}

// Returns true when the node needs no further move, either because beta is reached or because no
// faster mate exists.
bool Search::quiesceMove(NodeInfo* f, Move m, int ply, int qdepth) {
  Board& b = board;
  const BoardState saved = b.state;
  f->currentMove = m;
  b.doMove(m);
  prefetchChild(false);
  // The window is negated and swapped for the other side: 10 to 50 becomes -50 to -10, and a child
  // score of -30 comes back as 30.
  const int v = -quiesceChild(-f->beta, -f->alpha, ply + 1, qdepth - 1);
  b.undoMove(m, saved);
  // The negated IllegalScore is a marker, not a score, so it must be caught before it can touch
  // best or alpha.
  if (v == -IllegalScore || v <= f->alpha) return false;
  f->best = v;
  f->bestMove = m;
  if (v >= f->beta) return true;
  f->alpha = v;
  // The line is taken while the child's frame still holds it.
  updatePV(f, f + 1, m, ply);
  // A child mated at once returns its own ply minus MateScore. From ply 4 that is 5 - MateScore,
  // negated to MateScore - 5, which is exactly this bound.
  return v >= MateScore - 1 - ply;
}

int Search::quiesce(int ply, int qdepth) {
  NodeInfo* const f = node;
  Board& b = board;
  const Color us = b.side;
  const uint64_t hash = b.hashCode();
  // Only below the first quiescence ply can the move that led here be illegal.
  auto legal_or = [&](int score) { return qdepth < 0 && king_left_attacked(b) ? IllegalScore : score; };

  const int m = material_score(b, us);
  if (m > f->beta + LazyMargin) return legal_or(m);

  PositionHashEntry& entry = positionEntry(hash);
  int standPat;
  if (b.material[Black].level > 0 || b.material[White].level > 0) {
    standPat = m + positional_score(b, *this, f->alpha - m, f->beta - m, &entry);
  } else {
    // Tried only when neither side has a material level above zero; NoKpkScore falls back to the
    // normal evaluation.
    const int k = kpk_score(b);
    standPat = k != NoKpkScore ? k : m + positional_score(b, *this, f->alpha - m, f->beta - m, &entry);
  }
  if (standPat > f->alpha) {
    if (standPat >= f->beta) return legal_or(standPat);
    f->alpha = standPat;
  }
  f->best = f->alpha;
  // Taken after stand-pat has raised alpha, so a later difference means that a move has improved
  // on standing pat.
  const int alpha0 = f->alpha;

  const Move cached = entry.key == hash ? entry.bestMove : NullMove;
  bool done = false;
  if (!cached.isNull()) {
    // A stored king capture proves the previous move illegal without generating anything.
    if (cached.capture() == King) return IllegalScore;
    done = quiesceMove(f, cached, ply, qdepth);
  }

  if (!done) {
    Move_Generator gen(b, nullptr, ply, NullMove);
    int count = gen.generateCaptures(f->searched, MaxMoves);
    counters().movesGenerated += count;
    // Alpha may already have been raised by the cached move, which makes the filter stricter.
    count = quiesce_filter_captures(b, f->searched, count, f->alpha, standPat);
    for (int i = 0; i < count && !done; ++i) {
      const Move c = f->searched[i];
      if (c == cached) continue;
      if (c.capture() == King) {
        remember_move(entry, hash, c);
        return IllegalScore;
      }
      // Once alpha has risen, a capture must still be able to reach it.
      if (f->alpha > alpha0) {
        const int gain = material_gain(c);
        if (standPat + gain + DeltaMargin < f->alpha) continue;
        if (gain - piece_values[c.pieceMoved()] <= GainTolerance && c.isCapture() &&
            standPat + static_exchange(b, c) + DeltaMargin < f->alpha)
          continue;
      }
      done = quiesceMove(f, c, ply, qdepth);
    }

    // Quiet checks are a last resort, when no move has raised alpha. With checks_in_qsearch at 2
    // they need a qdepth of -1 or more. Their generation reuses the array that held the captures,
    // which are finished with by now.
    if (!done && f->alpha == alpha0 && b.material[us].cappedLevel() >= 9 &&
        qdepth >= 1 - options.search.checks_in_qsearch) {
      count = gen.generateChecks(f->searched, MaxMoves);
      for (int i = 0; i < count && !done; ++i)
        if (!(f->searched[i] == cached)) done = quiesceMove(f, f->searched[i], ply, qdepth);
    }
  }

  if (!f->bestMove.isNull()) remember_move(entry, hash, f->bestMove);
  return f->best;
}

// There is no stand-pat here, since a side in check cannot decline to move; if no evasion beats
// alpha, the alpha passed in is returned.
int Search::quiesceInCheck(int ply, int qdepth) {
  NodeInfo* const f = node;
  Board& b = board;
  const uint64_t hash = b.hashCode();
  PositionHashEntry& entry = positionEntry(hash);
  const Move cached = entry.key == hash ? entry.bestMove : NullMove;
  Move_Generator gen(b, &root->tables, ply, cached);
  f->movesSearched = 0;
  const BoardState saved = b.state;
  for (;;) {
    const Move m = gen.nextEvasion(*f);
    if (m.isNull()) break;
    if (m.flags() & MoveSkip) continue;
    if (m.capture() == King) return IllegalScore;
    f->currentMove = m;
    b.doMove(m);
    prefetchChild(false);
    const int r = quiesceChild(-f->beta, -f->alpha, ply + 1, qdepth - 1);
    b.undoMove(m, saved);
    // Illegal evasions are left out of movesSearched, because a count of zero is what identifies
    // mate below.
    if (r == IllegalScore) continue;
    ++f->movesSearched;
    const int v = -r;
    if (v > f->alpha) {
      f->best = v;
      f->bestMove = m;
      if (v >= f->beta) break;
      f->alpha = v;
      updatePV(f, f + 1, m, ply);
      if (f->best >= MateScore - 1 - ply) break;
    }
  }
  if (!f->bestMove.isNull()) {
    entry.key = hash;
    entry.bestMove = f->bestMove;
    entry.score = NoScore;
  }
  if (f->best >= f->beta) return f->best;
  if (f->movesSearched == 0) {
    f->flags |= NodeInfo::ExactFlag;
    // Adding ply makes a later mate less bad for the mated side: 7 - MateScore is better than 3 -
    // MateScore.
    return ply - MateScore;
  }
  return f->best;
}
