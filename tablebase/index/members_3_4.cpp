// The members of the tables of three and four men.  Every one follows the
// usual orders; only kpkp has en-passant positions, numbered by king pair.
#include "tablebase/index/member_row.h"

namespace {

using tb_rule::EpBlock;
using tb_rule::row;

const TablebaseMemberRow rows[] = {
    row<"kpk">,  row<"knk">,  row<"kbk">,  row<"krk">,  row<"kqk">,
    row<"kpkp", EpBlock::pair_only>,
    row<"knkp">, row<"knkn">, row<"kbkp">, row<"kbkn">, row<"kbkb">,
    row<"krkp">, row<"krkn">, row<"krkb">, row<"krkr">,
    row<"kqkp">, row<"kqkn">, row<"kqkb">, row<"kqkr">, row<"kqkq">,
    row<"kppk">, row<"knpk">, row<"knnk">, row<"kbpk">, row<"kbnk">, row<"kbbk">,
    row<"krpk">, row<"krnk">, row<"krbk">, row<"krrk">,
    row<"kqpk">, row<"kqnk">, row<"kqbk">, row<"kqrk">, row<"kqqk">,
};

}  // namespace

const TablebaseMemberGroup tb_members_3_4 = {rows, sizeof rows / sizeof rows[0]};
