// One pass of the root: the ordered root moves searched with one window and
// one depth as a principal-variation search at ply 0, then the statistics and
// the reports of the pass.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/legal_move.h"
#include "board/notation.h"
#include "config/options.h"
#include "eval/recognised_draws.h"
#include "platform/clock.h"
#include "platform/output.h"
#include "search/hash_table.h"
#include "search/root_search.h"
#include "search/score_text.h"
#include "search/search_controller.h"
#include "search/statistics.h"

namespace {

// The text of a principal variation holds at most this many characters.
constexpr size_t PVTextLimit = 254;

// "info currmove": the move being searched, with the speed once it means something.
void write_current_move(const Statistics& stats, Move move, int served) {
  char text[MoveTextSize];
  move_to_coord_text(move, text);
  std::string line = "info currmove ";
  line += text;
  line += " currmovenumber " + std::to_string(served);
  const int64_t elapsed = stats.elapsedTime;
  const uint64_t nodes = stats.nodes;
  if (elapsed >= 30) {
    line += " nps " + std::to_string(nodes * 100 / uint64_t(elapsed));
    line += " nodes " + std::to_string(nodes);
  }
  line += " hashfull " + std::to_string(hash_fill_per_mille(stats.hashFull));
  write_line(line);
}

// Whether a line of play stops at this position: a third occurrence, the
// fifty-move limit or a recognised draw.  reps receives the earlier
// occurrences found (at most 2).
bool line_ends_here(const Board& b, int& reps) {
  reps = b.repCount(b.state.halfMoveClock - 2);
  if (reps >= 2 || b.state.halfMoveClock >= 100) return true;
  return b.material[Black].value <= 2384 && b.material[White].value <= 2384 &&
         (minor_piece_draw(b) || endgame_draw(b));
}

}  // namespace

int RootSearch::searchRoot(int alpha, int beta, int depth, const Move* excluded, int excludedCount) {
  ++stats->nodes;
  ++nodesSinceTimeCheck;
  const bool inCheck = board.checkStatus() == InCheck;
  const BoardState saved = board.state;

  rootGenerator->reorder(frames[0].bestMove);
  rootGenerator->exclude(excluded, excludedCount);

  NodeInfo* n = frames;
  node = n;
  n->splitNode = n;
  n->pv[0] = NullMove;
  n->pvLength = 0;
  n->cutoffs = 0;
  n->extensionFlags = 0;
  n->movesSearched = 0;
  n->nextBound = beta;
  n->beta = beta;
  n->alpha = alpha;
  n->best = alpha;
  n->eval = -MateScore;
  n->pruned = 0;
  n->ply = 0;
  n->depth = depth;
  n->splitPoint = nullptr;
  n->helpers = 0;
  n->generator = rootGenerator;
  nextSplitPoint = splitPoints;

  const bool splitting = options.search.ncpus > 1 &&
                         depth >= min_split_depth[board.material[board.sideToMove()].cappedLevel()];
  int served = 0;
  bool first = true;
  NodeInfo* child = n + 1;
  while (n->cutoffs == 0 && !stopped()) {
    const Move move = rootGenerator->nextMove(*n);
    if (move.isNull()) break;
    ++served;
    n->currentMove = move;
    stats->movesLeft = rootMoveCount - served;
    if (controller->uci && stats->elapsedTime != 0) write_current_move(*stats, move, served);
    if (move.flags() & (MoveMateRefuted | MoveSkip)) continue;

    board.doMove(move);
    ++n->movesSearched;
    // The first move gets the full window, every later one the zero window.
    int s = depth >= DepthUnit ? -searchChild(-n->nextBound, -n->alpha, 1, depth - DepthUnit, 0)
                               : -quiesceChild(-n->nextBound, -n->alpha, 1, 0);
    if (stopped() || n->cutoffs) {
      board.undoMove(move, saved);
      break;
    }
    if (!first && s > n->alpha && s < n->beta && !(child->flags & NodeInfo::ExactFlag))
      s = depth >= DepthUnit ? -searchChild(-n->beta, 1 - s, 1, depth - DepthUnit, 0)
                             : -quiesceChild(-n->beta, 1 - s, 1, 0);
    board.undoMove(move, saved);
    if (stopped() || n->cutoffs) break;

    // Mated within the iteration's plies whatever follows: not searched again.
    if (s <= iteration - MateScore)
      for (int i = 0; i < rootMoveCount; ++i)
        if (rootMoves[i] == move) rootMoves[i].addFlags(MoveMateRefuted);

    if (s > n->alpha && updateRootBest(n, n, move, s)) break;
    n->nextBound = n->alpha + 1;
    first = false;
    if (splitting && maybeSplit(board, n, 0, depth)) break;
  }
  unsplit(n);

  if (n->cutoffs) return n->best;
  if (n->movesSearched == 0) {
    if (rootMoveCount == 0) {
      rootState = inCheck ? Checkmate : Stalemate;
      n->best = inCheck ? -MateScore : drawScore(board);
    } else {
      n->best = drawOrEvaluate(board, alpha, beta, 0);
    }
  }
  return n->best;
}

int RootSearch::updateRootBest(NodeInfo* n, NodeInfo* searching, Move move, int score) {
  n->bestMove = move;
  n->best = score;
  // At the root every new best move becomes a killer, captures included.
  tables.addKiller(searching->currentMove, 0);
  n->best = n->alpha = score;
  if (score < n->beta) {
    updatePV(n, searching + 1, move, 0);
    return 0;
  }
  n->pv[0] = move;
  n->pvLength = 1;
  ++n->cutoffs;
  n->best = score;
  if (controller->uci) write_line("info score " + uci_score_text(score) + " lowerbound");
  return 1;
}

void RootSearch::unsplit(NodeInfo* n) {
  if (n->helpers) Search::unsplit(n);
}

void RootSearch::updateStats(int s, int alpha, int multipvIndex) {
  stats->elapsedTime = current_time() - startTime;
  stats->multipvIndex = multipvIndex;
  stats->depth = unsigned(iteration + 1);
  stats->score = s;
  // A fail low keeps the score shown by the pass before.
  if (!(s == alpha && iteration > 0)) stats->displayScore = s;
  stats->state = rootState;

  NodeInfo& root = frames[0];
  if (root.pv[0].isNull() || root.pvLength == 0) return;
  root.bestMove = root.pv[0];

  Board line(rootBoard);
  std::string text;
  const bool uci = controller->uci;
  int count = 0, reps = 0;
  bool ended = false;
  char moveText[MoveTextSize];
  while (count < root.pvLength && count < Statistics::MaxPV - 1 && !root.pv[count].isNull()) {
    const Move m = root.pv[count];
    if (uci)
      move_to_coord_text(m, moveText);
    else
      move_to_san(line, m, moveText);
    if (text.size() + std::strlen(moveText) > PVTextLimit) {
      ended = true;
      break;
    }
    stats->pv[count++] = m;
    text += moveText;
    text += ' ';
    line.doMove(m);
    if (line_ends_here(line, reps)) {
      ended = true;
      break;
    }
  }

  // A one-move line takes the reply the table knows, when it is legal there:
  // it becomes the move to ponder on.
  if (!ended && count == 1 && root.pvLength == 1 && controller->hashing) {
    HashProbeResult r = probe_hash_table(line.hashCodeWithReps(reps), iteration, 0, 0, 0, nullptr);
    if (r.kind != HashProbe::Miss) {
      const Move reply = r.entry.bestMove(line);
      if (!reply.isNull() && is_legal_move(line, reply)) {
        if (uci)
          move_to_coord_text(reply, moveText);
        else
          move_to_san(line, reply, moveText);
        if (text.size() + std::strlen(moveText) <= PVTextLimit) {
          stats->pv[count++] = reply;
          text += moveText;
        }
      }
    }
  }
  stats->pv[count] = NullMove;
  std::memcpy(stats->pvText, text.c_str(), text.size() + 1);
}

void RootSearch::post(const Board& b, Move best, int failLow, int failHigh) {
  std::lock_guard<std::mutex> guard(postLock);
  if (wasTerminated()) return;
  if (controller->talkLevel() == 1) {
    char line[128], move[MoveTextSize] = "", score[MoveTextSize];
    if (!failLow && !best.isNull()) move_to_san(b, best, move);
    score_to_text(stats->displayScore, score);
    std::snprintf(line, sizeof line, "%u\t%.2f\t%s%s\t%s\t%" PRIu64 "\n", stats->depth,
                  double(stats->elapsedTime) / 100.0, failLow ? " --" : move,
                  !failLow && failHigh && !best.isNull() ? "!" : "", score, uint64_t(stats->nodes));
    write_text(line);
  }
  if (background && !controller->uci) return;
  if (controller->post) controller->post(stats);
}
