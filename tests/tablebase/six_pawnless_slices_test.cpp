// Exhaustive slices of the pawnless six-man members: for four king pairs,
// every legal placement of the other four men (like men once each).  No two
// positions of a slice share an index, every index lies in its king pair's
// block and below the side's count, and the last pair ends the count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/index/static_tables.h"
#include "tests/support/tb_decoder.h"
#include "tests/support/tb_position.h"

namespace {

struct KingPair {
  const char* K;  // the king to move
  const char* k;
};

// The first pair, the last, both kings on the diagonal, a knight's move apart.
const KingPair king_pairs[] = {{"a1", "c1"}, {"d4", "h8"}, {"c3", "f6"}, {"b1", "c3"}};
constexpr int last_pair = 1;

struct SliceMan {
  bool mover;
  int kind;
  int slot;
  bool follows_like;  // start above the previous man, of its side and kind
};

struct SliceResult {
  uint64_t positions = 0, end = 0, faults = 0;
  std::string first_fault;
};

class Slice {
 public:
  Slice(const TbTable& table, int side, TablebaseIndexFunction member, uint64_t count, int K, int k,
        std::pair<uint64_t, uint64_t> block)
      : table_(table), side_(side), member_(member), count_(count), k_(k), block_(block),
        seen_((block.second - block.first) / 64 + 1, 0) {
    for (bool mover : {true, false}) {
      const TbMaterial& m = mover == (side == 0) ? table.white : table.black;
      for (int t = 5; t >= 2; --t)
        for (int i = 0; i < m[t]; ++i) men_.push_back({mover, t, tb_slot(t, i), i > 0});
    }
    list(true).square[tb_king_slot] = K;
    list(false).square[tb_king_slot] = k;
  }

  SliceResult run() {
    const int K = list(true).square[tb_king_slot];
    place(0, uint64_t(1) << K | uint64_t(1) << k_);
    return result_;
  }

 private:
  TablebaseSquareList& list(bool mover) { return mover == (side_ == 0) ? p_.white : p_.black; }

  static bool knight_move(int a, int b) {
    const int df = std::abs((a & 7) - (b & 7)), dr = std::abs((a >> 3) - (b >> 3));
    return df * dr == 2;
  }

  // The squares between a slider of the kind on s and the other king when
  // it is in line with it (a man there blocks the check), else -1: no check.
  int64_t line_to_king(int kind, int s) const {
    const int df = (k_ & 7) - (s & 7), dr = (k_ >> 3) - (s >> 3);
    const bool straight = df == 0 || dr == 0, diagonal = df == dr || df == -dr;
    if (!((kind != 3 && straight) || (kind != 4 && diagonal))) return -1;
    const int step = ((dr > 0) - (dr < 0)) * 8 + ((df > 0) - (df < 0));
    uint64_t between = 0;
    for (int sq = s + step; sq != k_; sq += step) between |= uint64_t(1) << sq;
    return int64_t(between);
  }

  void place(std::size_t i, uint64_t occupied) {
    if (i == men_.size()) {
      visit(occupied);
      return;
    }
    const SliceMan& man = men_[i];
    TablebaseSquareList& l = list(man.mover);
    const int first = man.follows_like ? l.square[man.slot - 1] + 1 : 0;
    if (first == 64) return;
    if (i + 1 == men_.size() && !man.mover) {  // the last man: no recursion in the innermost loop
      for (uint64_t free = ~occupied & (~uint64_t(0) << first); free; free &= free - 1) {
        const int sq = __builtin_ctzll(free);
        l.square[man.slot] = sq;
        visit(occupied | uint64_t(1) << sq);
      }
      return;
    }
    for (uint64_t free = ~occupied & (~uint64_t(0) << first); free; free &= free - 1) {
      const int sq = __builtin_ctzll(free);
      if (man.mover && man.kind == 2 && knight_move(sq, k_)) continue;  // check, whatever follows
      if (man.mover && man.kind > 2) {
        const int64_t between = line_to_king(man.kind, sq);
        if (between == 0) continue;  // check, nothing can come between
        lines_[lines_count_] = uint64_t(between);
        lines_count_ += between > 0;
        l.square[man.slot] = sq;
        place(i + 1, occupied | uint64_t(1) << sq);
        lines_count_ -= between > 0;
        continue;
      }
      l.square[man.slot] = sq;
      place(i + 1, occupied | uint64_t(1) << sq);
    }
  }

  void visit(uint64_t occupied) {
    for (int j = 0; j < lines_count_; ++j)
      if (!(lines_[j] & occupied)) return;  // the other king is in check
    ++result_.positions;
    const uint64_t index = member_(p_.white, p_.black, tb_no_ep, 0);
    if (index + 1 > result_.end) result_.end = index + 1;
    if (index >= count_ || index < block_.first || index >= block_.second) {
      fault(": index " + std::to_string(index) + " beyond the count or the king pair's block");
      return;
    }
    const uint64_t offset = index - block_.first, bit = uint64_t(1) << (offset & 63);
    if (seen_[offset >> 6] & bit) fault(": shares index " + std::to_string(index) + " with another position");
    seen_[offset >> 6] |= bit;
  }

  void fault(const std::string& what) {
    if (result_.faults++ == 0) result_.first_fault = tb_describe(table_, p_) + what;
  }

  const TbTable& table_;
  const int side_;
  const TablebaseIndexFunction member_;
  const uint64_t count_;
  const int k_;
  const std::pair<uint64_t, uint64_t> block_;
  std::vector<uint64_t> seen_;
  std::vector<SliceMan> men_;
  TbPosition p_;
  uint64_t lines_[3] = {};  // of the side to move's sliders in line with the other king
  int lines_count_ = 0;
  SliceResult result_;
};

TEST(TbIndexSixPawnlessSlices, FourKingPairsOfEveryMember) {
  tb_build_index_tables();
  struct Member {
    int id, side;
    TbTable table;
  };
  std::vector<Member> members;
  for (int id = 1; id <= tb_table_count; ++id)
    if ((id >= 146 && id <= 200) || (id >= 266 && id <= 345))
      for (int side = 0; side < 2; ++side) members.push_back({id, side, *tb_table(tb_descriptors[id].name)});
  ASSERT_EQ(members.size(), 270u);
  std::vector<TbDecoder> decoders;
  for (const Member& m : members) decoders.emplace_back(m.table, m.side);

  constexpr int pairs = sizeof king_pairs / sizeof king_pairs[0];
  std::vector<SliceResult> results(members.size() * pairs);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t job = next++; job < results.size(); job = next++) {
      const Member& m = members[job / pairs];
      const KingPair& kp = king_pairs[job % pairs];
      const int K = tb_square(kp.K), k = tb_square(kp.k);
      const int pair = tb_king_pair_index_pawnless[K][k];
      Slice slice(m.table, m.side, tb_index_function(m.id, m.side), tb_descriptors[m.id].positions[m.side], K, k,
                  decoders[job / pairs].pair_block(pair));
      results[job] = slice.run();
    }
  };
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  const int threads = std::max(1u, std::thread::hardware_concurrency());
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  uint64_t positions = 0;
  for (std::size_t job = 0; job < results.size(); ++job) {
    const Member& m = members[job / pairs];
    const SliceResult& r = results[job];
    SCOPED_TRACE(m.table.name + " side " + std::to_string(m.side) + ", kings " + king_pairs[job % pairs].K + " " +
                 king_pairs[job % pairs].k);
    positions += r.positions;
    EXPECT_GT(r.positions, 0u);
    EXPECT_EQ(r.faults, 0u) << r.first_fault;
    if (int(job % pairs) == last_pair) {
      EXPECT_EQ(r.end, tb_descriptors[m.id].positions[m.side]);
    }
  }
  std::printf("%llu positions in %.1f s with %d threads\n", static_cast<unsigned long long>(positions), seconds,
              threads);
}

}  // namespace
