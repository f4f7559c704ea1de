// The caches change no score, and a lazy cut-off never changes a score
// that lies inside the window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "eval/eval_caches.h"
#include "eval/evaluate.h"
#include "tests/eval/eval_positions.h"

namespace {

// Checks that caching and lazy cut-offs leave positional scores intact. full_window() supplies the
// reference score by using a window wide enough to hold the scores of the fixture, and the tests
// repeat the evaluation with warm caches, stored entries or narrow windows and compare. The event
// counters are global and keep running, so a test reads them just before a call and looks at the
// difference.
int full_window(const Board& board, EvalCaches& search, PositionHashEntry* entry = nullptr) {
  return positional_score(board, search, -10000, 10000, entry);
}

std::vector<Board> fixture_boards() {
  std::vector<Board> boards;
  for (const std::string& line : fixture_lines()) boards.push_back(position(line));
  return boards;
}

TEST(eval_cache, CachesAreTransparent) {
  const std::vector<Board> boards = fixture_boards();
  std::vector<int> fresh;
  for (const Board& b : boards) {
    // New caches for each board, so that no reference score can depend on an earlier position.
    auto search = std::make_unique<EvalCaches>();
    fresh.push_back(full_window(b, *search));
  }

  // One set of caches through the whole fixture forwards and backwards, with and
  // without position entries.
  auto shared = std::make_unique<EvalCaches>();
  for (size_t i = 0; i < boards.size(); ++i) EXPECT_EQ(full_window(boards[i], *shared), fresh[i]) << i;
  // The index is unsigned, so it is tested before it is lowered: the body sees size - 1 down to 0.
  for (size_t i = boards.size(); i-- > 0;) {
    EXPECT_EQ(full_window(boards[i], *shared), fresh[i]) << i;
    EXPECT_EQ(full_window(boards[i], *shared, &shared->positionEntry(boards[i].hashCode())), fresh[i]) << i;
  }

  // A second call with the entry is answered from it.
  for (size_t i = 0; i < boards.size(); ++i) {
    PositionHashEntry& entry = shared->positionEntry(boards[i].hashCode());
    // Fills the entry first, in case another board with the same slot has taken it over. The
    // counters are read after this call, so they measure the second one alone.
    full_window(boards[i], *shared, &entry);
    const int64_t hits = eval_counters[PositionHashHits].load(), calls = eval_counters[PositionalCalls].load();
    EXPECT_EQ(full_window(boards[i], *shared, &entry), fresh[i]) << i;
    EXPECT_EQ(eval_counters[PositionHashHits].load(), hits + 1) << i;
    // A call answered from the entry still counts as a call.
    EXPECT_EQ(eval_counters[PositionalCalls].load(), calls + 1) << i;
  }

  shared->clearPositionHash();
  for (size_t i = 0; i < boards.size(); ++i) {
    EXPECT_EQ(shared->positionEntry(boards[i].hashCode()).score, NoScore);
    // No entry is passed, so this evaluation cannot refill the table while later slots are still
    // being checked.
    EXPECT_EQ(full_window(boards[i], *shared), fresh[i]) << i;
  }
}

TEST(eval_cache, FreshCachesHoldNoEntries) {
  EvalCaches search;
  // A stride of 4099 samples the large table instead of visiting every slot.
  for (size_t i = 0; i < EvalCaches::PositionHashSize; i += 4099) {
    // An unused slot has all key bits set, not zero.
    EXPECT_EQ(search.positionHash[i].key, ~uint64_t(0));
    EXPECT_EQ(search.positionHash[i].bestMove, NullMove);
    EXPECT_EQ(search.positionHash[i].score, NoScore);
  }
  EXPECT_EQ(search.pawnHash[17].key, ~uint64_t(0));
  EXPECT_EQ(search.kingCoverHash[17].key, ~uint64_t(0));
  EXPECT_EQ(search.kingPawnHash[17].key, ~uint64_t(0));
  for (const void* table : {static_cast<const void*>(search.positionHash), static_cast<const void*>(search.pawnHash),
                            static_cast<const void*>(search.kingCoverHash),
                            static_cast<const void*>(search.kingPawnHash)})
    EXPECT_EQ(reinterpret_cast<uintptr_t>(table) % 128, 0u);
}

// Inside the window the result is the full-window result; after a cut-off
// the position entry still holds no score.
TEST(eval_cache, LazyCutoffsKeepScoresInsideTheWindow) {
  EvalCaches search;
  const int offsets[] = {-600, -400, -250, -200, -150, -60, -10, 0, 10, 60, 150, 200, 250, 400, 600};
  const int widths[] = {1, 16, 100};
  for (const Board& b : fixture_boards()) {
    const int full = full_window(b, search);
    for (int offset : offsets) {
      for (int width : widths) {
        // With full 40, offset 60 and width 16 the window is 84 to 116, above the score; offset 0
        // gives 24 to 56, around it.
        const int alpha = full + offset - width, beta = full + offset + width;
        PositionHashEntry& entry = search.positionEntry(b.hashCode());
        // A wrong key makes the driver reset the entry. Otherwise a score stored by an earlier
        // window would answer the call and no cut-off could happen.
        entry.key = ~b.hashCode();
        const int64_t cutoffs = eval_counters[LazyCutoffs].load();
        const int s = positional_score(b, search, alpha, beta, &entry);
        if (s > alpha && s < beta) {
          EXPECT_EQ(s, full) << alpha << " " << beta;
        }
        if (eval_counters[LazyCutoffs].load() > cutoffs) {
          EXPECT_EQ(entry.key, b.hashCode());
          EXPECT_EQ(entry.score, NoScore);
        } else {
          // Without a cut-off the score is exact even when it lies outside the window; it is not
          // clipped to alpha or beta.
          EXPECT_EQ(s, full);
        }
      }
    }
  }
}

}  // namespace
