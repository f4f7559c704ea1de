// Memory that tablebase start-up cannot do without.  A failed allocation
// ends the program with one line on standard output and exit code 1, like
// any other start-up failure of the tables, instead of an exception that
// nothing catches.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

// At least one byte; never null.  Released with std::free.
void* tb_checked_malloc(size_t bytes);

// One line beginning "*** " on standard output, then exit code 1.
[[noreturn]] void tb_fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The standard containers of registration allocate through tb_checked_malloc.
template <typename T>
struct TbCheckedAllocator {
  using value_type = T;
  TbCheckedAllocator() = default;
  template <typename U>
  TbCheckedAllocator(const TbCheckedAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(tb_checked_malloc(n * sizeof(T))); }
  void deallocate(T* p, size_t) { std::free(p); }
  template <typename U>
  bool operator==(const TbCheckedAllocator<U>&) const { return true; }
  template <typename U>
  bool operator!=(const TbCheckedAllocator<U>&) const { return false; }
};

using TbString = std::basic_string<char, std::char_traits<char>, TbCheckedAllocator<char>>;
template <typename T>
using TbVector = std::vector<T, TbCheckedAllocator<T>>;
