/*
 * One pass of the title flow: the menu writes its choice into a word owned by WindowSelectGame,
 * which then runs the campaign or the tactical battle and brings the title picture back. The low
 * 16 bits of that word hold the choice code and the high 16 bits the scenario number of a tactical
 * battle. The dialog procedure finds its state through g_menu, which must be set before
 * WM_INITDIALOG arrives. A thread mouse hook turns a right click into closing the menu, and
 * g_exit_after_campaign carries a confirmed program exit across the running campaign.
 */
#include "title.h"

#include <cstring>
#include <memory>
#include <string>

#include "bgm.h"
#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "game_main.h"
#include "kv_control.h"
#include "map_view.h"
#include "phase_clock.h"
#include "res_path.h"
#include "resource_ids.h"
#include "shell_dialogs.h"
#include "sound_mgr.h"
#include "startup.h"
#include "tac_files.h"
#include "tac_game.h"
#include "window_message.h"
#include "question.h"

namespace {

// The open title menu.
struct MenuState {
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  // Points at the selection word in WindowSelectGame. It stays null until menu_init is nearly
  // done, and DlgSelectGame ignores other messages until then.
  DWORD* selection = nullptr;
};
MenuState* g_menu = nullptr;
HHOOK g_hook = nullptr;
HWND g_hooked = nullptr;
// The desktop's close answered yes during a campaign.
bool g_exit_after_campaign = false;

// The close is posted, not sent, so the dialog ends from its message loop and not inside the hook.
// A negative code must go straight to the next hook.
LRESULT CALLBACK menu_mouse_hook(int code, WPARAM wparam, LPARAM lparam) {
  if (code >= 0 && g_hooked && (wparam == WM_RBUTTONUP || wparam == WM_NCRBUTTONUP))
    PostMessageA(g_hooked, WM_CLOSE, 0, 0);
  return CallNextHookEx(g_hook, code, wparam, lparam);
}

// The hook is installed once and covers the whole thread; a further call only changes which dialog
// receives the close.
void menu_hook_set(HWND dialog) {
  if (!g_hook) g_hook = SetWindowsHookExA(WH_MOUSE, menu_mouse_hook, nullptr, GetCurrentThreadId());
  g_hooked = dialog;
}

void menu_hook_clear() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  g_hooked = nullptr;
}

// The focus test keeps SetFocus from being repeated on every mouse move and repaint.
void focus_hidden(HWND dialog) {
  HWND hidden = GetDlgItem(dialog, IDC_TITLE_FOCUS);
  if (hidden && GetFocus() != hidden) SetFocus(hidden);
}

struct TitleButton {
  int id;
  const char* strip;
  int y;
};
// The tops are 72 apart, the same as the button height, so the five strips stack without gaps from
// 16 to 376.
constexpr TitleButton kButtons[] = {
    {IDC_TITLE_NEW, "TITLE_BTN01.BMP", 16},          {IDC_TITLE_LOAD, "TITLE_BTN02.BMP", 88},
    {IDC_TITLE_TACTICS, "TITLE_BTN03.BMP", 160},     {IDC_TITLE_TAC_CONTINUE, "TITLE_BTN04.BMP", 232},
    {IDC_TITLE_EXIT, "TITLE_BTN05.BMP", 304},
};

BOOL menu_init(HWND dialog, DWORD* selection) {
  MenuState& st = *g_menu;
  st.ref = std::make_unique<kvCWindowRef>(dialog);
  st.back.Load(ClsResPath(ClsResPath::kBack, "title_menu.bmp"));
  for (const TitleButton& b : kButtons) {
    if (kvCBitmapButton* btn = dlg_bitmap_button(st.ref.get(), b.id, b.strip, 26, b.y, 340, 72)) btn->SetMouseFocus(1);
  }
  SetWindowTextA(dialog, "モルベル４");
  const SIZE pic = st.back.GetSize();
  // A picture without a size falls back to 392 by 392, so the menu stays visible.
  MoveWindow(dialog, 318, 336, pic.cx > 0 ? pic.cx : 392, pic.cy > 0 ? pic.cy : 392, FALSE);
  st.selection = selection;
  menu_hook_set(dialog);
  // FALSE tells the dialog manager not to pick a focus itself; the first WM_PAINT moves it to the
  // hidden control.
  return FALSE;
}

// The commands of the menu; true when the dialog ended.
bool menu_command(HWND dialog, int id) {
  MenuState& st = *g_menu;
  DWORD& sel = *st.selection;
  switch (id) {
    case IDC_TITLE_NEW:
      // Only the choice is recorded here. The campaign is started by WindowSelectGame once the
      // menu is gone, and a failure there reopens the menu.
      if (WindowScnSel(dialog) == IDOK) {
        sel = kTitleNewGame;
        EndDialog(dialog, 1);
        return true;
      }
      return false;
    case IDC_TITLE_LOAD:
      if (WindowLoadGame(dialog) == 1) {
        sel = kTitleLoaded;
        just_loaded = 1;
        EndDialog(dialog, 1);
        return true;
      }
      return false;
    case IDC_TITLE_EXIT:
      if (WindowUNION(dialog, "モルベル４を終了しますか？", "ゲーム終了", 1) == kUnionYes) {
        sel = kTitleExit;
        EndDialog(dialog, 1);
        return true;
      }
      return false;
    case IDC_TITLE_TACTICS: {
      if (tac_suspend_exists() &&
          WindowUNION(dialog,
                      "中断データが存在します。新規に戦術ゲームを行った場合には、この中断データに上書きされます。"
                      "新規に開始してもよろしいですか？",
                      "中断データ確認", 1) != kUnionYes)
        return false;
      int scn = -1, resume = 0;
      if (WindowTacScnSel(dialog, &scn, &resume) == IDOK) {
        // Scenario 5 resumed gives 5 * 65536 + 4 = 327684, which WindowSelectGame splits back into
        // code 4 and map 5.
        sel = static_cast<DWORD>(scn) * 65536u + (resume ? kTitleTacResume : kTitleTacNew);
        EndDialog(dialog, 1);
        return true;
      }
      return false;
    }
    case IDC_TITLE_TAC_CONTINUE:
      if (!tac_suspend_exists()) {
        WindowMessage("中断ファイルが見つかりません。", 0, 1, nullptr, dialog);
        return false;
      }
      if (WindowUNION(dialog, "中断された戦術ゲームを再開しますか？", "戦術ゲームの再開", 1) == kUnionYes) {
        // A file that cannot be read or fails its checks is refused with
        // its reason, and the menu stays.
        const int scn = tac_suspend_info_read();
        // The test comes before the packing because a negative number cast to DWORD would end up
        // as a bogus scenario in the high word.
        if (scn < 0) {
          const std::string text = "中断ファイルを読み込めません。\n" + tac_last_file_error();
          WindowMessage(text.c_str(), 1, 1, nullptr, dialog);
          return false;
        }
        sel = static_cast<DWORD>(scn) * 65536u + kTitleTacResume;
        EndDialog(dialog, 1);
        return true;
      }
      return false;
    default:
      return false;
  }
}

INT_PTR CALLBACK DlgSelectGame(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return menu_init(dialog, reinterpret_cast<DWORD*>(lparam));
  // Windows sends some messages before WM_INITDIALOG, when there is no selection word to write to
  // yet.
  if (!g_menu || !g_menu->selection) return FALSE;
  MenuState& st = *g_menu;
  switch (msg) {
    case WM_PAINT:
      focus_hidden(dialog);
      st.back.Paint(dialog, 0, 0);
      return TRUE;
    case WM_MOUSEMOVE:
      focus_hidden(dialog);
      return FALSE;
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // Enter and Escape arrive as IDOK and IDCANCEL; swallowing them leaves the menu open with
      // its hook in place.
      if (id == IDC_TITLE_FOCUS || id == IDOK || id == IDCANCEL) return TRUE;
      // The hook sees the whole thread, so a right click inside a dialog opened by the command
      // would otherwise close the menu beneath it.
      menu_hook_clear();
      focus_hidden(dialog);
      const bool ended = menu_command(dialog, id);
      // Set again only if the menu stays; after EndDialog there is no menu left to close.
      if (!ended) menu_hook_set(dialog);
      return TRUE;
    }
    case WM_CLOSE:
      *st.selection = 0xFFFFFFFFu;
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      // The hook may already be gone when a command ended the dialog; clearing it twice does no
      // harm.
      menu_hook_clear();
      st.back.Free();
      return TRUE;
    default:
      return FALSE;
  }
}

void repaint(HWND main) {
  InvalidateRect(main, nullptr, TRUE);
  UpdateWindow(main);
}

}  // namespace

// Loops only while a chosen new game fails to start. The return value is the choice code, except
// that an exit confirmed during a campaign returns kTitleExit.
int WindowSelectGame(HWND main) {
  DWORD selection = 0xFFFFFFFFu;
  int code = kTitleClosed;
  for (;;) {
    just_loaded = 0;
    selection = 0xFFFFFFFFu;
    MenuState st;
    const INT_PTR r =
        dlg_run_modal(g_menu, st, IDD_SELECTGAME, main, DlgSelectGame, reinterpret_cast<LPARAM>(&selection));
    // The selection word is still 0xFFFFFFFF here, so the code becomes kTitleClosed and the loop
    // ends while the posted close waits in the queue.
    if (r == -1) {
      MessageBoxA(main, "SELECTGAME", "ERROR", MB_OK);
      PostMessageA(main, WM_CLOSE, 0, 0);
    }
    code = static_cast<int>(selection & 0xFFFF);
    if (code == kTitleNewGame) {
      if (!new_game_start(main)) continue;
      g_map_zoom = 0;
    }
    break;
  }
  if (code == kTitleLoaded || code == kTitleNewGame) {
    if (code == kTitleLoaded) {
      title_bmp_free();
      repaint(main);
    }
    // Cleared before the run so that only a request made during this campaign counts.
    g_exit_after_campaign = false;
    game_main_run(main);
    if (g_exit_after_campaign) {
      g_exit_after_campaign = false;
      // Leaves early: no ending page, no title picture and no title music for a program about to
      // close.
      return kTitleExit;
    }
    // 7 is the interruption; a main screen that ended without an end code
    // (its window failed, or the program is quitting) has no ending page.
    if (end_code >= 0 && end_code != 7) {
      bgm_stop();
      WindowScnEnd(main, end_code);
    }
    title_bmp_load();
    repaint(main);
  } else if (code == kTitleTacNew || code == kTitleTacResume) {
    title_bmp_free();
    repaint(main);
    TAC_LAUNCH launch{};
    // In tac_setup, kind 0 places the scenario's units and kind 6 loads the suspended battle.
    launch.kind = code == kTitleTacNew ? 0 : 6;
    launch.map_no = static_cast<i32>(selection >> 16);
    launch.map_switch = 3;
    tac_game_run(main, &launch);
    title_bmp_load();
    repaint(main);
  }
  bgm_play(0);
  return code;
}

// Without a main screen there is no campaign to wind down, so the main window is destroyed at
// once. Otherwise the flag must be set before the interruption, since WindowSelectGame reads it as
// soon as game_main_run returns.
void title_exit_after_campaign() {
  HWND screen = game_main_window();
  if (!screen) {
    DestroyWindow(main_window());
    return;
  }
  g_exit_after_campaign = true;
  game_main_interrupt(screen);
}

// The null test matters: with no main screen up, a null window would otherwise compare equal.
bool title_main_screen_is(HWND window) { return window && window == game_main_window(); }

// The menu's mouse hook is set while the menu waits for a choice and taken
// off while a command's dialogs run.
bool title_menu_is(HWND window) { return window && g_menu && window == g_hooked; }
