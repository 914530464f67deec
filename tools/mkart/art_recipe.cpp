/*
 * Parses a recipe file line by line into pictures. Each line is split into words, and its first
 * word decides whether it opens a new picture or adds a part to the latest one. Sizes are settled
 * when a picture opens, because the parts after it are checked against them. Counts that need the
 * complete recipe are checked after the last line, and only then do the pictures move from a local
 * list to the caller's.
 */
#include "art_recipe.h"

#include <iconv.h>

#include <fstream>
#include <sstream>

namespace art {

namespace {

bool to_cp932(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  // CP932 needs at most two bytes for a character and UTF-8 at least one, so a single iconv call
  // has room for the whole text.
  std::string buf(in.size() * 2 + 8, '\0');
  char* src = in.data();
  std::size_t src_left = in.size();
  char* dst = buf.data();
  std::size_t dst_left = buf.size();
  const bool ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return false;
  out.assign(buf.data(), buf.size() - dst_left);
  return true;
}

// The words of a line; a word in double quotes may hold blanks.
bool split(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    // A comment is a line whose first word starts with '#'.
    if (line[i] == '#' && words.empty()) break;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      // The quotes stay on the word so that text() can tell a quoted label from a bare word. The
      // closing quote ends the word even when no blank follows.
      words.push_back(line.substr(i, end - i + 1));
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return true;
}

// Base 0 lets the prefix choose the base: "0x10" is 16 and "010" is 8. Trailing characters, as in
// "12px", and values outside lo..hi are refused, and out changes only on success.
bool number(const std::string& w, int lo, int hi, int& out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(w, &used, 0);
    if (used != w.size() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// Gives 0xRRGGBB, so "#ff8000" becomes 0xFF8000. The length test makes all six digits compulsory.
bool colour(const std::string& w, std::uint32_t& out) {
  if (w.size() != 7 || w[0] != '#') return false;
  try {
    std::size_t used = 0;
    const unsigned long v = std::stoul(w.substr(1), &used, 16);
    if (used != 6) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
  } catch (...) {
    return false;
  }
}

bool text(const std::string& w, std::string& out) {
  // The length test keeps a lone quote from passing as both the opening and the closing one.
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') return false;
  return to_cp932(w.substr(1, w.size() - 2), out);
}

}  // namespace

bool read_recipes(const std::string& file, std::vector<Picture>& out, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = file + ": cannot be read";
    return false;
  }
  std::vector<Picture> got;
  std::string line;
  int n = 0;
  // Captures n by reference, so a message names the line that n holds at the moment of the call.
  auto fail = [&](const std::string& why) {
    if (error) *error = file + ":" + std::to_string(n) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    std::vector<std::string> w;
    if (!split(line, w)) return fail("unclosed quote");
    if (w.empty()) continue;
    const std::string& key = w[0];
    if (key == "menu") {
      // menu <path> <rows>: three 120-pixel columns (normal, selected,
      // disabled), 20 pixels a row.
      Picture p;
      p.line = n;
      if (w.size() != 3 || !number(w[2], 1, 64, p.rows)) return fail("menu <path> <rows>");
      // The path is later joined to the game folder. The test looks for two dots anywhere, so a
      // name such as "a..b.bmp" is refused as well.
      if (w[1].empty() || w[1][0] == '/' || w[1].find("..") != std::string::npos)
        return fail("the path must stay inside the game folder");
      p.path = w[1];
      p.style = "menu";
      p.width = 3 * kMenuColumn;
      // With 5 rows the strip is 360 x 100 pixels.
      p.height = p.rows * kMenuRow;
      p.label_size = 14;
      got.push_back(p);
      continue;
    }
    if (key == "picture" || key == "strip" || key == "toggle") {
      Picture p;
      p.line = n;
      if (key == "picture") {
        // picture <path> <width> <height> panel | black | sea | rendered | fill <#rrggbb>
        if (w.size() < 5 || !number(w[2], 1, 4096, p.width) || !number(w[3], 1, 4096, p.height))
          return fail("picture <path> <width> <height> <style>");
        if (w[4] == "fill") {
          if (w.size() != 6 || !colour(w[5], p.fill)) return fail("picture <path> <width> <height> fill <#rrggbb>");
        } else if ((w[4] != "panel" && w[4] != "black" && w[4] != "sea" && w[4] != "rendered") || w.size() != 5) {
          return fail("unknown style " + w[4]);
        }
        p.style = w[4];
      } else {
        // strip|toggle <path> <frame width> <height> <label size>
        int size = 0;
        if (w.size() != 5 || !number(w[2], 1, 1024, p.frame_width) || !number(w[3], 1, 1024, p.height) ||
            !number(w[4], 12, 16, size))
          return fail(key + " <path> <frame width> <height> <label size>");
        // A strip is stored under the style "button", the name that the frame checks below and the
        // drawing code compare with.
        p.style = key == "strip" ? "button" : "toggle";
        p.label_size = size;
        // The width covers all frames: a frame width of 80 makes a strip 320 wide and a toggle
        // 160.
        p.width = (key == "strip" ? 4 : 2) * p.frame_width;
      }
      if (w[1].empty() || w[1][0] == '/' || w[1].find("..") != std::string::npos)
        return fail("the path must stay inside the game folder");
      p.path = w[1];
      got.push_back(p);
      continue;
    }
    if (got.empty()) return fail(key + " before any picture");
    // The reference holds for this line only, since the next picture added to got may move the
    // others in memory.
    Picture& p = got.back();
    if (key == "label") {
      // label <x|centre> <y> <size> <#rrggbb> "<text>"
      Label l;
      if (w.size() != 6) return fail("label <x> <y> <size> <#rrggbb> \"text\"");
      if (w[1] == "centre") {
        // -1 marks a centred label. A recipe cannot write it as a number, because the check below
        // starts at 0.
        l.x = -1;
      } else if (!number(w[1], 0, p.width, l.x)) {
        return fail("label x outside the picture");
      }
      if (!number(w[2], 0, p.height, l.y) || !number(w[3], 12, 16, l.size) || !colour(w[4], l.colour) ||
          !text(w[5], l.text))
        return fail("label <x> <y> <size> <#rrggbb> \"text\"");
      p.labels.push_back(l);
    } else if (key == "box") {
      // box <x> <y> <w> <h> <#fill> <#frame>
      Box b;
      // The order of the tests matters, as the limits for w and h use the x and y just read. In a
      // picture 100 wide, x 30 allows widths of 1 to 70, and x 100 allows none.
      if (w.size() != 7 || !number(w[1], 0, p.width, b.x) || !number(w[2], 0, p.height, b.y) ||
          !number(w[3], 1, p.width - b.x, b.w) || !number(w[4], 1, p.height - b.y, b.h) || !colour(w[5], b.fill) ||
          !colour(w[6], b.frame))
        return fail("box <x> <y> <w> <h> <#fill> <#frame> inside the picture");
      // Boxes, shapes and labels go into separate lists that are drawn in that order, so a box
      // written after a label still lies beneath it.
      p.boxes.push_back(b);
    } else if (key == "item") {
      // item "<label>"
      MenuItem it;
      if (p.style != "menu") return fail("item outside a menu");
      if (w.size() != 2 || !text(w[1], it.label)) return fail("item \"label\"");
      // A surplus item is caught here at its own line, while a shortage shows only at the end of
      // the file.
      if (static_cast<int>(p.items.size()) >= p.rows) return fail("more items than rows");
      p.items.push_back(it);
    } else if (key == "poly" || key == "line" || key == "ellipse") {
      // poly <#fill> <#frame> <x> <y> ... (three points or more)
      // line <x1> <y1> <x2> <y2> <#colour>
      // ellipse <x> <y> <w> <h> <#fill> <#frame>
      Shape sh;
      std::size_t first = 0, count = 0;
      if (key == "poly") {
        sh.kind = Shape::Polygon;
        // Nine words are the key, two colours and three points. Ten would leave seven numbers, one
        // of them without a partner.
        if (w.size() < 9 || (w.size() - 3) % 2 != 0 || !colour(w[1], sh.fill) || !colour(w[2], sh.frame))
          return fail("poly <#fill> <#frame> <x> <y> <x> <y> <x> <y> ...");
        first = 3;
        count = w.size() - 3;
      } else if (key == "line") {
        sh.kind = Shape::Line;
        // The line's colour goes into frame because the pen is made from it; fill keeps its
        // default.
        if (w.size() != 6 || !colour(w[5], sh.frame)) return fail("line <x1> <y1> <x2> <y2> <#rrggbb>");
        first = 1;
        count = 4;
      } else {
        sh.kind = Shape::Ellipse;
        if (w.size() != 7 || !colour(w[5], sh.fill) || !colour(w[6], sh.frame))
          return fail("ellipse <x> <y> <w> <h> <#fill> <#frame>");
        first = 1;
        count = 4;
      }
      // Even positions are checked against the width and odd ones against the height. This also
      // suits an ellipse, whose w and h follow x and y in the same order.
      for (std::size_t i = 0; i < count; ++i) {
        const bool is_x = i % 2 == 0;
        int v = 0;
        if (!number(w[first + i], 0, is_x ? p.width : p.height, v)) return fail(key + ": a point outside the picture");
        sh.pts.push_back(v);
      }
      // The loop checked each number alone. In a picture 100 wide, x 60 and w 60 both pass there,
      // but their sum of 120 does not.
      if (sh.kind == Shape::Ellipse && (sh.pts[0] + sh.pts[2] > p.width || sh.pts[1] + sh.pts[3] > p.height))
        return fail("ellipse outside the picture");
      p.shapes.push_back(sh);
    } else if (key == "frame") {
      // frame <state> "<label>"
      Frame f;
      if (p.style != "button" && p.style != "toggle") return fail("frame outside a strip");
      if (w.size() != 3 || !text(w[2], f.label)) return fail("frame <state> \"label\"");
      if (p.style == "toggle") {
        // A two-half picture: off (or normal) on the left, on (or pressed) on the right.
        static const char* const kHalves[2] = {"off", "on"};
        // The state must be the next one in the table, because the drawing code places a frame by
        // its index and not by its state. The size test comes first to keep the index inside the
        // table.
        if (p.frames.size() >= 2 || w[1] != kHalves[p.frames.size()]) return fail("halves go off, on");
      } else {
        static const char* const kOrder[4] = {"normal", "focus", "pressed", "disabled"};
        if (p.frames.size() >= 4 || w[1] != kOrder[p.frames.size()])
          return fail("frames go normal, focus, pressed, disabled");
      }
      f.state = w[1];
      p.frames.push_back(f);
    } else {
      return fail("unknown word " + key);
    }
  }
  for (const Picture& p : got) {
    if (p.style == "button" && p.frames.size() != 4) {
      // Sets n back to where the picture starts, as it stands at the end of the file by now.
      n = p.line;
      return fail("a strip needs its four frames");
    }
    if (p.style == "menu" && static_cast<int>(p.items.size()) != p.rows) {
      n = p.line;
      return fail("a menu needs one item per row");
    }
    if (p.style == "toggle" && p.frames.size() != 2) {
      n = p.line;
      return fail("a toggle needs its two halves");
    }
  }
  out.insert(out.end(), got.begin(), got.end());
  return true;
}

}  // namespace art
