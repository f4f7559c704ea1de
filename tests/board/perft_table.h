// The published perft positions with their leaf counts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bench/perft_count.h"
#include "tests/board/board_test_util.h"

namespace perft_table {

// Supplies the positions and the one check that the regular and the deep perft tests share. A test
// hands a position, a depth and the expected count to expect_nodes, which builds its own board, so
// calls do not affect each other.
inline constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Has no move counters, as Position3, so board_from_fen must accept four fields.
inline constexpr const char* Kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
inline constexpr const char* Position3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -";
inline constexpr const char* Position4 = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
inline constexpr const char* Position4Mirrored = "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1";
inline constexpr const char* Position5 = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
inline constexpr const char* Position6 = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
inline constexpr const char* Moves218 = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";

inline void expect_nodes(const char* fen, int depth, uint64_t nodes) {
  Board board = board_from_fen(fen);
  board.checkStatus();  // perft caches it
  // Has to follow checkStatus, or the cached status would make the boards differ.
  const Board before = board;
  EXPECT_EQ(perft(board, depth), nodes) << fen << " depth " << depth;
  EXPECT_TRUE(same_board(before, board));
}

}  // namespace perft_table
