/*
 * Turns a position's hash into a book move. The hash selects a page and a slot in it, the slot
 * gives the index of a first entry, and walkChain visits the entries from there on. Since chains
 * can hold entries of other hashes, the visitors compare the hash, then map an entry's move index
 * to a legal move through BookMoveOrder. Weights depend on a total over the whole chain, so
 * choosing, listing and counting each walk it twice. The constructor sets open_ only after
 * checking the header, and the lookups and writes rely on that flag and on the header's sizes.
 */
#include "book/book_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "board/board.h"
#include "board/legal_move.h"
#include "board/move_generator.h"
#include "board/move_sort.h"
#include "config/options.h"
#include "platform/message_box.h"
#include "platform/output.h"

namespace {

// Chains are read this many entries at a time.
constexpr uint32_t BlockEntries = 64;

void report_invalid(const char* what) {
  std::fprintf(stderr, "Warning: invalid book file: %s\n", what);
  std::fflush(stderr);
}

// The position's moves numbered as the book numbers them.  An entry is used
// only when its index names a legal move: a damaged book plays nothing wrong.
struct BookMoveOrder {
  // Entries store only an index into this array, so the order bookOrderedMoves gives must match
  // the one the book was written with.
  Move moves[MaxMoves];
  int count = 0;
  // A reference, not a copy: the board must outlive this object and stay unchanged while usable is
  // called.
  const Board& board;

  explicit BookMoveOrder(const Board& b) : board(b) {
    Board copy = b;  // the generator caches the check status on its board
    Move_Generator generator(copy, nullptr, 0, NullMove);
    count = generator.bookOrderedMoves(moves, true);
  }

  bool usable(const BookInfo& info) const {
    // The bound is tested first, so an index past count never reads an unfilled slot of moves.
    return info.moveIndex < count && is_legal_move(board, moves[info.moveIndex]);
  }
};

}  // namespace

// Each early return leaves open_ false, so later lookups find nothing instead of failing. The file
// is opened for writing too because the learned fields are stored back into it.
BookFile::BookFile(const std::string& path, RandomSource random) : random_(std::move(random)) {
  if (!file_.open(path, File::Mode::ReadWrite)) {
    std::fprintf(stderr, "Warning: could not open book file\n");
    std::fflush(stderr);
    return;
  }
  // Zeroed so that a file shorter than the header still decodes from defined bytes; the length is
  // tested right after decoding, before any field is judged.
  uint8_t bytes[BookHeaderSize] = {};
  const int64_t got = file_.readAt(bytes, sizeof bytes, 0);
  if (got < 0) {
    print_system_error("map operation failed:", "");
    show_message_box("Error", "Error: file mapping failed for opening book");
    file_.close();
    return;
  }
  write_line("Using book file " + path);
  const char* invalid = nullptr;
  const BookHeader h = decode_book_header(bytes);
  if (got < int64_t(BookHeaderSize)) {
    invalid = "shorter than its header";
  } else if (h.version != BookVersion) {
    show_message_box("Warning", "Expected book version " + std::to_string(BookVersion) + ", got " +
                                    std::to_string(h.version) + " instead");
    file_.close();
    return;
  } else if (h.pageCount == 0) {
    invalid = "page count 0";
  } else if (h.slots == 0) {
    invalid = "slot count 0";
  } else if (uint64_t(h.pageSize) < book_page_bytes(h.slots, 1)) {
    // entriesInPage later subtracts the entries' offset from the page size in unsigned arithmetic;
    // this test keeps that difference from wrapping to a huge count.
    invalid = "page size too small for its slots and one entry";
  } else if (uint64_t(h.pageCount) * h.pageSize > uint64_t(file_.size())) {
    // The product is taken in 64 bits: 70000 pages of 65536 bytes would wrap in 32 bits and could
    // pass for a small file.
    invalid = "pages beyond the end of the file";
  }
  if (invalid) {
    report_invalid(invalid);
    file_.close();
    return;
  }
  header_ = h;
  open_ = true;
}

void BookFile::reportReadFailure(int64_t result) {
  // A negative result means the call itself failed, so there is a system error to print. A short
  // read gets the message box alone.
  if (result < 0) print_system_error("map operation failed:", "");
  show_message_box("Error", "Error: File mapping failed for opening book");
}

// All or nothing: a short read counts as a failure, so callers must not use the buffer when this
// returns false.
bool BookFile::readAt(void* buffer, size_t n, uint64_t offset) {
  const int64_t got = file_.readAt(buffer, n, offset);
  if (got == int64_t(n)) return true;
  reportReadFailure(got);
  return false;
}

uint32_t BookFile::entriesInPage() const {
  const uint64_t room = (header_.pageSize - book_entries_offset(header_.slots)) / BookEntrySize;
  // Capping at NoBookEntry puts that marker outside every page. readEntry rejects it and walkChain
  // makes no step for it, without a separate test.
  return uint32_t(std::min<uint64_t>(room, NoBookEntry));
}

uint64_t BookFile::entryOffset(BookLocation where) const {
  return uint64_t(where.page) * header_.pageSize + book_entries_offset(header_.slots) +
         uint64_t(BookEntrySize) * where.index;
}

BookLocation BookFile::locateHash(uint64_t hash) {
  BookLocation where;
  if (!open_) return where;
  where.page = int(book_page_of(hash, header_.pageCount));
  // Slots are two bytes each, so slot 5 starts 10 bytes after the page's reserved part.
  const uint64_t slotOffset = uint64_t(where.page) * header_.pageSize + BookPageReserved +
                              2ull * book_slot_of(hash, header_.slots);
  uint8_t bytes[2];
  // A failed read leaves the index at its initial value, the same answer as for a position without
  // entries.
  if (readAt(bytes, sizeof bytes, slotOffset)) where.index = load_le<uint16_t>(bytes);
  return where;
}

BookLocation BookFile::locate(const Board& board) {
  if (open_ && board.repetitions() > 0) {
    BookLocation where;
    where.page = int(book_page_of(board.hashCode(), header_.pageCount));
    // The page is filled in but the index is left unset, which callers see as an empty chain.
    return where;
  }
  return locateHash(board.hashCode());
}

namespace {

void fill_info(BookInfo& info, const BookEntry& e, BookLocation where) {
  info.hash = e.hash;
  info.count = e.count;
  info.moveIndex = e.moveIndex;
  info.flags = e.flags;
  info.learned = e.learned;
  info.scoreLearn = e.scoreLearn;
  info.resultByte = e.resultByte;
  info.where = where;
}

}  // namespace

bool BookFile::readEntry(BookLocation where, BookInfo& info) {
  if (!open_ || where.index >= entriesInPage()) return false;
  uint8_t bytes[BookEntrySize];
  if (!readAt(bytes, sizeof bytes, entryOffset(where))) return false;
  fill_info(info, decode_book_entry(bytes), where);
  return true;
}

// A chain is a run of consecutive entries ended by BookChainEnd; the flagged entry is visited too.
// Without the flag the walk stops at the page's end, and after a failed read it stops early, so
// visitors may see only part of a chain.
template <typename Visit>
void BookFile::walkChain(BookLocation where, Visit visit) {
  if (!open_) return;
  const uint32_t last = entriesInPage();
  uint8_t block[BlockEntries * BookEntrySize];
  uint32_t blockStart = 0, blockCount = 0;
  for (uint32_t index = where.index; index < last; ++index) {
    if (index >= blockStart + blockCount || index < blockStart) {
      blockStart = index;
      // Keeps the block inside the page: with 100 entries in a page, a walk from index 90 reads
      // 10, and one from index 0 reads 64, then 36.
      blockCount = std::min(BlockEntries, last - index);
      if (!readAt(block, size_t(blockCount) * BookEntrySize, entryOffset({where.page, uint16_t(index)})))
        return;
    }
    BookInfo info;
    fill_info(info, decode_book_entry(block + (index - blockStart) * BookEntrySize),
              BookLocation{where.page, uint16_t(index)});
    visit(info);
    if (info.flags & BookChainEnd) return;
  }
}

bool BookFile::addLearnScore(BookLocation where, float factor) {
  BookInfo info;
  if (!readEntry(where, info)) return false;
  // An infinite or undefined sum would stay in the entry for good.
  const float sum = info.scoreLearn + factor;
  if (!std::isfinite(sum)) return false;
  uint8_t bytes[4];
  store_le_float(bytes, sum);
  // Only the four bytes of this field are written, so the rest of the entry stays as it is on
  // disk.
  const bool ok = file_.writeAt(bytes, sizeof bytes, entryOffset(where) + BookScoreLearnOffset);
  if (!ok) reportReadFailure(-1);
  return ok;
}

bool BookFile::writeResultLearn(BookLocation where, const BookInfo& info) {
  // No readEntry comes first here, so the range is tested directly; otherwise an index past the
  // page would overwrite bytes of whatever follows.
  if (!open_ || where.index >= entriesInPage()) return false;
  const bool ok = file_.writeAt(&info.resultByte, 1, entryOffset(where) + BookResultOffset);
  if (!ok) reportReadFailure(-1);
  return ok;
}

Move BookFile::chooseMove(const Board& board, BookLocation where, BookInfo& out) {
  const uint64_t hash = board.hashCode();
  const BookMoveOrder order(board);
  int total = 0;
  // The first pass sums the counts of recommended, usable entries only. The second needs this
  // finished total before it can weigh the first entry.
  walkChain(where, [&](const BookInfo& e) {
    if (e.hash == hash && e.recommendation() != 0 && order.usable(e)) total += e.scaledCount();
  });
  BookInfo candidates[MaxCandidates];
  int weights[MaxCandidates];
  int count = 0, maxWeight = 0;
  walkChain(where, [&](const BookInfo& e) {
    if (e.hash != hash || count == MaxCandidates || !order.usable(e)) return;
    const int w = e.weight(total);
    maxWeight = std::max(maxWeight, w);
    if (w > 0) {
      candidates[count] = e;
      weights[count++] = w;
    }
  });
  return pickWeighted(board, candidates, weights, count, maxWeight, out);
}

Move BookFile::pickWeighted(const Board& board, const BookInfo* candidates, const int* weights, int count,
                            int maxWeight, BookInfo& out) {
  // A cut relative to the best weight: with maxWeight 1000 and selectivity 50 it is 1000 * 50 * 4
  // / 500 = 400, so a weight of 399 is dropped.
  const int threshold = maxWeight * options.book.selectivity * 4 / 500;
  int kept[MaxCandidates];
  int keptCount = 0, sum = 0;
  for (int i = 0; i < count && keptCount < MaxCandidates; ++i)
    if (weights[i] >= threshold) {
      kept[keptCount++] = i;
      sum += weights[i];
    }
  // Also covers an empty candidate list, and must precede the modulo by sum and the read of
  // kept[keptCount - 1].
  if (sum <= 0) return NullMove;
  const int r = random_() % sum;
  int chosen = kept[keptCount - 1], running = 0;
  for (int k = 0; k < keptCount; ++k) {
    running += weights[kept[k]];
    if (running >= r) {
      chosen = kept[k];
      break;
    }
  }
  // Entries decoded from the file carry an index but no move, so the numbering is rebuilt to fill
  // out.move.
  const BookMoveOrder order(board);
  if (candidates[chosen].moveIndex >= order.count) return NullMove;
  out = candidates[chosen];
  // The number that passed the threshold, not the number handed in.
  out.candidates = keptCount;
  out.move = order.moves[candidates[chosen].moveIndex];
  return out.move;
}

int BookFile::listMoves(const Board& board, Move* moves, int* weights, int max) {
  const BookLocation where = locate(board);
  if (where.index == NoBookEntry) return 0;
  const uint64_t hash = board.hashCode();
  const BookMoveOrder order(board);
  int total = 0, recommended = 0;
  walkChain(where, [&](const BookInfo& e) {
    if (e.hash == hash && e.recommendation() != 0 && order.usable(e)) {
      total += e.scaledCount();
      ++recommended;
    }
  });
  // Without a single recommended entry nothing is listed, whatever the other entries hold.
  if (recommended == 0) return 0;
  Move listed[MaxListed];
  int listedWeights[MaxListed];
  int n = 0;
  walkChain(where, [&](const BookInfo& e) {
    if (e.hash != hash || n == MaxListed || !order.usable(e)) return;
    const int w = e.weight(total);
    if (w == 0) return;
    listed[n] = order.moves[e.moveIndex];
    listedWeights[n++] = w;
  });
  // Sorting precedes the cut to max; entries come in chain order, so cutting first could lose the
  // heaviest moves.
  sort_moves_by_score(listed, listedWeights, n);
  const int shown = std::min(n, max);
  for (int i = 0; i < shown; ++i) {
    moves[i] = listed[i];
    weights[i] = listedWeights[i];
  }
  return shown;
}

int BookFile::countPlayable(uint64_t hash, const Board* board) {
  // Uses the bare hash, so a position already repeated in the game is still counted, unlike in
  // listMoves.
  const BookLocation where = locateHash(hash);
  if (where.index == NoBookEntry) return 0;
  // A board of another position would resolve the indexes against the wrong moves, so it is
  // ignored and the hash alone decides.
  const bool checked = board && board->hashCode() == hash;
  std::optional<BookMoveOrder> order;
  if (checked) order.emplace(*board);
  const auto usable = [&](const BookInfo& e) { return e.hash == hash && (!order || order->usable(e)); };
  int total = 0, recommended = 0;
  walkChain(where, [&](const BookInfo& e) {
    if (usable(e) && e.recommendation() != 0) {
      total += e.scaledCount();
      ++recommended;
    }
  });
  int playable = 0;
  if (recommended > 0)
    walkChain(where, [&](const BookInfo& e) {
      if (usable(e) && e.weight(total) != 0) ++playable;
    });
  return playable;
}
