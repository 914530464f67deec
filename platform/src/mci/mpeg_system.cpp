/*
 * Walks a buffer of MPEG-1 system data from start code to start code and gathers the packet
 * payloads of one video and one audio stream. split_mpeg1_system checks each length against the
 * bytes left before it reads, and packet_payload tells it where a packet's header ends and which
 * presentation time it carries. Any error empties the result, so a caller gets both streams whole
 * or nothing.
 */
#include "mci/mpeg_system.h"

#include <algorithm>
#include <cstdio>

namespace platform::mci {

namespace {

constexpr std::uint8_t kPack = 0xBA;
constexpr std::uint8_t kSystemHeader = 0xBB;
constexpr std::uint8_t kPadding = 0xBE;
constexpr std::uint8_t kEnd = 0xB9;
constexpr std::uint8_t kVideo = 0xE0;
constexpr std::uint8_t kAudio = 0xC0;
// An MPEG-1 pack header: the start code and 8 bytes of clock reference and
// multiplex rate, the first of them '0010xxx1'.
constexpr std::size_t kPackBytes = 12;
// A packet's header allows up to 16 stuffing bytes.
constexpr int kMostStuffing = 16;

std::string at_offset(const char* what, std::size_t at) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s at byte %zu", what, at);
  return buf;
}

// The payload of one MPEG-1 packet (`p` after the 6 bytes of start code
// and length, `n` bytes); false when its header is not one.
bool packet_payload(const std::uint8_t* p, std::size_t n, std::size_t* skip, std::int64_t* pts) {
  std::size_t i = 0;
  int stuffing = 0;
  while (i < n && p[i] == 0xFF) {
    if (++stuffing > kMostStuffing) return false;
    ++i;
  }
  // The leading bits 01 mark this optional two-byte field.
  if (i < n && (p[i] & 0xC0) == 0x40) i += 2;  // the decoder's buffer size
  if (i >= n) return false;
  *pts = -1;
  // The leading bits tell the form: 0010 is one time in 5 bytes, 0011 two in 10. The lowest bit of
  // the first, third and fifth byte is a marker and is shifted out. Bytes 21 00 05 BF 21 give
  // 65536 + 24448 + 16 = 90000, one second.
  if ((p[i] & 0xF0) == 0x20 || (p[i] & 0xF0) == 0x30) {
    // A presentation time (and a decoding time): 33 bits in 3, 15 and 15.
    const std::size_t bytes = (p[i] & 0xF0) == 0x20 ? 5 : 10;
    if (i + bytes > n) return false;
    *pts = static_cast<std::int64_t>((p[i] >> 1) & 7) << 30 | static_cast<std::int64_t>(p[i + 1]) << 22 |
           static_cast<std::int64_t>(p[i + 2] >> 1) << 15 | static_cast<std::int64_t>(p[i + 3]) << 7 | p[i + 4] >> 1;
    i += bytes;
  } else if (p[i] == 0x0F) {
    i += 1;  // no time
  } else {
    return false;
  }
  if (i > n) return false;
  *skip = i;
  return true;
}

}  // namespace

bool split_mpeg1_system(const std::uint8_t* data, std::size_t size, MpegStreams& out, std::string* error) {
  out = MpegStreams{};
  auto fail = [&](std::string why) {
    out = MpegStreams{};
    if (error) *error = std::move(why);
    return false;
  };
  std::size_t at = 0;
  bool packs = false;
  while (at < size) {
    if (size - at < 4) return fail(at_offset("a cut start code", at));
    if (data[at] != 0 || data[at + 1] != 0 || data[at + 2] != 1) return fail(at_offset("no start code", at));
    const std::uint8_t code = data[at + 3];
    // Whatever follows the end code is ignored.
    if (code == kEnd) break;
    if (code == kPack) {
      if (size - at < kPackBytes) return fail(at_offset("a cut pack header", at));
      // Tested before the general check, so that MPEG-2 gets a reason of its own.
      if ((data[at + 4] & 0xC0) == 0x40) return fail("an MPEG-2 program stream, not MPEG-1");
      if ((data[at + 4] & 0xF1) != 0x21) return fail(at_offset("a bad pack header", at));
      packs = true;
      at += kPackBytes;
      continue;
    }
    if (!packs) return fail("no pack header first: not an MPEG-1 system stream");
    if (size - at < 6) return fail(at_offset("a cut packet header", at));
    // High byte first: 07 EC is 2028 bytes, counted from after these six.
    const std::size_t length = static_cast<std::size_t>(data[at + 4]) << 8 | data[at + 5];
    if (size - at - 6 < length) return fail(at_offset("a packet cut short", at));
    const std::uint8_t* body = data + at + 6;
    if (code == kVideo || code == kAudio) {
      std::size_t skip = 0;
      std::int64_t pts = -1;
      if (!packet_payload(body, length, &skip, &pts)) return fail(at_offset("a bad packet header", at));
      std::vector<std::uint8_t>& to = code == kVideo ? out.video : out.audio;
      std::int64_t& first = code == kVideo ? out.video_first : out.audio_first;
      std::int64_t& last = code == kVideo ? out.video_last : out.audio_last;
      // Packets may come without a time, and times need not rise in file order, hence the least
      // and the greatest.
      if (pts >= 0) {
        first = first < 0 ? pts : std::min(first, pts);
        last = std::max(last, pts);
      }
      // Payloads are joined end to end, so a frame split over several packets becomes whole again.
      to.insert(to.end(), body + skip, body + length);
    } else if (code != kSystemHeader && code != kPadding) {
      char what[48];
      std::snprintf(what, sizeof what, "stream 0x%02X, which is not played,", code);
      return fail(at_offset(what, at));
    }
    at += 6 + length;
  }
  // Reached with empty input or an end code at the very start.
  if (!packs) return fail("no pack header: not an MPEG-1 system stream");
  return true;
}

}  // namespace platform::mci
