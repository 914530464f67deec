// mknews: the European news file of a scenario from its UTF-8 source.
//
//   mknews <news_pages.txt> <out file>
//
// The news file is a row of 301-byte pages: five lines of 60 bytes (CP932,
// padded with blanks) and a terminating zero. In the source a line "@N"
// starts page N (pages are numbered from 0 without gaps) and the up to five
// lines after it are its lines; lines starting with '#' and empty lines
// are comments. A fault names the source line; nothing is written then.
#include <iostream>
#include <string>
#include <vector>

#include "page_source.h"

namespace {

constexpr int kLines = 5;
constexpr int kLineBytes = 60;
constexpr int kPageBytes = kLines * kLineBytes + 1;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mknews <news_pages.txt> <out file>\n";
    return 2;
  }
  std::vector<tools::Page> pages;
  if (!tools::read_pages(argv[1], kLines, kLineBytes, false, pages)) return 1;
  std::string bytes;
  for (const tools::Page& p : pages) {
    std::string page(kPageBytes, ' ');
    for (std::size_t i = 0; i < p.lines.size(); ++i) page.replace(i * kLineBytes, p.lines[i].size(), p.lines[i]);
    page[kPageBytes - 1] = '\0';
    bytes += page;
  }
  return tools::write_whole(argv[2], bytes) ? 0 : 1;
}
