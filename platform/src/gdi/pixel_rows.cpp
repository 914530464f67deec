// Row fills and keyed row copies in three widths: 64-byte vectors with mask
// registers, 32-byte vectors, and the 16-byte vectors every x86-64 has (or
// plain loops elsewhere). Each entry point starts at a resolver that asks
// the processor once and puts the chosen loop in its place.

#include "gdi/pixel_rows.h"

#include <cstring>

#include "platform/pixel_fill.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

#if !defined(__x86_64__)
// Fills a rectangle of 16-bit pixels with one value, or copies one while the destination stays
// wherever the source equals a key. The public calls go through two function pointers, g_fill and
// g_keyed_rows, that start at resolvers; the first call through either runs pick, which sets both,
// and is then repeated through the new pointer. The loops differ mainly in how they end a row that
// is no multiple of the vector: single pixels, an overlapping last vector, or a mask. Pitches
// count pixels, not bytes.
void fill_plain(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value) {
  for (int y = 0; y < rows; ++y, dst += pitch) std::fill_n(dst, n, value);
}
#endif

// Eight pixels a step, a select of whole vectors rather than a branch a
// pixel.
void keyed_plain(const std::uint16_t* in, std::uint16_t* out, int n, std::uint16_t key) {
  using V = std::uint16_t __attribute__((vector_size(16)));
  const V kv = {key, key, key, key, key, key, key, key};
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    V v, o;
    // memcpy makes the load legal at any alignment; a cast to V* would promise 16-byte alignment
    // that a sprite row need not have.
    std::memcpy(&v, in + x, sizeof v);
    std::memcpy(&o, out + x, sizeof o);
    const V keep = v == kv;  // all ones where the key shows the destination
    o = (o & keep) | (v & ~keep);
    // All eight pixels are written back, the kept ones with the value just read, so key pixels in
    // the destination are rewritten too, unlike in the AVX-512 loops.
    std::memcpy(out + x, &o, sizeof o);
  }
  // The last n % 8 pixels: for n = 19 the vector loop covers 0 to 15 and this one 16 to 18.
  for (; x < n; ++x)
    if (in[x] != key) out[x] = in[x];
}

#if defined(__x86_64__)

// Both loops are idempotent (a pixel written twice gets the same value), so
// the last step of a row may overlap the one before it.

__attribute__((target("sse2"))) void fill_sse2(std::uint16_t* row, std::ptrdiff_t pitch, std::size_t n, int rows,
                                                std::uint16_t value) {
  const __m128i v = _mm_set1_epi16(static_cast<short>(value));
  for (int y = 0; y < rows; ++y, row += pitch) {
    std::uint16_t* dst = row;
    std::uint16_t* const end = dst + n;
    for (; dst + 8 <= end; dst += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
    // Steps back so that the last vector ends exactly at the row's end: for n = 20 the loop writes
    // 0 to 15 and this store 12 to 19. The row must hold at least 8 pixels, or the store would
    // begin before it.
    if (dst < end) _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 8), v);
  }
}

__attribute__((target("avx2"))) void fill_avx2(std::uint16_t* row, std::ptrdiff_t pitch, std::size_t n, int rows,
                                                std::uint16_t value) {
  const __m256i v = _mm256_set1_epi16(static_cast<short>(value));
  for (int y = 0; y < rows; ++y, row += pitch) {
    std::uint16_t* dst = row;
    std::uint16_t* const end = dst + n;
    for (; dst + 16 <= end; dst += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
    // The same overlap with 16 pixels, so here a row must hold at least 16.
    if (dst < end) _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 16), v);
  }
}

__attribute__((target("avx512f,avx512bw"))) void fill_avx512(std::uint16_t* row, std::ptrdiff_t pitch,
                                                              std::size_t n, int rows, std::uint16_t value) {
  const __m512i v = _mm512_set1_epi16(static_cast<short>(value));
  const auto tail = static_cast<unsigned>(n % 32);
  // One bit for each pixel left over: n = 70 gives two full steps, a tail of 6 and the mask 0x3F.
  // The length is the same for all rows, so the mask is built once.
  const auto mask = static_cast<__mmask32>((1ull << tail) - 1);
  for (int y = 0; y < rows; ++y, row += pitch) {
    std::uint16_t* dst = row;
    std::uint16_t* const end = dst + n;
    for (; dst + 32 <= end; dst += 32) _mm512_storeu_si512(dst, v);
    // The mask keeps the store inside the row, so this loop needs no overlap and takes rows of any
    // length.
    if (tail) _mm512_mask_storeu_epi16(dst, mask, v);
  }
}

// Sixteen pixels at x: where the source is the key, the destination stays.
__attribute__((target("avx2"))) inline void keyed_step_avx2(const std::uint16_t* in, std::uint16_t* out, int x,
                                                            __m256i k) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
  const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
  // blendv takes o where the compare is all ones. It selects by byte, which works because a 16-bit
  // compare sets both bytes of a pixel alike.
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_blendv_epi8(v, o, _mm256_cmpeq_epi16(v, k)));
}

__attribute__((target("avx2"))) void keyed_avx2(const std::uint16_t* in, std::uint16_t* out, int n,
                                                std::uint16_t key) {
  // The overlapping last step begins at n - 16, which would lie before the row for fewer than 16
  // pixels.
  if (n < 16) {
    keyed_plain(in, out, n, key);
    return;
  }
  const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
  int x = 0;
  for (; x + 16 <= n; x += 16) keyed_step_avx2(in, out, x, k);
  // For n = 20 this redoes pixels 4 to 15. They already hold the result of the first step, and the
  // same select gives it again.
  if (x < n) keyed_step_avx2(in, out, n - 16, k);
}

__attribute__((target("avx512f,avx512bw"))) void keyed_avx512(const std::uint16_t* in, std::uint16_t* out, int n,
                                                               std::uint16_t key) {
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
  int x = 0;
  for (; x + 32 <= n; x += 32) {
    const __m512i v = _mm512_loadu_si512(in + x);
    _mm512_mask_storeu_epi16(out + x, _mm512_cmpneq_epi16_mask(v, k), v);
  }
  if (x < n) {
    // Between 1 and 31 pixels are left here, so the mask is never empty or full.
    const auto part = static_cast<__mmask32>((1ull << (n - x)) - 1);
    const __m512i v = _mm512_maskz_loadu_epi16(part, in + x);
    // The lanes outside `part` were loaded as zero and would count as different from a nonzero
    // key; without the `part &` those zeros would be stored past the end of the row.
    _mm512_mask_storeu_epi16(out + x, part & _mm512_cmpneq_epi16_mask(v, k), v);
  }
}

// Turns a one-row loop into one with the signature of KeyedRowsFn. The row function is a template
// argument, so the call to it is direct and can be inlined.
template <void (*Row)(const std::uint16_t*, std::uint16_t*, int, std::uint16_t)>
void rows_of(const std::uint16_t* in, std::ptrdiff_t in_pitch, std::uint16_t* out, std::ptrdiff_t out_pitch, int n,
             int rows, std::uint16_t key) {
  for (int y = 0; y < rows; ++y, in += in_pitch, out += out_pitch) Row(in, out, n, key);
}

// A sprite of at most 32 pixels a row: one masked load and store a row.
__attribute__((target("avx512f,avx512bw"))) void keyed_rows_avx512(const std::uint16_t* in, std::ptrdiff_t in_pitch,
                                                                    std::uint16_t* out, std::ptrdiff_t out_pitch,
                                                                    int n, int rows, std::uint16_t key) {
  if (n > 32) {
    for (int y = 0; y < rows; ++y, in += in_pitch, out += out_pitch) keyed_avx512(in, out, n, key);
    return;
  }
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
  // The shift is done in 64 bits because n may be 32, which would be undefined for a 32-bit one;
  // the result is then all 32 bits set.
  const auto part = static_cast<__mmask32>((1ull << n) - 1);
  for (int y = 0; y < rows; ++y, in += in_pitch, out += out_pitch) {
    const __m512i v = _mm512_maskz_loadu_epi16(part, in);
    _mm512_mask_storeu_epi16(out, part & _mm512_cmpneq_epi16_mask(v, k), v);
  }
}

// Returns the index that pick uses for its tables. The 64-byte loops need both features: avx512f
// for the registers and avx512bw for masks over 16-bit lanes.
int widest() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return 2;
  if (__builtin_cpu_supports("avx2")) return 1;
  return 0;
}

#endif

using FillFn = void (*)(std::uint16_t*, std::ptrdiff_t, std::size_t, int, std::uint16_t);
using KeyedRowsFn = void (*)(const std::uint16_t*, std::ptrdiff_t, std::uint16_t*, std::ptrdiff_t, int, int,
                             std::uint16_t);

void fill_resolve(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value);
void keyed_rows_resolve(const std::uint16_t* in, std::ptrdiff_t in_pitch, std::uint16_t* out,
                        std::ptrdiff_t out_pitch, int n, int rows, std::uint16_t key);

// Both start as constant addresses, so a call made during the static initialisation of another
// source already finds a resolver here.
FillFn g_fill = fill_resolve;
KeyedRowsFn g_keyed_rows = keyed_rows_resolve;

// `width` indexes the tables unchecked: it must be 0 to 2 and no more than supported_width(), or a
// later call would run instructions the processor lacks. Both pointers change together, so fills
// and keyed copies use the same width.
void pick(int width) {
#if defined(__x86_64__)
  static constexpr FillFn fills[] = {fill_sse2, fill_avx2, fill_avx512};
  static constexpr KeyedRowsFn keyed_rect[] = {rows_of<keyed_plain>, rows_of<keyed_avx2>, keyed_rows_avx512};
  g_fill = fills[width];
  g_keyed_rows = keyed_rect[width];
#else
  (void)width;
  g_fill = fill_plain;
  g_keyed_rows = rows_of<keyed_plain>;
#endif
}

int supported_width() {
#if defined(__x86_64__)
  return widest();
#else
  return 0;
#endif
}

void fill_resolve(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value) {
  // pick replaces g_fill before the call below, so that call reaches a real loop and not this
  // function again.
  pick(supported_width());
  g_fill(dst, pitch, n, rows, value);
}

void keyed_rows_resolve(const std::uint16_t* in, std::ptrdiff_t in_pitch, std::uint16_t* out,
                        std::ptrdiff_t out_pitch, int n, int rows, std::uint16_t key) {
  pick(supported_width());
  g_keyed_rows(in, in_pitch, out, out_pitch, n, rows, key);
}

}  // namespace

void fill_pixel_rows_long(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value) {
  g_fill(dst, pitch, n, rows, value);
}

void keyed_rows(const std::uint16_t* in, std::ptrdiff_t in_pitch, std::uint16_t* out, std::ptrdiff_t out_pitch, int n,
                int rows, std::uint16_t key) {
  g_keyed_rows(in, in_pitch, out, out_pitch, n, rows, key);
}

int pixel_rows_widest() { return supported_width(); }
// Called before any fill or copy, this also replaces the resolvers, and the processor's own choice
// is then not made.
void pixel_rows_use(int width) { pick(width); }

}  // namespace platform
