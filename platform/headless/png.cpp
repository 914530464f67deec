// PNG files of frames: written as 8-bit RGB, read back from any plain 8-bit
// PNG so that golden pictures may come from other tools too. Everything read
// is checked (chunk lengths, CRCs, sizes) before a pixel is taken.

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/headless.h"

namespace platform {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Pictures bigger than this are no frame of ours and no golden.
constexpr std::uint32_t kMaxSide = 16384;
// 256 MiB. The limit also keeps every chunk length that passes the checks within the 32-bit sizes
// zlib's crc32 takes.
constexpr std::size_t kMaxFile = 256u << 20;

// PNG stores its numbers with the high byte first, whatever the host's byte order.
void put_u32(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The caller must have made sure that four bytes can be read at p.
std::uint32_t get_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void put_chunk(std::string& out, const char type[4], const std::string& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the start is taken after the
  // length is written.
  std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

// Always false, so that a caller can report and leave in one return statement; the error string
// may be null.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Predicts from left (a), above (b) and upper left (c): the one nearest to a + b - c wins, and
// ties go to a, then b. The order must stay, since the encoder used the same one. For 10, 20, 15
// the estimate is 15, so c is taken.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool write_png(const std::string& path, const Surface16& s, std::string* error) {
  if (!s.pixels || s.width <= 0 || s.height <= 0) return fail(error, "empty picture");
  std::string raw;
  // Each row takes one filter byte and three bytes a pixel.
  raw.reserve(static_cast<std::size_t>(s.height) * (1 + static_cast<std::size_t>(s.width) * 3));
  for (int y = 0; y < s.height; ++y) {
    raw += '\0';  // no filter
    const std::uint16_t* row = s.row(y);
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t c = rgb565_to_rgb888(row[x]);
      raw += static_cast<char>(c >> 16);
      raw += static_cast<char>(c >> 8);
      raw += static_cast<char>(c);
    }
  }
  // The bound covers the worst case, so compress2 cannot run out of room; it then sets packed_len
  // to the true size, to which the buffer is cut.
  uLongf packed_len = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_len, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_len, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 6) != Z_OK)
    return fail(error, "compression failed");
  packed.resize(packed_len);

  std::string out(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  std::string ihdr;
  put_u32(ihdr, static_cast<std::uint32_t>(s.width));
  put_u32(ihdr, static_cast<std::uint32_t>(s.height));
  ihdr += '\x08';  // bits per sample
  ihdr += '\x02';  // RGB
  ihdr.append(3, '\0');  // deflate, adaptive filters, not interlaced
  // The header must come first and IEND last; the whole picture goes into a single IDAT chunk.
  put_chunk(out, "IHDR", ihdr);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", "");

  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return fail(error, "cannot create " + path);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Buffered bytes may reach the disk only on close, so the stream is tested after it to catch a
  // late write error.
  f.close();
  if (!f) return fail(error, "cannot write " + path);
  return true;
}

// Walks the chunks, inflates the joined picture data, undoes the row filters and then turns the
// samples into RGB. The output is assigned only at the end, so a failure leaves the caller's
// picture as it was.
bool read_png_rgb(const std::string& path, RgbPicture& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail(error, "cannot open " + path);
  std::string file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (file.size() > kMaxFile) return fail(error, path + ": file too large");
  const auto* p = reinterpret_cast<const unsigned char*>(file.data());
  std::size_t size = file.size();
  if (size < sizeof kSignature || std::memcmp(p, kSignature, sizeof kSignature) != 0)
    return fail(error, path + ": not a PNG file");

  std::uint32_t width = 0, height = 0;
  int colour = -1, channels = 0;
  bool seen_header = false, seen_end = false;
  std::string palette, packed;
  for (std::size_t pos = sizeof kSignature; !seen_end;) {
    // 12 bytes are the least a chunk can take: length, type and CRC. The subtraction cannot wrap,
    // because pos never passes the end of the file.
    if (size - pos < 12) return fail(error, path + ": truncated chunk");
    std::uint32_t len = get_u32(p + pos);
    // Comparing with what remains, rather than adding len to pos, keeps a huge length from
    // overflowing the sum.
    if (len > size - pos - 12) return fail(error, path + ": chunk runs past the end of the file");
    const unsigned char* type = p + pos + 4;
    const unsigned char* data = type + 4;
    uLong crc = crc32(0L, type, static_cast<uInt>(len + 4));
    if (get_u32(data + len) != static_cast<std::uint32_t>(crc)) return fail(error, path + ": bad chunk CRC");
    pos += 12 + static_cast<std::size_t>(len);

    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (seen_header || len != 13) return fail(error, path + ": bad header");
      width = get_u32(data);
      height = get_u32(data + 4);
      int depth = data[8];
      colour = data[9];
      // The side limit bounds the buffer allocated below: 16384 x 16384 with four channels needs a
      // little over 1 GiB.
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return fail(error, path + ": bad picture size");
      if (depth != 8) return fail(error, path + ": only 8 bits per sample are read");
      if (data[10] != 0 || data[11] != 0) return fail(error, path + ": unknown compression or filter method");
      if (data[12] != 0) return fail(error, path + ": interlaced pictures are not read");
      // Samples per pixel; a palette index counts as one. With 8 bits a sample this is also the
      // number of bytes per pixel.
      switch (colour) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 3: channels = 1; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return fail(error, path + ": unknown colour type");
      }
      seen_header = true;
    } else if (!seen_header) {
      return fail(error, path + ": header missing");
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      // At most 256 entries of three bytes.
      if (len % 3 != 0 || len == 0 || len > 768) return fail(error, path + ": bad palette");
      palette.assign(reinterpret_cast<const char*>(data), len);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One zlib stream may be split over several IDAT chunks at any byte, so the parts are joined
      // before they are inflated.
      packed.append(reinterpret_cast<const char*>(data), len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      seen_end = true;
    } else if (!(type[0] & 0x20)) {
      // A small first letter (bit 0x20 set, as in tEXt) marks a chunk that can be skipped; an
      // unknown one with a capital may change how the picture is decoded, so it is refused.
      return fail(error, path + ": unknown critical chunk");
    }
  }
  // The palette has a chunk of its own after the header, so its absence is certain only once all
  // chunks are read.
  if (colour == 3 && palette.empty()) return fail(error, path + ": palette missing");

  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  const std::size_t expected = static_cast<std::size_t>(height) * (stride + 1);
  std::string raw(expected + 1, '\0');  // one spare byte tells a long stream from an exact one
  uLongf raw_len = static_cast<uLongf>(raw.size());
  int rc = uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_len, reinterpret_cast<const Bytef*>(packed.data()),
                      static_cast<uLong>(packed.size()));
  // A stream one byte too long fills the spare byte and fails on the length; a longer one makes
  // uncompress itself fail.
  if (rc != Z_OK || raw_len != expected) return fail(error, path + ": bad or short picture data");

  auto* bytes = reinterpret_cast<unsigned char*>(raw.data());
  const std::size_t bpp = static_cast<std::size_t>(channels);
  // The filters are undone in place, from the top down and left to right, because each byte is
  // predicted from neighbours that must already be decoded.
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* line = bytes + y * (stride + 1);
    unsigned char filter = line[0];
    unsigned char* cur = line + 1;
    const unsigned char* prev = y ? cur - (stride + 1) : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The left neighbour is the same sample of the previous pixel, bpp bytes back. Neighbours
      // outside the picture count as 0.
      int a = i >= bpp ? cur[i - bpp] : 0;
      int b = prev ? prev[i] : 0;
      int c = prev && i >= bpp ? prev[i - bpp] : 0;
      int add;
      switch (filter) {
        case 0: add = 0; break;
        case 1: add = a; break;
        case 2: add = b; break;
        // The sum must be taken in int: 200 and 100 give 150, while a sum cut to a byte would give
        // 22.
        case 3: add = (a + b) / 2; break;
        case 4: add = paeth(a, b, c); break;
        default: return fail(error, path + ": unknown row filter");
      }
      // The addition wraps at 256, as the filter requires: 250 + 10 gives 4.
      cur[i] = static_cast<unsigned char>(cur[i] + add);
    }
  }

  RgbPicture img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* s = bytes + y * (stride + 1) + 1;
    for (std::uint32_t x = 0; x < width; ++x, s += channels) {
      std::uint8_t r, g, b;
      if (colour == 3) {
        std::size_t idx = static_cast<std::size_t>(s[0]) * 3;
        // The last of the entry's three bytes must exist: index 5 uses bytes 15 to 17, so the
        // palette needs at least 18.
        if (idx + 2 >= palette.size()) return fail(error, path + ": palette index out of range");
        r = static_cast<std::uint8_t>(palette[idx]);
        g = static_cast<std::uint8_t>(palette[idx + 1]);
        b = static_cast<std::uint8_t>(palette[idx + 2]);
      } else if (channels <= 2) {
        // Grey fills all three colours. An alpha sample is ignored, here and in the four-channel
        // case below.
        r = g = b = s[0];
      } else {
        r = s[0];
        g = s[1];
        b = s[2];
      }
      img.pixels[static_cast<std::size_t>(y) * width + x] =
          (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    }
  }
  out = std::move(img);
  return true;
}

bool read_png(const std::string& path, Image16& out, std::string* error) {
  RgbPicture rgb;
  // A failed read leaves the caller's picture untouched.
  if (!read_png_rgb(path, rgb, error)) return false;
  Image16 img(rgb.width, rgb.height);
  for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
    const std::uint32_t c = rgb.pixels[i];
    // Goldens are brought down to the 565 precision of the frames, so compare_pixels can match
    // them exactly.
    img.pixels[i] = rgb888_to_rgb565(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c));
  }
  out = std::move(img);
  return true;
}

}  // namespace platform
