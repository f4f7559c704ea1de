/*
 * Holds the console help as a table of lines and writes it out in one piece. The text is plain
 * data: nothing here ties it to the command handlers, so a changed command needs its entry changed
 * by hand.
 */
#include "frontend/help.h"

#include <string>

#include "platform/output.h"

void print_help() {
  // Entries carry no line end, since the loop below adds it. An indented entry continues the one
  // above: "level" takes three such lines for a, b and c, and "test" takes one. The array size
  // follows from the list, so a new entry needs no other change.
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
  // The lines are joined first so that write_text is called once for the whole list.
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  write_text(text);
}
