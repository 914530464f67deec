// The load and save lists on the template LOADGAME: one row picture per
// slot with its number, title, turn and phase and the time of saving; four
// rows visible; OK and cancel below.

#include <memory>
#include <vector>

#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_modal.h"
#include "kv_control.h"
#include "kv_error.h"
#include "kv_gdi.h"
#include "res_path.h"
#include "resource_ids.h"
#include "save_game.h"
#include "save_slots.h"
#include "shell_dialogs.h"
#include "window_message.h"
#include "question.h"

namespace {

// The state of one run of the dialog. It lives on run_slots' stack, and g_slots points to it while
// the modal loop runs. The rows are read before the dialog opens and stay unchanged until it
// closes.
struct SlotDialog {
  bool save = false;
  std::vector<LS_ST> rows;
  int selected = 0;
  ClsDlgBack back;
  std::unique_ptr<kvCBitmap> row_bmp;
  std::unique_ptr<kvCBitmap> row_sel_bmp;
  std::unique_ptr<kvCWindowRef> ref;
  // Points to run_slots' own result. While it is null, before slots_init, DlgSlots ignores all
  // other messages.
  int* result = nullptr;
};
SlotDialog* g_slots = nullptr;

// The height follows the row picture. The 36 is for calls made before that picture is loaded.
int row_height() {
  if (g_slots && g_slots->row_bmp && g_slots->row_bmp->IsValid()) return g_slots->row_bmp->GetHeight();
  return 36;
}

BOOL slots_init(HWND dialog, int* result) {
  SlotDialog& st = *g_slots;
  // The pointer arrives as the dialog's init parameter. Without it there is nowhere to leave the
  // outcome, so the dialog reports it and goes no further.
  if (!result)
    return dlg_param_missing(dialog, st.save ? "DlgSaveGame():WM_INITDIALOG" : "DlgLoadGame():WM_INITDIALOG");
  st.result = result;
  *result = 0;
  st.selected = 0;
  fonts_create();
  const SIZE size = dlg_back_load(dialog, st.back, "LOADSAVE_BG.bmp");
  try {
    st.row_bmp = std::make_unique<kvCBitmap>(ClsResPath(ClsResPath::kBack, "loadsave.bmp"));
    st.row_sel_bmp = std::make_unique<kvCBitmap>(ClsResPath(ClsResPath::kBack, "loadsave2.bmp"));
  } catch (kvCError* e) {
    // The exception is thrown as a pointer, so the handler must delete it. The result was already
    // set to 0, which the caller reads as nothing loaded or saved.
    e->Report(GetActiveWindow(), nullptr);
    delete e;
    EndDialog(dialog, 0);
    return FALSE;
  }
  HWND list = GetDlgItem(dialog, IDC_SHELL_LIST);
  for (HWND w : {dialog, list, GetDlgItem(dialog, IDOK), GetDlgItem(dialog, IDCANCEL)})
    SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), 0);
  const TEXTMETRICA tm = dlg_font16_metrics(dialog);
  const int H = tm.tmHeight, W = tm.tmMaxCharWidth;

  const int width = size.cx, height = size.cy;
  dlg_centre(dialog, width, height);

  RECT lw{}, lc{};
  GetWindowRect(list, &lw);
  GetClientRect(list, &lc);
  // The width and height of the list's border, window size less client size. Adding them keeps
  // four whole rows visible: rows of 36 and a border of 4 give 4 * 36 + 4 = 148.
  const int lfx = (lw.right - lw.left) - lc.right, lfy = (lw.bottom - lw.top) - lc.bottom;
  const int list_h = 4 * row_height() + lfy;
  MoveWindow(list, W, H, st.row_bmp->GetWidth() + lfx, list_h, FALSE);
  // A measure message sent before WM_INITDIALOG is turned away by DlgSlots, because the result
  // pointer is still null, so the height is set here.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, row_height());

  st.ref = std::make_unique<kvCWindowRef>(dialog);
  const int G = width;
  const int top = list_h + 2 * H;
  // Splits what is left of each half of the dialog around a third of its width. For a width of 480
  // it is (240 - 160) / 2 = 40, so OK starts at 40 and cancel at 280.
  const int x = (G / 2 - (G / 6) * 2) / 2;
  dlg_bitmap_button(st.ref.get(), IDOK, "btn_decision.bmp", x, top, 104, 28);
  dlg_bitmap_button(st.ref.get(), IDCANCEL, "btn_cancel.bmp", G / 2 + x, top, 104, 28);

  // The strings are empty because draw_row paints the content. It and ask_and_act use the list
  // position as an index into rows, so the list must keep the order of rows.
  for (std::size_t i = 0; i < st.rows.size(); ++i) {
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetWindowTextA(dialog, st.save ? "ゲームの保存" : "戦史ゲームの再開");
  return FALSE;
}

void draw_row(const DRAWITEMSTRUCT& di) {
  SlotDialog& st = *g_slots;
  // An empty list reports item -1 when it wants its focus drawn. The second test keeps a stray
  // index out of rows.
  if (di.itemID == static_cast<UINT>(-1) || di.itemID >= st.rows.size()) return;
  const LS_ST& row = st.rows[di.itemID];
  const bool selected = (di.itemState & ODS_SELECTED) != 0;
  if (di.itemAction & ODA_DRAWENTIRE) {
    ls_line_draw(di.hDC, row, di.rcItem.left, di.rcItem.top, st.row_bmp->GetHandle());
    if (selected) ls_line_draw(di.hDC, row, di.rcItem.left, di.rcItem.top, st.row_sel_bmp->GetHandle());
  } else {
    ls_line_draw(di.hDC, row, di.rcItem.left, di.rcItem.top,
                 selected ? st.row_sel_bmp->GetHandle() : st.row_bmp->GetHandle());
  }
}

// Asks first, and any answer but yes leaves the dialog open with the selection kept. After yes the
// dialog closes whether or not the file work succeeded, and the result, 1 or 0, tells which.
void ask_and_act(HWND dialog, bool with_failure_box) {
  SlotDialog& st = *g_slots;
  if (st.rows.empty()) return;
  // LB_GETCURSEL can leave -1 in selected; that and any index past the end mean the first row.
  const int k = st.selected >= 0 && st.selected < static_cast<int>(st.rows.size()) ? st.selected : 0;
  const LS_ST& row = st.rows[static_cast<std::size_t>(k)];
  if (!st.save) {
    if (WindowUNION(dialog, "ロードしますか？", nullptr, 0) != kUnionYes) return;
    *st.result = game_load(row.file) ? 1 : 0;
    EndDialog(dialog, *st.result);
    return;
  }
  if (WindowUNION(dialog, row.used ? "上書きセーブしてもよろしいですか？" : "セーブしますか？", nullptr, 0) != kUnionYes)
    return;
  *st.result = game_save(row.file) ? 1 : 0;
  // OK asks for this box and a double-click does not; both close with 0 after a failed save.
  if (*st.result == 0 && with_failure_box)
    MessageBoxA(dialog, "セーブに失敗しました。", "ERROR", MB_OK | MB_ICONWARNING);
  EndDialog(dialog, *st.result);
}

INT_PTR CALLBACK DlgSlots(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return slots_init(dialog, reinterpret_cast<int*>(lparam));
  // Messages can arrive before WM_INITDIALOG has filled the state, and the cases below use it
  // without further checks.
  if (!g_slots || !g_slots->result) return FALSE;
  SlotDialog& st = *g_slots;
  switch (msg) {
    case WM_PAINT:
      st.back.Paint(dialog, 0, 0);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (mi->CtlID != IDC_SHELL_LIST) return FALSE;
      mi->itemHeight = static_cast<UINT>(row_height());
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (di->CtlID == IDC_SHELL_LIST) {
        if (st.row_bmp) draw_row(*di);
        return TRUE;
      }
      return dlg_draw_item(dialog, lparam);
    }
    case WM_CTLCOLORLISTBOX:
      // The hollow brush and transparent text background let the dialog's picture show through
      // where the list has no row.
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SHELL_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE)
            st.selected = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_SHELL_LIST), LB_GETCURSEL, 0, 0));
          else if (HIWORD(wparam) == LBN_DBLCLK)
            ask_and_act(dialog, false);
          return TRUE;
        case IDOK:
          ask_and_act(dialog, true);
          return TRUE;
        case IDCANCEL:
          *st.result = 0;
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      *st.result = 0;
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      st.back.Free();
      return TRUE;
    default:
      return FALSE;
  }
}

int run_slots(HWND owner, bool save) {
  SlotDialog st;
  st.save = save;
  if (save) {
    st.rows = set_ls_st2();
    // Saving offers a fixed number of slots, used or not, so any other count is treated as a
    // failure to build the list. Loading lists whatever was found and may have fewer rows.
    if (st.rows.size() != SAVE_SLOTS) {
      MessageBoxA(owner, "メモリが確保できません。", "セーブゲーム", MB_OK);
      return 0;
    }
  } else {
    st.rows = set_ls_st();
    // No readable save file (none found, or every one refused): said, and
    // nothing is loaded.
    if (st.rows.empty()) {
      WindowMessage("セーブされたファイルが見つかりません。", 0, 1, nullptr, owner);
      return 0;
    }
  }
  int result = 0;
  // The outcome comes back through result, not through the modal call's return value, so a dialog
  // that could not open also gives 0.
  dlg_run_modal(g_slots, st, IDD_LOADGAME, owner, DlgSlots, reinterpret_cast<LPARAM>(&result));
  return result;
}

}  // namespace

int WindowLoadGame(HWND owner) { return run_slots(owner, false); }
int WindowSaveGame(HWND owner) { return run_slots(owner, true); }
