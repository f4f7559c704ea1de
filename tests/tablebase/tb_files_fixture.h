// Tablebase files for tests, in a temporary directory of the running test:
// sparse files of a side's full length (zero bytes are draws), single bytes
// written at chosen offsets, and compressed copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"

// A fresh empty directory for the test.
std::string tb_test_dir(const std::string& suffix);

// A sparse file of the size, zero-filled.
void tb_sparse_file(const std::string& path, uint64_t size);

// Writes the bytes at the offset of an existing file.
void tb_poke(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes);

// The bytes of a side's data: its entry count times the entry size.
uint64_t tb_side_bytes(int id, int side);

// The file "<dir>/<name>.<nbw|nbb>" of the side's full length.
std::string tb_zero_side(const std::string& dir, int id, int side);

// A compressed file of the data; false with the reason printed.
void tb_pack_file(const std::vector<uint8_t>& data, const std::string& path, int block_log2 = 13);

// A tablebase id by name; fails the test when unknown.
int tb_id(const char* name);

// Runs init_tablebases with the switch for tables without members as given.
int tb_register(const std::string& list, int cache_kb = 1024, bool without_members = false);

// The board's square tables, once.
void tb_init_board_tables();

// A board of men placed on squares in tablebase numbering (a1 = 0), no
// castling, no en passant.
struct Placed {
  int piece;  // the board's Piece: the type, + 8 for White
  int square;
};
Board board_of(const std::vector<Placed>& men, Color toMove);
