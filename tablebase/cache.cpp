// Lock order: a bucket's lock before tb_cache_lock; a side's fileLock before
// tb_decoder_lock; a fileLock is never held with a bucket lock or
// tb_cache_lock.  An entry taken from the free list or evicted belongs to the
// taking thread alone until it is inserted again, so its block is loaded
// with no cache lock held.
#include "tablebase/cache.h"

#include <condition_variable>
#include <cstring>
#include <vector>

#include "board/limits.h"
#include "tablebase/datacomp_decoder.h"
#include "tablebase/files.h"
#include "tablebase/test_hooks.h"

int tb_cache_entries = 0;

namespace {

constexpr size_t entry_cost = 8260;  // what one entry takes of the cache memory

std::unique_ptr<uint8_t[]> tb_cache_memory;
// The records of the entries, made with the cache at start-up.
TbVector<TablebaseCacheEntry> cache_records;
TablebaseCacheEntry* tb_cache_newest = nullptr;
TablebaseCacheEntry* tb_cache_oldest = nullptr;
TablebaseCacheEntry* tb_cache_free = nullptr;
std::mutex tb_cache_lock;
std::condition_variable entry_returned;  // an entry went to the free list or the LRU list

// One decoder for each thread that may read at once, whatever the number of
// search threads was at start-up.
constexpr int decoder_slots = MaxThreads + 1;
std::unique_ptr<DatacompDecoder> tb_decoders[decoder_slots];
std::mutex tb_decoder_lock;
std::condition_variable decoder_returned;

// Both under tb_cache_lock.
void make_newest(TablebaseCacheEntry* e) {
  e->newer = nullptr;
  e->older = tb_cache_newest;
  if (tb_cache_newest) tb_cache_newest->newer = e;
  tb_cache_newest = e;
  if (!tb_cache_oldest) tb_cache_oldest = e;
}

void unlink_lru(TablebaseCacheEntry* e) {
  if (e->newer) e->newer->older = e->older;
  else tb_cache_newest = e->older;
  if (e->older) e->older->newer = e->newer;
  else tb_cache_oldest = e->newer;
  e->newer = e->older = nullptr;
}

// Both under the bucket's lock.
void push_front(TablebaseCacheBucket& b, TablebaseCacheEntry* e) {
  e->chainPrev = nullptr;
  e->chainNext = b.chain;
  if (b.chain) b.chain->chainPrev = e;
  b.chain = e;
}

void unlink_chain(TablebaseCacheBucket& b, TablebaseCacheEntry* e) {
  if (e->chainPrev) e->chainPrev->chainNext = e->chainNext;
  else b.chain = e->chainNext;
  if (e->chainNext) e->chainNext->chainPrev = e->chainPrev;
  e->chainNext = e->chainPrev = nullptr;
}

// A free entry, or the least recently used one taken out of both lists.
// With every entry being loaded by other threads, waits for one.
TablebaseCacheEntry* take_entry() {
  std::unique_lock<std::mutex> cache(tb_cache_lock);
  for (;;) {
    entry_returned.wait(cache, [] { return tb_cache_free || tb_cache_oldest; });
    if (TablebaseCacheEntry* e = tb_cache_free) {
      tb_cache_free = e->older;
      e->older = nullptr;
      return e;
    }
    TablebaseCacheEntry* victim = tb_cache_oldest;
    const int id = victim->id, side = victim->side;
    const uint32_t bucketNumber = victim->block % tb_bucket_count;
    cache.unlock();
    TablebaseCacheBucket& bucket = tb_side_files[id][side].buckets[bucketNumber];
    bucket.lock.lock();
    cache.lock();
    // The lists were let go in between: another thread may have used or
    // taken the victim.
    if (tb_cache_oldest == victim && victim->id == id && victim->side == side &&
        victim->block % tb_bucket_count == bucketNumber) {
      unlink_lru(victim);
      cache.unlock();
      unlink_chain(bucket, victim);
      bucket.lock.unlock();
      return victim;
    }
    bucket.lock.unlock();
  }
}

void release_entry(TablebaseCacheEntry* e) {
  {
    std::lock_guard<std::mutex> cache(tb_cache_lock);
    e->older = tb_cache_free;
    tb_cache_free = e;
  }
  entry_returned.notify_one();
}

DatacompDecoder* take_decoder() {
  std::unique_lock<std::mutex> guard(tb_decoder_lock);
  for (;;) {
    for (auto& slot : tb_decoders)
      if (slot) return slot.release();
    decoder_returned.wait(guard);
  }
}

void return_decoder(DatacompDecoder* decoder) {
  {
    std::lock_guard<std::mutex> guard(tb_decoder_lock);
    for (auto& slot : tb_decoders)
      if (!slot) {
        slot.reset(decoder);
        break;
      }
  }
  decoder_returned.notify_one();
}

// What a short block holds past its end: the unknown pattern (0x7F; FF 7F
// pairs, low byte first, for 16-bit entries).
void pad_block(uint8_t* data, int from, bool words) {
  for (int i = from; i < tb_block_size; ++i) data[i] = words ? ((i & 1) ? 0x7F : 0xFF) : 0x7F;
}

// Opens the extent's file under the side's fileLock (held by `lock`).  After
// a failed open every file is closed once and the open tried again.
bool open_extent(TablebaseSideFiles& s, int extent, std::unique_lock<std::mutex>& lock) {
  File& file = s.file[extent];
  if (file.isOpen()) return true;
  if (!s.usable[extent].load()) return false;
  ++tb_file_opens;
  if (file.open(s.path[extent].c_str(), File::Mode::ReadOnly)) return true;
  lock.unlock();
  tb_close_files();
  lock.lock();
  if (file.isOpen()) return true;
  ++tb_file_opens;
  return file.open(s.path[extent].c_str(), File::Mode::ReadOnly);
}

// Loads the block into the entry; false when it cannot be had.
bool load_block(int id, int side, uint32_t block, uint8_t* data) {
  TablebaseSideFiles& s = tb_side_files[id][side];
  const bool split = (tb_descriptors[id].flags & tb_split) != 0;
  const int extent = split ? int(block / tb_blocks_per_extent) : 0;
  const uint32_t fileBlock = split ? block % tb_blocks_per_extent : block;
  const bool words = tb_word_table(id);
  if (extent >= tb_max_extents) return false;

  std::unique_lock<std::mutex> lock(s.fileLock);
  if (!open_extent(s, extent, lock)) {
    lock.unlock();
    s.usable[extent].store(false);
    return false;
  }
  const DatacompFileInfo* info = s.compressed[extent].get();
  if (!info) {
    const int64_t n = s.file[extent].readAt(data, tb_block_size, uint64_t(fileBlock) * tb_block_size);
    lock.unlock();
    if (n < 0) {
      s.usable[extent].store(false);
      return false;
    }
    pad_block(data, int(n), words);
    return true;
  }
  DatacompDecoder* decoder = take_decoder();
  int error = datacomp_init_decoder(decoder, tb_block_size, data);
  if (!error) error = datacomp_read_block(decoder, info, s.file[extent], int(fileBlock));
  lock.unlock();
  if (!error) error = datacomp_decode_block(decoder, info, decoder->blockSize);
  const int decoded = decoder->blockSize;
  return_decoder(decoder);
  if (error) {
    s.usable[extent].store(false);
    return false;
  }
  pad_block(data, decoded, words);
  return true;
}

}  // namespace

bool tb_cache_alloc(std::unique_ptr<uint8_t[]> memory, size_t bytes) {
  tb_close_files();
  {
    std::lock_guard<std::mutex> cache(tb_cache_lock);
    tb_cache_newest = tb_cache_oldest = tb_cache_free = nullptr;
  }
  if (bytes < 32) {
    tb_cache_entries = 0;
    tb_cache_memory.reset();
    cache_records.clear();
    return false;
  }
  tb_cache_memory = std::move(memory);
  tb_cache_entries = int(bytes / entry_cost);
  tb_cache_reset();
  return true;
}

void tb_cache_reset() {
  if (tb_cache_entries == 0) return;
  tb_close_files();
  cache_records.assign(size_t(tb_cache_entries), TablebaseCacheEntry{});
  {
    std::lock_guard<std::mutex> cache(tb_cache_lock);
    tb_cache_free = nullptr;
    for (int i = tb_cache_entries - 1; i >= 0; --i) {
      TablebaseCacheEntry& e = cache_records[size_t(i)];
      e.data = tb_cache_memory.get() + size_t(i) * tb_block_area;
      e.older = tb_cache_free;
      tb_cache_free = &e;
    }
    tb_cache_newest = tb_cache_oldest = nullptr;
  }
  for (auto& table : tb_side_files)
    for (auto& s : table)
      if (s.buckets)
        for (int b = 0; b < tb_bucket_count; ++b) s.buckets[b].chain = nullptr;
}

void tb_cache_free_all() {
  tb_close_files();
  std::lock_guard<std::mutex> cache(tb_cache_lock);
  tb_cache_entries = 0;
  tb_cache_newest = tb_cache_oldest = tb_cache_free = nullptr;
  cache_records.clear();
  tb_cache_memory.reset();
}

void tb_close_files() {
  for (auto& table : tb_side_files)
    for (auto& s : table) {
      std::lock_guard<std::mutex> lock(s.fileLock);
      for (File& f : s.file)
        if (f.isOpen()) f.close();
    }
}

int tb_create_decoders() {
  std::lock_guard<std::mutex> guard(tb_decoder_lock);
  for (auto& slot : tb_decoders)
    if (!slot)
      if (int error = datacomp_alloc_decoder(&slot, tb_block_size)) return error;
  return 0;
}

void tb_release_decoders() {
  std::lock_guard<std::mutex> guard(tb_decoder_lock);
  for (auto& slot : tb_decoders) slot.reset();
}

int tb_cache_read_byte(int id, int side, uint32_t block, int offset) {
  TablebaseCacheBucket& bucket = tb_side_files[id][side].buckets[block % tb_bucket_count];
  bucket.lock.lock();
  for (TablebaseCacheEntry* e = bucket.chain; e; e = e->chainNext) {
    if (e->block != block) continue;
    {
      std::lock_guard<std::mutex> cache(tb_cache_lock);
      if (tb_cache_newest != e) {
        unlink_lru(e);
        make_newest(e);
      }
    }
    if (bucket.chain != e) {
      unlink_chain(bucket, e);
      push_front(bucket, e);
    }
    const int byte = int8_t(e->data[offset]);
    bucket.lock.unlock();
    return byte;
  }
  bucket.lock.unlock();

  TablebaseCacheEntry* e = take_entry();
  e->id = id;
  e->side = side;
  e->block = block;
  if (!load_block(id, side, block, e->data)) {
    release_entry(e);
    return 32767;
  }
  ++tb_block_loads;
  int byte;
  bucket.lock.lock();
  {
    std::lock_guard<std::mutex> cache(tb_cache_lock);
    make_newest(e);
    // Another thread may have loaded the same block meanwhile; the first
    // entry in the chain answers.
    push_front(bucket, e);
    byte = int8_t(e->data[offset]);
    bucket.lock.unlock();
  }
  entry_returned.notify_one();
  return byte;
}
