// The members of the six-man tables with pawns.
//
// Two rules for the further men, both placing the other side's pawns first:
//  - two men against two men: pawns first, then pieces by rising kind, in
//    significance and in placement alike;
//  - four men against king and a man: the pieces by falling kind (the order
//    of the table's name) before the pawns, which are still placed first.
// Every table with pawns on both sides numbers its en-passant positions by
// all the men outside the capture (ep_six.h).  The black member of a table
// whose two sides are alike is its white member with the colours exchanged.
#include "tablebase/index/member_orders.h"

namespace {

using tb_rule::EpBlock;
using tb_rule::MemberSpec;

// Pawns, then pieces rising, for both orders.
struct Rising {
  static constexpr MemberSpec apply(MemberSpec spec) {
    const auto& other = tb_rule::other_side(spec);
    int g = 0;
    for (int t = 1; t <= 5; ++t)
      if (other[t]) spec.significance[g++] = uint8_t(t);
    spec.placement = spec.significance;
    return spec;
  }
};

using Falling = tb_rule::PiecesThenPawns;

template <class Orders>
consteval MemberSpec six_spec(const char* name, int side) {
  MemberSpec spec = tb_rule::member_spec(name, side);
  if (spec.white[1] && spec.black[1]) spec.ep_block = EpBlock::all_men;
  spec.delegate = side == 1 && spec.white == spec.black;
  return Orders::apply(spec);
}

template <tb_rule::TableName Name, class Orders>
inline constexpr TablebaseMemberRow row = {
    Name.text,
    &tb_member<six_spec<Orders>(Name.text, 0)>,
    &tb_member<six_spec<Orders>(Name.text, 1)>,
};

template <tb_rule::TableName Name>
inline constexpr TablebaseMemberRow two = row<Name, Rising>;
template <tb_rule::TableName Name>
inline constexpr TablebaseMemberRow four = row<Name, Falling>;

const TablebaseMemberRow rows[] = {
    two<"kppkpp">, two<"knpkpp">, two<"knpknp">, two<"knnkpp">, two<"knnknp">, two<"kbpkpp">, two<"kbpknp">,
    two<"kbpknn">, two<"kbpkbp">, two<"kbnkpp">, two<"kbnknp">, two<"kbnkbp">, two<"kbbkpp">, two<"kbbknp">,
    two<"kbbkbp">, two<"krpkpp">, two<"krpknp">, two<"krpknn">, two<"krpkbp">, two<"krpkbn">, two<"krpkbb">,
    two<"krpkrp">, two<"krnkpp">, two<"krnknp">, two<"krnkbp">, two<"krnkrp">, two<"krbkpp">, two<"krbknp">,
    two<"krbkbp">, two<"krbkrp">, two<"krrkpp">, two<"krrknp">, two<"krrkbp">, two<"krrkrp">, two<"kqpkpp">,
    two<"kqpknp">, two<"kqpknn">, two<"kqpkbp">, two<"kqpkbn">, two<"kqpkbb">, two<"kqpkrp">, two<"kqpkrn">,
    two<"kqpkrb">, two<"kqpkrr">, two<"kqpkqp">, two<"kqnkpp">, two<"kqnknp">, two<"kqnkbp">, two<"kqnkrp">,
    two<"kqnkqp">, two<"kqbkpp">, two<"kqbknp">, two<"kqbkbp">, two<"kqbkrp">, two<"kqbkqp">, two<"kqrkpp">,
    two<"kqrknp">, two<"kqrkbp">, two<"kqrkrp">, two<"kqrkqp">, two<"kqqkpp">, two<"kqqknp">, two<"kqqkbp">,
    two<"kqqkrp">, two<"kqqkqp">,
    four<"kpppkp">, four<"knppkp">, four<"knnpkp">, four<"knnnkp">, four<"kbppkp">, four<"kbnpkp">,
    four<"kbnnkp">, four<"kbbpkp">, four<"kbbnkp">, four<"kbbbkp">, four<"krppkp">, four<"krnpkp">,
    four<"krnnkp">, four<"krbpkp">, four<"krbnkp">, four<"krbbkp">, four<"krrpkp">, four<"krrnkp">,
    four<"krrbkp">, four<"krrrkp">, four<"kqppkp">, four<"kqnpkp">, four<"kqnnkp">, four<"kqbpkp">,
    four<"kqbnkp">, four<"kqbbkp">, four<"kqrpkp">, four<"kqrnkp">, four<"kqrbkp">, four<"kqrrkp">,
    four<"kqqpkp">, four<"kqqnkp">, four<"kqqbkp">, four<"kqqrkp">, four<"kqqqkp">,
    four<"kpppkn">, four<"knppkn">, four<"knnpkn">, four<"kbppkn">, four<"kbnpkn">, four<"kbbpkn">,
    four<"krppkn">, four<"krnpkn">, four<"krbpkn">, four<"krrpkn">, four<"kqppkn">, four<"kqnpkn">,
    four<"kqbpkn">, four<"kqrpkn">, four<"kqqpkn">,
    four<"kpppkb">, four<"knppkb">, four<"knnpkb">, four<"kbppkb">, four<"kbnpkb">, four<"kbbpkb">,
    four<"krppkb">, four<"krnpkb">, four<"krbpkb">, four<"krrpkb">, four<"kqppkb">, four<"kqnpkb">,
    four<"kqbpkb">, four<"kqrpkb">, four<"kqqpkb">,
    four<"kpppkr">, four<"knppkr">, four<"knnpkr">, four<"kbppkr">, four<"kbnpkr">, four<"kbbpkr">,
    four<"krppkr">, four<"krnpkr">, four<"krbpkr">, four<"krrpkr">, four<"kqppkr">, four<"kqnpkr">,
    four<"kqbpkr">, four<"kqrpkr">, four<"kqqpkr">,
    four<"kpppkq">, four<"knppkq">, four<"knnpkq">, four<"kbppkq">, four<"kbnpkq">, four<"kbbpkq">,
    four<"krppkq">, four<"krnpkq">, four<"krbpkq">, four<"krrpkq">, four<"kqppkq">, four<"kqnpkq">,
    four<"kqbpkq">, four<"kqrpkq">, four<"kqqpkq">,
};

}  // namespace

const TablebaseMemberGroup tb_members_6_pawns = {rows, sizeof rows / sizeof rows[0]};
