/*
 * Sweeps many member and king-pair slices with one pool of threads. Each slice is cut into 64
 * pieces, handed out by a shared counter; the first piece to arrive allocates the slice's bitmaps
 * and the last to finish frees them. A piece gathers its own result without locking and merges it
 * at the end, while the bitmaps are shared by all pieces of the slice, so duplicates are found
 * across threads.
 */
#include "tests/support/tb_slice_sweep.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "tablebase/catalogue.h"
#include "tests/support/tb_decoder.h"
#include "tests/support/tb_slice.h"

namespace {

// One bit per index of a run [first, first + size).
class RunBits {
 public:
  void allocate(std::pair<uint64_t, uint64_t> run) {
    first_ = run.first;
    size_ = run.second - run.first;
    // One word more than the full ones covers a partial word and keeps an empty run valid: 130
    // bits take 3 words.
    const uint64_t words = size_ / 64 + 1;
    words_.reset(new std::atomic<uint64_t>[words]);
    for (uint64_t w = 0; w < words; ++w) words_[w].store(0, std::memory_order_relaxed);
  }
  void release() { words_.reset(); }

  enum class Mark { fresh, shared, outside };
  Mark mark(uint64_t index) {
    const uint64_t offset = index - first_;
    // For an index below `first_` the subtraction has wrapped, so both tests come before the
    // offset is used.
    if (index < first_ || offset >= size_) return Mark::outside;
    const uint64_t bit = uint64_t(1) << (offset & 63);
    // `fetch_or` returns the old word, so when two threads mark the same index exactly one of them
    // sees it as fresh.
    return words_[offset >> 6].fetch_or(bit, std::memory_order_relaxed) & bit ? Mark::shared : Mark::fresh;
  }

 private:
  std::unique_ptr<std::atomic<uint64_t>[]> words_;
  uint64_t first_ = 0, size_ = 0;
};

constexpr int pieces_per_slice = 64;  // one per square of the first man

// The mutex guards `started`, `pieces_left` and `result`; marking bits needs no lock once the runs
// are allocated.
struct Slice {
  std::mutex mutex;
  bool started = false;
  int pieces_left = pieces_per_slice;
  RunBits normal, ep;
  TbSliceResult result;
};

struct Member {
  TbTable table;
  int side;
  TablebaseIndexFunction function;
  uint64_t count;
  TbDecoder decoder;
};

void merge(TbSliceResult& into, const TbSliceResult& r) {
  into.positions += r.positions;
  into.ep_positions += r.ep_positions;
  into.end = std::max(into.end, r.end);
  // The message must be taken before the counts are added, while `into.faults` still tells whether
  // an earlier one exists.
  if (r.faults && !into.faults) into.first_fault = r.first_fault;
  into.faults += r.faults;
}

TbSliceResult sweep_piece(const Member& m, const TbSliceKings& kings, int first, Slice& slice) {
  TbSliceResult r;
  auto fault = [&r, &m](const TbPosition& p, const std::string& what) {
    if (r.faults++ == 0) r.first_fault = tb_describe(m.table, p) + what;
  };
  TbSlice positions(m.table, m.side, kings.K, kings.k);
  positions.run(first, [&](const TbPosition& p) {
    ++r.positions;
    const bool ep = p.ep != tb_no_ep;
    r.ep_positions += ep;
    const uint64_t index = m.function(p.white, p.black, p.ep, 0);
    // Taken before the range test, so `end` also reveals indices beyond the count.
    r.end = std::max(r.end, index + 1);
    if (index >= m.count) return fault(p, ": index " + std::to_string(index) + " beyond the count");
    switch ((ep ? slice.ep : slice.normal).mark(index)) {
      case RunBits::Mark::fresh: break;
      case RunBits::Mark::shared: return fault(p, ": shares index " + std::to_string(index) + " with another position");
      case RunBits::Mark::outside: return fault(p, ": index " + std::to_string(index) + " outside the king pair's run");
    }
  });
  return r;
}

}  // namespace

std::vector<TbSliceResult> tb_sweep_slices(const std::vector<TbSliceMember>& members,
                                           const std::vector<TbSliceKings>& kings, int threads) {
  std::vector<std::unique_ptr<Member>> ms;
  for (const TbSliceMember& m : members) {
    const TablebaseDescriptor& d = tb_descriptors[m.id];
    const TbTable table = *tb_table(d.name);
    ms.push_back(std::make_unique<Member>(
        Member{table, m.side, tb_index_function(m.id, m.side), d.positions[m.side], TbDecoder(table, m.side)}));
  }
  const std::size_t slices = members.size() * kings.size();
  std::unique_ptr<Slice[]> state(new Slice[slices]);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Piece 200 is slice 3 with the first man on square 8; with two king pairs that is member 1,
    // pair 1. Consecutive pieces share a slice, which limits how many bitmaps are alive at once.
    for (std::size_t piece = next++; piece < slices * pieces_per_slice; piece = next++) {
      const std::size_t s = piece / pieces_per_slice;
      const Member& m = *ms[s / kings.size()];
      const TbSliceKings& kp = kings[s % kings.size()];
      Slice& slice = state[s];
      {
        // The lock is held during allocation, so another piece of this slice cannot start marking
        // before both bitmaps exist.
        std::lock_guard<std::mutex> lock(slice.mutex);
        if (!slice.started) {
          const TbDecoder::KingBlocks runs = m.decoder.king_blocks(kp.K, kp.k);
          slice.normal.allocate(runs.normal);
          slice.ep.allocate(runs.ep);
          slice.started = true;
        }
      }
      const TbSliceResult r = sweep_piece(m, kp, int(piece % pieces_per_slice), slice);
      std::lock_guard<std::mutex> lock(slice.mutex);
      merge(slice.result, r);
      // Each piece counts down only after its sweep, so at zero no thread can still be marking.
      if (--slice.pieces_left == 0) {
        slice.normal.release();
        slice.ep.release();
      }
    }
  };
  // `hardware_concurrency` may return 0 when the number of cores is unknown; at least one thread
  // is used.
  if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  std::vector<TbSliceResult> results(slices);
  for (std::size_t s = 0; s < slices; ++s) results[s] = state[s].result;
  return results;
}
