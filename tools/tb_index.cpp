// tb_index <table> <side> "<white men>" "<black men>" [ep=<square>] [invert=1]
// Prints the index of a position in one side of a table: side 0 the table's
// white side (the first list) to move, side 1 the other.  Men are written as
// "Kc3 Nf3", squares as on the board.
#include <cstdio>
#include <cstring>
#include <string>

#include "tablebase/index/index_tables.h"
#include "tablebase/index/members.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tb_index <table> <0|1> \"<white men>\" \"<black men>\" [ep=<square>] [invert=1]\n");
  return 2;
}

int square_of(const std::string& name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return -1;
  return (name[0] - 'a') + 8 * (name[1] - '1');
}

// Fills the list from "Kc3 Nf3"; the i-th man of a kind goes to its i-th slot.
bool parse_side(const char* text, TablebaseSquareList& list) {
  list = TablebaseSquareList{};
  const std::string kinds = "PNBRQ";
  int used[5] = {};
  bool king = false;
  std::string s(text);
  for (std::size_t at = 0; at < s.size();) {
    if (s[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = s.find(' ', at);
    std::string man = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? s.size() : end;
    int square = man.size() == 3 ? square_of(man.substr(1)) : -1;
    if (square < 0) return false;
    if (man[0] == 'K') {
      if (king) return false;
      king = true;
      list.square[tb_king_slot] = square;
      continue;
    }
    std::size_t kind = kinds.find(man[0]);
    if (kind == std::string::npos || used[kind] == 3) return false;
    list.square[tb_slot(int(kind) + 1, used[kind]++)] = square;
  }
  return king;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return usage();
  const TablebaseMemberRow* row = tb_find_members(argv[1]);
  if (!row) {
    std::fprintf(stderr, "tb_index: no index functions for table \"%s\"\n", argv[1]);
    return 1;
  }
  if (std::strcmp(argv[2], "0") != 0 && std::strcmp(argv[2], "1") != 0) return usage();
  TablebaseSquareList white, black;
  if (!parse_side(argv[3], white) || !parse_side(argv[4], black)) {
    std::fprintf(stderr, "tb_index: cannot read the men \"%s\" / \"%s\"\n", argv[3], argv[4]);
    return 1;
  }
  int ep = tb_no_ep, invert = 0;
  for (int i = 5; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("ep=", 0) == 0 && square_of(arg.substr(3)) >= 0)
      ep = square_of(arg.substr(3));
    else if (arg == "invert=0" || arg == "invert=1")
      invert = arg.back() - '0';
    else
      return usage();
  }
  tb_build_index_tables();
  TablebaseIndexFunction member = argv[2][0] == '0' ? row->white : row->black;
  std::printf("%llu\n", static_cast<unsigned long long>(member(white, black, ep, invert)));
  return 0;
}
