// Checked handles: a handle value carries its object kind, a slot index and
// the slot's generation, so a handle that was closed (or belongs to another
// kind of object) is refused instead of reaching a reused slot.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {

// Kinds occupy the top four bits of a 32-bit handle value.
enum class HandleKind : std::uint32_t {
  File = 1,
  Find = 2,
  Mutex = 3,
  Module = 4,
  Window = 5,
  Gdi = 6,
  Menu = 7,
  Media = 8,
  Other = 9,
};

template <class T>
class HandleTable {
 public:
  static constexpr std::uint32_t kIndexBits = 18;
  static constexpr std::uint32_t kGenBits = 10;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint32_t kGenMask = (1u << kGenBits) - 1;

  explicit HandleTable(HandleKind kind) : kind_(kind) {}

  static HandleKind kind_of(std::uintptr_t value) {
    return static_cast<HandleKind>((value >> 28) & 0xF);
  }

  // Stores the object and returns its handle value (never 0); 0 when full.
  std::uintptr_t add(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!free_.empty()) {
      // Oldest freed slot first, so a stale handle meets a new generation late.
      index = free_.front();
      free_.pop_front();
    } else {
      if (slots_.size() >= kIndexMask) return 0;
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = std::move(object);
    return encode(index, s.gen);
  }

  T* get(std::uintptr_t value) const {
    const Slot* s = slot(value);
    return s ? s->object.get() : nullptr;
  }

  std::unique_ptr<T> remove(std::uintptr_t value) {
    Slot* s = const_cast<Slot*>(slot(value));
    if (!s) return nullptr;
    std::unique_ptr<T> out = std::move(s->object);
    s->gen = (s->gen + 1) & kGenMask;
    if (s->gen == 0) s->gen = 1;
    free_.push_back(static_cast<std::uint32_t>(s - slots_.data()));
    return out;
  }

  template <class F>
  void for_each(F&& f) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) f(encode(static_cast<std::uint32_t>(i), slots_[i].gen), *slots_[i].object);
  }

  void clear() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) remove(encode(static_cast<std::uint32_t>(i), slots_[i].gen));
  }

  std::size_t size() const {
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.object ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t gen = 1;
  };

  std::uintptr_t encode(std::uint32_t index, std::uint32_t gen) const {
    return (static_cast<std::uintptr_t>(kind_) << 28) |
           (static_cast<std::uintptr_t>(gen) << kIndexBits) | (index + 1);
  }

  const Slot* slot(std::uintptr_t value) const {
    if (value == 0 || (value >> 32) != 0 || kind_of(value) != kind_) return nullptr;
    std::uint32_t index = static_cast<std::uint32_t>(value & kIndexMask);
    std::uint32_t gen = static_cast<std::uint32_t>((value >> kIndexBits) & kGenMask);
    if (index == 0 || index > slots_.size()) return nullptr;
    const Slot& s = slots_[index - 1];
    if (!s.object || s.gen != gen) return nullptr;
    return &s;
  }

  HandleKind kind_;
  std::vector<Slot> slots_;
  std::deque<std::uint32_t> free_;
};

}  // namespace platform
