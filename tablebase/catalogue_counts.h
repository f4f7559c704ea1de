// The entries of every table side.
#pragma once

#include <cstdint>

inline constexpr int tb_table_count = 440;

extern const uint64_t tb_position_counts[tb_table_count + 1][2];
