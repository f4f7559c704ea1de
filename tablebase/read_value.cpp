// From a position index to a tablebase value, through the block cache.
#include "tablebase/cache.h"
#include "tablebase/files.h"

namespace {

constexpr int unknown = 32767;

// The side-1 entries of kppkp that every file holds wrongly: each is a loss
// in 127.
constexpr int kppkp_id = 36;
constexpr uint64_t kppkp_patched[] = {56802428, 56811076, 56849992, 56858640, 59592489, 67775659, 71071628};

int byte_value(int b) {
  if (b == 0) return 0;
  if (b == 127) return unknown;
  if (b == -128) return 32640;   // win in 127
  if (b == -127) return -32640;  // loss in 126
  return b > 0 ? b + 32640 : b - 32640;
}

}  // namespace

int tb_read_value(int id, int side, uint64_t index) {
  side = tb_file_side(id, side);
  const TablebaseSideFiles& s = tb_side_files[id][side];
  if (tb_cache_entries == 0 || !s.buckets) return unknown;
  // Past the side's data nothing is defined.
  if (index >= tb_descriptors[id].positions[side]) return unknown;

  if (tb_word_table(id)) {
    const uint32_t block = uint32_t(index / 4096);
    const int offset = int(index % 4096) * 2;
    const int low = tb_cache_read_byte(id, side, block, offset);
    if (low == unknown) return unknown;
    const int high = tb_cache_read_byte(id, side, block, offset + 1);
    if (high == unknown) return unknown;
    const int v = high * 256 + (low & 0xFF);
    return v < -32766 ? unknown : v;
  }
  if (id == kppkp_id && side == 1)
    for (uint64_t patched : kppkp_patched)
      if (index == patched) return -32639;
  const int b = tb_cache_read_byte(id, side, uint32_t(index / tb_block_size), int(index % tb_block_size));
  return b == unknown ? unknown : byte_value(b);
}
