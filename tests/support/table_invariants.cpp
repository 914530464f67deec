/*
 * Reads the campaign tables without changing them and turns each broken rule into one line of text
 * that says where it lies. The check entry point makes one Report and hands it through the passes:
 * ship lists, ship records and fleets side by side, then bases, formations and campaign-wide
 * figures. Passes do not stop each other, so one fault may show up in several of them. Two kinds
 * of memory span records: the ships already reached on a side, and the member arrays already
 * claimed by a holder.
 */
#include "support/table_invariants.h"

#include <map>
#include <sstream>

#include "campaign_state.h"

namespace invariants {
namespace {

// Counts what is added but stores only the first `most_` lines, so a badly broken table cannot
// flood the test's output.
class Report {
 public:
  explicit Report(std::size_t most) : most_(most) {}
  void add(std::string line) {
    if (++found_ <= most_) lines_.push_back(std::move(line));
  }
  std::vector<std::string> take() {
    // With a limit of 40 and 43 breaches, the 40 kept lines are followed by "... 3 more"; this
    // closing line comes on top of the limit.
    if (found_ > most_) lines_.push_back("... " + std::to_string(found_ - most_) + " more");
    // Moves the lines out, so a Report is spent after this call.
    return std::move(lines_);
  }

 private:
  std::size_t most_;
  std::size_t found_ = 0;
  std::vector<std::string> lines_;
};

// By value: the fields of packed records cannot be bound to references.
template <typename... T>
void breach(Report& r, const std::string& where, T... what) {
  std::ostringstream out;
  out << where << ": ";
  (out << ... << what);
  r.add(out.str());
}

std::string at(const char* table, int a) { return std::string(table) + "[" + std::to_string(a) + "]"; }
std::string at(const char* table, int a, int b) { return at(table, a) + "[" + std::to_string(b) + "]"; }

// Half-open range: 0 passes, `end` itself does not, and the -1 or 255 that stands for none must be
// let through by the caller first.
bool in(int v, int end) { return v >= 0 && v < end; }

// The owner a ship's record names, as the lists are keyed: kind 0 a task
// force or transport fleet, 1 a submarine fleet, 2 a base; -1 none of them.
struct Owner {
  int kind = -1;
  int index = -1;
  bool operator==(const Owner&) const = default;
};

// Any other BELONG gives {-1, -1}, which equals no list's owner, since the walks pass kinds 0 to
// 2; such a ship found in a list is therefore a breach.
Owner owner_of(const SHIP_DATA& s) {
  switch (s.get_BELONG()) {
    case BEL_TF:
    case BEL_TRANSPORT:
      return {0, s.BEL_VAL};
    case BEL_SF:
      return {1, s.BEL_VAL};
    case BEL_BASE:
      return {2, s.BEL_VAL};
    default:
      return {};
  }
}

std::string owner_name(const Owner& o) {
  static const char* const names[] = {"fleet", "submarine fleet", "base"};
  return o.kind < 0 ? std::string("no list's owner") : std::string(names[o.kind]) + " " + std::to_string(o.index);
}

// Ship indices count per side, so `reached` is made anew for each side but shared by all its
// walks. That is how a ship in two different lists is found as well as a loop within one.
void ship_lists(const CampaignState& c, int side, Report& r) {
  std::vector<std::string> reached(SHIP_MAX);
  auto walk = [&](const std::string& where, int head, const Owner& owner, int kind) {
    int steps = 0;
    // The next link is read only after the body has let `s` pass, so an index out of range never
    // reaches the link table.
    for (int s = head; s != -1; s = c.link[side][s].next) {
      if (!in(s, SHIP_MAX)) {
        breach(r, where, "ship index ", s, " out of range");
        return;
      }
      if (!reached[s].empty()) {
        breach(r, where, "ship ", s, " reached twice (first in ", reached[s], ")");
        // Ends this walk: the rest of the chain was already followed from the first place, and a
        // loop would not end.
        return;
      }
      reached[s] = where;
      const SHIP_DATA& sh = c.ship[side][s];
      const int ship_kind = static_cast<int>(sh.get_ship_type());
      // The link's own kind is not looked at: the rules never read it, and
      // a merchant ship built in a yard keeps the -1 of its empty slot there.
      if (ship_kind == KIND_EMPTY) {
        breach(r, where, "ship ", s, " is an empty slot");
      } else {
        // The list's number doubles as the ship kind it may hold: a ship of kind 2 under
        // list_head[1] is a breach. The walk goes on after it, as the link can still be followed.
        if (ship_kind != kind) breach(r, where, "ship ", s, " of kind ", ship_kind, " in the list of kind ", kind);
        const Owner named = owner_of(sh);
        if (!(named == owner)) breach(r, where, "ship ", s, " belongs to ", owner_name(named));
      }
      if (++steps > SHIP_MAX) return;
    }
  };
  for (int b = 0; b < BASE_MAX; ++b) {
    // Bases stand in one table for both sides, so each is walked in the pass of the side that
    // holds it, against that side's links.
    if (bs_side(c.base[b]) != side) continue;
    for (int k = 0; k < 4; ++k) walk(at("base", b) + ".list_head[" + std::to_string(k) + "]", c.base[b].list_head[k], {2, b}, k);
  }
  // Fleet slots are walked whether or not the fleet exists, so a ship left behind in the list of a
  // dissolved fleet is still looked at.
  for (int f = 0; f < TF_MAX; ++f)
    for (int k = 0; k < 3; ++k)
      walk(at("tf", side, f) + ".list_head[" + std::to_string(k) + "]", c.tf[side][f].list_head[k], {0, f}, k);
  for (int f = 0; f < SF_MAX; ++f) walk(at("sf", side, f) + ".list_head", c.sf[side][f].list_head, {1, f}, KIND_SUBMARINE);
}

void stacks(const AC_STACK (&ac)[AC_STACK_MAX], const std::string& where, Report& r) {
  for (int k = 0; k < AC_STACK_MAX; ++k) {
    const AC_STACK& st = ac[k];
    // 255 marks an empty stack, whose counts are not looked at.
    if (st.type == 255) continue;
    const std::string w = where + ".ac[" + std::to_string(k) + "]";
    // The unary plus widens a byte to int, so that the stream prints a number and not a character.
    if (!in(st.type, AC_TYPE_MAX)) breach(r, w, "aircraft type ", +st.type, " out of range");
    for (int n = 0; n < 7; ++n)
      if (st.count[n] < 0) breach(r, w, "count[", n, "] ", st.count[n], " below zero");
  }
}

// Packed records: their arrays are read element by element, never bound
// whole to a reference.
#define NOT_NEGATIVE(array, where, field, r)                                                \
  for (std::size_t k_ = 0; k_ < sizeof(array) / sizeof((array)[0]); ++k_)                \
    if ((array)[k_] < 0) breach(r, where, field, "[", k_, "] ", +(array)[k_], " below zero")

void ships(const CampaignState& c, int side, Report& r) {
  for (int i = 0; i < SHIP_MAX; ++i) {
    const SHIP_DATA& sh = c.ship[side][i];
    const int kind = static_cast<int>(sh.get_ship_type());
    // An empty slot may hold anything in its other fields; only a list that leads to it is a
    // breach, which the list walk reports.
    if (kind == KIND_EMPTY) continue;
    const std::string w = at("ship", side, i);
    if (kind > KIND_SUBMARINE) breach(r, w, "kind ", kind, " unknown");
    const int classes = kind == KIND_SUBMARINE ? SUBM_CLASS_MAX : SHIP_CLASS_MAX;
    if (!in(static_cast<int>(sh.get_class()), classes)) breach(r, w, "class ", sh.get_class(), " out of range");
    const Owner o = owner_of(sh);
    // The order must match the kinds of `owner_of`: fleet, submarine fleet, base. The test of
    // `o.kind` comes first because -1 would index before the array.
    const int owners[] = {TF_MAX, SF_MAX, BASE_MAX};
    if (o.kind >= 0 && !in(o.index, owners[o.kind])) breach(r, w, "owner ", owner_name(o), " out of range");
    if (sh.heavy_oil < 0) breach(r, w, "heavy oil ", sh.heavy_oil, " below zero");
    if (sh.cargo < 0) breach(r, w, "cargo ", sh.cargo, " below zero");
    if (sh.out_amount < 0 || sh.ret_amount < 0)
      breach(r, w, "regular transport amounts ", sh.out_amount, " / ", sh.ret_amount, " below zero");
    stacks(sh.ac, w, r);
  }
}

void bases(const CampaignState& c, Report& r) {
  for (int b = 0; b < BASE_MAX; ++b) {
    const BS_DATA& bs = c.base[b];
    const std::string w = at("base", b);
    // The list walk meets a base's heads only in its holder's pass; here they are tested for each
    // base, whoever holds it.
    for (int k = 0; k < 4; ++k)
      if (bs.list_head[k] != -1 && !in(bs.list_head[k], SHIP_MAX))
        breach(r, w, "list_head[", k, "] ", bs.list_head[k], " out of range");
    // No road is 255 here, while an empty list head is -1; the marker goes with the field and they
    // cannot be swapped.
    for (int k = 0; k < 5; ++k)
      if (bs.road[k] != 255 && !in(bs.road[k], BASE_MAX)) breach(r, w, "road[", k, "] ", +bs.road[k], " out of range");
    NOT_NEGATIVE(bs.stock, w, "stock", r);
    NOT_NEGATIVE(bs.fighter_crew, w, "fighter_crew", r);
    NOT_NEGATIVE(bs.bomber_crew, w, "bomber_crew", r);
    if (bs.ships_in_port < 0) breach(r, w, "ships in port ", bs.ships_in_port, " below zero");
    stacks(bs.ac, w, r);
  }
}

void fleets(const CampaignState& c, int side, Report& r) {
  for (int f = 0; f < TF_MAX; ++f) {
    const TF_DATA& tf = c.tf[side][f];
    if (!tf.exists) continue;
    const std::string w = at("tf", side, f);
    if (tf.port != -1 && !in(tf.port, BASE_MAX)) breach(r, w, "port ", tf.port, " out of range");
    if (tf.dest != 255 && !in(tf.dest, BASE_MAX)) breach(r, w, "destination ", +tf.dest, " out of range");
    if (tf.ships < 0 || tf.aircraft < 0) breach(r, w, "ships ", tf.ships, ", aircraft ", tf.aircraft, " below zero");
  }
  for (int f = 0; f < SF_MAX; ++f) {
    const SF_DATA& sf = c.sf[side][f];
    if (!sf.exists) continue;
    const std::string w = at("sf", side, f);
    if (sf.port != -1 && !in(sf.port, BASE_MAX)) breach(r, w, "port ", sf.port, " out of range");
    if (sf.dest != 255 && !in(sf.dest, BASE_MAX)) breach(r, w, "destination ", +sf.dest, " out of range");
    if (sf.boats < 0 || sf.aircraft < 0) breach(r, w, "boats ", sf.boats, ", aircraft ", sf.aircraft, " below zero");
  }
}

// The members of one array: `n` entries read of the pool's array `handle`.
void members(const CampaignState& c, u32 handle, std::size_t n, const std::string& w,
             std::map<u32, std::string>& holders, Report& r) {
  // No members and no handle is a holder at rest. Either one alone goes on: a handle with no
  // members must still name an array, and is still entered as a holder.
  if (n == 0 && handle == 0) return;
  const AF_MEMBER* m = c.members.get(handle);
  if (!m) {
    breach(r, w, n, " members but its handle names no array of the pool");
    return;
  }
  // emplace leaves an earlier entry as it is, so on a second claim `it->second` names the first
  // holder.
  auto [it, fresh] = holders.emplace(handle, w);
  if (!fresh) breach(r, w, "its member array is also ", it->second, "'s");
  const std::size_t size = c.members.size(handle);
  if (n > size) breach(r, w, n, " members in an array of ", size);
  // The smaller of the two bounds the reading: with 12 members claimed in an array of 8, the
  // breach is reported and only entries 0 to 7 are read.
  for (std::size_t k = 0; k < std::min(n, size); ++k) {
    const AF_MEMBER& e = m[k];
    if (e.type == -1) continue;
    const std::string wm = w + ".members[" + std::to_string(k) + "]";
    if (!in(e.type, AC_TYPE_MAX)) breach(r, wm, "aircraft type ", e.type, " out of range");
    if (e.equip_val != -1 && !in(e.equip_val, 5)) breach(r, wm, "loadout ", e.equip_val, " out of range");
    if (e.belong_ship_val != -1 && !in(e.belong_ship_val, SHIP_MAX))
      breach(r, wm, "ship ", e.belong_ship_val, " out of range");
    NOT_NEGATIVE(e.by_class, wm, "by_class", r);
    if (e.total < 0) breach(r, wm, "total ", e.total, " below zero");
  }
}

void formations(const CampaignState& c, Report& r) {
  // One map for the formations and search slots of both sides, so that an array shared between any
  // two of them is found.
  std::map<u32, std::string> holders;
  for (int s = 0; s < SIDES; ++s)
    for (int a = 0; a < AF_MAX; ++a) {
      const AF_DATA& af = c.af[s][a];
      if (!af.exists) continue;
      const std::string w = at("af", s, a);
      // Home kinds run base, fleet, submarine fleet, another order than the kinds of Owner, so the
      // two limit tables cannot be shared.
      const int homes[] = {BASE_MAX, TF_MAX, SF_MAX};
      if (af.home_kind > 2)
        breach(r, w, "home kind ", +af.home_kind, " unknown");
      else if (!in(af.home_index, homes[af.home_kind]))
        breach(r, w, "home ", +af.home_index, " out of range");
      NOT_NEGATIVE(af.fighter_crew, w, "fighter_crew", r);
      NOT_NEGATIVE(af.bomber_crew, w, "bomber_crew", r);
      members(c, af.oad, af.member_count, w, holders, r);
    }
  // Only a slot in state 1 has its handle looked at; whatever another state leaves there neither
  // counts as a claim nor is reported.
  auto slots = [&](const SCOUT_SLOT (&slot)[SCOUT_SLOT_MAX], const std::string& where) {
    for (int k = 0; k < SCOUT_SLOT_MAX; ++k)
      if (slot[k].state == 1) members(c, slot[k].oad, slot[k].count, where + ".scout[" + std::to_string(k) + "]", holders, r);
  };
  for (int b = 0; b < BASE_MAX; ++b) slots(c.base[b].scout, at("base", b));
  for (int s = 0; s < SIDES; ++s)
    for (int f = 0; f < TF_MAX; ++f)
      if (c.tf[s][f].exists) slots(c.tf[s][f].scout, at("tf", s, f));
}

void campaign_wide(const CampaignState& c, Report& r) {
  NOT_NEGATIVE(c.crew_pool, "campaign", "crew_pool", r);
  for (int s = 0; s < SIDES; ++s)
    if (c.merchant[s].count < 0) breach(r, at("merchant", s), "count ", c.merchant[s].count, " below zero");
  for (int k = 0; k < SUNK_LIST_MAX; ++k)
    if (c.sunk_list[k] != -1 && !in(c.sunk_list[k], SHIP_MAX))
      breach(r, at("sunk_list", k), "ship ", c.sunk_list[k], " out of range");
}

}  // namespace

// The order of the passes decides which breaches are kept once the limit is reached: side 0's ship
// lists come first, the campaign-wide figures last.
std::vector<std::string> check(const CampaignState& c, std::size_t most) {
  Report r(most);
  for (int side = 0; side < SIDES; ++side) {
    ship_lists(c, side, r);
    ships(c, side, r);
    fleets(c, side, r);
  }
  bases(c, r);
  formations(c, r);
  campaign_wide(c, r);
  return r.take();
}

#undef NOT_NEGATIVE

}  // namespace invariants
