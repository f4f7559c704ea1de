// Attack masks for the sweeps over tablebase positions (a1 = 0): the
// leapers' squares, the squares between two aligned squares, and the
// squares from which a pawn attacks a square.
#pragma once

#include <cstdint>

struct TbAttacks {
  uint64_t knight[64]{}, king[64]{};
  uint64_t between[64][64]{};
  bool straight[64][64]{}, diagonal[64][64]{};
  // [up][sq]: the squares from which a pawn moving up (1) or down (0) the
  // board attacks sq.
  uint64_t pawn_from[2][64]{};
  // The squares beside sq on its rank.
  uint64_t beside[64]{};
  TbAttacks();
};

const TbAttacks& tb_attacks();

constexpr uint64_t tb_bit(int sq) { return uint64_t(1) << sq; }
