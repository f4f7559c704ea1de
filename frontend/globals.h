// Set-up and release of the engine's global objects.
#pragma once

class Board;
class SearchController;

// The game board: a local of main, alive for the whole run.
extern Board* game_board;
extern SearchController* search_controller;

// Builds the board tables, fixes the program's path, creates the game's move
// list and log and loads the KPK bitbases.  False, after telling the user,
// when the bitbases are missing.
bool init_globals(const char* argv0);

// Releases what init_globals and the search files created; runs at exit.
void cleanup_globals();
