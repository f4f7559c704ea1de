// Lines that arrived during a search and wait to be run once it is over.
#pragma once

#include <deque>
#include <string>

class Board;

// Oldest first.  The list grows as needed: no line is ever dropped.
extern std::deque<std::string> pending_list;

void add_pending(const char* line);

// Runs the pending lines in order, also those queued while they run; false
// when one of them ends the program (the lines after it stay queued).
bool do_pending(Board& board);

// 0: nothing decisive pending; 1: a line that ends or resets the game is
// pending; 2: a move is pending.  Lines before the decisive one are run at
// once and leave the list; the decisive line and those after it stay.
int check_pending(Board& board);

// What check_pending would answer, with nothing run and nothing taken off:
// the lines wait until the engine's move is out (a "pong" must follow it).
int peek_pending(const Board& board);

// Runs the lines held when called: 1 when a "new" was among them, 2 when it
// stopped at a "quit" (which stays queued for the main loop), else 0.
int do_all_pending(Board& board);
