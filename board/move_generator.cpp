// The phases of the staged move generator.
#include "board/move_generator.h"

#include <cstdint>
#include <utility>

#include "board/board.h"
#include "board/castling.h"
#include "board/limits.h"
#include "board/line_steps.h"
#include "board/move_order_tables.h"
#include "board/move_sort.h"
#include "board/pieces.h"
#include "board/see.h"
#include "board/shared_node.h"

namespace {

// A quiet move whose history success ratio (of 32768) is below this is a
// candidate for reduction.
constexpr int64_t ReducibleRatio = 19660;

// The first move of the list equal to m gets the flag.
void flag_first(Move* list, int count, Move m, int flag) {
  // A list without the move is left unchanged, so each evasion phase can try the hash move on its
  // own list.
  for (int i = 0; i < count; ++i)
    if (list[i] == m) {
      list[i].addFlags(flag);
      return;
    }
}

}  // namespace

Move_Generator::Move_Generator(Board& board, const MoveOrderTables* tables, int ply, Move hashMove)
    : board(&board), tables(tables), ply(ply), hashMove(hashMove), batch(moves) {}

Move Move_Generator::nextMove(SharedNode& node) {
  // Without helpers the lock is skipped. With them it covers the whole fetch, because index, batch
  // and phase change together and two threads could otherwise be handed the same move.
  if (node.helperCount() == 0) return nextMoveUnlocked();
  node.lockSplitPoint();
  const Move m = nextMoveUnlocked();
  node.unlockSplitPoint();
  return m;
}

Move Move_Generator::nextMoveUnlocked() {
  if (index >= batchCount) {
    // The call sets batch and index through its reference parameters. Once the phases are used up
    // it returns 0, so later calls keep answering NullMove.
    batchCount = nextMoveBatch(batch, index);
    if (batchCount == 0) return NullMove;
  }
  return batch[index++];
}

Move Move_Generator::nextEvasion(SharedNode& node) {
  if (node.helperCount() == 0) return nextEvasionUnlocked();
  node.lockSplitPoint();
  const Move m = nextEvasionUnlocked();
  node.unlockSplitPoint();
  return m;
}

Move Move_Generator::nextEvasionUnlocked() {
  if (index >= batchCount && nextEvasionBatch() == 0) return NullMove;
  return batch[index++];
}

// Runs in the owner's thread before any helper is woken, so it takes no lock.
int Move_Generator::initSplit(SharedNode& node) {
  Move* list = node.splitPoint->moves;
  const bool inCheck = board->checkStatus() == InCheck;
  int n = 0;
  for (;;) {
    // Draining runs all the remaining phases now, so the helpers later share one finished list.
    const Move m = inCheck ? nextEvasionUnlocked() : nextMoveUnlocked();
    if (m.isNull()) break;
    if (n < MaxMoves) list[n++] = m;
  }
  batch = list;
  batchCount = n;
  index = 0;
  // The value 7 lies past the end of both phase enums, so neither batch function generates again
  // once the list is used up.
  phase = SplitPhase;
  return n;
}

int Move_Generator::nextMoveBatch(Move*& batchOut, int& indexOut) {
  batchOut = moves;
  while (phase <= LosingPhase) {
    int n = 0;
    // The phase advances before its work is done, so each one runs once, and one that yields
    // nothing lets the loop go on to the next.
    switch (phase++) {
      case HashPhase:
        if (!hashMove.isNull()) {
          moves[0] = hashMove;
          n = 1;
        }
        break;
      case CapturePhase: n = orderCaptures(generateCaptures(moves), hashMove); break;
      case Killer1Phase: n = serveFirstKillers(); break;
      case Killer2Phase: n = serveSecondKillers(); break;
      case QuietPhase: n = serveQuietMoves(); break;
      case LosingPhase:
        // These are the captures orderCaptures put aside in the capture phase. They are unsorted,
        // in generation order.
        batchOut = deferred;
        n = deferredCount;
        break;
    }
    if (n > 0) {
      indexOut = 0;
      return n;
    }
  }
  return 0;
}

int Move_Generator::serveFirstKillers() {
  for (Move& k : killers) k = NullMove;
  if (tables != nullptr && ply >= 0 && ply < MaxPly) {
    // The killers are copied because other threads may change the tables meanwhile. The quiet
    // phase must compare with the same four moves that were offered here.
    killers[0] = tables->killer1[ply];
    killers[1] = tables->killer2[ply];
    if (ply >= 2) {
      killers[2] = tables->killer1[ply - 2];
      killers[3] = tables->killer2[ply - 2];
    }
  }
  int n = 0;
  offerKiller(killers[0], n);
  if (ply >= 2 && killers[2] != killers[0]) offerKiller(killers[2], n);
  return n;
}

int Move_Generator::serveSecondKillers() {
  int n = 0;
  if (ply < 2 || killers[1] != killers[2]) offerKiller(killers[1], n);
  // There is no comparison with killers[2], because addKiller keeps the two killers of one ply
  // different.
  if (ply >= 2 && killers[3] != killers[0] && killers[3] != killers[1]) offerKiller(killers[3], n);
  return n;
}

// A killer joins the batch unless it is the hash move or cannot be played here.
void Move_Generator::offerKiller(Move k, int& n) {
  if (!k.isNull() && k != hashMove && killer_is_playable(*board, k)) moves[n++] = k;
}

bool Move_Generator::isKillerCopy(Move m) const {
  return m == killers[0] || m == killers[1] || m == killers[2] || m == killers[3];
}

// Quiet moves in generation order, with the hash move and the killers marked
// as already served, the reduction hint from the history counts, and the two
// moves the piece-to counters favour moved to the front.
int Move_Generator::serveQuietMoves() {
  const int n = generateNonCaptures(moves);
  quietCount = n;
  frontCount = 0;
  if (n == 0) return 0;

  const Color us = board->sideToMove();
  int best = -1, bestIndex = -1, secondIndex = -1;
  for (int i = 0; i < n; ++i) {
    Move& m = moves[i];
    if (m == hashMove || isKillerCopy(m)) {
      // The move is flagged, not removed, so quietCount still counts it. The continue keeps it
      // from being chosen for the front.
      m.addFlags(MoveSkip);
      continue;
    }
    if (tables == nullptr) continue;
    if (m.type() == NormalMove) {
      const HistoryCount& h = tables->history[us][m.start()][m.dest()];
      const int64_t tries = h.tries;
      // The untouched pair 1/1 gives 32768 and is not flagged. 3 of 5 gives 19660, just enough to
      // escape, while 1 of 2 gives 16384 and is flagged.
      if (tries > 0 && int64_t(h.successes) * 32768 / tries < ReducibleRatio) m.addFlags(MoveReducible);
    }
    const int c = tables->pieceTo[make_piece(m.pieceMoved(), us)][m.dest()];
    // Ties go to the later move, and the second place goes to the leader just displaced: counts 5,
    // 9, 7 put the 9 first and the 5 second.
    if (c >= best) {
      secondIndex = bestIndex;
      bestIndex = i;
      best = c;
    }
  }

  if (bestIndex >= 0) {
    std::swap(moves[0], moves[bestIndex]);
    moves[0].clearFlags(MoveReducible);
    frontCount = 1;
    if (secondIndex >= 0) {
      // If the second move stood at 0, the first swap has just carried it to bestIndex. With best
      // 4 and second 0 it is now at 4.
      if (secondIndex == 0) secondIndex = bestIndex;
      std::swap(moves[1], moves[secondIndex]);
      moves[1].clearFlags(MoveReducible);
      frontCount = 2;
    }
  }
  return n;
}

// Winning and even captures stay in the batch, sorted by expected gain;
// those losing more than 10 are put off to the last phase.
int Move_Generator::orderCaptures(int count, Move hash) {
  int scores[MaxMoves];
  if (count > MaxMoves) count = MaxMoves;
  int k = 0;
  for (int i = 0; i < count; ++i) {
    Move& m = moves[i];
    if (m == hash) {
      // The hash move is neither kept nor deferred, so it falls outside the first k entries that
      // are returned.
      m.addFlags(MoveSkip);
      continue;
    }
    int gain;
    bool retained;
    if (m.type() == Promotion && m.capture() == Empty) {
      gain = piece_values[m.promoteTo()] - 64;
      retained = true;
    } else {
      // Assumes the capturing man is lost in return. If that still gains more than 10, the
      // costlier exchange calculation is not needed.
      gain = piece_values[m.capture()] - piece_values[type_of((*board)[m.start()])];
      if (gain > 10) {
        if (m.type() == Promotion) gain += piece_values[m.promoteTo()] - 64;
      } else {
        gain = static_exchange(*board, m);
      }
      // A gain of -10 stays in the batch and -11 is deferred.
      retained = gain >= -10;
    }
    if (retained) {
      // The entry swapped out to position i has already been dealt with, so nothing is missed, and
      // scores[k] stays in step with moves[k].
      std::swap(moves[k], m);
      scores[k++] = gain;
    } else if (deferredCount < MaxMoves) {
      deferred[deferredCount++] = m;
    }
  }
  sort_moves_by_score(moves, scores, k);
  return k;
}

int Move_Generator::nextEvasionBatch() {
  batchCount = 0;
  index = 0;
  while (phase < EvasionsExhausted) {
    switch (phase++) {
      case EvasionHashPhase:
        if (!hashMove.isNull()) {
          moves[0] = hashMove;
          batch = moves;
          batchCount = 1;
        }
        break;
      case EvasionCapturePhase: {
        const int n = generateEvasionCaptures(moves);
        if (n > 0) {
          // NullMove is passed so that the hash move stays in the counts that onlyReply is worked
          // out from. It is flagged as served afterwards.
          evasionCaptureCount = orderCaptures(n, NullMove);
          flag_first(moves, evasionCaptureCount, hashMove, MoveSkip);
          batch = moves;
          batchCount = evasionCaptureCount;
        }
        break;
      }
      case BlockPhase: {
        const int n = generateBlocksAndKingMoves(moves);
        // The sole reply may be in this batch or among the deferred captures. In the second case n
        // is 0 and the losing phase sets the flag.
        onlyReply = evasionCaptureCount == 0 && deferredCount + n == 1;
        if (onlyReply && n == 1) moves[0].addFlags(MoveOnlyReply);
        flag_first(moves, n, hashMove, MoveSkip);
        batch = moves;
        batchCount = n;
        break;
      }
      case LosingEvasionPhase:
        flag_first(deferred, deferredCount, hashMove, MoveSkip);
        if (onlyReply && deferredCount > 0) deferred[0].addFlags(MoveOnlyReply);
        batch = deferred;
        batchCount = deferredCount;
        break;
    }
    if (batchCount > 0) return batchCount;
  }
  return 0;
}

bool killer_is_playable(Board& board, Move move) {
  const Square from = move.start(), to = move.dest();
  // The range test comes first because the squares index the board below.
  if (from > 63 || to > 63 || move.capture() != Empty || move.type() == Promotion) return false;
  const Piece man = board[from];
  const Color us = board.sideToMove();
  if (man == Empty || type_of(man) != move.pieceMoved() || color_of(man) != us || board[to] != Empty)
    return false;

  switch (move.pieceMoved()) {
    case Pawn: {
      const int up = us == White ? -8 : 8;
      const int secondRank = us == White ? 7 : 2;  // rank_table counts from rank 8
      // A White pawn on 52 may go to 44, or to 36 if 44 is empty too. The destination was found
      // empty above.
      return to == from + up ||
             (rank_table[from] == secondRank && board[from + up] == Empty && to == from + 2 * up);
    }
    case Knight:
      // The stored move already has a knight's shape and no man can block it, so the tests above
      // are enough.
      return true;
    case Bishop: case Rook: case Queen: {
      const int step = directions[from][to];
      const bool diagonal = diagonal_step(step);
      // A step of 0 means the squares share no line. A queen may use any other step.
      if (step == 0 || (move.pieceMoved() == Bishop && !diagonal) || (move.pieceMoved() == Rook && diagonal))
        return false;
      // The walk stops short of the destination, which is already known to be empty.
      for (Square s = from + step; s != to; s += step)
        if (board[s] != Empty) return false;
      return true;
    }
    case King:
      if (move.type() == NormalMove) return true;
      if (board[board.kingSquare(us)] != make_piece(King, us)) return false;
      return move.type() == KingSideCastle ? king_side_castle_open(board, us) : queen_side_castle_open(board, us);
    default:
      return false;
  }
}

Root_Move_Generator::Root_Move_Generator(Board& board, const MoveOrderTables* tables, Move* rootMoves)
    : Move_Generator(board, tables, 0, NullMove) {
  batch = rootMoves;
  // With the phase exhausted, hasMovesLeft depends only on index and batchCount.
  phase = Exhausted;
}

Move Root_Move_Generator::nextMove(SharedNode& node) {
  // The qualified call bypasses virtual dispatch, so an override of nextMoveUnlocked in a further
  // subclass would not be used here.
  if (node.helperCount() == 0) return Root_Move_Generator::nextMoveUnlocked();
  node.lockSplitPoint();
  const Move m = Root_Move_Generator::nextMoveUnlocked();
  node.unlockSplitPoint();
  return m;
}

Move Root_Move_Generator::nextMoveUnlocked() { return index < batchCount ? batch[index++] : NullMove; }

// Root moves come from the same list in check or not. The inherited nextEvasion reaches this
// through its virtual call.
Move Root_Move_Generator::nextEvasionUnlocked() { return Root_Move_Generator::nextMoveUnlocked(); }

// The prepared list is already complete, so it is shared where it stands and index is not reset.
int Root_Move_Generator::initSplit(SharedNode&) { return batchCount - index; }
