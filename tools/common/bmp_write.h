// Writing BMP pictures for the content tools. The game reads its pictures
// through the layer's bitmap reader; the tools write the two forms it reads
// best: 24-bit true colour and 8-bit with a colour table, bottom-up rows,
// each padded to four bytes, behind the 14-byte file header and the 40-byte
// info header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// An RGB colour as 0x00RRGGBB.
using Rgb = std::uint32_t;

// The bytes of a 24-bit BMP file of w x h pixels; pixels[y * w + x] is the
// colour of the pixel at (x, y), top row first.
std::vector<std::uint8_t> bmp24_bytes(int w, int h, const std::vector<Rgb>& pixels);

// The bytes of an 8-bit BMP file; index[y * w + x] picks a colour of the
// table (at most 256 entries).
std::vector<std::uint8_t> bmp8_bytes(int w, int h, const std::vector<std::uint8_t>& index,
                                     const std::vector<Rgb>& palette);

// Writes bytes to a file through a temporary name beside it, renamed over
// the target only when everything was written, so an interrupted build
// never leaves a half picture. Creates missing parent folders. On failure
// returns false and puts the reason into *error.
bool write_file_atomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       std::string* error);

}  // namespace tools
