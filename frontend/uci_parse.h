// Reading the lines of a UCI interface: the tokens of "go", the name and
// value of "setoption", and the moves of "position".
#pragma once

#include <string>

#include "board/types.h"

class Board;

// Skips blanks from cursor; at the end of the text false.  Otherwise the run
// of non-blank characters goes to token, the cursor stops after it, true.
bool next_token(const char*& cursor, std::string& token);

struct UciOption {
  std::string name;   // empty when the line names no option
  std::string value;  // empty when the line gives none
};

// "setoption name N value V": the name runs from the sixteenth character to
// the first blank; the value is everything after " value ", trailing blanks
// dropped, so a path with blanks in it stays whole.
UciOption parse_setoption(const std::string& line);

// What a "go" line asks beyond the clock settings: a ponder search, or a
// search without end; both are answered only when the interface asks.
struct GoRequest {
  bool ponder = false;
  bool infinite = false;
};

// Sets the clock settings of a "go" line for a search of side, and the
// counts of "stop" and "ponderhit" to 0.
GoRequest read_go_tokens(const std::string& line, Color side);

// A "position" move token for the side to move: squares from its first four
// characters, a promotion from a fifth (q, r, b, n); the moving and captured
// men, castling and en passant as the board has them.  NullMove when the
// squares do not read.  No legality test.
Move uci_token_move(const Board& board, const std::string& token);
