/*
 * Builds the table of descriptors, one for each endgame id, that the block cache and other readers
 * consult for flags, sizes and index functions. A name's place in the list is its id, and the
 * position counts and the flag ranges are keyed by the same number, so inserting or moving a name
 * shifts them all. A static initializer fills the descriptors in one pass and then adds the flags
 * from the range lists. The functions at the end only read the result.
 */
#include "tablebase/catalogue.h"

#include <cstring>

#include "tablebase/catalogue_counts.h"
#include "tablebase/index/members.h"

// Indexed directly by id, with slot 0 for the placeholder, hence the extra element. It must stay
// above descriptors_filled, whose initializer writes into it.
TablebaseDescriptor tb_descriptors[tb_table_count + 1];

namespace {

// Id 0 is the placeholder "kk"; then three, four, five and six men.
const char* const names[tb_table_count + 1] = {
    "kk", "kpk", "knk", "kbk", "krk", "kqk", "kpkp", "knkp", "knkn", "kbkp", "kbkn", "kbkb", "krkp", "krkn", "krkb",
    "krkr", "kqkp", "kqkn", "kqkb", "kqkr", "kqkq", "kppk", "knpk", "knnk", "kbpk", "kbnk", "kbbk", "krpk", "krnk",
    "krbk", "krrk", "kqpk", "kqnk", "kqbk", "kqrk", "kqqk", "kppkp", "kppkn", "kppkb", "kppkr", "kppkq", "knpkp",
    "knpkn", "knpkb", "knpkr", "knpkq", "knnkp", "knnkn", "knnkb", "knnkr", "knnkq", "kbpkp", "kbpkn", "kbpkb",
    "kbpkr", "kbpkq", "kbnkp", "kbnkn", "kbnkb", "kbnkr", "kbnkq", "kbbkp", "kbbkn", "kbbkb", "kbbkr", "kbbkq",
    "krpkp", "krpkn", "krpkb", "krpkr", "krpkq", "krnkp", "krnkn", "krnkb", "krnkr", "krnkq", "krbkp", "krbkn",
    "krbkb", "krbkr", "krbkq", "krrkp", "krrkn", "krrkb", "krrkr", "krrkq", "kqpkp", "kqpkn", "kqpkb", "kqpkr",
    "kqpkq", "kqnkp", "kqnkn", "kqnkb", "kqnkr", "kqnkq", "kqbkp", "kqbkn", "kqbkb", "kqbkr", "kqbkq", "kqrkp",
    "kqrkn", "kqrkb", "kqrkr", "kqrkq", "kqqkp", "kqqkn", "kqqkb", "kqqkr", "kqqkq", "kpppk", "knppk", "knnpk",
    "knnnk", "kbppk", "kbnpk", "kbnnk", "kbbpk", "kbbnk", "kbbbk", "krppk", "krnpk", "krnnk", "krbpk", "krbnk",
    "krbbk", "krrpk", "krrnk", "krrbk", "krrrk", "kqppk", "kqnpk", "kqnnk", "kqbpk", "kqbnk", "kqbbk", "kqrpk",
    "kqrnk", "kqrbk", "kqrrk", "kqqpk", "kqqnk", "kqqbk", "kqqrk", "kqqqk", "knnknn", "kbnknn", "kbbknn", "kbbkbn",
    "kbbkbb", "krnknn", "krnkbb", "krbknn", "krbkbb", "krrknn", "krrkbn", "krrkbb", "krrkrn", "krrkrb", "krrkrr",
    "kqnknn", "kqnkbb", "kqnkrr", "kqbknn", "kqbkbb", "kqbkrr", "kqrknn", "kqrkbb", "kqrkrr", "kqqknn", "kqqkbn",
    "kqqkbb", "kqqkrn", "kqqkrb", "kqqkrr", "kqqkqn", "kqqkqb", "kqqkqr", "kqqkqq", "kbnkbn", "krnkrn", "krbkrb",
    "kqnkqn", "kqbkqb", "kqrkqr", "krnkbn", "krbkbn", "krbkrn", "kqnkbn", "kqnkrn", "kqnkrb", "kqbkbn", "kqbkrn",
    "kqbkrb", "kqbkqn", "kqrkbn", "kqrkrn", "kqrkrb", "kqrkqn", "kqrkqb", "kppkpp", "knpkpp", "knpknp", "knnkpp",
    "knnknp", "kbpkpp", "kbpknp", "kbpknn", "kbpkbp", "kbnkpp", "kbnknp", "kbnkbp", "kbbkpp", "kbbknp", "kbbkbp",
    "krpkpp", "krpknp", "krpknn", "krpkbp", "krpkbn", "krpkbb", "krpkrp", "krnkpp", "krnknp", "krnkbp", "krnkrp",
    "krbkpp", "krbknp", "krbkbp", "krbkrp", "krrkpp", "krrknp", "krrkbp", "krrkrp", "kqpkpp", "kqpknp", "kqpknn",
    "kqpkbp", "kqpkbn", "kqpkbb", "kqpkrp", "kqpkrn", "kqpkrb", "kqpkrr", "kqpkqp", "kqnkpp", "kqnknp", "kqnkbp",
    "kqnkrp", "kqnkqp", "kqbkpp", "kqbknp", "kqbkbp", "kqbkrp", "kqbkqp", "kqrkpp", "kqrknp", "kqrkbp", "kqrkrp",
    "kqrkqp", "kqqkpp", "kqqknp", "kqqkbp", "kqqkrp", "kqqkqp", "knnnkn", "kbnnkn", "kbbnkn", "kbbbkn", "krnnkn",
    "krbbkn", "krrnkn", "krrbkn", "krrrkn", "kqnnkn", "kqbbkn", "kqrrkn", "kqqnkn", "kqqbkn", "kqqrkn", "kqqqkn",
    "knnnkb", "kbnnkb", "kbbnkb", "kbbbkb", "krnnkb", "krbbkb", "krrnkb", "krrbkb", "krrrkb", "kqnnkb", "kqbbkb",
    "kqrrkb", "kqqnkb", "kqqbkb", "kqqrkb", "kqqqkb", "knnnkr", "kbnnkr", "kbbnkr", "kbbbkr", "krnnkr", "krbbkr",
    "krrnkr", "krrbkr", "krrrkr", "kqnnkr", "kqbbkr", "kqrrkr", "kqqnkr", "kqqbkr", "kqqrkr", "kqqqkr", "knnnkq",
    "kbnnkq", "kbbnkq", "kbbbkq", "krnnkq", "krbbkq", "krrnkq", "krrbkq", "krrrkq", "kqnnkq", "kqbbkq", "kqrrkq",
    "kqqnkq", "kqqbkq", "kqqrkq", "kqqqkq", "krbnkn", "kqbnkn", "kqrnkn", "kqrbkn", "krbnkb", "kqbnkb", "kqrnkb",
    "kqrbkb", "krbnkr", "kqbnkr", "kqrnkr", "kqrbkr", "krbnkq", "kqbnkq", "kqrnkq", "kqrbkq", "kpppkp", "knppkp",
    "knnpkp", "knnnkp", "kbppkp", "kbnpkp", "kbnnkp", "kbbpkp", "kbbnkp", "kbbbkp", "krppkp", "krnpkp", "krnnkp",
    "krbpkp", "krbnkp", "krbbkp", "krrpkp", "krrnkp", "krrbkp", "krrrkp", "kqppkp", "kqnpkp", "kqnnkp", "kqbpkp",
    "kqbnkp", "kqbbkp", "kqrpkp", "kqrnkp", "kqrbkp", "kqrrkp", "kqqpkp", "kqqnkp", "kqqbkp", "kqqrkp", "kqqqkp",
    "kpppkn", "knppkn", "knnpkn", "kbppkn", "kbnpkn", "kbbpkn", "krppkn", "krnpkn", "krbpkn", "krrpkn", "kqppkn",
    "kqnpkn", "kqbpkn", "kqrpkn", "kqqpkn", "kpppkb", "knppkb", "knnpkb", "kbppkb", "kbnpkb", "kbbpkb", "krppkb",
    "krnpkb", "krbpkb", "krrpkb", "kqppkb", "kqnpkb", "kqbpkb", "kqrpkb", "kqqpkb", "kpppkr", "knppkr", "knnpkr",
    "kbppkr", "kbnpkr", "kbbpkr", "krppkr", "krnpkr", "krbpkr", "krrpkr", "kqppkr", "kqnpkr", "kqbpkr", "kqrpkr",
    "kqqpkr", "kpppkq", "knppkq", "knnpkq", "kbppkq", "kbnpkq", "kbbpkq", "krppkq", "krnpkq", "krbpkq", "krrpkq",
    "kqppkq", "kqnpkq", "kqbpkq", "kqrpkq", "kqqpkq",
};

// The ids of each flag, as ranges.
struct IdRange {
  // Both ends belong to the range: {179, 185} covers seven ids, and a single id is written twice.
  int first, last;
};

// Tables with the same men on both sides: 8 is knkn, 146 is knnknn, 179 to 185 run from kqqkqq to
// kqrkqr.
const IdRange symmetric_ids[] = {{8, 8},     {11, 11},   {15, 15},   {20, 20},   {146, 146}, {150, 150}, {160, 160},
                                 {179, 185}, {201, 201}, {203, 203}, {209, 209}, {222, 222}, {245, 245}};

// Tables that take two bytes for each position instead of one. The flag doubles the size worked
// out in tb_extent_count and selects the 16-bit padding of short blocks in the cache.
const IdRange word_entry_ids[] = {
    {151, 153}, {163, 163}, {186, 186}, {201, 202}, {204, 208}, {210, 211}, {214, 214}, {216, 221},
    {223, 225}, {227, 228}, {231, 232}, {235, 235}, {243, 246}, {250, 250}, {255, 255}, {260, 260},
    {346, 347}, {350, 351}, {353, 353}, {356, 357}, {359, 359}, {362, 362}, {366, 367}, {369, 369},
    {414, 416}, {426, 427}, {429, 439}};

// Tables whose data is spread over several extent files. The cache divides a block number by the
// blocks per extent only for these; for any other table it reads extent 0. A table may be in more
// than one list: 186 has two-byte entries and is split too.
const IdRange split_ids[] = {{186, 187}, {190, 191}, {193, 194}, {202, 203}, {205, 212}, {214, 230},
                             {232, 260}, {262, 265}, {343, 343}, {347, 348}, {350, 354}, {356, 364},
                             {366, 379}, {382, 395}, {397, 410}, {412, 425}, {427, 440}};

// N is deduced from the array, so a list can grow without a count to keep in step.
template <std::size_t N>
void set_flag(const IdRange (&ranges)[N], int flag) {
  // The flag is OR-ed in, so the lists can be applied in any order and overlap. The ids are not
  // checked: a range must stay within 0..tb_table_count.
  for (const IdRange& r : ranges)
    for (int id = r.first; id <= r.last; ++id) tb_descriptors[id].flags |= flag;
}

// The result is there only so that a constant's initializer can make the call.
bool fill_descriptors() {
  // This loop clears the flags, so it has to finish before any flag is set below.
  for (int id = 0; id <= tb_table_count; ++id) {
    TablebaseDescriptor& d = tb_descriptors[id];
    d.id = id;
    d.flags = 0;
    // At most one character less than the array is copied. The last byte is never written and
    // keeps the zero of static storage, which ends even a name that fills the field.
    std::strncpy(d.name, names[id], sizeof d.name - 1);
    d.positions[0] = tb_position_counts[id][0];
    d.positions[1] = tb_position_counts[id][1];
    // An id without a member row still gets its name, counts and flags, but both index functions
    // stay null, which is what tb_has_members tests.
    const TablebaseMemberRow* row = id == 0 ? nullptr : tb_find_members(names[id]);
    d.indexFunction[0] = row ? row->white : nullptr;
    d.indexFunction[1] = row ? row->black : nullptr;
  }
  // The placeholder is in none of the lists, so it gets its flag here.
  tb_descriptors[0].flags = tb_symmetric;
  set_flag(symmetric_ids, tb_symmetric);
  set_flag(word_entry_ids, tb_word_entries);
  set_flag(split_ids, tb_split);
  return true;
}

// The static part is in place before main runs; nothing reads it earlier.
const bool descriptors_filled = fill_descriptors();

}  // namespace

// The number of files that hold one side's data, at least 1.
int tb_extent_count(int id, int side) {
  const TablebaseDescriptor& d = tb_descriptors[id];
  if (!(d.flags & tb_split)) return 1;
  uint64_t bytes = d.positions[side] * ((d.flags & tb_word_entries) ? 2 : 1);
  // The division rounds down and the one added covers the remainder: 2.5 extents of bytes give 3.
  // An exact multiple gets the extra one as well, so 2 full extents also give 3.
  return static_cast<int>(bytes / tb_extent_bytes) + 1;
}

// The range test comes first and keeps a wrong id from indexing the array, so any int may be
// passed. The placeholder 0 gives false, and one side alone is not enough.
bool tb_has_members(int id) {
  return id >= 1 && id <= tb_table_count && tb_descriptors[id].indexFunction[0] != nullptr &&
         tb_descriptors[id].indexFunction[1] != nullptr;
}

// Unlike tb_has_members this checks nothing: id must be within 0..tb_table_count and side 0
// (white) or 1 (black). The result is null for a table without members, so ask tb_has_members
// before calling through it.
TablebaseIndexFunction tb_index_function(int id, int side) { return tb_descriptors[id].indexFunction[side]; }
