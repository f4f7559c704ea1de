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

}  // namespace tb_rule
