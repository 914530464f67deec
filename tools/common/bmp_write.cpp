/*
 * Builds BMP files in memory and writes finished bytes to disk. Both picture functions check their
 * input, work out the padded row length and let header() allocate the whole zeroed file with its
 * header fields set. They then fill in colours and rows at the offsets that header() assumed, so
 * the two sides must agree on the layout. Writing is separate and takes any bytes.
 */
#include "bmp_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tools {
namespace {

// Low byte first, as BMP requires: 0x1234 is stored as 34 12. The caller must have sized the
// buffer, since nothing is appended.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// File header and info header for a picture whose rows take `stride` bytes
// and whose colour table has `colours` entries.
std::vector<std::uint8_t> header(int w, int h, int bits, std::size_t stride, std::size_t colours) {
  if (w <= 0 || h <= 0) throw std::invalid_argument("picture size must be positive");
  // Pixels start at 54 without a colour table and at 1078 with 256 entries.
  const std::size_t offset = 14 + 40 + colours * 4;
  const std::size_t size = offset + stride * static_cast<std::size_t>(h);
  // Zero filling matters: row padding, the fourth byte of a table entry and the header fields not
  // set below, compression among them, rely on it.
  std::vector<std::uint8_t> b(size, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(size));
  put32(b, 10, static_cast<std::uint32_t>(offset));
  put32(b, 14, 40);
  put32(b, 18, static_cast<std::uint32_t>(w));
  // A positive height declares the rows bottom-up, which is why both writers place row y at h - 1
  // - y.
  put32(b, 22, static_cast<std::uint32_t>(h));
  put16(b, 26, 1);
  put16(b, 28, static_cast<std::uint32_t>(bits));
  put32(b, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
  put32(b, 38, 2835);  // 72 dots per inch
  put32(b, 42, 2835);
  put32(b, 46, static_cast<std::uint32_t>(colours));
  return b;
}

}  // namespace

std::vector<std::uint8_t> bmp24_bytes(int w, int h, const std::vector<Rgb>& pixels) {
  if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    throw std::invalid_argument("pixel count does not match the picture size");
  // Rounds up to a multiple of four: 5 pixels take 15 bytes and get a stride of 16.
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> b = header(w, h, 24, stride, 0);
  const std::size_t offset = 54;
  for (int y = 0; y < h; ++y) {
    std::size_t at = offset + stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const Rgb c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      b[at++] = static_cast<std::uint8_t>(c);
      b[at++] = static_cast<std::uint8_t>(c >> 8);
      b[at++] = static_cast<std::uint8_t>(c >> 16);
    }
  }
  return b;
}

std::vector<std::uint8_t> bmp8_bytes(int w, int h, const std::vector<std::uint8_t>& index,
                                     const std::vector<Rgb>& palette) {
  if (index.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    throw std::invalid_argument("pixel count does not match the picture size");
  if (palette.empty() || palette.size() > 256) throw std::invalid_argument("colour table needs 1 to 256 entries");
  // Checked before anything is built: with three colours, index 3 is refused.
  for (std::uint8_t i : index)
    if (i >= palette.size()) throw std::invalid_argument("pixel refers past the colour table");
  const std::size_t stride = (static_cast<std::size_t>(w) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> b = header(w, h, 8, stride, palette.size());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    b[54 + i * 4] = static_cast<std::uint8_t>(palette[i]);
    b[54 + i * 4 + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
    b[54 + i * 4 + 2] = static_cast<std::uint8_t>(palette[i] >> 16);
  }
  const std::size_t offset = 54 + palette.size() * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&b[offset + stride * static_cast<std::size_t>(h - 1 - y)],
                &index[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], static_cast<std::size_t>(w));
  return b;
}

bool write_file_atomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The result is not examined here; a folder that could not be made shows up as a failed open
  // below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered bytes, so a full disk may be reported only here; the file counts as
  // written when both calls succeed.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    if (error) *error = path + ": write failed";
    std::remove(tmp.c_str());
    return false;
  }
  // Up to this point an existing target is untouched, and a failed rename removes the temporary
  // file.
  fs::rename(tmp, target, ec);
  if (ec) {
    if (error) *error = path + ": " + ec.message();
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
