/*
 * Turns a page source into a list of pages in one pass over its lines, and writes whole byte
 * strings to disk. The reader drops comments, opens a page at each number line and converts text
 * to CP932 before measuring it. It appends to the caller's list and checks page numbers against
 * that list's size, so the list must start empty. The first bad line ends the reading and leaves
 * the pages read so far in the list.
 */
#include "page_source.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "text_conv.h"

namespace tools {

namespace {

bool fail(const std::string& src, int line, const std::string& what) {
  std::cerr << src << ":" << line << ": " << what << "\n";
  return false;
}

}  // namespace

bool read_pages(const std::string& src, int max_lines, int width, bool blank_lines, std::vector<Page>& pages) {
  std::ifstream in(src, std::ios::binary);
  if (!in) return fail(src, 0, "cannot be read");
  std::string l;
  auto trim_blank_tail = [&] {
    if (!pages.empty())
      while (!pages.back().lines.empty() && pages.back().lines.back().empty()) pages.back().lines.pop_back();
  };
  int blank_run = 0;  // blank lines waiting: they count only before more text
  for (int n = 1; std::getline(in, l); ++n) {
    // The carriage return goes first, so that a blank line from a CRLF file counts as empty.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty() && l[0] == '#') continue;
    if (l.empty()) {
      if (blank_lines && !pages.empty()) ++blank_run;
      continue;
    }
    if (l[0] == '@') {
      std::size_t used = 0;
      int number = -1;
      try {
        number = std::stoi(l.substr(1), &used);
      } catch (...) {
        used = 0;
      }
      // The whole rest of the line must be the number: "@12" uses 2 of its 3 characters and
      // passes, "@12a" also uses 2 but has 4.
      if (used == 0 || used + 1 != l.size()) return fail(src, n, "\"" + l + "\" is not a page number");
      if (number != static_cast<int>(pages.size()))
        return fail(src, n, "page " + std::to_string(number) + " where page " + std::to_string(pages.size()) +
                                " comes next");
      trim_blank_tail();
      pages.emplace_back();
      blank_run = 0;
      continue;
    }
    if (pages.empty()) return fail(src, n, "a text line before the first page number");
    std::string cp;
    if (!tools::utf8_to_cp932(l, &cp)) return fail(src, n, "text not representable in CP932");
    if (cp.size() > static_cast<std::size_t>(width))
      return fail(src, n, "line of " + std::to_string(cp.size()) + " bytes, a page line holds " + std::to_string(width));
    std::vector<std::string>& lines = pages.back().lines;
    if (!lines.empty() || blank_run > 0)
      for (; blank_run > 0; --blank_run) lines.emplace_back();
    blank_run = 0;
    // Blank lines just added count too: with a limit of 3, one text line and two blanks leave no
    // room for another text line.
    if (lines.size() >= static_cast<std::size_t>(max_lines))
      return fail(src, n, "more than " + std::to_string(max_lines) + " lines on a page");
    lines.push_back(cp);
  }
  trim_blank_tail();
  if (pages.empty()) return fail(src, 0, "no page");
  return true;
}

bool write_whole(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream, so buffered bytes are flushed before the rename.
    std::ofstream out(tmp, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << path << ": cannot be written\n";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::cerr << path << ": cannot be written\n";
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
