// Memory that starts as zeros without being written: large pixel stores and
// sound buffers are filled by their owner anyway, so clearing them first
// would only double the writing and fault every page in ahead of its use.
#pragma once

#include <cstddef>
#include <memory>

namespace platform {

// Frees zeroed memory: mapped on its own (`mapped` bytes) or from calloc (0).
struct ZeroedFree {
  std::size_t mapped = 0;
  void operator()(void* p) const;
};

template <class T>
using ZeroedArray = std::unique_ptr<T[], ZeroedFree>;

// `bytes` of zeros, null when there is no memory for them. From 4 MiB on the
// memory is mapped on its own, starting on a huge page, and the huge pages
// it fills whole are advised: a world map or a piece of music faults its
// pages in a few hundred times fewer steps, and goes back to the system
// when it is freed. Smaller blocks come from calloc (mapping those too
// saved under a MiB of the campaign's peak and cost a third more time to
// the main screen's opening, in fresh pages faulted in).
void* zeroed_bytes(std::size_t bytes, ZeroedFree& free_with);

// `bytes` its owner writes whole before reading any: as zeroed_bytes from
// 4 MiB on, plain uncleared memory from malloc below.
void* unwritten_bytes(std::size_t bytes, ZeroedFree& free_with);

template <class T>
ZeroedArray<T> zeroed_array(std::size_t count) {
  ZeroedFree free_with;
  void* p = zeroed_bytes(count * sizeof(T), free_with);
  return ZeroedArray<T>(static_cast<T*>(p), free_with);
}

}  // namespace platform
