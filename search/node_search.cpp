// The node search: a principal-variation search of one interior node with the
// shared transposition table, null-move pruning with verification, internal
// iterative deepening, extensions, reductions and futility pruning.
#include <cstdio>

#include "board/limits.h"
#include "board/move_generator.h"
#include "config/options.h"
#include "eval/evaluate.h"
#include "eval/material.h"
#include "eval/recognised_draws.h"
#include "platform/output.h"
#include "search/hash_table.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "tablebase/tablebase.h"

// Searches one interior node on a stack of frames: the caller fills the next frame with window,
// depth and ply, moves node on to it, and searchNode reads its task from there. Control passes
// from the cheap answers (stop, ply limit, draw, table, tablebase) to the null move, a shallower
// search for a first move, and then the move loop. Scores are seen from the side to move, so a
// parent negates its child's result. A child returns IllegalScore when the move leading to it left
// the king open to capture. The single board is changed in place, so a move must be undone before
// a node returns.
int material_score_to_move(const Board& b) { return material_score(b, b.sideToMove()); }

// One draw must look opposite to the two sides, so the sign follows the side to move: with
// contempt -20 the computer's side sees -20 and its opponent +20. Without a controller or a rating
// difference a draw is worth 0.
int Search::drawScore(const Board& b) const {
  if (!controller || controller->ratingDiff == 0) return 0;
  return b.sideToMove() == root->computerSide ? controller->contempt : -controller->contempt;
}

// Near the root a position must have occurred twice before to be a draw, so
// that the search still looks for a way to avoid a single repetition there.
bool Search::isDraw(const Board& b, int& count, int ply) const {
  const int needed = ply <= 2 ? 2 : 1;
  // count is written before any of the returns, because searchNode also uses it for the table key
  // and the tablebase test.
  count = b.repCount(b.state.halfMoveClock - 2);
  if (count >= needed) return true;
  if (b.state.halfMoveClock >= 100) return true;
  return b.material[Black].value <= 2384 && b.material[White].value <= 2384 &&
         (minor_piece_draw(b) || endgame_draw(b));
}

// The window arguments are ignored: the evaluation gets the whole mate range, so the score does
// not depend on the caller's alpha and beta.
int Search::drawOrEvaluate(const Board& b, int, int, int ply) {
  int count;
  if (isDraw(b, count, ply)) return drawScore(b);
  return material_score_to_move(b) + positional_score(b, *this, -MateScore, MateScore, nullptr);
}

// pv is indexed by ply from the root, not from the node. At ply 3 with a child line of length 2,
// the move goes to pv[3], the child's pv[4] and pv[5] are copied, and the length becomes 3.
void Search::updatePV(NodeInfo* n, const NodeInfo* child, Move move, int ply) {
  n->pv[ply] = move;
  int length = child->pvLength;
  // Cuts the child's line so that the last index written, ply + length, is MaxPly - 1.
  if (ply + 1 + length > MaxPly) length = MaxPly - ply - 1;
  for (int i = ply + 1; i <= ply + length; ++i) n->pv[i] = child->pv[i];
  n->pvLength = length + 1;
}

int Search::searchChild(int alpha, int beta, int ply, int depth, int flags) {
  NodeInfo* c = node + 1;
  c->best = c->alpha = alpha;
  // nextBound starts equal to beta, so the first move gets the full window; searchNode narrows it
  // afterwards.
  c->nextBound = c->beta = beta;
  c->flags = flags;
  // searchNode does not reset bestMove, movesSearched or cutoffs on entry. The deepening step,
  // which enters it again on the same frame, depends on that to read bestMove and has to clear the
  // two counts itself.
  c->bestMove = NullMove;
  c->movesSearched = 0;
  c->ply = ply;
  c->depth = depth;
  c->splitPoint = nullptr;
  c->cutoffs = 0;
  c->pvLength = 0;
  node = c;
  const int v = searchNode();
  node = c - 1;
  return v;
}

// A child below depth 0 is a quiescence node.
int Search::fullOrQuiescenceChild(int alpha, int beta, int ply, int depth) {
  return depth >= 0 ? searchChild(alpha, beta, ply, depth, 0) : quiesceChild(alpha, beta, ply, 0);
}

void make_null_move(Board& b) {
  // The known check status belonged to the side that now passes, so it cannot be kept.
  b.state.checkStatus = CheckUnknown;
  ++b.state.halfMoveClock;
  if (b.state.epSquare != InvalidSquare) {
    // The hash must match that of a position without an en passant square, so the code of the
    // square is replaced by ep_codes[0].
    b.state.hash ^= ep_codes[b.state.epSquare] ^ ep_codes[0];
    b.state.epSquare = InvalidSquare;
  }
  b.side = opposite_side(b.side);
  // The lowest bit of the hash is the side to move: set for Black, clear for White.
  if (b.side == Black) b.state.hash |= 1;
  else b.state.hash &= ~uint64_t(1);
  // Comes last, since the repetition list must receive the finished hash.
  b.appendRepetition(b.state.hash);
}

// A helper adds its nodes to the shared count in batches; the thread whose
// batch crosses the interval checks the time.
void Search::countNodeForTimeCheck() {
  if (ownCounters) {
    // A check interval shorter than CounterBatch shortens the batch as well, so that the time
    // check does not come late.
    if (++pendingNodes < int_min(CounterBatch, time_check_interval)) return;
    flushCounters();
    if (root->nodesSinceTimeCheck < time_check_interval) return;
  } else {
    // Only the root thread counts node by node; helpers add whole batches.
    const int seen = root->nodesSinceTimeCheck;
    root->nodesSinceTimeCheck = seen + 1;
    if (seen < time_check_interval) return;
  }
  root->nodesSinceTimeCheck = 0;
  const int s = root->checkTime(board, root->iteration);
  setStop(s);
  if (s) {
    if (controller->talkLevel() == 3) write_line("(debug) terminating, time up");
    root->terminate();
  }
}

// The null move: the opponent moves twice.  A fail high proves the node good
// enough; with few pieces left (zugzwang) it is verified by a reduced search
// of the node itself.  done is set when the node's result is decided.
int Search::nullMoveSearch(NodeInfo* n, bool& done) {
  Board& b = board;
  const int ply = n->ply, alpha = n->alpha, beta = n->beta, R = root->nullReduction;
  done = false;

  // The child reads this field as its parent's move: it is how searchNode avoids two null moves in
  // a row.
  n->currentMove = NullMove;
  const BoardState saved = b.state;
  make_null_move(b);

  const int d = null_move_depth(n->depth, R, b.material[b.side].pieceCount());
  prefetchChild(d >= 0);
  int v = -fullOrQuiescenceChild(-beta, -alpha, ply + 1, d);
  // Undone before the stop test, so that the early return also leaves the node's own position on
  // the board.
  b.undoMove(NullMove, saved);

  if (stopped()) {
    done = true;
    return alpha;
  }
  if (v >= beta) {
    // The null move is already undone, so b.side is again the side that passed, and its own pieces
    // are counted.
    if (b.material[b.side].pieceCount() <= 2) {
      // The same side is to move in this child, so neither the window nor the score is negated.
      // VerifyFlag stops the child from trying a null move itself.
      const int w = d >= 0 ? searchChild(alpha, beta, ply + 1, d, NodeInfo::VerifyFlag)
                           : quiesceChild(alpha, beta, ply + 1, 0);
      // With no move made in between, an illegal child means that this node is illegal, and its
      // parent has to be told so.
      if (w == IllegalScore) {
        done = true;
        return IllegalScore;
      }
      v = w;
    }
    if (v >= beta) {
      ++counters().nullCutoffs;
      done = true;
      return v;
    }
  }
  // A score this low means that passing runs into a mate; the frame counts it as a threat and the
  // node goes on with its real moves.
  if (v <= -MateRange) ++n->threats;
  return v;
}

void Search::storeNode(NodeInfo* n, uint64_t key, int alpha0, Move hashMove, bool inCheck) {
  if (n->bestMove.isNull()) n->bestMove = hashMove;
  int score;
  // The bound is judged against alpha0, the alpha on entry, because n->alpha may have risen since.
  const BoundType bound = node_result_bound(alpha0, n->beta, n->best, n->ply, n->pruned > 0, score);
  // With an upper bound no move has proved itself, so the move known beforehand is kept for
  // ordering.
  if (bound == UpperBound) n->bestMove = hashMove;
  const HashEntry e(key, n->depth, controller->hashAge, bound, inCheck, score, n->beta > alpha0 + 1,
                    n->bestMove);
  // The entry is complete before the lock is taken, which keeps the locked stretch down to the
  // store.
  HashLock::Guard guard(hash_lock, key);
  store_hash_entry(guard, e, &counters());
}

int Search::searchNode() {
  NodeInfo* const n = node;
  Board& b = board;
  RootSearch* const r = root;
  Statistics& st = counters();
  const int ply = n->ply;
  const int beta = n->beta;

  countNodeForTimeCheck();
  ++st.nodes;
  if (stopped()) return n->alpha;
  if (ply >= PlyLimit) return drawOrEvaluate(b, n->alpha, beta, ply);

  int rep;
  if (isDraw(b, rep, ply)) {
    // ExactFlag says that the score does not depend on the window, which spares the parent a
    // second search with a wider one.
    n->flags |= NodeInfo::ExactFlag;
    const int score = drawScore(b);
    if (score > n->alpha && score < beta) {
      n->pv[ply] = NullMove;
      n->pvLength = 0;
    }
    return score;
  }
  const int alpha0 = n->alpha;
  // A window of width one, such as 20 to 21, can only answer whether the score beats alpha; 20 to
  // 60 marks a principal-variation node.
  const bool pvNode = beta > alpha0 + 1;

  // The ply limit grows with the iteration: iteration 0 probes down to ply 3, iteration 8 down to
  // ply 8, as 3 * 8 / 4 + 2 = 8.
  const bool tablebaseDue = options.search.use_tablebases &&
                            b.material[Black].men + b.material[White].men <= tb_max_men &&
                            ply <= int_max(1, 3 * r->iteration / 4) + 2;

  // The table: a cut-off, or at least a move to try first.
  const uint64_t key = b.hashCodeWithReps(rep);
  Move hashMove = NullMove;
  if (controller->hashing) {
    const HashProbeResult probe = probe_hash_table(key, n->depth, n->alpha, beta, ply, &st);
    if (probe.kind != HashProbe::Miss) {
      const HashEntry& e = probe.entry;
      const bool bound = probe.kind == HashProbe::Exact || probe.kind == HashProbe::Upper ||
                         probe.kind == HashProbe::Lower;
      if (bound && hash_cutoff_allowed(e, n->flags & NodeInfo::VerifyFlag, pvNode, tablebaseDue)) {
        if (probe.kind == HashProbe::Exact) {
          n->flags |= NodeInfo::ExactFlag;
          const NodeInfo* parent = n - 1;
          // The line matters only if the parent will take the score into its own window. With a
          // parent window of 10 to 50, a score of -30 lies between -50 and -10 and reaches the
          // parent as 30.
          if (e.score > -parent->beta && e.score < -parent->alpha) {
            const Move m = e.bestMove(b);
            n->pv[ply] = m;
            n->pvLength = m.isNull() ? 0 : 1;
          }
        }
        return e.score;
      }
      hashMove = e.bestMove(b);
      // An entry whose move does not fit the position belongs to another
      // position with the same key: its check bit is not trusted either.
      if (!e.hasMove() || !hashMove.isNull())
        b.state.checkStatus = (e.flags & HashEntry::InCheckFlag) ? InCheck : NotInCheck;
    }
  }

  if (tablebaseDue && rep == 0) {
    ++st.tbProbes;
    int score;
    if (tb_probe(b, score, ply)) {
      ++st.tbHits;
      if (controller->hashing) {
        // The search counts mates from the root, the table from the stored node, so that the entry
        // serves at another ply. At ply 4 a score of MateScore - 10 is stored as MateScore - 6.
        const int stored = score <= -MateRange ? score - ply : score >= MateRange ? score + ply : score;
        const HashEntry e(key, TablebaseDepth, controller->hashAge, ExactBound,
                          b.checkStatus() == InCheck, stored, true, NullMove);
        HashLock::Guard guard(hash_lock, key);
        store_hash_entry(guard, e, &st);
      }
      n->best = score;
      if (score > n->alpha && score < beta) {
        n->pv[ply] = NullMove;
        n->pvLength = 0;
      }
      n->flags |= NodeInfo::ExactFlag;
      return score;
    }
  }

  // Needs the parent's currentMove to be set, and is settled here because making moves changes the
  // board's check status.
  const bool inCheck = b.checkStatusAfterMove((n - 1)->currentMove) == InCheck;
  const Color us = b.side;
  n->eval = -MateScore;
  n->pruned = 0;
  n->splitPoint = nullptr;
  n->helpers = 0;
  n->threats = 0;

  // Passing while in check would lose the king. The clock limit is there because the null move
  // adds one: at 99 the child would reach 100 and be scored as a draw. Below two depth units two
  // pieces are required, deeper one is enough, as nullMoveSearch verifies a fail high with two or
  // fewer.
  if (r->nullReduction != 0 && !inCheck && !pvNode &&
      !(n->flags & (NodeInfo::IIDFlag | NodeInfo::VerifyFlag)) && !(n - 1)->currentMove.isNull() &&
      b.state.halfMoveClock <= 98 &&
      b.material[us].pieceCount() >= (n->depth < 2 * DepthUnit ? 2 : 1)) {
    bool done;
    const int v = nullMoveSearch(n, done);
    if (done) return v;
  }

  // Internal iterative deepening: without a move from the table, a shallower
  // search of this same frame finds one.
  if (hashMove.isNull() && n->depth > 2 * DepthUnit) {
    const int depth = n->depth, nextBound = n->nextBound;
    n->flags |= NodeInfo::IIDFlag;
    n->movesSearched = 0;
    // In depth units, 6 becomes min(3, 4) = 3, and 3 becomes min(1.5, 1) = 1.
    n->depth = int_min(depth / 2, depth - 2 * DepthUnit);
    const int v = searchNode();
    n->flags &= ~NodeInfo::IIDFlag;
    n->movesSearched = 0;
    n->cutoffs = 0;
    n->depth = depth;
    // The shallow search may have raised alpha; the real one must start from the original window.
    n->best = n->alpha = alpha0;
    n->nextBound = nextBound;
    n->helpers = 0;
    (n + 1)->pv[ply + 1] = NullMove;
    (n + 1)->pvLength = 0;
    // An exact result, such as a mate or a draw, would not change with more depth.
    if (v == IllegalScore || (n->flags & NodeInfo::ExactFlag)) return v;
    if (stopped()) return alpha0;
    hashMove = n->bestMove;
  }

  Move_Generator gen(b, &r->tables, ply, hashMove);
  // The generator lives on this call's stack, so the pointer is cleared on the ways out below.
  n->generator = &gen;
  const BoardState saved = b.state;
  const bool splitAllowed = options.search.ncpus > 1 && !inCheck &&
                            n->depth >= min_split_depth[b.material[us].cappedLevel()];

  if (n->cutoffs == 0 && !stopped()) {
    bool first = true;
    for (;;) {
      const Move m = inCheck ? gen.nextEvasion(*n) : gen.nextMove(*n);
      if (m.isNull()) break;
      if (m.flags() & MoveSkip) continue;
      // If the king can be taken, the move before was illegal; the parent recognises this by
      // -IllegalScore and skips that move.
      if (m.capture() == King) {
        n->generator = nullptr;
        return IllegalScore;
      }
      ++st.movesGenerated;
      n->currentMove = m;
      const int c = b.givesCheck(m);
      int e = extendOrPrune(b, n, n, c, ply, n->depth, m);
      if (e == Pruned) {
        // The count keeps a node whose moves were all pruned from being taken for mate or
        // stalemate below.
        ++n->pruned;
        continue;
      }
      b.doMove(m);
      prefetchChild(n->depth + e >= DepthUnit);
      // After doMove b.side is the opponent, so this asks whether the mover's king hangs. Evasions
      // are not tested here; an illegal one comes back from the child as IllegalScore.
      if (!inCheck && b.squareAttacked(b.kingSquare(us), b.side)) {
        b.undoMove(m, saved);
        continue;
      }
      // Before the move the check could not be decided; now the board can tell, and the extension
      // is corrected.
      if (c == CheckUnknown && b.checkStatus() == InCheck) e = lateCheckExtension(n, e, ply);
      const int childDepth = n->depth + e - DepthUnit;
      int v = -fullOrQuiescenceChild(-n->nextBound, -n->alpha, ply + 1, childDepth);
      if (v == -IllegalScore) {
        b.undoMove(m, saved);
        continue;
      }
      // The narrow window showed only that the move beats alpha. With alpha 30 and beta 60 a later
      // move is searched with 30 to 31; a result of 45 calls for a second search up to 60.
      if (!first && v > n->alpha && v < beta && !((n + 1)->flags & NodeInfo::ExactFlag) && !stopped())
        v = -fullOrQuiescenceChild(-beta, -n->alpha, ply + 1, childDepth);
      // A reduced search must not cause a cut-off by itself, so the move has to repeat it at
      // normal depth.
      if ((n->extensionFlags & NodeInfo::Reduced) && v >= beta)
        v = -fullOrQuiescenceChild(-beta, -n->alpha, ply + 1, n->depth - DepthUnit);
      b.undoMove(m, saved);
      if (stopped()) break;

      if (n->movesSearched < MaxMoves) n->searched[n->movesSearched] = m;
      ++n->movesSearched;
      if (v > n->alpha) {
        n->best = v;
        n->bestMove = m;
        if (!m.isCapture() && !m.isPromotion()) {
          if (v >= beta) r->tables.addKiller(m, ply);
          ++r->tables.history[us][m.start()][m.dest()].successes;
        }
        if (v >= beta) {
          ++n->cutoffs;
          break;
        }
        n->alpha = v;
        updatePV(n, n + 1, m, ply);
      }
      // A mate by this very move cannot be beaten. At ply 4 the mated child returns 5 - MateScore,
      // which is MateScore - 5 here.
      if (v >= MateScore - 1 - ply) {
        ++n->cutoffs;
        break;
      }
      n->nextBound = n->alpha + 1;
      if (splitAllowed && maybeSplit(b, n, ply, n->depth)) break;
      first = false;
      if (n->cutoffs || stopped()) break;
    }
  }
  // Helpers search from this frame and its generator: wait for them all.
  if (n->helpers) unsplit(n);
  n->generator = nullptr;
  if (n->best >= beta && n->best > alpha0) n->pvLength = 0;

  // A stopped node returns before the table store, so an unfinished result is not kept.
  if (stopped()) {
    n->best = n->alpha;
    st.futilityPrunes += n->pruned;
    return n->best;
  }
  if (n->movesSearched == 0 && n->pruned == 0) {
    n->flags |= NodeInfo::ExactFlag;
    if (inCheck) {
      // Counting the ply makes an earlier mate worse for the loser: 3 - MateScore is below 5 -
      // MateScore, so the winner prefers the shorter way.
      n->best = ply - MateScore;
      n->pvLength = 0;
      return n->best;
    }
    n->best = drawScore(b);
    if (n->best > alpha0 && n->best < beta) {
      n->pv[ply] = NullMove;
      n->pvLength = 0;
    }
    return n->best;
  }
  if (n->movesSearched > 0 && n->alpha != alpha0)
    r->updateHistory(n, n->bestMove, n->cutoffs, us);
  if (controller->hashing) storeNode(n, key, alpha0, hashMove, inCheck);
  st.futilityPrunes += n->pruned;
  return n->best;
}
