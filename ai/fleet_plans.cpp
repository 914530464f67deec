/*
 * Turns ships waiting in port into Allied fleets, one phase at a time. tf_operation_think drives
 * the work: for nation 2, plan_navy draws a Japanese-held target from a scored shortlist, and a
 * carrier force formed there hands its target on to nation 3's landing force, so nation 2 must be
 * planned first. Ship strength is recounted from the port lists at every check instead of being
 * cached, because forming a fleet can change what is left. Base guards come after these
 * offensives, and the mission changes run last, over the fleets as they then stand.
 */
#include "fleet_plans.h"

#include "ac_stack.h"
#include "campaign_state.h"
#include "fleet_forming.h"
#include "fleet_mission.h"
#include "geometry.h"
#include "land_mask.h"
#include "random.h"
#include "routes.h"
#include "ship_list.h"
#include "strength.h"
#include "think.h"
#include "fleet_ops.h"
#include "fleet_reset.h"
#include "transcript.h"

namespace {

constexpr int AL = 1;
constexpr int APPROACH_REACH = 2000;
constexpr int CARRIER_FORCE_TURN = 20;

// Weights of the random choice among 1-6 candidates, and the totals drawn
// from for n candidates.
struct ChoiceTable {
  int weight[6];
  // Indexed by the number of candidates: the sum of that many leading weights, so 40 + 30 gives 70
  // for two. It is 0 for a lone candidate, which needs no draw.
  int total[7];
};
constexpr ChoiceTable choice_a = {{40, 30, 10, 10, 5, 5}, {0, 0, 70, 80, 90, 95, 100}};
constexpr ChoiceTable choice_b = {{20, 20, 15, 15, 15, 15}, {0, 0, 40, 55, 70, 85, 100}};

// Patrol points, two sets of six.
constexpr WAYPOINT patrol_p[6] = {{5488, 8888}, {3928, 10119}, {3813, 8615},
                                  {4853, 6632}, {5835, 5264}, {8031, 3965}};
constexpr WAYPOINT patrol_q[6] = {{10688, 8068}, {11151, 9162}, {12942, 6290},
                                  {13346, 7589}, {13866, 9025}, {11093, 3213}};

int scn_kind() { return campaign().date.scn_kind; }
int turn() { return campaign().date.turn; }
// The range check comes first, so a route-table entry such as -1 is rejected before the base
// record is read.
bool japanese(int b) { return b >= 0 && b < BASE_MAX && bs_data_get(b).nation == 0; }

int dist(int x1, int y1, int x2, int y2) {
  return dist_get(static_cast<i16>(x1), static_cast<i16>(y1), static_cast<i16>(x2), static_cast<i16>(y2));
}

struct Candidate {
  int base;
  int score;
};
struct CandidateList {
  Candidate c[6];
  int n = 0;
};

// Japanese-held bases of the route table, row by row, at most six, each
// inserted by its score: ascending (before the first strictly greater) or
// descending (before the first strictly smaller).
template <class Score>
CandidateList collect_targets(bool ascending, Score score) {
  CandidateList out;
  const int kind = scn_kind();
  // Both loops stop at six entries, so with more Japanese bases the earliest in table order fill
  // the list, even if later ones would score better. Equal scores keep table order.
  for (int r = 0; r < route_rows(kind) && out.n < 6; ++r)
    for (int col = 0; col < route_cols(kind) && out.n < 6; ++col) {
      const int b = route_target_get(kind, r, col);
      if (!japanese(b)) continue;
      const int s = score(b, r);
      int at = 0;
      while (at < out.n && !(ascending ? out.c[at].score > s : out.c[at].score < s)) ++at;
      // At most five entries are held here, so shifting them up by one still fits the array of
      // six.
      for (int k = out.n; k > at; --k) out.c[k] = out.c[k - 1];
      out.c[at] = Candidate{b, s};
      ++out.n;
    }
  return out;
}

// The weighted choice: r from the total for n candidates (no draw when it is
// 0); a candidate is taken when r is at most (or, with `strict`, below) its
// weight, else r loses the weight; the first when none is taken.
int choose(const CandidateList& list, const ChoiceTable& t, bool strict) {
  const int total = t.total[list.n];
  // With two candidates of choice_a, r is 0-69. A draw of 45 fails against 40, drops to 5 and
  // takes the second, whose weight is 30.
  int r = total == 0 ? 0 : kv::rand() % total;
  for (int i = 0; i < list.n; ++i) {
    const int w = t.weight[i];
    if (strict ? r < w : r <= w) return list.c[i].base;
    r -= w;
  }
  return list.c[0].base;
}

int carrier_target_choice(bool* none) {
  const int kind = scn_kind();
  *none = false;
  // Low scores come first and get the larger weights, so thinly held bases are favoured. In kind 1
  // a base in row 2 is 510 worse off, which favours early rows; in other kinds it gains 20, which
  // slightly favours later ones.
  const CandidateList list = collect_targets(true, [kind](int b, int row) {
    const BS_DATA& bs = bs_data_get(b);
    return bs.troops[0] + ac_stack_total(bs.ac) + (kind == 1 ? 255 * row : -10 * row);
  });
  if (list.n == 0) {
    *none = true;
    return -1;
  }
  return choose(list, kind == 1 ? choice_a : choice_b, false);
}

int shipping_target_choice(bool* none) {
  *none = false;
  // Descending order puts the base with the most merchant ships first, where the weight is 40.
  const CandidateList list =
      collect_targets(false, [](int b, int) { return list_count(bs_data_get(b).list_head[KIND_MERCHANT], 0); });
  if (list.n == 0) {
    *none = true;
    return -1;
  }
  return choose(list, choice_a, true);
}

struct ShipCounts {
  int carriers = 0, battleships = 0, cruisers = 0, tankers = 0, transports = 0, submarines = 0;
};
ShipCounts ready_ships(int base) {
  ShipCounts n;
  const BS_DATA& b = bs_data_get(base);
  const int side = bs_side(b);
  // The guard ends the walk after SHIP_MAX steps, even if the links of a list form a ring.
  for (int list = 0; list < 4; ++list)
    for (int s = b.list_head[list], guard = 0; s != -1 && guard < SHIP_MAX; s = ship_link_get(side, s).next, ++guard) {
      const SHIP_DATA& sh = ship_data_get(side, s);
      if (sh.get_STATE() != ST_INTACT) continue;
      // Submarines are told by the list they stand in, so their class is not looked up.
      if (list == KIND_SUBMARINE) {
        ++n.submarines;
        continue;
      }
      const SHIP_CLASS& cls = ship_class_get(side, static_cast<int>(sh.get_class()));
      const int t = static_cast<int>(cls.get_ship_type());
      if (t <= TYPE_ESCORT_CARRIER) {
        if (ship_ac_count(s, side) >= static_cast<int>(cls.get_ac_capacity())) ++n.carriers;
      } else if (t == TYPE_BATTLESHIP) {
        ++n.battleships;
      } else if (t == TYPE_HEAVY_CRUISER || t == TYPE_LIGHT_CRUISER) {
        ++n.cruisers;
      } else if (t == TYPE_TANKER) {
        ++n.tankers;
      } else if (t == TYPE_TRANSPORT) {
        ++n.transports;
      }
    }
  return n;
}

void plan_navy(bool* navy_force, int* navy_target, bool* stop) {
  // The offensive carrier force.
  const int bits = stanby_ship_check();
  // The carriers wait until a landing force is ready too, since the army follows them to the same
  // target.
  if ((bits & STANDBY_CARRIER_FORCE) && (bits & STANDBY_LANDING_FORCE) && tf_form_pos_think(2) != -1) {
    int target = -1;
    // In kind 2, base 92 is the fixed target while Japan holds it but not base 31; otherwise the
    // target is drawn. Other kinds draw only from turn 20, and before that target stays -1 and
    // just the carrier part is skipped.
    if (scn_kind() == 2 && japanese(92) && !japanese(31)) {
      target = 92;
    } else if (scn_kind() == 2 || turn() >= CARRIER_FORCE_TURN) {
      bool none = false;
      target = carrier_target_choice(&none);
      if (none) {
        *stop = true;
        return;
      }
    }
    if (target != -1) {
      ai_transcript(2, "TF", -1, "carrier_target", target);
      // Several forces may go to the one target. The loop ends when the port falls below the
      // carrier threshold or forming fails, and navy_force is set only if at least one was formed.
      while ((stanby_ship_check() & STANDBY_CARRIER_FORCE) && tf_form_think_1(2, target, -1, TF_FORM_CARRIER) != -1) {
        *navy_force = true;
        *navy_target = target;
      }
    }
  }
  // Patrols take their submarines from the home port before the shipping attacks are considered,
  // so they have first call on them.
  sf_patrol_think();
  // Submarines against Japanese shipping.
  if (sf_form_pos_think(2) != -1 && (stanby_ship_check() & STANDBY_SUBMARINES)) {
    bool none = false;
    const int target = shipping_target_choice(&none);
    if (none) {
      *stop = true;
      return;
    }
    ai_transcript(2, "SF", -1, "shipping_target", target);
    while ((stanby_ship_check() & STANDBY_SUBMARINES) && sf_form_think_1(2, target, -1, SF_FORM_STATION) != -1) {
    }
  }
  base_guard_think(2);
}

// Patrol points 4 and 5 are manned later in the war (point 5 before turn
// 400 only in every tenth turn).
bool patrol_allowed(int d) {
  if (d <= 3) return true;
  if (d == 4) return turn() >= 200;
  return turn() >= 400 || turn() % 10 == 0;
}

}  // namespace

int stanby_ship_check() {
  // The bits are independent tests and reserve nothing: the same 20 tankers can satisfy both the
  // carrier and the landing condition.
  const ShipCounts n = ready_ships(US_HOME_PORT);
  int bits = 0;
  if (n.carriers >= 4 && n.cruisers >= 4 && n.tankers >= 3) bits |= STANDBY_CARRIER_FORCE;
  if (n.tankers >= 20 && n.transports >= 100) bits |= STANDBY_LANDING_FORCE;
  if (n.submarines >= 4) bits |= STANDBY_SUBMARINES;
  return bits;
}

int stanby_ship_check2(int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  const ShipCounts n = ready_ships(base);
  int bits = 0;
  if (n.battleships >= 1 || n.cruisers >= 2) bits |= 1;
  if (n.submarines >= 4) bits |= 2;
  return bits;
}

int approach_tf_check(int nation, int base) {
  if (base < 0 || base >= BASE_MAX) return -1;
  const BS_DATA& b = bs_data_get(base);
  if (b.nation != nation) return -1;
  int best = -1, best_d = 0;
  for (int i = 0; i < TF_MAX; ++i) {
    const TF_DATA& j = campaign().tf[0][i];
    if (j.exists == 0) continue;
    const int d = dist(b.x, b.y, j.x, j.y);
    // A distance of exactly 2000 is already too far. Among equally near fleets the lowest index
    // wins, as only a smaller distance replaces the best.
    if (d >= APPROACH_REACH || (land_between_chk(b.x, b.y, j.x, j.y) & LAND_MET)) continue;
    if (best == -1 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

void base_guard_think(int nation) {
  if (turn() <= 1) return;
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    if (!base_in_scenario(b, -1) || bs_data_get(b).nation != nation) continue;
    const int t = approach_tf_check(nation, b);
    // Either bit of the port check is enough to go on, but a -1 from tf_form_pos_think skips the
    // base altogether, submarines included.
    if (t == -1 || stanby_ship_check2(b) == 0 || tf_form_pos_think(nation) == -1) continue;
    ai_transcript(nation, "BASE", b, "guard", t);
    tf_form_think_1(nation, t, b, TF_FORM_GUARD);
    if (nation != 5) sf_form_think_1(nation, t, b, SF_FORM_GUARD);
  }
}

void sf_patrol_think() {
  const int kind = scn_kind();
  int first = 4;
  const WAYPOINT* points = patrol_q;
  // When set, all six points are open at any turn; otherwise patrol_allowed holds back points 4
  // and 5.
  bool always = false;
  if (kind == 2) {
    first = 9;
    points = patrol_p;
    always = true;
  } else if (kind == 3 && campaign().date.phase % 2 == 1) {
    points = patrol_p;
    always = true;
  }
  if (!(stanby_ship_check() & STANDBY_SUBMARINES) || !(stanby_ship_check() & STANDBY_SUBMARINES)) return;
  // Slot and patrol point are tied together: in kind 2 slot 11 serves point 2, elsewhere slot 6
  // does. A slot already in use is passed over, so its point gets no second fleet.
  for (int i = first; i < first + 6; ++i) {
    if (campaign().sf[AL][i].exists != 0) continue;
    const int d = i - first;
    if (!always && !patrol_allowed(d)) continue;
    // The submarine threshold was tested only before the loop, so the port may run dry on the way;
    // the mission is then not set.
    if (sf_form_think_3(i, points[d].x, points[d].y)) {
      sf_mission_set(i, 8, d, 0);
      ai_transcript(2, "SF", i, "patrol", d);
    }
  }
}

// Wipes whatever the slot held, so the caller must have found it unused. The home port's fuel is
// filled up first and stays so even if no fleet results.
int sf_form_think_3(int fleet, int x, int y) {
  if (fleet < 0 || fleet >= SF_MAX) return 0;
  BS_DATA& home = bs_data_get(US_HOME_PORT);
  home.stock[GOODS_HEAVY_OIL] = STOCK_CAP;
  home.stock[GOODS_GASOLINE] = STOCK_CAP;
  sf_reset(fleet, AL);
  // The wanted size grows by one every 100 turns: 4 up to turn 99, 6 at turn 250. Fewer are
  // accepted, down to a single submarine.
  const int want = turn() / 100 + 4;
  int moved = 0;
  for (int s = home.list_head[KIND_SUBMARINE], guard = 0; s != -1 && moved < want && guard < SHIP_MAX; ++guard) {
    // Read before the ship leaves, because moving it out of the port's list may change its link.
    const int next = ship_link_get(AL, s).next;
    const SHIP_DATA& sh = ship_data_get(AL, s);
    if (sh.get_ship_type() == KIND_SUBMARINE && sh.get_STATE() == ST_INTACT &&
        sf_ship_from_base(US_HOME_PORT, fleet, s, AL, -1) == 0)
      ++moved;
    s = next;
  }
  sf_create(US_HOME_PORT, fleet, AL, 0);
  // The record has been created even without ships, so it is reset again to leave the slot empty.
  if (moved == 0) {
    sf_reset(fleet, AL);
    return 0;
  }
  SF_DATA& f = campaign().sf[AL][fleet];
  // Scatters the fleet from 50 below to 49 above the point on each axis: x = 5488 gives 5438 to
  // 5537.
  const int px = x - 50 + kv::rand() % 100;
  const int py = y - 50 + kv::rand() % 100;
  f.x = static_cast<i16>(px);
  f.y = static_cast<i16>(py);
  return 1;
}

void tf_operation_think() {
  bool navy_force = false;
  int navy_target = -1;
  const int last_nation = scn_kind() == 2 ? 3 : 5;
  for (int nation = 2; nation <= last_nation; ++nation) {
    if (!think_at_war(nation)) continue;
    if (nation == 2) {
      bool stop = false;
      plan_navy(&navy_force, &navy_target, &stop);
      // Without a Japanese base in the route table there is nothing to plan
      // against: the whole fleet planning rests for this phase.
      if (stop) return;
    } else if (nation == 3) {
      // Needs a carrier force formed in this same phase. The port is counted again, since the
      // carriers may have taken tankers the landing requires.
      if (navy_force && tf_form_pos_think(3) != -1 && (stanby_ship_check() & STANDBY_LANDING_FORCE))
        tf_form_think_1(3, navy_target, -1, TF_FORM_LANDING);
      base_guard_think(3);
    } else {
      base_guard_think(nation);
    }
  }
  // Covers nations 2-5 in every scenario kind and regardless of war status, unlike the planning
  // loop above.
  for (int nation = 2; nation <= 5; ++nation) presen_tf_think_change(nation);
}
