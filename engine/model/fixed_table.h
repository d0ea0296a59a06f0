#pragma once

#include <array>
#include <cassert>

// A table of fixed capacity N with 1-based indices, as every table of the
// model store is. The count of entries in use is kept beside the entries;
// an index outside 1..N is a programming error caught in debug builds and
// by the bounds-checked containers of the test build.
namespace zanto {

template <typename T, int N>
struct FixedTable {
  static constexpr int kCapacity = N;
  int count = 0;
  std::array<T, N> items{};

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  static constexpr int Capacity() { return N; }
};

// A plain 1-based array without a count.
template <typename T, int N>
struct Array1 {
  std::array<T, N> items{};
  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  static constexpr int Size() { return N; }
};

}  // namespace zanto
