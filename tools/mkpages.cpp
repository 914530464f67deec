// mkpages: the opening and ending texts from their UTF-8 sources.
//
//   mkpages <lines> <width> <source.txt> <out folder>
//
// Every page "@N" of the source (tools/common/page_source.h; empty lines
// are blank page lines) becomes "<out folder>/NNN.dat": <lines> records of
// <width> bytes of CP932 text padded with blanks, each ended by CR LF. A
// line longer than <width> bytes, or a page of more lines, is refused with
// its source line, and nothing is written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "page_source.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: mkpages <lines> <width> <source.txt> <out folder>\n";
    return 2;
  }
  const int lines = std::atoi(argv[1]);
  const int width = std::atoi(argv[2]);
  if (lines < 1 || lines > 64 || width < 1 || width > 256) {
    std::cerr << "mkpages: lines 1-64 and width 1-256\n";
    return 2;
  }
  std::vector<tools::Page> pages;
  if (!tools::read_pages(argv[3], lines, width, true, pages)) return 1;
  std::error_code ec;
  std::filesystem::create_directories(argv[4], ec);
  for (std::size_t k = 0; k < pages.size(); ++k) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
      std::string record(static_cast<std::size_t>(width), ' ');
      if (static_cast<std::size_t>(i) < pages[k].lines.size()) record.replace(0, pages[k].lines[i].size(), pages[k].lines[i]);
      bytes += record + "\r\n";
    }
    char name[32];
    std::snprintf(name, sizeof name, "/%03zu.dat", k);
    if (!tools::write_whole(std::string(argv[4]) + name, bytes)) return 1;
  }
  return 0;
}
