#include <gtest/gtest.h>

#include "board/board.h"

TEST(Bitboards, Placeholder) { EXPECT_EQ(file_table[0], 1); }
