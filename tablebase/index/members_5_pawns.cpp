// The members of the five-man tables of two men against one with pawns.
// The further men are the other side's: its piece is the more significant
// digit and its pawn the less, but the pawn is placed first, so the piece
// skips it.  The five tables with pawns on both sides number their
// en-passant positions by the king pair and the man outside the capture.
#include "tablebase/index/member_orders.h"

namespace {

using tb_rule::EpBlock;

using Orders = tb_rule::PiecesThenPawns;

template <tb_rule::TableName Name, EpBlock Ep = EpBlock::none>
inline constexpr TablebaseMemberRow row = tb_rule::ordered_row<Name, Orders, Ep>;

constexpr EpBlock ep = EpBlock::remaining;

const TablebaseMemberRow rows[] = {
    row<"kppkp", ep>, row<"kppkn">, row<"kppkb">, row<"kppkr">, row<"kppkq">,
    row<"knpkp", ep>, row<"knpkn">, row<"knpkb">, row<"knpkr">, row<"knpkq">,
    row<"kbpkp", ep>, row<"kbpkn">, row<"kbpkb">, row<"kbpkr">, row<"kbpkq">,
    row<"krpkp", ep>, row<"krpkn">, row<"krpkb">, row<"krpkr">, row<"krpkq">,
    row<"kqpkp", ep>, row<"kqpkn">, row<"kqpkb">, row<"kqpkr">, row<"kqpkq">,
    row<"knnkp">, row<"kbnkp">, row<"kbbkp">, row<"krnkp">, row<"krbkp">,
    row<"krrkp">, row<"kqnkp">, row<"kqbkp">, row<"kqrkp">, row<"kqqkp">,
};

}  // namespace

const TablebaseMemberGroup tb_members_5_pawns = {rows, sizeof rows / sizeof rows[0]};
