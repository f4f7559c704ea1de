#include "book/position_learning.h"

#include <cerrno>
#include <cstdio>

#include "board/legal_move.h"
#include "book/book_format.h"
#include "board/move_builder.h"
#include "platform/file.h"
#include "platform/program_path.h"

PositionLearningFile* position_learning_file = nullptr;
std::mutex position_learning_lock;

namespace {

void announce_new_file() {
  std::fputs("Creating new position.bin\n\n", stderr);
  std::fflush(stderr);
}

}  // namespace

LearnedPosition decode_learned_position(const unsigned char* bytes) {
  LearnedPosition r;
  r.key = load_le<uint64_t>(bytes);
  r.score = int16_t(load_le<uint16_t>(bytes + 8));
  r.depth = load_le<uint16_t>(bytes + 10);
  r.flags = bytes[12];
  r.from = int8_t(bytes[13]);
  r.to = int8_t(bytes[14]);
  r.promotion = int8_t(bytes[15]);
  return r;
}

void encode_learned_position(const LearnedPosition& r, unsigned char* bytes) {
  store_le<uint64_t>(bytes, r.key);
  store_le<uint16_t>(bytes + 8, uint16_t(r.score));
  store_le<uint16_t>(bytes + 10, uint16_t(r.depth));
  bytes[12] = r.flags;
  bytes[13] = uint8_t(r.from);
  bytes[14] = uint8_t(r.to);
  bytes[15] = uint8_t(r.promotion);
}

PositionLearningFile::PositionLearningFile(const std::string& path, const Note& note) {
  if (!openOrCreate(path, note)) return;
  view_ = file_.mapWhole();
  if (!view_) {
    print_system_error("map operation failed:", "");
    file_.close();
  }
}

// The size and the version byte, read before mapping: a view longer than
// its file faults on first touch.
bool PositionLearningFile::holdsLearningTable() const {
  unsigned char version = 0;
  return file_.size() == int64_t(LearningFileSize) && file_.readAt(&version, 1, 0) == 1 &&
         version == LearningFileVersion;
}

// A missing file is created whole and linked into place (another engine that
// made it first wins); a wrong one is replaced by a whole new file.  The file
// is opened again by name each time, so every engine ends on the same file.
bool PositionLearningFile::openOrCreate(const std::string& path, const Note& note) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    PlaceMode mode = PlaceMode::Replace;
    if (file_.openExisting(path)) {
      if (holdsLearningTable()) return true;
      file_.close();
    } else {
      if (errno != ENOENT) break;
      if (note) note("creating position.bin");
      mode = PlaceMode::KeepExisting;
    }
    announce_new_file();
    CreateResult made = create_whole_file(path, LearningFileSize, LearningFileVersion, mode);
    if (made == CreateResult::Failed) break;
    if (made == CreateResult::Created) ++recreations_;
  }
  print_system_error("create failed", path);
  file_.close();
  return false;
}

bool PositionLearningFile::readRecord(std::size_t slot, LearnedPosition& out) const {
  if (!view_ || slot >= LearnedPositionSlots) return false;
  out = decode_learned_position(view_ + LearnedPositionOffset + slot * LearnedPositionBytes);
  return true;
}

bool PositionLearningFile::lookup(const Board& board, uint64_t key, LearnedPosition& record, Move& move) const {
  {
    std::lock_guard<std::mutex> guard(position_learning_lock);
    if (!readRecord(learned_position_slot(key), record) || record.key != key) return false;
  }
  // A key collision can bring a move of another position: only a legal one is served.
  move = find_legal_move(board, create_move(board, Square(record.from), Square(record.to),
                                            PieceType(record.promotion & 7)));
  return true;
}

void PositionLearningFile::store(const LearnedPosition& record) {
  if (!view_) return;
  encode_learned_position(record, view_ + LearnedPositionOffset + learned_position_slot(record.key) * LearnedPositionBytes);
}

void open_position_learning_file(const std::string& directory, const PositionLearningFile::Note& note) {
  delete position_learning_file;
  position_learning_file = new PositionLearningFile(path_in_directory(directory, "position.bin"), note);
}
