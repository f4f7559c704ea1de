/*
 * Turns a list of directories into the table of files that probes read. tb_init_paths wipes the
 * earlier state, builds the index tables and the signature trie, then goes through directory,
 * table, side and extent down to tb_register_file. That function checks the first file that opens,
 * closes it again and keeps its path, so a filled slot stays with the directory listed first.
 * Decoders are made after the whole scan, when a compressed file was met, and init_tablebases adds
 * the cache last.
 */
#include "tablebase/registration.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tablebase/cache.h"
#include "tablebase/datacomp_error.h"
#include "tablebase/files.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/signature.h"
#include "tablebase/test_hooks.h"

TablebaseSideFiles tb_side_files[tb_table_count + 1][2];
int tb_compressed_files = 0;
bool tb_register_without_members = false;

namespace {

char extent_char(int extent) { return char(extent < 10 ? '0' + extent : 'a' + extent - 10); }

void drop_registrations() {
  for (auto& table : tb_side_files)
    for (auto& s : table) {
      std::lock_guard<std::mutex> lock(s.fileLock);
      for (int e = 0; e < tb_max_extents; ++e) {
        s.usable[e].store(false);
        // An empty path marks the slot as free: one left here would make tb_register_file return
        // early and keep the old file.
        s.path[e].clear();
        s.file[e].close();
        s.compressed[e].reset();
      }
      s.buckets.reset();
    }
}

// The names a side's file may have, in the order they are tried; true for
// the compressed ones.
struct Candidate {
  TbString path;
  bool compressed;
};

TbString joined(const TbString& base, const char* a, const char* b = "", const char* c = "") {
  TbString path = base;
  path.append(a).append(b).append(c);
  return path;
}

// Writes the names to out and returns their number, five at most. For directory tb, side 1 and an
// unsplit table krpkr with an id up to 145 they are tb/krpkr.nbb, tb/krpkr.nbb.emd,
// tb/krpkr_nbb.emd, tb/krpkr_nbb_emd and tb/krpkrnbb.emd. A split table has just the first two
// forms, with the extent before the ending, as in name.0.nbw.
int candidates(const TbString& directory, int id, int side, int extent, Candidate out[5]) {
  const TablebaseDescriptor& d = tb_descriptors[id];
  TbString base = directory;
  if (!base.empty() && base.back() != '/') base += '/';
  base += d.name;
  const bool split = (d.flags & tb_split) != 0;
  if (split) {
    base += '.';
    base += extent_char(extent);
  }
  const char* ext = side == 0 ? "nbw" : "nbb";
  int n = 0;
  out[n++] = {joined(base, ".", ext), false};
  out[n++] = {joined(base, ".", ext, ".emd"), true};
  if (!split) {
    out[n++] = {joined(base, "_", ext, ".emd"), true};
    out[n++] = {joined(base, "_", ext, "_emd"), true};
    if (id <= 145) out[n++] = {joined(base, ext, ".emd"), true};
  }
  return n;
}

const char* error_text(int code) {
  switch (datacomp_error_kind(code)) {
    case DatacompReadError: return "read error";
    case DatacompOutOfMemory: return "out of memory";
    case DatacompBadData: return "file broken";
    default: return nullptr;
  }
}

// The directories of the list, in order; an empty entry is the current one.
template <typename Visit>
void for_each_directory(const char* list, Visit visit) {
  for (;;) {
    // For a;;b the visits get a, an empty name and b; a separator at the very end adds one more
    // empty name.
    const size_t length = std::strcspn(list, ",;");
    visit(TbString(list, length));
    if (list[length] == '\0') return;
    list += length + 1;
  }
}

}  // namespace

bool tb_is_registered(int id, int side) {
  side = tb_file_side(id, side);
  const TablebaseSideFiles& s = tb_side_files[id][side];
  const int extents = tb_extent_count(id, side);
  for (int e = 0; e < extents && e < tb_max_extents; ++e)
    if (s.usable[e].load(std::memory_order_relaxed)) return true;
  return false;
}

void tb_check_size(int id, int side, int, uint64_t found, const char* path) {
  const TablebaseDescriptor& d = tb_descriptors[id];
  const uint64_t e = d.positions[side];
  if (e == 0) return;
  uint64_t full = e, rest = e;
  if (d.flags & tb_split) {
    // A full split file holds 2^31 bytes, which is 2^30 two-byte entries. With 5,000,000,000
    // one-byte positions full is 2,147,483,648 and rest is 705,032,704, and either count passes.
    full = (d.flags & tb_word_entries) ? uint64_t(1) << 30 : uint64_t(1) << 31;
    rest = e % full;
  }
  if (found == full || found == rest) return;
  tb_fatal("*** %s corrupted %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", path, full, rest, found);
}

void TablebaseBucketsRelease::operator()(TablebaseCacheBucket* buckets) const {
  // The buckets were built by placement new in malloc memory, so their destructors run by hand
  // before free; delete[] would not match.
  for (int b = 0; b < tb_bucket_count; ++b) buckets[b].~TablebaseCacheBucket();
  std::free(buckets);
}

TablebaseBuckets tb_new_buckets() {
  void* memory = tb_checked_malloc(sizeof(TablebaseCacheBucket) * tb_bucket_count);
  TablebaseCacheBucket* buckets = static_cast<TablebaseCacheBucket*>(memory);
  for (int b = 0; b < tb_bucket_count; ++b) new (&buckets[b]) TablebaseCacheBucket;
  return TablebaseBuckets(buckets);
}

bool tb_register_file(const TbString& directory, int id, int side, int extent) {
  // The slot uses the mapped side, while the file name and the position count use side as passed.
  TablebaseSideFiles& s = tb_side_files[id][tb_file_side(id, side)];
  if (!s.path[extent].empty()) return true;

  Candidate names[5];
  const int count = candidates(directory, id, side, extent, names);
  File file;
  const Candidate* found = nullptr;
  for (int i = 0; i < count && !found; ++i)
    if (file.open(names[i].path.c_str(), File::Mode::ReadOnly)) found = &names[i];
  if (!found) return false;
  const char* path = found->path.c_str();
  const TablebaseDescriptor& d = tb_descriptors[id];
  const bool words = (d.flags & tb_word_entries) != 0;

  std::unique_ptr<DatacompFileInfo> info;
  if (!found->compressed) {
    if (!words && d.positions[side] < (uint64_t(1) << 31)) {
      const int64_t size = file.size();
      if (size < 0) tb_fatal("*** Seek in %s failed\n", path);
      tb_check_size(id, side, extent, uint64_t(size), path);
    }
  } else {
    ++tb_compressed_files;
    if (int code = datacomp_open(info, file)) {
      if (const char* what = error_text(code)) tb_fatal("*** Unable to read %s - %s\n", path, what);
      tb_fatal("*** Unable to read %s - error %d\n", path, code);
    }
    if (info->blockSize != tb_block_size)
      tb_fatal("*** %s: Unsupported block size %d\n", path, int(info->blockSize));
    const uint64_t blocks = uint64_t(info->blockCount);
    // Blocks before the last count as full. Three blocks with 1000 bytes in the last give 2 * 4096
    // + 500 = 8692 word entries.
    const uint64_t entries = words ? (blocks - 1) * 4096 + uint64_t(info->lastBlockSize) / 2
                                   : (blocks - 1) * tb_block_size + uint64_t(info->lastBlockSize);
    tb_check_size(id, side, extent, entries, path);
  }
  file.close();

  if (!tb_register_signature(d)) tb_fatal("*** Unable to register %s\n", path);
  s.path[extent] = found->path;
  s.compressed[extent] = std::move(info);
  if (!s.buckets) s.buckets = tb_new_buckets();
  // Set last, once the path, the decoding info and the buckets are in place.
  s.usable[extent].store(true);
  return true;
}

bool tb_register_table_side(const TbString& directory, int id, int side) {
  const int extents = tb_extent_count(id, side);
  // Stops at the first missing extent, but extent 0 alone is enough for true. Filled slots return
  // true at once, so a later directory can supply extent 2 of a table whose extents 0 and 1 came
  // from an earlier one.
  for (int e = 0; e < extents && e < tb_max_extents; ++e)
    if (!tb_register_file(directory, id, side, e)) return e > 0;
  return true;
}

int tb_init_paths(const char* list) {
  tb_close_files();
  tb_cache_free_all();
  tb_release_decoders();
  tb_compressed_files = 0;
  tb_build_index_tables();
  tb_build_signature_trie();
  drop_registrations();
  if (!list) return 0;

  int highest = 0;
  for_each_directory(list, [&](const TbString& directory) {
    // An entry that names no directory is skipped after one look.
    if (!is_directory(directory.empty() ? "." : directory.c_str())) return;
    for (int id = 1; id <= tb_table_count; ++id) {
      if (!tb_has_members(id) && !tb_register_without_members) continue;
      bool registered = tb_register_table_side(directory, id, 0);
      if (!(tb_descriptors[id].flags & tb_symmetric) && tb_register_table_side(directory, id, 1)) registered = true;
      if (registered && id > highest) highest = id;
    }
  });

  if (tb_compressed_files != 0)
    if (int code = tb_create_decoders()) tb_fatal("*** Cannot allocate decode block: error code %d\n", code);

  // Relies on ids rising with the number of men: 1 to 5 have three, 6 to 35 four, 36 to 145 five,
  // and 146 onward six. A highest id of 40 gives 5.
  return highest >= 146 ? 6 : highest >= 36 ? 5 : highest >= 6 ? 4 : highest >= 1 ? 3 : 0;
}

int init_tablebases(const char* list, int cache_kb) {
  const int men = tb_init_paths(list);
  if (men == 0) return 0;
  const size_t bytes = size_t(cache_kb > 0 ? cache_kb : 0) * 1024;
  std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[bytes == 0 ? 1 : bytes]);
  if (!memory) {
    std::fputs("Warning: failed to allocate memory for TB cache!\n", stderr);
    return men;
  }
  tb_cache_alloc(std::move(memory), bytes);
  return men;
}
