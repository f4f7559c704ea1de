/*
 * Builds table files on disk and loads them through init_tablebases, so tests can choose each byte
 * a reader will see. A test takes an empty directory, adds zero-filled files sized from the
 * descriptors, pokes in the bytes it needs and then registers the directory. Registration works on
 * global state, so each call affects later reads in the same process. Boards for probing are built
 * separately, from men in tablebase numbering.
 */
#include "tests/tablebase/tb_files_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "board/tables.h"
#include "tablebase/catalogue.h"
#include "tablebase/registration.h"
#include "tablebase/test_hooks.h"
#include "tests/support/temp_path.h"
#include "tools/datacomp/pack.h"

std::string tb_test_dir(const std::string& suffix) {
  const std::string dir = test_temp_path(suffix);
  // Files left by an earlier test with the same suffix would otherwise be registered too.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void tb_sparse_file(const std::string& path, uint64_t size) {
  { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
  // The file must exist and be closed by now; the added length reads as zeros.
  std::filesystem::resize_file(path, size);
}

void tb_poke(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes) {
  // Opening with in as well as out keeps the existing contents, where out alone would truncate the
  // file.
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(f.is_open()) << path;
  f.seekp(std::streamoff(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ASSERT_TRUE(f.good()) << path;
}

uint64_t tb_side_bytes(int id, int side) {
  const TablebaseDescriptor& d = tb_descriptors[id];
  return d.positions[side] * ((d.flags & tb_word_entries) ? 2 : 1);
}

std::string tb_zero_side(const std::string& dir, int id, int side) {
  const std::string path = dir + "/" + tb_descriptors[id].name + (side == 0 ? ".nbw" : ".nbb");
  tb_sparse_file(path, tb_side_bytes(id, side));
  return path;
}

void tb_pack_file(const std::vector<uint8_t>& data, const std::string& path, int block_log2) {
  PackOptions options;
  options.blockLog2 = block_log2;
  std::string error;
  const std::vector<uint8_t> packed = datacomp_pack(data, options, nullptr, error);
  ASSERT_FALSE(packed.empty()) << error;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  ASSERT_TRUE(out.good()) << path;
}

int tb_id(const char* name) {
  for (int id = 1; id <= tb_table_count; ++id)
    if (std::strcmp(tb_descriptors[id].name, name) == 0) return id;
  // The failure is not fatal, so the caller goes on with id 0, which is no table's id.
  ADD_FAILURE() << "no table " << name;
  return 0;
}

int tb_register(const std::string& list, int cache_kb, bool without_members) {
  tb_register_without_members = without_members;
  const int men = init_tablebases(list.c_str(), cache_kb);
  // The switch is global, so it is cleared for later calls.
  tb_register_without_members = false;
  return men;
}

void tb_init_board_tables() {
  static const bool done = [] {
    init_square_masks();
    init_attack_tables();
    init_bitboard_tables();
    return true;
  }();
  (void)done;
}

Board board_of(const std::vector<Placed>& men, Color toMove) {
  tb_init_board_tables();
  Board b;
  for (Square s = 0; s < 64; ++s) b[s] = Empty;
  // Flipping the rank bits turns a1 = 0 into 56 and keeps the file.
  for (const Placed& m : men) b[m.square ^ 56] = m.piece;
  b.setSideToMove(toMove);
  b.setCastleStatus(CantCastle, White);
  b.setCastleStatus(CantCastle, Black);
  b.state.epSquare = InvalidSquare;
  // Runs last, once the squares and state written above are final.
  b.recompute();
  return b;
}
