// The picture of the formation dialogs (from a base and from one ship), and
// of the search-sector dialogs on the same layout: the source's stacks in
// the left column, the formation's in the right, and the figures beside
// them. The dialogs fill a view and draw it.
#pragma once

#include <functional>

#include "platform/win32.h"
#include "records.h"

struct FORM_VIEW {
  int mission = -1;
  int weather = 0;
  int level = 0;           // lowest skill index allowed, -1 or 4 nobody
  int route = -1;          // -1: not shown
  struct Row {
    int type = -1;
    long long count = 0;
    COLORREF colour = RGB(255, 255, 255);
  };
  Row source[AC_STACK_MAX];
  Row formation[AC_STACK_MAX];
  bool crews_shown = false;
  long long crews[2][5] = {};  // fighter, bomber: levels 1-4 and the sum
  const char* name = "";
  int name_cells = 20;
  long long capacity[3] = {};  // now, in the formation, left
  int cap_cells = 5;
  bool gas_shown = false;
  long long gas[3] = {};       // stock, needed, left
  int gas_cells = 6;
  long long aircraft = 0, pct = 100, allowance = 0, in_formation = 0, allowance_left = 0;
};

void form_view_draw(HDC dc, const FORM_VIEW& v);

// The two stack columns of the view: each stack of the source with its
// serviceable count less the aircraft of its type in the formation's
// list, in the colour `colour` (type, stack index) gives it, and the
// list's stacks. `group_aircraft`, when given, gets the source's aircraft
// of the fighter group [0] and of the other groups [1].
void form_view_rows(FORM_VIEW& v, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX],
                    const std::function<COLORREF(int type, int stack)>& colour, long long group_aircraft[2] = nullptr);

class ClsPictureDlg;
// The seven buttons of the formation picture ("出撃" from `sortie_strip`),
// the automatic ones enabled by the source's stacks and the mission.
void form_view_buttons(ClsPictureDlg& picture, HWND dialog, const AC_STACK stacks[AC_STACK_MAX], int mission,
                       const char* sortie_strip);

// The type of a cell of the two columns (0-15 the source's stacks, 16-31
// the formation's list), 255 for -1 or an empty row.
int form_cell_type(int cell, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX]);
// The cell under a mouse message's point, -1 over none or over an empty row.
int form_cell_at(LPARAM lparam, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX]);
// A click on the two columns (a mouse message's lParam): a cell of the
// formation's list opens its aircraft's data sheet. The source's stack
// under the point (0-15) when it holds aircraft, else -1.
int form_click_stack(HWND dialog, LPARAM lparam, const AC_STACK source[AC_STACK_MAX],
                     const AC_STACK list[AC_STACK_MAX]);
// The priority of an automatic button ("自動編成", "爆撃優先", "迎撃優先"),
// -1 for any other control.
int form_auto_priority(int id);
// A mouse move over the two columns: the cell under the point (as
// form_cell_at) becomes `hover`. True when it changed: the dialog redraws.
bool form_hover_move(LPARAM lparam, const AC_STACK source[AC_STACK_MAX], const AC_STACK list[AC_STACK_MAX], int& hover);

// A base's spare crews in the view: its crews of each level less those of
// the formation's entries, and their sums.
void form_view_base_crews(FORM_VIEW& v, const BS_DATA& base, int n, const AF_MEMBER* members);

// The part of a formation's entries that comes from one ship (-1: all of
// them): its aircraft, the gasoline they need and their aircraft of the
// fighter group [0] and of the other groups [1].
struct FORM_PART {
  long long aircraft = 0;
  long long gas = 0;
  long long group[2] = {0, 0};
};
FORM_PART form_part(int n, const AF_MEMBER* members, int ship);
// A ship's spare crews in the view: only level-4 crews serve aboard, the
// ship's aircraft of each crew group (`group_aircraft`, of form_view_rows)
// less those it gives to the formation.
void form_view_ship_crews(FORM_VIEW& v, const long long group_aircraft[2], const FORM_PART& part);

// Draws the view with the hovered cell's mark (-1 none) on the picture's
// work copy and shows it.
void form_view_paint(ClsPictureDlg& picture, const FORM_VIEW& v, int hover);

// A refusal or notice of the formation dialogs in a message window owned
// by the dialog; nothing for a null or empty text.
void form_tell(HWND dialog, const char* text);
