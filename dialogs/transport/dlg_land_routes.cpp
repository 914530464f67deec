// The land-transport route list IDD_COM40: every Japanese base the base can
// reach over the roads, with the state of the transport to it; a line opens
// the goods dialog for that destination. Modeless on the main screen: at
// opening it tells the main screen (32761) that a display runs, at closing
// (32760) that it ended, upon which the main screen reopens the base
// command dialog of the base in the route record.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "game_main.h"
#include "order_input.h"
#include "resource_ids.h"
#include "route_record.h"
#include "startup.h"
#include "transport_dialogs.h"
#include "transport_rules.h"
#include "window_message.h"

namespace {

// The list box is 86 pixels high, so five full rows of 16 take 80 of them.
constexpr int kItemHeight = 16;

}  // namespace

// A single object serves each opening, and a non-null hwnd_ means its window is up. The window is
// modeless and outlives Execute, so all that its messages need is kept in members until WM_DESTROY
// clears them.
class ClsDlgCOM40 {
 public:
  ClsDlgCOM40() { instance_ = nullptr; }
  ~ClsDlgCOM40() { instance_ = nullptr; }
  ClsDlgCOM40(const ClsDlgCOM40&) = delete;
  ClsDlgCOM40& operator=(const ClsDlgCOM40&) = delete;

  int Execute(HWND owner, rute_set_st* rs, int mode);
  HWND Window() const { return hwnd_; }
  static INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  void FillList(int selected);
  void DrawItem(const DRAWITEMSTRUCT& d);
  void Choose();

  // The way from the static window procedure to the object. It must be set before the dialog is
  // created, since WM_INITDIALOG arrives inside that call.
  static ClsDlgCOM40* instance_;
  static DlgPlaceMemory place_;
  static ClsPictureDlg back_;

  int base_ = 0;
  int mode_ = 0;
  // Each entry's line holds the list box index of its text, which leads from a selected row back
  // to the entry.
  std::vector<COM40_ENTRY> entries_;
  // Borrowed from the caller: the record must live as long as the window, for WM_DESTROY still
  // reads and writes it.
  rute_set_st* rs_ = nullptr;
  HWND hwnd_ = nullptr;
};

ClsDlgCOM40* ClsDlgCOM40::instance_ = nullptr;
DlgPlaceMemory ClsDlgCOM40::place_;
ClsPictureDlg ClsDlgCOM40::back_;

namespace {

ClsDlgCOM40& com40() {
  static ClsDlgCOM40 object;
  return object;
}

}  // namespace

// Empties and refills the list box and renews each entry's line from the index LB_ADDSTRING
// returns. LB_SETCURSEL sends no LBN_SELCHANGE, so the preselection here doesn't run Choose.
void ClsDlgCOM40::FillList(int selected) {
  HWND list = GetDlgItem(hwnd_, IDC_COM40_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (COM40_ENTRY& e : entries_) {
    const std::string text = com40_line_text(base_, mode_, e);
    e.line = static_cast<int>(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void ClsDlgCOM40::DrawItem(const DRAWITEMSTRUCT& d) {
  // An empty list box asks for its focus mark with itemID -1; there is no text to fetch then.
  if (static_cast<int>(d.itemID) < 0) return;
  char text[128] = {};
  // LB_GETTEXT takes no buffer size, so a line must stay under 128 bytes with its terminator.
  SendMessageA(d.hwndItem, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(text));
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  const COLORREF fill = selected ? GetSysColor(COLOR_HIGHLIGHT) : kDlgWhite;
  const COLORREF ink = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : kDlgBlack;
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(d.hDC, &d.rcItem, brush);
  DeleteObject(brush);
  // The name part is the first 16 bytes, the state (from the colon) the rest.
  char name[17] = {};
  std::memcpy(name, text, 16);
  // A line of 16 bytes or fewer has no state part; one of 20 bytes gives 4 bytes of state.
  const char* state = std::strlen(text) > 16 ? text + 16 : "";
  draw_text_cells_tr(d.hDC, name, 16, d.rcItem.left, d.rcItem.top + 1, ink, 14);
  draw_text_cells_tr(d.hDC, state, 16, d.rcItem.left + 144, d.rcItem.top + 1, ink, 14);
}

// Finds the entry through its stored line, not by using the row as an index. A refusal text ends
// the choice with a message; otherwise the goods dialog runs, its result updates the entries and
// the list is refilled.
void ClsDlgCOM40::Choose() {
  HWND list = GetDlgItem(hwnd_, IDC_COM40_LIST);
  const int line = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  int index = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].line == line) index = static_cast<int>(i);
  if (index < 0) return;
  const COM40_ENTRY e = entries_[static_cast<std::size_t>(index)];
  if (const char* refusal = com40_refusal(base_, e)) {
    WindowMessage(refusal, 0, 1, nullptr, hwnd_);
    return;
  }
  const int c = RunDlgCOM29(hwnd_, base_, e.destination, e.key, e.kind);
  com40_after_goods(base_, mode_, entries_, index, c);
  // The row stays selected if the list still reaches it: with row 4 and only 4 entries left, 4 < 4
  // fails and row 0 is taken.
  FillList(line < static_cast<int>(entries_.size()) ? line : 0);
  InvalidateRect(list, nullptr, TRUE);
}

INT_PTR CALLBACK ClsDlgCOM40::Proc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM40* self = instance_;
  if (!self) return FALSE;
  switch (msg) {
    case WM_INITDIALOG: {
      self->hwnd_ = h;
      const SIZE size = back_.Open(h, "BG_KEIRO.BMP");
      place_.Place(h, size);
      HWND list = GetDlgItem(h, IDC_COM40_LIST);
      MoveWindow(list, 16, 15, 244, 86, TRUE);
      const BS_DATA& b = bs_data_get(self->base_);
      // One byte longer than the field and zeroed, so the name ends properly even when it fills
      // the whole field.
      char name[sizeof b.name + 1] = {};
      std::memcpy(name, b.name, sizeof b.name);
      char title[64];
      std::snprintf(title, sizeof title, self->mode_ == 1 ? "定期輸送路選択 : %s" : "輸送路選択 : %s", name);
      SetWindowTextA(h, title);
      self->FillList(0);
      // Centres the 96-pixel button under the list: a picture 300 wide would put it at x = 102.
      back_.Button(IDC_COM40_CLOSE, "btn_close01.bmp", (back_.PictureSize().cx - 96) / 2, 105, 96, 24);
      ShowWindow(GetDlgItem(h, IDC_COM40_STOP), SW_HIDE);
      // Execute compares this handle with the one CreateDialogParamA returns.
      if (self->rs_) self->rs_->hWndInput = h;
      modeless_dialog_set(h);
      ShowWindow(h, SW_SHOW);
      // Sent, not posted, so the main screen has dealt with the start before the opening goes on.
      if (HWND main = game_main_window()) SendMessageA(main, BTMM_DISP_RECONNOIT_START, 0, 0);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (m) m->itemHeight = kItemHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (d && d->CtlID == IDC_COM40_LIST) {
        self->DrawItem(*d);
      } else {
        dlg_draw_item(h, lparam);
      }
      return TRUE;
    }
    case WM_PAINT: back_.Paint(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_COM40_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE) self->Choose();
          return TRUE;
        case IDC_COM40_CLOSE:
        case IDC_COM40_STOP:
        // Posts WM_CLOSE instead of destroying the window here, so that these ways out also give
        // the main screen its end message.
        case IDCANCEL: PostMessageA(h, WM_CLOSE, 0, 0); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      // Posted, so the main screen takes it up after DestroyWindow below has run WM_DESTROY and
      // reset this object.
      if (HWND main = game_main_window()) PostMessageA(main, BTMM_DISP_RECONNOIT_END, 0, 0);
      DestroyWindow(h);
      return TRUE;
    case WM_DESTROY:
      back_.Close(&place_);
      // Clears the modeless slot only if it still holds this window, so another dialog's entry is
      // left alone. The route record's handle gets the same check.
      if (modeless_dialog_get() == h) modeless_dialog_set(nullptr);
      self->entries_.clear();
      if (self->rs_ && self->rs_->hWndInput == h) self->rs_->hWndInput = nullptr;
      self->rs_ = nullptr;
      // Lets Execute open the list again; it refuses while this handle is set.
      self->hwnd_ = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

// Returns 0 if there is no record, a list is already open, the base is out of range or no
// destination exists, and -1 once creation has been tried. It doesn't wait for a choice.
int ClsDlgCOM40::Execute(HWND owner, rute_set_st* rs, int mode) {
  if (!rs || hwnd_) return 0;
  instance_ = this;
  rs_ = rs;
  base_ = rs->origin;
  mode_ = mode;
  if (base_ < 0 || base_ >= BASE_MAX) return 0;
  entries_ = com40_build_list(base_, mode_);
  if (entries_.empty()) {
    rs_ = nullptr;
    WindowMessage("輸送できる自軍根拠地がありません。", 0, 1, nullptr, owner);
    return 0;
  }
  HWND made = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_COM40), game_main_window(), Proc, 0);
  // WM_INITDIALOG has already stored its handle in the record by now, so after a normal opening
  // the two are equal.
  if (made != rs->hWndInput) MessageBoxA(owner, "hDlg != rute_set_st->hWndInput", "ClsDlgCOM40::Execute()", MB_OK);
  return -1;
}

int RunDlgCOM40(HWND owner, rute_set_st* rs, int mode) { return com40().Execute(owner, rs, mode); }

// Null while no list is open.
HWND com40_window() { return com40().Window(); }
