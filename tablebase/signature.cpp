// The trie has ten levels, one per signature entry.  A level is a budget n
// (the men still allowed) and n + 1 slots for the counts 0 .. n; below slot c
// lies a level of budget n - c.  Slots of the last level hold table ids.  With
// at most four men besides the kings the whole tree fits in a fixed pool, so
// building it allocates nothing.
#include "tablebase/signature.h"

namespace {

constexpr int levels = 10;
constexpr int root_budget = 4;

// The ints a level of the budget at the depth (levels below it) takes, its
// subtree included.
constexpr int subtree_size(int budget, int depth) {
  int size = 1 + budget + 1;
  if (depth > 0)
    for (int c = 0; c <= budget; ++c) size += subtree_size(budget - c, depth - 1);
  return size;
}

constexpr int pool_size = subtree_size(root_budget, levels - 1);

int pool[pool_size];
int pool_used = 0;
bool trie_built = false;

// Lays out a level and, while depth > 0, the levels below its slots; returns
// its place in the pool.
int build_level(int budget, int depth) {
  int at = pool_used;
  pool_used += budget + 2;
  pool[at] = budget;
  for (int c = 0; c <= budget; ++c) pool[at + 1 + c] = depth > 0 ? build_level(budget - c, depth - 1) : 0;
  return at;
}

// The slot of the last level for the signature, or null when a count exceeds
// its level's budget.
int* find_slot(const TablebaseSignature& s) {
  tb_build_signature_trie();
  int level = 0;
  for (int i = 0; i < levels; ++i) {
    int c = s.count[i];
    if (c < 0 || c > pool[level]) return nullptr;
    int* slot = &pool[level + 1 + c];
    if (i == levels - 1) return slot;
    level = *slot;
  }
  return nullptr;
}

}  // namespace

void tb_build_signature_trie() {
  if (trie_built) return;
  pool_used = 0;
  build_level(root_budget, levels - 1);
  trie_built = true;
}

const char* tb_count_pieces(int counts[5], const char* text) {
  for (int i = 0; i < 5; ++i) counts[i] = 0;
  for (; *text != '\0' && *text != 'k'; ++text) {
    switch (*text) {
      case 'n': ++counts[1]; break;
      case 'b': ++counts[2]; break;
      case 'r': ++counts[3]; break;
      case 'q': ++counts[4]; break;
      default: ++counts[0]; break;
    }
  }
  return text;
}

TablebaseSignature tb_parse_signature(const char* name) {
  TablebaseSignature s{};
  if (*name == '\0') return s;
  const char* rest = tb_count_pieces(s.count, name + 1);
  if (*rest == 'k') tb_count_pieces(s.count + 5, rest + 1);
  return s;
}

bool tb_insert_signature(int id, const TablebaseSignature& signature) {
  int* slot = find_slot(signature);
  if (!slot) return false;
  *slot = id;
  return true;
}

bool tb_register_signature(const TablebaseDescriptor& descriptor) {
  TablebaseSignature s = tb_parse_signature(descriptor.name);
  if (!tb_insert_signature(descriptor.id, s)) return false;
  if (descriptor.flags & tb_symmetric) return true;
  TablebaseSignature reversed;
  for (int i = 0; i < 5; ++i) {
    reversed.count[i] = s.count[i + 5];
    reversed.count[i + 5] = s.count[i];
  }
  return tb_insert_signature(-descriptor.id, reversed);
}

int tb_find_table(const TablebaseSignature& signature) {
  const int* slot = find_slot(signature);
  return slot ? *slot : 0;
}
