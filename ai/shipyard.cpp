// The Allied shipyards: repairs and new builds at the home ports, merchant
// ships for the supply lines.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ac_stack.h"
#include "ai_production.h"
#include "campaign_state.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "transcript.h"

namespace {

constexpr int kUsHome = 165;
constexpr int kBritishHome = 166;
constexpr int kUs = 8;
constexpr int kBritain = 4;
constexpr int kDocks = 8;
constexpr int kRecords = WARSHIP_SLOTS;  // records 0-949: warships and submarines

// Categories of the United States fleet a yard keeps up.
enum Category { CAT_CV = 0, CAT_CVL, CAT_BB, CAT_CA, CAT_CL, CAT_DD, CAT_SS, CAT_COUNT };

SHIP_DATA& ship(int s) { return ship_data_get(1, s); }
bool is_sub(const SHIP_DATA& s) { return s.get_ship_type() == KIND_SUBMARINE; }
int cls(const SHIP_DATA& s) { return static_cast<int>(s.get_class()); }
int type_of(const SHIP_DATA& s) { return static_cast<int>(ship_class_get(1, cls(s)).get_ship_type()); }
const CLASS_DOC& doc_of(const SHIP_DATA& s) {
  return is_sub(s) ? campaign().subm_doc[1][cls(s) % SUBM_CLASS_MAX] : campaign().ship_doc[1][cls(s) % SHIP_CLASS_MAX];
}

int category(const SHIP_DATA& s) {
  if (is_sub(s)) return CAT_SS;
  switch (type_of(s)) {
    case 0: case 1: return CAT_CV;
    case 2: case 3: return CAT_CVL;
    case 4: case 5: return CAT_BB;
    case 6: case 8: return CAT_CA;
    case 7: return CAT_CL;
    case 9: case 10: return CAT_DD;
    default: return -1;
  }
}

// Which ships a yard takes: from which list of its home port it repairs,
// which ship types (a bit per type; subs for submarine records).
struct YardRole {
  int list;        // the home port's list it repairs from
  unsigned repair; // ship types it repairs
  unsigned plan;   // ship types of the planned ships it docks
  bool subs;       // docks planned submarines instead
};
constexpr unsigned T(int t) { return 1u << t; }
const YardRole kRoles[11] = {
    {KIND_WARSHIP, T(4), T(4), false},
    {KIND_WARSHIP, T(4), T(6) | T(7), false},
    {KIND_WARSHIP, T(6) | T(7), T(9), false},
    {KIND_WARSHIP, T(9), 0, true},
    {KIND_CARRIER, T(3), T(3), false},
    {KIND_CARRIER, T(0) | T(1) | T(2), T(0) | T(1) | T(2), false},
    {-1, 0, 0, false},
    {-1, 0, 0, false},
    {KIND_CARRIER, T(0) | T(1) | T(2) | T(3), T(0) | T(1) | T(2) | T(3), false},
    {KIND_WARSHIP, T(4) | T(6) | T(7), T(4) | T(5) | T(6) | T(7), false},
    {KIND_WARSHIP, T(9), T(9), false},
};

void dock_put(DOCK_DATA& yard, int yard_no, int dock, int s, int work, int job) {
  yard.ship[dock] = static_cast<i16>(s);
  yard.work[dock] = static_cast<i16>(work);
  yard.job[dock] = static_cast<u8>(job);
  SHIP_DATA& sh = ship(s);
  sh.set_STATE(ST_DOCK);
  sh.set_BELONG(BEL_DOCK);
  sh.BEL_VAL = static_cast<u8>(yard_no * kDocks + dock);
  ai_transcript(1, "YARD", yard_no, job == 3 ? "repair" : "build", s);
}

// A damaged ship of the yard's list at the port goes into the dock.
bool dock_repair(DOCK_DATA& yard, int yard_no, int dock, int port) {
  const YardRole& role = kRoles[yard_no];
  BS_DATA& b = campaign().base[port];
  for (int s : list_ships(b.list_head[role.list], 1)) {
    const SHIP_DATA& sh = ship(s);
    const unsigned st = sh.get_STATE();
    if (st < ST_LIGHT || st > ST_HEAVY || is_sub(sh) || (role.repair & T(type_of(sh))) == 0) continue;
    list_unlink(&b.list_head[role.list], s, 1);
    dock_put(yard, yard_no, dock, s, static_cast<int>(sh.get_NOW_STEP()), 3);
    return true;
  }
  return false;
}

// A planned ship of the nation that fits the yard goes into the dock.
bool dock_planned(DOCK_DATA& yard, int yard_no, int dock, int nation) {
  const YardRole& role = kRoles[yard_no];
  for (int s = 0; s < kRecords; ++s) {
    const SHIP_DATA& sh = ship(s);
    if (sh.get_STATE() != ST_PLANNED || doc_of(sh).nation != nation) continue;
    if (role.subs ? !is_sub(sh) : (is_sub(sh) || (role.plan & T(type_of(sh))) == 0)) continue;
    dock_put(yard, yard_no, dock, s, 0, 1);
    return true;
  }
  return false;
}

struct Counts {
  int exist[CAT_COUNT] = {};
  int planned[CAT_COUNT] = {};
};

Counts us_counts() {
  Counts n;
  for (int s = 0; s < kRecords; ++s) {
    const SHIP_DATA& sh = ship(s);
    const unsigned kind = sh.get_ship_type();
    if (kind == KIND_EMPTY || kind == KIND_MERCHANT || doc_of(sh).nation != kUs) continue;
    const int c = category(sh);
    if (c < 0) continue;
    const unsigned st = sh.get_STATE();
    if (st <= ST_HEAVY) ++n.exist[c];
    if (st == ST_PLANNED) ++n.planned[c];
  }
  return n;
}

bool keep_up(const Counts& n, int cat, int most) { return n.planned[cat] == 0 && n.exist[cat] <= most; }

// The ship types a yard lays down now, by its rule (a bit per type; subs
// for a submarine).
unsigned build_types(int yard_no, const Counts& n, bool* subs) {
  *subs = false;
  switch (yard_no) {
    case 0: return keep_up(n, CAT_BB, 35) ? T(4) | T(5) : 0;
    case 1:
      if (keep_up(n, CAT_CL, 38)) return T(7);
      return keep_up(n, CAT_CA, 60) ? T(6) | T(8) : 0;
    case 2: return keep_up(n, CAT_DD, 286) ? T(9) | T(10) : 0;
    case 3:
      *subs = keep_up(n, CAT_SS, 231);
      return 0;
    case 4: return keep_up(n, CAT_CVL, 69) ? T(2) | T(3) : 0;
    case 5: return keep_up(n, CAT_CV, 34) ? T(0) | T(1) : 0;
    default: return 0;
  }
}

// The newest buildable United States class of the types; -1 when none.
int newest_class(unsigned types, bool subs) {
  const int turn = campaign().date.turn;
  if (subs) {
    for (int c = SUBM_CLASS_MAX - 1; c >= 0; --c) {
      const CLASS_DOC& d = campaign().subm_doc[1][c];
      // A submarine class is built while its data sheet is in use.
      if (d.used != -1 && d.name[0] != 0 && d.nation == kUs && subm_class_get(1, c).avail_turn <= turn) return c;
    }
    return -1;
  }
  for (int c = SHIP_CLASS_MAX - 1; c >= 0; --c) {
    const SHIP_CLASS& k = ship_class_get(1, c);
    if ((types & T(static_cast<int>(k.get_ship_type()))) == 0) continue;
    if (k.buildable == 1 && k.avail_turn <= turn && campaign().ship_doc[1][c].nation == kUs) return c;
  }
  return -1;
}

// Byte +48 of a class data sheet counts the ships built of the class.
constexpr int kBuildCounter = 48 - 27;

// "<class name, 10 bytes><number, 3 digits>": the name is cut at a whole
// character so that no half of a two-byte character is left.
void build_name(SHIP_DATA& s, const CLASS_DOC& d, int number) {
  int cut = 0;
  while (cut < 10 && d.name[cut] != 0) {
    const auto c = static_cast<unsigned char>(d.name[cut]);
    const int len = ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) ? 2 : 1;
    if (cut + len > 10) break;
    cut += len;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.*s%.3d", cut, d.name, number % 1000);
  text[13] = 0;
  std::memset(s.name, 0, sizeof s.name);
  std::memcpy(s.name, text, std::strlen(text));
}

bool dock_new(DOCK_DATA& yard, int yard_no, int dock, const Counts& n, bool* done) {
  int rec = -1;
  for (int s = 0; s < kRecords && rec < 0; ++s) {
    const SHIP_DATA& sh = ship(s);
    if (sh.get_ship_type() == KIND_EMPTY || sh.get_STATE() == ST_UNDECIDED || sh.get_STATE() == ST_SUNK) rec = s;
  }
  if (rec < 0) {
    *done = true;
    return false;
  }
  bool subs = false;
  const unsigned types = build_types(yard_no, n, &subs);
  if (types == 0 && !subs) return false;
  const int c = newest_class(types, subs);
  if (c < 0) return false;
  CLASS_DOC& d = subs ? campaign().subm_doc[1][c] : campaign().ship_doc[1][c];
  u8& counter = d.carried27[kBuildCounter];
  counter = static_cast<u8>(counter + 1);
  SHIP_DATA& sh = ship(rec);
  ship_dock_init(sh);
  sh.set_ship_type(subs ? KIND_SUBMARINE : static_cast<int>(ship_class_get(1, c).get_kind()));
  campaign().link[1][rec].kind = static_cast<i8>(sh.get_ship_type());
  sh.set_class(c);
  build_name(sh, d, counter);
  dock_put(yard, yard_no, dock, rec, 0, 1);
  return true;
}

bool is_hub(int base) {
  static const int kHubs[6] = {4, 39, 67, 87, 100, 150};
  static const int kHubsAmerican[6] = {4, 31, 44, 67, 92, 150};
  const int* hubs = campaign().date.scn_kind == 2 ? kHubsAmerican : kHubs;
  for (int i = 0; i < 6; ++i)
    if (hubs[i] == base) return true;
  return false;
}

int merchant_count(int type) {
  int n = 0;
  for (int s = 0; s < SHIP_MAX; ++s) {
    const SHIP_DATA& sh = ship(s);
    if (sh.get_ship_type() == KIND_MERCHANT && sh.get_STATE() <= ST_HEAVY && type_of(sh) == type) ++n;
  }
  return n;
}

}  // namespace

int tanker_count_get() { return merchant_count(TYPE_TANKER); }
int transport_count_get() { return merchant_count(TYPE_TRANSPORT); }

void ship_dock_init(SHIP_DATA& s) {
  s.set_cargo_kind(GOODS_NONE);
  s.set_STATE(ST_DOCK);
  s.set_NOW_STEP(0);
  s.set_gasoline(0);
  s.set_BELONG(BEL_DOCK);
  s.heavy_oil = 0;
  s.range = 0;
  for (AC_STACK& e : s.ac) ac_stack_clear(e);
  s.cargo = 0;
  s.out_goods = GOODS_NONE;
  s.ret_goods = GOODS_NONE;
  s.out_amount = 0;
  s.ret_amount = 0;
  std::memset(s.carried292, 0, sizeof s.carried292);
}

void ship_new_think() {
  CampaignState& c = campaign();
  for (int y = 0; y <= 5; ++y) {
    DOCK_DATA& yard = c.al_dock[y];
    for (int d = 0; d < kDocks; ++d)
      if (yard.ship[d] == -1) dock_repair(yard, y, d, kUsHome);
    for (int d = 0; d < kDocks; ++d)
      if (yard.ship[d] == -1) dock_planned(yard, y, d, kUs);
    const Counts n = us_counts();
    bool done = false;
    for (int d = 0; d < kDocks && !done; ++d)
      if (yard.ship[d] == -1) dock_new(yard, y, d, n, &done);
  }

  // Merchant ships stay only at the hubs of the supply lines.
  for (int b = 0; b < kUsHome; ++b) {
    if (c.base[b].nation == 0 || is_hub(b) || !base_in_scenario(b, -1)) continue;
    for (int s : list_ships(c.base[b].list_head[KIND_MERCHANT], 1)) dispose_btm2(b, s, 1);
  }
  for (int s : list_ships(c.base[kUsHome].list_head[KIND_MERCHANT], 1)) {
    const unsigned st = ship(s).get_STATE();
    if (st >= ST_LIGHT && st <= ST_HEAVY) dispose_btm2(kUsHome, s, 1);
  }

  for (int y = 6; y <= 7; ++y) {
    DOCK_DATA& yard = c.al_dock[y];
    for (int d = 0; d < kDocks; ++d) {
      if (yard.ship[d] != -1) continue;
      const bool wanted = y == 6 ? tanker_count_get() < 50 : transport_count_get() < 200;
      if (!wanted) break;
      const int s = transport_ship_new(y == 6 ? 2 : 0, 1);
      if (s < 0) break;
      yard.ship[d] = static_cast<i16>(s);
      yard.work[d] = 0;
      yard.job[d] = 1;
      ship(s).BEL_VAL = static_cast<u8>(y * kDocks + d);
      ai_transcript(1, "YARD", y, "build", s);
    }
  }

  if (c.date.scn_kind != 2)
    for (int y = 8; y <= 10; ++y) {
      DOCK_DATA& yard = c.al_dock[y];
      for (int d = 0; d < kDocks; ++d)
        if (yard.ship[d] == -1 && !dock_repair(yard, y, d, kBritishHome)) dock_planned(yard, y, d, kBritain);
    }
}
