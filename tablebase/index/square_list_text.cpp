/*
 * Turns words such as "Nf3" into slots of a square list, failing at the first bad man, so a false
 * result can leave the list partly filled.
 */
#include "tablebase/index/square_list_text.h"

#include <sstream>

int tb_square_of(const std::string& name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return -1;
  return (name[0] - 'a') + 8 * (name[1] - '1');
}

bool tb_parse_square_list(const std::string& text, TablebaseSquareList& list) {
  static const std::string kinds = "PNBRQ";
  list = TablebaseSquareList{};
  int used[5] = {};
  bool king = false;
  std::istringstream in(text);
  std::string man;
  while (in >> man) {
    int square = man.size() == 3 ? tb_square_of(man.substr(1)) : -1;
    if (square < 0) return false;
    if (man[0] == 'K') {
      if (king) return false;
      king = true;
      list.square[tb_king_slot] = square;
      continue;
    }
    std::size_t kind = kinds.find(man[0]);
    if (kind == std::string::npos || used[kind] == 3) return false;
    // A knight has position 1 in kinds, hence kind 2, so the second one goes to slot 3 * 1 + 1 =
    // 4.
    list.square[tb_slot(int(kind) + 1, used[kind]++)] = square;
  }
  return king;
}
