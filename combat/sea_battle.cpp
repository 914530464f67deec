#include "sea_battle.h"

#include <algorithm>
#include <vector>

#include "battle_log.h"
#include "campaign_state.h"
#include "damage.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"

namespace {

TF_DATA& tf_rec(int side, int tf) { return campaign().tf[side_of(side)][tf]; }
SF_DATA& sf_rec(int side, int sf) { return campaign().sf[side_of(side)][sf]; }
bool tf_active(int side, int tf) { return tf_rec(side, tf).exists == 1; }

int class_picture(int side, int ship) {
  if (ship < 0) return -1;
  const SHIP_DATA& s = ship_data_get(side, ship);
  if (s.get_ship_type() == KIND_SUBMARINE) return sub_picture(side);
  return ship_class_get(side, static_cast<int>(s.get_class())).picture;
}

int pick_in_list(int head, int side) {
  const int n = list_count(head, side);
  if (n <= 0) return -1;
  return one_ship_get(head, btl_draw("ship", n), side);
}

// The index of the last entry of a sunk list, for the report of the ship
// just added; -1 when the ship is not there (the list was full).
int sunk_entry_of(int ship, int per_side, int side) {
  const i16* list = per_side == 0 ? campaign().sunk_list : campaign().sunk_side[side_of(side)];
  int n = 0;
  while (n < SUNK_LIST_MAX && list[n] != -1) ++n;
  return n > 0 && list[n - 1] == ship ? n - 1 : -1;
}

// A ship of task force tf (of side t) sunk by side 1 - t: into the side's
// sunk list, out of the fleet, narrated.
void tf_ship_sunk(int tf, int ship, int t, BattleView& view) {
  const SHIP_DATA& s = ship_data_get(t, ship);
  char text[64];
  const int number = ship_sunk_text(ship_class_get(t, static_cast<int>(s.get_class())), s, text, t == 1 ? 1 : 0);
  btl_log("  sunk side %d ship %d", t, ship);
  sunk_list_add(ship, 1, t);
  tf_ship_dispose(tf, ship, t);
  if (number >= 0) view.narrate(number, text);
}

// Damage below the durability left: the durability goes down and the damage
// rule decides. Returns 1 when the rule sank the ship; *clip tells whether
// the hit clip is due (a change of state, or an undamaged ship hit).
int ship_damage(int t, int ship, int damage, bool* clip) {
  SHIP_DATA& s = ship_data_get(t, ship);
  const unsigned before = s.get_STATE();
  s.set_NOW_STEP(static_cast<unsigned>(static_cast<int>(s.get_NOW_STEP()) - damage));
  const int sank = ship_damage_rule(t, ship);
  *clip = sank != 0 || s.get_STATE() != before || before == ST_INTACT;
  btl_log("  hit side %d ship %d damage %d left %u state %u%s", t, ship, damage, s.get_NOW_STEP(), s.get_STATE(),
          sank ? " sinks" : "");
  return sank;
}

// A torpedo hit of `damage` on a ship of task force tf (of side t): it
// sinks when the damage reaches its durability left, else the damage rule
// decides. The hit clip (6 on a Japanese ship, 11 on an Allied one) plays on
// a sinking, a change of state or an undamaged ship hit; *played tells
// whether it did. True when the ship sank.
bool torpedo_hit(int tf, int ship, int t, int damage, BattleView& view, bool* played) {
  const SHIP_DATA& victim = ship_data_get(t, ship);
  const int pic = class_picture(t, ship);
  bool sinks = damage >= static_cast<int>(victim.get_NOW_STEP());
  bool clip = true;
  if (sinks)
    btl_log("  hit side %d ship %d damage %d sinks", t, ship, damage);
  else
    sinks = ship_damage(t, ship, damage, &clip) != 0;
  *played = clip && view.clips_on();
  if (*played) view.clip(t == 0 ? 6 : 11, pic);
  if (sinks) tf_ship_sunk(tf, ship, t, view);
  return sinks;
}

}  // namespace

int tf_random_ship(int tf, int side) {
  TF_DATA& f = tf_rec(side, tf);
  int counts[3];
  int total = 0;
  for (int k = 0; k < 3; ++k) total += counts[k] = list_count(f.list_head[k], side);
  f.ships = static_cast<i16>(total);
  if (total <= 0) return -1;
  int r = btl_draw("ship", total);
  for (int k = 0; k < 3; ++k) {
    if (r < counts[k]) return one_ship_get(f.list_head[k], r, side);
    r -= counts[k];
  }
  return -1;
}

// ---- submarine battle -----------------------------------------------------

int sf_target_choose(int sf, int sf_side, int tf) {
  SF_DATA& sub = sf_rec(sf_side, sf);
  const int t = 1 - side_of(sf_side);
  const TF_DATA& f = tf_rec(t, tf);
  // A priority outside the order table (a cancelled order dialog leaves
  // 255) attacks any ship from now on, as an order that finds nothing does.
  if (sub.target_prio > 6) sub.target_prio = 0;
  for (;;) {
    int ship = -1;
    switch (sub.target_prio) {
      case 0: return tf_random_ship(tf, t);
      case 1: ship = list_flagship(f.list_head[KIND_WARSHIP], t); break;
      case 2: ship = pick_in_list(f.list_head[KIND_WARSHIP], t); break;
      case 3: ship = list_flagship(f.list_head[KIND_CARRIER], t); break;
      case 4: ship = pick_in_list(f.list_head[KIND_CARRIER], t); break;
      default: ship = pick_in_list(f.list_head[KIND_MERCHANT], t); break;
    }
    if (ship >= 0) return ship;
    btl_log("  decide: priority %d finds nothing, now 0", sub.target_prio);
    sub.target_prio = 0;
  }
}

void tf_asw_attack(int tf, int sf, int sf_side, BattleView& view) {
  const int s = side_of(sf_side);
  const int t = 1 - s;
  SF_DATA& sub = sf_rec(s, sf);
  int l = tf_asw_get(tf, t);
  if (tf_has_aircraft(tf, 1, t) == 1) l *= 2;
  // Per boat; a fleet without boats is not attacked.
  const int a = sub.boats > 0 ? l * tech_level_value(5, t) / 10 / sub.boats : 0;
  const int v = tech_level_value(0, s);
  btl_log(" hunt: asw %d boats %d attack %d", l, static_cast<int>(sub.boats), a);
  view.panel();
  if (a == 0) return;
  if (view.clips_on()) view.clip(12, sub_picture(s));
  for (const int boat : list_ships(sub.list_head, s)) {
    const SUBM_CLASS& k = subm_class_get(s, static_cast<int>(ship_data_get(s, boat).get_class()));
    const int e = k.evasion + static_cast<int>(k.get_concealment()) * v / 10 + 6;
    const int r = btl_draw("depth-charge", 16);
    if (!(e < r + a)) continue;
    if (view.clips_on()) view.clip(15, sub_picture(s));
    btl_log("  sunk side %d boat %d", s, boat);
    sunk_list_add(boat, 1, s);
    // The report names the boat just listed, whatever the hunt before
    // this one added.
    const int entry = sunk_entry_of(boat, 1, s);
    if (entry >= 0) view.sink_report(entry, 1, s);
    sf_ship_dispose(sf, boat, s);
    view.panel();
    if (sub.exists != 1) break;
  }
}

void sf_torpedo_attack(int tf, int sf, int sf_side, BattleView& view) {
  const int s = side_of(sf_side);
  const int t = 1 - s;
  SF_DATA& sub = sf_rec(s, sf);
  TF_DATA& f = tf_rec(t, tf);
  int target = -1;
  int misses = 0;
  int shown = -1;
  btl_log(" torpedoes: boats %d priority %d", static_cast<int>(sub.boats), sub.target_prio);
  for (const int boat : list_ships(sub.list_head, s)) {
    if (f.exists != 1) break;
    int ships = 0;
    for (int k = 0; k < 3; ++k) ships += list_count(f.list_head[k], t);
    f.ships = static_cast<i16>(ships);
    if (target < 0) target = sf_target_choose(sf, s, tf);
    if (target < 0) break;
    const int pic = class_picture(t, target);
    if (pic != shown) {
      // On the target's side: the right for an Allied fleet, the left for a
      // Japanese one, so the boats' picture stays.
      view.ship_picture(t == 0 ? 0 : 1, pic);
      shown = pic;
    }
    if (view.clips_on() && misses == 0) view.clip(13, sub_picture(s));
    const int r = btl_draw("torpedo", 100);
    const SUBM_CLASS& k = subm_class_get(s, static_cast<int>(ship_data_get(s, boat).get_class()));
    const int d = static_cast<int>(k.get_torpedo()) * tech_level_value(0, s) / 10;
    if (d <= r) {
      ++misses;
      continue;
    }
    const int damage = (d - r) * 20;
    int ship = target;
    bool drop = false;
    if (btl_draw("stray", 2) == 0) {
      ship = tf_random_ship(tf, t);
      drop = true;
      if (ship < 0) break;
    }
    bool clip = false;
    if (torpedo_hit(tf, ship, t, damage, view, &clip)) target = -1;
    if (clip) misses = 0;
    view.panel();
    if (drop) target = -1;
    if (f.exists != 1) break;
  }
}

void sub_battle_fight(int tf, int sf, int sf_side, BattleView& view) {
  const int s = side_of(sf_side);
  const int t = 1 - s;
  btl_log("SUB tf %d sf %d side %d", tf, sf, s);
  tf_asw_attack(tf, sf, s, view);
  if (sf_rec(s, sf).exists == 1) {
    sf_torpedo_attack(tf, sf, s, view);
    if (tf_active(t, tf)) tf_asw_attack(tf, sf, s, view);
  }
  btl_log("  outcome: fleet %s, boats %s", tf_active(t, tf) ? "afloat" : "lost",
          sf_rec(s, sf).exists == 1 ? "afloat" : "lost");
}

// ---- fleet battle -----------------------------------------------------------

int first_strike_side() {
  const int al = campaign().tech.level[1][2];
  const int jp = campaign().tech.level[0][2];
  return al >= 100 && al >= jp ? 1 : 0;
}

namespace {

// The target of a volley or a torpedo: the largest warship when the firer
// goes for it (a fleet without warships makes the firer go for any ship
// from now on), else, or when the roll says so, any ship. A byte other than
// 0 and 1 (the bombardment target the fleet carries) counts as 0 and stays.
int volley_target(int firer, int target, int fs, bool torpedo) {
  TF_DATA& f = tf_rec(fs, firer);
  const int t = 1 - fs;
  int aim = f.target == 1 ? 1 : 0;
  int ship = -1;
  if (aim == 1) {
    ship = list_flagship(tf_rec(t, target).list_head[KIND_WARSHIP], t);
    if (ship < 0) {
      f.target = 0;
      aim = 0;
      btl_log("  decide: no warship to aim at, any ship from now on");
    }
  }
  const bool any = torpedo ? btl_draw("aim", 2) == 0 : btl_draw("aim", 100) < 25;
  if (any || aim == 0) ship = tf_random_ship(target, t);
  return ship;
}

}  // namespace

void tf_gunnery(int firer, int target, int fs, BattleView& view) {
  fs = side_of(fs);
  const int t = 1 - fs;
  int p = tf_fire_get(firer, fs);
  btl_log(" volley: fleet %d side %d fire %d", firer, fs, p);
  view.ship_picture(fs == 0 ? 0 : 1, class_picture(fs, tf_best_gun_ship(firer, fs)));
  int sunk = 0;
  for (;;) {
    const int ship = volley_target(firer, target, fs, false);
    if (ship < 0) return;
    SHIP_DATA& s = ship_data_get(t, ship);
    const int pic = class_picture(t, ship);
    view.ship_picture(t == 0 ? 0 : 1, pic);
    const int armour = static_cast<int>(ship_class_get(t, static_cast<int>(s.get_class())).get_gun_armour());
    p = p > armour ? p - armour : 0;
    if (view.clips_on()) view.clip(fs == 1 ? 7 : 2, class_picture(fs, tf_best_gun_ship(firer, fs)));
    const int hit_kind = fs == 1 ? 3 : 8;
    const int step = static_cast<int>(s.get_NOW_STEP());
    if (p >= step) {
      btl_log("  hit side %d ship %d fire %d sinks", t, ship, p);
      if (view.clips_on()) view.clip(hit_kind, pic);
      tf_ship_sunk(target, ship, t, view);
      p -= step;
      ++sunk;
      view.panel();
      if (tf_active(t, target) && p > 0 && sunk < 5) continue;
      return;
    }
    bool clip = false;
    const int sank = ship_damage(t, ship, p, &clip);
    if (clip && view.clips_on()) view.clip(hit_kind, pic);
    if (sank) tf_ship_sunk(target, ship, t, view);
    view.panel();
    return;
  }
}

void tf_torpedo_attack(int firer, int target, int fs, BattleView& view) {
  fs = side_of(fs);
  const int t = 1 - fs;
  btl_log(" torpedo attack: fleet %d side %d", firer, fs);
  for (const int ship : list_ships(tf_rec(fs, firer).list_head[KIND_WARSHIP], fs)) {
    const SHIP_CLASS& k = ship_class_get(fs, static_cast<int>(ship_data_get(fs, ship).get_class()));
    if (k.get_torpedo() == 0) continue;
    view.ship_picture(fs == 0 ? 0 : 1, k.picture);
    // The fleet is recounted before the random choice, so the walk never
    // runs past the end of its lists.
    const int victim = volley_target(firer, target, fs, true);
    if (victim < 0) return;
    const int r = btl_draw("torpedo", 100);
    if (view.clips_on()) view.clip(fs == 1 ? 10 : 5, k.picture);
    const int d = static_cast<int>(k.get_torpedo()) * tech_level_value(0, fs) / 10;
    if (r >= d) continue;
    const int damage = (d - r) * 20;
    view.ship_picture(t == 0 ? 0 : 1, class_picture(t, victim));
    bool clip = false;
    const bool sinks = torpedo_hit(target, victim, t, damage, view, &clip);
    view.panel();
    if (sinks && !tf_active(t, target)) return;
  }
}

namespace {

void withdraw_narration(int side, bool escaped_mark, BattleView& view) {
  if (side == 0)
    view.narrate(52, "我が艦隊は退避します。");
  else
    view.narrate(53, escaped_mark ? "敵艦隊逃走中！" : "敵艦隊逃走中。");
}

}  // namespace

void fleet_battle_fight(FleetBattle& fb, int a, int b, int side_a, BattleView& view) {
  fb = FleetBattle{};
  fb.a = a;
  fb.b = b;
  fb.side_a = side_of(side_a);
  const int sa = fb.side_a;
  const int sb = 1 - sa;
  TF_DATA& fa = tf_rec(sa, a);
  TF_DATA& fbr = tf_rec(sb, b);
  fb.first = first_strike_side();
  const int striker = fb.first == sa ? a : b;
  const int other = fb.first == sa ? b : a;
  const int so = 1 - fb.first;
  fb.torpedo_round = btl_draw("torpedo-round", 7) + 3;
  fb.last_round = 10;
  fb.speed_a = tf_battle_speed_get(a, sa);
  fb.speed_b = tf_battle_speed_get(b, sb);
  btl_log("FLEET a %d side %d b %d first %d torpedo round %d stances %d %d", a, sa, b, fb.first,
          fb.torpedo_round, fa.stance, fbr.stance);
  view.panel();
  for (fb.round = 0;;) {
    const int r = fb.round;
    const int ga = tf_fire_get(a, sa);
    const int gb = tf_fire_get(b, sb);
    btl_log(" round %d: fire %d %d", r, ga, gb);
    if (fa.stance == 7 && ga < gb / 2) {
      withdraw_narration(sa, false, view);
      fa.stance = 8;
      btl_log("  decide: fleet a withdraws");
    }
    if (fbr.stance == 7 && gb < ga / 2) {
      withdraw_narration(sb, false, view);
      fbr.stance = 8;
      btl_log("  decide: fleet b withdraws");
    }
    fb.speed_a = tf_battle_speed_get(a, sa);
    fb.speed_b = tf_battle_speed_get(b, sb);
    if (!fb.last_fixed && (fa.stance == 8 || fbr.stance == 8)) {
      // The faster pursuer keeps the withdrawing fleet under fire longer.
      const int d = fa.stance == 8 ? fb.speed_b - fb.speed_a : fb.speed_a - fb.speed_b;
      const int k = d >= 12 ? 3 : d >= 7 ? 2 : d >= -3 ? 1 : 0;
      fb.last_round = std::min(r + 1 + k, 10);
      fb.last_fixed = true;
      btl_log("  last round %d (speed difference %d)", fb.last_round, d);
    }
    view.panel();
    if (fa.stance == 8 && fbr.stance == 8) break;
    if (r == fb.torpedo_round) {
      view.skip_clear();
      tf_torpedo_attack(striker, other, fb.first, view);
      view.skip_clear();
      if (tf_active(so, other)) {
        tf_torpedo_attack(other, striker, so, view);
        view.skip_clear();
      }
    } else {
      tf_gunnery(striker, other, fb.first, view);
      if (tf_active(so, other)) tf_gunnery(other, striker, so, view);
    }
    if (!tf_active(fb.first, striker)) {
      view.narrate(fb.first == 0 ? 54 : 55, fb.first == 0 ? "我が艦隊は全滅す！" : "敵艦隊は全滅す！");
      btl_log("  outcome: fleet of side %d lost", fb.first);
      break;
    }
    if (!tf_active(so, other)) {
      view.narrate(so == 0 ? 54 : 55, so == 0 ? "我が艦隊は全滅す！" : "敵艦隊は全滅す！");
      btl_log("  outcome: fleet of side %d lost", so);
      break;
    }
    // The counter names the round the battle ended in: it moves on only when
    // another round follows, so a battle over after round 0 gets its closing
    // narration below.
    if (r + 1 >= fb.last_round) break;
    fb.round = r + 1;
  }
  if (fb.round == 0) {
    if (fa.stance == 8 && fbr.stance == 8)
      view.narrate(52, "我が艦隊は退避します。");
    else if (fa.stance == 8 && fbr.stance == 7)
      withdraw_narration(sa, true, view);
    else if (fbr.stance == 8 && fa.stance == 7)
      withdraw_narration(sb, true, view);
  }
  btl_log("  outcome: ended after round %d", fb.round + 1);
}
