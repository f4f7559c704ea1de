/*
 * Converts between table names, squares and text, and looks tables up in the catalogue. A man's
 * kind is a number from 1 to 5 throughout, used as index into both the letters and the material
 * counts. Parsing a name fills those counts, and they later tell the describing code which slots
 * of a square list are in use.
 */
#include "tests/support/tb_position.h"

#include <sstream>

#include "tablebase/catalogue.h"
#include "tablebase/index/square_list_text.h"

namespace {

const char kind_letters[] = "?pnbrq";

int kind_of_letter(char c) {
  for (int t = 1; t <= 5; ++t)
    if (c == kind_letters[t] || c == kind_letters[t] - 'a' + 'A') return t;
  return 0;
}

std::string side_text(const TbMaterial& material, const TablebaseSquareList& list) {
  std::ostringstream text;
  text << 'K' << tb_square_name(list.square[tb_king_slot]);
  for (int t = 5; t >= 1; --t)
    for (int i = 0; i < material[t]; ++i)
      text << ' ' << char(kind_letters[t] - 'a' + 'A') << tb_square_name(list.square[tb_slot(t, i)]);
  return text.str();
}

}  // namespace

int TbTable::men() const {
  int m = 2;
  for (int t = 1; t <= 5; ++t) m += white[t] + black[t];
  return m;
}

int tb_table_id(const std::string& name) {
  for (int id = 1; id <= tb_table_count; ++id)
    if (name == tb_descriptors[id].name) return id;
  return 0;
}

std::optional<TbTable> tb_table(const std::string& name) {
  if (name.size() < 2 || name[0] != 'k') return std::nullopt;
  // The second k divides the sides: "knkp" gives white one knight and black one pawn. A third k
  // has no kind and makes the name malformed.
  std::size_t second = name.find('k', 1);
  if (second == std::string::npos) return std::nullopt;
  TbTable table;
  table.name = name;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (i == second) continue;
    int t = kind_of_letter(name[i]);
    // `kind_of_letter` also takes capitals, so the letter is compared again to keep names in lower
    // case.
    if (t == 0 || name[i] != kind_letters[t]) return std::nullopt;
    ++(i < second ? table.white : table.black)[t];
  }
  return table;
}

int tb_square(const std::string& name) { return tb_square_of(name); }

std::string tb_square_name(int square) {
  if (square < 0 || square > 63) return "--";
  std::string name = "a1";
  // Square 28 has file 4 and rank 3, giving "e4".
  name[0] = char('a' + (square & 7));
  name[1] = char('1' + (square >> 3));
  return name;
}

bool tb_parse_side(const std::string& text, TablebaseSquareList& list) { return tb_parse_square_list(text, list); }

std::string tb_describe(const TbTable& table, const TbPosition& position) {
  std::string text = table.name + " " + side_text(table.white, position.white) + " / " +
                     side_text(table.black, position.black);
  if (position.ep != tb_no_ep) text += " ep=" + tb_square_name(position.ep);
  if (position.invert) text += " invert=1";
  return text;
}
