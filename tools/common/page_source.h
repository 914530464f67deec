// Page sources of the content tools (news pages, opening and ending
// texts): UTF-8 text where a line "@N" starts page N (numbered from 0
// without gaps) and the lines after it are its lines, converted to CP932.
// Lines starting with '#' are comments; empty lines are comments too, or
// blank page lines when `blank_lines` is set (trailing ones are dropped).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct Page {
  std::vector<std::string> lines;  // CP932
};

// False with "file:line: reason" on standard error for a line too long
// (more than `width` bytes in CP932), a page of more than `max_lines`
// lines, a page number out of order, text before the first page or text
// that CP932 cannot hold.
bool read_pages(const std::string& src, int max_lines, int width, bool blank_lines, std::vector<Page>& pages);

// Writes `bytes` to `path` through a temporary file; false (said on
// standard error) when it cannot be written.
bool write_whole(const std::string& path, const std::string& bytes);

}  // namespace tools
