#include "sighting.h"

#include <algorithm>
#include <cstdio>

#include "campaign_state.h"
#include "geometry.h"
#include "land_mask.h"
#include "random.h"
#include "map_hooks.h"
#include "map_view.h"
#include "air_screens.h"
#include "narration.h"
#include "window_message.h"
#include "weather.h"

u32 af_sight_mask[SIDES][2] = {};
u16 tf_sight_mask[SIDES] = {};
u16 trans_sight_mask[SIDES] = {};
u16 sf_sight_mask[SIDES] = {};
u16 bs_seen_mask[12] = {};

namespace {

constexpr int DETECT_RANGE = 1500;

int radar(int side) { return std::min<int>(campaign().tech.level[side_of(side)][2], 500); }
int snorkel(int side) { return std::min<int>(campaign().tech.level[side_of(side)][4], 300); }
bool fog_on() { return campaign().level.fog != 0; }

int dist(WAYPOINT a, WAYPOINT b) { return dist_get(a.x, a.y, b.x, b.y); }
// dist(a, b) > r is certain without the root (geometry.h).
bool beyond(WAYPOINT a, WAYPOINT b, int r) { return dist_beyond(a.x, a.y, b.x, b.y, r); }
// The distance from a detector at `from` to `at`, -1 when it lies beyond
// DETECT_RANGE (the test without the root first, so that most far pairs
// cost no root).
int detect_dist(WAYPOINT from, WAYPOINT at) {
  if (beyond(from, at, DETECT_RANGE)) return -1;
  const int d = dist(from, at);
  return d > DETECT_RANGE ? -1 : d;
}
int bearing(WAYPOINT from, WAYPOINT to) { return dir_get(from.x, from.y, to.x, to.y); }

WAYPOINT pos_of(const BS_DATA& b) { return {b.x, b.y}; }
WAYPOINT pos_of(const TF_DATA& f) { return {f.x, f.y}; }
WAYPOINT pos_of(const SF_DATA& f) { return {f.x, f.y}; }
WAYPOINT pos_of(const AF_DATA& f) { return {f.x, f.y}; }

bool flying(const SCOUT_SLOT& s) { return s.state == 1; }

// The sector the bearing b from the detector falls in finds a unit at
// distance d when it flies, both weather levels let it fly and its radius
// reaches.
bool sector_finds(const SCOUT_SLOT& s, int level_here, int level_there, int d) {
  if (!flying(s) || level_here == -1 || level_there == -1) return false;
  const int skill = scout_min_crew_skill(s);
  return skill >= level_here && skill >= level_there && s.radius >= d;
}

template <int N>
int name_len(const char (&name)[N]) {
  int n = 0;
  while (n < N && name[n] != '\0') ++n;
  return n;
}

// The bases of the scenario held by `side`, in base order.
template <class F>
void for_bases_of(int side, F f) {
  const int n = std::min(campaign().base_count, BASE_MAX);
  for (int b = 0; b < n; ++b) {
    if (!base_in_scenario(b, -1) || bs_side(campaign().base[b]) != side_of(side)) continue;
    if (f(b)) return;
  }
}

// A detector's place, its number in its table and, for a base or fleet,
// the widest radius of its flying search sectors (-1: none flies).
struct Spot {
  i16 x;
  i16 y;
  i16 widest;
  u8 index;
  bool flying;
};

WAYPOINT pos_of(const Spot& s) { return {s.x, s.y}; }

// Every detector of one side, gathered once for a detection pass over many
// targets: the bases of the scenario it holds in base order, then its task
// forces and transport fleets and its submarine fleets that exist, each in
// table order, so that a pass finds the same detector first as a walk of
// the tables would without reading a record that is far away.
struct Detectors {
  Spot base[BASE_MAX];
  Spot fleet[TF_MAX];
  Spot sub[SF_MAX];
  int bases = 0;
  int fleets = 0;
  int subs = 0;
};

Spot spot_of(WAYPOINT p, int index, const SCOUT_SLOT sectors[SCOUT_SLOT_MAX]) {
  Spot s{p.x, p.y, -1, static_cast<u8>(index), false};
  for (int n = 0; n < SCOUT_SLOT_MAX; ++n) {
    if (sectors[n].state != 1) continue;
    s.widest = s.flying ? std::max<i16>(s.widest, sectors[n].radius) : sectors[n].radius;
    s.flying = true;
  }
  return s;
}

// Both sides' detectors in one walk of the tables: out[s] those of side s.
// With `sectors` each base's and fleet's widest flying sector is figured
// (the sightings of air formations test them); without, they read none.
void gather(Detectors out[SIDES], bool sectors) {
  auto spot = [sectors](WAYPOINT p, int index, const SCOUT_SLOT sectors_of[SCOUT_SLOT_MAX]) {
    return sectors ? spot_of(p, index, sectors_of) : Spot{p.x, p.y, -1, static_cast<u8>(index), false};
  };
  for (int s = 0; s < SIDES; ++s) out[s].bases = out[s].fleets = out[s].subs = 0;
  const int n = std::min(campaign().base_count, BASE_MAX);
  for (int b = 0; b < n; ++b) {
    const BS_DATA& base = campaign().base[b];
    if (!base_in_scenario(b, -1)) continue;
    Detectors& d = out[bs_side(base)];
    d.base[d.bases++] = spot(pos_of(base), b, base.scout);
  }
  for (int s = 0; s < SIDES; ++s) {
    Detectors& d = out[s];
    for (int f = 0; f < TF_MAX; ++f) {
      const TF_DATA& tf = campaign().tf[s][f];
      if (tf.exists != 0) d.fleet[d.fleets++] = spot(pos_of(tf), f, tf.scout);
    }
    for (int f = 0; f < SF_MAX; ++f) {
      const SF_DATA& sf = campaign().sf[s][f];
      if (sf.exists != 0) d.sub[d.subs++] = Spot{sf.x, sf.y, -1, static_cast<u8>(f), false};
    }
  }
}

void set_bit(u16& word, int bit, bool on) {
  word = static_cast<u16>(on ? word | (1u << bit) : word & ~(1u << bit));
}
bool bit_of(u16 word, int bit) { return ((word >> bit) & 1u) != 0; }

void af_bit_set(int side, int k, bool on) {
  u32& w = af_sight_mask[side_of(side)][k / 32];
  const u32 m = 1u << (k % 32);
  w = on ? (w | m) : (w & ~m);
}

// The member entries of a sector.
const AF_MEMBER* members_of(const SCOUT_SLOT& s, int* n) {
  const AF_MEMBER* m = scout_members(s);
  *n = m ? static_cast<int>(std::min<std::size_t>(s.count, campaign().members.size(s.oad))) : 0;
  return m;
}

void sector_attack(int side, const SCOUT_SLOT& s, int sf) {
  int n = 0;
  const AF_MEMBER* m = members_of(s, &n);
  WindowBAT20(side, n, const_cast<AF_MEMBER*>(m), sf);
}

void sub_found_report(const char* name, int name_n, int sector, const SF_DATA& sub) {
  map_center_on_hooked(sub.x, sub.y);
  char text[96];
  std::snprintf(text, sizeof text, "%.*s：第%d索敵編隊より入電、\n敵潜水艦発見！", name_n, name, sector + 1);
  narration(7, text, nullptr);
}

// ---- Allied patrols over Japanese submarines ----------------------------------------

bool in_list(int type, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [lo, hi] : ranges)
    if (type >= lo && type <= hi) return true;
  return false;
}

bool base_patrol_type(int t) { return in_list(t, {{17, 21}, {24, 25}, {40, 45}, {67, 70}}); }
bool carrier_patrol_type(int t) { return in_list(t, {{10, 16}, {22, 23}, {63, 66}, {71, 71}}); }

// A stack that can fly an anti-submarine patrol out to a third of its
// loadout 4's range beyond distance d.
bool patrol_stack(const AC_STACK& st, int d, bool (*type_ok)(int)) {
  if (st.type == 255 || !type_ok(st.type) || st.count[0] < 3) return false;
  const EQD& e = ac_type_get(1, st.type).eqd[4];
  return e.weapon != 0 && e.weapon_count != 0 && e.attack3 != 0 && d < e.range / 3;
}

// A patrol sector of its own for the roll and the attack; released when it
// goes.
class Patrol {
 public:
  Patrol(const AC_STACK& st, int skill) {
    slot_.state = 1;
    slot_.radius = static_cast<i16>(ac_type_get(1, st.type).eqd[4].range / 3);
    slot_.count = 1;
    slot_.oad = campaign().members.alloc(1);
    if (AF_MEMBER* m = scout_members(slot_)) {
      *m = AF_MEMBER{};
      m->type = st.type;
      m->equip_val = 4;
      m->by_class[skill] = 3;
      m->total = 3;
      m->belong_ship_val = -1;
    }
  }
  ~Patrol() { campaign().members.release(slot_.oad); }
  Patrol(const Patrol&) = delete;
  Patrol& operator=(const Patrol&) = delete;
  const SCOUT_SLOT& slot() const { return slot_; }

 private:
  SCOUT_SLOT slot_{};
};

// The attack that ends the hunt for this phase.
void patrol_attack(const Patrol& p, int u) {
  const SF_DATA& sub = campaign().sf[0][u];
  map_center_on_hooked(sub.x, sub.y);
  WindowBAT20(1, 1, scout_members(p.slot()), u);
  sf_sight_mask[0] = sf_sight_mask[1] = 0;
  map_screen_redraw(0);
}

bool level_0_to(int level, int top) { return level >= 0 && level <= top; }

// True when an Allied patrol found and attacked Japanese submarine fleet u.
bool allied_patrols(int u) {
  const SF_DATA& sub = campaign().sf[0][u];
  const WAYPOINT at = pos_of(sub);
  const int s_level = weather_air_level(sf_weather_get(0, u));
  bool attacked = false;
  for_bases_of(1, [&](int b) {
    const BS_DATA& base = campaign().base[b];
    const int d = detect_dist(pos_of(base), at);
    if (d < 0) return false;
    if (!level_0_to(s_level, 2) || !level_0_to(weather_air_level(bs_weather_get(b)), 2)) return false;
    for (const AC_STACK& st : base.ac) {
      if (!patrol_stack(st, d, base_patrol_type)) continue;
      const Patrol p(st, 2);
      if (sf_detect_roll(0, d, u, p.slot()) == 1) {
        patrol_attack(p, u);
        attacked = true;
      }
      return attacked;
    }
    return false;
  });
  if (attacked) return true;
  for (int f = 0; f < TF_MAX && !attacked; ++f) {
    const TF_DATA& tf = campaign().tf[1][f];
    if (tf.exists == 0) continue;
    const int d = detect_dist(pos_of(tf), at);
    if (d < 0) continue;
    const int w = tf_weather_get(1, f);
    if ((weather_set() && w != 0 && w != 3) || !level_0_to(s_level, 3)) continue;
    bool rolled = false;
    for (int ship = tf.list_head[0], guard = 0; ship >= 0 && ship < SHIP_MAX && guard < SHIP_MAX && !rolled;
         ship = ship_link_get(1, ship).next, ++guard) {
      for (const AC_STACK& st : ship_data_get(1, ship).ac) {
        if (!patrol_stack(st, d, carrier_patrol_type)) continue;
        rolled = true;
        const Patrol p(st, 3);
        if (sf_detect_roll(0, d, u, p.slot()) == 1) {
          patrol_attack(p, u);
          attacked = true;
        }
        break;
      }
    }
  }
  return attacked;
}

// ---- Japanese search sectors over Allied submarines --------------------------------

// The sector of `sectors` that finds submarine fleet k from point P with
// the detector's flying level; -1 when none. `fleet_weather_ok` is the
// task-force condition on the detector's own weather.
int sector_detect(const SCOUT_SLOT sectors[SCOUT_SLOT_MAX], WAYPOINT p, int level, bool fleet_weather_ok, int k,
                  int s_level, int d) {
  const SF_DATA& sub = campaign().sf[1][k];
  const int b = bearing(p, pos_of(sub));
  if (b == -1) {
    for (int n = 0; n < SCOUT_SLOT_MAX; ++n)
      if (flying(sectors[n]) && sf_detect_roll(1, 0, k, sectors[n]) == 1) return n;
    return -1;
  }
  const int n = b / 30;
  if (!fleet_weather_ok || !sector_finds(sectors[n], level, s_level, d)) return -1;
  return sf_detect_roll(1, d, k, sectors[n]) == 1 ? n : -1;
}

void japanese_search(int k) {
  const SF_DATA& sub = campaign().sf[1][k];
  const bool was = bit_of(sf_sight_mask[1], k);
  set_bit(sf_sight_mask[1], k, false);
  if (pos_land_chk(sub.x, sub.y) == 1) return;
  const WAYPOINT at = pos_of(sub);
  const int s_level = weather_air_level(sf_weather_get(1, k));
  bool found = false;
  for_bases_of(0, [&](int b) {
    const BS_DATA& base = campaign().base[b];
    const int d = detect_dist(pos_of(base), at);
    if (d < 0) return false;
    const int n = sector_detect(base.scout, pos_of(base), weather_air_level(bs_weather_get(b)), true, k, s_level, d);
    if (n < 0) return false;
    if (!was) sub_found_report(base.name, name_len(base.name), n, sub);
    sector_attack(0, base.scout[n], k);
    found = true;
    return true;
  });
  for (int f = 0; f < TF_MAX && !found; ++f) {
    const TF_DATA& tf = campaign().tf[0][f];
    if (tf.exists == 0) continue;
    const int d = detect_dist(pos_of(tf), at);
    if (d < 0) continue;
    const int w = tf_weather_get(0, f);
    const int n = sector_detect(tf.scout, pos_of(tf), weather_air_level(w), w == 0 || w == 3, k, s_level, d);
    if (n < 0) continue;
    found = true;
    if (was) break;
    sub_found_report(tf.name, name_len(tf.name), n, sub);
    sector_attack(0, tf.scout[n], k);
  }
}

}  // namespace

// ---- bits ------------------------------------------------------------------------

void sight_scenario_start() {
  for (auto& side : af_sight_mask) side[0] = side[1] = 0;
  for (int s = 0; s < SIDES; ++s) tf_sight_mask[s] = trans_sight_mask[s] = sf_sight_mask[s] = 0;
  for (auto& w : bs_seen_mask) w = 0xFFFF;
}

void sight_reveal_all() {
  for (auto& w : bs_seen_mask) w = 0xFFFF;
  for (int s = 0; s < SIDES; ++s) {
    tf_sight_mask[s] = 0xFFFF;
    trans_sight_mask[s] = 0;
  }
}

bool af_sighted(int side, int formation) {
  if (formation < 0 || formation >= AF_MAX) return false;
  return ((af_sight_mask[side_of(side)][formation / 32] >> (formation % 32)) & 1u) != 0;
}
bool tf_sighted(int side, int tf) { return tf >= 0 && tf < TF_COMBAT_MAX && bit_of(tf_sight_mask[side_of(side)], tf); }
bool bs_seen(int base) { return base >= 0 && base < BASE_MAX && bit_of(bs_seen_mask[base / 16], base % 16); }
void bs_seen_mark(int base) {
  if (base >= 0 && base < BASE_MAX) set_bit(bs_seen_mask[base / 16], base % 16, true);
}

int sight_air_radius(int side) { return radar(side) / 4 + 25; }
int sight_tf_radius(int side) { return radar(side) / 10 + 20; }
int sight_sub_radius(int side) { return radar(side) / 10 + 10; }

int weather_at_point(WAYPOINT p) { return weather_set() ? weather_at(p.x, p.y) : 0; }

// ---- air formations ----------------------------------------------------------------

int af_sector_chk(int side, int formation, WAYPOINT p, const SCOUT_SLOT sectors[SCOUT_SLOT_MAX]) {
  const AF_DATA& af = campaign().af[side_of(side)][formation];
  // No sector flying finds nothing; nor do sectors whose widest radius the
  // formation lies certainly beyond (it is then not at P either).
  bool any = false;
  int widest = 0;
  for (int n = 0; n < SCOUT_SLOT_MAX; ++n) {
    if (!flying(sectors[n])) continue;
    widest = any ? std::max<int>(widest, sectors[n].radius) : sectors[n].radius;
    any = true;
  }
  if (!any || (widest >= 0 && beyond(p, pos_of(af), widest))) return 0;
  const int l1 = weather_air_level(af_weather_get(side, formation));
  const int l2 = weather_air_level(weather_at_point(p));
  const int d = dist(pos_of(af), p);
  const int b = bearing(p, pos_of(af));
  if (b == -1) {
    for (int n = 0; n < SCOUT_SLOT_MAX; ++n)
      if (flying(sectors[n])) return 1;
    return 0;
  }
  return sector_finds(sectors[b / 30], l2, l1, d) ? 1 : 0;
}

namespace {

// Whether a sector test of formation (s, k) from the detector could find
// it: what af_sector_chk looks at before anything else, read from the
// gathered spot.
bool sectors_may_find(const Spot& d, WAYPOINT at) {
  return d.flying && !(d.widest >= 0 && beyond(pos_of(d), at, d.widest));
}

// Formation k of side s seen by one of the other side's detectors `by`.
bool af_seen_by(const Detectors& by, int s, int k) {
  const int e = 1 - s;
  const WAYPOINT at = pos_of(campaign().af[s][k]);
  const int r = sight_air_radius(e);
  auto direct = [&](const Spot& d) { return !beyond(pos_of(d), at, r - 1) && dist(pos_of(d), at) < r; };
  for (int i = 0; i < by.bases; ++i) {
    const Spot& d = by.base[i];
    if (direct(d)) return true;
    if (sectors_may_find(d, at) && af_sector_chk(s, k, pos_of(d), campaign().base[d.index].scout) == 1) return true;
  }
  for (int i = 0; i < by.fleets; ++i) {
    const Spot& d = by.fleet[i];
    if (direct(d)) return true;
    if (sectors_may_find(d, at) && af_sector_chk(s, k, pos_of(d), campaign().tf[e][d.index].scout) == 1)
      return true;
  }
  for (int i = 0; i < by.subs; ++i)
    if (direct(by.sub[i])) return true;
  return false;
}

// af_sight_chk with the other side's detectors gathered.
void af_sight_by(const Detectors& by, int side, int k) {
  const int s = side_of(side);
  af_bit_set(s, k, false);
  if (campaign().af[s][k].exists != 1) return;
  if (af_seen_by(by, s, k)) af_bit_set(s, k, true);
}

}  // namespace

void af_sight_chk(int side, int k) {
  if (k < 0 || k >= AF_MAX) return;
  Detectors by[SIDES];
  gather(by, true);
  af_sight_by(by[1 - side_of(side)], side, k);
}

void af_sight_all() {
  // The detectors, gathered at the first formation aloft.
  Detectors by[SIDES];
  bool gathered = false;
  for (int s = 0; s < SIDES; ++s) {
    if (!fog_on()) {
      af_sight_mask[s][0] = af_sight_mask[s][1] = 0xFFFFFFFFu;
      continue;
    }
    for (int k = 0; k < AF_MAX; ++k) {
      if (!gathered && campaign().af[s][k].exists == 1) {
        gather(by, true);
        gathered = true;
      }
      af_sight_by(by[1 - s], s, k);
    }
  }
}

// ---- task forces -------------------------------------------------------------------


void tf_detect() {
  // Both sides' bases and fleets, gathered at the first target. Nothing
  // the pass does moves a detector or changes a base's side.
  Detectors detectors[SIDES];
  bool gathered = false;
  for (int a = 0; a < SIDES; ++a) {
    if (!fog_on()) {
      tf_sight_mask[a] = 0xFFFF;
      continue;
    }
    const int o = 1 - a;  // the detecting side
    const int direct = sight_tf_radius(o);
    const int sub_radius = sight_sub_radius(o);
    const Detectors& det = detectors[o];
    for (int e = 0; e < TF_COMBAT_MAX; ++e) {
      const TF_DATA& fleet = campaign().tf[a][e];
      if (fleet.exists == 0) continue;
      if (!gathered) {
        gather(detectors, false);
        gathered = true;
      }
      const bool was = bit_of(tf_sight_mask[a], e);
      set_bit(tf_sight_mask[a], e, false);
      const int t = weather_air_level(tf_weather_get(a, e));
      const WAYPOINT at = pos_of(fleet);
      // Who found it: a base or fleet name, the sector (-1 direct), or a
      // submarine (no report).
      const char* by = nullptr;
      int by_n = 0;
      int sector = -1;
      bool found = false;
      // The direct and sector tests of one detector at P; `weather` gives
      // the detector's weather code, looked up only for a sector test.
      auto test = [&](WAYPOINT p, const SCOUT_SLOT* sectors, auto weather, bool by_fleet) {
        const int d = detect_dist(p, at);
        if (d < 0) return false;
        if (d <= direct) return true;
        const int b = bearing(p, at);
        if (b == -1) return true;
        if (!flying(sectors[b / 30])) return false;
        const int w = weather();
        // A fleet's scouts fly their sectors in clear weather and squalls only.
        const bool sector_weather_ok = !by_fleet || w == 0 || w == 3;
        if (sector_weather_ok && sector_finds(sectors[b / 30], weather_air_level(w), t, d)) {
          sector = b / 30;
          return true;
        }
        return false;
      };
      for (int i = 0; i < det.bases && !found; ++i) {
        const int b = det.base[i].index;
        const BS_DATA& base = campaign().base[b];
        if (!test(pos_of(det.base[i]), base.scout, [b] { return bs_weather_get(b); }, false)) continue;
        by = base.name;
        by_n = name_len(base.name);
        found = true;
      }
      for (int i = 0; i < det.fleets && !found; ++i) {
        const int f = det.fleet[i].index;
        const TF_DATA& fleet_by = campaign().tf[o][f];
        if (!test(pos_of(det.fleet[i]), fleet_by.scout, [o, f] { return tf_weather_get(o, f); }, true)) continue;
        by = fleet_by.name;
        by_n = name_len(fleet_by.name);
        found = true;
      }
      for (int i = 0; i < det.subs && !found; ++i)
        found = !beyond(pos_of(det.sub[i]), at, sub_radius - 1) && dist(pos_of(det.sub[i]), at) < sub_radius;
      if (!found) continue;
      set_bit(tf_sight_mask[a], e, true);
      if (a != 1 || was || by == nullptr) continue;
      map_center_on_hooked(fleet.x, fleet.y);
      char text[96];
      if (sector < 0)
        std::snprintf(text, sizeof text, "%.*s より入電、\n敵艦隊発見！", by_n, by);
      else
        std::snprintf(text, sizeof text, "%.*s：第%d索敵編隊より入電、\n敵艦隊発見！", by_n, by, sector + 1);
      WindowMessage(text, 0, 1, nullptr, nullptr);
    }
  }
}

// ---- bases -------------------------------------------------------------------------

namespace {

// The bases by x, for the look of each fleet at the bases within 5 of it.
// Bases never move in a campaign: the order is kept while the number of
// bases and their places stay, and made again when a load or a new
// campaign brings others.
struct BasesByX {
  struct Entry {
    i16 x;
    i16 y;
    u8 index;
  };
  Entry by_x[BASE_MAX];
  WAYPOINT at[BASE_MAX];
  int n = -1;
  int lo_x = 0, hi_x = 0, lo_y = 0, hi_y = 0;  // the box around them
};

BasesByX& bases_by_x() {
  static BasesByX kept;
  return kept;
}

void bases_by_x_make(BasesByX& k, int n) {
  k.n = n;
  k.lo_x = k.lo_y = 32767;
  k.hi_x = k.hi_y = -32768;
  for (int b = 0; b < n; ++b) {
    const BS_DATA& base = campaign().base[b];
    k.at[b] = pos_of(base);
    k.by_x[b] = BasesByX::Entry{base.x, base.y, static_cast<u8>(b)};
    k.lo_x = std::min<int>(k.lo_x, base.x);
    k.hi_x = std::max<int>(k.hi_x, base.x);
    k.lo_y = std::min<int>(k.lo_y, base.y);
    k.hi_y = std::max<int>(k.hi_y, base.y);
  }
  std::stable_sort(k.by_x, k.by_x + n, [](const BasesByX::Entry& a, const BasesByX::Entry& e) { return a.x < e.x; });
}

// An Allied base of the scenario not yet seen.
bool unseen_allied(int b) { return base_in_scenario(b, -1) && campaign().base[b].nation != 0 && !bs_seen(b); }

}  // namespace

void bs_seen_chk() {
  if (!fog_on()) {
    for (auto& w : bs_seen_mask) w = 0xFFFF;
    return;
  }
  // The Japanese task forces and submarine fleets.
  WAYPOINT fleets[TF_COMBAT_MAX + SF_MAX];
  int fleet_count = 0;
  for (int f = 0; f < TF_COMBAT_MAX; ++f)
    if (campaign().tf[0][f].exists != 0) fleets[fleet_count++] = pos_of(campaign().tf[0][f]);
  for (int f = 0; f < SF_MAX; ++f)
    if (campaign().sf[0][f].exists != 0) fleets[fleet_count++] = pos_of(campaign().sf[0][f]);
  // A Japanese base is not seen; the bases' order by x is checked on the way.
  const int n = std::min(campaign().base_count, BASE_MAX);
  BasesByX& k = bases_by_x();
  bool kept = k.n == n;
  for (int b = 0; b < n; ++b) {
    const BS_DATA& base = campaign().base[b];
    kept = kept && k.at[b].x == base.x && k.at[b].y == base.y;
    if (base.nation == 0 && base_in_scenario(b, -1)) set_bit(bs_seen_mask[b / 16], b % 16, false);
  }
  if (!kept) bases_by_x_make(k, n);
  int lo_x = k.lo_x, hi_x = k.hi_x, lo_y = k.lo_y, hi_y = k.hi_y;
  for (int f = 0; f < fleet_count; ++f) {
    lo_x = std::min<int>(lo_x, fleets[f].x);
    hi_x = std::max<int>(hi_x, fleets[f].x);
    lo_y = std::min<int>(lo_y, fleets[f].y);
    hi_y = std::max<int>(hi_y, fleets[f].y);
  }
  auto near = [](WAYPOINT fleet, WAYPOINT at) { return !beyond(fleet, at, 5) && dist(fleet, at) <= 5; };
  if (hi_x - lo_x + hi_y - lo_y <= 32767) {
    // No 16-bit distance between a fleet and a base wraps: a base more
    // than 5 from a fleet's x is more than 5 from the fleet, so each fleet
    // looks only at the bases within 5 of its x.
    for (int f = 0; f < fleet_count; ++f) {
      const WAYPOINT p = fleets[f];
      const BasesByX::Entry* first = std::lower_bound(
          k.by_x, k.by_x + n, p.x - 5, [](const BasesByX::Entry& e, int x) { return e.x < x; });
      for (const BasesByX::Entry* e = first; e < k.by_x + n && e->x <= p.x + 5; ++e)
        if (unseen_allied(e->index) && near(p, WAYPOINT{e->x, e->y})) bs_seen_mark(e->index);
    }
    return;
  }
  // Points so far apart that a distance may wrap: every base looks at
  // every fleet, as the distance finds them.
  for (int b = 0; b < n; ++b) {
    if (!unseen_allied(b)) continue;
    for (int f = 0; f < fleet_count; ++f)
      if (near(fleets[f], pos_of(campaign().base[b]))) {
        bs_seen_mark(b);
        break;
      }
  }
}

// ---- submarines --------------------------------------------------------------------

int sf_detect_chance(int s, int d, int j, const SCOUT_SLOT& sector) {
  int w = 0;
  if (weather_set()) {
    const SF_DATA& sub = campaign().sf[side_of(s)][j];
    w = weather_at(sub.x, sub.y);
    if (weather_air_level(w) == -1) return 0;
  }
  bool flag = side_of(s) == 0;
  if (!flag) {
    int n = 0;
    const AF_MEMBER* m = members_of(sector, &n);
    for (int i = 0; i < n && !flag; ++i) flag = m[i].type == 40;
  }
  const int c = radar(s);
  int rd = radar(1 - side_of(s));
  const int k = snorkel(s);
  if (!flag || rd < 25) rd = 25;
  int f = 0;
  switch (w) {
    case 0: f = 2000; break;
    case 1: f = 500; break;
    case 3: f = 1000; break;
    case 5: f = 250; break;
    case 8: f = 1000; break;
    default: f = 0; break;
  }
  const int g = std::max(5000 / std::max(d, 40), 1);
  const int q = std::max((rd - c / 2 - k) / 10 + 100, 1);
  return g * q * f / 10000;
}

int sf_detect_roll(int s, int d, int j, const SCOUT_SLOT& sector) {
  if (j < 0 || j >= SF_MAX) return 0;
  if (weather_set()) {
    const SF_DATA& sub = campaign().sf[side_of(s)][j];
    if (weather_air_level(weather_at(sub.x, sub.y)) == -1) return 0;
  }
  const int p = sf_detect_chance(s, d, j, sector);
  if (kv::rand() % 10000 >= p) return 0;
  set_bit(sf_sight_mask[side_of(s)], j, true);
  return 1;
}

void sf_detect() {
  for (int k = 0; k < SF_MAX; ++k)
    if (campaign().sf[1][k].exists != 0) japanese_search(k);
  for (int u = 0; u < SF_MAX; ++u) {
    const SF_DATA& sub = campaign().sf[0][u];
    if (sub.exists == 0 || sub.port != -1) continue;
    set_bit(sf_sight_mask[0], u, false);
    if (allied_patrols(u)) return;
  }
  sf_sight_mask[0] = sf_sight_mask[1] = 0;
  map_screen_redraw(0);
}
