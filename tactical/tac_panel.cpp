/*
 * Turns a unit's state into positioned, coloured words and draws them on the tactical screen's
 * information panel. tac_panel_texts gathers the lines, calling the weapon, order and damage
 * helpers for theirs, and touches no surface; tac_panel_draw then paints such a list. Positions
 * are fixed screen pixels that have to lie inside the areas which tac_panel_draw restores, or old
 * text would stay visible.
 */
#include "tac_panel.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dlg_back.h"
#include "kv_ddraw.h"
#include "names.h"
#include "tac_data.h"
#include "tac_unit.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
}  // namespace

// column has to be 0, 1 or 2, as it indexes kX directly. An accuracy of 0 means that the slot
// lacks the weapon.
TacText tac_weapon_word(const TAC_UNIT& u, int column) {
  // Each word stands 18 pixels left of its label in the layout (空 674,
  // 艦 742, 潜 806), so a gap is left before the label.
  static const int kX[3] = {656, 724, 788};
  // Against aircraft weapons 0 and 1, against ships 2, against submarines 3
  // (a submarine's own torpedoes, weapon 2, for a submarine unit).
  int w0 = 0, w1 = 1;
  if (column == 1) w0 = w1 = 2;
  if (column == 2) w0 = w1 = u.kind() == TK_SUBM ? 2 : 3;
  TacText t{kX[column], 58, "無", kWhite, 14};
  for (int j = 0; j < TAC_SUB_MAX; ++j) {
    const TAC_SLOT& s = u.slot[j];
    if (!tac_slot_occupied(s)) continue;
    const bool has = s.weapon[w0].accuracy != 0 || s.weapon[w1].accuracy != 0;
    const bool uses = (s.weapon[w0].accuracy != 0 && s.weapon[w0].uses != 0) ||
                      (s.weapon[w1].accuracy != 0 && s.weapon[w1].uses != 0);
    // One slot with a weapon and uses left settles the word for the whole unit.
    if (has && uses) {
      t.text = "有";
      t.colour = kWhite;
      break;
    }
    // Not final, as a later slot overwrites it: if no slot can fire, the last occupied one decides
    // between 切, fitted but used up, and 無, not fitted.
    t.text = has ? "切" : "無";
    t.colour = has ? kRed : kWhite;
  }
  return t;
}

std::string tac_order_word(const TAC_UNIT& u) {
  if (u.side() != 0) return "";
  const unsigned f = u.order_flags;
  // The first match wins, and flags go before order_state and target: a unit with OF_WAIT and a
  // target reads 待機, not 追従.
  const char* w = (f & OF_WAIT) ? "待機"
                  : (f & OF_ATTACK) ? "攻撃"
                  : (f & OF_LAUNCH) ? "雷撃"
                  : (f & OF_ESCAPE) ? "離脱"
                  : u.order_state == OS_ATTACK ? "攻撃"
                  : u.target != -1 ? "追従"
                  : "移動";
  if (u.state & SB_AUTO) return std::string("自動(") + w + ")";
  return w;
}

TacText tac_damage_word(const TAC_UNIT& u) {
  const int now = tac_strength_now(u), full = tac_strength_full(u);
  TacText t{656, 146, "正常", kWhite, 14};
  if (u.kind() == TK_AIR) {
    if (now != full) t.text = "損傷", t.colour = kRed;
    return t;
  }
  // Without strength at full the unit counts as undamaged.
  const int b = full ? now * 1000 / full : 1000;
  // Thousandths are rounded down, so the slightest loss shows: 1999 of 2000 gives 999 and 小破. 5 of
  // 8 gives 625, still 中破. The limits match those in tac_list_row, so list and panel agree on a
  // ship.
  if (b >= 1000) return t;
  if (b >= 750) t.text = "小破", t.colour = kCyan;
  else if (b >= 625) t.text = "中破", t.colour = kRed;
  else t.text = "大破", t.colour = kRed;
  return t;
}

std::vector<TacText> tac_panel_texts(const TAC_UNIT* u, int step, int limit, const char* name_a, const char* name_b) {
  std::vector<TacText> out;
  char b[48];
  std::snprintf(b, sizeof b, "%4d/%4d", step, limit);
  out.push_back({520, 70, b, kBlack, 12});
  // In the layout's name boxes (460-597): ten full-width characters, the
  // longest a force name holds, end at 584.
  out.push_back({464, 16, name_a ? name_a : "", kBlack, 12});
  out.push_back({464, 40, name_b ? name_b : "", kBlack, 12});
  // The step counter and both names are shown even without a live unit; the rest needs one.
  if (!u || !tac_alive(*u)) return out;
  // One byte longer than the field and zeroed, so a name that fills the whole field still ends in
  // a zero.
  char name[sizeof u->name + 1] = {};
  std::memcpy(name, u->name, sizeof u->name);
  out.push_back({656, 14, name, kWhite, 14});
  std::string type;
  if (u->kind() == TK_AIR) {
    const int t = u->slot[0].index;
    const int side = u->side();
    // Both the type and its category are checked before they serve as an index; out of range, the
    // type line stays blank.
    if (t >= 0 && t < AC_TYPE_MAX) {
      const int c = static_cast<int>(ac_type_get(side, t).get_category());
      if (c >= 0 && c < 13) type = ac_category_names[c];
    }
  } else if (u->kind() == TK_SUBM) type = "潜水艦";
  else if (u->crew < 13) type = ship_type_names[u->crew];
  out.push_back({656, 36, type, kWhite, 14});
  for (int c = 0; c < 3; ++c) out.push_back(tac_weapon_word(*u, c));
  static const char* const moves[4] = {"低速", "巡航", "高速", "停止"};
  const unsigned mt = u->get_move_type();
  // A move type of 4 or more would run past the table, so it adds no line.
  if (mt < 4) out.push_back({656, 80, moves[mt], kWhite, 14});
  if (u->side() == 0) out.push_back({656, 102, tac_order_word(*u), kWhite, 14});
  std::snprintf(b, sizeof b, "%3d/%3d", tac_strength_now(*u), tac_strength_full(*u));
  out.push_back({656, 124, b, kWhite, 14});
  std::snprintf(b, sizeof b, "%d", u->kind() == TK_AIR ? tac_aircraft_count(*u) : tac_ships_afloat(*u));
  out.push_back({776, 124, b, kWhite, 14});
  out.push_back(tac_damage_word(*u));
  return out;
}

void tac_panel_draw(kvCScreen* screen, kvCSurface* layout, const std::vector<TacText>& texts) {
  if (!screen) return;
  static const kvCRect areas[4] = {{520, 70, 585, 83}, {462, 14, 596, 30}, {462, 38, 596, 54}, {607, 3, 820, 170}};
  // Copying the layout's areas back erases the previous text. It has to come before GetDC, because
  // DirectDraw does not blit to a surface while its DC is out. Without a layout the new text goes
  // over the old.
  if (layout)
    for (const kvCRect& r : areas) screen->Blt(layout, r, POINT{r.left, r.top}, DDBLTFAST_WAIT);
  HDC h = screen->GetDC();
  if (!h) return;
  kvCDC dc;
  dc.Attach(h);
  dc.SetBkMode(TRANSPARENT);
  fonts_create();
  for (const TacText& t : texts)
    dc.DrawString(t.x, t.y, t.text.c_str(), t.colour, t.font == 12 ? font_12.GetFont() : font_14.GetFont());
  // The DC belongs to the surface, so dc lets go of it before ReleaseDC hands it back.
  dc.Detach();
  screen->ReleaseDC(h);
}
