/*
 * Turns a search result into a move played in the game. send_move settles which move to send,
 * writes its log entry and its texts while the board still shows the position before it, makes the
 * move, copies the board for pondering and sends the line for the protocol in use. Outside UCI it
 * then tests whether the game is over and announces the result. last_stats is set early from
 * stats, since the log entry, the server lines and the end tests read it.
 */
#include "frontend/send_move.h"

#include <cstring>
#include <string>

#include "board/board.h"
#include "board/legal_move.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "board/score.h"
#include "book/book_info.h"
#include "config/engine_state.h"
#include "config/options.h"
#include "eval/recognised_draws.h"
#include "frontend/console.h"
#include "frontend/execute_move.h"
#include "frontend/game_state.h"
#include "frontend/protocol_move.h"
#include "frontend/search_output.h"
#include "platform/output.h"
#include "records/game_learning.h"
#include "records/log.h"
#include "search/driver.h"
#include "search/statistics.h"

Board* ponder_board = nullptr;

namespace {

// The kibitz or whisper lines on a chess server, for a searched move with
// time enough to be worth reporting.
void server_lines(const Statistics& stats) {
  if (time_target < 300 || stats.movesGenerated == 0) return;
  const Statistics& s = last_stats;
  char score[MoveTextSize];
  score_to_text(s.displayScore, score);
  // Times are in hundredths of a second: 1234 prints as "12.34s".
  std::string text = text_printf("%ld.%02lds %s d:%u", long(s.elapsedTime / 100), long(s.elapsedTime % 100), score,
                                 s.depth);
  if (s.elapsedTime > 0) {
    char nps[128];
    s.npsText(nps, sizeof nps);
    text += std::string(" nps:") + nps;
  }
  if (s.tbHits != 0) text += text_printf(" egtb:%ld/%ld", long(s.tbHits), long(s.tbProbes));
  if (s.threadSamples != 0 && options.search.ncpus > 1)
    text += text_printf(" cpu:%3.0f%%", double(s.threadsBusy.load()) * 100.0 / double(s.threadSamples.load()));
  const char* verb = opponent_is_computer ? "kibitz " : "whisper ";
  std::string lines = verb + text + "\n";
  // pvText begins with the move being played, so what follows its first blank is the expected
  // continuation; a single move gives no "predicting" line.
  const char* blank = std::strchr(s.pvText, ' ');
  if (blank && blank[1] != '\0' && !game_over) lines += std::string(verb) + "predicting: " + (blank + 1) + "\n";
  write_text(lines);
}

void announce(const char* print, const char* result) {
  write_line(print);
  if (result) game_log->setResult(result);
}

// The end-of-game tests, in order; the first that holds decides.
void detect_game_end(const Board& board, Color engine, Statistics& stats) {
  const bool white = engine == White;
  // The first two tests name opposite winners: a mate score gives the game to the engine's side,
  // while the Checkmate state means that side was itself mated.
  if (last_stats.score >= MateScore - 1) {
    trace_line("(debug) last_score = mate");
    announce(white ? "1-0 {White mates}" : "0-1 {Black mates}", white ? "1-0" : "0-1");
    game_over = 1;
  } else if (last_stats.state == Checkmate) {
    trace_line("(debug) state = Checkmate");
    announce(white ? "0-1 {Black mates}" : "1-0 {White mates}", white ? "0-1" : "1-0");
    game_over = 1;
  } else if (last_stats.state == Stalemate) {
    announce("1/2-1/2 {Stalemate}", "1/2-1/2 {stalemate}");
    game_over = 1;
  } else if (board.state.halfMoveClock >= 100) {
    announce("1/2-1/2 {50 move rule}", "1/2-1/2 {50 move draw}");
    trace_line("(debug) 50 move draw");
    game_over = 1;
  } else if (minor_piece_draw(board)) {
    announce("1/2-1/2 {Insufficient material}", "1/2-1/2 {insufficient material}");
    trace_line("(debug) material draw");
    game_over = 1;
  } else if (board.repetitionDraw()) {
    announce("1/2-1/2 {Repetition}", "1/2-1/2 {repetition}");
    game_over = 1;
  } else if (stats.state == DrawAtRoot) {
    trace_line("(debug) opponent didn't claim repetition?");
    // Only the result line is sent here: game_over and the log's result stay as they are.
    write_line("1/2-1/2 {Repetition}");
  } else if (last_stats.state == Resigns) {
    // Against a short clock without increment the opponent may still lose on
    // time.  The game goes on, so the log's entry does not keep the loss.
    if (time_increment == 0 && opponent_time < 2000) {
      stats.gameOver = 0;
      game_over = 0;
      game_log->setResult("");
    } else {
      // The side that resigns is the one the engine moved for: an interface
      // that sends "go" alone never says which colour the engine plays.
      const char* text = white ? "0-1 {White resigns}" : "1-0 {Black resigns}";
      announce(text, text);
      game_over = 1;
    }
  }
}

}  // namespace

std::string uci_bestmove_line(const Board& board, Move move, Move reply) {
  if (move.isNull()) return "bestmove 0000";
  // The reply belongs to the position after move, so move is made on a copy, which leaves the
  // caller's board alone.
  Board after = board;
  char text[8];
  move_to_protocol_text(after, move, text, 1);
  std::string line = std::string("bestmove ") + text;
  after.doMove(move);
  if (!reply.isNull()) {
    move_to_protocol_text(after, reply, text, 1);
    line += std::string(" ponder ") + text;
  }
  return line;
}

Move uci_answer_move(const Board& board, Move move) {
  if (!move.isNull()) return move;
  const Move first = first_legal_move(board);
  write_line(first.isNull() ? "info string no legal move" : "info string the search gave no move");
  return first;
}

void send_move(Board& board, const Move& searched, Statistics& stats) {
  // A UCI interface waits for a move to every "go": one of the root list
  // when the search gave none.
  const Move move = uci_mode ? uci_answer_move(board, searched) : searched;
  // The expected reply answered the search's own move, not the substitute; clearing it keeps a
  // "ponder" move that does not fit out of the bestmove line.
  if (move != searched) stats.pv[1] = NullMove;
  last_move = move;
  last_stats = stats;
  // Read before doMove passes the turn to the opponent: the end tests need the side that moved.
  const Color engine = board.sideToMove();
  if (move.isNull()) {
    if (uci_mode)
      write_line("bestmove 0000");
    else
      write_line("(debug) warning : move is null");
  } else {
    const int repetitions = board.repetitions();
    char san[MoveTextSize];
    // SAN depends on the position before the move, for instance on whether a second knight could
    // reach the same square, so it is written ahead of doMove.
    move_to_san(board, move, san);
    move_image = san;
    game_log->addMove(board, move, move_image, &last_stats, &book_move_info, 1);
    learn_after_move(board, repetitions);
    char text[8];
    move_to_protocol_text(board, move, text, uci_mode);
    // Built before doMove, since uci_bestmove_line makes the move itself on its copy of the board.
    const std::string uciLine = uci_mode ? uci_bestmove_line(board, move, stats.pv[1]) : std::string();
    const BoardState before = board.state;
    board.doMove(move);
    game_moves->addMove(board, before, move, move_image);
    // ponder_board is owned here: a move sent replaces it with a fresh copy, so pointers to the
    // old board must not be kept. Being a copy, it can take the predicted reply without changing
    // the game board.
    delete ponder_board;
    ponder_board = new Board(board);

    if (uci_mode) {
      write_line(uciLine);
    } else if (xboard_mode) {
      write_line(std::string("move ") + text);
    } else {
      write_line(text_printf("%d. ... %s", game_moves->size() / 2, text));
    }
  }
  if (ics_mode) server_lines(stats);
  // A UCI interface judges the end of the game itself, so no result is announced or logged.
  if (uci_mode) return;
  detect_game_end(board, engine, stats);
}
