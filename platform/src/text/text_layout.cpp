// The DrawText line layout: prefix marks, line ends, word breaks and
// alignment, as a pure function of the font, the text and the rectangle.
#include <algorithm>

#include "platform/text_engine.h"

namespace platform::text {

namespace {

struct Token {
  Cp932Char ch;
  std::size_t offset = 0;  // first byte in the source text
  bool underline = false;
  bool blank() const { return ch.bytes == 1 && ch.code == 0x20; }
  bool newline() const { return ch.bytes == 1 && (ch.code == '\r' || ch.code == '\n'); }
};

std::vector<Token> tokenize(std::string_view text, bool prefix) {
  std::vector<Token> out;
  out.reserve(text.size());
  bool mark_next = false;
  for (std::size_t i = 0; i < text.size();) {
    const Cp932Char c = decode_at(text, i);
    if (prefix && c.bytes == 1 && c.code == '&') {
      const Cp932Char next = decode_at(text, i + 1);
      if (next.bytes == 1 && next.code == '&') {
        // "&&" draws one '&'.
        out.push_back({c, i + 1, mark_next});
        mark_next = false;
        i += 2;
        continue;
      }
      // A single '&' marks the character after it (a trailing one vanishes).
      mark_next = true;
      i += 1;
      continue;
    }
    out.push_back({c, i, mark_next});
    mark_next = false;
    i += static_cast<std::size_t>(c.bytes);
  }
  return out;
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// Breaks one paragraph [begin, end) into lines no wider than `max_width`
// where that can be done at a break opportunity.
void break_paragraph(const std::vector<Token>& t, std::size_t begin, std::size_t end, const FontMetrics& m,
                     int max_width, std::vector<Span>& lines) {
  auto width_of = [&](std::size_t a, std::size_t b) {
    int w = 0;
    for (std::size_t k = a; k < b; ++k) w += char_width(m, t[k].ch);
    return w;
  };
  std::size_t start = begin;
  std::size_t i = begin;
  int width = 0;
  bool have_break = false;
  std::size_t break_end = 0;   // where the line would end at the last opportunity
  std::size_t break_next = 0;  // where the next line would start
  bool overflow = false;       // a word longer than the line is being laid out whole
  auto emit = [&](std::size_t line_end, std::size_t next) {
    lines.push_back({start, line_end});
    start = next;
    width = 0;
    have_break = false;
    overflow = false;
  };
  while (i < end) {
    if (t[i].blank()) {
      std::size_t j = i;
      while (j < end && t[j].blank()) ++j;
      if (overflow) {
        emit(i, j);
        i = j;
        continue;
      }
      // Blanks never push a line over the edge: a break here drops them.
      // Blanks that open a paragraph are kept.
      if (i > start) {
        have_break = true;
        break_end = i;
        break_next = j;
      }
      width += width_of(i, j);
      i = j;
      continue;
    }
    // A break may fall beside a double-byte character (never inside one).
    if (i > start && !t[i - 1].blank() && (t[i].ch.double_byte() || t[i - 1].ch.double_byte())) {
      if (overflow) {
        emit(i, i);
        continue;
      }
      have_break = true;
      break_end = i;
      break_next = i;
    }
    const int w = char_width(m, t[i].ch);
    if (i > start && width + w > max_width && !overflow) {
      if (have_break && break_next > start) {
        emit(break_end, break_next);
        width = width_of(start, i);
        continue;  // the character is tried again on the new line
      }
      overflow = true;
    }
    width += w;
    ++i;
  }
  lines.push_back({start, end});
}

}  // namespace

Layout layout_text(FontKey font, std::string_view text, const Box& rect, unsigned format) {
  const FontMetrics m = metrics(font);
  const bool single = (format & kDtSingleLine) != 0;
  const bool wrap = (format & kDtWordBreak) != 0 && !single;
  const std::vector<Token> t = tokenize(text, (format & kDtNoPrefix) == 0);
  const int max_width = rect.right - rect.left;

  std::vector<Span> spans;
  if (single) {
    if (!t.empty()) spans.push_back({0, t.size()});
  } else {
    std::size_t p = 0;
    while (p < t.size()) {
      std::size_t q = p;
      while (q < t.size() && !t[q].newline()) ++q;
      if (wrap) {
        break_paragraph(t, p, q, m, max_width, spans);
      } else {
        spans.push_back({p, q});
      }
      if (q >= t.size()) break;
      // "\r\n" is one line end.
      std::size_t next = q + 1;
      if (t[q].ch.code == '\r' && next < t.size() && t[next].ch.bytes == 1 && t[next].ch.code == '\n') ++next;
      p = next;
    }
  }

  Layout out;
  int widest = 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    LayoutLine line;
    for (std::size_t j = spans[k].begin; j < spans[k].end; ++j) {
      if (t[j].underline && line.underline < 0) line.underline = static_cast<int>(line.text.size());
      line.text.append(text.substr(t[j].offset, static_cast<std::size_t>(t[j].ch.bytes)));
      line.width += char_width(m, t[j].ch);
    }
    if (format & kDtCenter) {
      line.x = rect.left + (max_width - line.width) / 2;
    } else if (format & kDtRight) {
      line.x = rect.right - line.width;
    } else {
      line.x = rect.left;
    }
    line.y = rect.top + static_cast<int>(k) * m.height;
    widest = std::max(widest, line.width);
    out.lines.push_back(std::move(line));
  }

  const int total = static_cast<int>(out.lines.size()) * m.height;
  out.result = total;
  if (single && !out.lines.empty()) {
    // Vertical placement applies to a single line only.
    int y = rect.top;
    if (format & kDtVCenter) {
      y = rect.top + (rect.bottom - rect.top - m.height) / 2;
    } else if (format & kDtBottom) {
      y = rect.bottom - m.height;
    }
    out.lines[0].y = y;
    if (format & (kDtVCenter | kDtBottom)) out.result = y + m.height - rect.top;
  }
  out.bounds = Box{rect.left, rect.top, rect.left + widest, rect.top + total};
  return out;
}

}  // namespace platform::text
