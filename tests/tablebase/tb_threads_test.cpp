// Many threads probing at once through small caches: with one, three and
// 126 entries every answer equals a single thread's, plain and compressed.
// Under the thread sanitizer this is the stress of the cache's locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

#include "board/limits.h"
#include "config/options.h"
#include "tablebase/cache.h"
#include "tablebase/tablebase.h"
#include "tests/tablebase/tb_files_fixture.h"

namespace {

const std::string fixtures = std::string(TAVRIN_TB_FIXTURES);

// Random positions of the four-man fixtures and of kpk, many blocks apart.
std::vector<Board> random_boards(int count) {
  std::mt19937 rng(11);
  const std::vector<std::vector<int>> materials = {
      {King + 8, Queen + 8, King, Rook}, {King + 8, Bishop + 8, Knight + 8, King},
      {King + 8, Queen + 8, King, Queen}, {King + 8, Pawn + 8, King}, {King, Rook + 8, King + 8}};
  std::vector<Board> boards;
  while (int(boards.size()) < count) {
    const std::vector<int>& pieces = materials[rng() % materials.size()];
    std::vector<Placed> men;
    uint64_t used = 0;
    for (int piece : pieces) {
      int sq;
      do sq = int(rng() % 64);
      while ((used >> sq & 1) || ((piece & 7) == Pawn && (sq < 8 || sq >= 56)));
      used |= uint64_t(1) << sq;
      men.push_back({piece, sq});
    }
    boards.push_back(board_of(men, rng() % 2 ? White : Black));
  }
  return boards;
}

// The score of each board, or 32767 when the probe gives none.
std::vector<int> answers(const std::vector<Board>& boards, int first, int step) {
  std::vector<int> out;
  for (size_t i = size_t(first); i < boards.size(); i += size_t(step)) {
    int score;
    out.push_back(tb_probe(boards[i], score, 0) ? score : 32767);
  }
  return out;
}

TEST(tb_threads, SharedCacheAnswersAsOneThread) {
  options.search.ncpus = 1;  // the decoders do not depend on it
  const std::vector<Board> boards = random_boards(4000);
  for (const char* kind : {"plain", "compressed"}) {
    ASSERT_EQ(tb_register(fixtures + "/" + kind), 4);
    const std::vector<int> reference = answers(boards, 0, 1);
    EXPECT_GT(std::count_if(reference.begin(), reference.end(), [](int a) { return a != 0 && a != 32767; }), 2000);
    for (int entries : {1, 3, 126}) {
      ASSERT_TRUE(tb_cache_alloc(std::make_unique<uint8_t[]>(size_t(entries) * 8260), size_t(entries) * 8260));
      constexpr int threads = MaxThreads;
      std::vector<std::vector<int>> got(threads);
      std::vector<std::thread> pool;
      for (int t = 0; t < threads; ++t) pool.emplace_back([&, t] { got[size_t(t)] = answers(boards, t, threads); });
      for (std::thread& th : pool) th.join();
      for (int t = 0; t < threads; ++t)
        for (size_t k = 0; k < got[size_t(t)].size(); ++k)
          ASSERT_EQ(got[size_t(t)][k], reference[size_t(t) + k * threads])
              << kind << ", " << entries << " entries, board " << t + int(k) * threads;
    }
  }
}

}  // namespace
