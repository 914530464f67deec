// The air-battle screens. Each runs on IDD_BAT06 through the battle
// frame: the fleet attack and the search planes draw their panel at
// initialisation, the base strikes and the interception with the fight.
// The rules are in air_strike.cpp and intercept.cpp; the screens show the
// values the rules leave and count them down in 48 ms frames, where a click
// jumps to the final values.
#include "air_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ac_stack.h"
#include "air_strike.h"
#include "battle_clips.h"
#include "battle_frame.h"
#include "battle_log.h"
#include "battle_screen_kit.h"
#include "battle_screens.h"
#include "campaign_state.h"
#include "dlg_modal.h"
#include "explosion.h"
#include "helpers.h"
#include "main_window.h"
#include "intercept.h"
#include "narration.h"
#include "resource_ids.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"
#include "window_message.h"

namespace {


void invalidate(HWND hwnd, int l, int t, int r, int b) {
  RECT rc{l, t, r, b};
  InvalidateRect(hwnd, &rc, FALSE);
}

// The strips of the strike and interception panels.
const kvCRect kTopStrip(0, 0, 640, 23);
const kvCRect kBottomStrip(0, 503, 640, 526);

void strips_show(BattleFrame& f) {
  invalidate(f.hwnd, 0, 0, 640, 23);
  invalidate(f.hwnd, 0, 503, 640, 526);
  UpdateWindow(f.hwnd);
}

// The box screen_num(dc, v, cells, x, y) draws in.
RECT num_box(int v, int cells, int x, int y) {
  char buf[80];
  const int len = format_unsigned(buf, static_cast<unsigned>(v < 0 ? 0 : v), std::clamp(cells, 0, 64), NumAlign::Right);
  return RECT{x, y, x + 8 * len, y + 16};
}

// A number drawn with the box it changed counted.
void frame_num(BattleFrame& f, HDC dc, int v, int cells, int x, int y) {
  screen_num(dc, v, cells, x, y);
  frame_changed(f, num_box(v, cells, x, y));
}

// A part of the clean picture put back, counted as changed.
void frame_put_back(BattleFrame& f, HDC dc, const kvCRect& r) {
  frame_restore(f, dc, r);
  frame_changed(f, r);
}

// The explosions over a strike's target, drawn over the clean picture: the
// sprites of the last step are put back (within the part of the picture
// the strike restores every frame) before the next step draws, so that a
// frame puts back and shows only where sprites were and are.
class ExplosionTrail {
 public:
  void erase(BattleFrame& f, HDC dc, const RECT& within) {
    for (const RECT& r : last_) {
      RECT c{};
      if (IntersectRect(&c, &r, &within)) frame_put_back(f, dc, kvCRect(c.left, c.top, c.right, c.bottom));
    }
    last_.clear();
  }
  void step(BattleFrame& f, HDC dc, ClsExplosion& ex, const RECT& area) {
    ex.Step(dc, area);
    for (int i = 0; i < ClsExplosion::kSlots; ++i) {
      const ClsExplosion::Slot& sl = ex.slot(i);
      if (sl.kind == ClsExplosion::kFree) continue;
      const ClsExplosion::Kind& k = ClsExplosion::kinds[sl.kind];
      last_.push_back(RECT{sl.x, sl.y, sl.x + k.width, sl.y + k.height});
      frame_changed(f, last_.back());
    }
  }

 private:
  std::vector<RECT> last_;
};

// A stack list as the panels show it: entry i at x = x0 + 134 (i / 8),
// y = y0 + 17 (i mod 8), name in 12 cells and count in 4 at x + 99; up to
// 16 entries, the empty ones blank.
void stack_list_draw(HDC dc, const AC_STACK list[AC_STACK_MAX], int side, int x0, int y0) {
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    const AC_STACK& st = list[i];
    if (st.type == 255) continue;
    const int x = x0 + 134 * (i / 8);
    const int y = y0 + 17 * (i % 8);
    const AC_TYPE& t = ac_type_get(side, st.type);
    screen_text(dc, field_text(t.name).c_str(), 12, x, y, 14);
    screen_num(dc, ac_stack_count(st), 4, x + 99, y);
  }
}

// ---- air attack on a fleet (DlgBAT06) ------------------------------------------

struct Bat06Block {
  i16 formation, tf, side;
};
BattleFrame g_bat06;
FleetStrike g_fs;
int g_bat06_h = 0;  // the hit chance kept from one attack to the next

// The target fleet's table: its ships by type (rows 15 apart) and damage
// state, the counts as the table last showed them (valid from the screen's
// first drawing of it).
struct FleetTableShown {
  int n[13][4];
  bool valid = false;
};
FleetTableShown g_bat06_table;

void fleet_table_row(HDC dc, const int (&n)[4], int r) {
  for (int i = 0; i < 4; ++i) draw_num(dc, n[i], 3, 88 + 40 * i, 96 + 15 * r, kWhite, kFace, TRANSPARENT);
}

// The table drawn anew at the screen's first drawing; after it only the
// rows whose counts changed are put back and drawn. A row's cells are 16
// high on rows 15 apart, so the rows next to a row put back are drawn
// again over it as well.
void fleet_table_draw(BattleFrame& f, HDC dc, int tf, int side) {
  if (dc == nullptr) return;
  const bool exists = tf >= 0 && tf < TF_MAX && campaign().tf[side_of(side)][tf].exists == 1;
  int n[13][4] = {};
  for (int r = 0; r < 13; ++r)
    if (exists) tf_rank_state_count(tf, kFleetTableTypes[r], &n[r][0], &n[r][1], &n[r][2], &n[r][3], side);
  FleetTableShown& shown = g_bat06_table;
  bool changed[13];
  for (int r = 0; r < 13; ++r)
    changed[r] = !shown.valid || std::memcmp(n[r], shown.n[r], sizeof n[r]) != 0;
  if (!shown.valid) {
    frame_restore(f, dc, kvCRect(80, 95, 240, 292));
  } else {
    const CleanRestore put(f, dc);
    for (int r = 0; r < 13; ++r)
      if (changed[r]) put(RECT{80, 96 + 15 * r, 240, 96 + 15 * r + 16});
  }
  for (int r = 0; r < 13; ++r)
    if (changed[r] || (r > 0 && changed[r - 1]) || (r < 12 && changed[r + 1])) fleet_table_row(dc, n[r], r);
  std::memcpy(shown.n, n, sizeof n);
  shown.valid = true;
}

// The formation list and the four numbers of the fleet attack.
void bat06_numbers(HDC dc) {
  BattleFrame& f = g_bat06;
  if (dc == nullptr) return;
  frame_put_back(f, dc, kvCRect(365, 268, 631, 405));
  AC_STACK list[AC_STACK_MAX];
  af_stack_list(list, g_fs.side, g_fs.formation);
  stack_list_draw(dc, list, g_fs.side, 365, 268);
  frame_put_back(f, dc, kvCRect(458, 406, 559, 467));
  frame_num(f, dc, g_fs.aa, 4, 280, 272);
  frame_num(f, dc, af_ac_count(g_fs.formation, 2, g_fs.side), 6, 464, 411);
  frame_num(f, dc, g_fs.h, 3, 488, 429);
  frame_num(f, dc, af_strike_power(g_fs.formation, g_fs.side), 6, 464, 447);
}

void bat06_draw() {
  FrameDC dc(g_bat06);
  bat06_numbers(dc);
}

int bat06_setup(HWND, LPARAM lparam) {
  BattleFrame& f = g_bat06;
  const Bat06Block b = *reinterpret_cast<const Bat06Block*>(lparam);
  fleet_strike_setup(g_fs, b.formation, b.tf, b.side, g_bat06_h);
  g_bat06_h = g_fs.h;
  g_bat06_table.valid = false;
  if (f.picture_ok) {
    FrameDC dc(f);
    fleet_table_draw(f, dc, g_fs.tf, g_fs.enemy);
    bat06_numbers(dc);
    ac_picture_draw(nullptr, dc, 320, 0, g_fs.picture);
    ship_picture_draw(nullptr, dc, g_fs.ship_picture, 0, 300);
    f.target_drawn = g_fs.ship_picture;
  }
  return g_fs.side == 0 ? 8 : 9;
}

void bat06_fight(ScreenView& view) {
  FrameHold hold(g_bat06);
  fleet_strike_fight(g_fs, view);
}

void bat06_finish(HWND hwnd) {
  BattleFrame& f = g_bat06;
  if (!f.picture_ok) return;
  battle_frame_show(f);
  WindowBAT09(hwnd, 1, g_fs.enemy);
}

INT_PTR bat06_proc(HWND hwnd, UINT msg, LPARAM lparam) {
  static const ScreenDef d{g_bat06, "DlgBAT06()", "bat06.bmp", bat06_setup, bat06_fight, bat06_draw, false,
                           bat06_finish};
  // Here a click only ever sets the skip flag.
  if ((msg == WM_LBUTTONUP || msg == WM_RBUTTONUP)) {
    g_bat06.skip = 1;
    return TRUE;
  }
  return screen_proc(d, hwnd, msg, lparam);
}

// ---- base strikes ------------------------------------------------------------------

BaseStrike g_bs;

const char* side_name(int side) { return side_of(side) == 0 ? "日本軍" : "連合軍"; }

struct StrikeLayout {
  int x[4];
  int cells;
  int aa_x;
};
StrikeLayout strike_layout(int kind) {
  switch (kind) {
    case STRIKE_AIRFIELD: return {{168, 288, 0, 0}, 4, 408};
    case STRIKE_TROOPS: return {{152, 264, 376, 0}, 3, 488};
    case STRIKE_FACTORY: return {{336, 0, 0, 0}, 4, 448};
    case STRIKE_DEFENCES: return {{152, 0, 0, 0}, 3, 264};
    case STRIKE_PORT: return {{136, 216, 312, 392}, 3, 504};
    default: return {{0, 0, 0, 0}, 0, 0};
  }
}

// The values that stay for the whole strike: both labels, the target's AA
// and the hit chance (the factory's type name too).
void strike_fixed(HDC dc, const BaseStrike& s) {
  const StrikeLayout lay = strike_layout(s.kind);
  screen_text(dc, side_name(s.defender), 6, 8, 3);
  screen_text(dc, side_name(s.side), 6, 8, 507);
  screen_num(dc, s.aa, 4, lay.aa_x, 3);
  screen_num(dc, s.h, 4, 440, 507);
  if (s.kind == STRIKE_FACTORY) {
    const int type = s.factory_type < 9 ? s.factory_type : 0;
    screen_text(dc, factory_type_names[type], 8, 152, 3);
  }
}

void strike_target(HDC dc, const BaseStrike& s, const int* v) {
  const StrikeLayout lay = strike_layout(s.kind);
  for (int i = 0; i < s.values; ++i) screen_num(dc, v[i], lay.cells, lay.x[i], 3);
}

void strike_bottom(HDC dc, int w, int load) {
  screen_num(dc, w, 4, 184, 507);
  screen_num(dc, load, 5, 320, 507);
}

// The panel of a base strike: the fixed values into both pictures, the
// work picture restored and every value drawn, the strips shown.
void strike_panel(BattleFrame& f, const BaseStrike& s) {
  if (!f.picture_ok) return;
  {
    CleanDC clean(f);
    strike_fixed(clean, s);
  }
  {
    // The work picture is released before the paint takes it.
    FrameDC dc(f);
    frame_restore(f, dc, kvCRect(0, 0, 640, 526));
    strike_target(dc, s, s.before);
    strike_bottom(dc, s.w, s.p0);
  }
  strips_show(f);
}

void strike_narrate(BattleFrame& f, const BaseStrike& s) {
  char text[64];
  std::snprintf(text, sizeof text, strike_headline(s.kind), field_text(bs_data_get(s.base).name).c_str());
  narration(strike_narration(s.kind), text, f.hwnd);
}

// Loop A: the attackers' losses and the strike load counted down.
void loop_a(BattleFrame& f, const BaseStrike& s) {
  int l = s.lost;
  int r = s.p0 - s.p1;
  int shown_w = s.w, shown_p = s.p0;
  int step = s.lost > 0 ? (s.p0 - s.p1) / s.lost : (s.w > 0 ? s.p0 / s.w : 1);
  step = std::max(step, 1);
  DWORD start = timeGetTime();
  while (l > 0 || r > 0) {
    if (l > 0) {
      --l;
      --shown_w;
    }
    if (r > 0) {
      if (r > step) {
        shown_p -= step;
        r -= step;
      } else {
        r = 0;
        shown_p = s.p1;
      }
    }
    {
      FrameDC dc(f);
      frame_restore(f, dc, kBottomStrip);
      strike_bottom(dc, shown_w, shown_p);
    }
    invalidate(f.hwnd, 0, 503, 640, 526);
    UpdateWindow(f.hwnd);
    if (f.skip != 0) break;
    start = battle_frame_wait(f, start);
  }
}

// Loop B: the target's values counted down while explosions burst over the
// target (none for the ships in port).
void loop_b(BattleFrame& f, const BaseStrike& s, bool explode) {
  int shown[4], left[4];
  for (int i = 0; i < 4; ++i) {
    shown[i] = s.before[i];
    left[i] = s.before[i] - s.after[i];
  }
  const RECT area = strike_explosion_area(s.kind, s.side, s.factory_type == FACTORY_CANAL);
  ClsExplosion ex;
  ExplosionTrail trail;
  if (explode) ex.Start(50);
  DWORD start = timeGetTime();
  for (;;) {
    bool counting = false;
    for (int i = 0; i < s.values; ++i) counting = counting || left[i] > 0;
    if (!counting && (!explode || ex.IsDone())) break;
    {
      // The part above the bottom strip back to the clean picture: there
      // only the target's values and the last explosions differ from it.
      FrameDC dc(f);
      frame_put_back(f, dc, kTopStrip);
      trail.erase(f, dc, RECT{0, 0, 640, 500});
      if (explode) trail.step(f, dc, ex, area);
      for (int i = 0; i < s.values; ++i) {
        if (left[i] <= 0) continue;
        const int st = strike_countdown_step(s, i);
        shown[i] = std::max(shown[i] - st, s.after[i]);
        left[i] -= st;
      }
      strike_target(dc, s, shown);
    }
    battle_frame_show_changes(f);
    if (f.skip != 0) break;
    start = battle_frame_wait(f, start);
  }
  if (explode) ClsExplosion::Release();
}

void strike_final(BattleFrame& f, const BaseStrike& s) {
  {
    FrameDC dc(f);
    frame_restore(f, dc, kTopStrip);
    frame_restore(f, dc, kBottomStrip);
    strike_target(dc, s, s.after);
    strike_bottom(dc, s.w1, s.p1);
  }
  strips_show(f);
}

// The presentation of the airfield, troop, factory and defences strikes
// after their set-up.
void strike_present(BattleFrame& f, const BaseStrike& s) {
  strike_panel(f, s);
  battle_music(s.side == 0 ? 8 : 9);
  strike_narrate(f, s);
  if (campaign().env.movies == 1) {
    f.skip = 0;
    strike_aa_movie_play(f.hwnd, s.side, s.table, &f.skip, 0);
  }
  f.skip = 0;
  loop_a(f, s);
  loop_b(f, s, true);
  strike_final(f, s);
  WindowMessage("　爆撃終了！", 0, 1, nullptr, f.hwnd);
}

// The strike of `kind` on its frame: unseen when the picture failed.
void strike_run(BattleFrame& f, int kind, int formation, int base, int side) {
  f.skip = 0;
  f.busy = 1;
  if (base_strike_setup(g_bs, kind, formation, base, side) && f.picture_ok) strike_present(f, g_bs);
  if (kind == STRIKE_FACTORY) factory_strike_after();
  f.skip = 0;
  f.busy = 0;
}

struct StrikeBlock {
  i16 formation, base, side;
};
struct Bat11Block {
  i32 formation, base, side;
};

BattleFrame g_bat11, g_bat12, g_bat13, g_bat14;
Bat11Block g_b11{};
StrikeBlock g_b12{}, g_b13{}, g_b14{};

int strike_setup11(HWND, LPARAM l) {
  g_b11 = *reinterpret_cast<const Bat11Block*>(l);
  return 0;
}
int strike_setup12(HWND, LPARAM l) {
  g_b12 = *reinterpret_cast<const StrikeBlock*>(l);
  return 0;
}
int strike_setup13(HWND, LPARAM l) {
  g_b13 = *reinterpret_cast<const StrikeBlock*>(l);
  return 0;
}
int strike_setup14(HWND, LPARAM l) {
  g_b14 = *reinterpret_cast<const StrikeBlock*>(l);
  return 0;
}
void strike_fight11(ScreenView&) { strike_run(g_bat11, STRIKE_TROOPS, g_b11.formation, g_b11.base, g_b11.side); }
void strike_fight13(ScreenView&) { strike_run(g_bat13, STRIKE_FACTORY, g_b13.formation, g_b13.base, g_b13.side); }
void strike_fight14(ScreenView&) { strike_run(g_bat14, STRIKE_DEFENCES, g_b14.formation, g_b14.base, g_b14.side); }
void no_draw() {}

// The ships in port: the rule calls back for the panel (after the fire's
// set-up) and the explosions (before the bombs).
bool g_port_music = false;
void port_panel() {
  BattleFrame& f = g_bat12;
  strike_panel(f, g_bs);
  if (!g_port_music) battle_music(g_bs.side == 0 ? 8 : 9);
  g_port_music = true;
}

void port_explosions() {
  BattleFrame& f = g_bat12;
  const RECT area = strike_explosion_area(STRIKE_PORT, g_bs.side, false);
  // Below the top strip only the explosions differ from the clean picture.
  const RECT below_top{0, 24, 640, 500};
  ClsExplosion ex;
  ExplosionTrail trail;
  ex.Start(50);
  while (!ex.IsDone() && f.skip == 0) {
    {
      FrameDC dc(f);
      trail.erase(f, dc, below_top);
      trail.step(f, dc, ex, area);
    }
    battle_frame_show_changes(f);
    ex.Wait(f.hwnd, kBattleFrameMs);
  }
  ClsExplosion::Release();
  {
    FrameDC dc(f);
    trail.erase(f, dc, below_top);
  }
  battle_frame_show_changes(f);
}

void strike_fight12(ScreenView& view) {
  BattleFrame& f = g_bat12;
  g_port_music = false;
  view.redraw = port_panel;
  view.explode = port_explosions;
  f.busy = 1;
  const bool fought = port_strike_fight(g_bs, g_b12.formation, g_b12.base, g_b12.side, view);
  if (fought && f.picture_ok) {
    f.skip = 0;
    loop_a(f, g_bs);
    loop_b(f, g_bs, false);
    strike_final(f, g_bs);
    WindowBAT09(f.hwnd, 1, g_bs.defender);
  }
  f.skip = 0;
}

// The strike screens keep their dialog open while the closing message or
// summary shows; the procedure ends them afterwards.
void strike_end(HWND) {}

INT_PTR strike_proc(BattleFrame& f, const char* proc, int (*setup)(HWND, LPARAM), void (*fight)(ScreenView&),
                    int kind, HWND hwnd, UINT msg, LPARAM lparam) {
  // The picture is the striking side's and the factory's; it is known once
  // the block is read, so the frame opens on the picture name looked up
  // through the block.
  static char picture[24];
  if (msg == WM_INITDIALOG && lparam != 0) {
    const int base = kind == STRIKE_TROOPS ? reinterpret_cast<const Bat11Block*>(lparam)->base
                                           : reinterpret_cast<const StrikeBlock*>(lparam)->base;
    const int side = kind == STRIKE_TROOPS ? reinterpret_cast<const Bat11Block*>(lparam)->side
                                           : reinterpret_cast<const StrikeBlock*>(lparam)->side;
    const bool canal = base >= 0 && base < BASE_MAX && bs_data_get(base).factory == FACTORY_CANAL;
    std::snprintf(picture, sizeof picture, "%s", strike_picture(kind, side, canal));
  }
  const ScreenDef d{f, proc, picture, setup, fight, no_draw, false, strike_end, 0, 0, true};
  return screen_proc(d, hwnd, msg, lparam);
}

// ---- interception (DlgBAT15) ---------------------------------------------------------

struct Bat15Block {
  i16 interceptors, raid, code, side;
};
BattleFrame g_bat15;
Bat15Block g_b15{};
Intercept g_it;

// The y of a figure's strip: the interceptors' own strip or the raid's.
int own_y(int side) { return side_of(side) == 0 ? 507 : 3; }
int raid_y(int side) { return side_of(side) == 0 ? 3 : 507; }

// The captions of the strips, drawn again over the loaded picture each time
// a phase puts its strips back (the count-downs put back only the figures
// right of them). The raid's changes with the phase: its cells are first
// filled with the strip's own colour (taken just left of them).
void intercept_labels(HDC dc, int phase) {
  if (dc == nullptr) return;
  screen_text(dc, "連合軍", 6, 8, 3);
  screen_text(dc, "日本軍", 6, 8, 507);
  screen_text(dc, "戦闘機機数", 10, 76, own_y(g_it.side));
  const int y = raid_y(g_it.side);
  const RECT cells{76, y, 76 + 8 * 10, y + 17};
  HBRUSH strip = CreateSolidBrush(GetPixel(dc, cells.left - 3, y + 8));
  FillRect(dc, &cells, strip);
  DeleteObject(strip);
  screen_text(dc, phase == 0 ? "戦闘機機数" : "爆撃機機数", 10, 76, y);
}

void intercept_figures(HDC dc, const InterceptPhase& p, int engaged, int opponents) {
  const int me = own_y(g_it.side), them = raid_y(g_it.side);
  screen_num(dc, engaged, 4, 168, me);
  screen_num(dc, opponents, 4, 168, them);
  screen_num(dc, p.q, 4, 304, me);
  screen_num(dc, p.r, 4, 304, them);
  screen_num(dc, p.h_int, 3, 424, me);
  screen_num(dc, p.h_opp, 3, 424, them);
}

// One count of a strip's count-down, from the value shown to the next: the
// boxes of both put back and the new value drawn, counted as changed. The
// last step of a phase draws its values whether they changed or not.
void intercept_count(BattleFrame& f, HDC dc, const CleanRestore& put, int shown, int next, int y, bool last) {
  if (next == shown && !last) return;
  RECT box{};
  const RECT was = num_box(shown, 4, 168, y), now = num_box(next, 4, 168, y);
  UnionRect(&box, &was, &now);
  put(box);
  frame_changed(f, box);
  screen_num(dc, next, 4, 168, y);
}

// The engaged counts of both strips from the values shown to the next ones,
// shown where they changed; the other figures stay as the phase's start
// drew them.
void intercept_counts(BattleFrame& f, int& shown_int, int& shown_opp, int next_int, int next_opp,
                      bool last = false) {
  if (next_int == shown_int && next_opp == shown_opp && !last) return;
  {
    FrameDC dc(f);
    const CleanRestore put(f, dc);
    intercept_count(f, dc, put, shown_int, next_int, own_y(g_it.side), last);
    intercept_count(f, dc, put, shown_opp, next_opp, raid_y(g_it.side), last);
  }
  shown_int = next_int;
  shown_opp = next_opp;
  battle_frame_show_changes(f);
}

// The rows of both formations for the phase's clips.
void intercept_clips(BattleFrame& f, int phase) {
  const InterceptPhase& p = g_it.phase[phase];
  const auto& assigned = phase == 0 ? g_it.assigned_escort : g_it.assigned_bomber;
  std::vector<ClipRow> rows[2];
  for (std::size_t i = 0; i < p.t_int.size(); ++i) {
    const AIR_LOSS_ROW& r = p.t_int[i];
    int engaged = 0;
    if (i < assigned.size())
      for (int v : assigned[i]) engaged += v;
    if (r.type < 0 && r.lost == 0) continue;
    if (r.lost == 0 && engaged == 0) continue;
    const int type = r.type >= 0 ? r.type : 0;
    rows[g_it.side].push_back({ac_type_get(g_it.side, type).movie_row, engaged, r.lost});
  }
  for (const AIR_LOSS_ROW& r : p.t_raid) {
    if (r.type < 0 && r.lost == 0) continue;
    const int type = r.type >= 0 ? r.type : 0;
    const AC_TYPE& t = ac_type_get(g_it.other, type);
    const bool kind = static_cast<int>(t.get_crew_group()) == (phase == 0 ? 0 : 1);
    if (r.lost == 0 && !kind) continue;
    rows[g_it.other].push_back({t.movie_row, r.before, r.lost});
  }
  const ClipRow* r2[2] = {rows[0].data(), rows[1].data()};
  const int n2[2] = {static_cast<int>(rows[0].size()), static_cast<int>(rows[1].size())};
  intercept_movie_play(f.hwnd, intercept_clip_pick(r2, n2), &f.skip);
}

void intercept_show_phase(BattleFrame& f, int phase, bool music) {
  const InterceptPhase& p = g_it.phase[phase];
  {
    FrameDC dc(f);
    frame_restore(f, dc, kTopStrip);
    frame_restore(f, dc, kBottomStrip);
    intercept_labels(dc, phase);
    intercept_figures(dc, p, p.engaged, p.opponents);
  }
  strips_show(f);
  if (music) battle_music(g_it.side == 0 ? 8 : 9);
  WindowMessage(phase == 0 ? "迎撃機　対　護衛機  開始！" : "迎撃機　対　爆撃機  開始！", 0, 1, nullptr, f.hwnd);
  if (campaign().env.movies == 1) {
    f.skip = 0;
    intercept_clips(f, phase);
  }
  f.skip = 0;
  int shown_int = p.engaged, shown_opp = p.opponents;
  int x = p.x, y = p.y;
  DWORD start = timeGetTime();
  for (int frame = 0; frame < std::max(p.x, p.y); ++frame) {
    int next_int = shown_int, next_opp = shown_opp;
    if (x > 0) {
      --x;
      --next_int;
    }
    if (y > 0) {
      --y;
      --next_opp;
    }
    intercept_counts(f, shown_int, shown_opp, next_int, next_opp);
    if (f.skip != 0) break;
    start = battle_frame_wait(f, start);
  }
  intercept_counts(f, shown_int, shown_opp, p.engaged - p.x, p.opponents - p.y, true);
  WindowMessage(phase == 0 ? "迎撃機　対　護衛機  終了！" : "迎撃機　対　爆撃機  終了！", 0, 1, nullptr, f.hwnd);
}

int bat15_setup(HWND, LPARAM l) {
  g_b15 = *reinterpret_cast<const Bat15Block*>(l);
  return 0;
}

void bat15_fight(ScreenView&) {
  BattleFrame& f = g_bat15;
  f.busy = 1;
  intercept_assign(g_it, g_b15.interceptors, g_b15.raid, g_b15.side);
  bool escorts = false;
  if (intercept_phase(g_it, 0)) {
    escorts = true;
    if (f.picture_ok) intercept_show_phase(f, 0, true);
  }
  if (intercept_phase(g_it, 1) && f.picture_ok) intercept_show_phase(f, 1, !escorts);
  f.skip = 0;
}

INT_PTR bat15_proc(HWND hwnd, UINT msg, LPARAM lparam) {
  static const ScreenDef d{g_bat15, "DlgBAT15()", "m_sea.bmp", bat15_setup, bat15_fight, no_draw, false,
                           strike_end, 640, 526, true};
  return screen_proc(d, hwnd, msg, lparam);
}

// ---- search planes (DlgBAT20) --------------------------------------------------------

struct Bat20Block {
  i32 side, count;
  AF_MEMBER* members;
  i32 sf;
};
BattleFrame g_bat20;
Bat20Block g_b20{};

void bat20_numbers(HDC dc) {
  BattleFrame& f = g_bat20;
  if (dc == nullptr) return;
  const int s = side_of(g_b20.side);
  frame_put_back(f, dc, kvCRect(364, 267, 632, 405));
  AC_STACK list[AC_STACK_MAX];
  for (auto& st : list) ac_stack_clear(st);
  std::vector<AF_MEMBER> copy(g_b20.members, g_b20.members + std::max(0, g_b20.count));
  ac_stack_add_members(s, list, static_cast<int>(copy.size()), copy.data());
  stack_list_draw(dc, list, s, 365, 268);
  frame_num(f, dc, 0, 4, 464, 411);
  frame_num(f, dc, 0, 3, 472, 429);
  frame_num(f, dc, oad_strike_power(s, g_b20.count, g_b20.members), 5, 464, 447);
}

int bat20_setup(HWND, LPARAM l) {
  BattleFrame& f = g_bat20;
  g_b20 = *reinterpret_cast<const Bat20Block*>(l);
  const int s = side_of(g_b20.side);
  const int enemy = 1 - s;
  sunk_list_clear(0, enemy);
  if (f.picture_ok) {
    FrameDC dc(f);
    bat20_sf_draw(nullptr, dc, g_b20.sf, enemy);
    bat20_numbers(dc);
    ac_picture_draw(nullptr, dc, 320, 0, oad_main_strike_type(s, g_b20.count, g_b20.members));
    ship_picture_draw(nullptr, dc, enemy == 0 ? 29 : 30, 0, 300);
    f.target_drawn = enemy == 0 ? 29 : 30;
  }
  return s == 0 ? 8 : 9;
}

void bat20_fight(ScreenView& view) {
  FrameHold hold(g_bat20);
  search_attack_fight(g_b20.side, g_b20.count, g_b20.members, g_b20.sf, view);
  bat20_sf_draw(g_bat20.hwnd, g_bat20.held, g_b20.sf, 1 - side_of(g_b20.side));
}

void bat20_finish(HWND hwnd) {
  BattleFrame& f = g_bat20;
  if (!f.picture_ok) return;
  battle_frame_show(f);
  WindowBAT09(hwnd, 1, 1 - side_of(g_b20.side));
}

void bat20_draw() {
  FrameDC dc(g_bat20);
  bat20_numbers(dc);
}

INT_PTR bat20_proc(HWND hwnd, UINT msg, LPARAM lparam) {
  static const ScreenDef d{g_bat20, "DlgBAT20()", "bat20.bmp", bat20_setup, bat20_fight, bat20_draw, false,
                           bat20_finish};
  return screen_proc(d, hwnd, msg, lparam);
}

// ---- airfield (ClsDlgBAT10) ------------------------------------------------------------

BattleFrame g_bat10;

}  // namespace

void air_screens_reset() {
  g_bat06_h = 0;
  ClsExplosion::ForgetReports();
}

// ---- shared drawing --------------------------------------------------------------------

void bat_tf_state_draw(HWND window, HDC background, int tf, int side) {
  fleet_table_draw(g_bat06, background, tf, side);
  if (window != nullptr) {
    invalidate(window, 80, 95, 240, 292);
    UpdateWindow(window);
  }
}

void bat20_sf_draw(HWND window, HDC background, int fleet, int side) {
  BattleFrame& f = g_bat20;
  if (background != nullptr) {
    frame_restore(f, background, kvCRect(35, 95, 142, 286));
    frame_restore(f, background, kvCRect(256, 262, 295, 283));
    SF_CLASS_ITEM items[SF_CLASS_ITEMS];
    for (auto& it : items) it = SF_CLASS_ITEM{-1, 0};
    const bool exists = fleet >= 0 && fleet < SF_MAX && campaign().sf[side_of(side)][fleet].exists == 1;
    if (exists) sf_class_count(fleet, items, side);
    for (int i = 0; i < SF_CLASS_ITEMS; ++i) {
      if (items[i].cls < 0 || items[i].cls >= SUBM_CLASS_MAX) continue;
      const CLASS_DOC& doc = campaign().subm_doc[side_of(side)][items[i].cls];
      screen_text(background, field_text(doc.name).c_str(), 8, 40, 97 + 17 * i, 14);
      screen_num(background, items[i].count, 3, 112, 97 + 17 * i);
    }
    screen_num(background, exists ? campaign().sf[side_of(side)][fleet].boats : 0, 4, 256, 262);
  }
  if (window != nullptr) {
    invalidate(window, 35, 95, 295, 286);
    UpdateWindow(window);
  }
}

INT_PTR CALLBACK DlgBAT06(HWND h, UINT m, WPARAM, LPARAM l) { return bat06_proc(h, m, l); }
INT_PTR CALLBACK DlgBAT11(HWND h, UINT m, WPARAM, LPARAM l) {
  return strike_proc(g_bat11, "DlgBAT11()", strike_setup11, strike_fight11, STRIKE_TROOPS, h, m, l);
}
INT_PTR CALLBACK DlgBAT12(HWND h, UINT m, WPARAM, LPARAM l) {
  return strike_proc(g_bat12, "DlgBAT12()", strike_setup12, strike_fight12, STRIKE_PORT, h, m, l);
}
INT_PTR CALLBACK DlgBAT13(HWND h, UINT m, WPARAM, LPARAM l) {
  return strike_proc(g_bat13, "DlgBAT13()", strike_setup13, strike_fight13, STRIKE_FACTORY, h, m, l);
}
INT_PTR CALLBACK DlgBAT14(HWND h, UINT m, WPARAM, LPARAM l) {
  return strike_proc(g_bat14, "DlgBAT14()", strike_setup14, strike_fight14, STRIKE_DEFENCES, h, m, l);
}
INT_PTR CALLBACK DlgBAT15(HWND h, UINT m, WPARAM, LPARAM l) { return bat15_proc(h, m, l); }
INT_PTR CALLBACK DlgBAT20(HWND h, UINT m, WPARAM, LPARAM l) { return bat20_proc(h, m, l); }

ClsDlgBAT10* ClsDlgBAT10::current = nullptr;

ClsDlgBAT10::ClsDlgBAT10(int f, int b, int s) : formation(f), base(b), side(side_of(s)) {
  explosion_area = strike_explosion_area(STRIKE_AIRFIELD, side, false);
}

ClsDlgBAT10::~ClsDlgBAT10() {
  if (current == this) current = nullptr;
}

INT_PTR ClsDlgBAT10::DoModal(HWND parent) {
  owner = parent;
  return dlg_run_modal(current, *this, IDD_BAT06, parent, DlgProc);
}

INT_PTR CALLBACK ClsDlgBAT10::DlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  ClsDlgBAT10* self = current;
  if (self == nullptr) return FALSE;
  switch (msg) {
    case WM_INITDIALOG: return self->OnInitDialog(hwnd);
    case WM_PAINT: self->OnPaint(); return TRUE;
    case WM_DESTROY: self->OnDestroy(); return TRUE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: self->OnClick(); return TRUE;
    case BAT_RUN: self->Run(); return TRUE;
    default: return FALSE;
  }
}

BOOL ClsDlgBAT10::OnInitDialog(HWND hwnd) {
  BattleFrame& f = g_bat10;
  // The object stands in for the parameter block.
  battle_frame_open(f, hwnd, reinterpret_cast<LPARAM>(this), "ClsDlgBAT10::OnInitDialog()",
                    strike_picture(STRIKE_AIRFIELD, side, false), size[0], size[1]);
  f.busy = 1;
  run_or_close(f);
  return TRUE;
}

void ClsDlgBAT10::OnPaint() { battle_frame_paint(g_bat10); }
void ClsDlgBAT10::OnDestroy() { battle_frame_close(g_bat10); }
void ClsDlgBAT10::OnClick() { battle_frame_click(g_bat10); }

void ClsDlgBAT10::Run() {
  strike_run(g_bat10, STRIKE_AIRFIELD, formation, base, side);
  battle_frame_end(g_bat10);
}

// ---- openers ---------------------------------------------------------------------------

void WindowBAT06(int formation, int tf, int side) {
  btl_log("WindowBAT06 formation %d tf %d side %d", formation, tf, side);
  if (tactical_fought(1, side, formation, tf)) return;
  Bat06Block block{static_cast<i16>(formation), static_cast<i16>(tf), static_cast<i16>(side)};
  screen_open(DlgBAT06, &block);
}

void WindowBAT10(int formation, int base, int side) {
  btl_log("WindowBAT10 formation %d base %d side %d", formation, base, side);
  if (tactical_fought(4, side, formation, base, 0)) return;
  ClsDlgBAT10 dlg(formation, base, side);
  dlg.DoModal(game_main_window());
}

void WindowBAT11(int formation, int base, int side) {
  btl_log("WindowBAT11 formation %d base %d side %d", formation, base, side);
  if (tactical_fought(4, side, formation, base, 4)) return;
  Bat11Block block{formation, base, side};
  screen_open(DlgBAT11, &block);
}

namespace {
void strike_open(DLGPROC proc, int formation, int base, int side) {
  StrikeBlock block{static_cast<i16>(formation), static_cast<i16>(base), static_cast<i16>(side)};
  screen_open(proc, &block);
}
}  // namespace

void WindowBAT12(int formation, int base, int side) {
  btl_log("WindowBAT12 formation %d base %d side %d", formation, base, side);
  if (tactical_fought(4, side, formation, base, 3)) return;
  strike_open(DlgBAT12, formation, base, side);
}

void WindowBAT13(int formation, int base, int side) {
  btl_log("WindowBAT13 formation %d base %d side %d", formation, base, side);
  if (tactical_fought(4, side, formation, base, 1)) return;
  strike_open(DlgBAT13, formation, base, side);
  ac_plant_trim(base);
}

void WindowBAT14(int formation, int base, int side) {
  btl_log("WindowBAT14 formation %d base %d side %d", formation, base, side);
  if (tactical_fought(4, side, formation, base, 2)) return;
  strike_open(DlgBAT14, formation, base, side);
}

void WindowBAT15(int interceptors, int raid, int code, int side) {
  btl_log("WindowBAT15 interceptors %d raid %d code %d side %d", interceptors, raid, code, side);
  if (tactical_fought(5, side, interceptors, raid)) return;
  Bat15Block block{static_cast<i16>(interceptors), static_cast<i16>(raid), static_cast<i16>(code),
                   static_cast<i16>(side)};
  screen_open(DlgBAT15, &block);
}

void WindowBAT20(int side, int count, AF_MEMBER* members, int sf) {
  if (!search_attack_possible(side, count, members)) return;
  btl_log("WindowBAT20 side %d count %d sf %d", side, count, sf);
  Bat20Block block{side, count, members, sf};
  screen_open(DlgBAT20, &block);
}
