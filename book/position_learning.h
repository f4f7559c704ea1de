// The position-learning file "position.bin": a table of 32768 records keyed
// like the transposition table, mapped whole and shared with every engine
// that runs from the same directory.  The search reads records (holding
// position_learning_lock inside hash_lock); learning after a move stores
// them from the main thread between searches.
//
// The file is never truncated or rewritten in place, since another engine
// may have it mapped: a missing file is created whole and linked into place,
// a file of the wrong size or version is replaced by a whole new one renamed
// over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "board/types.h"
#include "platform/mapped_file.h"

class Board;

// One record; in the file it is 16 little-endian bytes at 12 + 16 * slot:
// key, score, depth, flags, from, to, promotion.
struct LearnedPosition {
  uint64_t key = 0;
  int16_t score = 0;
  uint16_t depth = 0;
  uint8_t flags = 0;
  int8_t from = 127;
  int8_t to = 0;
  int8_t promotion = 7;
};

inline constexpr std::size_t LearnedPositionSlots = 32768;
inline constexpr std::size_t LearnedPositionBytes = 16;
inline constexpr std::size_t LearnedPositionOffset = 12;
inline constexpr std::size_t LearningFileSize = LearnedPositionOffset + LearnedPositionSlots * LearnedPositionBytes;
inline constexpr unsigned char LearningFileVersion = 10;

constexpr std::size_t learned_position_slot(uint64_t key) { return std::size_t(key & 0x7fff); }

// Reads the record that starts at bytes (16 bytes, little-endian).
LearnedPosition decode_learned_position(const unsigned char* bytes);
// Writes the record into 16 bytes, field by field, little-endian.
void encode_learned_position(const LearnedPosition& record, unsigned char* bytes);

class PositionLearningFile {
 public:
  // Where "creating position.bin" goes (the game log); may be empty.
  using Note = std::function<void(const char*)>;

  // Opens the file at path, creating or replacing it as needed, and maps it.
  // Without a usable file, lookups answer false and stores do nothing.
  explicit PositionLearningFile(const std::string& path, const Note& note = {});
  virtual ~PositionLearningFile() = default;
  PositionLearningFile(const PositionLearningFile&) = delete;
  PositionLearningFile& operator=(const PositionLearningFile&) = delete;

  // The record of a slot; false when the file has no view.  The caller holds
  // position_learning_lock.
  bool readRecord(std::size_t slot, LearnedPosition& out) const;

  // The record stored for exactly this key, with its move rebuilt on the
  // board (NullMove when it has none or it is not legal there); takes position_learning_lock itself, so never call it with the
  // lock held.
  bool lookup(const Board& board, uint64_t key, LearnedPosition& record, Move& move) const;

  // Writes the record into its slot, replacing what the slot held.
  void store(const LearnedPosition& record);

  bool isOpen() const { return view_ != nullptr; }
  // How many times this object made a new file.
  int recreations() const { return recreations_; }

 protected:
  // A learning file without a file, for a view set up by a subclass.
  PositionLearningFile() = default;

  unsigned char* view_ = nullptr;   // the whole mapped file, or null

 private:
  bool openOrCreate(const std::string& path, const Note& note);
  bool holdsLearningTable() const;

  MappedFile file_;
  int recreations_ = 0;
};

// Null until the search support files are opened.
extern PositionLearningFile* position_learning_file;
// Taken only while hash_lock is held, or by lookup.
extern std::mutex position_learning_lock;

// Creates position_learning_file at "position.bin" in the directory.
void open_position_learning_file(const std::string& directory, const PositionLearningFile::Note& note);
