// Random legal positions of a member, for property tests and the bench.
#pragma once

#include <random>

#include "tests/support/tb_position.h"

// A legal position with `side` to move (`invert` 0).  With `en_passant` and
// pawns on both sides, the side not to move has just advanced a pawn two
// squares beside a pawn of the side to move.
TbPosition tb_random_position(const TbTable& table, int side, std::mt19937_64& rng, bool en_passant = false);
