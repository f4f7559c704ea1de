// How deep a move is searched: extensions for forced replies, checks, pawns
// reaching the seventh rank, recaptures and mate threats; a one-ply reduction
// for late quiet moves with a poor history; futility pruning near the leaves.
#include "board/pieces.h"
#include "config/options.h"
#include "eval/bitbases.h"
#include "eval/evaluate.h"
#include "eval/material.h"
#include "eval/recognised_draws.h"
#include "search/material_gain.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/statistics.h"

namespace {

constexpr int ReductionDepth = 3 * DepthUnit;  // reduce above, prune at or below

}  // namespace

// The node's static score for futility, computed once per node.
int Search::evaluateForPruning(Board& b) {
  // The test on clock keeps the index clock - 2 at 1 or more. Draws are settled before any
  // evaluation is computed.
  const int clock = b.state.halfMoveClock;
  if ((clock > 2 && b.repCount(clock - 2) >= 2) || minor_piece_draw(b) || endgame_draw(b))
    return drawScore(b);
  const int kpk = kpk_score(b);
  if (kpk != NoKpkScore) return kpk;
  // The node's own alpha and beta are not passed, so the score can be kept in n->eval for its
  // later moves.
  return material_score(b, b.side) +
         positional_score(b, *this, -MateScore, MateScore, &positionEntry(b.hashCode()));
}

// Returns the change of depth for one move: up to DepthUnit more, 0, -DepthUnit, or Pruned. Forced
// reply, check, pawn and recapture exclude one another in that order; a threat adds to whichever
// applied.
int Search::extendOrPrune(Board& b, NodeInfo* frame, NodeInfo* n, int c, int ply, int depth,
                          Move move) {
  const ExtensionOptions& x = options.search.extensions;
  Statistics& st = counters();
  const Color us = b.side;

  int e = 0;
  if (x.forced && (move.flags() & MoveOnlyReply)) {
    frame->extensionFlags = NodeInfo::ForcedExtension;
    e = DepthUnit;
    ++st.forcedExtensions;
  } else if (x.check && c == InCheck) {
    frame->extensionFlags = NodeInfo::CheckExtension;
    e = DepthUnit;
    ++st.checkExtensions;
  } else {
    // Clears what the previous move left in the frame, since later steps only OR flags in.
    frame->extensionFlags = 0;
    if (x.pawn && move.pieceMoved() == Pawn && relative_rank(us, move.dest()) == 7) {
      frame->extensionFlags = NodeInfo::PawnExtension;
      e = DepthUnit;
      ++st.pawnExtensions;
    } else if (x.recapture && move.isCapture() && move.capture() != Pawn) {
      // A recapture must land on the square of the previous capture, with the two captured pieces
      // nearly equal in value.
      const Move previous = (frame - 1)->currentMove;
      if (previous.isCapture() && previous.dest() == move.dest() &&
          int_abs(piece_values[move.capture()] - piece_values[previous.capture()]) <= 8 &&
          b.material[us].cappedLevel() >= 7) {
        frame->extensionFlags |= NodeInfo::RecaptureExtension;
        e = 9;
        ++st.recaptureExtensions;
      }
    }
  }
  if (x.threat && n->threats) {
    frame->extensionFlags |= NodeInfo::ThreatExtension;
    e += 6;
    ++st.threatExtensions;
  }
  if (e > 0) {
    // A recapture with a threat gives 9 + 6 = 15, capped to one ply of 12; beyond the ply limit it
    // is 15 / 2 = 7. Returning here means an extended move is never reduced or pruned.
    if (ply > extension_ply_limit(root->iteration)) e /= 2;
    return int_min(e, DepthUnit);
  }

  if (b.checkStatus() == InCheck || c == InCheck) return 0;

  if (depth > ReductionDepth) {
    if (!options.search.late_move_reductions || !(move.flags() & MoveReducible)) return 0;
    if (move.pieceMoved() == Pawn) {
      // A pawn that becomes passed, or is already far advanced, keeps its depth.
      if (relative_rank(us, move.dest()) >= 6) return 0;
      // A pawn that was already passed and stays below the sixth rank is still reduced.
      const Bitboard enemyPawns = b.pawns[opposite_side(us)];
      const bool passedBefore = !passed_masks[us][move.start()].intersects(enemyPawns);
      const bool passedAfter = !passed_masks[us][move.dest()].intersects(enemyPawns);
      if (!passedBefore && passedAfter) return 0;
    }
    frame->extensionFlags |= NodeInfo::Reduced;
    return -DepthUnit;
  }

  // Nothing is pruned until one move has been searched.
  if (n->movesSearched == 0) return 0;
  const int margin = depth <= 2 * DepthUnit ? 112 : 320;
  // -MateScore marks an evaluation not yet computed.
  if (n->eval == -MateScore) n->eval = evaluateForPruning(b);
  // With eval 50, alpha 200 and no gain, 50 + 112 = 162 prunes at two plies, but 50 + 320 = 370
  // does not at three.
  return n->eval + margin + material_gain(move) < n->alpha ? Pruned : 0;
}

// Adds a check extension to an e already decided. A reduction of -12 becomes 0, though the Reduced
// flag stays set; 6 becomes 18, capped to 12, or 9 beyond the ply limit.
int Search::lateCheckExtension(NodeInfo* frame, int e, int ply) {
  frame->extensionFlags |= NodeInfo::CheckExtension;
  ++counters().checkExtensions;
  e += DepthUnit;
  if (ply > extension_ply_limit(root->iteration)) e /= 2;
  return int_min(e, DepthUnit);
}
