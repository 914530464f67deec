// mkpictures: turns the rendered pictures (content/render/pictures/*.png,
// made by tools/mkrender.py) into the BMP files the game reads, by the
// manifest that lists them:
//
//   mkpictures <manifest.tsv> <pictures folder> <game folder>
//
// Each manifest row names the picture below the game folder, its size and
// the key colour its reader leaves out (or "-"). The PNG must have that size
// exactly; a keyed picture must show its key somewhere (its background), so
// that a render that lost its transparency is refused here rather than drawn
// as a magenta box. Written as 24-bit BMP, through a temporary file.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "platform/headless.h"

namespace {

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  return out;
}

bool to_int(const std::string& s, int* v) {
  char* end = nullptr;
  const long x = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || x <= 0 || x > 4096) return false;
  *v = static_cast<int>(x);
  return true;
}

// A picture path stays below the game folder and ends in .bmp.
bool safe_path(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find("..") != std::string::npos || p.find('\\') != std::string::npos) return false;
  // The game's names end in .bmp or .BMP (paths are found without regard to case).
  if (p.size() <= 4) return false;
  std::string ext = p.substr(p.size() - 4);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".bmp";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkpictures <manifest.tsv> <pictures folder> <game folder>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "mkpictures: %s cannot be read\n", argv[1]);
    return 1;
  }
  std::string line;
  int n = 0;
  int written = 0;
  bool header = true;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    const std::vector<std::string> c = split_tabs(line);
    int w = 0, h = 0;
    if (c.size() < 4 || !safe_path(c[0]) || !to_int(c[1], &w) || !to_int(c[2], &h)) {
      std::fprintf(stderr, "mkpictures: %s:%d: a row is picture, width, height, key\n", argv[1], n);
      return 1;
    }
    tools::Rgb key = 0;
    const bool keyed = c[3] != "-";
    if (keyed) {
      char* end = nullptr;
      key = static_cast<tools::Rgb>(std::strtoul(c[3].c_str(), &end, 16));
      if (c[3].size() != 6 || *end) {
        std::fprintf(stderr, "mkpictures: %s:%d: the key is six hex digits or -\n", argv[1], n);
        return 1;
      }
    }
    const std::string png = std::string(argv[2]) + "/" + c[0].substr(0, c[0].size() - 4) + ".png";
    platform::RgbPicture pic;
    std::string error;
    if (!platform::read_png_rgb(png, pic, &error)) {
      std::fprintf(stderr, "mkpictures: %s\n", error.c_str());
      return 1;
    }
    if (pic.width != w || pic.height != h) {
      std::fprintf(stderr, "mkpictures: %s is %d x %d, the manifest says %d x %d\n", png.c_str(), pic.width,
                   pic.height, w, h);
      return 1;
    }
    if (keyed) {
      bool shows_key = false;
      for (tools::Rgb p : pic.pixels) shows_key = shows_key || p == key;
      if (!shows_key) {
        std::fprintf(stderr, "mkpictures: %s has no pixel of its key colour %s\n", png.c_str(), c[3].c_str());
        return 1;
      }
    }
    if (!tools::write_file_atomic(std::string(argv[3]) + "/" + c[0], tools::bmp24_bytes(w, h, pic.pixels), &error)) {
      std::fprintf(stderr, "mkpictures: %s\n", error.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("mkpictures: %d rendered pictures\n", written);
  return 0;
}
