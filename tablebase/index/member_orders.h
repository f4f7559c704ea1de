// The order of the further men shared by the tables of several men against
// a king and one man: the other side's pieces by falling kind are the more
// significant digits and its pawns the less, but the pawns are placed first,
// so the pieces skip them.
#pragma once

#include "tablebase/index/member_row.h"

namespace tb_rule {

struct PiecesThenPawns {
  static constexpr MemberSpec apply(MemberSpec spec) {
    const auto& other = other_side(spec);
    int g = append_pieces(spec.significance, 0, other);
    if (other[1]) spec.significance[g] = 1;
    g = 0;
    if (other[1]) spec.placement[g++] = 1;
    append_pieces(spec.placement, g, other);
    return spec;
  }
};

}  // namespace tb_rule
