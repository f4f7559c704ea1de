/*
 * Maps a whole existing file for shared reading and writing, and creates new files of a given
 * size. A MappedFile holds at most one view: mapping again or closing drops the old one first, so
 * pointers from an earlier mapWhole go stale. create_whole_file builds the file under a temporary
 * name, syncs it and only then gives it its real name, so the target name does not show a
 * half-written file.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

MappedFile::~MappedFile() { close(); }

bool MappedFile::openExisting(const std::string& path) {
  close();
  return file_.open(path, File::Mode::ReadWrite);
}

unsigned char* MappedFile::mapWhole() {
  unmap();
  int64_t bytes = file_.size();
  if (bytes <= 0) {
    // mmap refuses a zero length, so an empty file gets the same EINVAL without the call.
    if (bytes == 0) errno = EINVAL;
    return nullptr;
  }
  void* p = ::mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, file_.descriptor(), 0);
  if (p == MAP_FAILED) return nullptr;
  view_ = static_cast<unsigned char*>(p);
  viewSize_ = size_t(bytes);
  return view_;
}

void MappedFile::unmap() {
  if (view_) ::munmap(view_, viewSize_);
  view_ = nullptr;
  viewSize_ = 0;
}

void MappedFile::close() {
  unmap();
  file_.close();
}

namespace {

// A name in the target's directory that no other process uses.
std::string temporary_name(const std::string& path) {
  static unsigned serial = 0;
  return path + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
}

bool write_whole(int fd, size_t size, unsigned char firstByte) {
  std::vector<unsigned char> block(8192, 0);
  for (size_t done = 0; done < size;) {
    size_t n = std::min(block.size(), size - done);
    // Only the file's first byte carries firstByte: with no short writes, 20000 bytes go out as
    // 8192 at 0, 8192 at 8192 and 3616 at 16384, the last two all zero.
    block[0] = done == 0 ? firstByte : 0;
    ssize_t put = ::pwrite(fd, block.data(), n, off_t(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    done += size_t(put);
    block[0] = 0;
  }
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Link errors that mean the file system cannot hard-link at all.
bool no_hard_links(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK; }

CreateResult put_in_place(const std::string& temp, const std::string& path, PlaceMode mode) {
  if (mode == PlaceMode::KeepExisting) {
    // link fails when the name exists, so the test and the naming are one step; rename would
    // replace the file.
    if (::link(temp.c_str(), path.c_str()) == 0) return CreateResult::Created;
    if (errno == EEXIST) return CreateResult::AlreadyExists;
    if (!no_hard_links(errno)) return CreateResult::Failed;
  }
  return ::rename(temp.c_str(), path.c_str()) == 0 ? CreateResult::Created : CreateResult::Failed;
}

}  // namespace

CreateResult create_whole_file(const std::string& path, size_t size, unsigned char firstByte, PlaceMode mode) {
  std::string temp = temporary_name(path);
  int fd;
  do {
    fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return CreateResult::Failed;
  bool written = write_whole(fd, size, firstByte);
  // Kept because close and unlink may change errno before the caller reads it.
  int error = errno;
  ::close(fd);
  CreateResult result = CreateResult::Failed;
  if (written) {
    result = put_in_place(temp, path, mode);
    error = errno;
  }
  ::unlink(temp.c_str());  // after a rename the name is gone already
  errno = error;
  return result;
}
