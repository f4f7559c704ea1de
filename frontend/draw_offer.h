// Whether the engine takes the opponent's offer of a draw.
#pragma once

class Board;

// True when the engine accepts the opponent's draw offer in the game
// position board.
bool accept_draw(Board& board);
