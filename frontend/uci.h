// The engine under a UCI interface: identification and options, readiness,
// the position, the searches and the end of a ponder search.  Every other
// line falls through to the console and xboard commands.
#pragma once

#include <string>

class Board;

// Set to 0 by "go ponder"; counted up when "stop" or "ponderhit" arrives
// during the ponder search, and by an idle "ponderhit".
extern int uci_stop_count;
extern int uci_ponderhit_count;

// "uci": UCI mode for the rest of the run, the id and option lines, "uciok".
void uci_start();

// "quit", "setoption", "ucinewgame", "isready" and "position": true when the
// line was one of them; "quit" clears keepRunning.
bool uci_setup_command(const std::string& line, Board& board, bool& keepRunning);

// "go", and "stop" or "ponderhit" when no search runs: true when the line
// was one of them.
bool uci_search_command(const std::string& line, Board& board);

