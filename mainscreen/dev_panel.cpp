/*
 * Runs two button panels and a debug dialog, modal on their owner, that flip switches in global
 * words or call straight into the game. The two panels are plain dialog procedures sharing one
 * layout helper; the debug dialog is a class built from a control table. A command in the cheat
 * panel changes its switch first and then rewrites the pressed button's caption from it, so text
 * and state agree. The panels remember their place while being destroyed, whereas the debug dialog
 * stores its values only on WM_CLOSE.
 */
#include "dev_panel.h"

#include <algorithm>

#include "campaign_state.h"
#include "dev_refill.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_occupy_info.h"
#include "dlg_picture.h"
#include "events.h"
#include "kv_control.h"
#include "kv_dialog.h"
#include "map_render.h"
#include "new_bomb.h"
#include "phase_clock.h"
#include "resource_ids.h"
#include "fleet_dialogs.h"
#include "shell_dialogs.h"
#include "think.h"

i32 map_base_icons = 1;
i16 show_allied_fleets = 0;

namespace {

// Where each panel was last closed, and in which display mode.
DlgPlaceMemory g_inchiki_place;
DlgPlaceMemory g_secheck_place;

// A word switch: 1 when it was 0, else 0.
void toggle(i16& word) { word = word == 0 ? 1 : 0; }

// Both panels: the panel and its buttons in font_16, one column of buttons
// 17 widest characters wide and a character plus 6 high, 4 pixels from the
// edges and with no gap between them.
void panel_layout(HWND panel, int first, int last, const DlgPlaceMemory& place) {
  HFONT font = font_16.GetFont();
  SendMessageA(panel, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const TEXTMETRICA tm = dlg_font16_metrics(panel);
  const int w = 17 * tm.tmMaxCharWidth;
  const int h = tm.tmHeight + 6;
  int y = 4;
  for (int id = first; id <= last; ++id) {
    HWND b = GetDlgItem(panel, id);
    // An id missing from the template is skipped before y moves on, so it leaves no hole in the
    // column.
    if (!b) continue;
    SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(b, 4, y, w, h, TRUE);
    y += h;
  }
  RECT wr{}, cr{};
  GetWindowRect(panel, &wr);
  GetClientRect(panel, &cr);
  // The client rectangle starts at 0,0, so its right and bottom are its size, and the differences
  // are the frame and title bar. A window 206 wide around a client area of 200 gives 6.
  const int extra_w = (wr.right - wr.left) - cr.right;
  const int extra_h = (wr.bottom - wr.top) - cr.bottom;
  // y already holds the top margin: three buttons of height 22 leave it at 70, and the last 4 make
  // a client height of 74. The 8 is the left and right margins together.
  place.Place(panel, SIZE{extra_w + w + 8, extra_h + y + 4});
}

// Buttons without a switch get null and keep the template's text, so this can be called for any
// id.
void caption_set(HWND panel, int id) {
  if (const char* text = inchiki_caption(id)) SetDlgItemTextA(panel, id, text);
}

INT_PTR CALLBACK DlgINCHIKI(HWND panel, UINT msg, WPARAM wparam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      panel_layout(panel, IDC_INCHIKI_FIRST, IDC_INCHIKI_LAST, g_inchiki_place);
      // The template has the captions of 1108 and 1110 the wrong way round;
      // these are the switches' own.
      for (int id : {1106, 1107, 1108, 1109, 1110, 1114}) caption_set(panel, id);
      return TRUE;
    // The window still exists at this point, so its position can be read.
    case WM_DESTROY:
      g_inchiki_place.Remember(panel);
      return TRUE;
    // Enter and Escape arrive as commands 1 and 2, which match no case below, so the panel ends
    // only here.
    case WM_CLOSE:
      EndDialog(panel, IDOK);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // The new-type bomb never falls in a scenario of kind 2.
      const bool bombs = campaign().date.scn_kind != 2;
      switch (id) {
        case 1105: jp_bs_doping(); break;
        case 1106: toggle(jp_auto_recover); break;
        case 1107: toggle(think_all_off); break;
        case 1108: toggle(think_air_on); break;
        case 1109: toggle(think_fleet_on); break;
        case 1110: toggle(think_land_on); break;
        case 1111: WindowSECHECK(panel); break;
        case 1112: WindowLvSel(panel, &campaign().level, 0); break;
        case 1113:
          // This word is an i32, which toggle cannot take. Any value other than 1 becomes 1 here,
          // where toggle would give 0.
          map_base_icons = map_base_icons != 1 ? 1 : 0;
          map_redraw(0);
          break;
        case 1114:
          toggle(show_allied_fleets);
          map_redraw(0);
          break;
        case 1115: RunDlgCOM19(165); break;
        case 1116: if (bombs) abomb_drop(82); break;
        case 1117: if (bombs) abomb_drop(129); break;
        case 1118: if (bombs) abomb_drop(28); break;
        case 1119: if (bombs) abomb_drop(38); break;
        default: return FALSE;
      }
      // Reached only after a handled id, and after the switch has changed; earlier it would show
      // the old state.
      caption_set(panel, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DlgSECHECK(HWND panel, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      panel_layout(panel, IDC_SECHECK_FIRST, IDC_SECHECK_LAST, g_secheck_place);
      return TRUE;
    case WM_DESTROY:
      g_secheck_place.Remember(panel);
      return TRUE;
    // The only way out, since the command case below also swallows Escape.
    case WM_CLOSE:
      EndDialog(panel, IDOK);
      return TRUE;
    case WM_COMMAND:
      // The effects are not played: every button is answered as handled.
      return TRUE;
    default:
      return FALSE;
  }
}

// Pairs each control id with the factory of its wrapper. The row with a null factory closes the
// list, so new rows go before it.
const CTRL_ENTRY kDebugControls[] = {
    {kvCButton::Factory, IDC_DEBUG_TURN_EVENT},
    {kvCButton::Factory, IDC_DEBUG_OCCUPY_EVENT},
    {kvCButton::Factory, IDC_DEBUG_DATE_EVENT},
    {kvCButton::Factory, IDC_DEBUG_OCCUPY_INFO},
    {kvCButton::Factory, IDC_DEBUG_DIPLO_EVENT},
    {kvCNumEdit::Factory, IDC_DEBUG_X},
    {kvCNumEdit::Factory, IDC_DEBUG_Y},
    {kvCCheckBox::Factory, IDC_DEBUG_OFFSET},
    {nullptr, 0},
};

class ClsDlgDebug : public kvCModalDialog {
 public:
  explicit ClsDlgDebug(kvCWindow* parent) : kvCModalDialog(IDD_DEBUG, parent, kDebugControls) {}

  int OnInitDialog() override {
    const DEBUG_VALUES& v = debug_values();
    if (kvCWindow* x = GetDlgItem(IDC_DEBUG_X)) x->SetNumber(v.x, 1);
    if (kvCWindow* y = GetDlgItem(IDC_DEBUG_Y)) y->SetNumber(v.y, 1);
    // offset_move holds the button's own check state, 0 or 1, and is passed and read back without
    // conversion.
    SendDlgItemMessageA(hwnd_, IDC_DEBUG_OFFSET, BM_SETCHECK, static_cast<WPARAM>(v.offset_move), 0);
    ::ShowWindow(::GetDlgItem(hwnd_, IDC_DEBUG_OCCUPY_INFO), SW_HIDE);
    InvalidateRect();
    return 1;
  }

  int OnCommand(kvCMsg&, int id, int) override {
    switch (id) {
      case IDC_DEBUG_TURN_EVENT:
        if (ask("Convert Turn Event")) turn_event_conv();
        break;
      case IDC_DEBUG_OCCUPY_EVENT:
        if (ask("Convert Occupy Event")) occupy_event_conv();
        break;
      case IDC_DEBUG_DATE_EVENT:
        if (ask("Convert Date Event")) date_event_conv();
        break;
      case IDC_DEBUG_DIPLO_EVENT:
        if (ask("Convert Diplo Event")) diplo_event_conv();
        break;
      case IDC_DEBUG_OCCUPY_INFO: WindowOccupyInfo(hwnd_); break;
      default: break;
    }
    // Every command is handled here, OK and Cancel too, so that Enter and
    // Escape leave the dialog open.
    return 1;
  }

  // Closing is taken over here because the fields must be read before End takes the dialog down;
  // all other messages go to the base class. The casts keep the low 16 bits, so 40000 would be
  // stored as -25536.
  int OnMessage(kvCMsg& m) override {
    if (m.msg != WM_CLOSE) return kvCModalDialog::OnMessage(m);
    DEBUG_VALUES& v = debug_values();
    if (kvCWindow* x = GetDlgItem(IDC_DEBUG_X)) v.x = static_cast<i16>(x->GetNumber(1));
    if (kvCWindow* y = GetDlgItem(IDC_DEBUG_Y)) v.y = static_cast<i16>(y->GetNumber(1));
    map_redraw(0);
    v.offset_move = static_cast<int>(SendDlgItemMessageA(hwnd_, IDC_DEBUG_OFFSET, BM_GETCHECK, 0, 0));
    End(0);
    return 1;
  }

 private:
  // Anything but OK counts as no: Cancel, Escape, or a box that could not be shown.
  bool ask(const char* text) { return MessageBoxA(hwnd_, text, "Convert", MB_OKCANCEL) == IDOK; }
};

}  // namespace

// Built on the first call and alive until the program ends. Callers get the shared object itself,
// so a write through the reference is seen by everyone.
DEBUG_VALUES& debug_values() {
  static DEBUG_VALUES values;
  return values;
}

const char* inchiki_caption(int id) {
  switch (id) {
    case 1106: return jp_auto_recover == 1 ? "日本軍自動回復 : ON" : "日本軍自動回復 : OFF";
    // This word stops the thinking, so 1 reads OFF, the reverse of the other captions.
    case 1107: return think_all_off == 1 ? "連合軍全思考 : OFF" : "連合軍全思考 : ON";
    case 1108: return think_air_on == 1 ? "連合軍航空思考 : ON" : "連合軍航空思考 : OFF";
    case 1109: return think_fleet_on == 1 ? "連合軍艦隊思考 : ON" : "連合軍艦隊思考 : OFF";
    case 1110: return think_land_on == 1 ? "連合軍陸戦思考 : ON" : "連合軍陸戦思考 : OFF";
    case 1114: return show_allied_fleets == 1 ? "連合軍艦隊強制表示:ON" : "連合軍艦隊強制表示:OFF";
    default: return nullptr;
  }
}

// A null instance takes the template from the running executable. The call returns once EndDialog
// has run, and its result is not used.
void WindowINCHIKI(HWND owner) { DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_INCHIKI), owner, DlgINCHIKI, 0); }

void WindowSECHECK(HWND owner) { DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SECHECK), owner, DlgSECHECK, 0); }

void WindowDebug(HWND owner) {
  // Declared before the dialog, which holds a pointer to it, so that it is destroyed after it.
  kvCWindowRef parent(owner);
  ClsDlgDebug dialog(&parent);
  dialog.Execute();
}
