// tavrin_bench tbindex [passes]: 4096 random legal positions (a fixed seed)
// for each of the 70 three- and four-man members, every member called on each
// of its positions once per pass.  Prints member calls per second and the sum
// of the indexes, which must not change unless the numbering does.
#include "bench/tbindex_bench.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tests/support/tb_random.h"

namespace {

constexpr int positions_per_member = 4096;

struct Call {
  TablebaseIndexFunction member;
  TbPosition position;
};

}  // namespace

int tbindex_bench(int passes) {
  tb_build_index_tables();
  std::mt19937_64 rng(2026);
  std::vector<Call> calls;
  for (int id = 1; id <= 35; ++id) {
    const TbTable table = *tb_table(tb_descriptors[id].name);
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < positions_per_member; ++i)
        calls.push_back({tb_index_function(id, side), tb_random_position(table, side, rng, i % 8 == 0)});
  }
  uint64_t sum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass)
    for (const Call& c : calls) sum += c.member(c.position.white, c.position.black, c.position.ep, c.position.invert);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double total = double(calls.size()) * passes;
  std::printf("tbindex: %zu positions, %d passes, %.0f member calls per second, index sum %llu\n", calls.size(),
              passes, seconds > 0 ? total / seconds : 0.0, static_cast<unsigned long long>(sum));
  return 0;
}
