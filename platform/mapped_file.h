// Files mapped whole into memory, shared with every other process that maps
// them, and files created whole under their final name.  A mapping of a file
// that is shorter than the view faults on first touch, so callers check the
// size (and whatever header they need, with readAt) before they map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file.h"

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Opens an existing file for reading and writing; false (errno set) when
  // it cannot be opened.  An open file is closed first.
  bool openExisting(const std::string& path);
  bool isOpen() const { return file_.isOpen(); }
  // The file's size in bytes (fstat), or -1.
  int64_t size() const { return file_.size(); }
  // Reads bytes at an offset of the open file, as File::readAt.
  int64_t readAt(void* buffer, size_t n, uint64_t offset) const { return file_.readAt(buffer, n, offset); }

  // Maps the whole file read-write, shared: stores reach the file through
  // the page cache.  The view, or null (errno set) for a closed or empty file
  // or a failed mapping.  A view mapped before is unmapped first.
  unsigned char* mapWhole();
  unsigned char* view() const { return view_; }
  size_t viewSize() const { return viewSize_; }
  void unmap();
  // Unmaps and closes.
  void close();

 private:
  File file_;
  unsigned char* view_ = nullptr;
  size_t viewSize_ = 0;
};

// How create_whole_file puts the new file in place.
enum class PlaceMode {
  KeepExisting,  // hard link: an existing file of that name wins
  Replace,       // rename over whatever has the name
};

enum class CreateResult { Created, AlreadyExists, Failed };

// Writes a file of size bytes, the first one firstByte and the rest zero,
// under a temporary name of this process in the same directory, syncs it and
// puts it at path.  With KeepExisting the link fails on an existing file
// (AlreadyExists); where the file system has no hard links it falls back to
// rename.  The temporary file is removed on every path; on Failed errno says
// why.
CreateResult create_whole_file(const std::string& path, size_t size, unsigned char firstByte, PlaceMode mode);
