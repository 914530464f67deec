/*
 * Turns a source's aircraft stacks and the formation taken from them into a FORM_VIEW, paints it,
 * and maps mouse points and buttons back to stacks and priorities. A dialog fills the view with
 * form_view_rows, adds crews and its own figures, and paints last; for a ship the rows come first
 * because they yield the group totals its crew figures need. Mouse input passes through
 * form_cell_at, so hover and click share one cell numbering. No state is kept here between calls:
 * the view, the lists and the hovered cell belong to the dialog.
 */
#include "formation_view.h"

#include "ac_stack.h"
#include "af_form_rules.h"
#include "dlg_aircraft_data.h"
#include "formation_drawing.h"
#include "dlg_picture.h"
#include "resource_ids.h"
#include "window_message.h"

void form_view_draw(HDC dc, const FORM_VIEW& v) {
  // A level of 4 or more goes in as -1, which the heading prints as 5; level 2 prints as 3.
  af_heading(dc, v.mission, v.weather, v.level >= 4 ? -1 : v.level);
  if (v.route >= 0) af_num(dc, v.route, 5, 424, 3);
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    const FORM_VIEW::Row& s = v.source[k];
    // Rows stand 18 pixels apart, from 66 down to 336 for the last of 16. The hit test and the
    // hover rectangle have to agree with this spacing.
    const int y = 66 + 18 * k;
    if (af_valid_type(s.type)) {
      af_text(dc, af_group_mark(s.type), 1, 8, y, s.colour);
      af_text(dc, ac_name(s.type), 12, 24, y, s.colour);
      af_num(dc, s.count, 5, 128, y, s.colour);
    }
    const FORM_VIEW::Row& f = v.formation[k];
    if (af_valid_type(f.type)) {
      af_text(dc, af_group_mark(f.type), 1, 182, y);
      af_text(dc, ac_name(f.type), 12, 195, y);
      af_num(dc, f.count, 5, 296, y);
    }
  }
  const int cx[5] = {104, 152, 200, 248, 295};
  for (int g = 0; g < 2; ++g)
    for (int c = 0; c < 5; ++c) {
      if (v.crews_shown)
        af_num(dc, v.crews[g][c], 4, cx[c], 383 + 16 * g);
      else
        af_text(dc, "----", 4, cx[c], 383 + 16 * g);
    }
  af_text(dc, v.name, v.name_cells, 344, 43);
  for (int i = 0; i < 3; ++i) af_num(dc, v.capacity[i], v.cap_cells, 432, 67 + 16 * i);
  for (int i = 0; i < 3; ++i) {
    if (v.gas_shown)
      af_num(dc, v.gas[i], v.gas_cells, 424, 121 + 16 * i);
    else
      af_text(dc, "------", v.gas_cells, 424, 121 + 16 * i);
  }
  af_num(dc, v.aircraft, 5, 432, 175);
  af_num(dc, v.pct, 3, 440, 191);
  af_num(dc, v.allowance, 5, 432, 207);
  af_num(dc, v.in_formation, 5, 432, 223);
  af_num(dc, v.allowance_left, 5, 432, 239);
}

void form_view_rows(FORM_VIEW& v, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX],
                    const std::function<COLORREF(int type, int stack)>& colour, long long group_aircraft[2]) {
  if (group_aircraft) group_aircraft[0] = group_aircraft[1] = 0;
  // Empty stacks are skipped, not blanked, so the view must be freshly made: its default type -1
  // keeps those rows undrawn.
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    const AC_STACK& s = source[k];
    if (s.type != 255) {
      const int in = ac_stack_find(s.type, list);
      v.source[k].type = s.type;
      // With 12 serviceable aircraft and 3 of the type in the list the row shows 9. The group
      // totals below are not reduced; form_view_ship_crews takes the formation's part off them.
      v.source[k].count = s.count[0] - (in >= 0 ? ac_stack_count(list[in]) : 0);
      v.source[k].colour = colour(s.type, k);
      if (group_aircraft) group_aircraft[af_crew_group(s.type) == 0 ? 0 : 1] += ac_stack_count(s);
    }
    if (list[k].type != 255) {
      v.formation[k].type = list[k].type;
      v.formation[k].count = ac_stack_count(list[k]);
    }
  }
}

void form_view_buttons(ClsPictureDlg& picture, HWND dialog, const AC_STACK stacks[AC_STACK_MAX], int mission,
                       const char* sortie_strip) {
  struct B {
    int id;
    const char* strip;
    int x, y;
  };
  const B buttons[] = {
      {IDC_AF_AUTO, "COM03F_BTN04.BMP", 348, 292}, {IDC_AF_BOMB_FIRST, "COM03F_BTN05.BMP", 348, 324},
      {IDC_AF_INTERCEPT_FIRST, "COM03F_BTN06.BMP", 348, 356}, {IDC_AF_SORTIE, sortie_strip, 348, 388},
      {IDC_AF_DETAILS, "COM03F_BTN01.BMP", 452, 324}, {IDC_AF_CLEAR, "COM03F_BTN02.BMP", 452, 356},
      {IDC_AF_CLOSE, "btn_cancel01.BMP", 452, 388}};
  for (const B& b : buttons) picture.Button(b.id, b.strip, b.x, b.y, 96, 24);
  bool on[3];
  // The flags come in the order automatic, bombing first, interception first.
  af_auto_buttons(stacks, mission, on);
  EnableWindow(GetDlgItem(dialog, IDC_AF_AUTO), on[0]);
  EnableWindow(GetDlgItem(dialog, IDC_AF_BOMB_FIRST), on[1]);
  EnableWindow(GetDlgItem(dialog, IDC_AF_INTERCEPT_FIRST), on[2]);
}

int form_cell_type(int cell, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX]) {
  // Covers the -1 of a miss as well, so form_cell_at need not test for it. Within range, cell 18
  // reads list[2].
  if (cell < 0 || cell >= 2 * AC_STACK_MAX) return 255;
  return cell < AC_STACK_MAX ? source[cell].type : list[cell - AC_STACK_MAX].type;
}

int form_cell_at(LPARAM lparam, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX]) {
  const int cell = af_form_hit_test(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), 0, 0);
  return form_cell_type(cell, source, list) == 255 ? -1 : cell;
}

int form_click_stack(HWND dialog, LPARAM lparam, const AC_STACK source[AC_STACK_MAX],
                     const AC_STACK list[AC_STACK_MAX]) {
  const int cell = form_cell_at(lparam, source, list);
  // This also passes on the -1 of a miss or an empty row. What remains is 16-31 with a type in it,
  // so the index below is in range.
  if (cell < AC_STACK_MAX) return cell;
  WindowDAT03(dialog, 0, list[cell - AC_STACK_MAX].type, 0);
  return -1;
}

int form_auto_priority(int id) {
  switch (id) {
    case IDC_AF_AUTO: return PRIO_NORMAL;
    case IDC_AF_BOMB_FIRST: return PRIO_BOMB;
    case IDC_AF_INTERCEPT_FIRST: return PRIO_INTERCEPT;
    default: return -1;
  }
}

bool form_hover_move(LPARAM lparam, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX], int& hover) {
  const int cell = form_cell_at(lparam, source, list);
  // Moves inside one cell cost no redraw. Leaving the filled rows gives -1 once, which removes the
  // mark.
  if (cell == hover) return false;
  hover = cell;
  return true;
}

void form_view_base_crews(FORM_VIEW& v, const BS_DATA& base, int n, const AF_MEMBER* members) {
  long long by_class[2][4], totals[2];
  af_group_counts(n, members, by_class, totals);
  for (int c = 0; c < 4; ++c) {
    v.crews[0][c] = base.fighter_crew[c] - by_class[0][c];
    v.crews[1][c] = base.bomber_crew[c] - by_class[1][c];
    // The sums add onto what the view holds, so they need its initial zeros. Spare crews of 7, 8,
    // 5 and 2 give 22.
    v.crews[0][4] += v.crews[0][c];
    v.crews[1][4] += v.crews[1][c];
  }
}

FORM_PART form_part(int n, const AF_MEMBER* members, int ship) {
  FORM_PART part;
  for (int i = 0; i < n; ++i) {
    const AF_MEMBER& m = members[i];
    // Cleared entries are skipped, and so are other ships' when a ship is given; gasoline is then
    // asked for one entry at a time to keep to the same selection.
    if (m.type == -1 || (ship >= 0 && m.belong_ship_val != ship)) continue;
    part.aircraft += m.total;
    part.gas += af_gas_need(1, &m);
    part.group[af_crew_group(m.type) == 0 ? 0 : 1] += m.total;
  }
  return part;
}

void form_view_ship_crews(FORM_VIEW& v, const long long group_aircraft[2], const FORM_PART& part) {
  // Levels 1-3 keep the view's zeros, so the sum equals level 4: 20 fighters aboard with 6 in the
  // formation show 14 in both.
  for (int g = 0; g < 2; ++g) v.crews[g][3] = v.crews[g][4] = group_aircraft[g] - part.group[g];
}

void form_view_paint(ClsPictureDlg& picture, const FORM_VIEW& v, int hover) {
  {
    // The inner block ends the canvas before Invalidate asks for the repaint. Without a canvas
    // nothing is drawn or invalidated.
    DlgBackCanvas dc(picture, true);
    if (!dc) return;
    form_view_draw(dc, v);
    if (hover >= 0) af_invert(dc, af_form_cell_rect(hover, 0, 0));
  }
  picture.Invalidate();
}

void form_tell(HWND dialog, const char* text) {
  if (text && *text) WindowMessage(text, 0, 1, nullptr, dialog);
}
