// The GDI text functions on the text engine, honouring the context's font,
// colours, background mode, text alignment, origin and clip region.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "gdi/gdi_internal.h"
#include "platform/backend.h"
#include "platform/rgb565.h"
#include "wm/wm_bridge.h"
#include "platform/text_engine.h"
#include "platform/win_text.h"

namespace text = platform::text;
using platform::DcState;

// DrawTextA hands its format bits to layout_text unconverted, so both sets of flags must have the
// same values.
static_assert(DT_CENTER == text::kDtCenter && DT_RIGHT == text::kDtRight && DT_VCENTER == text::kDtVCenter &&
              DT_BOTTOM == text::kDtBottom && DT_WORDBREAK == text::kDtWordBreak &&
              DT_SINGLELINE == text::kDtSingleLine && DT_NOCLIP == text::kDtNoClip &&
              DT_CALCRECT == text::kDtCalcRect && DT_NOPREFIX == text::kDtNoPrefix);

namespace {

// The LOGFONT of the selected font; a context without one draws in the
// default 16-pixel font.
const LOGFONTA* selected_logfont(const DcState& dc) { return dc.font ? platform::gdi_font(dc.font) : nullptr; }

// With no font selected, height 0 makes map_font choose 16 pixels. Otherwise the size is the
// largest bitmap size not above the height, or 12 for smaller ones: lfHeight -13 gives 12.
text::FontKey selected_font(const DcState& dc) {
  const LOGFONTA* lf = selected_logfont(dc);
  if (!lf) return text::map_font(0, FW_NORMAL, nullptr);
  return text::map_font(lf->lfHeight, lf->lfWeight, lf->lfFaceName);
}

text::Box to_box(const platform::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The context's clip region in surface coordinates, optionally narrowed to
// one more rectangle.
std::vector<text::Box> clip_boxes(const DcState& dc, const text::Box* limit) {
  std::vector<text::Box> out;
  // A context without pixels yields no boxes, which the callers take as nothing to draw.
  if (!dc.surface.pixels) return out;
  for (const platform::Rect& r : dc.clip.rects()) {
    const text::Box b = limit ? text::intersect(to_box(r), *limit) : to_box(r);
    if (!b.empty()) out.push_back(b);
  }
  return out;
}

// An empty box adds nothing, so a caller can start from an empty box and grow it piece by piece.
text::Box bound(const text::Box& a, const text::Box& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Tells the context which surface pixels may have changed.
void mark(DcState& dc, const text::Box& changed, const std::vector<text::Box>& clip) {
  // The result is one rectangle around all the clipped pieces. With separate clip boxes it may
  // also take in unchanged pixels between them.
  text::Box touched;
  for (const text::Box& c : clip) touched = bound(touched, text::intersect(changed, c));
  if (touched.empty()) return;
  platform::gdi_mark_dirty(dc, RECT{touched.left, touched.top, touched.right, touched.bottom});
}

// dx has one entry per byte, not per character. Both entries of a two-byte character count, as
// they do in draw_text, so the measured width matches the distance the pen moves.
int run_width(const text::FontKey font, std::string_view s, const INT* dx) {
  if (!dx) return text::text_width(font, s);
  int w = 0;
  for (std::size_t i = 0; i < s.size(); ++i) w += dx[i];
  return w;
}

// The shared body of TextOutA and ExtTextOutA.
BOOL text_out(HDC hdc, int x, int y, UINT options, const RECT* rect, std::string_view s, const INT* dx) {
  DcState* dc = platform::gdi_dc(hdc);
  if (!dc) return FALSE;
  const text::FontKey font = selected_font(*dc);
  const text::FontMetrics m = text::metrics(font);
  const int width = run_width(font, s, dx);

  // The reference point: the current position with TA_UPDATECP, then the
  // alignment puts the cell's top left relative to it.
  const UINT align = dc->text_align;
  const bool update_cp = (align & TA_UPDATECP) != 0;
  if (update_cp) {
    x = dc->position.x;
    y = dc->position.y;
  }
  int left = x;
  // TA_CENTER contains the TA_RIGHT bit, so it serves as the mask for the whole horizontal field.
  // With x 100 and width 40, the left edge is 60 for right alignment and 80 for centred.
  switch (align & TA_CENTER) {
    case TA_RIGHT: left = x - width; break;
    case TA_CENTER: left = x - width / 2; break;
    default: break;
  }
  int top = y;
  // TA_BASELINE masks the vertical field in the same way. For the 16-pixel font at y 100, the top
  // is 84 with TA_BOTTOM and 86 with TA_BASELINE, the ascent being 14.
  switch (align & TA_BASELINE) {
    case TA_BOTTOM: top = y - m.height; break;
    case TA_BASELINE: top = y - m.ascent; break;
    default: break;
  }
  // This comes before the clip tests, so text that is wholly hidden still advances the position.
  // The position stays free of the origin offset, which is added only to surface coordinates
  // below. Centred text leaves it alone.
  if (update_cp) {
    // The current position moves past the text (back, for right alignment).
    if ((align & TA_CENTER) == TA_LEFT) dc->position.x = x + width;
    if ((align & TA_CENTER) == TA_RIGHT) dc->position.x = x - width;
  }

  const int ox = dc->origin_x;
  const int oy = dc->origin_y;
  text::Box opt_rect;
  if (rect) opt_rect = {rect->left + ox, rect->top + oy, rect->right + ox, rect->bottom + oy};
  const std::vector<text::Box> all = clip_boxes(*dc, nullptr);
  if (all.empty()) return TRUE;
  if (rect && (options & ETO_OPAQUE)) {
    // The option rectangle is filled whatever the background mode.
    text::fill_box(dc->surface, opt_rect, platform::gdi_dc_pixel(*dc, dc->bk_colour), all);
    mark(*dc, opt_rect, all);
  }
  // ETO_CLIPPED narrows the text and its cell background to the option rectangle. Without it the
  // text may run outside the rectangle, within the context's own clip.
  const std::vector<text::Box> clip = rect && (options & ETO_CLIPPED) ? clip_boxes(*dc, &opt_rect) : all;
  if (clip.empty()) return TRUE;

  text::Box changed;
  const text::Box cell{left + ox, top + oy, left + ox + width, top + oy + m.height};
  // The background has to go down before the glyphs, because draw_text writes only the set pixels
  // of each glyph and leaves the others as they are.
  if (dc->bk_mode == OPAQUE && !s.empty()) {
    text::fill_box(dc->surface, cell, platform::gdi_dc_pixel(*dc, dc->bk_colour), clip);
    changed = cell;
  }
  if (!s.empty()) {
    text::draw_text(dc->surface, font, left + ox, top + oy, s, platform::gdi_dc_pixel(*dc, dc->text_colour), clip,
                    dx);
    changed = bound(changed, cell);
  }
  mark(*dc, changed, clip);
  return TRUE;
}


// Caption text of framed windows: 12-pixel bold, white on the active
// caption and light grey on an inactive one, vertically centred, cut at the
// close box.
void draw_caption(platform::Surface16& target, int origin_x, int origin_y, const char* caption_text,
                  const platform::Rect& area, bool active) {
  text::FontKey font{12, true};
  text::FontMetrics m = text::metrics(font);
  // The area is moved into the target's own coordinates by subtracting the origin.
  const platform::Rect at = area.offset(-origin_x, -origin_y);
  const text::Box box{at.left, at.top, at.right, at.bottom};
  if (box.empty()) return;
  std::uint16_t colour = active ? platform::rgb565_pack(255, 255, 255) : platform::rgb565_pack(192, 192, 192);
  // An area 18 pixels high leaves 6 rows around the 12-pixel cell, so the text starts 3 rows below
  // its top.
  int y = at.top + (at.height() - m.height) / 2;
  text::draw_text(target, font, at.left + 4, y, caption_text, colour, std::span<const text::Box>(&box, 1));
}

// Static initialisation runs the lambda for its side effect, installing draw_caption as the window
// manager's hook. The bool only gives the initialiser somewhere to live.
[[maybe_unused]] const bool g_caption_hook = [] {
  platform::wm_draw_hooks().draw_caption_text = &draw_caption;
  return true;
}();
}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  // The count is in bytes. A negative one must be refused before the cast, which would turn it
  // into a huge length.
  if (count < 0 || (!text && count > 0)) return FALSE;
  return text_out(dc, x, y, 0, nullptr, std::string_view(text ? text : "", static_cast<std::size_t>(count)),
                  nullptr);
}

// An empty string still does work here: with a rectangle and ETO_OPAQUE, text_out fills the
// rectangle and draws no glyphs.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (!text && count > 0) return FALSE;
  return text_out(dc, x, y, options, rect, std::string_view(text ? text : "", count), dx);
}

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  DcState* dc = platform::gdi_dc(hdc);
  // A negative count means text ends at its terminator, so null text is accepted only with a count
  // of exactly zero.
  if (!dc || !rect || (!text && count != 0)) return 0;
  const std::string_view s =
      count < 0 ? std::string_view(text) : std::string_view(text ? text : "", static_cast<std::size_t>(count));
  const text::FontKey font = selected_font(*dc);
  const text::Box r{rect->left, rect->top, rect->right, rect->bottom};
  // Layout is done in the caller's coordinates and the origin is added only for drawing, so the
  // DT_CALCRECT bounds go back unshifted.
  const text::Layout layout = text::layout_text(font, s, r, format);
  // Measuring changes only the right and bottom edges, and returns before anything is drawn.
  if (format & DT_CALCRECT) {
    rect->right = layout.bounds.right;
    rect->bottom = layout.bounds.bottom;
    return layout.result;
  }

  const int ox = dc->origin_x;
  const int oy = dc->origin_y;
  const text::Box limit{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
  const std::vector<text::Box> clip = clip_boxes(*dc, (format & DT_NOCLIP) ? nullptr : &limit);
  // The layout result is returned even when no pixel is visible, so the caller gets the same value
  // whatever the clip.
  if (clip.empty()) return layout.result;

  const text::FontMetrics m = text::metrics(font);
  const std::uint16_t fg = platform::gdi_dc_pixel(*dc, dc->text_colour);
  const std::uint16_t bg = platform::gdi_dc_pixel(*dc, dc->bk_colour);
  text::Box changed;
  for (const text::LayoutLine& line : layout.lines) {
    if (line.text.empty()) continue;
    const text::Box cell{line.x + ox, line.y + oy, line.x + ox + line.width, line.y + oy + m.height};
    if (dc->bk_mode == OPAQUE) text::fill_box(dc->surface, cell, bg, clip);
    text::draw_text(dc->surface, font, cell.left, cell.top, line.text, fg, clip);
    if (line.underline >= 0) {
      // line.underline is a byte offset into the line, negative when there is no mark. The width
      // of the text before it gives the start of the underline, and the marked character, which
      // may be two bytes, gives its length.
      const std::string_view before(line.text.data(), static_cast<std::size_t>(line.underline));
      const text::Cp932Char marked = text::decode_at(line.text, static_cast<std::size_t>(line.underline));
      text::draw_underline(dc->surface, font, cell.left + text::text_width(font, before), cell.top,
                           text::char_width(m, marked), fg, clip);
    }
    changed = bound(changed, cell);
  }
  mark(*dc, changed, clip);
  return layout.result;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  DcState* dc = platform::gdi_dc(hdc);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  const text::FontKey font = selected_font(*dc);
  // The bytes are measured as one run without layout, so the height is one cell even for an empty
  // string.
  size->cx = text::text_width(font, std::string_view(text ? text : "", static_cast<std::size_t>(count)));
  size->cy = text::metrics(font).height;
  return TRUE;
}

// Finds how many leading bytes fit in max_extent while still measuring the whole string. With
// character widths 8, 16 and 8, the middle one two bytes long, and a limit of 25, fit is 3 and
// size->cx is 32.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR text, int count, int max_extent, INT* fit, INT* dx, LPSIZE size) {
  DcState* dc = platform::gdi_dc(hdc);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  const text::FontKey font = selected_font(*dc);
  const text::FontMetrics m = text::metrics(font);
  const std::string_view s(text ? text : "", static_cast<std::size_t>(count));
  int extent = 0;
  int fitted = 0;
  bool fitting = true;
  for (std::size_t i = 0; i < s.size();) {
    const text::Cp932Char c = text::decode_at(s, i);
    extent += text::char_width(m, c);
    // Once a character fails to fit, fitting stays false. A two-byte character is counted whole or
    // not at all.
    if (fitting && extent <= max_extent) {
      fitted += c.bytes;
    } else {
      fitting = false;
    }
    if (dx) {
      // Both bytes of a character get the extent at its end, so dx needs count entries. In the
      // example above they are 8, 24, 24 and 32.
      for (int b = 0; b < c.bytes; ++b) dx[i + static_cast<std::size_t>(b)] = extent;
    }
    i += static_cast<std::size_t>(c.bytes);
  }
  if (fit) *fit = fitted;
  size->cx = extent;
  size->cy = m.height;
  return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  DcState* dc = platform::gdi_dc(hdc);
  if (!dc || !tm) return FALSE;
  const LOGFONTA* lf = selected_logfont(*dc);
  const text::FontKey font = selected_font(*dc);
  const text::FontMetrics m = text::metrics(font);
  // Fields not set below are reported as zero.
  std::memset(tm, 0, sizeof *tm);
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmAveCharWidth = m.half_width;
  tm->tmMaxCharWidth = m.full_width;
  // This reports the weight asked for, with 0 read as normal, and not the weight drawn: map_font
  // turns bold on from 600, so 500 is reported as 500 but drawn regular.
  tm->tmWeight = lf && lf->lfWeight != 0 ? lf->lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf ? lf->lfItalic : 0;
  tm->tmUnderlined = lf ? lf->lfUnderline : 0;
  tm->tmStruckOut = lf ? lf->lfStrikeOut : 0;
  // A fixed-pitch font: TMPF_FIXED_PITCH clear.
  tm->tmPitchAndFamily = FF_MODERN;
  tm->tmCharSet = SHIFTJIS_CHARSET;
  return TRUE;
}
