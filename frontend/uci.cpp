#include "frontend/uci.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/legal_move.h"
#include "board/limits.h"
#include "board/move_list.h"
#include "config/engine_state.h"
#include "config/input_limits.h"
#include "config/options.h"
#include "frontend/command_args.h"
#include "frontend/commands.h"
#include "frontend/console.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/ponder.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "frontend/uci_parse.h"
#include "platform/output.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "search/thread_pool.h"

int uci_stop_count = 0;
int uci_ponderhit_count = 0;

namespace {

// A ponder search that ended by itself keeps its result (in ponder_move and
// ponder_stats) until "stop" or "ponderhit" asks for it.  Each "go" answers
// once, so the result is let go when it is sent, and when a new position or
// search makes it stale.
bool result_held = false;
// The position a held result was searched in, once a new position has
// replaced it on the game board: the result still goes out at "stop", as a
// move of that position.
std::optional<Board> held_position;

void keep_held_position(const Board& board) {
  if (result_held && !held_position) held_position = board;
}

// An option's number is brought into the range the engine announced; text
// that is no number reads as 0 first.
void set_option(const UciOption& option) {
  const std::string& name = option.name;
  const std::string& value = option.value;
  if (name == "Hash") {
    options.search.hash_table_size = int(number_or_zero(value, MinHashMegabytes, MaxHashMegabytes)) * 1000;
    if (search_controller) search_controller->initHash();
  } else if (name == "Ponder") {
    easy_mode = value != "true";
  } else if (name == "NalimovCache") {
    options.search.tb_cache_size = int(number_or_zero(value, 1, MaxTablebaseCache)) * 1000;
  } else if (name == "NalimovPath") {
    options.search.tablebase_location = value;
  } else if (name == "OwnBook") {
    options.book.book_enabled = value == "true";
  } else if (name == "MultiPV") {
    options.search.MultiPV = int(number_or_zero(value, 1, MaxMultiPV));
    search_stats.multipvIndex = 0;
  } else if (name == "Threads") {
    const int threads = int(number_or_zero(value, 1, MaxThreads));
    options.search.ncpus = threads;
    if (search_controller) search_controller->setThreadCount(threads);
  }
}

// The moves of a "position" line, each only when it is legal where it is
// played; the first that is not ends the list.
void make_position_moves(const char* cursor, Board& board) {
  std::string token;
  while (next_token(cursor, token)) {
    const Move move = find_legal_move(board, uci_token_move(board, token));
    if (move.isNull()) {
      write_line("info string illegal move in position command: " + token);
      return;
    }
    const BoardState before = board.state;
    board.doMove(move);
    game_moves->addMove(board, before, move, std::string());
  }
}

// "position startpos|fen FEN [moves ...]".  A FEN that is no legal position
// is refused whole: the board, the move list and the moves stay as they were.
void set_position(const std::string& line, Board& board) {
  keep_held_position(board);
  if (!result_held) ponder_move = NullMove;
  if (line.size() <= 9) return;
  std::string rest = line.substr(9);
  if (starts_with_word(rest, "startpos")) {
    board.reset();
    game_moves->clear();
    rest = rest.size() > 9 ? rest.substr(9) : std::string();
  } else if (starts_with_word(rest, "fen")) {
    const std::string text = rest.size() > 4 ? rest.substr(4) : std::string();
    const size_t moves = text.find(" moves");
    trace_line("(debug) read fen");
    if (!parse_fen(board, text.substr(0, moves).c_str())) {
      write_line("info string illegal position");
      return;
    }
    position_refused = false;
    game_moves->clear();
    rest = moves == std::string::npos ? std::string() : text.substr(moves + 1);
  }
  if (starts_with_word(rest, "moves")) make_position_moves(rest.c_str() + 5, board);
}

// The answer to a ponder search.  A held move is played only where it is
// still legal: lines of the other protocols may have changed the game
// board since.
void send_ponder_result(Board& board) {
  if (held_position) {
    // Only the answer goes out: the game board holds the new position.
    const Board searched = *held_position;
    held_position.reset();
    const Move move = uci_answer_move(searched, find_legal_move(searched, ponder_move));
    post_final_stats(ponder_stats);
    write_line(uci_bestmove_line(searched, move, move == ponder_move ? ponder_stats.pv[1] : NullMove));
  } else {
    if (!ponder_move.isNull() && !is_legal_move(board, ponder_move)) ponder_move = NullMove;
    post_final_stats(ponder_stats);
    send_move(board, ponder_move, ponder_stats);
  }
  ponder_move = NullMove;
  result_held = false;
}

// A ponder search, or a search without end, that ends before the interface
// asks for its move keeps the move until "stop" or "ponderhit".
void go(const std::string& line, Board& board) {
  // The answer to the last "go" goes out before a new search starts.
  if (result_held) send_ponder_result(board);
  const GoRequest request = read_go_tokens(line, board.sideToMove());
  force_mode = 0;
  result_held = false;
  if (request.ponder) {
    // The interface has made the move pondered on: the game board is the
    // position to search.
    ponder(board, NullMove, NullMove, 1);
  } else {
    const Move move = search(search_controller, board, &search_stats);
    if (!request.infinite) {
      post_final_stats(search_stats);
      send_move(board, move, search_stats);
      return;
    }
    ponder_move = move;
    ponder_stats = search_stats;
  }
  if (uci_stop_count != 0 || uci_ponderhit_count != 0)
    send_ponder_result(board);
  else
    result_held = true;
}

void idle_stop(Board& board) {
  if (result_held) send_ponder_result(board);
}

}  // namespace

void uci_start() {
  uci_mode = 1;
  verbose = 1;
  options.learning.position_learning = 0;
  options.learning.score_learning = 0;
  write_text(text_printf(
      "id name Tavrin 10.3 QX (SMP)\n"
      "id author Tavrin developers\n"
      "option name Hash type spin default 8 min %d max %d\n"
      "option name Ponder type check default false\n"
      "option name NalimovPath type string\n"
      "option name NalimovCache type spin default 1 min 1 max %d\n"
      "option name MultiPV type spin default 1 min 1 max %d\n"
      "option name OwnBook type check default true\n"
      "option name Threads type spin default %d min 1 max %d\n"
      "uciok\n",
      MinHashMegabytes, MaxHashMegabytes, MaxTablebaseCache, MaxMultiPV, options.search.ncpus,
      MaxThreads));
}

bool uci_setup_command(const std::string& line, Board& board, bool& keepRunning) {
  if (line == "quit") {
    // Every "go" has its answer, also when the interface leaves without
    // asking for it.
    idle_stop(board);
    keepRunning = false;
  } else if (starts_with_word(line, "setoption")) {
    const UciOption option = parse_setoption(line);
    if (!option.name.empty()) set_option(option);
  } else if (line == "ucinewgame") {
    keep_held_position(board);
    do_command("new", board);
  } else if (line == "isready") {
    start_search_files();
    write_line("readyok");
  } else if (starts_with_word(line, "position")) {
    set_position(line, board);
  } else {
    return false;
  }
  return true;
}

bool uci_search_command(const std::string& line, Board& board) {
  if (line == "stop") {
    idle_stop(board);
  } else if (starts_with_word(line, "go")) {
    go(line, board);
  } else if (line == "ponderhit") {
    ++uci_ponderhit_count;
    idle_stop(board);
  } else {
    return false;
  }
  return true;
}
