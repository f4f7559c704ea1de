#include "frontend/check_command.h"

#include <string>

#include "board/notation.h"
#include "frontend/console.h"
#include "frontend/engine_state.h"
#include "frontend/globals.h"
#include "frontend/pending.h"
#include "frontend/uci.h"
#include "records/log.h"

namespace {

// Lines that end, reset or change the game: the search has no more point.
bool ends_the_search(const std::string& line) {
  return line == "quit" || line == "end" || line == "new" || line == "resign" || line.rfind("result", 0) == 0 ||
         line.rfind("usermove", 0) == 0 || (game_board && is_move_text(*game_board, line.c_str()));
}

}  // namespace

// Until pondering comes, the search running is always the engine's own:
// lines wait for it to end, except those that must stop it.
void check_command(const char* text, int* stop) {
  const std::string line = text;
  trace_line("(debug) check_command: " + line);
  if (trace && uci_mode) {
    game_log->write(("check_command: " + line).c_str());
    game_log->endLine();
  }
  *stop = 0;
  if (uci_mode) {
    uci_check_command(line, stop);
    return;
  }
  if (line.rfind("force", 0) == 0) {
    force_mode = 1;
    *stop = 1;
  } else if (line == "?") {
    trace_line("(debug) terminating.");
    *stop = 1;
  } else {
    add_pending(text);
    if (ends_the_search(line)) *stop = 1;
  }
}
