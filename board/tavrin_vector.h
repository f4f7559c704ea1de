// The program's growable array: elements stored by value in one contiguous
// array that grows by half its capacity, one slot before it is full.
#pragma once

#include <cassert>

template <typename T>
class TavrinVector {
 public:
  static constexpr int InitialCapacity = 200;

  explicit TavrinVector(int initialCapacity = InitialCapacity)
      : capacity(initialCapacity), count(0), items(new T[initialCapacity]) {}
  TavrinVector(const TavrinVector& other) : capacity(other.capacity), count(other.count), items(new T[other.capacity]) {
    for (int i = 0; i < count; ++i) items[i] = other.items[i];
  }
  TavrinVector& operator=(const TavrinVector& other) {
    if (this != &other) {
      if (capacity < other.count + 1) grow(other.capacity);
      for (int i = 0; i < other.count; ++i) items[i] = other.items[i];
      count = other.count;
    }
    return *this;
  }
  virtual ~TavrinVector() { delete[] items; }

  void append(const T& element) {
    if (count >= capacity - 1) resize(capacity + capacity / 2);
    items[count++] = element;
  }

  // Replaces the array by a larger one holding the elements in use.
  void resize(int newCapacity) {
    assert(newCapacity > capacity);
    grow(newCapacity);
  }

  int size() const { return count; }
  void clear() { count = 0; }

  // Callers keep 0 <= i < size().
  T& operator[](int i) {
    assert(i >= 0 && i < count);
    return items[i];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < count);
    return items[i];
  }

  int allocated() const { return capacity; }

 protected:
  int capacity;
  int count;
  T* items;

 private:
  void grow(int newCapacity) {
    T* fresh = new T[newCapacity];
    for (int i = 0; i < count; ++i) fresh[i] = items[i];
    delete[] items;
    items = fresh;
    capacity = newCapacity;
  }
};
