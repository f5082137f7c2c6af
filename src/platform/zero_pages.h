// Memory that costs what it holds: an anonymous mapping whose pages read as zero until
// first written and only then take up room. Obtaining or releasing even gigabytes of
// capacity is a constant-time call, so the table store can be sized generously and
// resident memory follows the rows actually used.
#pragma once
#include <cstddef>
#include <span>
#include <type_traits>

namespace platform {

class ZeroPages {
 public:
  ZeroPages() = default;
  explicit ZeroPages(size_t bytes);  // std::bad_alloc when the mapping is refused
  ~ZeroPages();
  // A copy holds the same bytes; pages that were never written stay unwritten in it.
  ZeroPages(const ZeroPages& other);
  ZeroPages& operator=(const ZeroPages& other);
  ZeroPages(ZeroPages&& other) noexcept;
  ZeroPages& operator=(ZeroPages&& other) noexcept;

  void* data() const { return base_; }
  size_t size() const { return bytes_; }

 private:
  void swap(ZeroPages& other) noexcept;
  void* base_ = nullptr;
  size_t bytes_ = 0;
};

// An array of `T` in zero pages (T must be zero when all its bytes are).
template <class T>
class ZeroArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ZeroArray() = default;
  explicit ZeroArray(size_t count) : pages_(count * sizeof(T)), count_(count) {}

  T* data() const { return static_cast<T*>(pages_.data()); }
  size_t size() const { return count_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  std::span<T> span(size_t first, size_t count) const { return {data() + first, count}; }

 private:
  ZeroPages pages_;
  size_t count_ = 0;
};

}  // namespace platform
