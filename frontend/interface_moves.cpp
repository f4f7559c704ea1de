#include "frontend/interface_moves.h"


#include "board/board.h"
#include "board/move_list.h"
#include "board/notation.h"
#include "config/engine_state.h"
#include "frontend/game_state.h"
#include "platform/output.h"
#include "records/log.h"

std::string move_image;

void execute_move(Board& board, Move move) {
  trace_line("(debug) execute_move: " + move_text(move));
  last_move = move;
  char san[MoveTextSize];
  move_to_san(board, move, san);
  move_image = san;
  game_log->addMove(board, move, move_image, nullptr, nullptr, 1);
  const BoardState before = board.state;
  board.doMove(move);
  // A record without text stands for a move the game has not really made
  // yet (the reply pondered on, or a UCI position line): the real move
  // takes its place.
  if (game_moves->size() > 0 && game_moves->last().text.empty()) game_moves->removeLast();
  game_moves->addMove(board, before, move, move_image);
}

// Every interface reads castling as the king's move in coordinates (e1g1),
// the form UCI requires and the one the xboard protocol defines for
// engines, so both protocols get the same text.
void move_to_protocol_text(const Board&, Move move, char* text, int) { move_to_coord_text(move, text, 6); }

void print_help() {
  static const char* const lines[] = {
      "analyze:         enter Winboard analyze mode",
      "black:           set computer to play Black",
      "bk:              show book moves",
      "computer:        used to indicate the opponent is a computer",
      "draw:            offer a draw",
      "easy:            disable pondering",
      "edit:            enter Winboard edit mode",
      "force:           disable computer moving",
      "go:              start searching",
      "hard:            enable pondering",
      "hint:            compute a hint for the current position",
      "ics <hostname>:  set the name of the ICS host",
      "level <a b c>:   set the time control:",
      "  a -> moves to time control",
      "  b -> minutes per game",
      "  c -> increment in seconds",
      "name <string>:   set the name of the opponent",
      "new:             start a new game",
      "nopost:          disable output during search",
      "otim <int>:      set opponent time remaining (in centiseconds)",
      "post:            show output during search",
      "quit:            terminate the program",
      "remove:          back up a full move",
      "resign:          resign the current game",
      "result <string>: set the game result (0-1, 1/2-1/2 or 1-0)",
      "sd <x>:          limit thinking to depth x",
      "setboard <FEN>:  set board to a specified FEN string",
      "st <x>:          limit thinking to x seconds",
      "time <int>:      set computer time remaining (in centiseconds)",
      "undo:            back up a half move",
      "white:           set computer to play White",
      "test <file> <seconds> <early exit> <# moves> <-v> <outfile>: ",
      "   - run an EPD testsuite",
      "eval <file>:     evaluate a FEN position.",
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  write_text(text);
}
