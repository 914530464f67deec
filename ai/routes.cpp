#include "routes.h"

#include <algorithm>

#include "campaign_state.h"
#include "geometry.h"
#include "land_mask.h"

namespace {

// ---- route tables: the target bases, row by row -------------------------------

constexpr int R01_ROWS = 9, R01_COLS = 6;
constexpr short route_01[R01_ROWS * R01_COLS] = {
    67,  100, 39,  87,  64,  119,  //
    1,   134, 49,  98,  105, 120,  //
    69,  80,  147, 106, 137, 27,   //
    11,  122, 40,  104, 59,  111,  //
    127, 3,   23,  79,  124, 20,   //
    14,  95,  116, 36,  25,  144,  //
    68,  148, 90,  132, 112, 63,   //
    65,  61,  17,  71,  6,   10,   //
    78,  81,  135, 57,  82,  141,
};
constexpr int R2_ROWS = 6, R2_COLS = 4;
constexpr short route_2[R2_ROWS * R2_COLS] = {
    31, 92, 4, 67, 134, 100, 49, 98, 67, 1, 23, 3, 1, 23, 3, 10, 39, 105, 87, 80, 69, 137, 27, -1,
};
constexpr int R3_ROWS = 5, R3_COLS = 10;
constexpr short route_3[R3_ROWS * R3_COLS] = {
    67,  100, 39,  87,  64,  119, 31,  92,  4,   67,  //
    1,   134, 49,  98,  105, 120, 134, 100, 49,  98,  //
    69,  80,  147, 106, 137, 27,  1,   23,  3,   10,  //
    11,  122, 40,  104, 59,  111, 39,  105, 87,  80,  //
    127, 3,   23,  79,  124, 20,  69,  137, 27,  -1,
};

struct Table {
  int rows, cols;
  const short* targets;
};
Table table_of(int kind) {
  if (kind == 2) return {R2_ROWS, R2_COLS, route_2};
  if (kind == 3) return {R3_ROWS, R3_COLS, route_3};
  return {R01_ROWS, R01_COLS, route_01};
}

// ---- sea lanes ---------------------------------------------------------------------
//
// World points (x east, y south, kilometres; see content/world/README.md) in
// open sea on the land mask, every leg clear of land cells; the test of the
// routes walks every leg over the mask the build writes. Each lane starts on
// the Allied side of its area (towards Hawaii or the South Pacific bases the
// forces sail from) and ends in open water of the area, from where the
// approach runs to the target.
constexpr SeaLane lanes[] = {
    // Kurils, Aleutians, Alaska: north from Hawaii.
    {"north", 8500, 0, 14000, 2299, 2, {{12500, 1800}, {11300, 1500}}},
    // Japan, Korea, the Yellow and East China Seas: west above the Bonins.
    {"japan", 5500, 1500, 8600, 3699, 2, {{10500, 3000}, {8600, 3100}}},
    // Hong Kong, Indochina, Malaya, Singapore: through the Luzon Strait.
    {"south_china_sea", 3800, 3700, 5699, 6700, 4,
     {{9000, 4300}, {6400, 4400}, {5500, 4800}, {5000, 5600}}},
    // The Philippines.
    {"philippines", 5700, 4000, 6999, 6299, 2, {{9000, 5000}, {6900, 5300}}},
    // Ryukyus, Formosa's east, Bonins, Marcus, Marianas.
    {"marianas", 6000, 3700, 9599, 5399, 2, {{10000, 4300}, {8700, 4600}}},
    // Palau and the Carolines.
    {"carolines", 6800, 5400, 9599, 6699, 2, {{10500, 6300}, {9300, 6200}}},
    // Midway, Wake, the Marshalls and Gilberts, Nauru.
    {"central_pacific", 9600, 2300, 14000, 7199, 2, {{13300, 4700}, {11500, 5300}}},
    // New Britain, New Ireland, the Solomons, Papua.
    {"solomons", 8000, 6700, 11500, 8499, 2, {{11200, 8300}, {9800, 8200}}},
    // Borneo, Celebes, Java, Timor, the Moluccas: through the Torres Strait.
    {"east_indies", 4200, 6500, 7999, 8499, 5,
     {{11200, 8300}, {9300, 8000}, {7800, 7900}, {6700, 7420}, {5600, 7450}}},
    // Ceylon, India, Burma, Sumatra's west: round southern Australia.
    {"indian_ocean", 0, 3000, 4199, 9499, 5,
     {{12000, 9500}, {10000, 11100}, {8000, 11100}, {5000, 10800}, {2800, 6800}}},
    // New Caledonia, the New Hebrides, Fiji, Samoa, eastern Australia.
    {"coral_sea", 8000, 8500, 14000, 10499, 2, {{10700, 9700}, {9700, 9700}}},
    // The American coast: back east from Hawaii.
    {"americas", 14001, 0, 26000, 12000, 1, {{15500, 3300}}},
    // Southern Australia and New Zealand's south.
    {"southern_australia", 4000, 10500, 14000, 12000, 3, {{12000, 9500}, {10000, 11100}, {8000, 11100}}},
};
constexpr int LANE_COUNT = static_cast<int>(sizeof lanes / sizeof lanes[0]);

// ---- fixed chains -----------------------------------------------------------------

constexpr FixedChain out_92 = {2, {{23782, 8745}, {19615, 8547}}};
constexpr FixedChain out_4 = {3, {{15513, 1094}, {15686, 1435}, {15686, 1777}}};
constexpr WAYPOINT PANAMA_TURN = {23371, 6495};
// Return chains to base 4, by target; the base itself follows.
struct ReturnChain {
  int home, target;
  FixedChain chain;
};
constexpr ReturnChain return_chains[] = {
    {4, 1, {2, {{15730, 1675}, {15496, 1130}}}},
    {4, 3, {4, {{12292, 1914}, {14040, 2410}, {15730, 1675}, {15496, 1130}}}},
    {4, 23, {3, {{13214, 2592}, {15600, 1561}, {15502, 1123}}}},
    {4, 67, {2, {{15730, 1675}, {15496, 1130}}}},
    {4, 134, {2, {{15744, 1452}, {15496, 1130}}}},
    {31, 92, {2, {{24006, 7076}, {22114, 5675}}}},
};

int scn_kind() { return campaign().date.scn_kind; }
bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }
bool valid_jp_fleet(int f) { return f >= 0 && f < TF_MAX; }

WAYPOINT base_pos(int b) {
  const BS_DATA& bs = bs_data_get(b);
  return WAYPOINT{bs.x, bs.y};
}

int leg(int x1, int y1, int x2, int y2) {
  return dist_get(static_cast<i16>(x1), static_cast<i16>(y1), static_cast<i16>(x2), static_cast<i16>(y2));
}

// Writes points into a fleet's ten waypoints, cut at ten, and sums the legs
// from (x, y) through every point written, at most 65535.
class RouteWriter {
 public:
  RouteWriter(WAYPOINT* way, int x, int y) : way_(way), x_(x), y_(y) { waypoints_clear_all(way_); }
  void add(WAYPOINT p) {
    if (n_ >= WAYPOINT_MAX) return;
    way_[n_++] = p;
    length_ += leg(x_, y_, p.x, p.y);
    x_ = p.x;
    y_ = p.y;
  }
  void add_chain(const FixedChain& c) {
    for (int i = 0; i < c.count; ++i) add(c.way[i]);
  }
  int length() const { return static_cast<int>(std::min<long>(length_, 65535)); }

 private:
  WAYPOINT* way_;
  int x_, y_;
  int n_ = 0;
  long length_ = 0;
};

// The entry's waypoints, then its approach point (and, for a landing, the
// target itself).
void add_entry(RouteWriter& w, const ROUTE_ENTRY& e, bool with_target) {
  for (int i = 0; i < WAYPOINT_MAX && e.way[i].x != -1; ++i) w.add(e.way[i]);
  w.add(WAYPOINT{e.app_x, e.app_y});
  if (with_target && valid_base(e.target)) w.add(base_pos(e.target));
}

// The position of Japanese fleet `jp` (nothing for no fleet).
void add_jp_fleet(RouteWriter& w, int jp) {
  if (valid_jp_fleet(jp)) w.add(WAYPOINT{campaign().tf[0][jp].x, campaign().tf[0][jp].y});
}

// The way to base `target`: along its route entry when it has one (see
// add_entry), else straight to the base; nothing for no base.
void add_target(RouteWriter& w, int target, bool with_target) {
  ROUTE_ENTRY e;
  if (route_entry_of(target, &e))
    add_entry(w, e, with_target);
  else if (valid_base(target))
    w.add(base_pos(target));
}

// The return part shared by task forces and submarine fleets of nations 2
// and 3: the entry's waypoints that lie behind the fleet, in reverse, then
// the home port.
void write_return(WAYPOINT* way, const ROUTE_ENTRY& e, int home) {
  const int i = std::min(waypoints_held(way), 9);
  const int j = std::min(route_entry_way_count(e), 9);
  waypoints_clear_all(way);
  int n = 0;
  if (j > 0 && j - i - 1 >= 0)
    for (int k = j - i - 1; k >= 0; --k) way[n++] = e.way[k];
  way[n] = base_pos(home);
}

bool sea_leg(WAYPOINT a, WAYPOINT b) { return (land_between_chk(a.x, a.y, b.x, b.y) & LAND_MET) == 0; }

// Unit vectors (x 1000) of 16 bearings.
constexpr int bearings[16][2] = {{1000, 0},   {924, 383},   {707, 707},   {383, 924},   {0, 1000},   {-383, 924},
                                 {-707, 707}, {-924, 383},  {-1000, 0},   {-924, -383}, {-707, -707}, {-383, -924},
                                 {0, -1000},  {383, -924},  {707, -707},  {924, -383}};
constexpr int APPROACH_RINGS = 4;

// The approach point off target t, coming from the lane's last point: the
// point APPROACH_OFFSET short of the target on the straight line when both
// legs keep off land; else, ring by ring (APPROACH_OFFSET apart), the sea
// point of 16 bearings round the target nearest to the lane's end whose two
// legs keep off land, then one from which at least the lane's end is in
// open sea (a target inland is reached over land by the landing itself);
// the straight point when none is found.
WAYPOINT approach_point(WAYPOINT last, WAYPOINT t) {
  WAYPOINT straight = t;
  const int d = leg(last.x, last.y, t.x, t.y);
  if (d > APPROACH_OFFSET) {
    straight.x = static_cast<i16>(t.x + (last.x - t.x) * APPROACH_OFFSET / d);
    straight.y = static_cast<i16>(t.y + (last.y - t.y) * APPROACH_OFFSET / d);
  }
  if (sea_leg(last, straight) && sea_leg(straight, t)) return straight;
  for (int pass = 0; pass < 2; ++pass)
    for (int ring = 1; ring <= APPROACH_RINGS; ++ring) {
      const int radius = ring * APPROACH_OFFSET;
      int best = -1, best_d = 0;
      WAYPOINT best_p{};
      for (int k = 0; k < 16; ++k) {
        const WAYPOINT p{static_cast<i16>(t.x + bearings[k][0] * radius / 1000),
                         static_cast<i16>(t.y + bearings[k][1] * radius / 1000)};
        if (pos_land_chk(p.x, p.y) != 0 || !sea_leg(last, p) || (pass == 0 && !sea_leg(p, t))) continue;
        const int dp = leg(last.x, last.y, p.x, p.y);
        if (best == -1 || dp < best_d) best = k, best_d = dp, best_p = p;
      }
      if (best != -1) return best_p;
    }
  return straight;
}

}  // namespace

const SeaLane* sea_lanes(int* count) {
  *count = LANE_COUNT;
  return lanes;
}

const SeaLane* sea_lane_at(int x, int y) {
  for (const SeaLane& l : lanes)
    if (x >= l.x0 && x <= l.x1 && y >= l.y0 && y <= l.y1) return &l;
  return nullptr;
}

int route_rows(int kind) { return table_of(kind).rows; }
int route_cols(int kind) { return table_of(kind).cols; }

int route_target_get(int kind, int row, int col) {
  const Table t = table_of(kind);
  if (row < 0 || row >= t.rows || col < 0 || col >= t.cols) return -1;
  return t.targets[row * t.cols + col];
}

ROUTE_ENTRY route_entry_get(int kind, int row, int col) {
  ROUTE_ENTRY e{};
  waypoints_clear_all(e.way);
  e.target = static_cast<i16>(route_target_get(kind, row, col));
  e.app_x = e.app_y = -1;
  if (!valid_base(e.target)) {
    e.target = -1;
    return e;
  }
  const WAYPOINT t = base_pos(e.target);
  e.app_x = t.x;
  e.app_y = t.y;
  const SeaLane* lane = sea_lane_at(t.x, t.y);
  if (lane == nullptr) return e;
  for (int i = 0; i < lane->count; ++i) e.way[i] = lane->way[i];
  const WAYPOINT app = approach_point(lane->way[lane->count - 1], t);
  e.app_x = app.x;
  e.app_y = app.y;
  return e;
}

bool ent_pos_get(int base, int* row, int* col) {
  const Table t = table_of(scn_kind());
  for (int r = 0; r < t.rows; ++r)
    for (int c = 0; c < t.cols; ++c)
      if (base >= 0 && t.targets[r * t.cols + c] == base) {
        *row = r;
        *col = c;
        return true;
      }
  *row = *col = -1;
  return false;
}

bool route_entry_of(int base, ROUTE_ENTRY* out) {
  int row, col;
  if (!ent_pos_get(base, &row, &col)) return false;
  *out = route_entry_get(scn_kind(), row, col);
  return true;
}

int route_entry_way_count(const ROUTE_ENTRY& e) { return waypoints_held(e.way); }

const FixedChain* out_chain(int base) {
  if (base == 92) return &out_92;
  if (base == 4) return &out_4;
  return nullptr;
}

const FixedChain* return_chain(int home, int target) {
  for (const ReturnChain& r : return_chains)
    if (r.home == home && r.target == target) return &r.chain;
  return nullptr;
}

int waypoints_held(const WAYPOINT way[WAYPOINT_MAX]) {
  int n = 0;
  while (n < WAYPOINT_MAX && way[n].x != -1) ++n;
  return n;
}

void waypoints_clear_all(WAYPOINT way[WAYPOINT_MAX]) {
  for (int i = 0; i < WAYPOINT_MAX; ++i) way[i] = WAYPOINT{-1, -1};
}

int tf_line_set_panama(int tf, int mode) {
  TF_DATA& f = campaign().tf[1][tf];
  const WAYPOINT from = base_pos(31), to = base_pos(92);
  RouteWriter w(f.way, from.x, from.y);
  w.add(PANAMA_TURN);
  w.add(WAYPOINT{to.x, static_cast<i16>(to.y - 150)});
  if (mode == 1) w.add(to);
  return w.length();
}

int tf_line_set_ko(int tf, int mode) {
  TF_DATA& f = campaign().tf[1][tf];
  const WAYPOINT from = base_pos(92), to = base_pos(31);
  RouteWriter w(f.way, from.x, from.y);
  w.add(PANAMA_TURN);
  w.add(WAYPOINT{static_cast<i16>(to.x + 100), static_cast<i16>(to.y + 100)});
  if (mode == 1) w.add(to);
  return w.length();
}

int tf_line_set(int tf, int start, int target, int mode) {
  if (tf < 0 || tf >= TF_COMBAT_MAX || !valid_base(start)) return 0;
  const int kind = scn_kind();
  const bool far_east = kind == 2 || kind == 3;
  if (far_east && (mode == 0 || mode == 1)) {
    if (start == 31 && target == 92) return tf_line_set_panama(tf, mode);
    if (start == 92 && target == 31) return tf_line_set_ko(tf, mode);
  }
  TF_DATA& f = campaign().tf[1][tf];
  const WAYPOINT h = base_pos(start);
  RouteWriter w(f.way, h.x, h.y);
  if (mode == 2) {
    add_jp_fleet(w, target);
    return w.length();
  }
  if (far_east)
    if (const FixedChain* c = out_chain(start)) w.add_chain(*c);
  add_target(w, target, mode == 1);
  return w.length();
}

int sf_line_set(int sf, int start, int target, int mode) {
  if (sf < 0 || sf >= SF_MAX || !valid_base(start)) return 0;
  SF_DATA& f = campaign().sf[1][sf];
  const WAYPOINT h = base_pos(start);
  RouteWriter w(f.way, h.x, h.y);
  if (mode == 1) {
    add_jp_fleet(w, target);
    return w.length();
  }
  add_target(w, target, true);
  return w.length();
}

void tf_line_set_2(int tf, int jp_fleet) {
  TF_DATA& f = campaign().tf[1][tf];
  RouteWriter w(f.way, f.x, f.y);
  add_jp_fleet(w, jp_fleet);
}

void sf_line_set_2(int sf, int jp_fleet) {
  SF_DATA& f = campaign().sf[1][sf];
  RouteWriter w(f.way, f.x, f.y);
  add_jp_fleet(w, jp_fleet);
}

int tf_retline_set(int tf, int home, int target, int nation) {
  if (tf < 0 || tf >= TF_COMBAT_MAX || !valid_base(home)) return -1;
  TF_DATA& f = campaign().tf[1][tf];
  if (const FixedChain* c = return_chain(home, target)) {
    RouteWriter w(f.way, f.x, f.y);
    w.add_chain(*c);
    w.add(base_pos(home));
    return 0;
  }
  if (nation == 2 || nation == 3) {
    ROUTE_ENTRY e;
    if (!route_entry_of(target, &e)) return -1;
    write_return(f.way, e, home);
    return 0;
  }
  if (nation == 4 || nation == 5) {
    const WAYPOINT h = base_pos(home);
    if (land_between_chk(f.x, f.y, h.x, h.y) & LAND_MET) return -1;
    waypoints_clear_all(f.way);
    f.way[0] = h;
    return 0;
  }
  return 0;
}

int sf_retline_set(int sf, int home, int target, int nation) {
  if (sf < 0 || sf >= SF_MAX || !valid_base(home)) return -1;
  SF_DATA& f = campaign().sf[1][sf];
  ROUTE_ENTRY e;
  if (!route_entry_of(target, &e)) return -1;
  if (nation == 2 || nation == 3) {
    write_return(f.way, e, home);
  } else if (nation == 4) {
    waypoints_clear_all(f.way);
    f.way[0] = base_pos(home);
  }
  return 0;
}
