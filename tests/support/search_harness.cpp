/*
 * Gives tests a shared search controller, boards set up from FEN and move lists, and two ways into
 * the search. Fixed-depth searches go through findBestMove and come back as a SearchResult.
 * search_child_score instead resets the root search itself and runs one child or quiescence search
 * with a chosen window. Both use the controller from test_controller, so calls share its state.
 */
#include "tests/support/search_harness.h"

#include <sstream>

#include "board/fen.h"
#include "board/legal_move.h"
#include "board/move_generator.h"
#include "board/notation.h"
#include "config/options.h"
#include "eval/evaluate.h"
#include "search/root_search.h"
#include "search/search_controller.h"

// Built on first use and never deleted, so its destructor does not run at program exit.
SearchController& test_controller() {
  static SearchController* controller = new SearchController;
  return *controller;
}

bool board_from_fen(const std::string& fen, Board& board) {
  if (!parse_fen(board, fen.c_str())) return false;
  std::istringstream fields(fen);
  std::string field;
  // Skips placement, side to move, castling and en passant. The fifth field is the half-move
  // clock; without it the board stays as parse_fen left it.
  for (int i = 0; i < 4 && fields >> field; ++i) {}
  int clock = 0;
  if (fields >> clock && clock > 0) {
    // Earlier positions unknown to us: hashes that match no position.
    const uint64_t current = board.hashCode();
    board.repetitionNext = board.repetitionList;
    // A clock of 3 appends three zeros and then the current hash, four entries in all.
    for (int i = 0; i < clock; ++i) board.appendRepetition(0);
    board.appendRepetition(current);
    board.state.halfMoveClock = clock;
  }
  return true;
}

// When a move is refused, the moves before it stay played on the board.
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
  SearchResult result;
  const Move best = test_controller().findBestMove(position, FixedDepth, 0, 0, plies, 0, 0, &result.stats, 0);
  result.depth = int(result.stats.depth);
  result.score = result.stats.score;
  result.bestMove = best;
  for (int i = 0; i < Statistics::MaxPV && !result.stats.pv[i].isNull(); ++i) result.pv.push_back(result.stats.pv[i]);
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
  // Static because rs.stats still points here after the return.
  static Statistics stats;
  prepare(rs, position, stats);
  // Frame 0 is the parent, so it holds the child's window negated and swapped: alpha 10 and beta
  // 50 give -50 and -10.
  rs.frames[0].alpha = -beta;
  rs.frames[0].beta = -alpha;
  return depth >= 0 ? rs.searchChild(alpha, beta, 1, depth, 0) : rs.quiesceChild(alpha, beta, 1, qdepth);
}
