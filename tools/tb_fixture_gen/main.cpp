// tb_fixture_gen DIR: solves the small endings kpk, knk, kbk, krk, kqk, kbnk,
// kqkr and kqkq, checks every value against its successors, and writes each
// side's file at the indexes of the table's index functions into DIR/plain
// and, compressed, into DIR/compressed.  Entries no legal position reaches
// hold 127.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tools/datacomp/pack.h"
#include "tools/tb_fixture_gen/solver.h"

using namespace fixture;

namespace {

// Builds the tables one after another, each going through solving, checking and writing before it
// joins the library that later tables look their exits up in. Writing walks every index of the
// solver's own numbering and moves each legal result to the entry the tablebase's index function
// gives. Several positions may share an entry, and they must then agree on its byte. Any failure
// ends the program with status 1, leaving the files of earlier tables in place.
[[noreturn]] void fail(const std::string& text) {
  std::fprintf(stderr, "tb_fixture_gen: %s\n", text.c_str());
  std::exit(1);
}

// Ids run from 1 to tb_table_count inclusive. An unknown name ends the program, so callers need no
// test.
int table_id(const std::string& name) {
  for (int id = 1; id <= tb_table_count; ++id)
    if (name == tb_descriptors[id].name) return id;
  fail("no table " + name);
}

// The byte of a result: a win in n moves 127 - n, a loss in n moves n - 126,
// with the two ends folded into the free values -128 and -127.
int8_t byte_of(Result r) {
  if (r.state == Result::Win) {
    // Plies are rounded up to the winner's moves: a win in 5 plies is 3 moves and gives 124. A win
    // in 127 moves would give 0, the byte of a draw, and so takes -128.
    const int n = (r.plies + 1) / 2;
    return int8_t(n == 127 ? -128 : 127 - n);
  }
  if (r.state == Result::Loss) {
    // The side to move is mated after an even number of plies: 4 plies are 2 moves and give -124,
    // and a mate on the board gives -126. A loss in 126 moves would give 0 and so takes -127.
    const int n = r.plies / 2;
    return int8_t(n == 126 ? -127 : n - 126);
  }
  return 0;
}

// Collects the squares of one side's men in the slots the index functions read. used counts the
// men placed so far of each kind, so a second man of a kind gets the next slot instead of
// overwriting the first.
TablebaseSquareList list_of(const Table& t, const Position& p, int side) {
  TablebaseSquareList list{};
  int used[7] = {};
  for (int i = 0; i < t.count(); ++i) {
    const Man& m = t.men()[size_t(i)];
    if (m.side != side) continue;
    if (m.kind == King) list.square[tb_king_slot] = p.square[i];
    else list.square[tb_slot(m.kind, used[m.kind]++)] = p.square[i];
  }
  return list;
}

void write_file(const std::string& path, const std::vector<int8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!out.good()) fail("cannot write " + path);
}

void write_compressed(const std::string& path, const std::vector<int8_t>& data) {
  std::string error;
  const std::vector<uint8_t> packed =
      datacomp_pack(std::vector<uint8_t>(data.begin(), data.end()), PackOptions{}, nullptr, error);
  // An empty result is how packing reports failure, with the reason in error.
  if (packed.empty()) fail("cannot pack " + path + ": " + error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  if (!out.good()) fail("cannot write " + path);
}

// Writes the sides of a solved table; the longest win of each side, in moves.
void write_table(const Table& t, const std::string& dir) {
  const int id = table_id(t.name());
  const TablebaseDescriptor& d = tb_descriptors[id];
  const bool symmetric = (d.flags & tb_symmetric) != 0;
  std::vector<int8_t> data[2];
  // A symmetric table has one file for both sides to move, so data[1] stays empty.
  for (int side = 0; side < (symmetric ? 1 : 2); ++side) data[side].assign(d.positions[side], 127);
  // Marks the entries already set, so that the first value at an entry is not compared with the
  // filler 127. No result gives 127 itself, since the shortest win, in 1 move, is 126.
  std::vector<bool> written[2] = {std::vector<bool>(data[0].size()), std::vector<bool>(data[1].size())};
  int longest[2] = {0, 0};
  for (uint64_t index = 0; index < t.size(); ++index) {
    const Result r = t.result(index);
    if (r.state == Result::Illegal) continue;
    const Position p = t.decode(index);
    const int side = p.toMove;
    const int fileSide = symmetric ? 0 : side;
    // The index function is still that of the side to move, even where both sides share one file.
    const uint64_t at = d.indexFunction[side](list_of(t, p, WhiteSide), list_of(t, p, BlackSide), tb_no_ep, 0);
    if (at >= data[fileSide].size())
      fail(t.name() + ": a legal position at index " + std::to_string(at) + " beyond the side's entries");
    const int8_t byte = byte_of(r);
    if (written[fileSide][at] && data[fileSide][at] != byte)
      fail(t.name() + ": two values at index " + std::to_string(at) + " of side " + std::to_string(side));
    data[fileSide][at] = byte;
    written[fileSide][at] = true;
    if (r.state == Result::Win) longest[side] = std::max(longest[side], (r.plies + 1) / 2);
  }
  for (int side = 0; side < (symmetric ? 1 : 2); ++side) {
    const std::string file = t.name() + (side == 0 ? ".nbw" : ".nbb");
    write_file(dir + "/plain/" + file, data[side]);
    write_compressed(dir + "/compressed/" + file + ".emd", data[side]);
  }
  std::printf("%s: longest win %d (white side to move), %d (other side to move)\n", t.name().c_str(), longest[0],
              longest[1]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tb_fixture_gen DIR\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir + "/plain");
  std::filesystem::create_directories(dir + "/compressed");
  // Must come before write_table, which calls the index functions.
  tb_build_index_tables();
  const int threads = 4;

  // Each table needs only those before it.
  const char* order[] = {"knk", "kbk", "krk", "kqk", "kpk", "kbnk", "kqkr", "kqkq"};
  // The library keeps pointers to these tables. Holding each through a unique_ptr keeps its
  // address fixed while the vector grows.
  std::vector<std::unique_ptr<Table>> tables;
  Library library;
  // A pawn of kpk promotes into one of the four tables before it, and a capture in kqkr leads to
  // kqk or, with colours reversed, krk.
  for (const char* name : order) {
    tables.push_back(std::make_unique<Table>(name));
    Table& t = *tables.back();
    const auto began = std::chrono::steady_clock::now();
    t.solve(library, threads);
    const auto solved = std::chrono::steady_clock::now();
    // Checked before it is written or added, so a wrong value reaches neither the files nor a
    // later table.
    if (uint64_t faults = t.forwardCheck(library, threads)) fail(t.name() + ": " + std::to_string(faults) + " values disagree with their successors");
    const auto checked = std::chrono::steady_clock::now();
    write_table(t, dir);
    std::printf("%s: solved in %.1f s, checked in %.1f s, written in %.1f s\n", t.name().c_str(),
                std::chrono::duration<double>(solved - began).count(),
                std::chrono::duration<double>(checked - solved).count(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - checked).count());
    library.add(&t);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("tb_fixture_gen: %zu tables in %.1f s\n", tables.size(), seconds);
  return 0;
}
