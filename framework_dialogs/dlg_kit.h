// The kit of the command and information screens: what every one of them
// does the same way, so that a screen only says what it shows.
//
//   - panels: a part of the background is redrawn by filling it with the
//     button face and copying the clean picture back over it, skipping the
//     key colour; texts and figures then go on in white, transparently, in
//     8-pixel cells, and a figure too wide for its cells shows asterisks;
//   - the colours of rows and ships;
//   - one row list: a table of row rectangles with a hit test, the row
//     under the mouse inverted, the scroll bar and the wheel;
//   - the box of a missing parameter block, and the rule that a dialog the
//     player closes never ends with 0 (0 is what an opener reads as "the
//     dialog could not be run");
//   - the Shift+Ctrl+Alt test of the developer cells;
//   - the three small handlers of the dialog objects.
//
// See framework_dialogs/README.md ("The dialog kit") for a dialog built
// on it.
#pragma once

#include <functional>

#include "dlg_modal.h"
#include "dlg_picture.h"
#include "platform/win32.h"

// ---- colours --------------------------------------------------------------------

constexpr COLORREF kDlgKey = RGB(213, 204, 187);      // left out when the clean picture goes back
constexpr COLORREF kDlgWhite = RGB(255, 255, 255);    // texts, rows that may be chosen
constexpr COLORREF kDlgGrey = RGB(100, 100, 100);     // rows that may not
constexpr COLORREF kDlgCyan = RGB(0, 255, 255);       // a lightly damaged ship (0xFFFF00)
constexpr COLORREF kDlgRed = RGB(255, 0, 0);          // medium damage or worse (0x0000FF)
constexpr COLORREF kDlgMajor = 0x4080FF;              // the name of a major base
constexpr COLORREF kDlgBlack = RGB(0, 0, 0);

// The colour of a ship by its state (SHIP_DATA +0 bits 9-11): white intact,
// cyan light damage, red medium damage or worse.
COLORREF dlg_ship_colour(int state);

// The end value of a dialog the player closed (close box, right button,
// close button). Never 0: an opener reads 0 as a dialog that could not run.
constexpr INT_PTR kDlgClosed = IDCANCEL;

// ---- panels ---------------------------------------------------------------------

// Redraws `rect` (right and bottom excluded) of the work copy: button-face
// fill, then the clean picture back except its key-colour pixels. Draw on
// a DlgBackCanvas made without restoring afterwards, then Invalidate.
void dlg_panel_clear(ClsPictureDlg& dialog, const RECT& rect);

// White (or `colour`) text in `cells` cells at (x, y), transparent; the
// height picks the font (16 font_16b, 14 font_14, 12 font_12).
void dlg_text(HDC dc, const char* text, int cells, int x, int y, COLORREF colour = kDlgWhite, int height = 16);
// A figure right-aligned in `cells` cells; negative figures keep their
// sign; one that needs more cells than it has shows `cells` asterisks.
void dlg_num(HDC dc, long long value, int cells, int x, int y, COLORREF colour = kDlgWhite, int height = 16);
// The text of dlg_num, for tests and for callers that add to it.
std::string dlg_num_text(long long value, int cells);

// ---- the row list ---------------------------------------------------------------

// Rows of one pane: row r reacts in x left..right, y top + pitch r ..
// top + pitch r + height - 1, both edges included; the mark inverts that
// rectangle. Rows past the count are none. The list scrolls by its scroll
// bar (range 0..count-1, a page of the visible rows, disabled when all
// fit) and by the wheel over its rows, one row per notch, a wheel turned
// away from the player scrolling up; the first row stays within
// 0..count-rows.
struct DlgRowLayout {
  int left = 0;
  int top = 0;
  int right = 0;
  int pitch = 18;
  int height = 18;
  int rows = 1;        // rows visible at once
  int scroll_id = 0;   // the scroll bar's control id, 0 for none
};

class DlgRowList {
 public:
  DlgRowList() = default;
  explicit DlgRowList(const DlgRowLayout& layout) : layout_(layout) {}

  void SetLayout(const DlgRowLayout& layout) { layout_ = layout; }
  const DlgRowLayout& Layout() const { return layout_; }

  // A new count: the first row back to 0 (or clamped when `keep_first`),
  // the mark forgotten, the scroll bar of `dialog` set.
  void SetCount(HWND dialog, int count, bool keep_first = false);
  int Count() const { return count_; }
  int First() const { return first_; }
  // The largest first row: count - rows, at least 0.
  int LastFirst() const;
  bool AllFit() const { return count_ <= layout_.rows; }

  // The visible row (0..rows-1) at a client point, -1 when none or past
  // the count.
  int HitRow(POINT client) const;
  // The same as an index into the list (first + row), -1 when none.
  int HitItem(POINT client) const;
  // Whether the point is over the pane's rows at all (rows past the count
  // included): where the wheel scrolls.
  bool OverRows(POINT client) const;
  // The rectangle of visible row r, right and bottom excluded.
  RECT RowRect(int r) const;

  // The marked (inverted) row, -1 none.
  int Mark() const { return mark_; }
  // Moves the mark to the row under the point; the row left is restored.
  // Draws on the work copy of `dialog` and invalidates it. True when the
  // mark moved.
  bool MouseMove(ClsPictureDlg& dialog, POINT client);
  // Takes the mark away (restoring the row) / forgets it without drawing
  // (after the pane was redrawn from the clean picture).
  void ClearMark(ClsPictureDlg& dialog);
  void ForgetMark() { mark_ = -1; }
  // Inverts the marked row on a canvas: call after redrawing the pane.
  void DrawMark(HDC dc) const;

  // WM_VSCROLL: line, page, thumb. True when the first row changed (the
  // bar's position is set; the caller repaints).
  bool OnVScroll(HWND dialog, WPARAM wparam);
  // WM_MOUSEWHEEL (the point in screen coordinates as the message has
  // it): one row per notch while the pointer is over the rows.
  bool OnWheel(HWND dialog, WPARAM wparam, LPARAM lparam);
  // Sets the first row (clamped) and the bar; true when it changed.
  bool ScrollTo(HWND dialog, int first);

 private:
  void UpdateBar(HWND dialog) const;

  DlgRowLayout layout_;
  int count_ = 0;
  int first_ = 0;
  int mark_ = -1;
};

// The messages a one-list dialog answers the same way: owner-drawn
// buttons, WM_PAINT, the mark under the mouse, the scroll bar and the wheel
// (`repaint` redraws the rows when the first row moved) and the right
// button (closed). True when the message was one of them.
bool dlg_list_message(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam, ClsPictureDlg& picture, DlgRowList& list,
                      const std::function<void()>& repaint);

// The messages every picture dialog answers the same way: owner-drawn
// buttons, WM_PAINT (the work copy to the window) and WM_DESTROY (the
// place remembered, the pictures freed). True when the message was one of
// them.
bool dlg_picture_message(HWND dialog, UINT msg, LPARAM lparam, ClsPictureDlg& picture, DlgPlaceMemory* place);

// The inverted rectangle of a list row, on a canvas.
void dlg_invert(HDC dc, const RECT& rect);

// ---- parameter block, close, keys -----------------------------------------------

// A dialog whose parameter block is missing: the box `text` (as a rule
// "lParam = NULL") captioned `caption` (as "DlgICH03():WM_INITDIALOG") on
// the dialog, and the dialog ends with 0. Returns FALSE for WM_INITDIALOG.
BOOL dlg_param_missing(HWND dialog, const char* caption, const char* text = "lParam = NULL");
// Ends the dialog as closed by the player (kDlgClosed).
void dlg_end_closed(HWND dialog);
// The endings of a dialog that keeps a result: the button `decide` ends it
// with result 1, the cancel key and the close box with result 0 as closed.
// True when the message was one of them.
bool dlg_decide_or_close(HWND dialog, UINT msg, WPARAM wparam, int decide, int* result);

// Shift, Ctrl and Alt all held, read at the moment of the message (the
// developer cells of some screens become editable).
bool dlg_edit_keys_held();

// The client point of a mouse message's lParam.
POINT dlg_mouse_point(LPARAM lparam);

// ---- dialog objects -------------------------------------------------------------

// A dialog object whose first member is its background picture: paints the
// picture on WM_PAINT when it is loaded (else validates the window).
void dlg_obj_back_paint(ClsDlgBack* back, HWND window);
// Ends the dialog with IDOK when `id` is 1105; true then.
bool dlg_obj_close_cmd(void* object, HWND window, int id);
// Sends WM_CLOSE to the window.
void dlg_obj_close(void* object, HWND window);

// The palette messages (WM_QUERYNEWPALETTE, WM_PALETTECHANGED): at 16 bits
// per pixel there is no palette to realize, so nothing changes: 0.
LRESULT dlg_palette_message(HWND window);
