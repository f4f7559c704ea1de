// The dispatcher of input lines: console and xboard commands, and moves.
#pragma once

#include <string>

#include "search/statistics.h"

class Board;

// The results of the engine's normal searches and of its ponder searches.
extern Statistics search_stats;
extern Statistics ponder_stats;

// Set while the last "setboard" was refused: moves and "go" are refused too
// until a position is accepted, or "new" or "edit" comes.
extern bool position_refused;

// Runs one complete input line on the game board; false when the engine is
// to stop ("quit", "end").
bool do_command(const std::string& line, Board& board);

// Makes check_command the controller's input monitor and post_output its
// report callback.
void install_callbacks();

// Opens the tablebases, the book and the learning file, once per run.
void start_search_files();
