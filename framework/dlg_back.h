// Dialog backgrounds and the cell drawing of texts and numbers.
//
// A dialog paints itself from its background picture, held twice: the work
// copy takes the texts, numbers, icons and highlights the dialog draws; the
// clean copy as loaded restores it. The work copy is taken when something
// is first drawn into it; until then the dialog paints the clean picture. Texts and numbers go into fixed cells of
// 8 pixels per byte so that columns line up with the printed frames of the
// background whatever the font does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kv_gdi.h"

// The fonts made at start-up; the text functions pick one by cell height.
// They live for the whole run and are never destroyed at exit, when the
// layer that holds their handles may be gone already.
extern kvCFont& font_12;
extern kvCFont& font_14;
extern kvCFont& font_16;
extern kvCFont& font_16b;

// Makes the four fonts ("ＭＳ ゴシック", weight 600): font_16 and font_16b
// with character height 16, font_14 and font_12 with cell heights 14 and 12.
// A font made already stays; the dialogs call it before they draw, so that
// they also work where start-up has not run (tools, tests).
void fonts_create();

class ClsDlgBack {
 public:
  ClsDlgBack() = default;
  explicit ClsDlgBack(const char* path) { Load(path); }
  ~ClsDlgBack() { Free(); }
  ClsDlgBack(const ClsDlgBack&) = delete;
  ClsDlgBack& operator=(const ClsDlgBack&) = delete;

  // Loads the picture, shared with the picture cache: the work copy of its
  // own is taken at the first drawing into it (a fill, a bitmap, GetWork),
  // the clean one when GetClean asks for it. A picture that cannot be loaded
  // is reported on the active window and leaves the object empty.
  bool Load(const char* path);
  void Free();
  SIZE GetSize() const { return SIZE{width_, height_}; }
  bool IsEmpty() const { return !loaded_; }

  // Solid fill of the work picture, right and bottom included; a rectangle
  // of width 0 means the whole picture.
  void Fill(HWND window, COLORREF colour, const kvCRect& rect);
  // Another picture's source rectangle (width 0: all of it) into the work
  // picture at (x, y); the keyed form skips the key colour.
  void DrawBitmap(int x, int y, const kvCBitmap* picture, const kvCRect& src);
  void DrawBitmapKeyed(int x, int y, const kvCBitmap* picture, const kvCRect& src, COLORREF key);
  // The clean picture back to (0, 0) of the work picture. The keyed form
  // leaves the work picture showing through the key colour, so that a Fill
  // followed by RestoreKeyed colours the background's transparent areas.
  void Restore(const kvCRect& rect);
  void RestoreKeyed(const kvCRect& rect, COLORREF key);
  // The whole work picture to (x, y) of the context.
  void Draw(HDC dc, int x, int y);
  // WM_PAINT handlers.
  void Paint(HWND window, int x, int y);
  void PaintStretch(HWND window, const kvCRect& dst);

  // The work picture to draw into (taken now if it was not yet); null when
  // nothing is loaded.
  kvCBitmap* GetWork() const { return work(); }
  // The clean copy as a picture of its own, made at the first call: until
  // then the restores read the picture the cache keeps.
  kvCBitmap* GetClean() const;
  // The clean picture to blit from, never to draw into (shared with the
  // picture cache until GetClean is called); null when there is none.
  HBITMAP CleanSource() const;

 private:
  // The work copy, taken from the shared picture at the first call.
  kvCBitmap* work() const;
  // What Draw and Paint show: the work copy, or the clean picture while no
  // work copy was taken.
  HBITMAP ShownSource() const;

  mutable kvCBitmap* work_ = nullptr;
  mutable kvCBitmap* clean_ = nullptr;
  mutable std::shared_ptr<const kvCPicture> shared_;
  bool loaded_ = false;
  int width_ = 0;
  int height_ = 0;
};

// `n` cells of 8 pixels (at most 128) from (x, y), `height` high: the text
// cut or padded with blanks to n bytes. Unless the mode is TRANSPARENT the
// cells are first filled with the background colour. Font by height: 12
// font_12, 14 font_14, any other font_16b.
void draw_text_cells(HDC dc, const char* text, int n, int x, int y, COLORREF text_colour, COLORREF back_colour,
                     int height, int mode);
// Always transparent; height 14 selects font_14, any other font_16b.
void draw_text_cells_tr(HDC dc, const char* text, int n, int x, int y, COLORREF text_colour, int height);
// The decimal digits of `value` in a field of `width` (at most 64)
// characters: right-aligned after blanks ("%*u"), after zeros ("%*.*u" of
// that width and precision: no digit for 0 in a width of 0) or left-aligned
// before blanks ("%-*u"). `out` takes the field and a terminating zero;
// returns the field's length.
enum class NumAlign { Right, Zero, Left };
int format_unsigned(char* out, unsigned value, int width, NumAlign align);
// "%*u" in as many 16-high cells as it has characters.
void draw_num(HDC dc, int value, int width, int x, int y, COLORREF text_colour, COLORREF back_colour, int mode);
// "%*u" in font_14.
void draw_num_small(HDC dc, int value, int width, int x, int y, COLORREF text_colour, COLORREF back_colour,
                    int mode);
// In font_14: format 0 right-aligned with blanks, 1 zero-padded, any other
// left-aligned. A width below 5 that the value does not fit draws that many
// asterisks and returns -1; otherwise 0.
int draw_num_fmt(HDC dc, int value, int width, int x, int y, COLORREF text_colour, COLORREF back_colour,
                 int format, int mode);

// The cell log: while it is on, every text and number the functions above
// draw is recorded (the text without its padding blanks, the place, the
// colour and the cell height), so that a test can read a panel as texts at
// places. Turning it on or off empties it.
struct CellLogEntry {
  std::string text;
  int x = 0;
  int y = 0;
  COLORREF colour = 0;
  int height = 16;
};
void cell_log_on(bool on);
const std::vector<CellLogEntry>& cell_log();
void cell_log_clear();
