/*
 * Owns one POSIX descriptor per object, with -1 meaning closed, and moves data with pread and
 * pwrite. Offsets are passed on each call, so reads and writes neither use nor move a shared file
 * position. Failures are reported through the return value, with the cause in errno.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

File::~File() { close(); }

// The source is set to -1 so that its destructor does not close the descriptor now owned here.
File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the descriptor and lose it.
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool File::open(const std::string& path, Mode mode) { return open(path.c_str(), mode); }

bool File::open(const char* path, Mode mode) {
  close();
  int flags = (mode == Mode::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  int fd;
  do {
    fd = ::open(path, flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  // A read-only open of a directory succeeds, so directories have to be turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    // Restored because close may overwrite errno.
    errno = saved;
    return false;
  }
  fd_ = fd;
  return true;
}

void File::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

int64_t File::readAt(void* buffer, size_t n, uint64_t offset) const {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  auto* p = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < n) {
    // After a short read the rest is asked for: with n 100 and 60 bytes got, the next call wants
    // 40 at offset + 60.
    ssize_t got = ::pread(fd_, p + done, n - done, off_t(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;   // end of file
    done += size_t(got);
  }
  return int64_t(done);
}

bool File::writeAt(const void* buffer, size_t n, uint64_t offset) const {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  const auto* p = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < n) {
    ssize_t put = ::pwrite(fd_, p + done, n - done, off_t(offset + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write of no bytes would repeat forever, and it sets no errno, so EIO is supplied.
    if (put == 0) {
      errno = EIO;
      return false;
    }
    done += size_t(put);
  }
  return true;
}

int64_t File::size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return int64_t(st.st_size);
}

bool is_directory(const std::string& path) { return is_directory(path.c_str()); }

bool is_directory(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool same_existing_file(const std::string& a, const std::string& b) {
  struct stat x, y;
  // Device and inode together identify a file, whatever path led to it.
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

void print_system_error(const std::string& prefix, const std::string& name) {
  const char* reason = std::strerror(errno);
  std::fprintf(stderr, "%s%s %s\n", prefix.c_str(), name.c_str(), reason);
  std::fflush(stderr);
}
