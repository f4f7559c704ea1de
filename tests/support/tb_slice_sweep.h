// The exhaustive check of chosen king pairs of many members, each member
// reached through `tb_index_function`: every legal position of each pair
// (TbSlice), normal and en passant.  In each slice:
//  - every index is below the side's count;
//  - a normal position's index lies in its pair's run of the normal block,
//    an en-passant position's in its pair's run of the en-passant block (the
//    test decoder gives both);
//  - no two positions share an index.
// The work is split by member, king pair and the first man's square, among
// threads that take the next piece as they finish one; each slice keeps one
// bit per index of its runs while its pieces are under way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TbSliceMember {
  int id;    // catalogue id
  int side;  // 0 the white member
};

struct TbSliceKings {
  int K;  // the king to move, on the normalised board
  int k;
};

struct TbSliceResult {
  uint64_t positions = 0, ep_positions = 0;
  uint64_t end = 0;  // the largest index + 1
  uint64_t faults = 0;
  std::string first_fault;
};

// One result per member and king pair: results[member * kings.size() + pair].
// Needs the index tables.  threads 0: one per core.
std::vector<TbSliceResult> tb_sweep_slices(const std::vector<TbSliceMember>& members,
                                           const std::vector<TbSliceKings>& kings, int threads = 0);
