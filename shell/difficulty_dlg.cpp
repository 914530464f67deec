// The difficulty and realism options LEVEL_SEL (class ClsDlgLvSel): editable
// with the three presets before a new campaign, view-only in game.

#include <cstdio>
#include <memory>

#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "kv_control.h"
#include "options.h"
#include "res_path.h"
#include "resource_ids.h"
#include "shell_dialogs.h"
#include "window_message.h"

namespace {

// Init posts this to its own dialog in view-only mode. Because it is posted and not sent, the note
// box opens after Init has returned and not in the middle of the setup.
constexpr UINT WM_LV_VIEW_NOTE = 32648;

// A field of the record as its radio buttons show it.
struct Group {
  int first;       // first button id
  int count;       // 2 (pair) or 3 (triple)
  // A button's value is value_base + index * step. T3 with base 3 and step 3 stores 3, 6 or 9, and
  // T6 with base 4 and step 1 stores 4, 5 or 6. Pairs leave both numbers at 0 and store 1 or 0.
  int value_base;  // triples: value of the first button (1, 3 for T3 by 3s, 4 for T6)
  int step;        // triples: value step between buttons
  POINT pos[3];
};

// Pairs: 1 when the first button is chosen.
const Group kGroups[] = {
    {1135, 2, 0, 0, {{18, 31}, {99, 31}}},                     // A class availability
    {1137, 2, 0, 0, {{18, 73}, {99, 73}}},                     // B shipyard lists
    {1139, 2, 0, 0, {{18, 115}, {99, 115}}},                   // C class conversion
    {1141, 2, 0, 0, {{195, 31}, {235, 31}}},                   // D aircrew pools
    {1143, 2, 0, 0, {{300, 31}, {339, 31}}},                   // E supply
    {1145, 2, 0, 0, {{195, 73}, {235, 73}}},                   // F weather
    {1147, 2, 0, 0, {{300, 73}, {339, 73}}},                   // G fog of war
    {1149, 3, 1, 1, {{18, 159}, {151, 159}, {282, 159}}},      // T1 knowledge of enemy ships
    {1152, 3, 1, 1, {{18, 201}, {52, 201}, {87, 201}}},        // T2 research items
    {1155, 3, 3, 3, {{151, 201}, {187, 201}, {222, 201}}},     // T3 development rate
    {1158, 3, 1, 1, {{282, 201}, {318, 201}, {352, 201}}},     // T4 shipyard passes
    {1161, 3, 1, 1, {{18, 243}, {87, 243}, {151, 243}}},       // T5 factory growth
    {1164, 3, 4, 1, {{18, 285}, {87, 285}, {151, 285}}},       // T6 aircrew pool growth
};

// The option groups by number, read and written by value: the record is
// packed, so no pointer to its fields is taken.
int get_field(const LEVEL_DATA& l, int g) {
  // The group number is the index into kGroups, so the order of the cases here, those in set_field
  // and the rows of that table must stay the same. The default case takes index 12, the last row.
  switch (g) {
    case 0: return l.class_avail;
    case 1: return l.yard_list;
    case 2: return l.class_convert;
    case 3: return l.aircrew;
    case 4: return l.supply;
    case 5: return l.weather;
    case 6: return l.fog;
    case 7: return l.enemy_knowledge;
    case 8: return l.research;
    case 9: return l.dev_rate;
    case 10: return l.yard_passes;
    case 11: return l.factory_growth;
    default: return l.crew_growth;
  }
}

// The writing twin of get_field, with the same numbering. Three of the fields take a cast to i16;
// the values from the buttons are 0 or 1 there, so nothing is cut off.
void set_field(LEVEL_DATA& l, int g, int v) {
  switch (g) {
    case 0: l.class_avail = v; break;
    case 1: l.yard_list = v; break;
    case 2: l.class_convert = v; break;
    case 3: l.aircrew = v; break;
    case 4: l.supply = static_cast<i16>(v); break;
    case 5: l.weather = static_cast<i16>(v); break;
    case 6: l.fog = static_cast<i16>(v); break;
    case 7: l.enemy_knowledge = v; break;
    case 8: l.research = v; break;
    case 9: l.dev_rate = v; break;
    case 10: l.yard_passes = v; break;
    case 11: l.factory_growth = v; break;
    default: l.crew_growth = v; break;
  }
}

// The record keeps the index of the chosen entry, not the number shown: crew_factor1 == 1 means
// "140" here. Init bounds the index before it reads these arrays in view-only mode.
const char* const kPool1[] = {"70", "140", "210"};
const char* const kPool2[] = {"55", "110", "165"};

// The controls hold the choice while the dialog is open. Presets fill the controls alone, and
// GetData copies them to the caller's record on OK, so leaving by cancel keeps the record as it
// was. The two start bonuses lie outside the record and go through start_bonus_set and
// start_bonus_get.
class ClsDlgLvSel {
 public:
  ClsDlgLvSel(LEVEL_DATA* level, int view_only) : level_(level), view_only_(view_only) {}

  BOOL Init(HWND dialog);
  INT_PTR Proc(UINT msg, WPARAM wparam, LPARAM lparam);
  void SetCtrlValue(int preset);
  void ShowData(const LEVEL_DATA& l, int bonus1, int bonus2);
  void GetData();

  // The window procedure is a plain function, and this pointer is its way to the object on
  // WindowLvSel's stack.
  static ClsDlgLvSel* open_;

 private:
  void Check(int id) { CheckDlgButton(dialog_, id, BST_CHECKED); }
  bool Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
  void AircrewEnable(bool on);

  HWND dialog_ = nullptr;
  // Borrowed from the caller and not null, since WindowLvSel turns a null away first.
  LEVEL_DATA* level_;
  int view_only_;
  ClsDlgBack back_;
  std::unique_ptr<kvCWindowRef> ref_;
};
ClsDlgLvSel* ClsDlgLvSel::open_ = nullptr;

// Greys or frees what depends on group D: the three T6 buttons (1164 to 1166) and both pool lists.
// Greying leaves their selection in place, so it returns unchanged when the group is switched on
// again.
void ClsDlgLvSel::AircrewEnable(bool on) {
  for (int id = 1164; id <= 1166; ++id) EnableWindow(GetDlgItem(dialog_, id), on);
  EnableWindow(GetDlgItem(dialog_, IDC_LV_POOL1), on);
  EnableWindow(GetDlgItem(dialog_, IDC_LV_POOL2), on);
}

void ClsDlgLvSel::ShowData(const LEVEL_DATA& rec, int bonus1, int bonus2) {
  LEVEL_DATA l = rec;
  // CheckDlgButton sets one button and leaves its neighbours alone, so the old marks must go first
  // or a group could show two.
  for (int id = IDC_LV_RADIO_FIRST; id <= IDC_LV_RADIO_LAST; ++id) CheckDlgButton(dialog_, id, BST_UNCHECKED);
  for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g) {
    const Group& gr = kGroups[g];
    const int v = get_field(l, g);
    if (gr.count == 2) {
      Check(v != 0 ? gr.first : gr.first + 1);
    } else {
      // For T3 a value of 6 gives (6 - 3) / 3 = 1, the middle button 1156. A value beyond the
      // group, such as 12 with k = 3, falls back to the first button.
      int k = (v - gr.value_base) / gr.step;
      if (k < 0 || k > 2) k = 0;
      Check(gr.first + k);
    }
  }
  // The list indexes fit the three entries of the editable lists. In view-only mode Init adds a
  // single entry to each and selects it itself. A bonus of 100 is index 100 / 50 = 2.
  if (!view_only_) {
    SendDlgItemMessageA(dialog_, IDC_LV_POOL1, CB_SETCURSEL, static_cast<WPARAM>(l.crew_factor1), 0);
    SendDlgItemMessageA(dialog_, IDC_LV_POOL2, CB_SETCURSEL, static_cast<WPARAM>(l.crew_factor2), 0);
    SendDlgItemMessageA(dialog_, IDC_LV_BONUS1, CB_SETCURSEL, static_cast<WPARAM>(bonus1 / 50), 0);
    SendDlgItemMessageA(dialog_, IDC_LV_BONUS2, CB_SETCURSEL, static_cast<WPARAM>(bonus2 / 50), 0);
  }
  AircrewEnable(!view_only_ && l.aircrew != 0);
}

// Works on a local record, so trying presets does not touch the caller's. It also puts both
// bonuses back to +0. An unknown preset number leaves the controls as they are.
void ClsDlgLvSel::SetCtrlValue(int preset) {
  LEVEL_DATA l{};
  if (!level_preset(preset, &l)) {
    OutputDebugStringA("ClsDlgLvSel::SetCtrlValue() 範囲外の引数\n");
    return;
  }
  ShowData(l, 0, 0);
}

// The reverse of ShowData. Greyed controls are read as well, so with group D off the T6 value and
// the pool indexes are still stored.
void ClsDlgLvSel::GetData() {
  for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g) {
    const Group& gr = kGroups[g];
    if (gr.count == 2) {
      set_field(*level_, g, Checked(gr.first) ? 1 : 0);
    } else {
      // Starts from the first button, so a group with none checked still gives a legal value. With
      // 1157 checked, k is 2 and T3 stores 3 + 2 * 3 = 9.
      int k = 0;
      for (int i = 0; i < 3; ++i)
        if (Checked(gr.first + i)) k = i;
      set_field(*level_, g, gr.value_base + k * gr.step);
    }
  }
  auto sel = [this](int id) {
    const LRESULT r = SendDlgItemMessageA(dialog_, id, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected, which becomes the first entry.
    return r < 0 ? 0 : static_cast<int>(r);
  };
  level_->crew_factor1 = sel(IDC_LV_POOL1);
  level_->crew_factor2 = sel(IDC_LV_POOL2);
  start_bonus_set(0, sel(IDC_LV_BONUS1) * 50);
  start_bonus_set(1, sel(IDC_LV_BONUS2) * 50);
}

BOOL ClsDlgLvSel::Init(HWND dialog) {
  dialog_ = dialog;
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  if (!back_.Load(ClsResPath(ClsResPath::kBack, "nanni.bmp"))) return FALSE;
  ref_ = std::make_unique<kvCWindowRef>(dialog);
  dlg_bitmap_button(ref_.get(), IDC_LV_EASY, "nanni_btn01.bmp", 152, 340, 64, 24);
  dlg_bitmap_button(ref_.get(), IDC_LV_NORMAL, "nanni_btn02.bmp", 84, 340, 64, 24);
  dlg_bitmap_button(ref_.get(), IDC_LV_HARD, "nanni_btn03.bmp", 16, 340, 64, 24);
  dlg_bitmap_button(ref_.get(), IDC_LV_OK, "btn_decision02.bmp", 240, 324, 144, 24);
  dlg_bitmap_button(ref_.get(), IDCANCEL, "btn_cancel02.bmp", 240, 356, 144, 24);
  auto add = [dialog](int id, const char* text) {
    if (SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)) < 0)
      OutputDebugStringA("CB_ADDSTRING ERROR\n");
  };
  char text[16];
  if (!view_only_) {
    for (const char* t : kPool1) add(IDC_LV_POOL1, t);
    for (const char* t : kPool2) add(IDC_LV_POOL2, t);
    // The entries +0, +50 and +100 stand in this order because ShowData and GetData turn an index
    // into a bonus by 50 and back.
    for (int b = 0; b <= 100; b += 50) {
      std::snprintf(text, sizeof text, "+%i", b);
      add(IDC_LV_BONUS1, text);
      add(IDC_LV_BONUS2, text);
    }
    // The editable dialog opens on preset 0, whatever the caller's record holds. The lists must be
    // filled by now, as a selection in an empty list would fail.
    SetCtrlValue(0);
  } else {
    ShowData(*level_, start_bonus_get(0), start_bonus_get(1));
    for (int id = IDC_LV_RADIO_FIRST; id <= IDC_LV_RADIO_LAST; ++id) {
      HWND b = GetDlgItem(dialog, id);
      // Replaces the button's type bits, the low four of the style, by the plain radio type, which
      // does not check itself on a click.
      SetWindowLongA(b, GWL_STYLE, (GetWindowLongA(b, GWL_STYLE) & ~0xFL) | BS_RADIOBUTTON);
      EnableWindow(b, FALSE);
    }
    // Each list gets just the entry in force, selected as index 0 below. An index outside 0 to 2
    // shows the first text and does not read past the array.
    const int p1 = level_->crew_factor1, p2 = level_->crew_factor2;
    add(IDC_LV_POOL1, kPool1[p1 >= 0 && p1 <= 2 ? p1 : 0]);
    add(IDC_LV_POOL2, kPool2[p2 >= 0 && p2 <= 2 ? p2 : 0]);
    std::snprintf(text, sizeof text, "+%i", start_bonus_get(0));
    add(IDC_LV_BONUS1, text);
    std::snprintf(text, sizeof text, "+%i", start_bonus_get(1));
    add(IDC_LV_BONUS2, text);
    for (int id : {IDC_LV_POOL1, IDC_LV_POOL2, IDC_LV_BONUS1, IDC_LV_BONUS2}) {
      SendDlgItemMessageA(dialog, id, CB_SETCURSEL, 0, 0);
      EnableWindow(GetDlgItem(dialog, id), FALSE);
    }
    ShowWindow(GetDlgItem(dialog, IDCANCEL), SW_HIDE);
    MoveWindow(GetDlgItem(dialog, IDC_LV_OK), 240, 336, 144, 24, TRUE);
    for (int id : {IDC_LV_EASY, IDC_LV_NORMAL, IDC_LV_HARD}) EnableWindow(GetDlgItem(dialog, id), FALSE);
    SetWindowTextA(dialog, "現在の難易度(途中変更不可)");
    PostMessageA(dialog, WM_LV_VIEW_NOTE, 0, 0);
  }
  const SIZE pic = back_.GetSize();
  // The frame is added so that the client area matches the picture; the fixed positions below are
  // measured on that picture.
  const SIZE frame = dlg_frame_extra(dialog);
  dlg_centre(dialog, pic.cx + frame.cx, pic.cy + frame.cy);
  for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g)
    for (int i = 0; i < kGroups[g].count; ++i)
      MoveWindow(GetDlgItem(dialog, kGroups[g].first + i), kGroups[g].pos[i].x, kGroups[g].pos[i].y, 12, 12, FALSE);
  // The height of 100 given to a combo box includes its dropped-down list, not just the closed
  // field.
  MoveWindow(GetDlgItem(dialog, IDC_LV_POOL1), 282, 240, 72, 100, FALSE);
  MoveWindow(GetDlgItem(dialog, IDC_LV_POOL2), 282, 275, 72, 100, FALSE);
  MoveWindow(GetDlgItem(dialog, IDC_LV_BONUS1), 213, 116, 63, 100, FALSE);
  MoveWindow(GetDlgItem(dialog, IDC_LV_BONUS2), 314, 116, 63, 100, FALSE);
  return FALSE;
}

INT_PTR ClsDlgLvSel::Proc(UINT msg, WPARAM wparam, LPARAM lparam) {
  INT_PTR answer = 0;
  // The background code sees each message first, and one it answers does not reach the switch
  // below.
  if (dlg_back_message(dialog_, back_, msg, wparam, lparam, &answer)) return answer;
  switch (msg) {
    case WM_LV_VIEW_NOTE:
      WindowMessage("難易度は途中変更できません。", 0, 1, nullptr, dialog_);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_LV_EASY: if (!view_only_) SetCtrlValue(0); return TRUE;
        case IDC_LV_NORMAL: if (!view_only_) SetCtrlValue(1); return TRUE;
        case IDC_LV_HARD: if (!view_only_) SetCtrlValue(2); return TRUE;
        // 1141 and 1142 are the two buttons of group D, so a click on them frees or greys the
        // dependent controls at once.
        case 1141: if (!view_only_) AircrewEnable(true); return TRUE;
        case 1142: if (!view_only_) AircrewEnable(false); return TRUE;
        case IDC_LV_OK:
        case IDOK:
          if (!view_only_) GetData();
          EndDialog(dialog_, IDOK);
          return TRUE;
        case IDCANCEL:
          // Escape also arrives as IDCANCEL, even with the button hidden, and is swallowed here in
          // view-only mode. WM_CLOSE below ends the dialog with 0 in both modes.
          if (view_only_) return TRUE;
          EndDialog(dialog_, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      EndDialog(dialog_, 0);
      return TRUE;
    case WM_DESTROY:
      back_.Free();
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DlgLvSel(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  return dlg_object_proc(ClsDlgLvSel::open_, dialog, msg, wparam, lparam);
}

}  // namespace

// Returns IDOK when the player confirmed and 0 for everything else, including a null record and
// any other result of the modal run.
INT_PTR WindowLvSel(HWND owner, LEVEL_DATA* level, int view_only) {
  if (!level) return 0;
  ClsDlgLvSel dlg(level, view_only);
  const INT_PTR r = dlg_run_modal(ClsDlgLvSel::open_, dlg, IDD_LEVEL_SEL, owner, DlgLvSel);
  return r == IDOK ? IDOK : 0;
}
