/*
 * Lays out, fills, draws and drives an owner-drawn list over a bitmap. A dialog procedure is
 * expected to call scn_sel_setup, then scn_sel_fill, and to pass its messages to scn_sel_message,
 * which returns whether it took the message and puts the procedure's own result into *result. What
 * differs between dialogs goes through the function pointers of ScnSelKit, each of which may be
 * null. The drawing functions depend on kit.back, which is loaded in the set-up and freed at
 * WM_DESTROY.
 */
#include "scn_sel_kit.h"

#include <cstring>
#include <string>

#include "dlg_common.h"
#include "kv_control.h"
#include "resource_ids.h"

namespace {

// These place the list and also locate the piece of picture behind each row, so the list and its
// background move together.
constexpr int kListX = 107, kListY = 18;     // the list's place in the picture
constexpr RECT kDescRect{22, 99, 460, 154};  // the description box
// A row is a line of the 16-pixel font: its characters and a pixel above
// and below, so that the titles of neighbouring rows never touch.
constexpr int kRowH = 18;

}  // namespace

bool scn_sel_setup(HWND dialog, ScnSelKit& kit) {
  fonts_create();
  HWND list = GetDlgItem(dialog, IDC_SHELL_LIST);
  HWND edit = GetDlgItem(dialog, IDC_SCN_DESC);
  HWND ok = GetDlgItem(dialog, IDOK);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  // Only the first missing control is named. IDC_SCN_RESUME is not among the required ones, and
  // the font loop below skips it when it is absent.
  const char* missing = !list ? "hWnd_LIST1 == NULL" : !edit ? "hWnd_EDIT1 == NULL" : !ok ? "hWnd_OK == NULL"
                        : !cancel ? "hWnd_CANCEL == NULL" : nullptr;
  if (missing) {
    MessageBoxA(dialog, missing, "SCNSEL", MB_OK);
    return false;
  }
  for (HWND w : {dialog, list, edit, ok, cancel, GetDlgItem(dialog, IDC_SCN_RESUME)})
    if (w) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), 0);
  const SIZE size = dlg_back_load(dialog, kit.back, "SCINARIO.BMP");
  // The edit control stays hidden; scn_sel_desc_draw puts the description into the picture
  // instead.
  ShowWindow(edit, SW_HIDE);
  const TEXTMETRICA tm = dlg_font16_metrics(dialog);
  const int H = tm.tmHeight, W = tm.tmMaxCharWidth;

  const int width = size.cx, height = size.cy;
  RECT screen{};
  GetClientRect(GetDesktopWindow(), &screen);
  // Rounds the centred x to the nearest multiple of 8: 390 becomes 394 / 8 = 49, then 392.
  const int x = (((screen.right - width) / 2 + 4) / 8) * 8;
  const int y = (screen.bottom - height) / 2;
  MoveWindow(dialog, x, y, width, height, FALSE);
  // Room for 15 full-width characters beside the scroll bar: with W 16 it is 240 + 4 + 12 = 256
  // pixels plus the bar. The height shows four rows.
  const int list_w = GetSystemMetrics(SM_CXVSCROLL) + 15 * W + W / 4 + 12;
  MoveWindow(list, kListX, kListY, list_w, 4 * kRowH, FALSE);
  MoveWindow(edit, (kit.back.GetSize().cx - (25 * W + 6)) / 2, 6 * H + 4, 25 * W + 6, 3 * H + 6, FALSE);
  // A list with fixed row height sends WM_MEASUREITEM while it is created, before WM_INITDIALOG,
  // so the height is set here again.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowH);

  kit.ref = std::make_unique<kvCWindowRef>(dialog);
  dlg_bitmap_button(kit.ref.get(), IDOK, "scinario_btn01.bmp", 32, 170, 192, 32);
  dlg_bitmap_button(kit.ref.get(), IDCANCEL, "scinario_btn02.bmp", 268, 170, 192, 32);
  return true;
}

void scn_sel_fill(HWND dialog, int count, int max, const std::function<const char*(int)>& title) {
  HWND list = GetDlgItem(dialog, IDC_SHELL_LIST);
  HWND hidden = GetDlgItem(dialog, IDC_SCN_LIST_HIDDEN);
  for (int i = 0; i < count; ++i) {
    const char* t = title(i);
    // The copy supplies a terminator, as a title that fills all `max` bytes may have none.
    // title(i) must not return null.
    const std::string text(t, strnlen(t, static_cast<std::size_t>(max)));
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (hidden) {
      // A sorting list may insert the text elsewhere, so the number is attached at the index the
      // list returns and not at i.
      const LRESULT at = SendMessageA(hidden, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageA(hidden, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so kit.changed does not run for this first row.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void scn_sel_row_draw(const ScnSelKit& kit, const DRAWITEMSTRUCT& di, const char* title, int max) {
  const RECT& r = di.rcItem;
  if (HBITMAP clean = kit.back.CleanSource()) {
    HDC mem = CreateCompatibleDC(di.hDC);
    HGDIOBJ old = SelectObject(mem, clean);
    BitBlt(di.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, r.left + kListX, r.top + kListY, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  HGDIOBJ old_font = SelectObject(di.hDC, font_16.GetFont());
  SetTextColor(di.hDC, RGB(255, 255, 255));
  SetBkMode(di.hDC, TRANSPARENT);
  TextOutA(di.hDC, r.left, r.top + 1, title, static_cast<int>(strnlen(title, static_cast<std::size_t>(max))));
  SelectObject(di.hDC, old_font);
  if (di.itemState & ODS_SELECTED) {
    // One pixel column and one pixel line stay uninverted at the right and bottom, which sets the
    // bar off from the next row.
    RECT inv{r.left, r.top, r.right - 1, r.bottom - 1};
    InvertRect(di.hDC, &inv);
  }
}

// Draws into the work bitmap, then invalidates the box and updates the window at once. The lines
// lie at y 101, 119 and 137, all inside kDescRect. None of the three pointers may be null.
void scn_sel_desc_draw(HWND dialog, ScnSelKit& kit, const char* const lines[3]) {
  if (kit.back.IsEmpty()) return;
  kit.back.Restore(kvCRect(kDescRect.left, kDescRect.top, kDescRect.right, kDescRect.bottom));
  kvCBitmap* work = kit.back.GetWork();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bmp = SelectObject(dc, work->GetHandle());
  HGDIOBJ old_font = SelectObject(dc, font_16.GetFont());
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < 3; ++i) {
    const char* line = lines[i];
    const int n = static_cast<int>(strnlen(line, 50));
    // Stops at the first line break within those 50 bytes: "ab\r\ncd" draws "ab".
    int len = 0;
    while (len < n && line[len] != '\r' && line[len] != '\n') ++len;
    TextOutA(dc, 33, 101 + 18 * i, line, len);
  }
  SelectObject(dc, old_font);
  SelectObject(dc, old_bmp);
  DeleteDC(dc);
  InvalidateRect(dialog, &kDescRect, FALSE);
  UpdateWindow(dialog);
}

bool scn_sel_message(HWND dialog, ScnSelKit& kit, UINT msg, WPARAM wparam, LPARAM lparam, INT_PTR* result) {
  switch (msg) {
    case WM_PAINT:
      kit.back.Paint(dialog, 0, 0);
      *result = TRUE;
      return true;
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (mi->CtlID != IDC_SHELL_LIST) return false;
      mi->itemHeight = kRowH;
      *result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (di->CtlID == IDC_SHELL_LIST) {
        // An item number of -1 means an empty list that is only drawing its focus, so there is no
        // row to pass on.
        if (di->itemID != static_cast<UINT>(-1) && kit.row) kit.row(*di);
        *result = TRUE;
      } else {
        *result = dlg_draw_item(dialog, lparam);
      }
      return true;
    }
    case WM_CTLCOLORLISTBOX:
      // For this message the dialog procedure's result is the brush itself, not TRUE. The null
      // brush leaves the list unpainted so that the picture shows through.
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      *result = reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      return true;
    case WM_RBUTTONUP:
      *result = TRUE;
      return true;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SHELL_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE) {
            const int row = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_SHELL_LIST), LB_GETCURSEL, 0, 0));
            if (kit.changed) kit.changed(dialog, row);
          } else if (HIWORD(wparam) == LBN_DBLCLK) {
            if (kit.chosen) kit.chosen(dialog);
          }
          break;
        case IDOK:
          // Nothing here ends the dialog on a choice; that is left to kit.chosen.
          if (kit.chosen) kit.chosen(dialog);
          break;
        case IDCANCEL:
          EndDialog(dialog, 0);
          break;
        default:
          // Other commands are reported as not taken, with *result untouched, so the calling
          // procedure can handle them.
          return false;
      }
      *result = TRUE;
      return true;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      *result = TRUE;
      return true;
    case WM_DESTROY:
      kit.back.Free();
      *result = TRUE;
      return true;
    default:
      return false;
  }
}
