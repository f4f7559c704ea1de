/*
 * Runs input lines outside the search monitor, including those that check_command queued while a
 * search was running. do_command offers a line to the UCI handlers first when that mode is on,
 * then to one chain of console and xboard words, and takes what is left as a move. The handlers
 * work on globals that the monitor also changes during a search, so a value checked before a
 * search may differ after it. The controller's callbacks and the search files are set up here as
 * well.
 */
#include "frontend/commands.h"

#include <cstdio>
#include <sstream>

#include "board/board.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "book/book_reader.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "frontend/check_command.h"
#include "frontend/command_args.h"
#include "frontend/console.h"
#include "frontend/edit_mode.h"
#include "frontend/eval_command.h"
#include "frontend/execute_move.h"
#include "frontend/game_state.h"
#include "frontend/globals.h"
#include "frontend/help.h"
#include "frontend/hint.h"
#include "frontend/move_road.h"
#include "frontend/option_line.h"
#include "frontend/pending.h"
#include "frontend/ponder.h"
#include "frontend/search_files.h"
#include "frontend/search_output.h"
#include "frontend/send_move.h"
#include "frontend/test_command.h"
#include "frontend/uci.h"
#include "frontend/undo_move.h"
#include "frontend/xboard_actions.h"
#include "platform/output.h"
#include "records/load_position.h"
#include "records/log.h"
#include "records/pgn.h"
#include "records/test_suite.h"
#include "search/driver.h"
#include "search/search_controller.h"
#include "tablebase/tablebase.h"

Statistics search_stats;
Statistics ponder_stats;
bool position_refused = false;

namespace {

const char* const VersionText = "10.3 QX";

// Clock settings and ratings are not among the things reset here, so a "level" sent before "new"
// is not cleared by these lines.
void new_game(Board& board) {
  // Has to come first, while the log and the move list still hold the old game.
  save_game();
  board.reset();
  game_log->clear();
  if (!uci_mode) game_log->writeHeader();
  // The engine takes Black in a new game until "white" or another command changes that.
  computer_plays_white = false;
  force_mode = 0;
  game_over = 0;
  test_mode = 0;
  opponent_is_computer = 0;
  search_stats.clear();
  ponder_stats.clear();
  last_stats.clear();
  last_move = NullMove;
  move_image.clear();
  game_moves->clear();
  predicted_move = NullMove;
  pondering = 0;
  ponder_hit = false;
  setboard_fen.clear();
  position_refused = false;
  // Without a controller there is nothing to register with, and install_callbacks uses the pointer
  // unchecked.
  if (search_controller) {
    install_callbacks();
    search_controller->registerPending(add_pending);
  }
  start_search_files();
  if (ics_mode) write_line(std::string("kib Hello from Tavrin ") + VersionText);
}

void announce_features() {
  const int cpus = options.search.ncpus;
  write_line(text_printf("feature name=1 setboard=1 san=1 usermove=1 ping=1 ics=1 playother=0 analyze=1 "
                         "myname=\"Tavrin %s (%d %s)\"",
                         VersionText, cpus, cpus > 1 ? "cpus" : "cpu"));
  ++xboard_mode;
  // In the xboard protocol "done=0" asks the interface to wait for more features. It goes out
  // before the files are opened, which may take longer than the usual timeout, and "done=1" ends
  // the wait.
  write_line("feature done=0");
  start_search_files();
  write_line("feature done=1");
}

void show_book_moves(Board& board) {
  Move moves[BookReader::MaxBookMoves];
  int weights[BookReader::MaxBookMoves];
  int count = 0;
  // With the book switched off or not opened, count stays 0 and the answer is the same as for a
  // position without book moves.
  if (options.book.book_enabled && book_reader) count = book_reader->bookMoves(board, moves, weights, 20);
  if (count == 0) {
    write_text("\tNo book moves for this position.\n\n");
    return;
  }
  std::string text;
  for (int i = 0; i < count; ++i) {
    char san[16];
    move_to_san(board, moves[i], san);
    text += text_printf("\t%s %d\n", san, weights[i]);
  }
  write_text(text + "\n");
}

// A refused position changes nothing: board, FEN tag, log and move list
// stay as they were.  An accepted one starts a game of its own.
void set_board(const std::string& fen, Board& board) {
  // load_position reads from a stream, so the FEN is handed over as a complete line.
  std::istringstream in(fen + "\n");
  if (!load_position(in, board)) {
    write_line(xboard_mode ? "tellusererror Illegal position" : "Illegal position");
    position_refused = true;
    return;
  }
  // Stored only after the position has loaded, so the tag belongs to the position on the board.
  setboard_fen = fen;
  position_refused = false;
  game_log->clear();
  game_moves->clear();
}

void resign_game() {
  write_line("(debug) setting log result");
  game_log->setResult(computer_plays_white ? "0-1" : "1-0");
  write_line("(debug) set log result");
}

void go(Board& board) {
  // Cleared even if the position was refused and no search follows.
  force_mode = 0;
  if (position_refused) return;
  Move move = search(search_controller, board, &search_stats);
  // The monitor sets force_mode and stops the search when "force" arrives, so the flag is read
  // again here. The move found is then dropped instead of being played.
  if (!force_mode) send_move(board, move, search_stats);
}

}  // namespace

void install_callbacks() {
  // The overload of check_command without a search argument is chosen here. It passes the
  // monitor's requests on to the controller itself.
  search_controller->registerMonitor(check_command);
  search_controller->registerPost(post_output);
  search_controller->installSink(front_end_sink());
}

void start_search_files() {
  // Both "new" and "protover" lead here, whichever comes first. The counter makes later calls
  // return at once.
  if (search_files_started != 0) return;
  init_search_files();
  ++search_files_started;
  // Read after init_search_files, and reported on stderr to keep the message out of standard
  // output.
  if (tb_max_men != 0)
    std::fprintf(stderr, "found %d-man tablebases in directory %s\n", tb_max_men,
                 options.search.tablebase_location.c_str());
}

// The order of the tests matters, because many of them match only the beginning of a line. A new
// word must stand before any shorter prefix that would catch it, and before the final move branch.
// A word that can also arrive during a search needs a row in the monitor's table too.
bool do_command(const std::string& line, Board& board) {
  if (trace) {
    write_line("(debug) do_command: " + line);
    if (uci_mode) {
      game_log->write(line.c_str());
      game_log->endLine();
    }
  }

  // The mode is the one in force when the line came: "uci" switches it.
  const bool uci = uci_mode != 0;
  if (is_word(line, "uci")) {
    uci_start();
    return true;
  }
  bool keepRunning = true;
  // A true result means the line was handled, and keepRunning then carries the answer for the
  // caller. It starts as true, so only a handler that clears it ends the engine.
  if (uci && uci_setup_command(line, board, keepRunning)) return keepRunning;
  // "test" and "eval" stand between the two UCI handlers, so they work in either mode unless the
  // setup handler takes the line first.
  if (starts_with_word(line, "test")) {
    test_command(text_from(line, 5), board);
    return true;
  }
  if (starts_with_word(line, "eval")) {
    eval_command(text_from(line, 4), board);
    return true;
  }
  if (uci && uci_search_command(line, board)) return true;

  if (is_word(line, "help")) {
    print_help();
  } else if (is_word(line, "quit") || is_word(line, "end")) {
    // Also reached by a "quit" that the monitor queued when it stopped the search.
    return false;
  } else if (is_word(line, "new")) {
    new_game(board);
  } else if (starts_with_word(line, "protover")) {
    announce_features();
  } else if (is_word(line, "computer")) {
    computer_action();
  } else if (starts_with_word(line, "ping")) {
    // "ping 7" is answered with "pong 7". A ping that the monitor could not answer during the
    // engine's own search is queued and gets its reply here.
    write_line("pong " + text_from(line, 5));
  } else if (starts_with_word(line, "ics")) {
    // "ics -" says the interface is not on a server.
    ics_host = text_from(line, 4);
    // An empty host stands for no server.
    if (ics_host == "-") ics_host.clear();
  } else if (is_word(line, "hint")) {
    show_hint(board);
  } else if (is_word(line, "bk")) {
    show_book_moves(board);
  } else if (is_word(line, "depth")) {
  } else if (starts_with_word(line, "level")) {
    level_action(text_from(line, 6));
  } else if (starts_with_word(line, "st ")) {
    // The blank is part of the word, so other words that begin with the same two letters do not
    // match.
    st_action(text_from(line, 3));
  } else if (starts_with_word(line, "sd ")) {
    sd_action(text_from(line, 3));
  } else if (starts_with_word(line, "time")) {
    time_action(text_from(line, 5));
  } else if (starts_with_word(line, "otim")) {
    otim_action(text_from(line, 4));
  } else if (is_word(line, "post")) {
    post_action(true);
  } else if (is_word(line, "nopost")) {
    post_action(false);
  } else if (starts_with_word(line, "result")) {
    // The result is entered before the game is saved, and the move list is cleared only after
    // that.
    game_log->setResult(text_from(line, 7));
    save_game();
    game_over = 1;
    game_moves->clear();
  } else if (is_word(line, "savegame")) {
  } else if (is_word(line, "remove")) {
    // Two half-moves are taken back, one of each side, so the same side is to move again.
    undo_game_move(board);
    undo_game_move(board);
  } else if (is_word(line, "undo")) {
    undo_game_move(board);
  } else if (is_word(line, "resign")) {
    resign_game();
  } else if (is_word(line, "draw")) {
    draw_action(board);
  } else if (starts_with_word(line, "setboard")) {
    set_board(text_from(line, 9), board);
  } else if (is_word(line, "edit")) {
    if (edit_board(board))
      position_refused = false;
    else
      write_line(xboard_mode ? "tellusererror Illegal position" : "Illegal position");
  } else if (is_word(line, "analyze")) {
    // Already analysing: the analysis goes on as it is.
    if (!analyze_mode) {
      // Set before the loop starts because the monitor consults it while analysing: a ping is
      // answered at once, and a second "analyze" is ignored. "quit" clears it there.
      analyze_mode = 1;
      analysis_loop(board);
    }
  } else if (is_word(line, "exit")) {
    analyze_mode = 0;
  } else if (is_word(line, ".")) {
  } else if (is_word(line, "go")) {
    go(board);
  } else if (is_word(line, "easy")) {
    easy_action(true);
  } else if (is_word(line, "hard")) {
    easy_action(false);
  } else if (is_word(line, "white")) {
    computer_plays_white = true;
  } else if (is_word(line, "black")) {
    computer_plays_white = false;
  } else if (starts_with_word(line, "name")) {
    name_action(text_from(line, 5));
  } else if (starts_with_word(line, "bogus")) {
  } else if (starts_with_word(line, "force")) {
    force_mode = 1;
  } else if (starts_with_word(line, "rating")) {
    set_rating(line);
  } else if (starts_with_word(line, "accepted") || starts_with_word(line, "computer")) {
  } else if (starts_with_word(line, "option")) {
    set_option_line(text_from(line, 7));
  } else if (starts_with_word(line, "usermove")) {
    move_command(text_from(line, 9), board, true);
  } else {
    // Any line no test above has claimed is tried as a move, mistyped commands included.
    move_command(line, board, false);
  }
  return true;
}
