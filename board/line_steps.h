// The kinds of line a square step runs along: rank and file steps (+-1, +-8)
// or diagonal ones (+-7, +-9), as the directions table gives them.
#pragma once

constexpr bool straight_step(int step) { return step == 1 || step == -1 || step == 8 || step == -8; }
constexpr bool diagonal_step(int step) { return step == 7 || step == -7 || step == 9 || step == -9; }
