// The members of the five-man tables of three men against a bare king.  The
// white members are a base of three.  The black members number White's
// pieces as further digits, the higher kind first; single pieces are placed
// before a like pair, so in kbbnk the knight, the least significant digit,
// is skipped by the bishops.
#include "tablebase/index/member_row.h"

namespace {

template <tb_rule::TableName Name>
inline constexpr TablebaseMemberRow row = tb_rule::ordered_row<Name, tb_rule::SinglesFirst>;

const TablebaseMemberRow rows[] = {
    row<"kpppk">, row<"knppk">, row<"knnpk">, row<"knnnk">, row<"kbppk">, row<"kbnpk">, row<"kbnnk">,
    row<"kbbpk">, row<"kbbnk">, row<"kbbbk">, row<"krppk">, row<"krnpk">, row<"krnnk">, row<"krbpk">,
    row<"krbnk">, row<"krbbk">, row<"krrpk">, row<"krrnk">, row<"krrbk">, row<"krrrk">, row<"kqppk">,
    row<"kqnpk">, row<"kqnnk">, row<"kqbpk">, row<"kqbnk">, row<"kqbbk">, row<"kqrpk">, row<"kqrnk">,
    row<"kqrbk">, row<"kqrrk">, row<"kqqpk">, row<"kqqnk">, row<"kqqbk">, row<"kqqrk">, row<"kqqqk">,
};

}  // namespace

const TablebaseMemberGroup tb_members_5_bare = {rows, sizeof rows / sizeof rows[0]};
