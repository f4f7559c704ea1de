// The material balance of one side against the other.
#pragma once

#include "board/board.h"

int material_score(const Board& board, Color side);
