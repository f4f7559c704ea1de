/*
 * Checks an index function in both directions. The first pass indexes each enumerated position and
 * records, per index, the class that claimed it; the second decodes each index and compares the
 * outcome with that record. The second pass therefore needs the first to be complete. Faults are
 * counted rather than stopping the run, and the first message is kept for the test report.
 */
#include "tests/support/tb_member_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tablebase/catalogue.h"
#include "tests/support/tb_decoder.h"
#include "tests/support/tb_enumerate.h"
#include "tests/support/tb_key.h"

namespace {

// `add` may be called from several threads; the readers take no lock, so they are for use after
// the workers are done.
class Faults {
 public:
  void add(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_++ == 0) first_ = what;
  }
  uint64_t count() const { return count_; }
  const std::string& first() const { return first_; }

 private:
  std::mutex mutex_;
  uint64_t count_ = 0;
  std::string first_;
};

// Calls `f` once for each number below `total`, in no fixed order across threads. The calling
// thread works too, and all threads are joined before the return, so `f` may capture locals by
// reference.
template <class F>
void parallel_range(uint64_t total, int threads, F f) {
  std::atomic<uint64_t> next{0};
  constexpr uint64_t chunk = 4096;
  auto work = [&] {
    for (uint64_t start = next.fetch_add(chunk); start < total; start = next.fetch_add(chunk))
      for (uint64_t i = start; i < total && i < start + chunk; ++i) f(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace

TbMemberCheck tb_check_member(const TbTable& table, int side, TablebaseIndexFunction member, uint64_t count,
                              int threads) {
  const TbDecoder decoder(table, side);
  const uint64_t total = decoder.total();
  // Per index: 0 for no position seen, else 1 + the key of the positions.
  std::unique_ptr<std::atomic<uint64_t>[]> keys(new std::atomic<uint64_t>[total]);
  for (uint64_t i = 0; i < total; ++i) keys[i].store(0, std::memory_order_relaxed);
  std::atomic<uint64_t> positions{0}, end{0};
  Faults faults;

  tb_enumerate(
      table, side,
      [&](const TbPosition& p) {
        positions.fetch_add(1, std::memory_order_relaxed);
        uint64_t index = member(p.white, p.black, p.ep, p.invert);
        uint64_t seen = end.load(std::memory_order_relaxed);
        // Raises the shared maximum; a failed exchange reloads `seen`, so the loop ends once
        // another thread has stored something as large. This comes before the range test, so an
        // index beyond the count still shows in `end`.
        while (index + 1 > seen && !end.compare_exchange_weak(seen, index + 1)) {
        }
        if (index >= count || index >= total) {
          faults.add(tb_describe(table, p) + ": index " + std::to_string(index) + " beyond the count");
          return;
        }
        uint64_t key = tb_canonical_key(table, p) + 1, expected = 0;
        // The first position claims the slot; later ones pass if the value left in `expected` is
        // their own key.
        if (!keys[index].compare_exchange_strong(expected, key) && expected != key)
          faults.add(tb_describe(table, p) + ": shares index " + std::to_string(index) + " with another class");
      },
      threads);

  parallel_range(total, threads, [&](uint64_t index) {
    std::optional<TbPosition> p = decoder.decode(index);
    uint64_t seen = keys[index].load(std::memory_order_relaxed);
    if (!p) {
      if (seen != 0) faults.add("index " + std::to_string(index) + " decodes to no position but one has it");
      return;
    }
    uint64_t again = member(p->white, p->black, p->ep, p->invert);
    if (again != index)
      faults.add("index " + std::to_string(index) + " decodes to " + tb_describe(table, *p) + ", which gives " +
                 std::to_string(again));
    else if (seen != tb_canonical_key(table, *p) + 1)
      faults.add("index " + std::to_string(index) + " decodes to " + tb_describe(table, *p) +
                 " outside the class of its positions");
  });

  TbMemberCheck result;
  result.positions = positions;
  result.end = end;
  result.faults = faults.count();
  result.first_fault = faults.first();
  return result;
}

uint64_t tb_last_legal_index(const TbTable& table, int side, TablebaseIndexFunction member) {
  const TbDecoder decoder(table, side);
  // The test runs before the decrement, so an unsigned index stops after 0; a total of 5 tries 4
  // down to 0.
  for (uint64_t index = decoder.total(); index-- > 0;) {
    std::optional<TbPosition> p = decoder.decode(index);
    if (p && member(p->white, p->black, p->ep, p->invert) == index) return index + 1;
  }
  return 0;
}

void tb_expect_members_match_catalogue(int id) {
  const TablebaseDescriptor& d = tb_descriptors[id];
  auto table = tb_table(d.name);
  ASSERT_TRUE(table) << d.name;
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(std::string(d.name) + " side " + std::to_string(side));
    TbMemberCheck check = tb_check_member(*table, side, tb_index_function(id, side), d.positions[side]);
    // Without this, an enumeration that visited nothing would report no faults.
    EXPECT_GT(check.positions, 0u);
    EXPECT_EQ(check.faults, 0u) << check.first_fault;
    EXPECT_EQ(check.end, d.positions[side]);
  }
}
