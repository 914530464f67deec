#include "mci/av_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/wave_image.h"
#include "mci/mpeg_system.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern "C" {
#include <mpeg2dec/mpeg2.h>
}
#include <mpg123.h>

namespace platform::mci {

namespace {

// Larger files are refused unread: the clips are a few hundred kilobytes.
constexpr std::size_t kMostFileBytes = 64u << 20;
// The sound track is bounded by ten minutes, so a damaged file cannot fill
// memory.
constexpr std::size_t kMostSoundSeconds = 600;
constexpr int kMostSide = 4096;

// The picture's colours: ITU-R BT.601 with the studio range (Y 16-235),
// in the fixed point the game's frames have always been converted with.
// Each term is a 16-bit product's high half of the sample times 8 and the
// coefficient times 8192, so each is rounded down on its own; the sums are
// clamped to 0-255, then a 2 x 2 ordered dither is added (saturating)
// before the low bits are dropped.
constexpr int kYGain = 9539;    // 1.164383 * 8192
constexpr int kVToR = 13075;    // 1.596027 * 8192
constexpr int kUToG = -3209;    // -0.391762 * 8192
constexpr int kVToG = -6660;    // -0.812968 * 8192
constexpr int kUToB = 16525;    // 2.017232 * 8192
// By row parity, then column parity: red and blue (5 bits) take 0-6, red
// with the rows swapped; green (6 bits) 0-3.
constexpr std::uint8_t kDither5[2][2] = {{2, 6}, {4, 0}};
constexpr std::uint8_t kDither6[2][2] = {{3, 1}, {0, 2}};

inline int high_product(int sample, int gain) { return (sample * gain) >> 16; }
inline int clamp_byte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The conversion in tables: each sample's terms, and for each parity of
// row and column the clamped, dithered and shifted channel of a sum of
// terms (from kLeast up).
struct ColourTables {
  static constexpr int kLeast = -600;
  static constexpr int kSums = 1280;
  std::int16_t luma[256];
  std::int16_t v_to_r[256], u_to_g[256], v_to_g[256], u_to_b[256];
  std::uint16_t red[2][2][kSums], green[2][2][kSums], blue[2][2][kSums];

  ColourTables() {
    for (int s = 0; s < 256; ++s) {
      luma[s] = static_cast<std::int16_t>(high_product(s * 8 - 128, kYGain));
      v_to_r[s] = static_cast<std::int16_t>(high_product(s * 8 - 1024, kVToR));
      u_to_g[s] = static_cast<std::int16_t>(high_product(s * 8 - 1024, kUToG));
      v_to_g[s] = static_cast<std::int16_t>(high_product(s * 8 - 1024, kVToG));
      u_to_b[s] = static_cast<std::int16_t>(high_product(s * 8 - 1024, kUToB));
    }
    for (int row = 0; row < 2; ++row)
      for (int x = 0; x < 2; ++x)
        for (int i = 0; i < kSums; ++i) {
          const int c = clamp_byte(i + kLeast);
          red[row][x][i] = static_cast<std::uint16_t>(std::min(255, c + kDither5[row ^ 1][x]) >> 3 << 11);
          green[row][x][i] = static_cast<std::uint16_t>(std::min(255, c + kDither6[row][x]) >> 2 << 5);
          blue[row][x][i] = static_cast<std::uint16_t>(std::min(255, c + kDither5[row][x]) >> 3);
        }
  }
};

const ColourTables& colour() {
  static const ColourTables t;
  return t;
}

inline std::uint16_t rgb565(int y, int u, int v, int x, int row) {
  const ColourTables& t = colour();
  const int l = t.luma[y] - ColourTables::kLeast;
  const int p = row & 1, q = x & 1;
  return static_cast<std::uint16_t>(t.red[p][q][l + t.v_to_r[v]] | t.green[p][q][l + t.u_to_g[u] + t.v_to_g[v]] |
                                    t.blue[p][q][l + t.u_to_b[u]]);
}

// A 4:2:0 picture: the luma plane and the two chroma planes at half size.
struct Planes {
  const std::uint8_t* y = nullptr;
  const std::uint8_t* u = nullptr;
  const std::uint8_t* v = nullptr;
  int y_pitch = 0, c_pitch = 0;
  int w = 0, h = 0;
};

#if defined(__SSE2__)
// The same conversion eight pixels at a time, in the 16-bit lanes the
// fixed point was made for: the high halves of the products, the sums
// clamped by the packing to bytes, the dither added saturating. Returns
// the pixels done (a multiple of eight).
int convert_row_sse2(const std::uint8_t* ys, const std::uint8_t* us, const std::uint8_t* vs, std::uint16_t* to,
                     int w, int par) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i y_gain = _mm_set1_epi16(kYGain), v_r = _mm_set1_epi16(kVToR);
  const __m128i u_g = _mm_set1_epi16(kUToG), v_g = _mm_set1_epi16(kVToG), u_b = _mm_set1_epi16(kUToB);
  const __m128i y_off = _mm_set1_epi16(128), c_off = _mm_set1_epi16(1024);
  auto dither = [](const std::uint8_t (&d)[2][2], int row) {
    return _mm_set1_epi16(static_cast<short>(d[row][0] | d[row][1] << 8));
  };
  const __m128i red_d = dither(kDither5, par ^ 1), green_d = dither(kDither6, par), blue_d = dither(kDither5, par);
  const __m128i red_mask = _mm_set1_epi16(static_cast<short>(0xF800)), green_mask = _mm_set1_epi16(0x07E0);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    std::int32_t u4 = 0, v4 = 0;
    std::memcpy(&u4, us + x / 2, 4);
    std::memcpy(&v4, vs + x / 2, 4);
    __m128i y = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ys + x)), zero);
    __m128i u = _mm_unpacklo_epi8(_mm_cvtsi32_si128(u4), zero);
    __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(v4), zero);
    u = _mm_unpacklo_epi16(u, u);  // each chroma sample for two pixels
    v = _mm_unpacklo_epi16(v, v);
    const __m128i l = _mm_mulhi_epi16(_mm_sub_epi16(_mm_slli_epi16(y, 3), y_off), y_gain);
    u = _mm_sub_epi16(_mm_slli_epi16(u, 3), c_off);
    v = _mm_sub_epi16(_mm_slli_epi16(v, 3), c_off);
    const __m128i r16 = _mm_add_epi16(l, _mm_mulhi_epi16(v, v_r));
    const __m128i g16 = _mm_add_epi16(_mm_add_epi16(l, _mm_mulhi_epi16(u, u_g)), _mm_mulhi_epi16(v, v_g));
    const __m128i b16 = _mm_add_epi16(l, _mm_mulhi_epi16(u, u_b));
    // Clamped to bytes, dithered, back in 16-bit lanes.
    const __m128i r = _mm_unpacklo_epi8(_mm_adds_epu8(_mm_packus_epi16(r16, zero), red_d), zero);
    const __m128i g = _mm_unpacklo_epi8(_mm_adds_epu8(_mm_packus_epi16(g16, zero), green_d), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_adds_epu8(_mm_packus_epi16(b16, zero), blue_d), zero);
    const __m128i px = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi16(r, 8), red_mask),
                                                 _mm_and_si128(_mm_slli_epi16(g, 3), green_mask)),
                                    _mm_srli_epi16(b, 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), px);
  }
  return x;
}
#endif

// The picture in RGB565 at its own size, two pixels of a row a chroma
// sample.
void convert(const Planes& p, std::uint16_t* out, int pitch) {
  const ColourTables& t = colour();
  for (int row = 0; row < p.h; ++row) {
    const std::uint8_t* ys = p.y + row * p.y_pitch;
    const std::uint8_t* us = p.u + (row / 2) * p.c_pitch;
    const std::uint8_t* vs = p.v + (row / 2) * p.c_pitch;
    std::uint16_t* to = out + static_cast<std::ptrdiff_t>(row) * pitch;
    const int par = row & 1;
    const std::uint16_t *r0 = t.red[par][0], *r1 = t.red[par][1];
    const std::uint16_t *g0 = t.green[par][0], *g1 = t.green[par][1];
    const std::uint16_t *b0 = t.blue[par][0], *b1 = t.blue[par][1];
    int x = 0;
#if defined(__SSE2__)
    x = convert_row_sse2(ys, us, vs, to, p.w, par);
#endif
    for (; x + 1 < p.w; x += 2) {
      const int u = us[x / 2], v = vs[x / 2];
      const int r = t.v_to_r[v] - ColourTables::kLeast, g = t.u_to_g[u] + t.v_to_g[v] - ColourTables::kLeast,
                b = t.u_to_b[u] - ColourTables::kLeast;
      const int l0 = t.luma[ys[x]], l1 = t.luma[ys[x + 1]];
      to[x] = static_cast<std::uint16_t>(r0[l0 + r] | g0[l0 + g] | b0[l0 + b]);
      to[x + 1] = static_cast<std::uint16_t>(r1[l1 + r] | g1[l1 + g] | b1[l1 + b]);
    }
    if (x < p.w) to[x] = rgb565(ys[x], us[x / 2], vs[x / 2], x, row);
  }
}

// One plane sampled between its pixels at (fx, fy) in 16.16, by their
// centres.
int bilinear(const std::uint8_t* plane, int pitch, int w, int h, std::int64_t fx, std::int64_t fy) {
  fx = std::clamp<std::int64_t>(fx, 0, static_cast<std::int64_t>(w - 1) << 16);
  fy = std::clamp<std::int64_t>(fy, 0, static_cast<std::int64_t>(h - 1) << 16);
  const int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const int ax = static_cast<int>(fx & 0xFFFF) >> 8, ay = static_cast<int>(fy & 0xFFFF) >> 8;
  const std::uint8_t* r0 = plane + y0 * pitch;
  const std::uint8_t* r1 = plane + y1 * pitch;
  const int top = r0[x0] * (256 - ax) + r0[x1] * ax;
  const int bottom = r1[x0] * (256 - ax) + r1[x1] * ax;
  return (top * (256 - ay) + bottom * ay + (1 << 15)) >> 16;
}

// The picture scaled to w x h, each plane sampled bilinearly.
void convert_scaled(const Planes& p, int w, int h, std::uint16_t* out, int pitch) {
  const int cw = (p.w + 1) / 2, ch = (p.h + 1) / 2;
  for (int row = 0; row < h; ++row) {
    // Source positions of the pixel's centre, in 16.16.
    const std::int64_t fy = ((2 * row + 1) * (std::int64_t{p.h} << 16)) / (2 * h) - (1 << 15);
    const std::int64_t cy = ((2 * row + 1) * (std::int64_t{ch} << 16)) / (2 * h) - (1 << 15);
    std::uint16_t* to = out + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int x = 0; x < w; ++x) {
      const std::int64_t fx = ((2 * x + 1) * (std::int64_t{p.w} << 16)) / (2 * w) - (1 << 15);
      const std::int64_t cx = ((2 * x + 1) * (std::int64_t{cw} << 16)) / (2 * w) - (1 << 15);
      to[x] = rgb565(bilinear(p.y, p.y_pitch, p.w, p.h, fx, fy), bilinear(p.u, p.c_pitch, cw, ch, cx, cy),
                     bilinear(p.v, p.c_pitch, cw, ch, cx, cy), x, row);
    }
  }
}

// A sound track of `channels` interleaved 16-bit channels at `from` Hz as
// 16-bit stereo at `to` Hz. One channel goes to both sides 3 dB down (each
// side at 1/sqrt(2), rounded in 1/32768), as the clips have always sounded;
// another rate is reached by linear interpolation.
std::vector<std::int16_t> stereo_at(const std::vector<std::int16_t>& in, int channels, int from, int to) {
  std::vector<std::int16_t> out;
  if (channels < 1 || channels > 2 || from <= 0 || to <= 0) return out;
  constexpr int kSideGain = 23170;  // 32768 / sqrt(2)
  const std::size_t frames = in.size() / static_cast<std::size_t>(channels);
  auto side = [&](std::size_t frame, int c) -> int {
    if (channels == 2) return in[frame * 2 + static_cast<std::size_t>(c)];
    return (in[frame] * kSideGain + (1 << 14)) >> 15;
  };
  if (from == to) {
    out.resize(frames * 2);
    for (std::size_t f = 0; f < frames; ++f)
      for (int c = 0; c < 2; ++c) out[f * 2 + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(side(f, c));
    return out;
  }
  if (frames == 0) return out;
  const std::size_t made = static_cast<std::size_t>(static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(to) /
                                                    static_cast<std::uint64_t>(from));
  out.resize(made * 2);
  for (std::size_t f = 0; f < made; ++f) {
    // Position in the source in 1/65536 of a frame.
    const std::uint64_t at = (static_cast<std::uint64_t>(f) * static_cast<std::uint64_t>(from) << 16) /
                             static_cast<std::uint64_t>(to);
    const std::size_t i0 = std::min(static_cast<std::size_t>(at >> 16), frames - 1);
    const std::size_t i1 = std::min(i0 + 1, frames - 1);
    const int a = static_cast<int>(at & 0xFFFF);
    for (int c = 0; c < 2; ++c) {
      const std::int64_t v = static_cast<std::int64_t>(side(i0, c)) * (65536 - a) + static_cast<std::int64_t>(side(i1, c)) * a;
      out[f * 2 + static_cast<std::size_t>(c)] = static_cast<std::int16_t>((v + 32768) >> 16);
    }
  }
  return out;
}

// Milliseconds between two presentation times.
double span_ms(std::int64_t first, std::int64_t last) { return static_cast<double>(last - first) / 90.0; }

// A libmpg123 handle fed with a whole elementary stream.
class Mpg123 {
 public:
  explicit Mpg123(const std::vector<std::uint8_t>& es) {
    int err = MPG123_OK;
    h_ = mpg123_new(nullptr, &err);
    if (!h_) return;
    mpg123_param(h_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate, one or two channels, 16-bit: what the stream has.
    mpg123_format_none(h_);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i) mpg123_format(h_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h_) != MPG123_OK || mpg123_feed(h_, es.data(), es.size()) != MPG123_OK) {
      mpg123_delete(h_);
      h_ = nullptr;
    }
  }
  ~Mpg123() {
    if (h_) mpg123_delete(h_);
  }
  Mpg123(const Mpg123&) = delete;
  Mpg123& operator=(const Mpg123&) = delete;
  mpg123_handle* get() const { return h_; }
  // The stream's rate and channels, once a frame was read.
  bool format(long* rate, int* channels) const {
    int encoding = 0;
    return h_ && mpg123_getformat(h_, rate, channels, &encoding) == MPG123_OK && *rate > 0 &&
           (*channels == 1 || *channels == 2);
  }

 private:
  mpg123_handle* h_ = nullptr;
};

class MpegClip final : public AvClip {
 public:
  ~MpegClip() override { stop_video(); }

  bool has_video() const override { return has_video_; }
  bool has_audio() const override { return has_audio_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  std::uint32_t length_ms() const override { return length_; }
  bool video_ended() const override { return !has_video_ || ended_; }
  bool rewind() override { return !has_video_ || start_video(nullptr); }
  bool frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch) override;
  std::vector<std::int16_t> decode_audio(int rate) override;

  bool open(const std::uint8_t* data, std::size_t size, std::string* error);

 private:
  // A decoder at the stream's start, past its first sequence header.
  bool start_video(std::string* error);
  void stop_video() {
    if (dec_) mpeg2_close(dec_);
    dec_ = nullptr;
  }
  // The next picture in the order they are shown into `shown_`; false at
  // the stream's end or at data it cannot decode.
  bool next_picture();

  MpegStreams es_;
  bool has_video_ = false;
  bool has_audio_ = false;
  int width_ = 0;
  int height_ = 0;
  // The rows of the decoder's planes; kept, as the decoder forgets its
  // sequence at the sequence's end, while the last picture is still shown.
  int y_pitch_ = 0;
  int c_pitch_ = 0;
  int y_rows_ = 0;
  int c_rows_ = 0;
  double frame_ms_ = 40;
  std::uint32_t length_ = 0;
  mpeg2dec_t* dec_ = nullptr;
  int fed_ = 0;              // 1: the stream is fed, 2: and the closing end code
  long shown_index_ = -1;    // the picture in shown_, counted from 0
  // The planes of the picture in shown_: the decoder's own buffers, or for
  // the sequence's last picture a copy in held_, since the decoder frees its
  // buffers when it is asked for anything after the sequence's end.
  const std::uint8_t* shown_[3] = {};
  std::vector<std::uint8_t> held_;
  bool shown_fresh_ = false;
  bool ended_ = false;
};

// The code that ends a sequence, fed after a stream that lacks it so that
// the decoder gives out the last picture.
std::uint8_t g_sequence_end[4] = {0, 0, 1, 0xB7};

bool MpegClip::start_video(std::string* error) {
  stop_video();
  shown_index_ = -1;
  shown_[0] = shown_[1] = shown_[2] = nullptr;
  shown_fresh_ = false;
  ended_ = false;
  fed_ = 0;
  dec_ = mpeg2_init();
  if (!dec_) {
    if (error) *error = "the picture decoder cannot start";
    return false;
  }
  std::vector<std::uint8_t>& v = es_.video;
  mpeg2_buffer(dec_, v.data(), v.data() + v.size());
  fed_ = 1;
  // Up to the sequence header, which must come before any picture.
  for (;;) {
    const mpeg2_state_t s = mpeg2_parse(dec_);
    if (s == STATE_SEQUENCE) break;
    if (s != STATE_BUFFER && s != STATE_INVALID) continue;
    if (error) *error = "no sequence header before the pictures";
    stop_video();
    ended_ = true;
    return false;
  }
  const mpeg2_sequence_t* seq = mpeg2_info(dec_)->sequence;
  const int w = static_cast<int>(seq->picture_width), h = static_cast<int>(seq->picture_height);
  if (w <= 0 || h <= 0 || w > kMostSide || h > kMostSide || seq->frame_period == 0 ||
      (width_ && (w != width_ || h != height_))) {
    if (error) *error = "bad picture size or rate";
    stop_video();
    ended_ = true;
    return false;
  }
  width_ = w;
  height_ = h;
  y_pitch_ = static_cast<int>(seq->width);
  c_pitch_ = static_cast<int>(seq->chroma_width);
  y_rows_ = static_cast<int>(seq->height);
  c_rows_ = static_cast<int>(seq->chroma_height);
  frame_ms_ = seq->frame_period / 27000.0;  // the period is in 1/27 MHz
  return true;
}

bool MpegClip::next_picture() {
  if (!dec_ || ended_) return false;
  const mpeg2_info_t* info = mpeg2_info(dec_);
  for (;;) {
    switch (mpeg2_parse(dec_)) {
      case STATE_BUFFER: {
        const std::vector<std::uint8_t>& v = es_.video;
        const bool closed = v.size() >= 4 && std::memcmp(v.data() + v.size() - 4, g_sequence_end, 4) == 0;
        if (fed_ == 1 && !closed) {
          mpeg2_buffer(dec_, g_sequence_end, g_sequence_end + 4);
          fed_ = 2;
          continue;
        }
        ended_ = true;
        return false;
      }
      case STATE_SEQUENCE: {
        // A later sequence header may not change the picture's size.
        const mpeg2_sequence_t* seq = info->sequence;
        if (static_cast<int>(seq->picture_width) != width_ || static_cast<int>(seq->picture_height) != height_ ||
            static_cast<int>(seq->width) != y_pitch_) {
          ended_ = true;
          return false;
        }
        continue;
      }
      case STATE_SLICE:
        if (!info->display_fbuf) continue;
        for (int i = 0; i < 3; ++i) shown_[i] = info->display_fbuf->buf[i];
        return true;
      case STATE_END: {
        if (!info->display_fbuf) continue;
        const std::size_t y = static_cast<std::size_t>(y_pitch_) * static_cast<std::size_t>(y_rows_);
        const std::size_t c = static_cast<std::size_t>(c_pitch_) * static_cast<std::size_t>(c_rows_);
        held_.resize(y + 2 * c);
        std::memcpy(held_.data(), info->display_fbuf->buf[0], y);
        std::memcpy(held_.data() + y, info->display_fbuf->buf[1], c);
        std::memcpy(held_.data() + y + c, info->display_fbuf->buf[2], c);
        shown_[0] = held_.data();
        shown_[1] = held_.data() + y;
        shown_[2] = held_.data() + y + c;
        return true;
      }
      case STATE_INVALID:
      case STATE_INVALID_END:
        ended_ = true;
        return false;
      default:
        continue;
    }
  }
}

bool MpegClip::open(const std::uint8_t* data, std::size_t size, std::string* error) {
  if (!split_mpeg1_system(data, size, es_, error)) return false;
  // A stream lasts from its first packet's time to its last packet's time
  // and one frame more: the clip is as long as the longer.
  double length = 0;
  if (!es_.video.empty()) {
    std::string why;
    if (!start_video(&why)) {
      if (error) *error = "picture: " + why;
      return false;
    }
    has_video_ = true;
    if (es_.video_first >= 0) {
      length = span_ms(es_.video_first, es_.video_last) + frame_ms_;
    } else {
      // Without times: as many pictures as picture start codes.
      long pictures = 0;
      const std::vector<std::uint8_t>& v = es_.video;
      for (std::size_t i = 0; i + 3 < v.size(); ++i)
        if (v[i] == 0 && v[i + 1] == 0 && v[i + 2] == 1 && v[i + 3] == 0) ++pictures;
      length = static_cast<double>(pictures) * frame_ms_;
    }
  }
  if (!es_.audio.empty()) {
    // The sound's length by its frames, read but not decoded.
    Mpg123 a(es_.audio);
    long frames = 0;
    double samples = 0;
    while (a.get()) {
      const int r = mpg123_framebyframe_next(a.get());
      if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
      ++frames;
      samples += mpg123_spf(a.get());
    }
    long rate = 0;
    int channels = 0;
    if (frames > 0 && a.format(&rate, &channels)) {
      has_audio_ = true;
      const double frame_ms = samples / static_cast<double>(frames) * 1000.0 / static_cast<double>(rate);
      length = std::max(length, es_.audio_first >= 0 ? span_ms(es_.audio_first, es_.audio_last) + frame_ms
                                                     : samples * 1000.0 / static_cast<double>(rate));
    } else {
      es_.audio.clear();
    }
  }
  if (!has_video_ && !has_audio_) {
    if (error) *error = "no stream that can be decoded";
    return false;
  }
  length_ = static_cast<std::uint32_t>(std::lround(length));
  return true;
}

bool MpegClip::frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch) {
  if (!has_video_ || w <= 0 || h <= 0 || !out) return false;
  // The picture shown at `ms` is the last whose time is not past it.
  while (!ended_ && static_cast<double>(shown_index_ + 1) * frame_ms_ <= ms) {
    if (!next_picture()) break;
    ++shown_index_;
    shown_fresh_ = true;
  }
  if (!shown_fresh_ || !shown_[0]) return false;
  shown_fresh_ = false;
  Planes p;
  p.y = shown_[0];
  p.u = shown_[1];
  p.v = shown_[2];
  p.y_pitch = y_pitch_;
  p.c_pitch = c_pitch_;
  p.w = width_;
  p.h = height_;
  if (w == width_ && h == height_) convert(p, out, pitch);
  else convert_scaled(p, w, h, out, pitch);
  return true;
}

std::vector<std::int16_t> MpegClip::decode_audio(int rate) {
  if (!has_audio_) return {};
  Mpg123 a(es_.audio);
  if (!a.get()) return {};
  std::vector<std::int16_t> pcm;
  long from = 0;
  int channels = 0;
  for (;;) {
    off_t num = 0;
    unsigned char* bytes = nullptr;
    std::size_t n = 0;
    const int r = mpg123_decode_frame(a.get(), &num, &bytes, &n);
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
    if (!a.format(&from, &channels)) break;
    const auto* s = reinterpret_cast<const std::int16_t*>(bytes);
    pcm.insert(pcm.end(), s, s + n / 2);
    if (pcm.size() > kMostSoundSeconds * static_cast<std::size_t>(from) * static_cast<std::size_t>(channels)) break;
  }
  return stereo_at(pcm, channels, static_cast<int>(from), rate);
}

// A RIFF WAVE sound of PCM samples.
class WaveClip final : public AvClip {
 public:
  bool has_video() const override { return false; }
  bool has_audio() const override { return true; }
  int width() const override { return 0; }
  int height() const override { return 0; }
  std::uint32_t length_ms() const override { return length_; }
  bool frame_at(std::uint32_t, int, int, std::uint16_t*, int) override { return false; }
  bool video_ended() const override { return true; }
  bool rewind() override { return true; }
  std::vector<std::int16_t> decode_audio(int rate) override {
    return stereo_at(samples_, format_.channels, static_cast<int>(format_.rate), rate);
  }

  bool open(const std::uint8_t* data, std::size_t size, std::string* error) {
    audio::WaveImage image;
    if (!audio::parse_wave(data, size, image)) {
      if (error) *error = "not a RIFF WAVE file of PCM sound";
      return false;
    }
    format_ = image.format;
    const std::size_t count = image.data_bytes / static_cast<std::size_t>(format_.bits / 8);
    samples_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      samples_[i] = format_.bits == 8
                        ? static_cast<std::int16_t>((image.data[i] - 128) * 256)
                        : static_cast<std::int16_t>(image.data[i * 2] | image.data[i * 2 + 1] << 8);
    }
    const std::size_t frames = count / static_cast<std::size_t>(format_.channels);
    length_ = static_cast<std::uint32_t>(std::lround(static_cast<double>(frames) * 1000.0 / format_.rate));
    return true;
  }

 private:
  audio::PcmFormat format_;
  std::vector<std::int16_t> samples_;
  std::uint32_t length_ = 0;
};

bool read_file(const std::string& path, std::vector<std::uint8_t>& out, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = "cannot be read";
    return false;
  }
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && static_cast<unsigned long>(size) <= kMostFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(size));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  if (!ok && error) *error = size > 0 && static_cast<unsigned long>(size) > kMostFileBytes ? "too large" : "cannot be read";
  return ok;
}

}  // namespace

std::unique_ptr<AvClip> AvClip::open_image(const std::uint8_t* data, std::size_t size, std::string* error) {
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0) {
    auto clip = std::make_unique<WaveClip>();
    if (!clip->open(data, size, error)) return nullptr;
    return clip;
  }
  auto clip = std::make_unique<MpegClip>();
  if (!clip->open(data, size, error)) return nullptr;
  return clip;
}

std::unique_ptr<AvClip> AvClip::open(const std::string& host_path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!read_file(host_path, bytes, error)) return nullptr;
  return open_image(bytes.data(), bytes.size(), error);
}

}  // namespace platform::mci
