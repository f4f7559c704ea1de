/*
 * Looks a table's row up by name with a linear scan over the groups and then their rows, comparing
 * whole strings, so the first match wins and an unlisted name gives null.
 */
#include "tablebase/index/members.h"

#include <cstring>

namespace {

// Every group's list; a new group adds its line here.
const TablebaseMemberGroup* const groups[] = {&tb_members_3_4, &tb_members_5_pawns, &tb_members_5_pieces,
                                                 &tb_members_5_bare, &tb_members_6_pawnless,
                                                 &tb_members_6_pawns};

}  // namespace

const TablebaseMemberRow* tb_find_members(const char* name) {
  for (const TablebaseMemberGroup* group : groups)
    for (std::size_t i = 0; i < group->count; ++i)
      if (std::strcmp(group->rows[i].name, name) == 0) return &group->rows[i];
  return nullptr;
}
