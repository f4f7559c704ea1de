// tb_index <table> <side> "<white men>" "<black men>" [ep=<square>] [invert=1]
// Prints the index of a position in one side of a table: side 0 the table's
// white side (the first list) to move, side 1 the other.  Men are written as
// "Kc3 Nf3", squares as on the board.
#include <cstdio>
#include <cstring>
#include <string>

#include "tablebase/index/index_tables.h"
#include "tablebase/index/members.h"
#include "tablebase/index/square_list_text.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tb_index <table> <0|1> \"<white men>\" \"<black men>\" [ep=<square>] [invert=1]\n");
  return 2;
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
  if (!tb_parse_square_list(argv[3], white) || !tb_parse_square_list(argv[4], black)) {
    std::fprintf(stderr, "tb_index: cannot read the men \"%s\" / \"%s\"\n", argv[3], argv[4]);
    return 1;
  }
  int ep = tb_no_ep, invert = 0;
  for (int i = 5; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("ep=", 0) == 0 && tb_square_of(arg.substr(3)) >= 0)
      ep = tb_square_of(arg.substr(3));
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
