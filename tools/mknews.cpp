// mknews: the European news file of a scenario from its UTF-8 source.
//
//   mknews <news_pages.txt> <out file>
//
// The news file is a row of 301-byte pages: five lines of 60 bytes (CP932,
// padded with blanks) and a terminating zero. In the source a line "@N"
// starts page N (pages are numbered from 0 without gaps) and the up to five
// lines after it are its lines; lines starting with '#' and empty lines
// are comments. A fault names the source line; nothing is written then.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "text_conv.h"

namespace {

constexpr int kLines = 5;
constexpr int kLineBytes = 60;
constexpr int kPageBytes = kLines * kLineBytes + 1;

struct Page {
  std::vector<std::string> lines;  // CP932
};

bool fail(const std::string& src, int line, const std::string& what) {
  std::cerr << src << ":" << line << ": " << what << "\n";
  return false;
}

bool parse(const std::string& src, std::vector<Page>& pages) {
  std::ifstream in(src, std::ios::binary);
  if (!in) return fail(src, 0, "cannot be read");
  std::string l;
  for (int n = 1; std::getline(in, l); ++n) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty() || l[0] == '#') continue;
    if (l[0] == '@') {
      std::size_t used = 0;
      int number = -1;
      try {
        number = std::stoi(l.substr(1), &used);
      } catch (...) {
        used = 0;
      }
      if (used == 0 || used + 1 != l.size()) return fail(src, n, "\"" + l + "\" is not a page number");
      if (number != static_cast<int>(pages.size()))
        return fail(src, n, "page " + std::to_string(number) + " where page " + std::to_string(pages.size()) +
                                " comes next");
      pages.emplace_back();
      continue;
    }
    if (pages.empty()) return fail(src, n, "a text line before the first page number");
    std::string cp;
    if (!tools::utf8_to_cp932(l, &cp)) return fail(src, n, "text not representable in CP932");
    if (cp.size() > static_cast<std::size_t>(kLineBytes))
      return fail(src, n, "line of " + std::to_string(cp.size()) + " bytes, a page line holds 60");
    if (pages.back().lines.size() == static_cast<std::size_t>(kLines)) return fail(src, n, "a sixth line on a page");
    pages.back().lines.push_back(cp);
  }
  if (pages.empty()) return fail(src, 0, "no page");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mknews <news_pages.txt> <out file>\n";
    return 2;
  }
  std::vector<Page> pages;
  if (!parse(argv[1], pages)) return 1;
  std::string bytes;
  for (const Page& p : pages) {
    std::string page(kPageBytes, ' ');
    for (std::size_t i = 0; i < p.lines.size(); ++i) page.replace(i * kLineBytes, p.lines[i].size(), p.lines[i]);
    page[kPageBytes - 1] = '\0';
    bytes += page;
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": cannot be written\n";
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
