// tavrin_bench tbindex [passes]: 4096 random legal positions (a fixed seed)
// for each of the 70 three- and four-man members, every member called on each
// of its positions once per pass.  Prints member calls per second and the sum
// of the indexes, which must not change unless the numbering does.  Then the
// same for both members of one five- or six-man table per shape, in ns per
// call.
#include "bench/tbindex_bench.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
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

// Member calls on the positions, in ns per call, and the sum of the indexes.
double time_calls(const std::vector<Call>& calls, int passes, uint64_t& sum) {
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass)
    for (const Call& c : calls) sum += c.member(c.position.white, c.position.black, c.position.ep, c.position.invert);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds * 1e9 / (double(calls.size()) * passes);
}

void five_man_shapes(int passes, std::mt19937_64& rng) {
  // One table of each shape; the en-passant tables with every eighth position
  // an en-passant one.
  const char* const shapes[] = {"kppkn", "knpkr", "krbkp", "kppkp", "knpkp", "knnkq", "kbnkr",
                                "kpppk", "knppk", "kbnpk", "knnnk", "kbbnk", "krbnk",
                                // six men without pawns
                                "kbbknn", "kqbknn", "kqqkrb", "kqrkbn", "knnnkn", "kbbnkr", "kbnnkr", "krbnkq",
                                // six men with pawns
                                "kppkpp", "knpkpp", "krpknp", "kbnkpp", "kqpkrn", "krbknp", "kpppkp",
                                "knppkp", "kbnpkp", "kbnnkp", "krbnkp", "kbppkr", "kbnpkq"};
  for (const char* name : shapes) {
    int id = 36;
    while (std::string(tb_descriptors[id].name) != name) ++id;
    const TbTable table = *tb_table(name);
    std::printf("tbindex %s:", name);
    for (int side = 0; side < 2; ++side) {
      std::vector<Call> calls;
      for (int i = 0; i < positions_per_member; ++i)
        calls.push_back({tb_index_function(id, side), tb_random_position(table, side, rng, i % 8 == 0)});
      uint64_t sum = 0;
      const double ns = time_calls(calls, passes, sum);
      std::printf(" %s %.1f ns (sum %llu)", side == 0 ? "white" : "black", ns, static_cast<unsigned long long>(sum));
    }
    std::printf("\n");
  }
}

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
  five_man_shapes(passes, rng);
  return 0;
}
