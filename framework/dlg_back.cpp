/*
 * Gives a dialog a background it can draw on and restore, and puts texts and numbers on a device
 * context. Load keeps only the cached picture; the first drawing copies it through work(), and
 * from then on painting shows that copy. GetClean swaps the cached picture for a private copy, so
 * the work copy must exist by then. The text functions draw directly on the caller's context with
 * the fonts that fonts_create must have made. Numbers become digits in format_unsigned, then go
 * through cells_out or text_out, which also feed the cell log.
 */
#include "dlg_back.h"

#include <algorithm>
#include <cstring>

kvCFont& font_12 = *new kvCFont;
kvCFont& font_14 = *new kvCFont;
kvCFont& font_16 = *new kvCFont;
kvCFont& font_16b = *new kvCFont;

void fonts_create() {
  static const char* const kFace = "ＭＳ ゴシック";
  // The sign matters to GDI: a negative height asks for the character height, a positive one for
  // the whole cell including its internal leading.
  if (!font_16.IsValid()) font_16.Create(-16, 600, kFace);
  if (!font_16b.IsValid()) font_16b.Create(-16, 600, kFace);
  if (!font_14.IsValid()) font_14.Create(14, 600, kFace);
  if (!font_12.IsValid()) font_12.Create(12, 600, kFace);
}

// ---- ClsDlgBack --------------------------------------------------------------------

bool ClsDlgBack::Load(const char* path) {
  // Freeing first drops the work and clean copies of an earlier picture; otherwise work() would go
  // on returning the old one.
  Free();
  try {
    shared_ = kvCBitmap().LoadShared(path, 0);
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    // The error is thrown as a pointer, so whoever catches it has to delete it.
    delete e;
    // A picture that cannot be loaded leaves the object empty.
    Free();
    return false;
  }
  loaded_ = true;
  // A null result without an error still counts as loaded, with size 0 x 0; work() then wraps a
  // null handle.
  const SIZE s = shared_ ? shared_->GetSize() : SIZE{0, 0};
  width_ = s.cx;
  height_ = s.cy;
  return true;
}

void ClsDlgBack::Free() {
  delete work_;
  delete clean_;
  work_ = nullptr;
  clean_ = nullptr;
  // Gives up this object's reference only; other holders of the shared picture keep it.
  shared_.reset();
  loaded_ = false;
  width_ = 0;
  height_ = 0;
}

// Const because the copy is made on demand into a mutable member. The result can be non-null and
// still hold no bitmap, so callers test IsValid as well.
kvCBitmap* ClsDlgBack::work() const {
  if (work_ == nullptr && loaded_) {
    HBITMAP copy = nullptr;
    try {
      if (shared_) copy = kvCBitmap::Copy(*shared_);
    } catch (kvCError* e) {
      e->Report(GetActiveWindow(), nullptr);
      delete e;  // no room for the copy: nothing is drawn into it
    }
    // Wrapped even when the copy failed: work_ is then set, so later calls neither try again nor
    // report the error again.
    work_ = new kvCBitmap(copy);
  }
  return work_;
}

// After this call the clean picture comes from clean_ and the cached one is let go. The work copy
// has to be taken before that, since work() can copy only from shared_.
kvCBitmap* ClsDlgBack::GetClean() const {
  if (clean_ == nullptr && loaded_) {
    work();  // the work copy is taken from the shared picture first
    HBITMAP copy = nullptr;
    try {
      if (shared_) copy = kvCBitmap::Copy(*shared_);
    } catch (kvCError* e) {
      delete e;  // no room for the copy: the restores find nothing to draw
    }
    clean_ = new kvCBitmap(copy);
    shared_.reset();
  }
  return clean_;
}

HBITMAP ClsDlgBack::CleanSource() const {
  // At most one of the two sources is in use: GetClean releases shared_ as soon as clean_ is set.
  if (clean_ != nullptr) return clean_->GetHandle();
  return shared_ ? shared_->GetHandle() : nullptr;
}

HBITMAP ClsDlgBack::ShownSource() const { return work_ != nullptr ? work_->GetHandle() : CleanSource(); }

void ClsDlgBack::Fill(HWND window, COLORREF colour, const kvCRect& rect) {
  // A fill of the whole picture leaves nothing of a copy: a work picture
  // not taken yet is then made blank, of the picture's size.
  if (work_ == nullptr && shared_ && rect.Width() == 0) {
    // The screen's context sets the colour format; a bitmap made compatible with a fresh memory
    // context would be monochrome.
    HDC screen = GetDC(nullptr);
    HBITMAP blank = CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    if (blank == nullptr) {
      kvCBitmapError(kvCBitmapError::kCreate, nullptr).Report(GetActiveWindow(), nullptr);
    }
    // Set even if the bitmap could not be made, so that work() below does not copy the picture
    // after all; the validity test then ends the fill.
    work_ = new kvCBitmap(blank);
  }
  kvCBitmap* target = work();
  if (!target || !target->IsValid()) return;
  kvCClientDC client(window);
  kvCMemDC mem(client);
  HGDIOBJ old = mem.SelectObject(target->GetHandle());
  if (rect.Width() == 0) {
    // The far corner passed is the last pixel, for example 639, 479 in a picture of 640 x 480.
    mem.FillBox(0, 0, width_ - 1, height_ - 1, colour);
  } else {
    mem.FillRect(rect, colour);
  }
  // A bitmap can be selected into only one context at a time, so it must be released here before a
  // later paste or paint uses it.
  mem.SelectObject(old);
}

namespace {
kvCRect whole_or(const kvCBitmap* picture, const kvCRect& src) {
  // Only the width decides: a rectangle of width 0 stands for the whole picture whatever its
  // height.
  if (src.Width() != 0) return src;
  const SIZE s = picture->GetSize();
  return kvCRect(0, 0, s.cx, s.cy);
}
bool usable(const kvCBitmap* b) { return b && b->IsValid(); }
}  // namespace

void ClsDlgBack::DrawBitmap(int x, int y, const kvCBitmap* picture, const kvCRect& src) {
  // Calling work() in the test takes the copy if needed, which is why work_ can be used directly
  // afterwards.
  if (!loaded_ || !usable(picture) || !usable(work())) return;
  work_->Paste(x, y, picture->GetHandle(), whole_or(picture, src));
}

void ClsDlgBack::DrawBitmapKeyed(int x, int y, const kvCBitmap* picture, const kvCRect& src, COLORREF key) {
  if (!loaded_ || !usable(picture) || !usable(work())) return;
  work_->PasteTransparent(x, y, picture->GetHandle(), whole_or(picture, src), key);
}

// A part is put back in its own place; the empty rectangle every dialog
// passes restores the whole picture. A work copy not taken yet is the clean
// picture still: nothing to put back.
void ClsDlgBack::Restore(const kvCRect& rect) {
  const HBITMAP clean = CleanSource();
  // Tests the member instead of calling work(), so a restore never causes a copy to be made.
  if (!usable(work_) || clean == nullptr) return;
  const kvCRect src = rect.Width() == 0 ? kvCRect(0, 0, width_, height_) : rect;
  work_->Paste(src.left, src.top, clean, src);
}

// Needs a work copy already taken, as by a preceding Fill; without one it returns and changes
// nothing.
void ClsDlgBack::RestoreKeyed(const kvCRect& rect, COLORREF key) {
  const HBITMAP clean = CleanSource();
  if (!usable(work_) || clean == nullptr) return;
  const kvCRect src = rect.Width() == 0 ? kvCRect(0, 0, width_, height_) : rect;
  work_->PasteTransparent(src.left, src.top, clean, src, key);
}

void ClsDlgBack::Draw(HDC dc, int x, int y) {
  const HBITMAP shown = ShownSource();
  if (shown == nullptr) return;
  kvCDC target;
  target.Attach(dc);
  target.DrawBitmap(x, y, shown, kvCRect(0, 0, width_, height_));
  // The context is only borrowed, so it is detached before the wrapper goes out of scope.
  target.Detach();
}

void ClsDlgBack::Paint(HWND window, int x, int y) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint must run as a pair even when there is no picture: they validate the
  // window, and without them WM_PAINT would keep coming.
  HDC dc = BeginPaint(window, &ps);
  Draw(dc, x, y);
  EndPaint(window, &ps);
}

void ClsDlgBack::PaintStretch(HWND window, const kvCRect& dst) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (const HBITMAP shown = ShownSource()) {
    kvCDC target;
    target.Attach(dc);
    target.StretchBitmap(dst, shown, kvCRect(0, 0, width_, height_));
    target.Detach();
  }
  // Outside the test on purpose, so that the paint is also closed when nothing is shown.
  EndPaint(window, &ps);
}

// ---- texts and numbers -------------------------------------------------------------

namespace {

constexpr int kCell = 8;
// Size of the byte and advance buffers; fit_cells cuts longer requests down to it.
constexpr int kMaxCells = 128;

bool g_cell_log_on = false;
std::vector<CellLogEntry>& cell_log_store() {
  // Created at first use and never destroyed, so it can be used at any point of start-up or exit.
  static std::vector<CellLogEntry>* log = new std::vector<CellLogEntry>;
  return *log;
}
// The text as drawn, without the blanks that pad it to its cells.
void cell_log_add(const char* bytes, int count, int x, int y, COLORREF colour, int height) {
  if (!g_cell_log_on) return;
  // "AB" padded to four cells is recorded as two bytes; a text of blanks alone is recorded as an
  // empty one.
  int n = count;
  while (n > 0 && bytes[n - 1] == ' ') --n;
  // The mask drops the top byte of the colour, so 0x2404040 and 0x404040 are recorded alike.
  cell_log_store().push_back(CellLogEntry{std::string(bytes, static_cast<std::size_t>(std::max(n, 0))), x, y,
                                          colour & 0xFFFFFF, height});
}

// Lead bytes of CP932; the single-byte katakana lie in the gap between the two ranges.
bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

HFONT font_for_height(int height) {
  if (height == 12) return font_12.GetFont();
  if (height == 14) return font_14.GetFont();
  return font_16b.GetFont();
}

// The text, cut or padded to the cells; returns the bytes to draw. A
// double-byte character cut in half by the last cell becomes a blank rather
// than a stray lead byte.
int fit_cells(const char* text, int n, char (&out)[kMaxCells]) {
  // "ABC" in 5 cells gives "ABC" and two blanks, returning 5. Above 128 cells no blanks are added,
  // so "ABC" in 200 returns 3. A null text counts as empty, and the output has no terminating
  // zero.
  const char* t = text ? text : "";
  const int len = static_cast<int>(std::strlen(t));
  bool pad = true;
  if (n > kMaxCells) {
    n = kMaxCells;
    pad = false;
  }
  if (n <= 0) return 0;
  const int take = std::min(len, n);
  std::memcpy(out, t, static_cast<std::size_t>(take));
  int count = take;
  if (pad) {
    std::memset(out + take, ' ', static_cast<std::size_t>(n - take));
    count = n;
  }
  // Walks from the start because a trail byte can have the value of a lead byte; only stepping
  // over whole characters tells them apart. Two double-byte characters in 3 cells keep the first,
  // and the third byte becomes a blank.
  for (int i = 0; i < take; ++i) {
    if (is_lead_byte(static_cast<unsigned char>(out[i]))) {
      if (i + 1 >= take) {
        out[i] = ' ';
        if (!pad) count = i + 1;
      }
      ++i;
    }
  }
  return count;
}

void cells_out(HDC dc, const char* text, int n, int x, int y, COLORREF text_colour, COLORREF back_colour,
               int height, int mode, HFONT font, bool fill) {
  char buf[kMaxCells];
  const int count = fit_cells(text, n, buf);
  const int cells = std::min(n, kMaxCells);
  const COLORREF old_text = SetTextColor(dc, text_colour);
  const COLORREF old_back = SetBkColor(dc, back_colour);
  const int old_mode = SetBkMode(dc, mode);
  SelectObject(dc, font);
  // The clip box covers the requested cells, not the text: 10 cells at x = 100 reach from 100 to
  // 180.
  RECT box{x, y, x + kCell * std::max(cells, 0), y + height};
  if (fill && mode != TRANSPARENT && cells > 0) {
    HBRUSH brush = CreateSolidBrush(back_colour);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    // Without a pen the box loses its right and bottom line: one more each
    // way fills exactly the cells.
    Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1);
    // The brush must be out of the context before it is deleted, as GDI does not delete a selected
    // object properly.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
  }
  cell_log_add(buf, count, x, y, text_colour, height);
  if (count > 0) {
    INT dx[kMaxCells];
    // One advance per byte, so a double-byte character takes two cells, 16 pixels.
    std::fill(dx, dx + count, kCell);
    // The cells are filled already; the text itself goes on without a box.
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &box, buf, static_cast<UINT>(count), dx);
  }
  SetBkMode(dc, old_mode);
  SetBkColor(dc, old_back);
  SetTextColor(dc, old_text);
}

// Unlike cells_out it uses the font's own advances, fills no cells and cuts nothing; `text` must
// not be null.
void text_out(HDC dc, const char* text, int x, int y, COLORREF text_colour, COLORREF back_colour, int mode) {
  const COLORREF old_text = SetTextColor(dc, text_colour);
  const COLORREF old_back = SetBkColor(dc, back_colour);
  const int old_mode = SetBkMode(dc, mode);
  SelectObject(dc, font_14.GetFont());
  cell_log_add(text, static_cast<int>(std::strlen(text)), x, y, text_colour, 14);
  TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
  SetBkMode(dc, old_mode);
  SetBkColor(dc, old_back);
  SetTextColor(dc, old_text);
}

// Widths are clamped so that a formatted number always fits the buffer.
int clamp_width(int width) { return std::clamp(width, 0, 64); }

}  // namespace

void cell_log_on(bool on) {
  g_cell_log_on = on;
  cell_log_store().clear();
}
// Refers to the live log: later drawing adds to it and clearing empties it, so copy what must
// last.
const std::vector<CellLogEntry>& cell_log() { return cell_log_store(); }
void cell_log_clear() { cell_log_store().clear(); }

void draw_text_cells(HDC dc, const char* text, int n, int x, int y, COLORREF text_colour, COLORREF back_colour,
                     int height, int mode) {
  cells_out(dc, text, n, x, y, text_colour, back_colour, height, mode, font_for_height(height), true);
}

void draw_text_cells_tr(HDC dc, const char* text, int n, int x, int y, COLORREF text_colour, int height) {
  HFONT font = height == 14 ? font_14.GetFont() : font_16b.GetFont();
  // Passing the context's own background colour means cells_out leaves that colour as it is.
  const COLORREF back = GetBkColor(dc);
  cells_out(dc, text, n, x, y, text_colour, back, height, TRANSPARENT, font, false);
}

int format_unsigned(char* out, unsigned value, int width, NumAlign align) {
  // Ten digits hold the largest 32-bit value, 4294967295. They are collected lowest first and
  // copied out backwards: 305 in a width of 5, right-aligned, gives two blanks and "305".
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  // A precision of 0 prints no digit for 0.
  if (align == NumAlign::Zero && width == 0 && n == 1 && digits[0] == '0') n = 0;
  // A value longer than the width is not cut: the padding is 0 and all its digits are written, so
  // `out` must have room for them.
  const int pad = std::max(width - n, 0);
  char* p = out;
  if (align != NumAlign::Left) {
    std::memset(p, align == NumAlign::Zero ? '0' : ' ', static_cast<std::size_t>(pad));
    p += pad;
  }
  while (n > 0) *p++ = digits[--n];
  if (align == NumAlign::Left) {
    std::memset(p, ' ', static_cast<std::size_t>(pad));
    p += pad;
  }
  *p = '\0';
  return static_cast<int>(p - out);
}

void draw_num(HDC dc, int value, int width, int x, int y, COLORREF text_colour, COLORREF back_colour, int mode) {
  char buf[80];
  // The length returned, not the width asked for, sets the number of cells: 12345 in a width of 3
  // takes 5 cells, 40 pixels.
  const int len = format_unsigned(buf, static_cast<unsigned>(value), clamp_width(width), NumAlign::Right);
  draw_text_cells(dc, buf, len, x, y, text_colour, back_colour, 16, mode);
}

void draw_num_small(HDC dc, int value, int width, int x, int y, COLORREF text_colour, COLORREF back_colour,
                    int mode) {
  char buf[80];
  format_unsigned(buf, static_cast<unsigned>(value), clamp_width(width), NumAlign::Right);
  text_out(dc, buf, x, y, text_colour, back_colour, mode);
}

int draw_num_fmt(HDC dc, int value, int width, int x, int y, COLORREF text_colour, COLORREF back_colour,
                 int format, int mode) {
  char buf[80];
  const int w = clamp_width(width);
  if (w < 5) {
    // The limit is 10 to the power of the width. In a width of 3 it is 1000, so 999 passes and
    // 1000 draws "***". The check stops below 5; wider fields print all the digits.
    int limit = 1;
    for (int i = 0; i < w; ++i) limit *= 10;
    if (value / limit != 0) {
      std::memset(buf, '*', static_cast<std::size_t>(w));
      buf[w] = '\0';
      text_out(dc, buf, x, y, text_colour, back_colour, mode);
      return -1;
    }
  }
  format_unsigned(buf, static_cast<unsigned>(value), w,
                  format == 0 ? NumAlign::Right : format == 1 ? NumAlign::Zero : NumAlign::Left);
  text_out(dc, buf, x, y, text_colour, back_colour, mode);
  return 0;
}
