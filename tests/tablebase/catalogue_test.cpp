// The catalogue of tables and the signature trie.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tablebase/catalogue.h"
#include "tablebase/index/index_tables.h"
#include "tablebase/signature.h"
#include "tests/support/tb_member_check.h"

namespace {

// Checks the table descriptors, extent counts, index functions and signature lookup against each
// other and against pinned values. Most tests walk the ids from 1 to tb_table_count, leaving out
// id 0, which has no positions and no members. A name has one letter for each man, so its length
// serves as the number of men. The signature test builds the trie and then registers the tables it
// looks up, in that order.
int men_of(const char* name) { return static_cast<int>(std::strlen(name)); }

TEST(tb_catalogue, NamesInIdOrder) {
  struct Row {
    int id;
    const char* name;
  };
  const Row rows[] = {{0, "kk"},       {1, "kpk"},       {5, "kqk"},       {6, "kpkp"},      {20, "kqkq"},
                      {35, "kqqk"},    {36, "kppkp"},    {110, "kqqkq"},   {111, "kpppk"},   {145, "kqqqk"},
                      {146, "knnknn"}, {200, "kqrkqb"},  {201, "kppkpp"},  {265, "kqqkqp"},  {266, "knnnkn"},
                      {345, "kqrbkq"}, {346, "kpppkp"},  {380, "kqqqkp"},  {381, "kpppkn"},  {440, "kqqpkq"}};
  for (const Row& r : rows) EXPECT_STREQ(tb_descriptors[r.id].name, r.name) << "id " << r.id;

  std::set<std::string> seen;
  for (int id = 1; id <= tb_table_count; ++id) {
    const TablebaseDescriptor& d = tb_descriptors[id];
    EXPECT_EQ(d.id, id);
    EXPECT_TRUE(seen.insert(d.name).second) << d.name;
    int expected = id <= 5 ? 3 : id <= 35 ? 4 : id <= 145 ? 5 : 6;
    EXPECT_EQ(men_of(d.name), expected) << "id " << id << " " << d.name;
    // Two kings, and the white side never has fewer men.
    const char* second = std::strchr(d.name + 1, 'k');
    // The search began after the first letter, so it finds the second king. The pointer arithmetic
    // below needs it, hence an assertion that ends the test.
    ASSERT_NE(second, nullptr) << d.name;
    // Both sides are counted without their king: in kqqkqp the second king is at offset 3, giving
    // 3 - 1 = 2 men against 3 - 1 = 2.
    EXPECT_GE(second - d.name - 1, men_of(second) - 1) << d.name;
  }
}

TEST(tb_catalogue, Flags) {
  int symmetric = 0, words = 0, split = 0;
  for (int id = 1; id <= tb_table_count; ++id) {
    const TablebaseDescriptor& d = tb_descriptors[id];
    // The comparison gives 0 or 1, so the sum counts tables whichever bit the flag occupies.
    symmetric += (d.flags & tb_symmetric) != 0;
    words += (d.flags & tb_word_entries) != 0;
    split += (d.flags & tb_split) != 0;
    if (d.flags & tb_symmetric) {
      TablebaseSignature s = tb_parse_signature(d.name);
      // Entries 0 to 4 count the first side's men and 5 to 9 the second side's, so i and i + 5 are
      // the same kind of man.
      for (int i = 0; i < 5; ++i) EXPECT_EQ(s.count[i], s.count[i + 5]) << d.name;
    }
    if (d.flags & tb_split) {
      EXPECT_EQ(men_of(d.name), 6) << d.name;
    }
  }
  EXPECT_EQ(symmetric, 19);
  EXPECT_EQ(words, 64);
  EXPECT_EQ(split, 153);
  // Equal material does not imply the flag; the loop above tests only the other direction.
  EXPECT_EQ(tb_descriptors[6].flags & tb_symmetric, 0) << "kpkp has a file per side";
  EXPECT_EQ(tb_descriptors[0].flags, 1);
}

TEST(tb_catalogue, Counts) {
  for (int id = 1; id <= tb_table_count; ++id)
    for (int side = 0; side < 2; ++side)
      EXPECT_GT(tb_descriptors[id].positions[side], 0u) << tb_descriptors[id].name << " side " << side;
  struct Row {
    int id;
    uint64_t side0, side1;
  };
  const Row telling[] = {
      {1, 81664, 84012},           {2, 26282, 28644},           {4, 27030, 28644},
      {6, 3863492, 3863492},       {36, 84219361, 89391280},    {146, 1301488080, 1301488080},
      {147, 2744597400, 2602976160}, {201, 1917741812, 1917741812}, {186, 5446215660, 5489194800},
      {-1, 17652988800, 16455976740}, {440, 7297961576, 8514011520},
  };
  for (const Row& r : telling) {
    int id = r.id;
    // The row with id -1 is found by its name. If no table has that name, id stays negative and
    // the assertion below stops the test before it is used as an index.
    if (id < 0)
      for (int i = 1; i <= tb_table_count; ++i)
        if (std::strcmp(tb_descriptors[i].name, "krbknp") == 0) id = i;
    ASSERT_GT(id, 0);
    EXPECT_EQ(tb_descriptors[id].positions[0], r.side0) << tb_descriptors[id].name;
    EXPECT_EQ(tb_descriptors[id].positions[1], r.side1) << tb_descriptors[id].name;
  }
  EXPECT_EQ(tb_descriptors[0].positions[0], 0u);
}

TEST(tb_catalogue, Extents) {
  EXPECT_EQ(tb_extent_count(tb_table_id("krbknp"), 0), 17);
  EXPECT_EQ(tb_extent_count(tb_table_id("kqpkrb"), 1), 17);
  EXPECT_EQ(tb_extent_count(tb_table_id("kqqpkq"), 0), 4);
  EXPECT_EQ(tb_extent_count(tb_table_id("kqqpkq"), 1), 4);
  const int kbnknn = tb_table_id("kbnknn");
  EXPECT_EQ(tb_extent_count(kbnknn, 0), 1);
  // More positions than tb_extent_bytes and still one extent: size alone does not decide whether a
  // table is split.
  EXPECT_GT(tb_descriptors[kbnknn].positions[0], tb_extent_bytes);
  for (int id = 1; id <= tb_table_count; ++id)
    for (int side = 0; side < 2; ++side) EXPECT_LE(tb_extent_count(id, side), 17) << tb_descriptors[id].name;
}

TEST(tb_catalogue, Members) {
  for (int id = 1; id <= tb_table_count; ++id) {
    bool both = tb_index_function(id, 0) != nullptr && tb_index_function(id, 1) != nullptr;
    EXPECT_EQ(tb_has_members(id), both) << tb_descriptors[id].name;
    // Up to id 440 members are required, so a missing index function cannot pass merely because
    // tb_has_members agrees with it. Above 440 either answer is accepted if the two agree.
    if (id <= 440) {
      EXPECT_TRUE(tb_has_members(id)) << tb_descriptors[id].name;
    }
  }
  EXPECT_FALSE(tb_has_members(0));
}

// A side's count is 1 + the largest index of a legal position: decoding down
// from the top of the member's range, the first legal position that indexes
// back to its index ends the side.
TEST(tb_catalogue, CountsEndAtTheLastLegalPosition) {
  tb_build_index_tables();
  for (int id = 1; id <= tb_table_count; ++id) {
    if (!tb_has_members(id)) continue;
    const TablebaseDescriptor& d = tb_descriptors[id];
    for (int side = 0; side < 2; ++side)
      EXPECT_EQ(tb_last_legal_index(*tb_table(d.name), side, tb_index_function(id, side)), d.positions[side])
          << d.name << " side " << side;
  }
}

// Entries left out stay zero, so {0, 5} means five men of entry 1 and nothing else.
TablebaseSignature signature(std::initializer_list<int> counts) {
  TablebaseSignature s{};
  int i = 0;
  for (int c : counts) s.count[i++] = c;
  return s;
}

TEST(tb_catalogue, SignatureTrie) {
  tb_build_signature_trie();
  TablebaseSignature krpkr = tb_parse_signature("krpkr");
  const int expected[10] = {1, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(krpkr.count[i], expected[i]) << "entry " << i;

  const int id = tb_table_id("krpkr");
  ASSERT_TRUE(tb_register_signature(tb_descriptors[id]));
  EXPECT_EQ(tb_find_table(krpkr), id);
  // This is krkrp, krpkr with its halves exchanged; the sign of the result tells the two
  // orientations apart.
  EXPECT_EQ(tb_find_table(signature({0, 0, 0, 1, 0, 1, 0, 0, 1, 0})), -id);

  ASSERT_TRUE(tb_register_signature(tb_descriptors[6]));
  // Both halves of kpkp are equal, so its two orientations are one signature, and the negative id
  // is the one found.
  EXPECT_EQ(tb_find_table(tb_parse_signature("kpkp")), -6);

  const int kbnknn = tb_table_id("kbnknn");
  EXPECT_FALSE(tb_insert_signature(99, signature({1, 1, 1, 0, 0, 1, 1})));  // five men
  EXPECT_FALSE(tb_insert_signature(99, signature({0, 5})));                  // five of one kind
  // A refused insertion must leave nothing behind: the lookup gives 0, not 99.
  EXPECT_EQ(tb_find_table(signature({1, 1, 1, 0, 0, 1, 1})), 0);
  EXPECT_EQ(tb_find_table(signature({0, 5})), 0);
  EXPECT_EQ(tb_find_table(signature({0, 0, 0, 0, 0, 0, 0, 0, 0, 4})), 0);  // a material no table entered
  ASSERT_TRUE(tb_register_signature(tb_descriptors[kbnknn]));
  EXPECT_EQ(tb_find_table(tb_parse_signature("kbnknn")), kbnknn);
  EXPECT_EQ(tb_find_table(tb_parse_signature("knnkbn")), -kbnknn);

  int counts[5];
  const char* text = "xnbk";
  // Counting stops at the king, and the returned pointer is at the king itself, offset 3 here.
  EXPECT_EQ(tb_count_pieces(counts, text), text + 3);
  EXPECT_EQ(counts[0], 1) << "any other letter is a pawn";
}

}  // namespace
