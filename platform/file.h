// Files read and written at given offsets.  The book, the tablebase block
// cache and the compressed-table reader all go through this one unit, so no
// other folder touches file descriptors.  Offsets are 64-bit everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class File {
public:
  enum class Mode { ReadOnly, ReadWrite };

  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file; false (errno set) when it cannot be opened or
  // names a directory.  An open file is closed first.
  bool open(const std::string& path, Mode mode);
  bool open(const char* path, Mode mode);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads up to n bytes at the offset, retrying interrupted and short reads;
  // the count read (less than n only at the end of the file), or -1.
  int64_t readAt(void* buffer, size_t n, uint64_t offset) const;

  // Writes n bytes at the offset, retrying interrupted and short writes;
  // false when not all of them could be written.
  bool writeAt(const void* buffer, size_t n, uint64_t offset) const;

  // The file's size in bytes, or -1.
  int64_t size() const;

  // The descriptor, for the other units of this folder (mapping); -1 when closed.
  int descriptor() const { return fd_; }

private:
  int fd_ = -1;
};

// True when the path names an existing directory.
bool is_directory(const std::string& path);
bool is_directory(const char* path);

// True when both paths name one existing file or directory (links and
// relative paths resolved).
bool same_existing_file(const std::string& a, const std::string& b);

// One line on standard error: the prefix, the name, a blank and the system's
// text for the last error (errno).
void print_system_error(const std::string& prefix, const std::string& name);
