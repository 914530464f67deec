// The aircraft-plant screen IDD_AC_PLANT and the three small screens it
// opens for a line: the type choice IDD_ACP04, the comparison
// IDD_ABILITY_CHECK and the maker choice IDD_ACP06.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "cell_mark.h"
#include "choice_list.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "number_input.h"
#include "names.h"
#include "platform/text_engine.h"
#include "narration.h"
#include "production.h"
#include "production_dialogs.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "screen_endings.h"
#include "window_message.h"
#include "question.h"

namespace {

// Returns WindowSuujiInp's result, which callers treat as accepted only when it is 1. A negative
// maximum becomes 0 first, since the unsigned cast would turn it into a huge limit.
int ask_number(HWND owner, int start, int maximum, int* value) {
  ClsDlgSuujiInp number;
  *value = start;
  return WindowSuujiInp(&number, owner, value, static_cast<unsigned>(maximum < 0 ? 0 : maximum));
}

// Reads side 0's types only; a number outside the table, such as the 255 of a line without a type,
// falls back to type 0 instead of indexing past the end.
const AC_TYPE& jp_type(int t) { return ac_type_get(0, t >= 0 && t < AC_TYPE_MAX ? t : 0); }
std::string type_name(int t) {
  const AC_TYPE& a = jp_type(t);
  return field_text(a.name);
}

// ---- the plant screen -----------------------------------------------------------

struct PlantParam {
  int result = -1;
  int plant = 0;
  AC_PLANT* navy = nullptr;
  AC_PLANT* army = nullptr;
};

struct PlantDlg {
  // Null until WM_INITDIALOG stores the block from lParam; the dialog procedure ignores other
  // messages until then.
  PlantParam* param = nullptr;
  ClsPictureDlg picture;
  CellMark mark;
  std::vector<HotCell> cells;
};
PlantDlg* g_plant = nullptr;
DlgPlaceMemory g_plant_place;

// Cells 0-15 maker, 16-31 type, 32-47 output, 48-63 planned.
std::vector<HotCell> plant_cells() {
  std::vector<HotCell> out;
  // The column order fixes the cell numbers, not the screen order: the planned column lies left of
  // the output column but is numbered last. Cell 35 is column 2, row 3: x 282 to 345, y 117 to
  // 134.
  const int columns[4][2] = {{6, 96}, {98, 200}, {282, 345}, {202, 280}};
  for (const auto& col : columns)
    for (int r = 0; r < kPlantRows; ++r) out.push_back({col[0], 63 + 18 * r, col[1], 80 + 18 * r});
  return out;
}

void plant_enable_cap_button(HWND h, int plant) {
  EnableWindow(GetDlgItem(h, IDC_ACP_CAPACITY), ac_plant_cap_left(plant) != 0 ? TRUE : FALSE);
}

// Rebuilds the whole screen from the campaign data, so it has to run after each order that changes
// the plant. The figures are not cached here; the material columns come from a fresh
// plant_materials call.
void plant_draw(PlantDlg& d) {
  const int plant = d.param->plant;
  const AC_PLANT& p = campaign().plant[plant];
  const BS_DATA& home = bs_data_get(p.home_base < BASE_MAX ? p.home_base : 0);
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    dlg_num(dc, home.factory_cap, 4, 99, 6);
    dlg_text(dc, "残り：", 6, 150, 6);
    dlg_num(dc, ac_plant_cap_left(plant), 2, 198, 6);
    dlg_text(dc, "根拠地：", 8, 280, 6);
    const PlantMaterials m = plant_materials(plant);
    const int lines = static_cast<int>(m.rows.size());
    // Rows beyond the screen's grid are not drawn even when more material rows are returned.
    for (int i = 0; i < lines && i < kPlantRows; ++i) {
      const PROD_LINE& l = p.line[i];
      const int y = 64 + 18 * i;
      // Read as signed so that a value with the top bit set turns negative; such a value, or one
      // of 10 and up, shows "****" instead of indexing outside the name table.
      const int maker = static_cast<i16>(l.maker);
      dlg_text(dc, maker >= 0 && maker < 10 ? maker_names[maker] : "****", 4, 12, y);
      const COLORREF col = plant_status_colour(l);
      dlg_text(dc, plant_status_word(l), 4, 54, y, col);
      dlg_text(dc, plant_type_text(l).c_str(), 12, 102, y, col);
      dlg_num(dc, l.output, 4, 287, y, col);
      dlg_num(dc, l.carry, 2, 327, y, col);
      // Type 255 means the line has no type, so its effort and plan columns stay blank.
      if (l.type != 255) {
        // While a change of type is pending, the effort shown is that of the coming type, and the
        // planned and this-turn columns show 0.
        const bool changing = l.next_type != 255;
        const AC_TYPE& t = jp_type(changing ? l.next_type : l.type);
        dlg_num(dc, t.effort, 2, 351, y, col);
        // Effort spent this turn: 12 aircraft at effort 5 show 60. The cast widens before the
        // multiplication.
        dlg_num(dc, static_cast<long long>(l.this_turn) * t.effort, 6, 375, y, col);
        dlg_num(dc, changing ? 0 : l.planned, 4, 206, y, col);
        dlg_num(dc, changing ? 0 : l.this_turn, 4, 246, y, col);
      }
      if (m.drawn && m.rows[static_cast<std::size_t>(i)].shown) {
        const PlantMaterialRow& r = m.rows[static_cast<std::size_t>(i)];
        dlg_num(dc, r.iron_avail, 6, 432, y);
        dlg_num(dc, r.iron_per, 2, 488, y);
        dlg_num(dc, r.iron_used, 6, 512, y);
        dlg_num(dc, r.alu_avail, 6, 564, y);
        dlg_num(dc, r.alu_per, 2, 620, y);
        dlg_num(dc, r.alu_used, 6, 644, y);
      }
    }
    if (m.drawn) {
      // What remains of each material stands just under the grid: the sixteenth row's text is at y
      // 334, the totals at 353.
      dlg_num(dc, m.iron_left, 6, 432, 353, kDlgCyan);
      dlg_num(dc, m.alu_left, 6, 564, 353, kDlgCyan);
    }
  }
  // The redraw has removed the inverted cell, so the mark must be dropped too; otherwise the next
  // move would invert that cell again and leave it highlighted.
  d.mark.Forget();
  d.picture.Invalidate();
}

bool plant_cell_hot(int plant, int cell) {
  // Maker cells react in every row, because a click on an empty row opens a new line there; the
  // other columns need an existing line.
  if (cell < 16) return true;
  return cell % 16 < campaign().plant[plant].lines;
}

// Turns a click into an order by column: maker opens or abolishes a line, type changes it, output
// and planned set its figures. A refusal or cancelled question returns early with nothing changed;
// the other paths end in the common redraw, which also updates the capacity button because an
// order can alter the capacity left.
void plant_release(HWND h, PlantDlg& d, POINT pt) {
  const int plant = d.param->plant;
  const int cell = CellMark::Hit(d.cells, pt, [&](int c) { return plant_cell_hot(plant, c); });
  if (cell < 0) return;
  const int r = cell % 16;
  AC_PLANT& p = campaign().plant[plant];
  if (cell < 16) {
    if (r < p.lines) {
      const PROD_LINE& l = p.line[r];
      const int maker = static_cast<i16>(l.maker);
      char text[160];
      // The precision limits the product name to 21 bytes, so together with the fixed text it
      // stays well inside the buffer.
      std::snprintf(text, sizeof text, "%s工場  ( 生産機名 %.21s )\n廃止しますか？", maker >= 0 && maker < 10 ? maker_names[maker] : "",
                    l.name);
      if (WindowUNION(h, text, "確認", 1) != kUnionYes) return;
      plant_line_abolish(plant, r);
    } else {
      // Checked before the maker is asked for, so the player does not choose one for a line that
      // cannot be opened.
      if (ac_plant_cap_left(plant) == 0) {
        WindowMessage("生産力が足りません。", 0, 1, nullptr, h);
        return;
      }
      const int maker = WindowACP06(h, plant);
      if (maker < 0) return;
      plant_line_open(plant, maker);
    }
  } else if (cell < 32) {
    WindowACP04(h, plant, r);
    // The type choice returns nothing, so the plan is recomputed even when the player closed it
    // without choosing.
    plant_plan_recompute(plant);
  } else if (cell < 48) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // The edit-key combination takes precedence over plain Shift, since it also has Shift held.
    const OutputClick keys = dlg_edit_keys_held() ? OutputClick::ShiftCtrlAlt : shift ? OutputClick::Shift : OutputClick::Plain;
    // Three outcomes: refused, a number to ask for, or an order that needs no number and is
    // applied with value 0. The same `keys` go to the ask and the apply so that both follow one
    // rule.
    const OutputAsk ask = plant_output_ask(plant, r, keys);
    if (ask.refused) {
      WindowMessage("生産力が足りません。", 0, 1, nullptr, h);
      return;
    }
    int value = 0;
    if (ask.ask && ask_number(h, ask.start, ask.maximum, &value) != 1) return;
    plant_output_apply(plant, r, keys, value);
  } else {
    // A null pointer means the line accepts a plan; otherwise the text returned is the reason
    // shown to the player.
    if (const char* refusal = plant_planned_refusal(plant, r)) {
      WindowMessage(refusal, 0, 1, nullptr, h);
      return;
    }
    int value = 0;
    if (ask_number(h, 0, kPlannedMax, &value) != 1) return;
    plant_planned_set(plant, r, value);
  }
  plant_draw(d);
  plant_enable_cap_button(h, plant);
}

INT_PTR CALLBACK DlgAcPlant(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_plant) return dlg_param_missing(h, "DlgAcPlant():WM_INITDIALOG", "lParam == NULL");
    PlantDlg& d = *g_plant;
    d.param = reinterpret_cast<PlantParam*>(lparam);
    g_plant_place.Place(h, d.picture.Open(h, "ACP02.bmp"));
    HWND combo = GetDlgItem(h, IDC_ACP_COMBO);
    MoveWindow(combo, 350, 1, 140, 20, TRUE);
    for (int plant = 0; plant < 2; ++plant) {
      if (!plant_usable(plant)) continue;
      const BS_DATA& b = bs_data_get(campaign().plant[plant].home_base);
      const std::string name = field_text(b.name);
      const LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      // The plant number travels as item data because the item position need not match it: when
      // only plant 1 is usable, it is the sole entry, at position 0.
      SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), plant);
      if (plant == d.param->plant) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
    ShowWindow(GetDlgItem(h, IDC_ACP_CAPACITY), SW_HIDE);
    plant_enable_cap_button(h, d.param->plant);
    d.picture.Button(IDOK, "BTN_DECISION02.BMP", 290, 384, 144, 24);
    d.cells = plant_cells();
    plant_draw(d);
    return TRUE;
  }
  // Windows sends some messages before WM_INITDIALOG, when `param` is not yet set.
  if (!g_plant || !g_plant->param) return FALSE;
  PlantDlg& d = *g_plant;
  // Closing and the other shared messages are handled first; both the decision button and the
  // cancel key end the screen with result 0, since orders have already taken effect when given.
  if (production_screen_message(h, msg, wparam, lparam, d.picture, g_plant_place, {IDOK, IDCANCEL}, &d.param->result, 0))
    return TRUE;
  switch (msg) {
    case WM_MOUSEMOVE: {
      const int plant = d.param->plant;
      d.mark.Move(d.picture, d.cells,
                  CellMark::Hit(d.cells, dlg_mouse_point(lparam), [&](int c) { return plant_cell_hot(plant, c); }));
      return TRUE;
    }
    case WM_LBUTTONUP: plant_release(h, d, dlg_mouse_point(lparam)); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_ACP_COMBO:
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            HWND combo = GetDlgItem(h, IDC_ACP_COMBO);
            const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
            // A negative selection is CB_ERR, no item chosen, and keeps the plant shown so far.
            if (sel >= 0) d.param->plant = static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
            plant_draw(d);
            plant_enable_cap_button(h, d.param->plant);
          }
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// ---- the type choice ------------------------------------------------------------

struct Acp04Dlg {
  // Stays 0 when the list is closed; a choice stores the type number and a stop stores 1.
  int result = 0;
  int plant = 0;
  int line = 0;
  // Row i of the list stands for types[i], so this must be filled before the dialog opens and not
  // change while it is open.
  std::vector<int> types;
  ClsPictureDlg picture;
  DlgRowList list;
};
Acp04Dlg* g_acp04 = nullptr;
DlgPlaceMemory g_acp04_place;

void acp04_paint(Acp04Dlg& d) {
  const PROD_LINE& l = campaign().plant[d.plant].line[d.line];
  choice_list_paint(d.picture, d.list, RECT{26, 27, 363, 27 + 18 * 12}, 12, [&](HDC dc, int item, int y) {
    const int t = d.types[static_cast<std::size_t>(item)];
    const AC_TYPE& a = jp_type(t);
    // White marks types of the line's own maker, cyan those of another maker.
    const COLORREF col = a.maker == l.maker ? kDlgWhite : kDlgCyan;
    dlg_text(dc, type_name(t).c_str(), 12, 34, y, col);
    dlg_text(dc, ac_category_names[a.get_category() % 13], 14, 147, y, col);
    dlg_num(dc, a.iron, 2, 275, y, col);
    dlg_num(dc, a.aluminium, 2, 307, y, col);
    dlg_num(dc, a.effort, 2, 339, y, col);
  });
}

// The turns are worked out once, shown in the comparison and then passed to acp04_accept, so the
// player gets the delay that was confirmed. Anything but 1 from the comparison returns to the list
// with the line untouched.
void acp04_choose(HWND h, Acp04Dlg& d, int item) {
  const int t = d.types[static_cast<std::size_t>(item)];
  const PROD_LINE& l = campaign().plant[d.plant].line[d.line];
  const int turns = acp04_change_turns(d.plant, d.line, t);
  // A line without a type passes -1, which makes the comparison word its question as a new start
  // and leave out the old block.
  if (WindowAbilityCheck(h, l.type == 255 ? -1 : l.type, t, turns) != 1) return;
  acp04_accept(d.plant, d.line, t, turns);
  d.result = t;
  EndDialog(h, kDlgClosed);
}

void acp04_stop_line(HWND h, Acp04Dlg& d) {
  char text[160];
  // The bonus has to be quoted before acp04_stop runs, while the line still holds its present
  // state.
  std::snprintf(text, sizeof text, "生産停止します。（開発ボーナスは %d ポイント）\nよろしいですか？", acp04_stop_bonus(d.plant, d.line));
  if (WindowUNION(h, text, "確認", 1) != kUnionYes) return;
  acp04_stop(d.plant, d.line);
  d.result = 1;
  EndDialog(h, kDlgClosed);
}

INT_PTR CALLBACK DlgACP04(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_acp04) return dlg_param_missing(h, "DlgACP04():WM_INITDIALOG");
    Acp04Dlg& d = *g_acp04;
    g_acp04_place.Place(h, d.picture.Open(h, "acp04.bmp"));
    SetDlgItemTextA(h, IDC_ACP04_STOP, "生産停止");
    d.picture.Button(IDC_ACP04_STOP, "ACP04_BTN01.BMP", 30, 260, 144, 24);
    d.picture.Button(IDC_ACP04_CLOSE, "btn_close02.bmp", 200, 260, 144, 24);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 10, 27, 15, 216, TRUE);
    d.list.SetLayout(DlgRowLayout{26, 27, 362, 18, 18, 12, IDC_LIST_SCROLL});
    d.list.SetCount(h, static_cast<int>(d.types.size()));
    acp04_paint(d);
    return TRUE;
  }
  if (!g_acp04) return FALSE;
  Acp04Dlg& d = *g_acp04;
  // Handled ahead of the shared list messages, which know only the closing buttons and would not
  // carry out a stop.
  if (msg == WM_COMMAND && LOWORD(wparam) == IDC_ACP04_STOP) {
    acp04_stop_line(h, d);
    return TRUE;
  }
  // `false` keeps the right button away from the list's own handling; the close button, IDOK and
  // IDCANCEL all end the list with result 0.
  return choice_list_message(
             h, msg, wparam, lparam, d, g_acp04_place, {IDC_ACP04_CLOSE, IDOK, IDCANCEL}, false,
             [&] { acp04_paint(d); }, [&](int i) { acp04_choose(h, d, i); })
             ? TRUE
             : FALSE;
}

// ---- the comparison -------------------------------------------------------------

// The comparison dialog object; one is open at a time.
class ClsDlgAbilityCheck {
 public:
  ClsDlgAbilityCheck(int old_type, int new_type, int turns) : old_(old_type), new_(new_type), turns_(turns) {
    instance_ = nullptr;
  }
  int Run(HWND owner) {
    // The procedure is static and its lParam is just the constant 1, so it finds the object
    // through instance_, which has to be set before the dialog is created. If the dialog cannot be
    // created, result_ is still 0 and counts as a refusal.
    instance_ = this;
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_ABILITY_CHECK), owner, DlgAbilityCheck, 1);
    instance_ = nullptr;
    return result_;
  }
  static INT_PTR CALLBACK DlgAbilityCheck(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  BOOL OnInit(HWND h);
  void Draw();
  void Block(HDC dc, int type, int y, const char* label, const std::vector<int>* old);

  static ClsDlgAbilityCheck* instance_;
  ClsPictureDlg back_;
  kvCBitmapButton* decide_ = nullptr;
  kvCBitmapButton* stop_ = nullptr;
  int result_ = 0;
  int old_ = -1;
  int new_ = 0;
  int turns_ = 0;
};
ClsDlgAbilityCheck* ClsDlgAbilityCheck::instance_ = nullptr;
DlgPlaceMemory g_ability_place;

// The question in lines of at most `cells` bytes, never cutting a
// double-byte character.
std::vector<std::string> wrap_lines(const std::string& text, std::size_t cells) {
  // `cells` must be at least 2: a double-byte character would otherwise never fit and the outer
  // loop would not advance. With 45 cells and only double-byte text, a line holds 22 characters,
  // 44 bytes, because a further one would need 46.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size()) {
      const std::size_t step = platform::text::is_lead_byte(static_cast<std::uint8_t>(text[j])) ? 2 : 1;
      if (j + step - i > cells) break;
      j += step;
    }
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

BOOL ClsDlgAbilityCheck::OnInit(HWND h) {
  g_ability_place.Place(h, back_.Open(h, "ability_check.bmp"));
  SetWindowTextA(h, "性能比較表");
  decide_ = back_.Button(IDOK, "BTN_DECISION01.bmp", 41, 435, 96, 24);
  stop_ = back_.Button(IDCANCEL, "BTN_STOP01.bmp", 233, 435, 96, 24);
  Draw();
  return TRUE;
}

// Draws one aircraft's values, coloured against `old` when it is given. ability_values must supply
// 40 entries: 0 picks the role word, 1 to 9 fill the top row, and 10 to 39 form five rows of six.
void ClsDlgAbilityCheck::Block(HDC dc, int type, int y, const char* label, const std::vector<int>* old) {
  const std::vector<int> v = ability_values(type);
  const auto colour = [&](std::size_t k) {
    return ability_colour(old != nullptr, old ? (*old)[k] : 0, v[k]);
  };
  dlg_text(dc, (std::string(label) + "：" + type_name(type)).c_str(), 40, 4, y - 35);
  dlg_text(dc, v[0] != 0 ? "爆撃機" : "戦闘機", 6, 14, y, colour(0));
  const int xs[9] = {78, 110, 142, 174, 206, 238, 277, 309, 341};
  for (std::size_t k = 1; k < 10; ++k) dlg_num(dc, v[k], k == 6 ? 3 : 2, xs[k - 1], y, colour(k));
  const int lx[6] = {86, 126, 166, 190, 254, 350};
  const int lc[6] = {2, 2, 2, 5, 2, 1};
  for (int j = 0; j < 5; ++j)
    for (int k = 0; k < 6; ++k) {
      // Row 2, column 3 is value 25, drawn at x 190 and 90 pixels below `y`.
      const std::size_t i = static_cast<std::size_t>(10 + 6 * j + k);
      dlg_num(dc, v[i], lc[k], lx[k], y + 48 + 21 * j, colour(i));
    }
}

void ClsDlgAbilityCheck::Draw() {
  DlgBackCanvas dc(back_, true);
  if (!dc) return;
  char q[200];
  if (old_ < 0)
    std::snprintf(q, sizeof q, "%s を生産します。生産開始は %d ターン後です。よろしいですか？", type_name(new_).c_str(), turns_);
  else
    std::snprintf(q, sizeof q, "%s から %s への変更には %d ターン掛かります。実行しますか？", type_name(old_).c_str(),
                  type_name(new_).c_str(), turns_);
  int y = 8;
  for (const std::string& line : wrap_lines(q, 45)) {
    // Room for three lines, at y 8, 24 and 40; any further text is dropped before it can run into
    // the first block.
    if (y > 40) break;
    dlg_text(dc, line.c_str(), 45, 4, y);
    y += 16;
  }
  std::vector<int> old_values;
  if (old_ >= 0) {
    old_values = ability_values(old_);
    // The old type is drawn without a comparison; its values then serve as the basis for colouring
    // the new type's block.
    Block(dc, old_, 87, "変更前機種名", nullptr);
  }
  Block(dc, new_, 277, "変更後機種名", old_ >= 0 ? &old_values : nullptr);
}

INT_PTR CALLBACK ClsDlgAbilityCheck::DlgAbilityCheck(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgAbilityCheck* d = instance_;
  if (!d) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      (void)lparam;
      return d->OnInit(h);
    case WM_PAINT: d->back_.Paint(); return TRUE;
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_COMMAND:
      // IDOK alone accepts; every other command, the cancel key included, closes the comparison as
      // refused.
      d->result_ = LOWORD(wparam) == IDOK ? 1 : 0;
      dlg_end_closed(h);
      return TRUE;
    case WM_CLOSE:
      d->result_ = 0;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: d->back_.Close(&g_ability_place); return TRUE;
    default: return FALSE;
  }
}

// ---- the maker choice -----------------------------------------------------------

struct Acp06Dlg {
  int result = -1;
  int plant = 0;
  // The position in this list is also the offset of the button's control ID from IDC_ACP06_FIRST,
  // which the command handler uses to find the maker.
  std::vector<MakerButton> buttons;
  ClsPictureDlg picture;
};
Acp06Dlg* g_acp06 = nullptr;
DlgPlaceMemory g_acp06_place;

// Sizes the window to the number of makers on offer, then turns a button's control ID back into
// its maker. Closing by any other route returns -1, which the plant screen takes as no line to
// open.
INT_PTR CALLBACK DlgACP06(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_acp06) return dlg_param_missing(h, "DlgACP06():WM_INITDIALOG");
    Acp06Dlg& d = *g_acp06;
    SIZE size = d.picture.Open(h, "company.bmp");
    const SIZE pic = d.picture.PictureSize();
    const int n = static_cast<int>(d.buttons.size());
    const int height = 4 + 24 * n + 8;
    // Only the difference in picture height is applied, so whatever else the opened size includes
    // is kept. Three buttons need 4 + 72 + 8 = 84 pixels.
    size.cy += height - pic.cy;
    g_acp06_place.Place(h, size);
    for (int i = 0; i < n; ++i)
      d.picture.Button(IDC_ACP06_FIRST + i, d.buttons[static_cast<std::size_t>(i)].picture, 4, 4 + 24 * i, 96, 24);
    // The template's remaining maker buttons, up to the seventh, have no entry in the list and are
    // hidden.
    for (int id = IDC_ACP06_FIRST + n; id <= IDC_ACP06_FIRST + 6; ++id) ShowWindow(GetDlgItem(h, id), SW_HIDE);
    if (height < pic.cy) {
      // The picture squeezed into the shorter window.
      DlgBackCanvas dc(d.picture, true);
      if (dc) {
        HDC src = CreateCompatibleDC(dc);
        // The picture is copied aside first, because stretching a surface onto itself would read
        // pixels already overwritten.
        HBITMAP copy = CreateCompatibleBitmap(dc, pic.cx, pic.cy);
        HGDIOBJ old = SelectObject(src, copy);
        BitBlt(src, 0, 0, pic.cx, pic.cy, dc, 0, 0, SRCCOPY);
        StretchBlt(dc, 0, 0, pic.cx, height, src, 0, 0, pic.cx, pic.cy, SRCCOPY);
        // The old bitmap goes back before the delete, since GDI does not delete a bitmap that is
        // still selected into a device context.
        SelectObject(src, old);
        DeleteObject(copy);
        DeleteDC(src);
      }
    }
    return TRUE;
  }
  if (!g_acp06) return FALSE;
  Acp06Dlg& d = *g_acp06;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: d.picture.Paint(); return TRUE;
    case WM_COMMAND: {
      const int i = LOWORD(wparam) - IDC_ACP06_FIRST;
      if (i >= 0 && i < static_cast<int>(d.buttons.size())) {
        d.result = d.buttons[static_cast<std::size_t>(i)].maker;
        dlg_end_closed(h);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDOK) {
        d.result = -1;
        dlg_end_closed(h);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      d.result = -1;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: d.picture.Close(&g_acp06_place); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void WindowAcPlant(HWND owner, int plant, int /*unused*/) {
  // plant_shown may settle on another plant than the one asked for; a negative answer means there
  // is none to show, and only the narration appears.
  const int shown = plant_shown(plant);
  if (shown < 0) {
    narration(41, "連合軍占領中！", owner);
    return;
  }
  CampaignState& c = campaign();
  // The block and the dialog state live on this stack frame, which is enough because the modal
  // call returns only after the screen has closed.
  PlantParam param{-1, shown, &c.plant[0], &c.plant[1]};
  PlantDlg d;
  dlg_run_modal(g_plant, d, IDD_AC_PLANT, owner, DlgAcPlant, reinterpret_cast<LPARAM>(&param));
}

void WindowACP04(HWND owner, int plant, int line) {
  Acp04Dlg d;
  d.plant = plant == 1 ? 1 : 0;
  d.line = line;
  d.types = acp04_candidates(d.plant, line);
  // With no candidates the dialog is not opened at all; a message tells the player instead.
  if (d.types.empty()) {
    WindowMessage("開発の終了している機種はありません。", 0, 1, nullptr, owner);
    return;
  }
  dlg_run_modal(g_acp04, d, IDD_ACP04, owner, DlgACP04, 1);
}

int WindowAbilityCheck(HWND owner, int old_type, int new_type, int turns) {
  ClsDlgAbilityCheck d(old_type, new_type, turns);
  return d.Run(owner);
}

int WindowACP06(HWND owner, int plant) {
  Acp06Dlg d;
  d.plant = plant == 1 ? 1 : 0;
  // The buttons are gathered before the dialog runs, as WM_INITDIALOG takes the window height from
  // their count.
  d.buttons = acp06_buttons(d.plant);
  dlg_run_modal(g_acp06, d, IDD_ACP06, owner, DlgACP06, 1);
  return d.result;
}
