/*
 * Decides a ground attack on a base in at most three rounds. land_attack_check refuses or trims an
 * order, land_battle_setup derives the fire multipliers from road and weather, and
 * land_battle_fight plays the rounds until the base is taken, the attack returns or the attackers
 * are wiped out. LandBattle keeps derived figures, while troops and ammunition are read and
 * changed directly in the campaign's order and base records. The firepower must therefore be
 * worked out again after every exchange of fire.
 */
#include "land_battle.h"

#include <algorithm>

#include "battle_log.h"
#include "campaign_state.h"
#include "diplomacy.h"
#include "land_aftermath.h"
#include "land_inning.h"
#include "strength.h"
#include "weather.h"

const char* const land_road_names[4] = {"１級道路", "２級道路", "３級道路", "４級道路"};
const char* const land_landing_name = "上陸戦";
const char* const land_weather_names[9] = {"  晴天  ", "   雨   ", "  豪雨  ", "スコール", "   霧   ",
                                           "   雪   ", "  吹雪  ", "  台風  ", "  しけ  "};
// Fire multipliers by weather index for attacker and defender. A -1 is no factor but bars the
// battle in land_battle_setup; it stands at 2, 6 and 7 in both tables, the same weathers in which
// land_attack_check refuses an overland attack.
const signed char land_weather_atk[9] = {1, 1, -1, 1, 2, 1, -1, -1, 1};
const signed char land_weather_def[9] = {1, 2, -1, 1, 1, 2, -1, -1, 1};

namespace {

LandMarchHook march_hook = nullptr;

// Held by the side: side 0 holds what Japan holds, side 1 anything else.
bool held_by(const BS_DATA& b, int side) { return side == 0 ? b.nation == 0 : b.nation != 0; }

// Rounded up: 100 troops make one icon, 101 make two.
int large_icons(int n) { return (n + 99) / 100; }

int unit_code(int side) { return side == 0 ? 2 : 4; }

}  // namespace

LAND_ORDER& LandBattle::order() const { return campaign().land_order[side_of(side)][slot]; }

void land_march_hook_set(LandMarchHook hook) { march_hook = hook; }
LandMarchHook land_march_hook() { return march_hook; }

void land_attack_march_anim(int source, int target) {
  if (march_hook != nullptr) march_hook(source, target);
}

// Works on the order in place: a 1 means that its troops, ammunition and supplies have been cut to
// what the source can give. The source is a fleet index for a landing and a base index otherwise,
// so each kind is tested against its own limit.
int land_attack_check(int slot, int side) {
  if (slot < 0 || slot >= LAND_ORDER_MAX) return 0;
  LAND_ORDER& o = campaign().land_order[side_of(side)][slot];
  const int target = static_cast<int>(o.get_target());
  const int source = static_cast<int>(o.get_source());
  const bool landing = o.get_landing() != 0;
  btl_log("CHECK land order %d side %d source %d target %d%s", slot, side, source, target,
          landing ? " landing" : "");
  if (target >= BASE_MAX) return 0;
  const BS_DATA& t = bs_data_get(target);
  if (held_by(t, side)) {
    btl_log("  refused: target held");
    return 0;
  }
  if (weather_on()) {
    const int w = bs_weather_get(target);
    // A landing needs weather 0 or 3, while an overland attack is stopped by 2, 6 and 7. Weather
    // 4, for example, holds back a landing but not a march.
    const bool bad = landing ? !(w == 0 || w == 3) : (w == 2 || w == 6 || w == 7);
    if (bad) {
      btl_log("  refused: weather %d", w);
      return 0;
    }
  }
  if (landing) {
    if (source >= TF_MAX || campaign().tf[side_of(side)][source].exists != 1) {
      btl_log("  refused: fleet gone");
      return 0;
    }
  } else if (source >= BASE_MAX || !held_by(bs_data_get(source), side)) {
    btl_log("  refused: source lost");
    return 0;
  }

  // Trimmed to what the source still holds.
  const int have = landing ? tf_cargo_get(source, GOODS_COMBAT, side) : bs_data_get(source).troops[0];
  // Clamped before the cast, because the troop field is one byte and a value outside 0 to 255
  // would wrap.
  o.troops = static_cast<u8>(std::clamp<int>(std::min<int>(o.troops, have), 0, 255));
  if (o.troops == 0) {
    btl_log("  refused: no troops");
    return 0;
  }
  if (supply_on()) {
    const i32 ammo = landing ? tf_cargo_get(source, GOODS_AMMO, side) : bs_data_get(source).stock[GOODS_AMMO];
    const i32 food = landing ? tf_cargo_get(source, GOODS_FOOD, side) : bs_data_get(source).stock[GOODS_FOOD];
    // The unary plus hands std::min, which takes references, a copy of the value instead of the
    // field itself.
    o.ammo = std::min<i32>(+o.ammo, ammo);
    o.supplies = std::min<i32>(+o.supplies, food);
  } else {
    // Without the supply rule the fire depends on troops alone, and the tests for empty ammunition
    // are skipped, so 0 does no harm here.
    o.ammo = 0;
    o.supplies = 0;
  }
  o.troops_start = o.troops;
  o.ammo_start = o.ammo;
  btl_log("  trimmed troops %d ammo %d supplies %d", o.troops, static_cast<int>(o.ammo),
          static_cast<int>(o.supplies));
  // Reached once the order stands, so a refused order sets off neither this check nor the march
  // animation.
  if (side_of(side) == 0) ussr_dec_chk(target);
  if (!landing) land_attack_march_anim(source, target);
  return 1;
}

void land_attacker_loss(LAND_ORDER& order, int fire) {
  const int f = static_cast<i16>(fire);
  // Ten points of fire cost one unit, and the rest is a chance in tenths: 37 costs 3 units, or 4
  // when the draw is below 7.
  int lost = f / 10;
  if (btl_draw("attacker-loss", 10) < f % 10) ++lost;
  lost = std::clamp<int>(lost, 0, order.troops);
  order.troops = static_cast<u8>(order.troops - lost);
  const int target = static_cast<int>(order.get_target());
  // The attacker's side is taken as the opposite of the base's holder, so the loss must be booked
  // before the base changes hands.
  const int attacker = target < BASE_MAX ? 1 - bs_side(bs_data_get(target)) : 0;
  for (int k = 0; k < 2; ++k) campaign().loss[attacker][k].combat += lost;
  btl_log("  attackers lose %d, left %d", lost, order.troops);
}

void land_defender_loss(LAND_ORDER& order, int fire) {
  const int target = static_cast<int>(order.get_target());
  const int f = static_cast<i16>(fire);
  int d = f / 10;
  // Drawn before the target is tested, so the draw is used up even when the order names no base.
  if (btl_draw("defender-loss", 10) < f % 10) ++d;
  if (target >= BASE_MAX) return;
  BS_DATA& b = bs_data_get(target);
  // The defences absorb a fifth of their value, at most one unit per
  // defending unit; they are not reduced themselves.
  const int absorbed = std::min<int>(b.troops[0], b.defences / 5);
  // With 50 troops, defences of 20 and 8 units' worth of hits, 4 are absorbed and 4 lost. A
  // garrison of 2 absorbs 2 at most, however strong the defences.
  const int lost = std::clamp(d - absorbed, 0, static_cast<int>(b.troops[0]));
  b.troops[0] = static_cast<u8>(b.troops[0] - lost);
  for (int k = 0; k < 2; ++k) campaign().loss[bs_side(b)][k].combat += lost;
  btl_log("  defenders lose %d (fire %d, absorbed %d), left %d", lost, d, absorbed, b.troops[0]);
}

bool land_battle_setup(LandBattle& b, int slot, int side) {
  b = LandBattle{};
  b.slot = slot;
  b.side = side_of(side);
  LAND_ORDER& o = b.order();
  o.troops_start = o.troops;
  o.ammo_start = o.ammo;
  b.target = static_cast<int>(o.get_target());
  // Class 3 holds for a landing and for bases without a road between them; a road found below
  // replaces it.
  b.road = 3;
  if (o.get_landing() == 0) {
    const int source = static_cast<int>(o.get_source());
    if (source < BASE_MAX) {
      const BS_DATA& s = bs_data_get(source);
      for (int k = 0; k < 5; ++k)
        if (s.road[k] == b.target) {
          b.road = std::min<int>(s.road_class[k], 3);
          break;
        }
    }
  }
  b.weather = b.target < BASE_MAX ? bs_weather_get(b.target) : 0;
  if (b.weather < 0 || b.weather > 8) b.weather = 0;
  if (weather_on()) {
    b.atk_factor = land_weather_atk[b.weather];
    b.def_factor = land_weather_def[b.weather];
    // Returns before the multipliers and the firepower are set, so a battle refused here must not
    // be fought.
    if (b.atk_factor < 0 || b.def_factor < 0) return false;
  } else {
    b.atk_factor = b.def_factor = 1;
  }
  b.mul_a = 2 * b.atk_factor;
  // The worse the road, the stronger the defence: with weather factors of 1 the attacker has 2,
  // and the defender 2 on road class 0 but 5 on class 3.
  b.mul_b = (b.road + 2) * b.def_factor;
  land_firepower(b);
  return true;
}

void land_firepower(LandBattle& b) {
  const LAND_ORDER& o = b.order();
  const BS_DATA& t = bs_data_get(b.target);
  if (supply_on()) {
    // Each unit fires with up to two rounds of ammunition: 30 troops with 41 in store use 41 and
    // fire as 20, the odd one being spent without effect.
    b.atk_used = static_cast<int>(std::min<i32>(2 * o.troops, +o.ammo));
    b.def_used = static_cast<int>(std::min<i32>(2 * t.troops[0], +t.stock[GOODS_AMMO]));
    b.atk_fire = b.atk_used / 2;
    b.def_fire = b.def_used / 2;
  } else {
    b.atk_used = b.def_used = 0;
    b.atk_fire = o.troops;
    b.def_fire = t.troops[0];
  }
}

namespace {

void capture(LandBattle& b, BattleView& view, bool retreat) {
  LAND_ORDER& o = b.order();
  const int defender = 1 - b.side;
  // The garrison is moved out before bs_occupy hands the base over. A surrender passes false, so
  // its troops are not withdrawn.
  if (retreat) garrison_retreat(b.target, defender);
  bs_occupy(b.slot, b.side);
  b.outcome = 1;
  btl_log("  outcome: base %d taken", b.target);
  (void)o;
  if (view.clips_on()) view.occupy_clip(b.side == 0 ? 0 : 1);
}

void returns(LandBattle& b, const char* why) {
  land_order_loss(b.slot, b.side);
  b.outcome = 0;
  btl_log("  outcome: the attack returns (%s)", why);
}

// Fire of one side; the hit clip of the side fired on when its count of
// large icons fell.
void fire(LandBattle& b, BattleView& view, bool defenders) {
  LAND_ORDER& o = b.order();
  BS_DATA& t = bs_data_get(b.target);
  const int firing_side = defenders ? 1 - b.side : b.side;
  if (view.clips_on()) view.land_clip(unit_code(firing_side), 0);
  const int before = defenders ? o.troops : t.troops[0];
  if (defenders) {
    btl_log("  defenders fire %d x %d", b.def_fire, b.mul_b);
    land_attacker_loss(o, b.def_fire * b.mul_b);
    // Takes off the amount reckoned before the shot, so this must come before land_firepower
    // renews def_used.
    t.stock[GOODS_AMMO] -= b.def_used;
  } else {
    btl_log("  attackers fire %d x %d", b.atk_fire, b.mul_a);
    land_defender_loss(o, b.atk_fire * b.mul_a);
    o.ammo -= b.atk_used;
  }
  // Renewed between the two shots, so attackers who have just lost troops answer with what is left
  // of them.
  land_firepower(b);
  view.panel();
  const int after = defenders ? o.troops : t.troops[0];
  // A fall from 205 to 199 takes the icons from 3 to 2 and shows the clip; one from 199 to 150
  // does not.
  if (large_icons(after) < large_icons(before) && view.clips_on())
    view.land_clip(unit_code(1 - firing_side), 1);
}

}  // namespace

// Each round runs in a fixed order: decisions, the garrison's ammunition, the defenders' fire, the
// attackers' ammunition, the attackers' fire. The order decides who wins when several endings are
// due at once.
void land_battle_fight(LandBattle& b, BattleView& view) {
  LAND_ORDER& o = b.order();
  BS_DATA& t = bs_data_get(b.target);
  const bool supply = supply_on();
  btl_log("LAND order %d side %d target %d road %d weather %d A %d B %d", b.slot, b.side, b.target, b.road,
          b.weather, b.mul_a, b.mul_b);
  for (b.round = 0; b.round < 3; ++b.round) {
    const int r = b.round;
    btl_log(" round %d: attack %d ammo %d, garrison %d ammo %d", r, o.troops, static_cast<int>(o.ammo),
            t.troops[0], static_cast<int>(t.stock[GOODS_AMMO]));
    // The player commands his own side; the computer side decides by its
    // rule.
    const int computer = enemy_retreat_chk(o.troops, t.troops[0], b.target, b.side);
    if (b.side == 0) {
      b.atk_stop = view.land_command(r);
      b.def_withdraw = computer;
    } else {
      b.def_withdraw = view.land_command(r);
      b.atk_stop = computer;
    }
    btl_log("  decide: attackers %s, defenders %s", b.atk_stop ? "stop" : "go on",
            b.def_withdraw ? "withdraw" : "hold");
    // Stands ahead of the stop test so that it can cancel the order: in half the cases side 0's
    // attackers fight on, provided they have ammunition or the supply rule is off.
    if (b.side == 0 && b.atk_stop != 0 && (o.ammo > 0 || !supply)) {
      if (btl_draw("commander", 100) < 50) {
        view.message("司令官の独断により攻撃が実行されます。");
        b.atk_stop = 0;
        btl_log("  decide: the commander attacks all the same");
      }
    }
    // Tested before the defenders' withdrawal: when both sides give up in the same round, the
    // attack returns and the base is not taken.
    if (b.atk_stop != 0) {
      view.narrate(b.side == 0 ? 44 : 45, b.side == 0 ? "　退却します。　" : "敵軍は退却します。");
      returns(b, "stopped");
      return;
    }
    if (b.def_withdraw != 0) {
      view.narrate(b.side == 0 ? 45 : 44, b.side == 0 ? "敵軍は退却します。" : "　退却します。　");
      capture(b, view, true);
      return;
    }
    // An empty garrison that still has ammunition passes this test; it does not fire, and the base
    // falls at the test for troops further down.
    if (supply && t.stock[GOODS_AMMO] == 0) {
      if (t.troops[0] != 0)
        view.narrate(46, "弾薬切れにより守備隊降伏！");
      else
        view.narrate(47, "守備隊は降伏します！");
      capture(b, view, false);
      return;
    }
    if (t.troops[0] > 0 && o.troops > 0) fire(b, view, true);
    if (o.troops == 0) {
      view.narrate(51, "攻撃部隊全滅！");
      land_order_wipe(b.slot, b.side);
      b.outcome = 2;
      btl_log("  outcome: the attack is wiped out");
      return;
    }
    // Attackers who spent their last ammunition in the round before still suffer the defenders'
    // fire of this round before they turn back.
    if (supply && o.ammo == 0) {
      view.narrate(48, "弾薬切れにより攻撃失敗！");
      returns(b, "out of ammunition");
      return;
    }
    if (t.troops[0] > 0) fire(b, view, false);
    if (t.troops[0] == 0) {
      view.narrate(12, "　守備隊全滅！");
      capture(b, view, true);
      return;
    }
    // Ends the third round, so the loop is left through a return with the outcome set.
    if (r == 2) {
      view.narrate(50, "攻撃失敗！");
      returns(b, "three rounds");
      return;
    }
  }
}
