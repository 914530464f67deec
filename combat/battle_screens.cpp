// The battle screens of the land, submarine, fleet and bombardment battles.
// Each screen is a dialog on IDD_BAT06 driven by the battle frame; the
// engines fight the battle and call the screen's view to draw, play clips,
// narrate and ask. Panels are laid out on the screens' pictures: the
// Japanese side on the left half, the Allied side on the right, class
// pictures 320 x 240 under the top strip, tables and values below them.
#include "battle_screens.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "battle_clips.h"
#include "battle_frame.h"
#include "battle_log.h"
#include "battle_openers.h"
#include "battle_screen_kit.h"
#include "bombard.h"
#include "campaign_state.h"
#include "dlg_back.h"
#include "diplomacy.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "helpers.h"
#include "main_window.h"
#include "kv_control.h"
#include "land_battle.h"
#include "map_hooks.h"
#include "names.h"
#include "narration.h"
#include "res_path.h"
#include "resource_ids.h"
#include "sea_battle.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"
#include "window_message.h"

namespace {

constexpr int kPicY = 24;        // class pictures below the top strip
constexpr int kTableY = 272;     // first line under the pictures

const char* side_label(int side) { return side == 0 ? "日本軍" : "連合軍"; }
// Other stances give blanks as wide as the names.
const char* stance_name(int stance) {
  switch (stance) {
    case 6: return "積極戦";
    case 7: return "消極戦";
    case 8: return "退避戦";
    default: return "　　　";
  }
}


constexpr const char* kStateHeads[4] = {"無傷", "小破", "中破", "大破"};

// A fleet's ships by type and damage state, on the half of its side.
void fleet_table(PanelPass& p, int tf, int side, int x0) {
  p.text("艦種", 8, x0 + 8, kTableY);
  for (int c = 0; c < 4; ++c) p.text(kStateHeads[c], 4, x0 + 120 + 48 * c, kTableY);
  for (int r = 0; r < 13; ++r) {
    // The rows run from y 290 to 482, and the last ends at 498, above the values at 512.
    const int y = kTableY + 18 + 16 * r;
    p.text(ship_type_names[kFleetTableTypes[r]], 12, x0 + 8, y, 14);
    int n[4] = {0, 0, 0, 0};
    // A fleet that does not exist keeps its zeros. Its rows are still written, so the boxes stay
    // those of the last pass and only the changed numbers are drawn.
    if (campaign().tf[side_of(side)][tf].exists == 1) tf_rank_state_count(tf, kFleetTableTypes[r], &n[0], &n[1], &n[2], &n[3], side);
    for (int c = 0; c < 4; ++c) p.num(n[c], 3, x0 + 120 + 48 * c, y);
  }
}

// A submarine fleet's boats by class, up to 11 rows.
void boat_table(PanelPass& p, int sf, int side, int x0) {
  p.text("潜水艦", 8, x0 + 8, kTableY);
  p.text("隻数", 4, x0 + 216, kTableY);
  SF_CLASS_ITEM items[SF_CLASS_ITEMS];
  // Rows start as empty, marked -1, so a fleet that does not exist lists no class.
  for (auto& it : items) it = SF_CLASS_ITEM{-1, 0};
  if (campaign().sf[side_of(side)][sf].exists == 1) sf_class_count(sf, items, side);
  for (int r = 0; r < SF_CLASS_ITEMS; ++r) {
    const int y = kTableY + 18 + 16 * r;
    // An empty row writes no text. When a class drops out, the pass therefore has fewer boxes than
    // the last and is drawn in full. The range check also guards the index into subm_doc.
    if (items[r].cls < 0 || items[r].cls >= SUBM_CLASS_MAX) continue;
    const CLASS_DOC& doc = campaign().subm_doc[side_of(side)][items[r].cls];
    p.text(field_text(doc.name).c_str(), 24, x0 + 8, y, 14);
    p.num(items[r].count, 3, x0 + 216, y);
  }
}

// Goes from the fleet's best ship to its class and on to the class picture; asw selects which
// helper names the ship. When the helper finds none, -1 is returned before any table is read.
int best_picture(int tf, int side, bool asw) {
  const int ship = asw ? tf_best_asw_ship(tf, side) : tf_best_gun_ship(tf, side);
  if (ship < 0) return -1;
  return ship_class_get(side, static_cast<int>(ship_data_get(side, ship).get_class())).picture;
}

// A panel pass over the top strip and the tables under the pictures: the
// pictures stay where they were drawn.
struct StripsPass : PanelPass {
  // Texts written through this pass must lie above y 24 or between 272 and 540. One placed
  // elsewhere makes the layout unsound, and every pass is then drawn in full.
  explicit StripsPass(BattleFrame& f) : PanelPass(f, {kvCRect(0, kTableY, 640, 540), kvCRect(0, 0, 640, kPicY)}) {}
};

// Both sides' class pictures under the top strip (Japan left).
void side_pictures(BattleFrame& f, int japan, int allies) {
  if (!f.picture_ok) return;
  FrameDC dc(f);
  // Each picture covers 320 x 240 from y 24 and so ends at 264, above the strip that a panel pass
  // restores from 272.
  ship_picture_draw(nullptr, dc, japan, 0, kPicY);
  ship_picture_draw(nullptr, dc, allies, 320, kPicY);
}

// The sunk lists of this battle emptied for both sides.
void battle_sunk_clear() {
  sunk_list_clear(1, 0);
  sunk_list_clear(1, 1);
}

// The lParam is the address of a block on the opener's stack, valid while the modal call runs. The
// set-ups copy it or use it at once.
template <class Block>
Block* block_of(LPARAM l) {
  return reinterpret_cast<Block*>(l);
}

HINSTANCE instance() { return nullptr; }

// ---- land battle (DlgBAT05) ---------------------------------------------------

struct Bat05Block {
  i16 slot, side;
};
BattleFrame g_bat05;
// The battle on the screen: bat05_setup fills it, the fight changes it and bat05_draw reads it, so
// only one land battle can run at a time.
LandBattle g_land;

// For a landing the source number is a fleet of the attacking side, otherwise a base. A number at
// or past the table's end leaves `out` untouched, so the caller must pass a terminated text.
int land_source_name(const LAND_ORDER& o, char* out, std::size_t n) {
  const int src = static_cast<int>(o.get_source());
  if (o.get_landing() != 0) {
    if (src < TF_MAX) std::snprintf(out, n, "%s", field_text(campaign().tf[g_land.side][src].name).c_str());
  } else if (src < BASE_MAX) {
    std::snprintf(out, n, "%s", field_text(bs_data_get(src).name).c_str());
  }
  return 0;
}

// Unit icons: one large per started hundred, one small per started ten, in
// the band from kIconsY down.
constexpr int kIconsY = 380;
// A count of 250 gives 3 large and 25 small icons, and 0 gives none. The caps of 7 and 26 put the
// last ones at x0 + 272 and x0 + 308, so none starts in the other half.
void land_icons(HDC dc, HWND hwnd, int x0, int count, int side, bool landing) {
  const int large = (count + 99) / 100;
  const int small = (count + 9) / 10;
  // Each side has a pair of pictures: 0 large and 1 small for side 0, 2 and 3 for side 1.
  const int big_pic = side == 0 ? 0 : 2;
  for (int i = 0; i < large && i < 7; ++i) land_picture_draw(hwnd, dc, x0 + 8 + 44 * i, 380, big_pic, landing ? 1 : 0);
  for (int i = 0; i < small && i < 26; ++i) land_picture_draw(hwnd, dc, x0 + 8 + 12 * i, 428, big_pic + 1, 0);
}

// The unit icons as last drawn (valid from the screen's first panel).
struct LandIcons {
  int defenders, defender, attackers, attacker;
  bool landing;
  // Compares every member. A new value that land_icons depends on has to be added here too, or the
  // band keeps its old icons when only that value changes.
  bool operator==(const LandIcons&) const = default;
};
LandIcons g_bat05_icons{};
// Cleared by bat05_setup, because the work picture of a new screen holds no icons yet.
bool g_bat05_icons_valid = false;

// The panel: the texts above the icons through a pass, the icons' band
// redrawn when the counts or sides it shows changed.
void bat05_draw() {
  BattleFrame& f = g_bat05;
  const LandBattle& b = g_land;
  const LAND_ORDER& o = b.order();
  const BS_DATA& t = bs_data_get(b.target);
  const int defender = bs_side(t);
  const bool landing = o.get_landing() != 0;
  {
    // The strip ends at kIconsY, so restoring it for the texts leaves the icons below standing.
    PanelPass p(f, {kvCRect(0, 0, 640, kIconsY)});
    // This screen places the sides by their part in the battle, not by nation: the defender on the
    // left, the attacker on the right.
    p.text(side_label(defender), 6, 8, 4);
    p.text(side_label(b.side), 6, 584, 4);
    p.text(field_text(t.name).c_str(), 16, 256, 4);
    char src[32] = "";
    land_source_name(o, src, sizeof src);
    p.text("防御施設", 8, 8, 28);
    p.num(t.defences, 4, 80, 28);
    // A fifth of the defences, rounded down: 23 shows 4.
    p.num(t.defences / 5, 4, 128, 28);
    p.text(src, 20, 400, 28);
    // Rows: label in the middle, defenders' value left, attackers' right.
    const int rows_y = 60;
    p.text(landing ? land_landing_name : land_road_names[b.road], 8, 288, rows_y);
    // The defender's figure rises with the road value, 5 for a value of 3, while the attacker's
    // stays at 2.
    p.num(b.road + 2, 4, 200, rows_y);
    p.num(2, 4, 400, rows_y);
    p.text(land_weather_names[b.weather], 8, 288, rows_y + 24);
    p.num(b.def_factor, 4, 200, rows_y + 24);
    p.num(b.atk_factor, 4, 400, rows_y + 24);
    p.text("倍率", 8, 288, rows_y + 48);
    p.num(b.mul_b, 4, 200, rows_y + 48);
    p.num(b.mul_a, 4, 400, rows_y + 48);
    // The three arrays run in the same order, one entry a row. The last row is fire times
    // multiplier: a fire of 40 with a multiplier of 3 shows 120.
    const char* labels[5] = {"兵力", "弾薬", "使用弾薬", "火力", "総火力"};
    const int def[5] = {t.troops[0], static_cast<int>(t.stock[GOODS_AMMO]), b.def_used, b.def_fire, b.def_fire * b.mul_b};
    const int atk[5] = {o.troops, static_cast<int>(o.ammo), b.atk_used, b.atk_fire, b.atk_fire * b.mul_a};
    for (int r = 0; r < 5; ++r) {
      const int y = rows_y + 84 + 24 * r;
      p.text(labels[r], 8, 288, y);
      p.num(def[r], 8, 152, y);
      p.num(atk[r], 8, 400, y);
    }
  }
  // The raw counts are compared, so a fall from 250 to 249 redraws the band although it still
  // gives 3 large and 25 small icons.
  const LandIcons icons{t.troops[0], defender, o.troops, b.side, landing};
  if (g_bat05_icons_valid && icons == g_bat05_icons) return;
  const kvCRect band(0, kIconsY, 640, 480);
  // The band is cleaned before drawing, because a smaller count would otherwise leave old icons
  // beside the new ones.
  f.back.Restore(band);
  frame_changed(f, band);
  FrameDC dc(f);
  land_icons(dc, nullptr, 0, t.troops[0], defender, false);
  land_icons(dc, nullptr, 320, o.troops, b.side, landing);
  g_bat05_icons = icons;
  g_bat05_icons_valid = f.picture_ok;
}

int bat05_setup(HWND hwnd, LPARAM lparam) {
  const auto* p = block_of<Bat05Block>(lparam);
  g_bat05_icons_valid = false;
  // The -1 tells screen_proc that there is no battle: it starts neither the music nor the fight.
  if (!land_battle_setup(g_land, p->slot, p->side)) {
    char s[96];
    std::snprintf(s, sizeof s, "%s(%d) : 悪天時の陸戦\n", __FILE__, __LINE__);
    MessageBoxA(hwnd, s, "ERROR", MB_OK);
    return -1;
  }
  return g_land.side == 0 ? 10 : 11;
}

void bat05_fight(ScreenView& view) { land_battle_fight(g_land, view); }

// The summary flag is false: the screen closes after the fight without the loss summary.
const ScreenDef kBat05{g_bat05, "DlgBAT05()", "bat05.bmp", bat05_setup, bat05_fight, bat05_draw, false};

// ---- submarine battle (DlgBAT07) ------------------------------------------------

struct Bat07Block {
  i16 tf, sf, side;
};
BattleFrame g_bat07;
// A copy of the opener's block, because the draw and fight functions are not handed the block
// themselves.
Bat07Block g_b07{};

void bat07_draw() {
  BattleFrame& f = g_bat07;
  const int s = side_of(g_b07.side);
  const int t = 1 - s;
  StripsPass p(f);
  p.text(side_label(0), 6, 8, 4);
  p.text(side_label(1), 6, 328, 4);
  // The submarines stand on the half of their own side, so they are on the right when side 1
  // attacks.
  const int sx = s == 0 ? 0 : 320;
  const int tx = t == 0 ? 0 : 320;
  boat_table(p, g_b07.sf, s, sx);
  fleet_table(p, g_b07.tf, t, tx);
  const SF_DATA& sub = campaign().sf[s][g_b07.sf];
  int l = tf_asw_get(g_b07.tf, t);
  if (tf_has_aircraft(g_b07.tf, 1, t) == 1) l *= 2;
  // The anti-submarine value, already doubled where the fleet has aircraft, is scaled by the
  // technology value and shared among the boats, rounding down each time: 30 with a technology
  // value of 12 against 5 boats is 360 / 10 / 5 = 7. The test avoids a division by zero once no
  // boat is left.
  const int a = sub.boats > 0 ? l * tech_level_value(5, t) / 10 / sub.boats : 0;
  p.text("隻数", 4, sx + 8, 512);
  p.num(sub.exists == 1 ? sub.boats : 0, 3, sx + 48, 512);
  p.text("雷撃力", 6, sx + 120, 512);
  // The technology value counts in tenths: 10 leaves the torpedo strength as it is, 12 adds a
  // fifth.
  p.num(sf_torpedo_get(g_b07.sf, s) * tech_level_value(0, s) / 10, 5, sx + 176, 512);
  p.text("対潜力", 6, tx + 8, 512);
  p.num(l, 5, tx + 64, 512);
  p.text("攻撃値", 6, tx + 136, 512);
  p.num(a, 4, tx + 192, 512);
}

int bat07_setup(HWND, LPARAM lparam) {
  BattleFrame& f = g_bat07;
  g_b07 = *block_of<Bat07Block>(lparam);
  const int s = side_of(g_b07.side);
  // Emptied before the fight, so that the summary after it does not show the losses of an earlier
  // battle.
  battle_sunk_clear();
  const int boats = sub_picture(s), ships = best_picture(g_b07.tf, 1 - s, true);
  // side_pictures takes the Japanese picture first, so the order depends on which side has the
  // submarines.
  side_pictures(f, s == 0 ? boats : ships, s == 0 ? ships : boats);
  return s == 0 ? 12 : 13;
}

void bat07_fight(ScreenView& view) { sub_battle_fight(g_b07.tf, g_b07.sf, g_b07.side, view); }

const ScreenDef kBat07{g_bat07, "DlgBAT07()", "bat07.bmp", bat07_setup, bat07_fight, bat07_draw, true};

// ---- fleet battle (DlgBAT08) -----------------------------------------------------

struct Bat08Block {
  i16 a, b, side;
};
BattleFrame g_bat08;
Bat08Block g_b08{};
// Holds the state the panel shows between rounds: bat08_setup prepares it for the first drawing
// and the fight carries it on.
FleetBattle g_fleet;

void bat08_draw() {
  StripsPass p(g_bat08);
  const int sa = side_of(g_b08.side);
  // The block names its fleets by a and b, the panel by side. With side 1 as `side`, fleets[0] is
  // b and fleets[1] is a, and the speeds are swapped the same way.
  const int fleets[2] = {sa == 0 ? g_b08.a : g_b08.b, sa == 0 ? g_b08.b : g_b08.a};
  const int speeds[2] = {sa == 0 ? g_fleet.speed_a : g_fleet.speed_b, sa == 0 ? g_fleet.speed_b : g_fleet.speed_a};
  for (int s = 0; s < 2; ++s) {
    const int x0 = 320 * s;
    const TF_DATA& tf = campaign().tf[s][fleets[s]];
    p.text(side_label(s), 6, x0 + 8, 4);
    p.text(stance_name(tf.stance), 6, x0 + 64, 4);
    // The five digits of 32767 would run from x 120 to 160, into the text at 152; such a speed is
    // shown as 0.
    p.num(speeds[s] == 32767 ? 0 : speeds[s], 3, x0 + 120, 4);
    p.text(g_fleet.first == s ? "先攻" : "後攻", 4, x0 + 152, 4);
    fleet_table(p, fleets[s], s, x0);
    p.text("砲撃力", 6, x0 + 8, 512);
    p.num(tf_fire_get(fleets[s], s), 5, x0 + 64, 512);
    p.text("雷撃力", 6, x0 + 136, 512);
    p.num(tf_torpedo_get(fleets[s], s) * tech_level_value(0, s) / 10, 5, x0 + 192, 512);
  }
  // Round panel: round, last round, torpedo round.
  p.text("第", 2, 200, 4);
  // round and torpedo_round count from 0 and are shown one higher, while last_round is shown as it
  // stands. The round panel lies between the left side's texts, which end at x 184, and the right
  // side's, which begin at 328.
  p.num(g_fleet.round + 1, 2, 216, 4);
  p.text("/", 1, 232, 4);
  p.num(g_fleet.last_round, 2, 240, 4);
  p.text("雷撃", 4, 264, 4);
  p.num(g_fleet.torpedo_round + 1, 2, 296, 4);
}

int bat08_setup(HWND, LPARAM lparam) {
  BattleFrame& f = g_bat08;
  g_b08 = *block_of<Bat08Block>(lparam);
  const int sa = side_of(g_b08.side);
  battle_sunk_clear();
  // Starts from a fresh state so that no round of an earlier battle remains. The first side and
  // the speeds are filled in here because screen_proc draws the panel before the fight begins.
  g_fleet = FleetBattle{};
  g_fleet.first = first_strike_side();
  g_fleet.speed_a = tf_battle_speed_get(g_b08.a, sa);
  g_fleet.speed_b = tf_battle_speed_get(g_b08.b, 1 - sa);
  const int jp = sa == 0 ? g_b08.a : g_b08.b;
  const int al = sa == 0 ? g_b08.b : g_b08.a;
  side_pictures(f, best_picture(jp, 0, false), best_picture(al, 1, false));
  return sa == 0 ? 12 : 13;
}

void bat08_fight(ScreenView& view) { fleet_battle_fight(g_fleet, g_b08.a, g_b08.b, g_b08.side, view); }

const ScreenDef kBat08{g_bat08, "DlgBAT08()", "bat08.bmp", bat08_setup, bat08_fight, bat08_draw, true};

// ---- bombardment (DlgBAT17) ------------------------------------------------------

struct Bat17Block {
  i16 tf, base, side;
};
BattleFrame g_bat17;
Bat17Block g_b17{};
// Filled by bombard_setup and changed by the fight; the panel reads its salvoes, cover and hit
// chance from here.
Bombardment g_bomb;

void bat17_draw() {
  StripsPass p(g_bat17);
  const int s = g_bomb.side;
  // The fleet takes the half of its own side and the base the other half.
  const int fx0 = s == 0 ? 0 : 320;
  const int bx0 = s == 0 ? 320 : 0;
  const TF_DATA& tf = campaign().tf[s][g_bomb.tf];
  const BS_DATA& b = bs_data_get(g_bomb.base);
  p.text(side_label(s), 6, fx0 + 8, 4);
  p.text(side_label(bs_side(b)), 6, bx0 + 8, 4);
  p.text(field_text(tf.name).c_str(), 20, fx0 + 8, kTableY);
  const char* fl[3] = {"砲撃力", "斉射数", "命中率"};
  // The middle value is the salvoes still to come: 12 with 5 fired shows 7.
  const int fv[3] = {g_bomb.strength, g_bomb.salvoes - g_bomb.fired, bombard_hit_percent(g_bomb)};
  for (int r = 0; r < 3; ++r) {
    p.text(fl[r], 6, fx0 + 8, kTableY + 24 + 20 * r);
    p.num(fv[r], 5, fx0 + 80, kTableY + 24 + 20 * r);
  }
  p.text(field_text(b.name).c_str(), 16, bx0 + 8, kTableY);
  const char* bl[6] = {"防御施設", "遮蔽値", "戦闘隊", "設営隊", "整備隊", "飛行場"};
  const int bv[6] = {b.defences, g_bomb.cover, b.troops[0], b.troops[1], b.troops[2], b.af_cap};
  for (int r = 0; r < 6; ++r) {
    // Two columns of three rows: entry 3 is in the right column of the second row, at bx0 + 160
    // and y 316.
    p.text(bl[r], 8, bx0 + 8 + 152 * (r % 2), kTableY + 24 + 20 * (r / 2));
    p.num(bv[r], 4, bx0 + 80 + 152 * (r % 2), kTableY + 24 + 20 * (r / 2));
  }
  // Aircraft on the base: two columns of eight.
  int n = 0;
  // Stacks of type 255 and stacks whose seven counts add up to nothing take no place, so the list
  // closes up. After sixteen lines the remaining stacks are left out.
  for (int i = 0; i < AC_STACK_MAX && n < 16; ++i) {
    const AC_STACK& st = b.ac[i];
    if (st.type == 255) continue;
    int count = 0;
    for (int k = 0; k < 7; ++k) count += st.count[k];
    if (count <= 0) continue;
    const AC_TYPE& type = ac_type_get(bs_side(b), st.type);
    // The tenth line, n = 9, goes to the second column and second row: bx0 + 160 and y 378.
    const int x = bx0 + 8 + 152 * (n / 8);
    const int y = kTableY + 88 + 18 * (n % 8);
    p.text(field_text(type.name).c_str(), 12, x, y, 14);
    p.num(count, 4, x + 100, y);
    ++n;
  }
}

int bat17_setup(HWND hwnd, LPARAM lparam) {
  BattleFrame& f = g_bat17;
  g_b17 = *block_of<Bat17Block>(lparam);
  // Done before the picture is tested, because the bombardment is fought even when the screen has
  // no picture.
  bombard_setup(g_bomb, g_b17.tf, g_b17.base, g_b17.side);
  const int s = g_bomb.side;
  if (f.picture_ok) {
    FrameDC dc(f);
    ship_picture_draw(nullptr, dc, best_picture(g_bomb.tf, s, false), s == 0 ? 0 : 320, kPicY);
    // The target: the base's troops or its airfield, by the base's side.
    const bool jp_base = bs_side(bs_data_get(g_bomb.base)) == 0;
    const bool airfield = campaign().tf[s][g_bomb.tf].target == 2;
    char name[24];
    // A Japanese base whose airfield is the target gives j_sb_base.bmp, an Allied one under attack
    // on its troops u_sb_butai.bmp.
    std::snprintf(name, sizeof name, "%s_sb_%s.bmp", jp_base ? "j" : "u", airfield ? "base" : "butai");
    try {
      const auto pic = kvCBitmap().LoadShared(ClsResPath(ClsResPath::kBattleShip, name).c_str(), 0);
      kvCMemDC src(dc);
      HGDIOBJ old = src.SelectObject(pic ? pic->GetHandle() : nullptr);
      BitBlt(dc, s == 0 ? 320 : 0, kPicY, 320, 240, src, 0, 0, SRCCOPY);
      // The picture is taken out of the context again before the context and the bitmap are let
      // go.
      src.SelectObject(old);
    } catch (kvCError* e) {
      // The error comes as a pointer, so it is deleted here after the report. The screen goes on
      // without the target's picture.
      e->Report(hwnd, nullptr);
      delete e;
    }
  }
  // The bombardment plays tracks 8 and 9, not the 12 and 13 of the submarine and fleet battles.
  return s == 0 ? 8 : 9;
}

void bat17_fight(ScreenView& view) { bombard_fight(g_bomb, view); }

const ScreenDef kBat17{g_bat17, "DlgBAT17()", "bat17.bmp", bat17_setup, bat17_fight, bat17_draw, false};

// ---- command dialog (IDD_BTLCOM) -------------------------------------------------

struct BtlcomState {
  // What the command dialog needs while it is open. It lives on the stack of WindowBTLCOM, and the
  // procedure reaches it through g_btlcom.
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
};
BtlcomState* g_btlcom = nullptr;
// The window position at the last closing, in screen coordinates; a negative x means that the
// dialog is centred.
POINT g_btlcom_pos{-1, -1};

// ---- summary (IDD_BAT09) -----------------------------------------------------------

struct Bat09Block {
  i32 zero, mode, side;
};
BattleFrame g_bat09;
Bat09Block g_b09{};

void bat09_draw() {
  BattleFrame& f = g_bat09;
  // The system's face colour goes down first, because the picture is laid over it with its own
  // face colour, the value of kFace, as the key.
  f.back.Fill(f.hwnd, GetSysColor(COLOR_BTNFACE), kvCRect(0, 0, 0, 0));
  f.back.RestoreKeyed(kvCRect(0, 0, 0, 0), RGB(213, 204, 187));
  FrameDC dc(f);
  for (int r = 0; r < 14; ++r) {
    // Row r shows the type in bat09_row_types[r]; the fourteen rows run from y 28 to 223.
    const int y = 28 + 15 * r;
    // Mode 0 counts each side from its own list, in columns at x 92 and 140. Other modes count the
    // one common list for the side in the block.
    if (g_b09.mode == 0) {
      for (int s = 0; s < 2; ++s)
        draw_num_small(dc, ships_lost_count(campaign().sunk_side[s], bat09_row_types[r], s), 3, 92 + 48 * s, y, kWhite,
                       kFace, TRANSPARENT);
    } else {
      // One side's ships were fought over; the other side lost none in
      // this battle, and its column says so instead of standing empty.
      const int s = side_of(g_b09.side);
      for (int k = 0; k < 2; ++k) {
        const int n = k == s ? ships_lost_count(campaign().sunk_list, bat09_row_types[r], s) : 0;
        draw_num_small(dc, n, 3, 92 + 48 * k, y, kWhite, kFace, TRANSPARENT);
      }
    }
  }
}

}  // namespace

void land_command_reset() { g_btlcom_pos = POINT{-1, -1}; }

// The ship type counted in each row of the summary, from top to bottom. 13 is the submarine row,
// which ships_lost_count treats apart; the order has to follow the summary's rows.
const int bat09_row_types[14] = {4, 6, 7, 9, 8, 10, 5, 0, 1, 2, 3, 13, 11, 12};

// Counts the ships of one row in a list that ends at -1 or at SUNK_LIST_MAX entries; other numbers
// outside the ship table are passed over. A submarine counts for row 13 alone and any other ship
// by the type of its class. With the list 5, 9, -1, where 5 is a submarine and 9 is not, row 13
// gives 1.
int ships_lost_count(const short* list, int row_type, int side) {
  int n = 0;
  for (int i = 0; i < SUNK_LIST_MAX && list[i] != -1; ++i) {
    const int ship = list[i];
    if (ship < 0 || ship >= SHIP_MAX) continue;
    const SHIP_DATA& s = ship_data_get(side, ship);
    const bool sub = s.get_ship_type() == KIND_SUBMARINE;
    if (row_type == 13) {
      n += sub ? 1 : 0;
    } else if (!sub) {
      const int cls = static_cast<int>(s.get_class());
      // The class number is checked before the lookup, so a ship without a valid class counts in
      // no row.
      if (cls < SHIP_CLASS_MAX && static_cast<int>(ship_class_get(side, cls).get_ship_type()) == row_type) ++n;
    }
  }
  return n;
}

INT_PTR CALLBACK DlgBAT05(HWND h, UINT m, WPARAM, LPARAM l) { return screen_proc(kBat05, h, m, l); }
INT_PTR CALLBACK DlgBAT07(HWND h, UINT m, WPARAM, LPARAM l) { return screen_proc(kBat07, h, m, l); }
INT_PTR CALLBACK DlgBAT08(HWND h, UINT m, WPARAM, LPARAM l) { return screen_proc(kBat08, h, m, l); }
INT_PTR CALLBACK DlgBAT17(HWND h, UINT m, WPARAM, LPARAM l) { return screen_proc(kBat17, h, m, l); }

INT_PTR CALLBACK DlgBAT09(HWND hwnd, UINT msg, WPARAM, LPARAM lparam) {
  BattleFrame& f = g_bat09;
  switch (msg) {
    case WM_INITDIALOG:
      if (!battle_frame_open(f, hwnd, lparam, "DlgBAT09()", "bat09.bmp")) return TRUE;
      // The battle screen beneath is still open; the campaign's music waits for its closing.
      f.keep_music = true;
      g_b09 = *block_of<Bat09Block>(lparam);
      if (f.picture_ok) bat09_draw();
      // There is no fight to start, so the window is shown here directly and no BAT_RUN is posted.
      ShowWindow(hwnd, SW_SHOW);
      battle_frame_show(f);
      return TRUE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // Handled here and not by frame_common, so a click closes the summary at once whatever the
      // busy flag holds.
      EndDialog(hwnd, IDOK);
      return TRUE;
    default:
      return frame_common(f, msg);
  }
}

// Blocks until the summary is clicked away. `side` matters only when the mode is not 0.
int WindowBAT09(HWND owner, int mode, int side) {
  Bat09Block block{0, mode, side};
  return static_cast<int>(
      DialogBoxParamA(instance(), MAKEINTRESOURCEA(IDD_BAT09), owner, DlgBAT09, reinterpret_cast<LPARAM>(&block)));
}

INT_PTR CALLBACK DlgBTLCOM(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // Without the state there is nowhere to load the picture or keep the window reference, so
      // the dialog ends with 0, the answer of GO.
      if (lparam == 0 || g_btlcom == nullptr) {
        MessageBoxA(GetActiveWindow(), "lParam = NULL", "DlgBTLCOM():WM_INITDIALOG", MB_OK);
        EndDialog(hwnd, 0);
        return TRUE;
      }
      BtlcomState& st = *g_btlcom;
      fonts_create();
      st.back.Load(ClsResPath(ClsResPath::kBack, "RIKUSEN.BMP"));
      // Without the picture the size still fits the buttons: 4 + 144 + 4 + 144 + 4 = 300 wide and
      // 4 + 28 + 4 = 36 high. The frame is added below because the window is sized by its outer
      // edges.
      const SIZE pic = st.back.IsEmpty() ? SIZE{300, 36} : st.back.GetSize();
      const SIZE frame = dlg_frame_extra(hwnd);
      const int w = pic.cx + frame.cx, h = pic.cy + frame.cy;
      if (g_btlcom_pos.x >= 0)
        MoveWindow(hwnd, g_btlcom_pos.x, g_btlcom_pos.y, w, h, FALSE);
      else
        dlg_centre(hwnd, w, h);
      // Owned by the state, so the reference the buttons are made with outlives the dialog.
      st.ref = std::make_unique<kvCWindowRef>(hwnd);
      dlg_bitmap_button(st.ref.get(), IDC_BTLCOM_GO, "rikusen_btn01.bmp", 4, 4, 144, 28);
      dlg_bitmap_button(st.ref.get(), IDC_BTLCOM_STOP, "rikusen_btn02.bmp", 152, 4, 144, 28);
      // Close is greyed so that the order is given with a button.
      EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
      return TRUE;
    }
    case WM_DRAWITEM:
      return dlg_draw_item(hwnd, lparam);
    case WM_PAINT:
      if (g_btlcom != nullptr && !g_btlcom->back.IsEmpty()) {
        g_btlcom->back.Paint(hwnd, 0, 0);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_BTLCOM_GO) EndDialog(hwnd, 0);
      if (LOWORD(wparam) == IDC_BTLCOM_STOP) EndDialog(hwnd, 1);
      return TRUE;
    case WM_DESTROY: {
      RECT r;
      // The window still exists during WM_DESTROY, so its last position can be read for the next
      // opening.
      if (GetWindowRect(hwnd, &r)) g_btlcom_pos = POINT{r.left, r.top};
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int WindowBTLCOM(HWND owner, int round) {
  BtlcomState st;
  int r = round;
  const INT_PTR result = dlg_run_modal(g_btlcom, st, IDD_BTLCOM, owner, DlgBTLCOM, reinterpret_cast<LPARAM>(&r));
  // Only the result of STOP comes back as 1; anything else counts as going on with the battle.
  return result == 1 ? 1 : 0;
}

// ---- openers ------------------------------------------------------------------------

void WindowBAT05(int slot, int side) {
  // The launch records have no kind for a land battle, so the screen opens without an offer to the
  // tactical game.
  btl_log("WindowBAT05 slot %d side %d", slot, side);
  Bat05Block block{static_cast<i16>(slot), static_cast<i16>(side)};
  screen_open(DlgBAT05, &block);
}

void WindowBAT07(int tf, int sf, int sf_side) {
  btl_log("WindowBAT07 tf %d sf %d side %d", tf, sf, sf_side);
  // The submarine fleet is the acting force, so it is passed before the fleet it attacks, the
  // reverse of this function's own order.
  if (tactical_fought(2, sf_side, sf, tf)) return;
  Bat07Block block{static_cast<i16>(tf), static_cast<i16>(sf), static_cast<i16>(sf_side)};
  screen_open(DlgBAT07, &block);
}

void WindowBAT08(int a, int b, int side_a) {
  btl_log("WindowBAT08 a %d b %d side %d", a, b, side_a);
  // When the tactical game has fought the battle, the screen must not open, or the battle would be
  // fought twice.
  if (tactical_fought(3, side_a, a, b)) return;
  Bat08Block block{static_cast<i16>(a), static_cast<i16>(b), static_cast<i16>(side_a)};
  screen_open(DlgBAT08, &block);
}

void WindowBAT17(int tf, int base, int side) {
  btl_log("WindowBAT17 tf %d base %d side %d", tf, base, side);
  // Both numbers index tables just below, so they are checked first.
  if (tf < 0 || tf >= TF_MAX || base < 0 || base >= BASE_MAX) return;
  const int s = side_of(side);
  const TF_DATA& f = campaign().tf[s][tf];
  const BS_DATA& b = bs_data_get(base);
  if (f.exists != 1) return;
  // The base must belong to the opponent: side 0 cannot bombard a base of nation 0, and side 1 can
  // bombard no other. The checks come before the map and the message, so a refused call leaves
  // only its line in the transcript.
  if (s == 0 ? b.nation == 0 : b.nation != 0) return;
  if (s == 0) ussr_dec_chk(base);
  map_center_on_hooked(f.x, f.y);
  char s_text[128];
  // The message is told from the Japanese side in both cases: its fleet reports the attack, or its
  // base reports the enemy's approach.
  if (s == 0)
    std::snprintf(s_text, sizeof s_text, "%sより入電、「%sに突入す」", field_text(f.name).c_str(),
                  field_text(b.name).c_str());
  else
    std::snprintf(s_text, sizeof s_text, "%sより入電、「敵艦隊接近中」", field_text(b.name).c_str());
  WindowMessage(s_text, 0, 1, nullptr, game_main_window());
  Bat17Block block{static_cast<i16>(tf), static_cast<i16>(base), static_cast<i16>(side)};
  // Opened once the message has been given; a bombardment is not offered to the tactical game.
  screen_open(DlgBAT17, &block);
}
