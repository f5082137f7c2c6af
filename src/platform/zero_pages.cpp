#include "platform/zero_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

size_t page_size() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

bool all_zero(const unsigned char* p, size_t n) {
  return p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0;
}

}  // namespace

ZeroPages::ZeroPages(size_t bytes) {
  if (bytes == 0) return;
  // No swap is reserved up front: the budget, not the mapping, limits what is used.
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                 -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Large pages where the system offers them: a million rows then come into being in a
  // few faults instead of thousands, at a granularity of 2 MB of a store's hundreds.
  madvise(p, bytes, MADV_HUGEPAGE);
  base_ = p;
  bytes_ = bytes;
}

ZeroPages::~ZeroPages() {
  if (base_) munmap(base_, bytes_);
}

ZeroPages::ZeroPages(const ZeroPages& other) : ZeroPages(other.bytes_) {
  if (bytes_ == 0) return;
  // All-zero pages are not written, so a copy of a sparse store stays sparse. (Reading
  // an untouched page costs no memory; residency can't be asked instead, as a page out
  // on swap is not resident yet holds data.)
  const size_t page = page_size();
  const auto* from = static_cast<const unsigned char*>(other.base_);
  auto* to = static_cast<unsigned char*>(base_);
  for (size_t offset = 0; offset < bytes_; offset += page) {
    const size_t n = std::min(page, bytes_ - offset);
    if (!all_zero(from + offset, n)) std::memcpy(to + offset, from + offset, n);
  }
}

ZeroPages& ZeroPages::operator=(const ZeroPages& other) {
  if (this != &other) {
    ZeroPages copy(other);
    swap(copy);
  }
  return *this;
}

ZeroPages::ZeroPages(ZeroPages&& other) noexcept { swap(other); }

ZeroPages& ZeroPages::operator=(ZeroPages&& other) noexcept {
  ZeroPages gone(std::move(*this));
  swap(other);
  return *this;
}

void ZeroPages::swap(ZeroPages& other) noexcept {
  std::swap(base_, other.base_);
  std::swap(bytes_, other.bytes_);
}

}  // namespace platform
