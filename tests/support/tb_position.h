// Tablebase positions for tests: the two square lists of a table in
// tablebase numbering (a1 = 0), made from text such as "Ke1 Pe2".
#pragma once

#include <array>
#include <optional>
#include <string>

#include "tablebase/index/square_list.h"

// The men of one side by kind (index 1 pawn .. 5 queen), from letters "np".
using TbMaterial = std::array<int, 6>;

struct TbTable {
  std::string name;
  TbMaterial white{};  // the side named first
  TbMaterial black{};
  bool pawns() const { return white[1] + black[1] > 0; }
  bool both_pawns() const { return white[1] > 0 && black[1] > 0; }
  int men() const;  // kings included
};

// The table of a name such as "knkp"; nullopt for a malformed name.
std::optional<TbTable> tb_table(const std::string& name);

// The catalogue id of a table name; 0 when the catalogue has no such table.
int tb_table_id(const std::string& name);

struct TbPosition {
  TablebaseSquareList white{};
  TablebaseSquareList black{};
  int ep = tb_no_ep;
  int invert = 0;
};

// A square name ("e4") in tablebase numbering, or -1.
int tb_square(const std::string& name);
std::string tb_square_name(int square);

// Fills a list from "Kc3 Nf3": the king into its slot, the men of each kind
// into that kind's slots in the order given.  False on bad text.
bool tb_parse_side(const std::string& text, TablebaseSquareList& list);

// "Kc3 Nf3 / Ke5 Pd5 ep=d3" for messages.
std::string tb_describe(const TbTable& table, const TbPosition& position);
