// The scenario list SCNSEL and the start of a new campaign.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "events.h"
#include "game_reset.h"
#include "kv_control.h"
#include "kv_error.h"
#include "map_view.h"
#include "officer.h"
#include "res_path.h"
#include "resource_ids.h"
#include "save_game.h"
#include "scn_load.h"
#include "scn_select.h"
#include "shell_dialogs.h"
#include "startup.h"
#include "window_message.h"

namespace {

constexpr int kListX = 107, kListY = 18;               // the list's place in the picture
constexpr RECT kDescRect{22, 99, 460, 154};            // the description box
constexpr int kRowH = 16;

int g_chosen_row = 0;
char g_chosen_file[SCN_NAME_LEN] = "SC_00.DAT";

struct ScnDialog {
  std::vector<SCN_LIST_ENTRY> rows;
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
};
ScnDialog* g_scn = nullptr;

void desc_draw(HWND dialog, int row) {
  ScnDialog& st = *g_scn;
  if (st.back.IsEmpty() || row < 0 || row >= static_cast<int>(st.rows.size())) return;
  st.back.Restore(kvCRect(kDescRect.left, kDescRect.top, kDescRect.right, kDescRect.bottom));
  kvCBitmap* work = st.back.GetWork();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bmp = SelectObject(dc, work->GetHandle());
  HGDIOBJ old_font = SelectObject(dc, font_16.GetFont());
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < 3; ++i) {
    const char* line = st.rows[static_cast<std::size_t>(row)].desc[i];
    const int n = static_cast<int>(strnlen(line, 50));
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

void row_draw(const DRAWITEMSTRUCT& di) {
  ScnDialog& st = *g_scn;
  if (di.itemID == static_cast<UINT>(-1) || di.itemID >= st.rows.size()) return;
  const RECT& r = di.rcItem;
  if (kvCBitmap* clean = st.back.GetClean()) {
    HDC mem = CreateCompatibleDC(di.hDC);
    HGDIOBJ old = SelectObject(mem, clean->GetHandle());
    BitBlt(di.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, r.left + kListX, r.top + kListY, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  const char* title = st.rows[di.itemID].title;
  HGDIOBJ old_font = SelectObject(di.hDC, font_16.GetFont());
  SetTextColor(di.hDC, RGB(255, 255, 255));
  SetBkMode(di.hDC, TRANSPARENT);
  TextOutA(di.hDC, r.left, r.top, title, static_cast<int>(strnlen(title, sizeof st.rows[0].title)));
  SelectObject(di.hDC, old_font);
  if (di.itemState & ODS_SELECTED) {
    RECT inv{r.left, r.top, r.right - 1, r.bottom - 1};
    InvertRect(di.hDC, &inv);
  }
}

BOOL scn_init(HWND dialog) {
  ScnDialog& st = *g_scn;
  fonts_create();
  HWND list = GetDlgItem(dialog, IDC_SHELL_LIST);
  HWND hidden = GetDlgItem(dialog, IDC_SCN_LIST_HIDDEN);
  HWND edit = GetDlgItem(dialog, IDC_SCN_DESC);
  HWND ok = GetDlgItem(dialog, IDOK);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  const char* missing = !list ? "hWnd_LIST1 == NULL" : !edit ? "hWnd_EDIT1 == NULL" : !ok ? "hWnd_OK == NULL"
                        : !cancel ? "hWnd_CANCEL == NULL" : nullptr;
  if (missing) {
    MessageBoxA(dialog, missing, "SCNSEL", MB_OK);
    return FALSE;
  }
  for (HWND w : {dialog, list, edit, ok, cancel})
    SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), 0);
  st.back.Load(ClsResPath(ClsResPath::kBack, "SCINARIO.BMP"));
  ShowWindow(edit, SW_HIDE);
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, font_16.GetFont());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  const int H = tm.tmHeight, W = tm.tmMaxCharWidth;

  const SIZE pic = st.back.GetSize();
  const SIZE frame = dlg_frame_extra(dialog);
  const int width = pic.cx + frame.cx, height = pic.cy + frame.cy;
  RECT screen{};
  GetClientRect(GetDesktopWindow(), &screen);
  const int x = (((screen.right - width) / 2 + 4) / 8) * 8;
  const int y = (screen.bottom - height) / 2;
  MoveWindow(dialog, x, y, width, height, FALSE);
  const int list_w = GetSystemMetrics(SM_CXVSCROLL) + 15 * W + W / 4 + 12;
  MoveWindow(list, kListX, kListY, list_w, 4 * H + 4, FALSE);
  (void)width;
  MoveWindow(edit, (pic.cx - (25 * W + 6)) / 2, 6 * H + 4, 25 * W + 6, 3 * H + 6, FALSE);
  SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowH);

  st.ref = std::make_unique<kvCWindowRef>(dialog);
  dlg_bitmap_button(st.ref.get(), IDOK, "scinario_btn01.bmp", 32, 170, 192, 32);
  dlg_bitmap_button(st.ref.get(), IDCANCEL, "scinario_btn02.bmp", 268, 170, 192, 32);

  g_chosen_row = 0;
  st.rows = scn_list_make();
  for (std::size_t i = 0; i < st.rows.size(); ++i) {
    char title[32] = {};
    std::memcpy(title, st.rows[i].title, sizeof st.rows[i].title);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    const LRESULT at = SendMessageA(hidden, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    SendMessageA(hidden, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  desc_draw(dialog, 0);
  return FALSE;
}

INT_PTR CALLBACK DlgScnSel(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return scn_init(dialog);
  if (!g_scn) return FALSE;
  ScnDialog& st = *g_scn;
  switch (msg) {
    case WM_PAINT:
      st.back.Paint(dialog, 0, 0);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (mi->CtlID != IDC_SHELL_LIST) return FALSE;
      mi->itemHeight = kRowH;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      if (di->CtlID == IDC_SHELL_LIST) {
        row_draw(*di);
        return TRUE;
      }
      return dlg_draw_item(dialog, lparam);
    }
    case WM_CTLCOLORLISTBOX:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_RBUTTONUP:
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SHELL_LIST:
          if (HIWORD(wparam) == LBN_SELCHANGE) {
            g_chosen_row = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_SHELL_LIST), LB_GETCURSEL, 0, 0));
            if (g_chosen_row >= 0 && g_chosen_row < SCN_LIST_ROWS) desc_draw(dialog, g_chosen_row);
          } else if (HIWORD(wparam) == LBN_DBLCLK) {
            EndDialog(dialog, IDOK);
          }
          return TRUE;
        case IDOK:
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      st.back.Free();
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR WindowScnSel(HWND owner) {
  ScnDialog st;
  ScnDialog* outer = g_scn;
  g_scn = &st;
  const INT_PTR r = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SCNSEL), owner, DlgScnSel, 0);
  g_scn = outer;
  const int row = g_chosen_row >= 0 && g_chosen_row < static_cast<int>(st.rows.size()) ? g_chosen_row : 0;
  if (!st.rows.empty()) {
    std::memset(g_chosen_file, 0, sizeof g_chosen_file);
    std::memcpy(g_chosen_file, st.rows[static_cast<std::size_t>(row)].file, sizeof g_chosen_file - 1);
  }
  return r == IDOK ? IDOK : 0;
}

const char* scn_chosen_file() { return g_chosen_file; }
int scn_chosen_row() { return g_chosen_row; }

bool new_game_start(HWND owner) {
  const std::string path = std::string("scenario/") + g_chosen_file;
  const std::size_t dot = path.find('.');
  if (dot == std::string::npos) return false;
  const std::string opening = path.substr(0, dot) + "_O.CTF";

  // A new campaign starts from the state of a program start; the options
  // chosen next are part of it.
  game_state_reset();
  ending_file_set("SCENARIO/SC_00_E.CTF");
  if (WindowLvSel(owner, &campaign().level, 0) != IDOK) return false;
  scn_no_set(g_chosen_row);
  if (!scn_load(path.c_str(), 2)) {
    WindowMessage("シナリオファイルを読み込めませんでした。", 0, 1, nullptr, owner);
    return false;
  }
  officer_data_load(g_chosen_row);
  if (WindowSystem(owner, 0) != 1) return false;
  map_weather_shown_set(0);
  event_count_clear();
  try {
    event_files_load();
  } catch (kvCError* e) {
    e->Report(owner, nullptr);
    delete e;
    return false;
  }
  title_bmp_free();
  InvalidateRect(owner, nullptr, TRUE);
  UpdateWindow(owner);
  if (WindowScnOpen(owner, opening.c_str()) == -1) {
    MessageBoxA(owner, "SCN_OPEN", "ERROR", MB_OK);
    return false;
  }
  return true;
}
