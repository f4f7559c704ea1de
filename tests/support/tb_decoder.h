// The test decoder of the index rule: from a member's index back to the
// position, read from the rule's own words and the rule's tables, never from
// the members.  The group of tables a member belongs to supplies its layout;
// `tb_decoder_layout` knows the usual one and the exceptions.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/tb_position.h"

struct TbDecoderGroup {
  bool mover;     // a group of the side to move (only in the base)
  int kind;       // 1 pawn .. 5 queen
  int count;      // like men in the group
};

struct TbDecoderLayout {
  bool pawns = false;
  bool turn = false;              // pair and base on the squares turned over
  bool base_is_pair = false;
  std::vector<TbDecoderGroup> base;         // the base men, kinds falling
  std::vector<TbDecoderGroup> significance; // further groups, most significant first
  std::vector<int> placement;               // indexes into `significance`, first placed first
  // The en-passant block: by king pair alone (kpkp), or by the king pair and
  // the one man outside the capture (five men), or by every man outside it
  // (six men).
  enum class Ep { none, pair_only, remaining, all_men } ep = Ep::none;
};

// The layout of a member (side 0 the white member); nullopt for a member
// whose shape the decoder does not know.
std::optional<TbDecoderLayout> tb_decoder_layout(const TbTable& table, int side);

// The decoder of one member.  Needs the index tables; throws
// std::logic_error for a member whose shape it does not know.
class TbDecoder {
 public:
  TbDecoder(const TbTable& table, int side);

  // The number of indexes: the normal positions and the en-passant block.
  uint64_t total() const { return total_; }
  uint64_t normal() const { return normal_; }  // where the en-passant block begins

  // The position of an index on the normalised board (`invert` 0), or
  // nullopt when the index stands for no legal position.
  std::optional<TbPosition> decode(uint64_t index) const;

  // The indexes of the normal positions of one king pair: [first, second).
  std::pair<uint64_t, uint64_t> pair_block(int pair) const;

  // The indexes of the positions with the king to move on K and the other
  // on k, on the normalised board (for tables with pawns K on files a-d):
  // the normal ones and the en-passant ones, each [first, second).
  struct KingBlocks {
    std::pair<uint64_t, uint64_t> normal, ep;
  };
  KingBlocks king_blocks(int K, int k) const;

 private:
  TbTable table_;
  int side_;
  TbDecoderLayout layout_;
  std::vector<uint64_t> pair_start_;  // first base value of each king pair, and the base total
  std::vector<uint64_t> radix_;       // of each further group, in significance order
  uint64_t normal_ = 0, total_ = 0;
  std::optional<TbPosition> decode_ep(uint64_t e) const;
  std::pair<uint64_t, uint64_t> ep_pair_block(int pair) const;
  bool exchanged_ = false;  // decodes the white member, then exchanges the colours
  std::optional<TbPosition> decode_own(uint64_t index) const;
};
