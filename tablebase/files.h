// The run-time state of each registered table side: the paths of its
// extents, their open files and compressed-file information, and the cache
// buckets of its blocks.  Registration fills it; the block cache reads it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/file.h"
#include "tablebase/catalogue.h"
#include "tablebase/checked_alloc.h"
#include "tablebase/datacomp_file.h"

struct TablebaseCacheEntry {
  int id = 0;
  int side = 0;
  uint32_t block = 0;                        // over the whole side
  TablebaseCacheEntry* older = nullptr;      // towards the least recently used end; the free list's link
  TablebaseCacheEntry* newer = nullptr;
  TablebaseCacheEntry* chainNext = nullptr;  // the bucket's chain
  TablebaseCacheEntry* chainPrev = nullptr;
  uint8_t* data = nullptr;                   // the block and room a decoder may write past it
};

struct TablebaseCacheBucket {
  std::mutex lock;
  TablebaseCacheEntry* chain = nullptr;
};

inline constexpr int tb_bucket_count = 32;
inline constexpr int tb_block_size = 8192;
inline constexpr int tb_block_area = 8228;  // a block and the decoder's spare room
inline constexpr int tb_blocks_per_extent = 1 << 18;

// A side's buckets, in memory from tb_checked_malloc.
struct TablebaseBucketsRelease {
  void operator()(TablebaseCacheBucket* buckets) const;
};
using TablebaseBuckets = std::unique_ptr<TablebaseCacheBucket[], TablebaseBucketsRelease>;
TablebaseBuckets tb_new_buckets();

struct TablebaseSideFiles {
  TbString path[tb_max_extents];
  // Cleared when an extent cannot be read; the side is then looked up
  // without any lock, so the flag is atomic.
  std::atomic<bool> usable[tb_max_extents] = {};
  File file[tb_max_extents];
  std::unique_ptr<DatacompFileInfo> compressed[tb_max_extents];
  TablebaseBuckets buckets;
  std::mutex fileLock;  // the side's open files and reading from them
};

// [id][side]; a symmetric table uses side 0 only.
extern TablebaseSideFiles tb_side_files[tb_table_count + 1][2];

// The side whose file holds the data: side 0 of a symmetric table.
inline int tb_file_side(int id, int side) { return (tb_descriptors[id].flags & tb_symmetric) ? 0 : side; }

inline bool tb_word_table(int id) { return (tb_descriptors[id].flags & tb_word_entries) != 0; }
