/*
 * Moves troops, crews and goods by road between Japanese bases, at most one base per run for each
 * transport. ground_trans_exec turns one-shot orders and standing routes into loaded records on a
 * single shared chain, then advances or unloads what is on it. ClsGroundTransList objects are
 * short-lived views of that chain, so functions open their own and pass transports to each other
 * by id. Routes are not stored: RoadSearch works them out afresh from the present base, so a
 * captured base changes or ends a journey at the next run.
 */
#include "land_trans.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "campaign_state.h"
#include "helpers.h"
#include "question.h"
#include "window_message.h"
#include "trans_route.h"

namespace {

// Also the unit of the save file, where records are written as raw bytes: changing the layout of
// TRANS_ROUTE changes the file format.
constexpr int RECORD = static_cast<int>(sizeof(TRANS_ROUTE));
constexpr int SAVE_MAX = 9999;
// Must stay above any real road distance, as back() relies on unreached bases comparing as farther
// away.
constexpr int UNREACHED = 255;

// The one chain of transports under way. Emptied at exit so that nothing
// is left behind when the program ends.
struct TransChain {
  HLIST_NODE* head = nullptr;
  ~TransChain() {
    while (head) {
      // The link is read before its node is freed.
      HLIST_NODE* next = head->next;
      std::free(head->data);
      std::free(head);
      head = next;
    }
  }
};
TransChain g_chain;

bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }
// An index outside the table counts as not Japanese, so callers need no range check of their own.
bool japanese(int b) { return valid_base(b) && bs_data_get(b).nation == 0; }

// Breadth-first distances over the road links from `from`, entering only
// Japanese-held bases; UNREACHED elsewhere. parent[] keeps the base each
// one was first reached from.
struct RoadSearch {
  int dist[BASE_MAX];
  int parent[BASE_MAX];

  explicit RoadSearch(int from) {
    std::fill(std::begin(dist), std::end(dist), UNREACHED);
    std::fill(std::begin(parent), std::end(parent), -1);
    // The start is checked for range but not for its holder; just the bases entered from it must
    // be Japanese.
    if (!valid_base(from)) return;
    int queue[BASE_MAX];
    int head = 0, tail = 0;
    dist[from] = 0;
    queue[tail++] = from;
    while (head < tail) {
      const int b = queue[head++];
      const BS_DATA& rec = bs_data_get(b);
      // Links are packed from the front here: the first 255 ends the list.
      for (int k = 0; k < 5 && rec.road[k] != 255; ++k) {
        const int n = rec.road[k];
        // A base gets its distance as it is queued, so it enters the queue at most once and
        // BASE_MAX places are enough.
        if (!japanese(n) || dist[n] != UNREACHED) continue;
        dist[n] = dist[b] + 1;
        parent[n] = b;
        queue[tail++] = n;
      }
    }
  }

  bool reached(int to) const { return valid_base(to) && dist[to] != UNREACHED; }

  // The base before `b` on the way back to the start: the first of b's road
  // links with a smaller distance. A road that runs one way only may give
  // none; then the base b was reached from.
  int back(int b) const {
    const BS_DATA& rec = bs_data_get(b);
    for (int k = 0; k < 5 && rec.road[k] != 255; ++k) {
      const int n = rec.road[k];
      if (valid_base(n) && dist[n] < dist[b]) return n;
    }
    return parent[b];
  }

  // The path from the start to `to`, both included.
  std::vector<int> path(int to) const {
    std::vector<int> p;
    // Walks backwards and stops after adding the start, whose distance is 0. Each step lowers the
    // distance, so the walk ends. Callers test reached() first; a path from a base to itself has
    // one entry.
    for (int b = to; b >= 0; b = dist[b] == 0 ? -1 : back(b)) p.push_back(b);
    std::reverse(p.begin(), p.end());
    return p;
  }
};

// Sums come in as long long, so that adding two large int stocks cannot overflow before the cap is
// applied.
int min_cap(long long a, long long cap) { return static_cast<int>(std::min(a, cap)); }

// A one-shot order or standing route as a transport starting at its source.
TRANS_ROUTE under_way(const TRANS_ROUTE& order) {
  TRANS_ROUTE t = order;
  t.land_slot = 0;
  t.at = order.from;
  return t;
}

// Adds the transport and loads it at its source; a transport that could
// load nothing is taken out again. True when it is under way.
bool start_transport(const TRANS_ROUTE& order) {
  // The record has to be on the chain before loading, because ground_trans_load fetches it by id
  // and writes the loaded amounts back. If nothing was loaded the source base is unchanged, so
  // deleting the record loses nothing.
  ClsGroundTransList list;
  const int id = list.AddNew(order.from);
  if (id < 0) return false;
  const TRANS_ROUTE t = under_way(order);
  list.SetData(id, &t);
  if (ground_trans_load(id, order.from) == 1) return true;
  list.DeleteData(id);
  return false;
}

void one_shot_orders() {
  for (int r = 0; r < TRANS_ROUTE_MAX; ++r) {
    // A copy, so the order's values stay usable after its slot is cleared.
    const TRANS_ROUTE order = campaign().trans_route[r];
    if (order.in_use != 1) continue;
    char text[256];
    if (road_reach_chk(order.from, order.to) == 1) {
      if (start_transport(order)) {
        trans_route_clear(r);
        continue;
      }
      std::snprintf(text, sizeof text,
                    "%s→%sへの陸上輸送において輸送出来る物資が有りません。設定を次ターンに持ち越しますか？",
                    base_name(order.from).c_str(), base_name(order.to).c_str());
      // An answer of 0 keeps the order for the next turn; any other result drops it.
      if (WindowUNION(GetActiveWindow(), text, nullptr, 1) != 0) trans_route_clear(r);
    } else {
      std::snprintf(text, sizeof text, "%s->%sへの通常輸送は\n目的地への経路が遮断されたので中止します。\n",
                    base_name(order.from).c_str(), base_name(order.to).c_str());
      WindowMessage(text, 0, 1, nullptr, nullptr);
      trans_route_clear(r);
    }
  }
}

void standing_routes() {
  for (int b = 0; b < BASE_MAX; ++b) {
    ClsGroundTransProgram prog;
    prog.Attach(land_route_slots(b));
    int slot = 0;
    while (slot < LAND_ROUTE_PER_BASE) {
      TRANS_ROUTE route;
      if (prog.GetRouteData(slot, &route) != 1) break;  // the first unused slot ends the base
      // An occupied slot that is not switched on is passed over, and the slots behind it still
      // run.
      if (route.in_use != 1) {
        ++slot;
        continue;
      }
      if (road_reach_chk(route.from, route.to) == 1) {
        // The result is ignored on purpose of the route staying in place: a source with nothing to
        // send is simply tried again at the next run.
        start_transport(route);
        ++slot;
        continue;
      }
      char text[256];
      std::snprintf(text, sizeof text, "%s->%sへの定期輸送は、目的地への経路が遮断されたので設定を解除します。",
                    base_name(route.from).c_str(), base_name(route.to).c_str());
      WindowMessage(text, 0, 1, nullptr, nullptr);
      // The routes behind move down into this slot, which is looked at again.
      prog.ClearRouteData(slot);
    }
  }
}

bool is_neighbour(int base, int other) {
  const BS_DATA& rec = bs_data_get(base);
  for (int k = 0; k < 5 && rec.road[k] != 255; ++k)
    if (rec.road[k] == other) return true;
  return false;
}

// With a road A-B-C-D and a transport from A to D, the first run moves it to B, the second to C,
// and the third finds D next door and unloads there. After a deletion the position stays put,
// since the following record has moved into it.
void transports_under_way() {
  ClsGroundTransList list;
  int pos = 0;
  TRANS_ROUTE t;
  while (list.GetDataAt(pos, &t) == 1) {
    const int id = list.GetId(pos);
    // A present base outside the table counts as lost like a captured one.
    if (!japanese(t.at)) {
      // The cargo goes with the record; nothing is unloaded.
      list.DeleteAt(pos);
      continue;
    }
    // A record not in use keeps its place on the chain without moving.
    if (t.in_use != 1) {
      ++pos;
      continue;
    }
    // Arrived: at the destination itself, or next to it (a destination in
    // Allied hands takes nothing; the cargo stays at the present base).
    if (t.at == t.to || is_neighbour(t.at, t.to)) {
      // Unloading reads the cargo from the chain by id, so it must come before the deletion.
      ground_trans_unload(id, japanese(t.to) ? t.to : t.at);
      list.DeleteAt(pos);
      continue;
    }
    // Advances the local copy; the move counts once SetDataAt has stored it.
    if (ground_trans_next(&t) == 1) {
      list.SetDataAt(pos, &t);
      ++pos;
      continue;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s->%sへの輸送において目的地への経路が遮断されたので現在の根拠地[%s]で輸送終了します。",
                  base_name(t.from).c_str(), base_name(t.to).c_str(), base_name(t.at).c_str());
    WindowMessage(text, 0, 1, nullptr, nullptr);
    ground_trans_unload(id, t.at);
    list.DeleteAt(pos);
  }
}

}  // namespace

// ---- the list of transports under way ----------------------------------------

ClsGroundTransList::ClsGroundTransList() : ClsHList(g_chain.head, RECORD) {}
ClsGroundTransList::~ClsGroundTransList() = default;

void ClsGroundTransList::HeadChanged(HLIST_NODE* head) { g_chain.head = head; }

void ClsGroundTransList::InitData(TRANS_ROUTE* record) {
  if (!record) return;
  *record = TRANS_ROUTE{};
  // Base 0 is a real base, so "no base" has to be 255.
  record->from = 255;
  record->to = 255;
}

int ClsGroundTransList::AddNew(int source) {
  TRANS_ROUTE r;
  InitData(&r);
  r.from = static_cast<u8>(source);
  return AddData(&r);
}

// The second argument of the base class calls selects the key: 1 looks up by id, 0 by position.
// Ids suit calls across functions, positions the walk that deletes as it goes.
int ClsGroundTransList::DeleteData(int id) { return ClsHList::DeleteData(id, 1); }
int ClsGroundTransList::DeleteAt(int position) { return ClsHList::DeleteData(position, 0); }
int ClsGroundTransList::GetData(int id, TRANS_ROUTE* out) const { return ClsHList::GetData(id, 1, out); }
int ClsGroundTransList::GetDataAt(int position, TRANS_ROUTE* out) const {
  return ClsHList::GetData(position, 0, out);
}
int ClsGroundTransList::SetData(int id, const TRANS_ROUTE* record) { return ClsHList::SetData(id, 1, record); }
int ClsGroundTransList::SetDataAt(int position, const TRANS_ROUTE* record) {
  return ClsHList::SetData(position, 0, record);
}

int ClsGroundTransList::Count() const {
  int n = 0;
  for (HLIST_NODE* p = GetHead(); p; p = p->next) ++n;
  return n;
}

namespace {

void count_box(int n) {
  char text[96];
  std::snprintf(text, sizeof text, "陸上輸送データ数異常！！: DataCount = %d \n", n);
  MessageBoxA(GetActiveWindow(), text, "ERROR", MB_OK | MB_ICONWARNING);
}

bool write_all(HANDLE f, const void* p, DWORD n) {
  DWORD done = 0;
  // A short write counts as a failure, even when the call itself succeeds.
  return WriteFile(f, p, n, &done, nullptr) && done == n;
}
bool read_all(HANDLE f, void* p, DWORD n) {
  DWORD done = 0;
  return ReadFile(f, p, n, &done, nullptr) && done == n;
}
bool bad_handle(HANDLE f) { return f == nullptr || f == INVALID_HANDLE_VALUE; }

}  // namespace

// Writes a 32-bit count and then the raw records in chain order. Returns the count, so 0 is a
// success with an empty chain; on -1 the file may already hold part of the data.
int ClsGroundTransList::SaveData(HANDLE file) {
  if (bad_handle(file)) return -1;
  const std::int32_t n = Count();
  if (n > SAVE_MAX) {
    count_box(n);
    return -1;
  }
  if (!write_all(file, &n, sizeof n)) return -1;
  for (HLIST_NODE* p = GetHead(); p; p = p->next)
    if (!p->data || !write_all(file, p->data, RECORD)) return -1;
  return n;
}

int ClsGroundTransList::LoadData(HANDLE file) {
  if (bad_handle(file)) return -1;
  // The old chain is gone from here on, whether or not the load succeeds.
  Clear();
  std::int32_t n = 0;
  if (!read_all(file, &n, sizeof n)) return -1;
  // The count comes from the file, so it is bounded before it sizes the buffer and the read.
  if (n < 0 || n > SAVE_MAX) {
    count_box(n);
    return -1;
  }
  // All records are read before the first is added, so a file that ends early leaves the chain
  // empty rather than half filled.
  std::vector<TRANS_ROUTE> records(static_cast<std::size_t>(n));
  if (n > 0 && !read_all(file, records.data(), static_cast<DWORD>(n) * RECORD)) return -1;
  for (const TRANS_ROUTE& r : records)
    if (AddData(&r) < 0) {
      Clear();
      return -1;
    }
  return n;
}

// ---- the standing routes of a base -------------------------------------------

TRANS_ROUTE* land_route_slots(int base) {
  if (!valid_base(base)) return nullptr;
  // The routes of all bases lie in one array, a fixed block per base. The pointer leads into the
  // campaign state, so changes through it take effect at once.
  return &campaign().land_route[base * LAND_ROUTE_PER_BASE];
}

int ClsGroundTransProgram::GetFreeRoute() const {
  if (!slots_) return -1;
  for (int k = 0; k < LAND_ROUTE_PER_BASE; ++k)
    if (slots_[k].land_slot == 0) return k;
  return -1;
}

int ClsGroundTransProgram::GetRouteData(int slot, TRANS_ROUTE* out) const {
  if (slot < 0 || slot >= LAND_ROUTE_PER_BASE || !slots_) {
    OutputDebugStringA("ClsGroundTransProgram::GetRouteData Error\n");
    return 0;
  }
  // land_slot tells whether the slot is occupied; in_use, tested separately by standing_routes,
  // whether the route runs.
  if (slots_[slot].land_slot != 1) return 0;
  if (out) *out = slots_[slot];
  return 1;
}

int ClsGroundTransProgram::SetRouteData(int slot, const TRANS_ROUTE* record) {
  if (slot < 0 || slot >= LAND_ROUTE_PER_BASE || !slots_ || !record) {
    OutputDebugStringA("ClsGroundTransProgram::SetRouteData Error\n");
    return 0;
  }
  slots_[slot] = *record;
  return slot;
}

void ClsGroundTransProgram::ClearRouteData(int slot) {
  if (slot < 0 || slot >= LAND_ROUTE_PER_BASE || !slots_) {
    OutputDebugStringA("ClsGroundTransProgram::ClearRouteData Error\n");
    return;
  }
  // Closing the gap keeps occupied slots together at the front. standing_routes stops at the first
  // unused slot and would miss routes behind a hole.
  for (int k = slot; k + 1 < LAND_ROUTE_PER_BASE; ++k) slots_[k] = slots_[k + 1];
  ClsGroundTransList::InitData(&slots_[LAND_ROUTE_PER_BASE - 1]);
}

// ---- the executor ------------------------------------------------------------

void land_trans_clear() {
  ClsGroundTransList list;
  list.Clear();
}

int trans_has_cargo(const TRANS_ROUTE* r) {
  if (!r) return 0;
  for (int k = 0; k < 3; ++k)
    if (r->troops[k] != 0) return 1;
  for (int g = 0; g < STOCK_KINDS; ++g)
    if (r->goods[g] != 0) return 1;
  for (int c = 0; c < 4; ++c)
    if (r->fighter_crew[c] != 0 || r->bomber_crew[c] != 0) return 1;
  return 0;
}

// Moves cargo from the base to the transport and returns 1 if anything is aboard. A shortage is
// not a failure: the transport leaves with what there was.
int ground_trans_load(int id, int base) {
  ClsGroundTransList list;
  TRANS_ROUTE r;
  if (!valid_base(base) || list.GetData(id, &r) != 1) return 0;
  BS_DATA& b = bs_data_get(base);
  // Takes what is asked, or all there is; the field keeps the rest.
  auto take = [](auto held, auto asked, auto& carried) {
    // With 30 held and 50 asked, 30 are carried and the base drops to 0. With 80 held, the base
    // keeps 30 and carried is not written, which is why callers preset it to the amount asked.
    if (held < asked) {
      carried = held;
      return decltype(held){0};
    }
    return static_cast<decltype(held)>(held - asked);
  };
  for (int k = 0; k < 3; ++k) {
    u8 carried = r.troops[k];
    b.troops[k] = take(b.troops[k], r.troops[k], carried);
    r.troops[k] = carried;
  }
  for (int g = 0; g < STOCK_KINDS; ++g) {
    i32 carried = r.goods[g];
    b.stock[g] = take(static_cast<i32>(b.stock[g]), static_cast<i32>(r.goods[g]), carried);
    r.goods[g] = carried;
  }
  for (int c = 0; c < 4; ++c) {
    if (aircrew_on()) {
      i32 f = r.fighter_crew[c];
      b.fighter_crew[c] = take(static_cast<i32>(b.fighter_crew[c]), static_cast<i32>(r.fighter_crew[c]), f);
      r.fighter_crew[c] = f;
      i32 m = r.bomber_crew[c];
      b.bomber_crew[c] = take(static_cast<i32>(b.bomber_crew[c]), static_cast<i32>(r.bomber_crew[c]), m);
      r.bomber_crew[c] = m;
    } else {
      // Without the aircrew option nobody boards: a record that kept the
      // crews asked for would bring them into being at the destination.
      r.fighter_crew[c] = 0;
      r.bomber_crew[c] = 0;
    }
  }
  // Stores the amounts really loaded over those asked for; unloading credits whatever this record
  // says.
  list.SetData(id, &r);
  return trans_has_cargo(&r);
}

// Adds the cargo to the base up to its caps; anything above them is lost. The record keeps its
// amounts, so the caller must delete the transport afterwards or a second call would add them
// again.
void ground_trans_unload(int id, int base) {
  ClsGroundTransList list;
  TRANS_ROUTE r;
  if (!valid_base(base) || list.GetData(id, &r) != 1) return;
  BS_DATA& b = bs_data_get(base);
  // The sum is formed as int and capped before it is narrowed to a byte, so it cannot wrap.
  for (int k = 0; k < 3; ++k) b.troops[k] = static_cast<u8>(min_cap(b.troops[k] + r.troops[k], TROOP_CAP));
  for (int c = 0; c < 4; ++c) {
    b.fighter_crew[c] = min_cap(static_cast<long long>(b.fighter_crew[c]) + r.fighter_crew[c], CREW_CAP);
    b.bomber_crew[c] = min_cap(static_cast<long long>(b.bomber_crew[c]) + r.bomber_crew[c], CREW_CAP);
  }
  for (int g = 0; g < STOCK_KINDS; ++g)
    b.stock[g] = min_cap(static_cast<long long>(b.stock[g]) + r.goods[g], STOCK_CAP);
}

// A base always reaches itself, whoever holds it, because the search does not test the start.
int road_reach_chk(int from, int to) { return RoadSearch(from).reached(to) ? 1 : 0; }

int ground_trans_next(TRANS_ROUTE* record) {
  if (!record) return 0;
  const RoadSearch search(record->at);
  if (!search.reached(record->to)) return 0;
  const std::vector<int> path = search.path(record->to);
  // path[0] is the present base and path[1] the next one. A transport already at its destination
  // has a path of one entry, stays where it is and still returns 1.
  if (path.size() >= 2) record->at = static_cast<u8>(path[1]);
  return 1;
}

// On success the caller owns the array in out->bases, allocated with new[], and count includes
// both ends. On failure out is left untouched.
int road_path_get(int from, int to, ROAD_PATH* out) {
  if (!out) return 0;
  const RoadSearch search(from);
  if (!search.reached(to)) return 0;
  const std::vector<int> path = search.path(to);
  int* bases = new (std::nothrow) int[path.size()];
  if (!bases) return 0;
  std::copy(path.begin(), path.end(), bases);
  out->count = static_cast<std::int32_t>(path.size());
  out->bases = bases;
  return 1;
}

// The order matters: one-shot orders draw on the stocks before standing routes do, and moving
// comes last, so a transport loaded in this run also takes its first step, or even arrives, in it.
void ground_trans_exec() {
  one_shot_orders();
  standing_routes();
  transports_under_way();
}
