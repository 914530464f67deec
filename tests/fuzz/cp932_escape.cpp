// cp932_escape: copies a source tree, rewriting the non-ASCII characters of
// every narrow string and character literal of its C++ files as CP932 bytes
// in octal escapes ("戦闘" -> "\220\355\223\254"). The game build gets the
// same bytes from the compiler's execution character set (CP932 through
// iconv, as here); a compiler without that option (clang, for the fuzz
// build) compiles the rewritten tree to the same literals, of the same
// lengths. Comments, u8/u/U/L literals and raw strings stay as they are.
//
//   cp932_escape <source tree> <output tree> [<list of files>]
//
// With a list (one path a line, relative to the source tree: `git ls-files`
// of a checkout) only those files are copied, so that nothing else in the
// checkout (another clone, a build folder by another name) comes along; a
// listed file that is not there is left out. Without one the whole tree is
// copied but the folders named build* and .git. Files that did not change
// keep their time stamp, so a second run rebuilds only what changed.
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool to_cp932(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  out.assign(in.size() * 2 + 8, '\0');
  char* ip = in.data();
  std::size_t il = in.size();
  char* op = out.data();
  std::size_t ol = out.size();
  const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return false;
  out.resize(out.size() - ol);
  return true;
}

// Rewrites the body of one literal (between its quotes).
bool escape_body(const std::string& body, std::string& out, const std::string& where) {
  out.clear();
  std::size_t i = 0;
  while (i < body.size()) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (c < 0x80) {
      out += body[i++];
      continue;
    }
    std::size_t j = i;
    while (j < body.size() && static_cast<unsigned char>(body[j]) >= 0x80) ++j;
    std::string bytes;
    if (!to_cp932(body.substr(i, j - i), bytes)) {
      std::fprintf(stderr, "cp932_escape: %s: a literal has characters CP932 lacks\n", where.c_str());
      return false;
    }
    for (unsigned char b : bytes) {
      char e[8];
      std::snprintf(e, sizeof e, "\\%03o", static_cast<unsigned>(b));
      out += e;
    }
    i = j;
  }
  return true;
}

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool rewrite(const std::string& src, std::string& out, const std::string& where) {
  out.clear();
  std::size_t i = 0;
  const std::size_t n = src.size();
  while (i < n) {
    const char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      const std::size_t e = src.find('\n', i);
      const std::size_t end = e == std::string::npos ? n : e;
      out.append(src, i, end - i);
      i = end;
      continue;
    }
    if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      const std::size_t e = src.find("*/", i + 2);
      const std::size_t end = e == std::string::npos ? n : e + 2;
      out.append(src, i, end - i);
      i = end;
      continue;
    }
    if (c == '"' || c == '\'') {
      // The prefix decides: u8, u, U and L literals keep their characters,
      // raw strings are copied whole.
      std::size_t p = out.size();
      while (p > 0 && ident_char(out[p - 1])) --p;
      const std::string prefix = out.substr(p);
      const bool raw = !prefix.empty() && prefix.back() == 'R' && c == '"';
      const bool wide = prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L" || prefix == "u8R" ||
                        prefix == "uR" || prefix == "UR" || prefix == "LR";
      if (raw) {
        const std::size_t open = src.find('(', i);
        const std::string delim = ")" + src.substr(i + 1, open - i - 1) + "\"";
        const std::size_t e = src.find(delim, open);
        const std::size_t end = e == std::string::npos ? n : e + delim.size();
        out.append(src, i, end - i);
        i = end;
        continue;
      }
      std::size_t j = i + 1;
      while (j < n && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
      if (j >= n || src[j] != c) {
        // Not a literal (an apostrophe of a digit separator, say).
        out += c;
        ++i;
        continue;
      }
      const std::string body = src.substr(i + 1, j - i - 1);
      if (wide) {
        out.append(src, i, j + 1 - i);
      } else {
        std::string escaped;
        if (!escape_body(body, escaped, where)) return false;
        out += c;
        out += escaped;
        out += c;
      }
      i = j + 1;
      continue;
    }
    out += c;
    ++i;
  }
  return true;
}

bool is_cxx(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".cpp" || e == ".h" || e == ".hpp" || e == ".inc" || e == ".cc";
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_if_changed(const fs::path& p, const std::string& text) {
  std::error_code ec;
  if (fs::exists(p, ec) && read(p) == text) return;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: cp932_escape <source tree> <output tree> [<list of files>]\n");
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(argv[1], ec)) {
    std::fprintf(stderr, "cp932_escape: %s is no folder\n", argv[1]);
    return 2;
  }
  const fs::path from = fs::absolute(argv[1]);
  const fs::path to = fs::absolute(argv[2]);
  int failures = 0;
  // One file of the tree, by its path relative to the tree.
  const auto copy = [&](const fs::path& rel) {
    const std::string text = read(from / rel);
    if (!is_cxx(rel)) {
      write_if_changed(to / rel, text);
      return;
    }
    std::string out;
    if (!rewrite(text, out, rel.string())) {
      ++failures;
      return;
    }
    write_if_changed(to / rel, out);
  };
  if (argc == 4) {
    std::ifstream list(argv[3]);
    if (!list) {
      std::fprintf(stderr, "cp932_escape: cannot read the list %s\n", argv[3]);
      return 2;
    }
    for (std::string line; std::getline(list, line);) {
      if (!line.empty() && fs::is_regular_file(from / line, ec)) copy(line);
    }
    return failures == 0 ? 0 : 1;
  }
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = fs::relative(it->path(), from);
    const std::string top = rel.begin()->string();
    if (it->is_directory() &&
        (top.rfind("build", 0) == 0 || top == ".git" || it->path() == to || it->path().filename() == "golden-out")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) copy(rel);
  }
  return failures == 0 ? 0 : 1;
}
