#include "search/search_controller.h"

#include "board/board.h"
#include "config/options.h"
#include "search/contempt.h"
#include "search/hash_table.h"
#include "search/root_search.h"
#include "search/thread_pool.h"
#include "platform/input.h"

int min_split_depth[32];

SearchController::SearchController() {
  hashSizeInUse = options.search.hash_table_size;
  options.search.ncpus = clamp_thread_count(options.search.ncpus);
  pool = new ThreadPool(this, options.search.ncpus);
  // The main thread runs the root; it helps only below its own waits.
  ThreadInfo* main = pool->slot(0);
  main->changeState(Idle, Working);
  rootSearch = static_cast<RootSearch*>(main->work);
  main->splitNode = rootSearch->frames;
  initHash();
  // The terminal's own mode is changed only while a search runs.
  input = &standard_input();
  notAConsole = input->notAConsole();
}

// The helpers are stopped and joined before the searchers they work with go.
SearchController::~SearchController() {
  delete pool;
  delete rootSearch;
}

void SearchController::setThreadCount(int n) {
  if (n < 1) return;
  n = clamp_thread_count(n);
  pool->resize(n);
  options.search.ncpus = n;
}

void SearchController::initHash() {
  const int size = options.search.hash_table_size;
  if (size != hashSizeInUse) releaseHash();
  if (size > 0) {
    allocate_hash_table(hash_entries_for_size(size));
    hashSizeInUse = size;
  }
  // A failed allocation leaves the search running without a table.
  hashing = size > 0 && hash_table_allocated();
  for (int level = 0; level < 32; ++level)
    min_split_depth[level] = level <= 6 ? 126 : level <= 8 ? 90 : 72;
}

void SearchController::releaseHash() { release_hash_table(); }

PostCallback SearchController::registerPost(PostCallback cb) {
  PostCallback old = post;
  post = cb;
  return old;
}

TerminateCallback SearchController::registerTerminate(TerminateCallback cb) {
  TerminateCallback old = terminate;
  terminate = cb;
  return old;
}

void SearchController::setRatingDiff(int d) {
  ratingDiff = d;
  contempt = contempt_for_rating_diff(d);
}

int SearchController::drawScore(const Board& b, Color side) const {
  if (ratingDiff == 0) return 0;
  return side == b.sideToMove() ? contempt : -contempt;
}

void SearchController::clearHashTables() {
  rootSearch->clearPositionHash();
  pool->clearPositionHashes();
  clear_hash_table();
}
