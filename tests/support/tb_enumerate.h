// Every legal position of a member: both kings on every pair of squares, the
// men on every combination of squares (like men once, in rising order), and
// for tables with pawns on both sides each en-passant variant.  The work is
// shared among threads by the square of the king to move.
#pragma once

#include <functional>

#include "tests/support/tb_position.h"

// Called for each legal position of side `side` to move (`invert` 0); called
// from several threads at once.
using TbVisit = std::function<void(const TbPosition&)>;

void tb_enumerate(const TbTable& table, int side, const TbVisit& visit, int threads = 4);
