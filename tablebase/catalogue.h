// The catalogue of the 440 tablebases: for each table id its name, flags,
// index functions and the number of entries of its two sides.  Side 0 is the
// table's white side (named first) to move, side 1 the other side.
#pragma once

#include <cstdint>

#include "tablebase/catalogue_counts.h"
#include "tablebase/index/square_list.h"

inline constexpr int tb_symmetric = 1;     // one file, for side 0, serves both sides
inline constexpr int tb_word_entries = 2;  // 16-bit entries, else 8-bit
inline constexpr int tb_split = 4;         // each side in extents of 2^31 bytes

inline constexpr uint64_t tb_extent_bytes = uint64_t(1) << 31;
inline constexpr int tb_max_extents = 18;

struct TablebaseDescriptor {
  int id;
  int flags;
  TablebaseIndexFunction indexFunction[2];  // white member, black member
  char name[8];
  uint64_t positions[2];
};

// Row 0 is the placeholder "kk"; row i has id i.
extern TablebaseDescriptor tb_descriptors[tb_table_count + 1];

// Extents of a side: for a split table one per 2^31 bytes begun, else 1.
int tb_extent_count(int id, int side);

// True when both members of the table exist; only such tables register.
bool tb_has_members(int id);

// The member of the side (side 1 of a symmetric table too: its index
// addresses side 0's file); null while the table has none.
TablebaseIndexFunction tb_index_function(int id, int side);
