/*
 * Collects moves per position and lays them out as the book file. addMove and setFields fill
 * positions_; build reads it and encodes each move as an entry of fixed size. The hash picks a
 * page and a slot, and the slot gives the number of the first entry of a chain that runs to the
 * one marked BookChainEnd. Positions that fall into the same slot share its chain, with the hash
 * in each entry to tell them apart. The checks on counts and sizes come before the output is
 * touched.
 */
#include "tools/make_book/book_builder.h"

#include <algorithm>

#include "board/board.h"
#include "board/move_generator.h"
#include "book/book_format.h"

namespace {

// The move's place in the position's book order; -1 when it has none.
int book_index_of(const Board& board, Move move) {
  // The generator gets a copy, so the caller's const board is not handed to it.
  Board copy = board;
  Move_Generator generator(copy, nullptr, 0, NullMove);
  Move order[MaxMoves];
  const int n = generator.bookOrderedMoves(order, true);
  for (int i = 0; i < n; ++i)
    if (order[i] == move) return i;
  return -1;
}

// The count byte and its scale bits for a number of occurrences.
void scaled_count(long occurrences, int forcedScale, uint8_t& count, uint8_t& flags) {
  long divisor = 1;
  int bits = 0;
  // A forced scale applies even where the count would fit without one: 100 occurrences forced to
  // 256 store 0. With both bits set the divisor is 256.
  if (forcedScale >= 0) {
    bits = forcedScale;
    divisor = (bits & BookCountTimes256) ? 256 : (bits & BookCountTimes32) ? 32 : 1;
  } else if (occurrences > 255 * 32) {
    bits = BookCountTimes256;
    divisor = 256;
  } else if (occurrences > 255) {
    // Division drops the remainder: 1000 occurrences are stored as 31 with the times-32 bit. 8160
    // / 32 is exactly 255, and from 8161 on the divisor is 256.
    bits = BookCountTimes32;
    divisor = 32;
  }
  // The quotient can still exceed 255, for example 10000 forced to 32, and would wrap in a byte
  // without the cap.
  count = uint8_t(std::min<long>(occurrences / divisor, 255));
  // ORed in because flags already holds the recommendation.
  flags = uint8_t(flags | bits);
}

BookEntry encode_fields(uint64_t hash, int naturalIndex, long occurrences, const BookEntryFields& f) {
  BookEntry e;
  e.hash = hash;
  e.moveIndex = uint8_t(f.index.value_or(naturalIndex));
  // Stored in steps of five: the default 50 gives 10, and 155 gives 31, the most that fits below
  // flag bits 5 and 6.
  e.flags = uint8_t(f.rec.value_or(50) / 5);
  const int scale = f.scale.value_or(-1);
  // A count set outright is stored undivided, and gets scale bits only if a scale was set too.
  if (f.count) {
    e.count = uint8_t(*f.count);
    if (scale >= 0) e.flags = uint8_t(e.flags | scale);
  } else {
    scaled_count(occurrences, scale, e.count, e.flags);
  }
  e.learned = int8_t(f.learn.value_or(0));
  e.scoreLearn = f.score.value_or(0.0f);
  // The mask keeps a negative result inside seven bits: -1 becomes 0x7F, and bit 7 is left to the
  // tool flag.
  e.resultByte = uint8_t((f.result.value_or(0) & 0x7F) | (f.tool.value_or(0) ? BookResultToolBit : 0));
  return e;
}

}  // namespace

// Takes over just the fields that later has set, so repeated settings add up and the newest value
// wins.
void BookEntryFields::apply(const BookEntryFields& later) {
  if (later.count) count = later.count;
  if (later.rec) rec = later.rec;
  if (later.scale) scale = later.scale;
  if (later.learn) learn = later.learn;
  if (later.score) score = later.score;
  if (later.result) result = later.result;
  if (later.tool) tool = later.tool;
  if (later.index) index = later.index;
}

BookBuilder::Entry& BookBuilder::entry(const Board& board, Move move) {
  // Both lookups create what is missing, so setFields on a move never added makes an entry with 0
  // occurrences.
  return positions_[board.hashCode()][book_index_of(board, move)];
}

void BookBuilder::addMove(const Board& board, Move move) { ++entry(board, move).occurrences; }

void BookBuilder::setFields(const Board& board, Move move, const BookEntryFields& fields) {
  entry(board, move).fields.apply(fields);
}

bool BookBuilder::build(const BookLayoutSettings& layout, std::vector<uint8_t>& out, std::string& error) const {
  const uint32_t pages = layout.pages.value_or(1);
  const uint32_t slots = layout.slots.value_or(uint32_t(std::max<size_t>(1, positions_.size() / 2)));
  if (pages < 1 || pages > 255) {
    error = "the page count must be 1 to 255";
    return false;
  }
  if (slots < 1 || slots > 0x7FFFFFFF) {
    error = "the slot count must be at least 1";
    return false;
  }
  // Chains per page and slot, positions in hash order, moves in index order.
  std::vector<std::map<uint32_t, std::vector<BookEntry>>> chains(pages);
  std::vector<uint64_t> entriesIn(pages, 0);
  for (const auto& [hash, moves] : positions_) {
    std::vector<BookEntry> entries;
    for (const auto& [index, e] : moves) entries.push_back(encode_fields(hash, index, e.occurrences, e.fields));
    // The map yields moves by natural index, but a set index field can change moveIndex, hence the
    // sort. Equal indexes keep the map's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BookEntry& a, const BookEntry& b) { return a.moveIndex < b.moveIndex; });
    const uint32_t page = book_page_of(hash, pages);
    auto& chain = chains[page][book_slot_of(hash, slots)];
    chain.insert(chain.end(), entries.begin(), entries.end());
    entriesIn[page] += entries.size();
  }
  uint64_t fullest = 0;
  for (uint32_t p = 0; p < pages; ++p) {
    // Entry numbers are 16 bits wide; 65535 entries use 0 to 65534, so next below does not wrap.
    if (entriesIn[p] > 65535) {
      error = "page " + std::to_string(p) + " holds " + std::to_string(entriesIn[p]) +
              " entries, more than 65535: use more pages";
      return false;
    }
    fullest = std::max(fullest, entriesIn[p]);
  }
  const uint64_t needed = book_page_bytes(slots, std::max<uint64_t>(fullest, 1));
  // All pages have one size, so the fullest decides. Without a set size it is rounded up to a
  // multiple of 4096: 5000 becomes 8192. A set size is used unrounded.
  uint64_t pageSize = layout.pageSize ? *layout.pageSize : (needed + 4095) / 4096 * 4096;
  if (pageSize < needed) {
    error = "page size " + std::to_string(pageSize) + " is too small: the fullest page needs " +
            std::to_string(needed) + " bytes";
    return false;
  }
  // One page of exactly 2^32 bytes passes the first test; the second stops it, since the header
  // takes the page size as 32 bits.
  if (pageSize * pages > (uint64_t(1) << 32) || pageSize > 0xFFFFFFFFu) {
    error = "the book would be larger than 4 GB";
    return false;
  }
  out.assign(size_t(pageSize * pages), 0);
  BookHeader header;
  header.pageCount = uint8_t(pages);
  header.pageSize = uint32_t(pageSize);
  header.slots = slots;
  encode_book_header(header, out.data());
  for (uint32_t p = 0; p < pages; ++p) {
    uint8_t* page = out.data() + size_t(p) * pageSize;
    // Marks every slot empty first; the loop below overwrites those that have a chain.
    for (uint32_t s = 0; s < slots; ++s) store_le<uint16_t>(page + BookPageReserved + 2 * s, NoBookEntry);
    // Runs on across the chains of a page, so each chain lies in one piece from the number its
    // slot holds.
    uint16_t next = 0;
    for (const auto& [slot, chain] : chains[p]) {
      store_le<uint16_t>(page + BookPageReserved + 2 * slot, next);
      for (size_t i = 0; i < chain.size(); ++i) {
        BookEntry e = chain[i];
        // Marks the end of the whole chain, not of each position in it, or a reader would stop
        // before the later positions of the slot.
        if (i + 1 == chain.size()) e.flags = uint8_t(e.flags | BookChainEnd);
        encode_book_entry(e, page + book_entries_offset(slots) + size_t(BookEntrySize) * next++);
      }
    }
  }
  return true;
}
