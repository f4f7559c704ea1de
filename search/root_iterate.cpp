// The root search's start and its iterative deepening: the root draw test,
// the root move list, one pass per iteration and principal variation with
// aspiration windows, the rules that end the search early, and resigning.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <string>

#include "board/legal_move.h"
#include "board/notation.h"
#include "board/score.h"
#include "config/options.h"
#include "eval/evaluate.h"
#include "eval/recognised_draws.h"
#include "platform/clock.h"
#include "platform/output.h"
#include "search/aspiration.h"
#include "search/hash_table.h"
#include "search/multipv.h"
#include "search/root_search.h"
#include "search/search_controller.h"
#include "search/statistics.h"
#include "tablebase/tablebase.h"

namespace {

// Runs a whole search from the root position. init takes the board and must come first;
// startSearch stores the limits, returns at once for a drawn position, and otherwise builds the
// root moves and calls iterate. That deepens step by step, and searchLine repeats the root search
// with wider windows until the score fits, then decides whether going on is worthwhile. Results
// travel through the statistics record and frames[0], whose best move is returned. Resigning is
// judged last, from the finished statistics.
bool game_over_state(int state) {
  return state == Checkmate || state == Stalemate || state == DrawAtRoot || state == Resigns;
}

bool root_draw(const Board& b) { return b.repetitionDraw() || minor_piece_draw(b); }

// Percentages and ratios of the statistics block; 0 when nothing was counted.
double ratio(double part, double whole) { return whole != 0 ? part / whole : 0.0; }

}  // namespace

void RootSearch::debug(const std::string& text) const {
  if (controller && controller->talkLevel() == 3) write_line(text);
}

void RootSearch::init(const Board& b) {
  board = b;
  // Stored scores may come from a time when the hundred half-move draw was still far off, so close
  // to it the table starts empty.
  if (b.state.halfMoveClock >= 90) clear_hash_table();
  // startSearch does not reset these two flags or the start time, so init has to run before it.
  terminated = 0;
  stopNow = 0;
  timeExtensions = 0;
  startTime = current_time();
}

Move RootSearch::startSearch(const SearchLimits& limits, Statistics* s, const Move* excluded, int excludedCount) {
  controller->setTalkLevel(limits.talk);
  timeTarget = limits.target;
  extraTime = limits.extra;
  const int limit = limits.plyLimit;
  plyLimit = limit <= 0 ? limit : std::min(limit - 1, PlyLimit);
  searchType = limits.type;

  exclusionCount = std::clamp(excludedCount, 0, MaxExclusions);
  std::copy(excluded, excluded + exclusionCount, exclusions);

  rootState = NormalState;
  stats = s;
  stats->clear();
  node = frames;
  for (auto& counter : eval_counters) counter = 0;
  nullReduction = options.search.null_depth_reduction * DepthUnit;
  background = limits.background;
  rootBoard = board;
  frames[0].bestMove = NullMove;

  // A UCI interface asks for a move in every position, so there a drawn root
  // with a move to play is searched like any other.
  const bool drawClaimed = root_draw(board) && !(controller->uci && !first_legal_move(board).isNull());
  if (drawClaimed) {
    stats->state = DrawAtRoot;
    stats->score = drawScore(board);
  } else {
    Root_Move_Generator generator(board, &tables, rootMoves);
    buildRootMoves(generator);
    iterate();
    rootGenerator = nullptr;
  }

  stats->gameOver = game_over_state(stats->state);
  if (!controller->uci && !stats->gameOver && options.search.can_resign && stats->depth >= 2) {
    if (resigning_score(stats->displayScore, options.search.resign_threshold)) {
      stats->state = Resigns;
      stats->gameOver = 1;
    }
  }
  if (controller->talkLevel() == 1) printStatistics();
  return frames[0].bestMove;
}

void RootSearch::iterate() {
  const Board rootCopy(rootBoard);
  time_check_interval = InitialTimeCheckInterval;
  computerSide = board.sideToMove();
  setStop(0);
  nodesSinceTimeCheck = 0;
  lastProgressTime = 0;

  bool tablebaseHit = false;
  const int men = board.material[Black].men + board.material[White].men;
  if (options.search.use_tablebases && men <= tb_max_men) {
    ++stats->tbProbes;
    int score;
    if (tb_probe(board, score, 0)) {
      ++stats->tbHits;
      tablebaseHit = true;
      debug("(debug) tb hit, score=" + std::to_string(score));
    }
  }

  stats->score = stats->displayScore = display_eval(board, *this);
  if (searchType != FixedDepth) plyLimit = 64;
  frames[0].bestMove = NullMove;
  iteration = 0;
  lastPassScore = 0;
  lastResult.valid = false;
  firstLineResult.valid = false;

  const int lines = multipv_count();
  while (iteration <= plyLimit && !stopped() && !stopNowSet()) {
    if (!controller->fixedExclusions) exclusionCount = 0;
    for (int line = 0; line < lines; ++line) {
      if (searchLine(line, lines, rootCopy, tablebaseHit)) break;
      // A stopped search has nothing to give the lines still to come.
      if (stopped() || stopNowSet()) break;
    }
    ++iteration;
  }

  // Several lines answer with the first, as its last complete pass left it.
  if (lines > 1 && firstLineResult.valid) {
    firstLineResult.restore(*stats);
    frames[0].bestMove = firstLineResult.best;
  }
}

void RootSearch::reportLastResult() {
  // The move played stays the root's best: the last result is reported only
  // when it speaks of that move.
  if (lastResult.valid && lastResult.best == frames[0].bestMove) lastResult.restore(*stats);
}

bool RootSearch::searchLine(int line, int lineCount, const Board& rootCopy, bool tablebaseHit) {
  AspirationWindow window;
  window.open(iteration, lastPassScore);
  int researches = 0;
  int previousScore = -MateScore;
  Move previousBest = NullMove;

  if (background && controller->talkLevel() == 3) {
    std::ostringstream move;
    print_move(move, frames[0].bestMove);
    debug("(debug) " + std::to_string(iteration) + ". move=" + move.str() +
          " score=" + std::to_string(frames[0].best));
  }

  int s;
  for (;;) {
    const int alpha = window.alpha, beta = window.beta;
    s = searchRoot(alpha, beta, iteration * DepthUnit, exclusions, exclusionCount);
    const bool cut = stopped();
    lastPassScore = s;
    updateStats(s, alpha, line);
    // A score inside the window is a result: of a whole pass, or of the part
    // that a stop left once a move had beaten alpha.  A bound is none.
    const NodeInfo& rootNode = frames[0];
    const bool found = rootNode.pvLength > 0 && !rootNode.pv[0].isNull();
    const bool result = s > alpha && s < beta && (!cut || found);
    if (result) {
      lastResult.save(*stats, rootNode.bestMove);
      if (line == 0 && !cut) firstLineResult.save(*stats, rootNode.bestMove);
    }

    if (iteration == 0 && !controller->uci && root_draw(rootCopy)) {
      debug("(debug) draw, terminating");
      terminate();
    } else if (rootMoveCount == 1 && iteration >= 2 &&
               !(options.search.can_resign &&
                 display_centipawns(stats->displayScore) <= options.search.resign_threshold)) {
      debug("(debug) single legal move, terminating");
      terminate();
    }

    if (!wasTerminated() && (rootState == Checkmate || rootState == Stalemate)) {
      debug("(debug) terminating due to checkmate or statemate, state=" + std::to_string(rootState));
      terminate();
      break;
    }

    if (stats->elapsedTime > 100) {
      const uint64_t k = background ? 200 : 500;
      const uint64_t interval = uint64_t(stats->nodes) * k / (uint64_t(stats->elapsedTime) * 36);
      time_check_interval = int(std::min<uint64_t>(interval, uint64_t(INT32_MAX)));
    }

    if (!stopped()) {
      const int t = checkTime(board, iteration);
      setStop(t);
      if (t) debug("(debug) time up");
      if (controller->terminate && controller->terminate(stats)) {
        debug("(debug) terminating due to program or user input");
        terminate();
      }
    }

    // An identical re-search has nothing new to report, nor a pass that the
    // stop cut short before it had a result.
    const bool repeated = researches > 0 && s == previousScore && frames[0].bestMove.low == previousBest.low;
    if (!repeated && (result || !cut)) post(board, frames[0].bestMove, s <= alpha, s >= beta);

    if (stopped()) {
      // A bound whose re-search the stop forbids is no result either.
      if (!result && lineCount == 1) reportLastResult();
      break;
    }
    // The move that failed high is searched first: it is the root's best move.
    if (!window.widen(s)) break;
    ++researches;
    previousScore = s;
    previousBest = frames[0].bestMove;
  }

  // The next line searches the other moves.
  if (lineCount > 1 && exclusionCount < MaxExclusions) exclusions[exclusionCount++] = frames[0].pv[0];

  const int men = board.material[Black].men + board.material[White].men;
  if (tablebaseHit && men < 6 && iteration >= 3 && !frames[0].pv[0].isNull()) {
    debug("(debug) terminating, tablebase hit");
    terminate();
    return true;
  }
  if (s < 2 * iteration - MateScore) {
    debug("(debug) terminating, low score");
    terminate();
    return true;
  }
  if (s >= MateScore - 1 - 2 * iteration && iteration >= 2) {
    debug("(debug) terminating, high score");
    terminate();
    return true;
  }
  return false;
}

void RootSearch::printStatistics() const {
  const Statistics& s = *stats;
  const uint64_t n = s.nodes, q = s.qNodes;
  std::string block;
  // One buffer serves all the lines: it is appended to the block before the next use, and snprintf
  // cuts off what does not fit.
  char line[256];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof line, format, values...);
    block += line;
  };
  if (s.elapsedTime > 0) {
    s.npsText(line, sizeof line);
    block += line;
    block += " nodes/second.\n";
  }
  // The node count includes the quiescence nodes, so they are subtracted to get the regular ones.
  add("%" PRIu64 " regular nodes, %" PRIu64 " quiescence nodes.\n", n - q, q);
  // The casts are needed because variadic arguments are not converted to fit the format, and
  // PRIu64 expects exactly a uint64_t.
  add("%" PRIu64 " searches of hash table, %" PRIu64 " successful", uint64_t(s.hashProbes), uint64_t(s.hashHits));
  if (s.hashProbes)
    add(" (%.0f percent).", 100.0 * double(s.hashHits) / double(s.hashProbes));
  block += '\n';
  add("%" PRIu64 " hash entries inserted, %" PRIu64 " entries replaced, %" PRIu64 " inserts failed.\n",
      uint64_t(s.hashInserts), uint64_t(s.hashReplaced), uint64_t(s.hashFailed));
  add("null cutoffs: %" PRIu64, uint64_t(s.nullCutoffs));
  if (n) add(" (%.0f%%)", 100.0 * double(s.nullCutoffs) / double(n));
  block += '\n';
  add("pruning: %" PRIu64 " moves (futility), %" PRIu64 " nodes razored\n", uint64_t(s.futilityPrunes),
      uint64_t(s.razoredNodes));
  add("extensions: %" PRIu64 " check, %" PRIu64 " recapture, %" PRIu64 " pawn, \n", uint64_t(s.checkExtensions),
      uint64_t(s.recaptureExtensions), uint64_t(s.pawnExtensions));
  add("            %" PRIu64 " threat, %" PRIu64 " forced move.\n", uint64_t(s.threatExtensions),
      uint64_t(s.forcedExtensions));
  add("%d tablebase probes, %d tablebase hits\n", int(s.tbProbes), int(s.tbHits));
  add("%" PRIu64 " splits, average thread usage=%.2f\n", uint64_t(s.splits),
      ratio(double(s.threadsBusy), double(s.threadSamples)));
  auto rate = [](EvalCounter hits, EvalCounter probes) {
    // ratio returns 0 when nothing was probed, so an unused table shows 0.00% and no division by
    // zero occurs.
    return 100.0 * ratio(double(eval_counters[hits]), double(eval_counters[probes]));
  };
  add("position hash hit rate = %.2f%%\n", rate(PositionHashHits, PositionalCalls));
  add("pawn hash hit rate     = %.2f%%\n", rate(PawnHashHits, PawnHashProbes));
  add("king/pawn hash hit rate= %.2f%%\n", rate(KingPawnHashHits, KingPawnHashProbes));
  add("king cover hash hit rate= %.2f%%\n", rate(KingCoverHashHits, KingCoverHashProbes));
  if (eval_counters[LazyChances] != 0)
    add("lazy cutoff in eval    = %.2f%%\n", rate(LazyCutoffs, LazyChances));
  write_text(block);
}
