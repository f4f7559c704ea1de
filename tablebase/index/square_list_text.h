// Square lists written as text, for tools and tests: "Kc3 Nf3" with squares
// as on the board, in tablebase numbering (a1 = 0).
#pragma once

#include <string>

#include "tablebase/index/square_list.h"

// The square of a name such as "e4", or -1.
int tb_square_of(const std::string& name);

// Fills the list: the king into its slot, the i-th man of a kind into the
// kind's i-th slot.  False on bad text, a missing king or a fourth like man.
bool tb_parse_square_list(const std::string& text, TablebaseSquareList& list);
