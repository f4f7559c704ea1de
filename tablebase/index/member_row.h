// A group file's rows: the two members of a table made from its name.
#pragma once

#include <cstddef>

#include "tablebase/index/member_rule.h"
#include "tablebase/index/members.h"

namespace tb_rule {

struct TableName {
  char text[8]{};
  template <std::size_t N>
  consteval TableName(const char (&s)[N]) {
    static_assert(N <= 8);
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

consteval MemberSpec with_ep(MemberSpec spec, EpBlock block) {
  spec.ep_block = block;
  return spec;
}

// The usual row: both members from the material, the orders as usual.
template <TableName Name, EpBlock Ep = EpBlock::none>
inline constexpr TablebaseMemberRow row = {
    Name.text,
    &tb_member<with_ep(member_spec(Name.text, 0), Ep)>,
    &tb_member<with_ep(member_spec(Name.text, 1), Ep)>,
};

// A row whose group sets the orders of the further men: `Orders::apply`
// fills a description's significance and placement from the group's rule.
template <TableName Name, class Orders, EpBlock Ep = EpBlock::none>
inline constexpr TablebaseMemberRow ordered_row = {
    Name.text,
    &tb_member<Orders::apply(with_ep(member_spec(Name.text, 0), Ep))>,
    &tb_member<Orders::apply(with_ep(member_spec(Name.text, 1), Ep))>,
};

// The piece kinds of a side, falling, appended to an order from position g.
constexpr int append_pieces(std::array<uint8_t, max_groups>& order, int g, const std::array<uint8_t, 6>& side) {
  for (int t = 5; t >= 2; --t)
    if (side[t]) order[g++] = uint8_t(t);
  return g;
}

constexpr const std::array<uint8_t, 6>& other_side(const MemberSpec& spec) {
  return spec.black_to_move ? spec.white : spec.black;
}

// The orders of tables whose further men are pieces of one side: the
// higher kind the more significant; single pieces are placed before a like
// group, so in the black member of kbbnkr the knight, the less significant
// digit, is skipped by the bishops.
struct SinglesFirst {
  static constexpr MemberSpec apply(MemberSpec spec) {
    const auto& other = other_side(spec);
    append_pieces(spec.significance, 0, other);
    int g = 0;
    for (int t = 5; t >= 2; --t)
      if (other[t] == 1) spec.placement[g++] = uint8_t(t);
    for (int t = 5; t >= 2; --t)
      if (other[t] > 1) spec.placement[g++] = uint8_t(t);
    return spec;
  }
};

}  // namespace tb_rule
