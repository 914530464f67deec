// Unit disband (IDD_COM22), aircraft scrapping (IDD_COM23) and the
// garrison retreat (IDD_COMNEW2).

#include <cstdio>
#include <string>

#include "ac_stack.h"
#include "campaign_state.h"
#include "dlg_modal.h"
#include "fleet_dialogs.h"
#include "fleet_dlg.h"
#include "fleet_rules.h"
#include "helpers.h"
#include "kv_gdi.h"
#include "resource_ids.h"
#include "window_message.h"

namespace {


// ---- the count-down lists ----------------------------------------------------------------
// Unit disband and aircraft scrapping are one list: a click on a used row
// asks how many of what is there go (the number input from 0 up to the
// row's count), the decide button 1105 is on while the counts differ from
// the base's, and it applies them; cancel (1106) and close leave the base
// as it was.

struct CountDownList {
  explicit CountDownList(DlgRowLayout layout) : rows{layout} {}
  virtual ~CountDownList() = default;
  CountDownList(const CountDownList&) = delete;
  CountDownList& operator=(const CountDownList&) = delete;

  // Rows are used unless a list says otherwise. An unused row takes no mark and ignores clicks.
  virtual bool RowUsed(int) const { return true; }
  // The count at opening, which is also the upper limit of the number input. It does not shrink as
  // numbers are entered.
  virtual int Present(int row) const = 0;
  // `value` of the row's count go.
  virtual void Take(int row, int value) = 0;
  // Asked after each click on a used row to switch the decide button on or off.
  virtual bool Changed() const = 0;
  virtual void Draw() = 0;
  // The one step that changes the base; until it runs, the entered numbers exist only in the
  // dialog's parameter record.
  virtual void Apply() = 0;
  virtual void SetResult(int result) = 0;

  ClsPictureDlg picture;
  // Rows are numbered from 0, and the same number is passed to RowUsed, Present and Take.
  DlgRowList rows;
};

// WM_INITDIALOG of a count-down list: its picture placed, the decision
// (1105, greyed until a count changed) and cancel (1106) buttons at
// `decide` and `cancel` (x, y; 96 x 24), `rows` rows, the caption
// "<what> : <base>" and the list drawn.
void count_down_open(CountDownList& st, DlgPlaceMemory& place, HWND h, const char* picture, const char* decide_strip,
                     POINT decide, POINT cancel, int rows, const char* what, int base) {
  // The picture is opened first because its size is needed to place the window and the buttons are
  // laid on it.
  place.Place(h, st.picture.Open(h, picture));
  fleet_buttons(st.picture, {{1105, decide_strip, static_cast<int>(decide.x), static_cast<int>(decide.y), 96, 24},
                             {1106, "BTN_CANCEL01.BMP", static_cast<int>(cancel.x), static_cast<int>(cancel.y), 96, 24}});
  st.rows.SetCount(h, rows);
  fleet_enable(h, 1105, false);
  SetWindowTextA(h, (std::string(what) + " : " + base_name(base)).c_str());
  // Draws through the derived list, which reads its parameter record, so the caller must have
  // stored `param` before calling this function.
  st.Draw();
}

// The messages after WM_INITDIALOG.
INT_PTR count_down_message(CountDownList& st, DlgPlaceMemory& place, HWND h, UINT msg, WPARAM wparam,
                           LPARAM lparam) {
  if (fleet_paint_message(h, msg, lparam, st.picture)) return TRUE;
  switch (msg) {
    case WM_MOUSEMOVE: {
      const int i = st.rows.HitRow(dlg_mouse_point(lparam));
      // Over an unused row the mark is removed. A point outside the list (-1) goes to MouseMove
      // like a used row.
      if (i >= 0 && !st.RowUsed(i)) {
        st.rows.ClearMark(st.picture);
      } else {
        st.rows.MouseMove(st.picture, dlg_mouse_point(lparam));
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int i = st.rows.HitRow(dlg_mouse_point(lparam));
      if (i < 0 || !st.RowUsed(i)) return TRUE;
      int value = 0;
      // A new number replaces the earlier one, since Take counts from the opening value: with 10
      // present, entering 3 and then 4 leaves 6, not 3. If the input is not confirmed, the earlier
      // number stays.
      if (fleet_number(h, 0, st.Present(i), &value)) st.Take(i, value);
      // Entering 0 restores the row's count, so the button turns grey again when no other row
      // differs.
      fleet_enable(h, 1105, st.Changed());
      st.rows.ForgetMark();
      st.Draw();
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == 1105) {
        // Applied while the dialog is still open, as the list and its record are needed for it.
        st.Apply();
        st.SetResult(1);
        EndDialog(h, 1);
      } else if (LOWORD(wparam) == 1106 || LOWORD(wparam) == IDCANCEL) {
        // Nothing has to be undone here: the wanted counts simply go away with the caller's
        // record.
        st.SetResult(0);
        dlg_end_closed(h);
      }
      return TRUE;
    case WM_CLOSE:
      st.SetResult(0);
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&place); return TRUE;
    default: return FALSE;
  }
}

// ---- unit disband ----------------------------------------------------------------------

struct COM22_PARAM {
  // `present` holds the three troop counts at opening and `wanted` what is to remain of them. Both
  // begin equal.
  int result;
  int base;
  i16 present[3];
  i16 wanted[3];
};
// Declared ahead because the methods of Com22State call these functions inside the class body.
struct Com22State;
void com22_draw(Com22State& st);
bool com22_changed(const COM22_PARAM& p);

struct Com22State : CountDownList {
  Com22State() : CountDownList(DlgRowLayout{109, 47, 217, 18, 18, 3, 0}) {}
  int Present(int row) const override { return param->present[row]; }
  // Stores what remains, not what goes: 10 present and 3 entered give 7. The input lies between 0
  // and the present count, so the result fits the i16.
  void Take(int row, int value) override { param->wanted[row] = static_cast<i16>(param->present[row] - value); }
  bool Changed() const override { return com22_changed(*param); }
  void Draw() override { com22_draw(*this); }
  void Apply() override {
    // Copied because com22_apply takes ints. It receives the counts that remain, whereas
    // com23_scrap below is given the number to remove.
    const int counts[3] = {param->wanted[0], param->wanted[1], param->wanted[2]};
    com22_apply(param->base, counts);
  }
  void SetResult(int result) override { param->result = result; }

  // Null until WM_INITDIALOG. The methods above use it unchecked and rely on DlgCOM22 to pass on
  // no message before it is set.
  COM22_PARAM* param = nullptr;
};
Com22State* g_com22 = nullptr;
DlgPlaceMemory g_com22_place;

// Two columns for the three troop kinds: the count at opening and the count that will remain.
void com22_draw(Com22State& st) {
  const SIZE size = st.picture.PictureSize();
  dlg_panel_clear(st.picture, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    for (int k = 0; k < 3; ++k) {
      dlg_num(dc, st.param->present[k], 3, 123, 48 + 18 * k);
      dlg_num(dc, st.param->wanted[k], 3, 179, 48 + 18 * k);
    }
    st.rows.DrawMark(dc);
  }
  st.picture.Invalidate();
}

// Compares row by row; one differing count is enough to switch the decide button on.
bool com22_changed(const COM22_PARAM& p) {
  for (int k = 0; k < 3; ++k)
    if (p.present[k] != p.wanted[k]) return true;
  return false;
}

}  // namespace

INT_PTR CALLBACK DlgCOM22(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com22) return dlg_param_missing(h, "DlgCOM22():WM_INITDIALOG");
    Com22State& st = *g_com22;
    // Must come before count_down_open, which draws the list from this record.
    st.param = reinterpret_cast<COM22_PARAM*>(lparam);
    count_down_open(st, g_com22_place, h, "com22.bmp", "COM22_BTN01.BMP", POINT{14, 108}, POINT{142, 108}, 3, "部隊解散",
                    st.param->base);
    return TRUE;
  }
  if (!g_com22 || !g_com22->param) return FALSE;
  return count_down_message(*g_com22, g_com22_place, h, msg, wparam, lparam);
}

// Returns 1 when the disbanding was applied, and 0 on cancel, on close or for a base number out of
// range.
int WindowCOM22(HWND owner, int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  COM22_PARAM param{};
  param.base = base;
  for (int k = 0; k < 3; ++k) param.present[k] = param.wanted[k] = bs_data_get(base).troops[k];
  Com22State st;
  dlg_run_modal(g_com22, st, IDD_COM22, owner, DlgCOM22, reinterpret_cast<LPARAM>(&param));
  return param.result;
}

// ---- aircraft scrapping ----------------------------------------------------------------

namespace {

struct COM23_PARAM {
  int result;
  int base;
  // The index is the stack's number at the base. `type` is -1 for an empty stack, whose two counts
  // are then 0.
  int type[AC_STACK_MAX];
  int present[AC_STACK_MAX];
  int wanted[AC_STACK_MAX];
};
struct Com23State;
void com23_draw(Com23State& st);
int com23_removed(const COM23_PARAM& p);

struct Com23State : CountDownList {
  Com23State() : CountDownList(DlgRowLayout{10, 44, 229, 18, 19, AC_STACK_MAX, 0}) {}
  // Rows of empty stacks stay in the list but cannot be marked or clicked.
  bool RowUsed(int row) const override { return param->type[row] >= 0; }
  int Present(int row) const override { return param->present[row]; }
  void Take(int row, int value) override { param->wanted[row] = param->present[row] - value; }
  bool Changed() const override { return com23_removed(*param) != 0; }
  void Draw() override { com23_draw(*this); }
  void Apply() override {
    // Works with the stack numbers taken at opening, so the stacks are packed only after the loop;
    // packing in between could put another stack under a number still to come. An unchanged stack
    // is passed with 0 to remove.
    for (int i = 0; i < AC_STACK_MAX; ++i)
      if (param->type[i] >= 0) com23_scrap(param->base, i, param->present[i] - param->wanted[i]);
    bs_ac_stack_pack(param->base);
  }
  void SetResult(int result) override { param->result = result; }

  COM23_PARAM* param = nullptr;
};
Com23State* g_com23 = nullptr;
DlgPlaceMemory g_com23_place;

void com23_draw(Com23State& st) {
  const SIZE size = st.picture.PictureSize();
  dlg_panel_clear(st.picture, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    const COM23_PARAM& p = *st.param;
    for (int i = 0; i < AC_STACK_MAX; ++i) {
      // An empty stack leaves its row blank and the later ones do not move up, so row i stays
      // stack i.
      if (p.type[i] < 0) continue;
      const AC_TYPE& t = ac_type_get(0, p.type[i]);
      const int y = 45 + 18 * i;
      dlg_text(dc, field_text(t.name).c_str(), 12, 14, y);
      dlg_num(dc, p.present[i], 4, 134, y);
      dlg_num(dc, p.wanted[i], 4, 190, y);
    }
    st.rows.DrawMark(dc);
  }
  st.picture.Invalidate();
}

// The total number of aircraft to go. No row can be negative, since at most the present count is
// taken away, so a sum of 0 means that nothing was changed.
int com23_removed(const COM23_PARAM& p) {
  int n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) n += p.present[i] - p.wanted[i];
  return n;
}

}  // namespace

INT_PTR CALLBACK DlgCOM23(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_com23) return dlg_param_missing(h, "DlgCOM23():WM_INITDIALOG");
    Com23State& st = *g_com23;
    st.param = reinterpret_cast<COM23_PARAM*>(lparam);
    count_down_open(st, g_com23_place, h, "com23.bmp", "COM23_BTN01.BMP", POINT{20, 340}, POINT{136, 340}, AC_STACK_MAX,
                    "航空機廃棄", st.param->base);
    return TRUE;
  }
  if (!g_com23 || !g_com23->param) return FALSE;
  return count_down_message(*g_com23, g_com23_place, h, msg, wparam, lparam);
}

int WindowCOM23(HWND owner, int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  COM23_PARAM param{};
  param.base = base;
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    const AC_STACK& s = bs_data_get(base).ac[i];
    // The base marks an empty stack with type 255; here it becomes -1, which RowUsed tests for.
    param.type[i] = s.type == 255 ? -1 : s.type;
    param.present[i] = param.wanted[i] = s.type == 255 ? 0 : ac_stack_aircraft(s);
  }
  Com23State st;
  dlg_run_modal(g_com23, st, IDD_COM23, owner, DlgCOM23, reinterpret_cast<LPARAM>(&param));
  return param.result;
}

// ---- the garrison retreat ----------------------------------------------------------------

namespace {

// `chosen` is 255 until a row is clicked. `candidates` points to the caller's list of `count` base
// numbers, which must last as long as the dialog.
struct COMNEW2_PARAM {
  u8 chosen;
  int count;
  const u8* candidates;
};
struct ComNew2State {
  COMNEW2_PARAM* param = nullptr;
  ClsPictureDlg picture;
  DlgRowList rows;
  // The row under the pointer, or -1. It is kept here instead of in the row list's mark because
  // this window paints itself directly on WM_PAINT.
  int hover = -1;
};
ComNew2State* g_new2 = nullptr;
DlgPlaceMemory g_new2_place;

// The picture grown by one row strip (y 25-43) for every candidate beyond
// the first, with the candidates' names on the rows. Without its picture
// the rows are drawn on a plain panel all the same, so the player always
// has a way out.
void comnew2_paint(ComNew2State& st, HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  const int rows = st.param->count;
  RECT client{};
  GetClientRect(h, &client);
  HBRUSH face = CreateSolidBrush(RGB(16, 40, 64));
  FillRect(dc, &client, face);
  DeleteObject(face);
  const HBITMAP clean = st.picture.Back().CleanSource();
  const SIZE pic = st.picture.PictureSize();
  // The part below the strip starts at y 43, so the picture must be at least 44 high to have any
  // of it.
  if (clean && pic.cx > 0 && pic.cy >= 44) {
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, clean);
    // Drawn in three parts: the top 25 lines, the strip once for each candidate, then the rest.
    // With three candidates the strips are at y 25, 43 and 61 and the rest follows at 79.
    BitBlt(dc, 0, 0, pic.cx, 25, src, 0, 0, SRCCOPY);
    for (int i = 0; i < rows; ++i) BitBlt(dc, 0, 25 + 18 * i, pic.cx, 18, src, 0, 25, SRCCOPY);
    BitBlt(dc, 0, 25 + 18 * rows, pic.cx, pic.cy - 43, src, 0, 43, SRCCOPY);
    // The bitmap belongs to the picture, so it is taken out of the temporary DC before that DC is
    // deleted.
    SelectObject(src, old);
    DeleteDC(src);
  }
  for (int i = 0; i < rows; ++i)
    dlg_text(dc, base_name(st.param->candidates[i]).c_str(), 16, 22, 26 + 18 * i);
  // Done after the names, because it inverts what is already on the row.
  if (st.hover >= 0) dlg_invert(dc, st.rows.RowRect(st.hover));
  EndPaint(h, &ps);
}

}  // namespace

INT_PTR CALLBACK DlgCOMNEW2(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  (void)wparam;
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_new2) return dlg_param_missing(h, "DlgCOMNEW2():WM_INITDIALOG");
    ComNew2State& st = *g_new2;
    st.param = reinterpret_cast<COMNEW2_PARAM*>(lparam);
    SIZE size = st.picture.Open(h, "comnew2.bmp");
    const SIZE pic = st.picture.PictureSize();
    // The picture already has one row, so three candidates add 2 x 18 = 36 to the height.
    const int extra = 18 * (st.param->count - 1);
    // Without a picture there is no width to go by, so the window gets 164 x 50 more for the plain
    // panel.
    if (pic.cx <= 0) size = SIZE{size.cx + 164, size.cy + 50};
    g_new2_place.Place(h, SIZE{size.cx, size.cy + extra});
    // The number of rows is known only now, so the layout is set here and not when the state is
    // made.
    st.rows.SetLayout(DlgRowLayout{15, 25, 156, 18, 18, st.param->count, 0});
    st.rows.SetCount(h, st.param->count);
    // The player has to pick a base: the close box is greyed, WM_CLOSE is swallowed below, and
    // Escape, which arrives as a WM_COMMAND, has no case here.
    EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE, MF_GRAYED);
    InvalidateRect(h, nullptr, FALSE);
    return TRUE;
  }
  if (!g_new2 || !g_new2->param) return FALSE;
  ComNew2State& st = *g_new2;
  switch (msg) {
    case WM_PAINT: comnew2_paint(st, h); return TRUE;
    case WM_MOUSEMOVE: {
      const int i = st.rows.HitRow(dlg_mouse_point(lparam));
      if (i != st.hover) {
        st.hover = i;
        // No background erase is asked for, because the paint fills the whole client area itself.
        InvalidateRect(h, nullptr, FALSE);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int i = st.rows.HitRow(dlg_mouse_point(lparam));
      if (i < 0) return TRUE;
      st.param->chosen = st.param->candidates[i];
      EndDialog(h, 1);
      return TRUE;
    }
    case WM_CLOSE: return TRUE;
    case WM_DESTROY: st.picture.Close(&g_new2_place); return TRUE;
    default: return FALSE;
  }
}

// Finds where the garrison goes and moves it there. With no candidate nothing is moved; a single
// one is announced and taken; several are offered in the dialog. The return value is 0 in each
// case.
int WindowCOMNEW2(int base, const int candidates[5], HWND owner) {
  if (base < 0 || base >= BASE_MAX) return 0;
  u8 list[6] = {255, 255, 255, 255, 255, 255};
  int n = 0;
  // Entries that are not valid base numbers are dropped and the others close up in order: {12, -1,
  // 40, -1, -1} gives 12, 40 and n = 2.
  for (int i = 0; i < 5; ++i)
    if (candidates[i] >= 0 && candidates[i] < BASE_MAX) list[n++] = static_cast<u8>(candidates[i]);
  int dest = -1;
  if (n == 0) {
    // The surrender is announced only for a base of nation 0, and this function leaves the base
    // itself as it is.
    if (bs_data_get(base).nation == 0)
      WindowMessage("退却先がありません。守備隊は降伏します。", 0, 1, nullptr, owner);
    return 0;
  }
  if (n == 1) {
    char text[96];
    std::snprintf(text, sizeof text, "%sへ退却します。", base_name(list[0]).c_str());
    WindowMessage(text, 0, 1, nullptr, owner);
    dest = list[0];
  } else {
    COMNEW2_PARAM param{255, n, list};
    ComNew2State st;
    dlg_run_modal(g_new2, st, IDD_COMNEW2, owner, DlgCOMNEW2, reinterpret_cast<LPARAM>(&param));
    // If the dialog ends without a choice, `chosen` is still 255, `dest` stays -1 and the garrison
    // is not moved.
    if (param.chosen != 255) dest = param.chosen;
  }
  if (dest >= 0) garrison_retreat_move(base, dest);
  return 0;
}
