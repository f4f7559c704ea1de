// The material signature of a position and the trie that finds its table.
#pragma once

#include "tablebase/catalogue.h"

// Pawns, knights, bishops, rooks and queens of the white side, then those of
// the other side; kings are not counted.
struct TablebaseSignature {
  int count[10];
};

// Builds the trie once; later calls return at once.
void tb_build_signature_trie();

// Sets the five counts from the letters of text up to a 'k' or the end (any
// letter but n, b, r, q counts as a pawn); returns where it stopped.
const char* tb_count_pieces(int counts[5], const char* text);

// The signature of a table name such as "krpkr".
TablebaseSignature tb_parse_signature(const char* name);

// Stores id (negative: the colours reversed) for the material; false when the
// material has more than four men besides the kings.  The last store wins.
bool tb_insert_signature(int id, const TablebaseSignature& signature);

// Enters the table: +id under its own material and, unless it is symmetric,
// -id under the material with the colours exchanged.
bool tb_register_signature(const TablebaseDescriptor& descriptor);

// 0 when no registered table has the material; +id when the board's White is
// the table's white side, -id when the board's Black is.
int tb_find_table(const TablebaseSignature& signature);
