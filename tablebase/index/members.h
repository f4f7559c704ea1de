// The index functions of the tables, by table name.
#pragma once

#include <cstddef>

#include "tablebase/index/square_list.h"

struct TablebaseMemberRow {
  const char* name;
  TablebaseIndexFunction white;  // the white side to move
  TablebaseIndexFunction black;  // the other side to move
};

// The row of the table, or null when its members are not built.
const TablebaseMemberRow* tb_find_members(const char* name);

// The rows of one group of tables; each group's file defines its list.
struct TablebaseMemberGroup {
  const TablebaseMemberRow* rows;
  std::size_t count;
};
extern const TablebaseMemberGroup tb_members_3_4;
extern const TablebaseMemberGroup tb_members_5_pawns;   // two men against one, with pawns
extern const TablebaseMemberGroup tb_members_5_pieces;  // two pieces against one
extern const TablebaseMemberGroup tb_members_5_bare;    // three men against a bare king
extern const TablebaseMemberGroup tb_members_6_pawnless;  // six men without pawns
extern const TablebaseMemberGroup tb_members_6_pawns;   // six men with pawns
