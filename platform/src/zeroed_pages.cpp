#include "zeroed_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::size_t kHugePage = 2u << 20;
constexpr std::size_t kMapped = 2 * kHugePage;

}  // namespace

void ZeroedFree::operator()(void* p) const {
  if (mapped) munmap(p, mapped);
  else std::free(p);
}

void* zeroed_bytes(std::size_t bytes, ZeroedFree& free_with) {
  free_with.mapped = 0;
  if (bytes < kMapped) return std::calloc(bytes > 0 ? bytes : 1, 1);
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t length = (bytes + page - 1) / page * page;
  // Mapped with a huge page's room to spare, the start moved to a huge
  // page's boundary and the spare unmapped again.
  void* m = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  auto* base = static_cast<std::uint8_t*>(m);
  auto* start = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) &
                                                ~static_cast<std::uintptr_t>(kHugePage - 1));
  if (start > base) munmap(base, static_cast<std::size_t>(start - base));
  const std::size_t after = kHugePage - static_cast<std::size_t>(start - base);
  if (after > 0) munmap(start + length, after);
  // Only the huge pages the bytes fill whole: a part-filled one would hold
  // memory that is never used.
  madvise(start, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
  free_with.mapped = length;
  return start;
}

void* unwritten_bytes(std::size_t bytes, ZeroedFree& free_with) {
  if (bytes >= kMapped) return zeroed_bytes(bytes, free_with);
  free_with.mapped = 0;
  return std::malloc(bytes > 0 ? bytes : 1);
}

}  // namespace platform
