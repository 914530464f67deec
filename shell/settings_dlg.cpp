// The settings IDD_SYSTEM (seven ON/OFF switches and the speed of
// ENV_SETTING) and the music selection IDD_BGMSEL.

#include <cstdio>
#include <memory>

#include "bgm.h"
#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_modal.h"
#include "kv_control.h"
#include "media_flags.h"
#include "resource_ids.h"
#include "shell_dialogs.h"
#include "sound_mgr.h"

namespace {

// The pairs: ON id, its row, the switch it sets.
struct Pair {
  int on;
  int y;
  i16 ENV_SETTING::*field;
};
// The OFF button of a pair has the ON id plus 1, so the ids go up by 2 and the rows by 32 pixels.
// Setup, display and command handling all walk this table, so a switch added here is handled in
// all three.
const Pair kPairs[] = {
    {1120, 12, &ENV_SETTING::reports}, {1122, 44, &ENV_SETTING::auto_close}, {1124, 76, &ENV_SETTING::music},
    {1126, 108, &ENV_SETTING::effects}, {1128, 140, &ENV_SETTING::voice},   {1130, 172, &ENV_SETTING::movies},
    {1132, 204, &ENV_SETTING::tactical},
};
constexpr int kMusicOn = 1124;

struct SystemDialog {
  int in_game = 0;
  int* result = nullptr;
  // The settings as they were when the dialog opened. Clicks write straight into the campaign's
  // record, so Cancel needs this copy to undo them.
  ENV_SETTING copy{};
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  // Indexed by id - 1000: the ON button of the music pair, 1124, sits at 124. Ids from 1000 to
  // 2999 fit; IDOK and IDCANCEL do not and must not be passed to button().
  kvCBitmapButton* buttons[3000 - 1000] = {};
};
SystemDialog* g_sys = nullptr;

kvCBitmapButton*& button(int id) { return g_sys->buttons[id - 1000]; }

// Sets the buttons from the record, not from the click. A button is pressed when being the ON one
// agrees with the switch: with music 0, 1124 gives true == false and is released, 1125 gives false
// == false and is pressed.
void show_values(HWND dialog) {
  const ENV_SETTING& env = campaign().env;
  for (const Pair& p : kPairs) {
    const bool on = env.*p.field != 0;
    for (int id : {p.on, p.on + 1}) {
      if (kvCBitmapButton* b = button(id)) {
        b->SetPressed((id == p.on) == on ? 1 : 0);
        InvalidateRect(b->GetHwnd(), nullptr, FALSE);
      }
    }
  }
  // A speed outside 0-2 leaves all three buttons released.
  for (int s = 0; s < 3; ++s)
    if (kvCBitmapButton* b = button(1134 + s)) {
      b->SetPressed(env.speed == s ? 1 : 0);
      InvalidateRect(b->GetHwnd(), nullptr, FALSE);
    }
  (void)dialog;
}

BOOL system_init(HWND dialog, int* result) {
  SystemDialog& st = *g_sys;
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  // Without a result pointer st.result stays null, and DlgSystem then ignores the messages that
  // follow.
  if (!result) return dlg_param_missing(dialog, "DlgSystem():WM_INITDIALOG");
  st.result = result;
  *result = 0;
  const SIZE size = dlg_back_load(dialog, st.back, "config.bmp");
  dlg_centre(dialog, size.cx, size.cy);
  st.ref = std::make_unique<kvCWindowRef>(dialog);
  for (const Pair& p : kPairs) {
    button(p.on) = dlg_bitmap_button(st.ref.get(), p.on, "config_btn01.bmp", 96, p.y, 64, 24);
    button(p.on + 1) = dlg_bitmap_button(st.ref.get(), p.on + 1, "config_btn02.bmp", 168, p.y, 64, 24);
  }
  const char* speed_strips[3] = {"config_btn03.bmp", "config_btn04.bmp", "config_btn05.bmp"};
  // The speed buttons stand 48 pixels apart, at x 96, 144 and 192, with the ids 1134 to 1136 for
  // the speeds 0 to 2.
  for (int s = 0; s < 3; ++s)
    button(1134 + s) = dlg_bitmap_button(st.ref.get(), 1134 + s, speed_strips[s], 96 + 48 * s, 236, 40, 24);
  dlg_bitmap_button(st.ref.get(), IDOK, "btn_decision01.bmp", 16, 272, 96, 24);
  dlg_bitmap_button(st.ref.get(), IDCANCEL, "btn_cancel01.bmp", 136, 272, 96, 24);
  for (kvCBitmapButton* b : st.buttons)
    if (b) b->SetMouseFocus(1);
  st.copy = campaign().env;
  show_values(dialog);
  // sound_init clears both flags when the sound manager fails to start. The pairs still show their
  // values but cannot be clicked.
  if (music_available == 0)
    for (int id : {1124, 1125}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  if (sound_available == 0)
    for (int id : {1126, 1127, 1128, 1129}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  SetWindowTextA(dialog, "環境設定");
  return FALSE;
}

void system_command(HWND dialog, int id) {
  SystemDialog& st = *g_sys;
  ENV_SETTING& env = campaign().env;
  for (const Pair& p : kPairs) {
    if (id != p.on && id != p.on + 1) continue;
    env.*p.field = id == p.on ? 1 : 0;
    if (p.on == kMusicOn && st.in_game) {
      if (env.music)
        g_sound_mgr.PlayLoop(env.track);
      else
        g_sound_mgr.Stop(g_sound_mgr.CurrentBgm());
    }
    show_values(dialog);
    return;
  }
  if (id >= 1134 && id <= 1136) {
    env.speed = static_cast<i16>(id - 1134);
    show_values(dialog);
    return;
  }
  if (id == IDOK) {
    *st.result = 1;
    EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    // Puts back the whole record, the speed included. A click may have started or stopped the
    // music meanwhile, so in game the music is set again as well.
    env = st.copy;
    if (st.in_game) {
      if (env.music == 1) {
        g_sound_mgr.PlayLoop(env.track);
      } else {
        g_sound_mgr.Stop(g_sound_mgr.CurrentBgm());
        bgm_play(env.track);
      }
    }
    *st.result = 0;
    EndDialog(dialog, 0);
  }
}

INT_PTR CALLBACK DlgSystem(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return system_init(dialog, reinterpret_cast<int*>(lparam));
  // Messages sent before WM_INITDIALOG find no result pointer yet and are left to the default
  // handling.
  if (!g_sys || !g_sys->result) return FALSE;
  switch (msg) {
    case WM_PAINT:
      g_sys->back.Paint(dialog, 0, 0);
      return TRUE;
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_MOUSEMOVE: {
      HWND hidden = GetDlgItem(dialog, IDC_SYS_FOCUS);
      if (hidden && GetFocus() != hidden) SetFocus(hidden);
      return FALSE;
    }
    case WM_COMMAND:
      system_command(dialog, LOWORD(wparam));
      return TRUE;
    case WM_DESTROY:
      g_sys->back.Free();
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- the music selection ----------------------------------------------------------

class ClsDlgBgmSel {
 public:
  explicit ClsDlgBgmSel(i32* track) : track_(track) {}
  BOOL Init(HWND dialog);
  INT_PTR Proc(UINT msg, WPARAM wparam, LPARAM lparam);
  static ClsDlgBgmSel* open_;

 private:
  HWND dialog_ = nullptr;
  // Points at the caller's track number, which must outlive the dialog. It is written only on OK.
  i32* track_;
  ClsDlgBack back_;
  std::unique_ptr<kvCWindowRef> ref_;
};
ClsDlgBgmSel* ClsDlgBgmSel::open_ = nullptr;

BOOL ClsDlgBgmSel::Init(HWND dialog) {
  dialog_ = dialog;
  const SIZE size = dlg_back_load(dialog, back_, "bgm.bmp");
  fonts_create();
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), 0);
  for (int i = 0; i < 8; ++i) {
    HWND b = GetDlgItem(dialog, IDC_BGM_FIRST + i);
    SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), 0);
    // Two columns of four: button 5 goes to x 15 + 1 * 110 = 125 and y 15 + 1 * 23 = 38.
    MoveWindow(b, 15 + (i / 4) * 110, 15 + (i % 4) * 23, 12, 12, FALSE);
    // A track outside 0-7 checks none of the buttons.
    CheckDlgButton(dialog, IDC_BGM_FIRST + i, *track_ == i ? BST_CHECKED : BST_UNCHECKED);
  }
  dlg_centre(dialog, size.cx, size.cy);
  ref_ = std::make_unique<kvCWindowRef>(dialog);
  dlg_bitmap_button(ref_.get(), IDC_BGM_OK, "btn_decision01.bmp", 8, 114, 96, 24);
  dlg_bitmap_button(ref_.get(), IDC_BGM_CANCEL, "btn_cancel01.bmp", 112, 114, 96, 24);
  return FALSE;
}

INT_PTR ClsDlgBgmSel::Proc(UINT msg, WPARAM wparam, LPARAM lparam) {
  INT_PTR answer = 0;
  if (dlg_back_message(dialog_, back_, msg, wparam, lparam, &answer)) return answer;
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id >= IDC_BGM_FIRST && id < IDC_BGM_FIRST + 8) {
        // A preview only: the caller's track is not touched, so Cancel has no value to undo.
        if (campaign().env.music == 1) bgm_play(id - IDC_BGM_FIRST);
        return TRUE;
      }
      if (id == IDC_BGM_OK || id == IDOK) {
        // The lowest checked button wins if several are checked. With none checked the track keeps
        // its value, and the dialog still ends with IDOK.
        int chosen = -1;
        for (int i = 0; i < 8; ++i) {
          if (IsDlgButtonChecked(dialog_, IDC_BGM_FIRST + i) != BST_CHECKED) continue;
          if (chosen < 0)
            chosen = i;
          else
            OutputDebugStringA("チェックが重複しています");
        }
        if (chosen < 0)
          OutputDebugStringA("チェックされていません");
        else
          *track_ = chosen;
        EndDialog(dialog_, IDOK);
        return TRUE;
      }
      if (id == IDC_BGM_CANCEL || id == IDCANCEL) {
        EndDialog(dialog_, 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      EndDialog(dialog_, 0);
      return TRUE;
    case WM_DESTROY:
      // A preview never outlives the dialog.
      if (campaign().env.music == 1) bgm_play(*track_);
      back_.Free();
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DlgBGMSEL(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  return dlg_object_proc(ClsDlgBgmSel::open_, dialog, msg, wparam, lparam);
}

}  // namespace

int WindowSystem(HWND owner, int in_game) {
  SystemDialog st;
  st.in_game = in_game;
  // Stays 0 if the dialog never gets as far as its setup, so a failed opening reads as Cancel.
  int result = 0;
  dlg_run_modal(g_sys, st, IDD_SYSTEM, owner, DlgSystem, reinterpret_cast<LPARAM>(&result));
  return result;
}

INT_PTR WindowBGMSEL(HWND owner, i32* track) {
  // Without a track to edit the dialog is not opened, and the answer is the same as for Cancel.
  if (!track) return 0;
  ClsDlgBgmSel dlg(track);
  return dlg_run_modal(ClsDlgBgmSel::open_, dlg, IDD_BGMSEL, owner, DlgBGMSEL);
}

bool always_true() { return true; }
