// The members of the pawnless six-man tables.  The side to move's pieces
// are the base; the other side's are further digits, the higher kind the
// more significant, a single piece placed before a like pair.  Many indexes
// pass 2^32.
#include "tablebase/index/member_row.h"

namespace {

template <tb_rule::TableName Name>
inline constexpr TablebaseMemberRow row = tb_rule::ordered_row<Name, tb_rule::SinglesFirst>;

const TablebaseMemberRow rows[] = {
    // A king and two pieces on each side.
    row<"knnknn">, row<"kbnknn">, row<"kbbknn">, row<"kbbkbn">, row<"kbbkbb">, row<"krnknn">, row<"krnkbb">,
    row<"krbknn">, row<"krbkbb">, row<"krrknn">, row<"krrkbn">, row<"krrkbb">, row<"krrkrn">, row<"krrkrb">,
    row<"krrkrr">, row<"kqnknn">, row<"kqnkbb">, row<"kqnkrr">, row<"kqbknn">, row<"kqbkbb">, row<"kqbkrr">,
    row<"kqrknn">, row<"kqrkbb">, row<"kqrkrr">, row<"kqqknn">, row<"kqqkbn">, row<"kqqkbb">, row<"kqqkrn">,
    row<"kqqkrb">, row<"kqqkrr">, row<"kqqkqn">, row<"kqqkqb">, row<"kqqkqr">, row<"kqqkqq">, row<"kbnkbn">,
    row<"krnkrn">, row<"krbkrb">, row<"kqnkqn">, row<"kqbkqb">, row<"kqrkqr">, row<"krnkbn">, row<"krbkbn">,
    row<"krbkrn">, row<"kqnkbn">, row<"kqnkrn">, row<"kqnkrb">, row<"kqbkbn">, row<"kqbkrn">, row<"kqbkrb">,
    row<"kqbkqn">, row<"kqrkbn">, row<"kqrkrn">, row<"kqrkrb">, row<"kqrkqn">, row<"kqrkqb">,
    // A king and three pieces against a king and a piece.
    row<"knnnkn">, row<"kbnnkn">, row<"kbbnkn">, row<"kbbbkn">, row<"krnnkn">, row<"krbbkn">, row<"krrnkn">,
    row<"krrbkn">, row<"krrrkn">, row<"kqnnkn">, row<"kqbbkn">, row<"kqrrkn">, row<"kqqnkn">, row<"kqqbkn">,
    row<"kqqrkn">, row<"kqqqkn">, row<"knnnkb">, row<"kbnnkb">, row<"kbbnkb">, row<"kbbbkb">, row<"krnnkb">,
    row<"krbbkb">, row<"krrnkb">, row<"krrbkb">, row<"krrrkb">, row<"kqnnkb">, row<"kqbbkb">, row<"kqrrkb">,
    row<"kqqnkb">, row<"kqqbkb">, row<"kqqrkb">, row<"kqqqkb">, row<"knnnkr">, row<"kbnnkr">, row<"kbbnkr">,
    row<"kbbbkr">, row<"krnnkr">, row<"krbbkr">, row<"krrnkr">, row<"krrbkr">, row<"krrrkr">, row<"kqnnkr">,
    row<"kqbbkr">, row<"kqrrkr">, row<"kqqnkr">, row<"kqqbkr">, row<"kqqrkr">, row<"kqqqkr">, row<"knnnkq">,
    row<"kbnnkq">, row<"kbbnkq">, row<"kbbbkq">, row<"krnnkq">, row<"krbbkq">, row<"krrnkq">, row<"krrbkq">,
    row<"krrrkq">, row<"kqnnkq">, row<"kqbbkq">, row<"kqrrkq">, row<"kqqnkq">, row<"kqqbkq">, row<"kqqrkq">,
    row<"kqqqkq">, row<"krbnkn">, row<"kqbnkn">, row<"kqrnkn">, row<"kqrbkn">, row<"krbnkb">, row<"kqbnkb">,
    row<"kqrnkb">, row<"kqrbkb">, row<"krbnkr">, row<"kqbnkr">, row<"kqrnkr">, row<"kqrbkr">, row<"krbnkq">,
    row<"kqbnkq">, row<"kqrnkq">, row<"kqrbkq">,
};

}  // namespace

const TablebaseMemberGroup tb_members_6_pawnless = {rows, sizeof rows / sizeof rows[0]};
