/*
 * Turns symbol counts into Huffman code lengths, lengths into canonical words, and a list of
 * lengths into bits, and computes the checksum. Just the lengths need to be written, because the
 * words follow from them by a fixed rule; PackCode holds both for writing symbols. A long list of
 * lengths is itself coded with two small PackCodes, whose own 128 lengths go back through
 * pack_write_code_lengths. That inner call takes the direct form, so the nesting stops there.
 */
#include "tools/datacomp/pack_code.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace {

// Plain Huffman depths of the counted symbols (all counts > 0 here).
std::vector<uint8_t> huffman_depths(const std::vector<uint64_t>& counts) {
  struct Node {
    uint64_t weight;
    // A leaf has left -1 and keeps its symbol in right; an inner node holds two node indexes.
    int left, right;
  };
  std::vector<Node> nodes;
  using Item = std::pair<uint64_t, int>;
  // Smallest weight first; equal weights go by node index, so the result depends on nothing but
  // the counts.
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  for (size_t s = 0; s < counts.size(); ++s) {
    if (counts[s] == 0) continue;
    queue.push({counts[s], int(nodes.size())});
    nodes.push_back({counts[s], -1, int(s)});
  }
  // The one item left at the end is the root. With no counted symbol the queue would be empty and
  // the top() below invalid, so the caller returns early in that case.
  while (queue.size() > 1) {
    const Item a = queue.top();
    queue.pop();
    const Item b = queue.top();
    queue.pop();
    queue.push({a.first + b.first, int(nodes.size())});
    nodes.push_back({a.first + b.first, a.second, b.second});
  }
  std::vector<uint8_t> depth(counts.size(), 0);
  // Walk from the root, carrying depths down.
  std::vector<std::pair<int, int>> stack{{queue.top().second, 0}};
  while (!stack.empty()) {
    auto [index, d] = stack.back();
    stack.pop_back();
    const Node& node = nodes[size_t(index)];
    if (node.left < 0) {
      // The cap keeps a very deep leaf from wrapping in a byte; 255 is still above
      // PackMaxCodeLength.
      depth[size_t(node.right)] = uint8_t(std::min(d, 255));
    } else {
      stack.push_back({node.left, d + 1});
      stack.push_back({node.right, d + 1});
    }
  }
  return depth;
}

int used_symbols(const std::vector<uint64_t>& counts) {
  return int(std::count_if(counts.begin(), counts.end(), [](uint64_t c) { return c > 0; }));
}

}  // namespace

std::vector<uint8_t> pack_code_lengths(const std::vector<uint64_t>& counts, int limit) {
  const int used = used_symbols(counts);
  std::vector<uint8_t> lengths(counts.size(), 0);
  // A tree of one leaf has depth 0, which would read as unused, so the lone symbol gets length 1.
  if (used == 1) {
    for (size_t s = 0; s < counts.size(); ++s)
      if (counts[s]) lengths[s] = 1;
    return lengths;
  }
  if (used == 0) return lengths;
  // Flatten the counts until the tree fits the limit.
  std::vector<uint64_t> weights = counts;
  for (;;) {
    lengths = huffman_depths(weights);
    if (*std::max_element(lengths.begin(), lengths.end()) <= limit) return lengths;
    // Rounding up keeps counted symbols above 0 while the weights draw together. With limit 2,
    // counts 1, 1, 2, 4 give depths 3, 3, 2, 1; halved to 1, 1, 1, 2 they give 2, 2, 2, 2. At
    // worst all weights reach 1 and the tree is balanced, so limit must be at least log2 of the
    // used symbols, rounded up, or the loop never ends.
    for (uint64_t& w : weights)
      if (w) w = (w + 1) / 2;
  }
}

std::vector<uint8_t> pack_deep_code_lengths(const std::vector<uint64_t>& counts) {
  const int used = used_symbols(counts);
  if (used < 3) return pack_code_lengths(counts);
  std::vector<int> order;
  for (size_t s = 0; s < counts.size(); ++s)
    if (counts[s]) order.push_back(int(s));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });

  std::vector<uint8_t> lengths(counts.size(), 0);
  // At least one symbol stays off the chain to fill the last subtree: 4 symbols get a chain of 3
  // and lengths 1, 2, 3, 3.
  const int chain = std::min(used - 1, 18);  // symbols on the chain, lengths 1 to chain
  for (int i = 0; i < chain; ++i) lengths[size_t(order[size_t(i)])] = uint8_t(i + 1);
  // The rest fill the last subtree at depth `chain` as evenly as possible.
  const int rest = used - chain;
  int x = 0;
  while ((1 << x) < rest) ++x;
  // With 21 symbols rest is 3 and x is 2, so shallow is 1: one leaf at depth 19 and two at 20 fill
  // the subtree at depth 18 exactly.
  const int shallow = (1 << x) - rest;  // leaves one level up
  for (int i = 0; i < rest; ++i)
    lengths[size_t(order[size_t(chain + i)])] = uint8_t(chain + x - (i < shallow ? 1 : 0));
  return lengths;
}

std::vector<uint32_t> pack_code_words(const std::vector<uint8_t>& lengths) {
  std::vector<uint32_t> words(lengths.size(), 0);
  uint32_t code = 0;
  for (int l = 1; l <= PackMaxCodeLength; ++l) {
    // Lengths 1, 2, 3, 3 give the words 0, 10, 110, 111. Counting on and then shifting keeps each
    // word from being the start of a longer one.
    for (size_t s = 0; s < lengths.size(); ++s)
      if (lengths[s] == l) words[s] = code++;
    code <<= 1;
  }
  return words;
}

PackCode::PackCode(std::vector<uint8_t> code_lengths) : lengths(std::move(code_lengths)) {
  words = pack_code_words(lengths);
  // A lone symbol keeps its length of 1 in the written table, yet put writes no bits for it.
  silent = std::count_if(lengths.begin(), lengths.end(), [](uint8_t l) { return l > 0; }) < 2;
}

namespace {

constexpr size_t DirectLimit = 128;

void write_direct(PackBitWriter& out, const std::vector<uint8_t>& lengths) {
  // Finds the smallest width that holds the longest length: a longest length of 5 needs 3 bits.
  int width = 1;
  for (uint8_t l : lengths)
    while ((1 << width) <= l) ++width;
  out.put(uint32_t(width), 5);
  for (size_t i = 0; i < lengths.size();) {
    out.put(lengths[i], width);
    if (lengths[i] != 0) {
      ++i;
      continue;
    }
    // A zero is followed by four bits with the run of zeros minus one, so 20 zeros go out as a run
    // of 16 and one of 4.
    size_t zeros = 1;
    while (zeros < 16 && i + zeros < lengths.size() && lengths[i + zeros] == 0) ++zeros;
    out.put(uint32_t(zeros - 1), 4);
    i += zeros;
  }
}

// One item of the two-level form: a length, or a run of a length.
struct LengthItem {
  int value;     // symbol of the value code
  int count;     // symbol of the count code, -1 for none
  int extra;     // extra bits of a long count
  int extraBits;
};

// Runs of 2 to 33 map to count symbols 0 to 31. Longer ones use symbol 32 + k for the range that
// starts at 33 + 2^k, with k extra bits for the offset: a run of 40 gives k = 2, symbol 34 and
// extra 3. Adding 32 to the length marks the value as a run, so lengths must stay below 32.
LengthItem run_item(int length, int run) {
  if (run <= 33) return {32 + length, run - 2, 0, 0};
  int k = 0;
  while ((int64_t(2) << k) + 33 <= run) ++k;
  return {32 + length, 32 + k, run - 33 - (1 << k), k};
}

void write_two_level(PackBitWriter& out, const std::vector<uint8_t>& lengths) {
  std::vector<LengthItem> items;
  for (size_t i = 0; i < lengths.size();) {
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == lengths[i]) ++run;
    if (run >= 3) {
      items.push_back(run_item(lengths[i], int(run)));
      i += run;
    } else {
      // A run of two becomes two single items, since i moves by one and the remainder is looked at
      // again.
      items.push_back({lengths[i], -1, 0, 0});
      ++i;
    }
  }
  std::vector<uint64_t> value_counts(64, 0), count_counts(64, 0);
  for (const LengthItem& item : items) {
    ++value_counts[size_t(item.value)];
    if (item.count >= 0) ++count_counts[size_t(item.count)];
  }
  // Both codes need counts over the whole list, so the items are collected before anything is
  // written. For 200 equal lengths each code has one symbol and is silent; after the tables just
  // the 7 extra bits of the run follow.
  const PackCode values(pack_code_lengths(value_counts));
  const PackCode runs(pack_code_lengths(count_counts));
  std::vector<uint8_t> small = values.lengths;
  small.insert(small.end(), runs.lengths.begin(), runs.lengths.end());
  pack_write_code_lengths(out, small);
  for (const LengthItem& item : items) {
    values.put(out, item.value);
    if (item.count < 0) continue;
    runs.put(out, item.count);
    out.put(uint32_t(item.extra), item.extraBits);
  }
}

}  // namespace

void pack_write_code_lengths(PackBitWriter& out, const std::vector<uint8_t>& lengths) {
  // Also true for an empty list, which then goes out as the single bit 1.
  const bool none = std::all_of(lengths.begin(), lengths.end(), [](uint8_t l) { return l == 0; });
  out.put(none ? 1 : 0, 1);
  if (none) return;
  if (lengths.size() <= DirectLimit)
    write_direct(out, lengths);
  else
    write_two_level(out, lengths);
}

// Starts from 0 and folds the polynomial in when the low bit is 0, so a leading zero byte does not
// leave the value at 0. Empty input gives 0.
uint32_t pack_crc(const uint8_t* bytes, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? crc >> 1 : (crc >> 1) ^ 0xEDB88320u;
  }
  return crc;
}
