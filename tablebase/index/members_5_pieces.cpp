// The members of the pawnless five-man tables of two pieces against one.
// The further men are the other side's, the higher kind first, placed in
// the same order.
#include "tablebase/index/member_row.h"

namespace {

using tb_rule::MemberSpec;

struct Orders {
  static constexpr MemberSpec apply(MemberSpec spec) {
    tb_rule::append_pieces(spec.significance, 0, tb_rule::other_side(spec));
    tb_rule::append_pieces(spec.placement, 0, tb_rule::other_side(spec));
    return spec;
  }
};

template <tb_rule::TableName Name>
inline constexpr TablebaseMemberRow row = tb_rule::ordered_row<Name, Orders>;

const TablebaseMemberRow rows[] = {
    row<"knnkn">, row<"knnkb">, row<"knnkr">, row<"knnkq">,
    row<"kbnkn">, row<"kbnkb">, row<"kbnkr">, row<"kbnkq">,
    row<"kbbkn">, row<"kbbkb">, row<"kbbkr">, row<"kbbkq">,
    row<"krnkn">, row<"krnkb">, row<"krnkr">, row<"krnkq">,
    row<"krbkn">, row<"krbkb">, row<"krbkr">, row<"krbkq">,
    row<"krrkn">, row<"krrkb">, row<"krrkr">, row<"krrkq">,
    row<"kqnkn">, row<"kqnkb">, row<"kqnkr">, row<"kqnkq">,
    row<"kqbkn">, row<"kqbkb">, row<"kqbkr">, row<"kqbkq">,
    row<"kqrkn">, row<"kqrkb">, row<"kqrkr">, row<"kqrkq">,
    row<"kqqkn">, row<"kqqkb">, row<"kqqkr">, row<"kqqkq">,
};

}  // namespace

const TablebaseMemberGroup tb_members_5_pieces = {rows, sizeof rows / sizeof rows[0]};
