#include "ship_list.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>

#include "campaign_state.h"
#include "model_error.h"

namespace {

// A head word may sit at an odd offset inside a packed record: read and
// write it bytewise.
i16 head_get(const i16* head) {
  i16 v;
  std::memcpy(&v, head, sizeof v);
  return v;
}

void head_set(i16* head, int v) {
  const i16 w = static_cast<i16>(v);
  std::memcpy(head, &w, sizeof w);
}

SHIP_LINK* links(int side) { return &ship_link_get(side, -1); }
SHIP_DATA* ships(int side) { return &ship_data_get(side, -1); }

bool valid_ship(int s) { return s >= 0 && s < SHIP_MAX; }

const char* const kShipTypeName[SHIP_TYPE_COUNT] = {
    "装甲空母", "空母", "軽空母", "護衛空母", "戦艦", "航空戦艦", "重巡洋艦",
    "軽巡洋艦", "航空巡", "駆逐艦", "海防艦", "輸送船", "タンカー"};

const char* ship_type_name(int side, int ship) {
  const SHIP_DATA& s = ships(side)[ship];
  if (s.get_ship_type() > KIND_MERCHANT) return "";
  const unsigned t = ship_class_get(side, static_cast<int>(s.get_class())).get_ship_type();
  return t < SHIP_TYPE_COUNT ? kShipTypeName[t] : "";
}

TF_DATA& tf_of(int side, int fleet) { return campaign().tf[side_of(side)][fleet]; }
SF_DATA& sf_of(int side, int fleet) { return campaign().sf[side_of(side)][fleet]; }

// Calls f(ship) for every ship from the head on. A corrupt list that loops
// is cut off after as many steps as there are ships.
template <class F>
void for_each_in(int head, int side, F f) {
  const SHIP_LINK* l = links(side);
  int s = head;
  for (int guard = 0; valid_ship(s) && guard < SHIP_MAX; ++guard) {
    const int next = l[s].next;
    f(s);
    s = next;
  }
}

int ship_speed(int side, int ship, bool submarine) {
  const SHIP_DATA& s = ships(side)[ship];
  // A ship with heavy damage drags the whole fleet down to 8 knots.
  if (s.get_STATE() == ST_HEAVY) return 8;
  const int cls = static_cast<int>(s.get_class());
  return submarine ? subm_class_get(side, cls).knots : ship_class_get(side, cls).knots;
}

}  // namespace

int ship_size_key(int side, int ship, bool submarine) {
  const int cls = static_cast<int>(ships(side)[ship].get_class());
  return submarine ? subm_class_get(side, cls).size : ship_class_get(side, cls).size;
}

bool ship_list_add(i16* head, int c, int side) {
  if (head == nullptr) {
    model_error_box("%s(%d) : Head Data Self Is NULL!!\n", MODEL_SRC, __LINE__);
    return false;
  }
  if (!valid_ship(c)) return false;
  SHIP_LINK* l = links(side);
  if (l[c].front != -1 || l[c].next != -1) {
    model_debug_out(" 登録する艦船がリストから切り離されて居ません !! \n");
    model_debug_out(" %s : %s  \n", ship_type_name(side, c), ships(side)[c].name);
    model_error_box("front = %d, next = %d \n", l[c].front, l[c].next);
    return false;
  }
  const bool sub = ships(side)[c].get_ship_type() == KIND_SUBMARINE;
  const int kc = ship_size_key(side, c, sub);
  // s goes after c: a smaller class, or an equal one with a larger index.
  auto after = [&](int s) {
    const int ks = ship_size_key(side, s, sub);
    return ks < kc || (ks == kc && s > c);
  };
  const int h = head_get(head);
  if (!valid_ship(h)) {
    head_set(head, c);
    l[c].front = l[c].next = -1;
    return true;
  }
  if (after(h)) {
    l[c].front = -1;
    l[c].next = static_cast<i16>(h);
    l[h].front = static_cast<i16>(c);
    head_set(head, c);
    return true;
  }
  // Walk on, keeping the ship we came from: it is the true predecessor even
  // when a damaged front link says otherwise. A front link pointing at the
  // ship itself (the known damage) is mended to it on the way.
  int prev = h;
  int s = l[h].next;
  for (int guard = 0; valid_ship(s) && guard < SHIP_MAX; ++guard) {
    if (l[s].front == s) l[s].front = static_cast<i16>(prev);
    if (after(s)) {
      l[c].front = static_cast<i16>(prev);
      l[c].next = static_cast<i16>(s);
      l[prev].next = static_cast<i16>(c);
      l[s].front = static_cast<i16>(c);
      return true;
    }
    prev = s;
    s = l[s].next;
  }
  l[prev].next = static_cast<i16>(c);
  l[c].front = static_cast<i16>(prev);
  l[c].next = -1;
  return true;
}

void list_unlink(i16* head, int ship, int side) {
  if (head == nullptr) {
    model_error_box("%s(%d) : Head pointer is NULL!!\n", MODEL_SRC, __LINE__);
    const char* name = valid_ship(ship) ? ships(side)[ship].name : "";
    model_debug_out("side[%d] [%d]:[%s]\n", side, ship, name);
    model_error_box("side[%d] [%d]:[%s]\n", side, ship, name);
    return;
  }
  if (!valid_ship(ship)) return;
  SHIP_LINK* l = links(side);
  // Zero-filled tables leave ship 0 with a stale front link; a list headed
  // by ship 0 must not follow it.
  if (head_get(head) == 0 && l[0].front != -1) l[0].front = -1;
  const int p = l[ship].front;
  const int n = l[ship].next;
  if (valid_ship(p))
    l[p].next = static_cast<i16>(n);
  else if (head_get(head) == ship)
    head_set(head, n);  // only the list's own head moves on
  if (valid_ship(n)) l[n].front = static_cast<i16>(p);
  l[ship].front = -1;
  l[ship].next = -1;
}

void list_renum(i16* head, int side) {
  if (head == nullptr) {
    model_error_box("%s(%d) : list_renum() :Head pointer is NULL!!\n", MODEL_SRC, __LINE__);
    return;
  }
  SHIP_LINK* l = links(side);
  const SHIP_DATA* sh = ships(side);
  int kept_last = -1;
  int s = head_get(head);
  head_set(head, -1);
  for (int guard = 0; valid_ship(s) && guard < SHIP_MAX; ++guard) {
    const int next = l[s].next;
    if (sh[s].get_STATE() == ST_SUNK) {
      l[s].front = l[s].next = -1;
    } else {
      l[s].front = static_cast<i16>(kept_last);
      l[s].next = -1;
      if (kept_last == -1)
        head_set(head, s);
      else
        l[kept_last].next = static_cast<i16>(s);
      kept_last = s;
    }
    s = next;
  }
}

int list_count(int head, int side) {
  int n = 0;
  for_each_in(head, side, [&](int) { ++n; });
  return n;
}

std::vector<int> list_ships(int head, int side) {
  std::vector<int> out;
  for_each_in(head, side, [&](int s) { out.push_back(s); });
  return out;
}

std::vector<int> tf_ships(int tf, int side) {
  std::vector<int> out;
  if (tf < 0 || tf >= TF_MAX) return out;
  const TF_DATA& f = campaign().tf[side_of(side)][tf];
  for (int k = 0; k < 3; ++k) for_each_in(f.list_head[k], side, [&](int s) { out.push_back(s); });
  return out;
}

std::vector<int> sf_ships(int sf, int side) {
  if (sf < 0 || sf >= SF_MAX) return {};
  return list_ships(campaign().sf[side_of(side)][sf].list_head, side);
}

int one_ship_get(int start, int n, int side) {
  if (n <= 0) return start;
  int s = start;
  for (int i = 0; i < n; ++i) {
    s = valid_ship(s) ? links(side)[s].next : -1;
    if (!valid_ship(s)) {
      model_debug_out("%s(%d) : one_ship_get() :Next Val is NG!!\n", MODEL_SRC, __LINE__);
      model_error_box("%s(%d) : one_ship_get() :Next Val is NG!!\n", MODEL_SRC, __LINE__);
      return -1;
    }
  }
  return s;
}

int list_flagship(int head, int side) {
  int best = -1;
  int best_size = 0;
  for_each_in(head, side, [&](int s) {
    const int size = ship_size_key(side, s, false);
    if (size > best_size) {
      best_size = size;
      best = s;
    }
  });
  return best;
}

namespace {

// The lowest `value` of a ship over the lists that begin at `heads`, 0 for
// lists without a ship: a fleet goes as far and as fast as its weakest
// ship. The heads are taken by value: the fleet records are packed, so a
// pointer into them need not be aligned.
template <class Value>
int fleet_lowest(std::initializer_list<int> heads, int side, Value value) {
  int best = -1;
  for (int head : heads)
    for_each_in(head, side, [&](int s) {
      const int v = value(s);
      if (best < 0 || v < best) best = v;
    });
  return best < 0 ? 0 : best;
}

}  // namespace

void tf_range_calc(int fleet, int side) {
  TF_DATA& f = tf_of(side, fleet);
  f.range = static_cast<i16>(fleet_lowest({f.list_head[0], f.list_head[1], f.list_head[2]}, side, [&](int s) { return ships(side)[s].range; }));
}

void sf_range_calc(int fleet, int side) {
  SF_DATA& f = sf_of(side, fleet);
  f.range = static_cast<i16>(fleet_lowest({f.list_head}, side, [&](int s) { return ships(side)[s].range; }));
}

void tf_speed_calc(int fleet, int side) {
  TF_DATA& f = tf_of(side, fleet);
  f.speed = static_cast<u8>(fleet_lowest({f.list_head[0], f.list_head[1], f.list_head[2]}, side, [&](int s) { return ship_speed(side, s, false); }));
}

void sf_speed_calc(int fleet, int side) {
  SF_DATA& f = sf_of(side, fleet);
  f.speed = static_cast<u8>(fleet_lowest({f.list_head}, side, [&](int s) { return ship_speed(side, s, true); }));
}

namespace {

int ship_aircraft(const SHIP_DATA& s) {
  int n = 0;
  for (const AC_STACK& st : s.ac) n += ac_stack_aircraft(st);
  return n;
}

}  // namespace

namespace {

// The aircraft aboard the ships of the lists that begin at `heads` whose
// class (`capacity` of the ship's class number) carries any, and the count
// of those ships.
struct FleetAircraft {
  int carriers = 0;
  int aircraft = 0;
};

template <class Capacity>
FleetAircraft fleet_aircraft(std::initializer_list<int> heads, int side, Capacity capacity) {
  FleetAircraft out;
  for (int head : heads)
    for_each_in(head, side, [&](int s) {
      const SHIP_DATA& sh = ships(side)[s];
      if (capacity(static_cast<int>(sh.get_class())) == 0) return;
      ++out.carriers;
      out.aircraft += ship_aircraft(sh);
    });
  return out;
}

}  // namespace

int tf_aircraft_calc(int side, int fleet) {
  TF_DATA& f = tf_of(side, fleet);
  // Merchant ships (the third list) carry no aircraft.
  const FleetAircraft a = fleet_aircraft({f.list_head[0], f.list_head[1]}, side,
                                         [side](int c) { return ship_class_get(side, c).get_ac_capacity(); });
  f.aircraft = static_cast<i16>(a.aircraft);
  return a.carriers;
}

int sf_aircraft_calc(int side, int fleet) {
  SF_DATA& f = sf_of(side, fleet);
  const FleetAircraft a =
      fleet_aircraft({f.list_head}, side, [side](int c) { return subm_class_get(side, c).get_ac_capacity(); });
  f.aircraft = static_cast<i16>(a.aircraft);
  return a.carriers;
}

void tf_values_calc(int fleet, int side) {
  tf_range_calc(fleet, side);
  tf_speed_calc(fleet, side);
  tf_aircraft_calc(side, fleet);
}

void sf_values_calc(int fleet, int side) {
  sf_range_calc(fleet, side);
  sf_speed_calc(fleet, side);
  sf_aircraft_calc(side, fleet);
}

namespace {

// Whether a ship of its kind may go into a fleet's lists; the box when not.
bool tf_kind_ok(int ship, int side) {
  if (ships(side)[ship].get_ship_type() <= KIND_MERCHANT) return true;
  model_error_box("%s(%d) : tf_ins() : Ship Type is Unknown\n", MODEL_SRC, __LINE__);
  return false;
}

// Whether the ship may go into the base's lists (the base of its side, a
// kind with a list there); the messages when not.
bool bs_ins_ok(int base, int ship, int side) {
  const BS_DATA& b = bs_data_get(base);
  const SHIP_DATA& s = ships(side)[ship];
  if (bs_side(b) != side_of(side)) {
    model_debug_out("%s(%d) : bs_ins() : 陣営の違う根拠地に艦船が編入された(%d<-%d:%d)\n",
                    MODEL_SRC, __LINE__, base, side, ship);
    model_debug_out("Base:[%s]<-Side:[%d] Ship:[%d][%s]\n", b.name, side, ship, s.name);
    model_error_box("STATE:[%d] NOW_STEP:[%d] BELONG:[%d] BEL_VAL:[%d]\n", s.get_STATE(),
                    s.get_NOW_STEP(), s.get_BELONG(), s.BEL_VAL);
    return false;
  }
  const unsigned kind = s.get_ship_type();
  if (kind > KIND_SUBMARINE) {
    model_debug_out("%s(%d) : [base=%s][ship_val=%d]Ship Type is Unknown(type[%u])", MODEL_SRC,
                    __LINE__, b.name, ship, kind);
    model_error_box("%s(%d) : [base=%s][ship_val=%d]Ship Type is Unknown(type[%u])", MODEL_SRC,
                    __LINE__, b.name, ship, kind);
    return false;
  }
  return true;
}

void bs_belong_set(SHIP_DATA& s, int base) {
  s.BEL_VAL = static_cast<u8>(base);
  s.set_BELONG(BEL_BASE);
}

}  // namespace

void tf_ins(int fleet, int ship, int side) {
  if (!tf_kind_ok(ship, side)) return;
  const unsigned kind = ships(side)[ship].get_ship_type();
  TF_DATA& f = tf_of(side, fleet);
  if (!ship_list_add(&f.list_head[kind], ship, side)) return;
  tf_values_calc(fleet, side);
  f.ships = static_cast<i16>(f.ships + 1);
}

void sf_ins(int fleet, int ship, int side) {
  SF_DATA& f = sf_of(side, fleet);
  if (!ship_list_add(&f.list_head, ship, side)) return;
  sf_values_calc(fleet, side);
  f.boats = static_cast<i16>(f.boats + 1);
}

int bs_ins(int base, int ship, int side) {
  SHIP_DATA& s = ships(side)[ship];
  if (!bs_ins_ok(base, ship, side)) return s.gas_word;
  BS_DATA& b = bs_data_get(base);
  const unsigned kind = s.get_ship_type();
  list_renum(&b.list_head[kind], side);
  ship_list_add(&b.list_head[kind], ship, side);
  bs_belong_set(s, base);
  return s.gas_word;
}

namespace {

// The lists of one side built as arrays in list order, then threaded
// through the link table once. A ship goes where ship_list_add would put
// it: before the first ship of a smaller size key, or of the same key and a
// larger index, the keys read with the inserted ship's kind. While every
// ship of a list was placed by keys of one kind the list is in that order
// and the place is found by halving; a list that mixes them is walked.
class SideLists {
 public:
  explicit SideLists(int side) : side_(side) {
    for (auto& k : key_) k.fill(kNoKey);
  }

  void into_tf(int fleet, int ship) {
    insert(tf_[fleet][ships(side_)[ship].get_ship_type()], ship);
    ++tf_count_[fleet];
  }
  void into_sf(int fleet, int ship) {
    insert(sf_[fleet], ship);
    ++sf_count_[fleet];
  }
  // As bs_ins: the sunk ships leave the list before the next one goes in.
  void into_bs(int base, int ship) {
    List& list = bs_[base][ships(side_)[ship].get_ship_type()];
    if (list.sunk > 0) {
      const SHIP_DATA* sh = ships(side_);
      std::erase_if(list.ships, [&](int s) { return sh[s].get_STATE() == ST_SUNK; });
      list.sunk = 0;
    }
    insert(list, ship);
  }

  // The heads and links written; each fleet that took ships counted and its
  // range, speed and aircraft figured from its whole lists.
  void finish() {
    const int sd = side_of(side_);
    CampaignState& c = campaign();
    for (int f = 0; f < TF_MAX; ++f) {
      if (tf_count_[f] == 0) continue;
      TF_DATA& t = c.tf[sd][f];
      for (int k = 0; k < 3; ++k) thread(&t.list_head[k], tf_[f][k]);
      tf_values_calc(f, side_);
      t.ships = static_cast<i16>(t.ships + tf_count_[f]);
    }
    for (int f = 0; f < SF_MAX; ++f) {
      if (sf_count_[f] == 0) continue;
      SF_DATA& t = c.sf[sd][f];
      thread(&t.list_head, sf_[f]);
      sf_values_calc(f, side_);
      t.boats = static_cast<i16>(t.boats + sf_count_[f]);
    }
    for (int b = 0; b < BASE_MAX; ++b)
      for (int k = 0; k < 4; ++k) thread(&c.base[b].list_head[k], bs_[b][k]);
  }

 private:
  static constexpr int kNoKey = std::numeric_limits<int>::min();

  struct List {
    std::vector<int> ships;
    int sunk = 0;        // sunk ships in it
    int kind = -1;       // 0 ship keys, 1 submarine keys, 2 both
  };

  int key(int ship, int sub) {
    int& k = key_[static_cast<std::size_t>(sub)][static_cast<std::size_t>(ship)];
    if (k == kNoKey) k = ship_size_key(side_, ship, sub != 0);
    return k;
  }
  void insert(List& list, int c) {
    const SHIP_DATA& ship = ships(side_)[c];
    const int sub = ship.get_ship_type() == KIND_SUBMARINE ? 1 : 0;
    const int kc = key(c, sub);
    auto after = [&](int s) {
      const int ks = key(s, sub);
      return ks < kc || (ks == kc && s > c);
    };
    if (list.kind == -1) list.kind = sub;
    if (list.kind != sub) list.kind = 2;
    auto& v = list.ships;
    const auto at = list.kind == 2 ? std::find_if(v.begin(), v.end(), after)
                                   : std::partition_point(v.begin(), v.end(), [&](int s) { return !after(s); });
    v.insert(at, c);
    if (ship.get_STATE() == ST_SUNK) ++list.sunk;
  }
  // A list that took no ship keeps its head as it was.
  void thread(i16* head, const List& list) {
    const std::vector<int>& v = list.ships;
    if (v.empty()) return;
    SHIP_LINK* l = links(side_);
    head_set(head, v.front());
    const std::size_t n = v.size();
    for (std::size_t k = 0; k < n; ++k) {
      SHIP_LINK& ln = l[v[k]];
      ln.front = static_cast<i16>(k == 0 ? -1 : v[k - 1]);
      ln.next = static_cast<i16>(k + 1 == n ? -1 : v[k + 1]);
    }
  }

  int side_;
  std::array<std::array<int, SHIP_MAX>, 2> key_;
  std::array<std::array<List, 3>, TF_MAX> tf_;
  std::array<List, SF_MAX> sf_;
  std::array<std::array<List, 4>, BASE_MAX> bs_;
  std::array<int, TF_MAX> tf_count_{};
  std::array<int, SF_MAX> sf_count_{};
};

}  // namespace

void lists_insert_all() {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s) {
    auto lists = std::make_unique<SideLists>(s);
    for (int i = 0; i < SHIP_MAX; ++i) {
      SHIP_DATA& sh = c.ship[s][i];
      SHIP_LINK& ln = c.link[s][i];
      if (sh.get_ship_type() == KIND_EMPTY) {
        ln = SHIP_LINK{-1, -1, -1};
        continue;
      }
      const int owner = sh.BEL_VAL;
      switch (sh.get_BELONG()) {
        case BEL_TF:
        case BEL_TRANSPORT:
          // An owner outside the table would write past it: such a ship
          // stays in no list.
          if (owner < TF_MAX) {
            c.tf[s][owner].exists = 1;
            if (tf_kind_ok(i, s)) lists->into_tf(owner, i);
          }
          break;
        case BEL_SF:
          if (owner < SF_MAX) {
            c.sf[s][owner].exists = 1;
            lists->into_sf(owner, i);
          }
          break;
        case BEL_BASE:
          if (owner < BASE_MAX && bs_ins_ok(owner, i, s)) {
            lists->into_bs(owner, i);
            bs_belong_set(sh, owner);
          }
          break;
        case 7:
          break;
        default:
          ln.front = ln.next = -1;
          break;
      }
    }
    lists->finish();
  }
}

void tf_rank_state_count(int fleet, int type, int* s0, int* s1, int* s2, int* s3, int side) {
  *s0 = *s1 = *s2 = *s3 = 0;
  TF_DATA& f = tf_of(side, fleet);
  if (!f.exists) return;
  int list;
  if (type >= 0 && type <= 3)
    list = 0;
  else if (type >= 4 && type <= 10)
    list = 1;
  else if (type == 11 || type == 12)
    list = 2;
  else {
    model_error_box("%s(%d) :tf_rank_state_count(): RANK is Unknown\n", MODEL_SRC, __LINE__);
    return;
  }
  int* counts[4] = {s0, s1, s2, s3};
  bool sunk_seen = false;
  bool stop = false;
  for_each_in(f.list_head[list], side, [&](int s) {
    if (stop) return;
    const SHIP_DATA& sh = ships(side)[s];
    if (static_cast<int>(ship_class_get(side, static_cast<int>(sh.get_class())).get_ship_type()) != type)
      return;
    const unsigned st = sh.get_STATE();
    if (st <= ST_HEAVY) {
      ++*counts[st];
    } else if (st == ST_SUNK) {
      sunk_seen = true;
    } else {
      model_error_box("%s(%d) :tf_rank_state_count(): State is Not Case\n", MODEL_SRC, __LINE__);
      stop = true;
    }
  });
  if (sunk_seen) list_renum(&f.list_head[list], side);
}

void sf_class_count(int fleet, SF_CLASS_ITEM items[SF_CLASS_ITEMS], int side) {
  for (int i = 0; i < SF_CLASS_ITEMS; ++i) items[i] = SF_CLASS_ITEM{-1, 0};
  for_each_in(sf_of(side, fleet).list_head, side, [&](int s) {
    const int cls = static_cast<int>(ships(side)[s].get_class());
    for (int i = 0; i < SF_CLASS_ITEMS; ++i) {
      if (items[i].cls == cls) {
        ++items[i].count;
        return;
      }
      if (items[i].cls == -1) {
        items[i] = SF_CLASS_ITEM{cls, 1};
        return;
      }
    }
  });
}

int transport_ship_new(int offset, int side) {
  SHIP_DATA* sh = ships(side);
  int ship = -1;
  for (int i = WARSHIP_SLOTS; i < SHIP_MAX; ++i) {
    const unsigned kind = sh[i].get_ship_type();
    const unsigned st = sh[i].get_STATE();
    if (kind == KIND_EMPTY || st == ST_SUNK || st == ST_PLANNED || st == ST_UNDECIDED) {
      ship = i;
      break;
    }
  }
  if (ship < 0) return -1;
  SHIP_DATA& s = sh[ship];
  s.set_ship_type(KIND_MERCHANT);
  s.set_STATE(ST_DOCK);
  s.set_cargo_kind(GOODS_NONE);
  s.set_BELONG(BEL_DOCK);
  s.BEL_VAL = 0;

  MERCHANT_COUNT& m = campaign().merchant[side_of(side)];
  m.last_number = static_cast<i16>(m.last_number > 998 ? 0 : m.last_number + 1);
  m.count = static_cast<i16>(m.count + 1);
  std::snprintf(s.name, sizeof s.name, "%d", m.last_number);

  s.set_class(offset + campaign().first_merchant_class[side_of(side)]);
  s.heavy_oil = 0;
  s.set_gasoline(0);
  s.range = 0;
  s.set_NOW_STEP(0);
  s.cargo = 0;
  s.out_goods = GOODS_NONE;
  s.ret_goods = GOODS_NONE;
  s.out_amount = 0;
  s.ret_amount = 0;
  return ship;
}
