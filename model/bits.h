// Bit fields inside the record words.
//
// Records are file images, so their packed fields are read and written here
// with explicit positions and widths instead of C++ bit-fields (whose layout
// the language leaves open). A value wider than its field is clamped to the
// field's range before it is stored: a write never reaches a neighbouring
// field, and a too-large strength or gasoline load reads back as the most
// the field can hold rather than as a wrapped small number.
#pragma once

#include <cstdint>
#include <type_traits>

namespace bits {

template <unsigned Lo, unsigned Width, class W>
constexpr unsigned get(W word) {
  static_assert(std::is_unsigned_v<W>);
  static_assert(Width >= 1 && Lo + Width <= sizeof(W) * 8);
  constexpr unsigned long long mask = (1ull << Width) - 1;
  return static_cast<unsigned>((static_cast<unsigned long long>(word) >> Lo) & mask);
}

// The largest value a field of this width holds.
template <unsigned Width>
constexpr long long field_max() {
  return static_cast<long long>((1ull << Width) - 1);
}

// The word with the field replaced by v, clamped to 0..2^Width-1; every bit
// outside the field is kept.
template <unsigned Lo, unsigned Width, class W>
constexpr W put(W word, long long v) {
  static_assert(std::is_unsigned_v<W>);
  static_assert(Width >= 1 && Lo + Width <= sizeof(W) * 8);
  constexpr unsigned long long mask = ((1ull << Width) - 1) << Lo;
  if (v < 0) v = 0;
  if (v > field_max<Width>()) v = field_max<Width>();
  const unsigned long long w = (static_cast<unsigned long long>(word) & ~mask) |
                               (static_cast<unsigned long long>(v) << Lo);
  return static_cast<W>(w);
}

}  // namespace bits
