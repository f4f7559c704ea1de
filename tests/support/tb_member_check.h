// The full check of one member against its table side: every legal position
// is enumerated and indexed, every index decoded.
//  - every index is below the side's count, and the largest + 1 equals it;
//  - two positions share an index only when they share a canonical key;
//  - each index decodes to no position (and no legal position has it) or to
//    a position that re-encodes to it with the key of the positions there.
#pragma once

#include <cstdint>
#include <string>

#include "tablebase/index/square_list.h"
#include "tests/support/tb_position.h"

struct TbMemberCheck {
  uint64_t positions = 0;  // legal positions visited
  uint64_t end = 0;        // largest index + 1
  uint64_t faults = 0;
  std::string first_fault;
};

TbMemberCheck tb_check_member(const TbTable& table, int side, TablebaseIndexFunction member, uint64_t count,
                              int threads = 4);

// The check of both members of a catalogue row, as test failures.
void tb_expect_members_match_catalogue(int id);

// 1 + the largest index that decodes to a legal position re-encoding to it,
// searched downward from the top of the member's range; 0 when none does.
uint64_t tb_last_legal_index(const TbTable& table, int side, TablebaseIndexFunction member);
