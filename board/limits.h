// The fixed sizes every layer shares: the longest line a search follows, the
// longest move list and the most search threads.
#pragma once

#include "config/thread_limit.h"

// Plies from the root: the search stack, the principal variations and the
// killer moves are this deep.
inline constexpr int MaxPly = 64;

// Room for every move list: no position has more than 218 legal moves and the
// generators never write past this many, whatever the position.
inline constexpr int MaxMoves = 256;
