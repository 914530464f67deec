/*
 * Asks the player in a modal list dialog which of several units is meant, and hands back its index
 * in the list, or -1 for a cancel. The WindowCOM47 functions build a dialog object on the stack
 * and call Run, which publishes it through g_current so that the plain dialog procedures can pass
 * their messages on to it. Init fills the list box, selection_ follows the player's row, and End
 * stores the result before the dialog closes. Run puts the former g_current back, so one such
 * dialog may open above another.
 */
#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_picture.h"
#include "game_main.h"
#include "helpers.h"
#include "resource_ids.h"
#include "unit_choice.h"

namespace {

ClsDlgCOM47* g_current = nullptr;


// With no current object the message is left to the dialog manager's default handling.
INT_PTR CALLBACK DlgCOM47(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM47* d = ClsDlgCOM47::current();
  return d ? d->Message(dialog, msg, wparam, lparam) : FALSE;
}

// The bombing-target choice: the same dialog with its own procedure, which
// checks its parameter block.
INT_PTR CALLBACK DlgCOM47_2(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM47* d = ClsDlgCOM47::current();
  // Without a list nothing is filled in: Cancel closes the dialog at once and Run returns -1.
  if (msg == WM_INITDIALOG && lparam == 0) {
    MessageBoxA(dialog, "lParam = NULL", "DlgCOM47_2():WM_INITDIALOG", MB_OK);
    if (d) d->Cancel(dialog);
    return TRUE;
  }
  return d ? d->Message(dialog, msg, wparam, lparam) : FALSE;
}

}  // namespace

struct ClsDlgCOM47::Picture {
  ClsPictureDlg dlg;
};

ClsDlgCOM47::ClsDlgCOM47(const CLICK_UNIT_LIST* list, std::string caption)
    : list_(list), caption_(std::move(caption)), picture_(new Picture) {}

ClsDlgCOM47::~ClsDlgCOM47() {
  if (g_current == this) g_current = outer_;
  delete picture_;
}

ClsDlgCOM47* ClsDlgCOM47::current() { return g_current; }

// Messages reach the procedure before DialogBoxParamA returns, so the object must be current and
// its result preset first. The dialog's own return value is ignored: result_ counts, and it stays
// -1 if the dialog could not be created.
int ClsDlgCOM47::Run(HWND owner, DLGPROC proc, LPARAM param) {
  outer_ = g_current;
  g_current = this;
  result_ = -1;
  selection_ = 0;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM47), owner, proc, param);
  g_current = outer_;
  return result_;
}

std::string ClsDlgCOM47::EntryName(const CLICK_UNIT& unit) {
  CampaignState& c = campaign();
  switch (unit.kind) {
    case CLICK_BASE:
      if (unit.index >= 0 && unit.index < BASE_MAX) return field_text(c.base[unit.index].name);
      break;
    case CLICK_TF:
      if (unit.index >= 0 && unit.index < TF_MAX) {
        const TF_DATA& tf = c.tf[side_of(unit.side)][unit.index];
        return field_text(tf.name);
      }
      break;
    case CLICK_SF:
      // Submarine fleets are looked up on side 0, whatever the unit's side says.
      if (unit.index >= 0 && unit.index < SF_MAX) return field_text(c.sf[0][unit.index].name);
      break;
    default: break;
  }
  return std::string();
}

void ClsDlgCOM47::Init(HWND dialog) {
  HFONT font = font_16.GetFont();
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  HWND box = GetDlgItem(dialog, IDC_COM47_LIST);
  SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const SIZE size = picture_->dlg.Open(dialog, "com47.bmp");
  dlg_centre(dialog, size.cx, size.cy);
  MoveWindow(box, 17, 16, 242, 84, TRUE);
  picture_->dlg.Button(IDOK, "btn_decision01.bmp", 30, 105, 96, 24);
  picture_->dlg.Button(IDCANCEL, "btn_cancel01.bmp", 156, 105, 96, 24);
  SetWindowTextA(dialog, caption_.c_str());
  if (list_) {
    // A unit whose name comes back empty still gets a row, so the rows stay as many as the units.
    for (int i = 0; i < list_->count; ++i) {
      const std::string name = EntryName(list_->click_unit[i]);
      SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
  }
  SendMessageA(box, LB_SETCURSEL, 0, 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the first row is recorded by hand; OK pressed straight
  // away then returns 0.
  selection_ = 0;
  SetFocus(box);
}

void ClsDlgCOM47::End(HWND dialog, int result) {
  result_ = result;
  EndDialog(dialog, result == -1 ? IDCANCEL : IDOK);
}

void ClsDlgCOM47::Cancel(HWND dialog) { End(dialog, -1); }

int ClsDlgCOM47::OnQueryNewPalette(HWND dialog) {
  if (!palette_) return 0;
  HDC dc = GetDC(dialog);
  HPALETTE old = SelectPalette(dc, palette_, FALSE);
  const UINT changed = RealizePalette(dc);
  SelectPalette(dc, old, FALSE);
  ReleaseDC(dialog, dc);
  if (changed) InvalidateRect(dialog, nullptr, TRUE);
  return static_cast<int>(changed);
}

void ClsDlgCOM47::OnPaletteChanged(HWND dialog, HWND changer) {
  // A change this dialog caused itself is skipped, or realizing the palette would keep answering
  // its own message.
  if (changer != dialog) OnQueryNewPalette(dialog);
}

INT_PTR ClsDlgCOM47::Message(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG:
      Init(dialog);
      // FALSE keeps the focus that Init gave the list box.
      return FALSE;
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      picture_->dlg.Paint();
      return TRUE;
    case WM_QUERYNEWPALETTE:
      return OnQueryNewPalette(dialog);
    case WM_PALETTECHANGED:
      OnPaletteChanged(dialog, reinterpret_cast<HWND>(wparam));
      return TRUE;
    case WM_CLOSE:
      Cancel(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_COM47_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE) {
            const LRESULT sel = SendMessageA(GetDlgItem(dialog, IDC_COM47_LIST), LB_GETCURSEL, 0, 0);
            // LB_GETCURSEL is negative when no row is selected; the last valid row then stays.
            if (sel >= 0) selection_ = static_cast<int>(sel);
          } else if (HIWORD(wparam) == LBN_DBLCLK) {
            End(dialog, selection_);
          }
          return TRUE;
        case IDOK: End(dialog, selection_); return TRUE;
        case IDCANCEL: Cancel(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      picture_->dlg.Close(nullptr);
      return TRUE;
    default:
      return FALSE;
  }
}

int WindowCOM47(CLICK_UNIT_LIST* list) {
  // A missing or empty list gives 0 just as a single unit does, so a caller whose list may be
  // empty must still compare the answer with count.
  if (list == nullptr || list->count <= 1) return 0;
  ClsDlgCOM47 dialog(list, "操作対象選択");
  return dialog.Run(game_main_window(), DlgCOM47, reinterpret_cast<LPARAM>(list));
}

int WindowCOM47_2(CLICK_UNIT_LIST* list, int formation) {
  // One unit gives 0 without a question, an empty list gives -1. A null list goes on to the
  // dialog, whose procedure reports it.
  if (list != nullptr && list->count <= 1) return list->count - 1;
  char caption[64];
  std::snprintf(caption, sizeof caption, "第 %d 飛行隊編 爆撃目標選択", formation + 1);
  ClsDlgCOM47 dialog(list, caption);
  return dialog.Run(game_main_window(), DlgCOM47_2, reinterpret_cast<LPARAM>(list));
}

// Opens the dialog even for a single entry, and on the caller's window instead of the main screen.
int WindowCOM47Anchored(HWND owner, CLICK_UNIT_LIST* list) {
  ClsDlgCOM47 dialog(list, "停泊艦隊選択");
  return dialog.Run(owner, DlgCOM47, reinterpret_cast<LPARAM>(list));
}
