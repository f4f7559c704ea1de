// The block cache every tablebase value is read through: 8192-byte blocks in
// a least-recently-used list, found through 32 buckets per table side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Number of entries; 0 while the cache is off.
extern int tb_cache_entries;

// Takes over the memory: bytes / 8260 entries.  Below 32 bytes the cache is
// off and false is returned.  Files are closed and the lists emptied.
bool tb_cache_alloc(std::unique_ptr<uint8_t[]> memory, size_t bytes);

// Lays the entries out again, all free, and empties every bucket.
void tb_cache_reset();

// Switches the cache off and releases its memory.
void tb_cache_free_all();

// Closes every open tablebase file, one side's lock at a time.
void tb_close_files();

// The decoders of compressed blocks, one per thread that may read at once.
// An error code from the allocation, else 0.
int tb_create_decoders();
void tb_release_decoders();

// The byte at offset 0..8191 of the block of the side that holds the data,
// -128..127, or 32767 when the block cannot be had.
int tb_cache_read_byte(int id, int side, uint32_t block, int offset);

// The value of a position index: 0 draw, 32767 - n a win in n, -32766 + n a
// loss in n, 32767 unknown.
int tb_read_value(int id, int side, uint64_t index);
