// A fixed-depth search for tests and the bench: the engine's own search with
// iterations 0 .. plies - 1, as SearchController::findBestMove runs it.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "search/statistics.h"

class SearchController;

struct SearchResult {
  int depth = 0;               // the depth reported: iterations run
  int score = 0;               // from the side to move's view
  Move bestMove = NullMove;
  std::vector<Move> pv;
  Statistics stats;
};

// Sets the board from a FEN; the half-move clock (fifth field) is taken over,
// with a repetition history long enough for it.  False on a refused FEN.
bool board_from_fen(const std::string& fen, Board& board);

// Plays moves given in coordinate text ("g1f3"); false at the first one that
// is not legal, which is not played.
bool play_moves(Board& board, const std::vector<std::string>& moves);

SearchResult search_fixed_depth(const Board& position, int plies);
// An empty result (depth 0) for a refused FEN.
SearchResult search_fixed_depth(const std::string& fen, int plies);

// The controller every harness search runs in, created on first use.
SearchController& test_controller();

// The score of the position searched as a child node at ply 1 with the given
// window: by the node search at depth >= 0, by quiescence (qdepth) below.
int search_child_score(const Board& position, int depth, int alpha, int beta, int qdepth = 0);

// Whether every move of the line is legal when played in turn.
bool line_is_legal(const Board& position, const std::vector<Move>& line);

// Coordinate text of a move.
std::string coord(Move m);
