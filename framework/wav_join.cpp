/*
 * Joins wave clips by appending the samples of each later clip to the image of the first. Load
 * takes every clip through read_file and canonical before it touches the samples, and keeps the
 * size members equal to the sizes written into the image. LengthMs then works from those members.
 * wav_length_ms stands apart: it reads one file's header and changes no member.
 */
#include "wav_join.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeader = 44;

// Assembles the bytes one by one, so the pointer needs no alignment. The casts come before the
// shifts, as a byte moved up by 24 could reach the sign bit of an int.
std::uint32_t u32_at(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t u16_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Milliseconds of `bytes` of sound at `avg` bytes a second. A corrupt
// header (a rate of a few bytes a second) would give more than an int
// holds: such a length is cut to the most an int holds.
int length_ms(std::uint32_t bytes, std::uint32_t avg) {
  if (avg == 0) return 0;
  // 44100 bytes at 22050 a second give 2000 ms. Computed as double, because bytes * 1000 would
  // overflow 32 bits from about 4.3 million bytes on.
  const double ms = static_cast<double>(bytes) / avg * 1000.0;
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

void put_u32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void note(const std::string& path, const char* why) {
  std::string text = "ClsWavJoin: " + path + ": " + why + "\n";
  OutputDebugStringA(text.c_str());
}

// Reads a whole file opened for reading without sharing.
bool read_file(const std::string& path, std::vector<std::uint8_t>& out) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    note(path, "cannot be opened");
    return false;
  }
  bool ok = true;
  const DWORD size = GetFileSize(h, nullptr);
  if (size == INVALID_FILE_SIZE) {
    note(path, "cannot be sized");
    ok = false;
  }
  if (ok) {
    try {
      out.assign(size, 0);
    } catch (const std::bad_alloc&) {
      note(path, "no memory");
      ok = false;
    }
  }
  DWORD got = 0;
  // An empty file skips the read and passes here; canonical then turns it down as too short.
  if (ok && size > 0 && (!ReadFile(h, out.data(), size, &got, nullptr) || got != size)) {
    note(path, "cannot be read whole");
    ok = false;
  }
  // Failures above only clear ok instead of returning, so the handle is closed on every path.
  if (!CloseHandle(h) && ok) {
    note(path, "cannot be closed");
    ok = false;
  }
  return ok;
}

// A clip in the canonical layout: RIFF WAVE, a 16-byte "fmt " chunk, then
// "data" at byte 36 whose samples lie inside the file.
bool canonical(const std::string& path, const std::vector<std::uint8_t>& b) {
  const char* why = nullptr;
  // Must come first: the later tests read up to byte 43, and the subtraction of kHeader would wrap
  // for a smaller file.
  if (b.size() < kHeader) {
    why = "shorter than a wave header";
  } else if (std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF WAVE file";
  } else if (std::memcmp(b.data() + 12, "fmt ", 4) != 0 || u32_at(b.data() + 16) != 16 ||
             std::memcmp(b.data() + 36, "data", 4) != 0) {
    why = "not in the 44-byte header layout";
  } else if (u32_at(b.data() + 40) > b.size() - kHeader) {
    why = "data runs past the end of the file";
  }
  if (why) note(path, why);
  return why == nullptr;
}

}  // namespace

ClsWavJoin::ClsWavJoin() = default;

int ClsWavJoin::SetFolder(const char* folder) {
  if (!folder) folder = "";
  std::size_t n = std::strlen(folder);
  if (n >= sizeof folder_) n = sizeof folder_ - 1;
  std::memcpy(folder_, folder, n);
  folder_[n] = 0;
  // Counts the zero as well: "wave\" returns 6.
  return static_cast<int>(n + 1);
}

// The header members change while the clips are read, so DataSize, RiffSize and LengthMs describe
// a joined sound only after a result that is not null.
std::uint8_t* ClsWavJoin::Load(const char* const* names) {
  if (!names || !names[0] || !names[0][0]) return nullptr;
  std::vector<std::uint8_t> image;
  for (std::size_t i = 0; names[i] && names[i][0]; ++i) {
    const std::string path = std::string(folder_) + names[i] + ".wav";
    std::vector<std::uint8_t> clip;
    if (!read_file(path, clip) || !canonical(path, clip)) return nullptr;
    const std::uint8_t* h = clip.data();
    if (i == 0) {
      riff_id_ = u32_at(h);
      riff_size_ = u32_at(h + 4);
      wave_id_ = u32_at(h + 8);
      fmt_id_ = u32_at(h + 12);
      fmt_size_ = u32_at(h + 16);
      format_tag_ = u16_at(h + 20);
      channels_ = u16_at(h + 22);
      samples_per_sec_ = u32_at(h + 24);
      avg_bytes_ = u32_at(h + 28);
      block_align_ = u16_at(h + 32);
      bits_ = u16_at(h + 34);
      data_id_ = u32_at(h + 36);
      data_size_ = u32_at(h + 40);
      // Hands over the buffer that h points into, so the fields are taken first.
      image = std::move(clip);
      continue;
    }
    // The whole format chunk, id and size included, must match the first.
    if (std::memcmp(h + 12, image.data() + 12, 24) != 0) {
      note(path, "has another format than the first clip");
      return nullptr;
    }
    const std::uint32_t add = u32_at(h + 40);
    // The RIFF size is 36 plus the data and must fit in 32 bits. Written as a subtraction, the
    // test cannot itself overflow.
    if (add > 0xFFFFFFFFu - 36 - data_size_) {
      note(path, "makes the joined sound too long");
      return nullptr;
    }
    std::vector<std::uint8_t> joined;
    try {
      // Adds the whole clip's size though only its samples are copied, which leaves spare bytes at
      // the end. Clips of 44 + 1000 and 44 + 500 bytes make a buffer of 1588, with the sound
      // ending at 1544.
      joined.assign(image.size() + clip.size(), 0);
    } catch (const std::bad_alloc&) {
      note(path, "no memory");
      return nullptr;
    }
    std::memcpy(joined.data(), image.data(), image.size());
    // Goes right behind the samples so far, not behind the image, so spare bytes and trailing
    // chunks never come between two clips. In the example above the second clip lands at 1044.
    std::memcpy(joined.data() + kHeader + data_size_, h + kHeader, add);
    data_size_ += add;
    // For 1500 bytes of data this is 1536, the sound's 1544 bytes less the first 8.
    riff_size_ = 36 + data_size_;
    put_u32(joined.data() + 4, riff_size_);
    put_u32(joined.data() + 40, data_size_);
    image = std::move(joined);
  }
  // Allocated with new[] to match the delete[] in FreeImage.
  auto* out = new (std::nothrow) std::uint8_t[image.size()];
  if (!out) return nullptr;
  std::memcpy(out, image.data(), image.size());
  return out;
}

int ClsWavJoin::LengthMs() const { return length_ms(data_size_, avg_bytes_); }

int ClsWavJoin::wav_length_ms(const char* name) const {
  if (!name || !*name) return 0;
  const std::string path = std::string(folder_) + name + ".wav";
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  std::uint8_t header[kHeader] = {};
  DWORD got = 0;
  const bool ok = ReadFile(h, header, sizeof header, &got, nullptr) && got == sizeof header;
  // The sound is no longer than the data the file holds, whatever its
  // header claims.
  const DWORD file_bytes = GetFileSize(h, nullptr);
  CloseHandle(h);
  if (!ok || file_bytes == INVALID_FILE_SIZE) return 0;
  const std::uint32_t held = file_bytes > kHeader ? static_cast<std::uint32_t>(file_bytes - kHeader) : 0;
  // A header claiming 88200 bytes in a file that holds 44100 counts as 44100, or 2000 ms at 22050
  // a second.
  return length_ms(std::min(u32_at(header + 40), held), u32_at(header + 28));
}
