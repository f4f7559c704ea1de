#include "tests/support/search_harness.h"

#include <sstream>

#include "board/fen.h"
#include "board/legal_move.h"
#include "board/move_generator.h"
#include "board/notation.h"
#include "eval/evaluate.h"
#include "frontend/options.h"
#include "search/root_search.h"
#include "search/search_controller.h"

SearchController& test_controller() {
  static SearchController* controller = new SearchController;
  return *controller;
}

bool board_from_fen(const std::string& fen, Board& board) {
  if (!parse_fen(board, fen.c_str())) return false;
  std::istringstream fields(fen);
  std::string field;
  for (int i = 0; i < 4 && fields >> field; ++i) {}
  int clock = 0;
  if (fields >> clock && clock > 0) {
    // Earlier positions unknown to us: hashes that match no position.
    const uint64_t current = board.hashCode();
    board.repetitionNext = board.repetitionList;
    for (int i = 0; i < clock; ++i) board.appendRepetition(0);
    board.appendRepetition(current);
    board.state.halfMoveClock = clock;
  }
  return true;
}

bool play_moves(Board& board, const std::vector<std::string>& moves) {
  for (const std::string& text : moves) {
    const Move m = parse_move(board, text.c_str());
    if (m.isNull()) return false;
    board.doMove(m);
  }
  return true;
}

std::string coord(Move m) {
  char text[MoveTextSize];
  move_to_coord_text(m, text);
  return text;
}

bool line_is_legal(const Board& position, const std::vector<Move>& line) {
  Board b(position);
  for (Move m : line) {
    const Move legal = find_legal_move(b, m);
    if (legal.isNull()) return false;
    b.doMove(legal);
  }
  return true;
}

namespace {

// What the start of every search does to the root search.
void prepare(RootSearch& rs, const Board& position, Statistics& stats) {
  rs.board = position;
  rs.terminated = 0;
  rs.stopNow = 0;
  rs.setStop(0);
  rs.stats = &stats;
  stats.clear();
  rs.node = rs.frames;
  for (auto& counter : eval_counters) counter = 0;
  rs.nullReduction = options.search.null_depth_reduction * DepthUnit;
  rs.rootBoard = rs.board;
  rs.frames[0].bestMove = NullMove;
  rs.frames[0].currentMove = NullMove;
  rs.computerSide = rs.board.sideToMove();
  rs.iteration = 0;
  time_check_interval = InitialTimeCheckInterval;
  rs.nodesSinceTimeCheck = 0;
}

}  // namespace

SearchResult search_fixed_depth(const Board& position, int plies) {
  SearchController& sc = test_controller();
  RootSearch& rs = *sc.getRootSearch();
  sc.advanceHashAge();
  SearchResult result;
  prepare(rs, position, result.stats);

  Root_Move_Generator gen(rs.board, &rs.tables, rs.rootMoves);
  rs.buildRootMoves(gen);
  NodeInfo& top = rs.frames[0];
  const bool inCheck = rs.board.checkStatus() == InCheck;
  const BoardState saved = rs.board.state;

  for (int i = 0; i < plies; ++i) {
    rs.iteration = i;
    gen.reorder(top.bestMove);
    top.alpha = top.best = -MateScore;
    top.beta = top.nextBound = MateScore;
    top.ply = 0;
    top.depth = DepthUnit * i;
    top.pvLength = 0;
    top.movesSearched = 0;
    Move best = NullMove;
    for (Move m = gen.nextMoveUnlocked(); !m.isNull(); m = gen.nextMoveUnlocked()) {
      if (m.flags() & (MoveSkip | MoveMateRefuted)) continue;
      top.currentMove = m;
      rs.board.doMove(m);
      const int r = i == 0 ? rs.quiesceChild(-top.beta, -top.alpha, 1, 0)
                           : rs.searchChild(-top.beta, -top.alpha, 1, top.depth - DepthUnit, 0);
      rs.board.undoMove(m, saved);
      if (r == IllegalScore) continue;
      ++top.movesSearched;
      const int v = -r;
      if (v > top.alpha) {
        top.alpha = top.best = v;
        best = m;
        rs.updatePV(&top, &rs.frames[1], m, 0);
      }
    }
    if (top.movesSearched == 0) top.best = inCheck ? -MateScore : rs.drawScore(rs.board);
    top.bestMove = best;
    result.depth = i + 1;
  }
  result.score = top.best;
  result.bestMove = top.bestMove;
  for (int i = 0; i < top.pvLength; ++i) result.pv.push_back(top.pv[i]);
  return result;
}

SearchResult search_fixed_depth(const std::string& fen, int plies) {
  Board board;
  if (!board_from_fen(fen, board)) return SearchResult();
  return search_fixed_depth(board, plies);
}

int search_child_score(const Board& position, int depth, int alpha, int beta, int qdepth) {
  SearchController& sc = test_controller();
  RootSearch& rs = *sc.getRootSearch();
  sc.advanceHashAge();
  static Statistics stats;
  prepare(rs, position, stats);
  rs.frames[0].alpha = -beta;
  rs.frames[0].beta = -alpha;
  return depth >= 0 ? rs.searchChild(alpha, beta, 1, depth, 0) : rs.quiesceChild(alpha, beta, 1, qdepth);
}
