/*
 * Keeps a table of the campaign's record types, with the offset, element type and dimensions of
 * their fields, and uses it to put into words where two copies of a record differ. The constructor
 * fills the table from macro lists, then makes three passes over it: nested records get their
 * written names, packed words get their named bits, and offsets and sizes are checked for gaps.
 * After that the table is only read. compare starts a recursion in which walk goes through the
 * fields of a record and field through the elements of one field, calling walk again for nested
 * records; the differences collect in one list, in field order.
 */
#include "table_diff.h"

#include <bit>
#include <climits>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "campaign_state.h"
#include "records.h"

namespace tablediff {

namespace {

// How a plain number is read from raw bytes; size is in bytes.
struct Primitive {
  std::size_t size;
  bool is_signed;
};

// The element types that end the recursion. A type name missing here is taken for a record, so a
// field of an 8-byte integer would stop the constructor with an error.
const std::map<std::string, Primitive>& primitives() {
  static const std::map<std::string, Primitive> p = {{"u8", {1, false}},  {"i8", {1, true}},  {"char", {1, true}},
                                                     {"u16", {2, false}}, {"i16", {2, true}}, {"u32", {4, false}},
                                                     {"i32", {4, true}}};
  return p;
}

// Puts the bytes together with the lowest first, so p needs no alignment and may point into a
// packed record.
long long value_at(const unsigned char* p, const Primitive& t) {
  unsigned long long v = 0;
  for (std::size_t i = 0; i < t.size; ++i) v |= static_cast<unsigned long long>(p[i]) << (8 * i);
  // Extends the sign by hand. For an i16 holding 0xFFFE, bit 15 is set, so the bits from 16 up are
  // filled and the result is -2. The size test keeps the shift below 64.
  if (t.is_signed && t.size < 8 && (v >> (8 * t.size - 1)) != 0) v |= ~0ull << (8 * t.size);
  return static_cast<long long>(v);
}

// The name a field's element type goes by: a number by its size and sign, a
// record by its mangled name until the records are all known.
template <class E>
std::string type_name() {
  // char is an integral type too, so it has to be tested first; otherwise text would be named as a
  // number and field would list it letter by letter.
  if constexpr (std::is_same_v<E, char>)
    return "char";
  else if constexpr (std::is_integral_v<E>)
    return (std::is_signed_v<E> ? "i" : "u") + std::to_string(8 * sizeof(E));
  else
    return typeid(E).name();
}

// The extents of an array type, outermost first: int[2][3] gives {2, 3}, and a type that is no
// array gives an empty list.
template <class M, std::size_t... I>
std::vector<int> dims_of(std::index_sequence<I...>) {
  return {static_cast<int>(std::extent_v<M, I>)...};
}

template <class M>
Layout::Field field_of(const char* name, std::size_t offset) {
  using E = std::remove_all_extents_t<M>;
  Layout::Field f;
  f.name = name;
  f.type = type_name<E>();
  f.offset = offset;
  // The alignment is the element type's own, even in a packed record; the gap check in the
  // constructor allows for that.
  f.align = alignof(E);
  f.dims = dims_of<M>(std::make_index_sequence<std::rank_v<M>>{});
  return f;
}

// A packed word's field found by its own setter: the largest value set into
// a cleared record marks the field's bits, and nothing outside the word.
struct WordBits {
  std::string word;
  Layout::Bits bits;
  // Turned false when the setter touches bytes outside the word, or when its bits are missing or
  // not contiguous. The constructor reports it as an error.
  bool inside = true;
};

// Expects a word of at most 8 bytes, since its bytes are gathered into one 64-bit mask.
template <class T, class Set>
WordBits bits_of(const char* word, const char* name, std::size_t offset, std::size_t size, Set set) {
  static_assert(std::is_trivially_copyable_v<T>);
  T probe;
  // Every bit still set after the setter has run must come from the setter, so the whole record is
  // cleared first, padding included.
  std::memset(static_cast<void*>(&probe), 0, sizeof probe);
  set(probe);
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &probe, sizeof bytes);
  WordBits w{word, {name, 0, 0}, true};
  unsigned long long mask = 0;
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    if (i >= offset && i < offset + size)
      mask |= static_cast<unsigned long long>(bytes[i]) << (8 * (i - offset));
    else if (bytes[i] != 0)
      w.inside = false;
  }
  // The lowest set bit gives the position and the number of set bits the width: a mask of 0x70
  // gives lo 4 and width 3.
  w.bits.lo = std::countr_zero(mask);
  w.bits.width = std::popcount(mask);
  // One run of bits shifted down must be all ones: 0x70 >> 4 is 7, which is (1 << 3) - 1, while
  // 0x05 gives 5 against 3 and fails. The test for zero comes first because lo is then 64, too far
  // to shift.
  if (mask == 0 || (mask >> w.bits.lo) != (1ull << w.bits.width) - 1) w.inside = false;
  return w;
}

// One macro call per name: TD_FOR_EACH(m, T, W, a, b) is m(T, W, a) m(T, W, b).
#define TD_PARENS ()
// A macro does not expand inside itself, so the list advances by repeated scans. Three levels of
// four give 64 innermost scans, which must stay above the number of names in the longest list.
#define TD_EXPAND(...) TD_EXPAND3(TD_EXPAND3(TD_EXPAND3(TD_EXPAND3(__VA_ARGS__))))
#define TD_EXPAND3(...) TD_EXPAND2(TD_EXPAND2(TD_EXPAND2(TD_EXPAND2(__VA_ARGS__))))
#define TD_EXPAND2(...) TD_EXPAND1(TD_EXPAND1(TD_EXPAND1(TD_EXPAND1(__VA_ARGS__))))
#define TD_EXPAND1(...) __VA_ARGS__
#define TD_FOR_EACH(m, T, W, ...) __VA_OPT__(TD_EXPAND(TD_FOR_EACH_NEXT(m, T, W, __VA_ARGS__)))
// TD_FOR_EACH_AGAIN stands apart from its parentheses, so it is not called in this scan but in the
// next one. __VA_OPT__ drops it after the last name, which ends the list.
#define TD_FOR_EACH_NEXT(m, T, W, a, ...) m(T, W, a) __VA_OPT__(TD_FOR_EACH_AGAIN TD_PARENS(m, T, W, __VA_ARGS__))
#define TD_FOR_EACH_AGAIN() TD_FOR_EACH_NEXT

// W is unused here and is taken only so that TD_FOR_EACH can pass the same arguments to both
// macros. The comma at the end is allowed in a braced list.
#define TD_FIELD(T, W, f) field_of<decltype(T::f)>(#f, offsetof(T, f)),
// LLONG_MAX has its low 63 bits set, so narrowing it to the setter's integer parameter still
// leaves all ones. Each name needs a matching set_ member in the record.
#define TD_BIT(T, W, b) \
  bits_of<T>(#W, #b, offsetof(T, W), sizeof(T::W), [](T& t) { t.set_##b(LLONG_MAX); }),

}  // namespace

// Every record with every field it declares, in declaration order, and the
// named fields of its packed words.
Layout::Layout() {
  // From the compiler's name of a record type to the name written in the list, needed because
  // type_name can only give the former.
  std::map<std::string, std::string> record_names;
  std::vector<WordBits> words;
// Stores the record under its written name and notes the compiler's name beside it, for the pass
// that renames field types.
#define TD_RECORD(T, ...)                                                    \
  add(#T, Record{sizeof(T), alignof(T), {TD_FOR_EACH(TD_FIELD, T, _, __VA_ARGS__)}}); \
  record_names[typeid(T).name()] = #T
// Only collects the bits, with the record's name put before the word, as in "SHIP_DATA.flags".
// They are attached once all records are in the table.
#define TD_BITS(T, W, ...)                                               \
  for (WordBits& w : std::vector<WordBits>{TD_FOR_EACH(TD_BIT, T, W, __VA_ARGS__)}) { \
    w.word = #T "." + w.word;                                            \
    words.push_back(std::move(w));                                       \
  }
  // A field added to one of these structs must be added here at the same place, or the last pass
  // stops with an error. The order of the records themselves does not matter, because nested types
  // are resolved afterwards.
  TD_RECORD(WAYPOINT, x, y);
  TD_RECORD(AC_STACK, type, count);
  TD_RECORD(SHIP_DATA, flags, class_word, step_word, gas_word, BEL_VAL, name, heavy_oil, range, ac, cargo,
            out_goods, ret_goods, out_amount, ret_amount, carried292);
  // A bit left out of these lists is not lost to the comparison: field reports it under the name
  // of the word.
  TD_BITS(SHIP_DATA, flags, ship_type, cargo_kind, STATE);
  TD_BITS(SHIP_DATA, class_word, class);
  TD_BITS(SHIP_DATA, step_word, NOW_STEP);
  TD_BITS(SHIP_DATA, gas_word, gasoline, BELONG);
  TD_RECORD(SHIP_LINK, kind, front, next);
  TD_RECORD(SHIP_CLASS, flags, firepower, aa_word, armour_word, torpedo_word, refit_class, refit_work,
            avail_turn, picture, gas_capacity, oil_capacity, consumption, full_range, size, battle_speed,
            knots, repair_capacity, buildable, carried31);
  TD_BITS(SHIP_CLASS, flags, exists, kind, ship_type, variant);
  TD_BITS(SHIP_CLASS, aa_word, aa);
  TD_BITS(SHIP_CLASS, armour_word, gun_armour, bomb_armour, asw);
  TD_BITS(SHIP_CLASS, torpedo_word, torpedo, ac_capacity);
  TD_RECORD(SUBM_CLASS, flags, avail_turn, gas_capacity, oil_capacity, consumption, full_range, size, evasion,
            knots, carried18);
  TD_BITS(SUBM_CLASS, flags, torpedo, concealment, ac_capacity);
  TD_RECORD(CLASS_DOC, name, used, carried27, nation, text, carried206);
  TD_RECORD(EQD, weapon, weapon_count, attack3, range, gas, grade);
  TD_RECORD(AC_TYPE, flags, defence, ready_word, movie_row, picture, carried8, name, speed, iron, aluminium,
            effort, dev_work, repair_work, carried32, family, eqd, maker, carried90);
  TD_BITS(AC_TYPE, flags, in_use, crew_group, category, atk_fighter, atk_bomber);
  TD_BITS(AC_TYPE, defence, defence1, defence2);
  TD_BITS(AC_TYPE, ready_word, ready_offset, developed);
  TD_RECORD(SCOUT_SLOT, state, radius, count, oad);
  TD_RECORD(AF_MEMBER, type, equip_val, by_class, total, belong_ship_val);
  TD_RECORD(BS_DATA, kind, nation, af_cap_full, af_cap, factory, raw_goods, af_sent, raid_reported, captured,
            x, y, name, port_cap, ships_in_port, factory_cap, raw_output, defences, troops, ac, list_head,
            stock, fighter_crew, bomber_crew, road, road_class, scout, factory_cap_max, scn_mask);
  TD_RECORD(TF_DATA, exists, acted, raid_reported, carried3, stance, target, contact_tf, contact_sf, x, y,
            port, name, speed, range, aircraft, ships, way, dest, list_head, scout, pursue_side,
            pursue_index);
  TD_RECORD(SF_DATA, exists, acted, target_prio, x, y, port, name, speed, range, aircraft, boats, way, dest,
            list_head, pursue_side, pursue_index);
  TD_RECORD(AF_DATA, exists, flight_state, home_kind, base_target, ship_target, x, y, member_count, oad,
            full_range, range_left, way, land_mask, home_index, trans_cap, fighter_crew, bomber_crew,
            carried95, carried97, condition, mission, recon_target);
  TD_RECORD(MISSION, kind, arg1, arg2);
  TD_RECORD(GAME_DATE, turn, phase, year, month, day, load_mode, last_turn, hold_needed, allied_kind1,
            japan_kind2, japan_held, scn_kind, season);
  TD_RECORD(ENV_SETTING, reports, auto_close, music, effects, voice, movies, speed, track, tactical);
  TD_RECORD(LEVEL_DATA, weather, supply, fog, class_avail, yard_list, class_convert, aircrew, enemy_knowledge,
            research, dev_rate, yard_passes, factory_growth, crew_factor1, crew_factor2, crew_growth);
  TD_RECORD(PLANT_MAKER, maker, type_flag);
  TD_RECORD(PROD_LINE, output, carry, name, type, planned, this_turn, next_type, change_turns, maker);
  TD_RECORD(AC_PLANT, maker, home_base, lines, line);
  TD_RECORD(DOCK_DATA, base, ship, work, job, carried41);
  TD_RECORD(LOSS_STAT, ships, submarines, aircraft, fighter_crew, bomber_crew, combat, maintenance,
            construction);
  TD_RECORD(NEWS_BLOCK, news, file, war_flags, page);
  TD_RECORD(TECH_LEVEL, level, research);
  TD_RECORD(DEV_ROW, name, type, work, progress, rate, sequence, maker, bonus_cap, bonus);
  TD_RECORD(TRANS_ROUTE, in_use, land_slot, from, to, at, troops, goods, fighter_crew, bomber_crew);
  TD_RECORD(TRANS_ORDER, flags, dest, carried3, route);
  TD_BITS(TRANS_ORDER, flags, active, wait_dest, wait_origin, stop, origin);
  TD_RECORD(LAND_ORDER, flags, target_word, troops, ammo, supplies, troops_start, ammo_start);
  TD_BITS(LAND_ORDER, flags, in_use, landing, bombard, issued, source);
  TD_BITS(LAND_ORDER, target_word, target);
  TD_RECORD(OFFICER_ENTRY, carried0, value, maximum);
  TD_RECORD(OFFICER_BLOCK, pool, entry);
  TD_RECORD(MERCHANT_COUNT, last_number, count);
  // The record that holds the others as fields, so comparing it yields paths that lead down
  // through the nested records.
  TD_RECORD(CampaignTables, ship, link, ship_class, subm_class, ship_doc, subm_doc, ac_type, base, tf, sf, af,
            tf_mission, sf_mission, date, scn_title, env, level, plant, jp_dock, al_dock, loss, news, tech,
            dev, crew_pool, trans_route, supply_route, land_route, trans_order, land_order, sunk_list,
            sunk_side, merchant, first_merchant_class, weather, officer, scn_no, base_count);
#undef TD_RECORD
#undef TD_BITS

  // The first failure in any pass sets error_ and leaves the constructor, so the passes after it
  // do not run. This pass must precede the size check, which looks up field types by their written
  // names.
  for (auto& [name, r] : records_) {
    for (Field& f : r.fields)
      if (!primitives().count(f.type)) {
        const auto known = record_names.find(f.type);
        if (known == record_names.end()) {
          error_ = name + "." + f.name + ": a record the table does not list";
          return;
        }
        f.type = known->second;
      }
  }
  for (const WordBits& w : words) {
    // The part before the dot names the record, the part after it the word. at throws if the bits
    // belong to a record that was not listed.
    const std::size_t dot = w.word.find('.');
    Record& r = records_.at(w.word.substr(0, dot));
    if (!w.inside) {
      error_ = w.word + ": " + w.bits.name + " is not one run of bits inside the word";
      return;
    }
    // Bits are appended in the order of the list, which is also the order in which field reports
    // them.
    for (Field& f : r.fields)
      if (f.name == w.word.substr(dot + 1)) f.bits.push_back(w.bits);
  }
  // Every byte of a record is a field's: a packed record's fields follow
  // each other without a gap, the others' only with their alignment between.
  for (const auto& [name, r] : records_) {
    std::size_t at = 0;
    for (const Field& f : r.fields) {
      // An alignment of 1 marks a packed record, whose fields may start anywhere.
      const std::size_t align = r.align == 1 ? 1 : f.align;
      // Rounds up to the next multiple of the alignment: after 6 bytes, a field aligned to 4 is
      // expected at (6 + 3) / 4 * 4 = 8.
      at = (at + align - 1) / align * align;
      if (f.offset != at) {
        error_ = name + "." + f.name + " lies at " + std::to_string(f.offset) + ", the fields before it end at " +
                 std::to_string(at) + ": a field the table does not list";
        return;
      }
      std::size_t count = 1;
      for (int n : f.dims) count *= static_cast<std::size_t>(n);
      at += size_of(f.type) * count;
    }
    // The same rounding for the padding at the end, so fields ending at 10 in a record aligned to
    // 4 must give a size of 12. This catches a missing last field, which no later offset would
    // show.
    at = (at + r.align - 1) / r.align * r.align;
    if (at != r.size) {
      error_ = name + ": its fields end at " + std::to_string(at) + ", the record at " + std::to_string(r.size);
      return;
    }
  }
}

// A second record under the same name replaces the first.
void Layout::add(const std::string& name, Record record) { records_[name] = std::move(record); }

// Null for a name not in the table, which includes the plain number types. The pointer goes into
// the table and lives as long as the entry.
const Layout::Record* Layout::find(const std::string& type) const {
  const auto r = records_.find(type);
  return r == records_.end() ? nullptr : &r->second;
}

// Numbers are looked up before records; an unknown name gives 0.
std::size_t Layout::size_of(const std::string& type) const {
  if (auto p = primitives().find(type); p != primitives().end()) return p->second.size;
  const Record* r = find(type);
  return r ? r->size : 0;
}

// Both pointers must lead to a whole record of the type. An unknown type or a plain number type
// gives an empty list, just as equal records do. A prefix that is not empty goes before each field
// name with a dot.
std::vector<Difference> Layout::compare(const std::string& type, const void* a, const void* b,
                                        const std::string& prefix) const {
  std::vector<Difference> out;
  walk(type, static_cast<const unsigned char*>(a), static_cast<const unsigned char*>(b), prefix, out);
  return out;
}

void Layout::walk(const std::string& type, const unsigned char* a, const unsigned char* b, const std::string& name,
                  std::vector<Difference>& out) const {
  const Record* r = find(type);
  // Equal records are skipped whole, which saves descending into large tables that did not change.
  // A difference in padding alone gets past this test but yields no report, since no field covers
  // it.
  if (!r || std::memcmp(a, b, r->size) == 0) return;
  for (const Field& f : r->fields)
    field(f, a + f.offset, b + f.offset, name.empty() ? f.name : name + "." + f.name, out);
}

// Reports the elements that differ, each in one of four ways: as text, as a nested record, as a
// plain number or as the named bits of a packed word.
void Layout::field(const Field& f, const unsigned char* a, const unsigned char* b, const std::string& name,
                   std::vector<Difference>& out) const {
  const std::size_t size = size_of(f.type);
  std::vector<int> dims = f.dims;
  // A character array is one text.
  std::size_t unit = size;
  // The last dimension becomes the length of the text: char[5][40] is compared as 5 units of 40
  // bytes, and char[20] as a single unit with no index.
  if (f.type == "char" && !dims.empty()) {
    unit = static_cast<std::size_t>(dims.back());
    dims.pop_back();
  }
  // With no dimensions left the product stays 1, so a single value takes the same path as an
  // array.
  std::size_t count = 1;
  for (int n : dims) count *= static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* pa = a + i * unit;
    const unsigned char* pb = b + i * unit;
    if (std::memcmp(pa, pb, unit) == 0) continue;
    std::string at = name;
    std::size_t rest = i;
    std::string idx;
    // Turns the flat position back into indexes, the last dimension first: element 5 of [2][3]
    // gives 5 % 3 = 2, then 5 / 3 = 1, so "[1][2]".
    for (std::size_t d = dims.size(); d-- > 0;) {
      idx = "[" + std::to_string(rest % static_cast<std::size_t>(dims[d])) + "]" + idx;
      rest /= static_cast<std::size_t>(dims[d]);
    }
    at += idx;
    // A single char, or an array of one, has a unit equal to its size and is reported as a number
    // further down.
    if (f.type == "char" && unit != size) {
      auto text = [unit](const unsigned char* p) {
        // strnlen stops at the end of the unit, so a name that fills its array without a
        // terminator is read no further. The comparison above covers all bytes, so a change behind
        // the terminator is reported with the same text on both sides.
        return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), unit));
      };
      Difference d;
      d.field = at;
      d.text = at + ": \"" + text(pa) + "\" -> \"" + text(pb) + "\"";
      out.push_back(std::move(d));
      continue;
    }
    auto prim = primitives().find(f.type);
    // Not a number, so a record: walk goes on with the indexed name as the prefix.
    if (prim == primitives().end()) {
      walk(f.type, pa, pb, at, out);
      continue;
    }
    const long long va = value_at(pa, prim->second), vb = value_at(pb, prim->second);
    auto report = [&](const std::string& field, long long x, long long y) {
      Difference d;
      d.field = field;
      d.was = x;
      d.now = y;
      d.text = field + ": " + std::to_string(x) + " -> " + std::to_string(y);
      out.push_back(std::move(d));
    };
    if (f.bits.empty()) {
      report(at, va, vb);
      continue;
    }
    // A packed word by its named fields; bits no name covers by the word.
    const std::string owner = at.substr(0, at.size() - f.name.size() - idx.size());
    // Gathers the bits that some name covers, so that the rest can be compared once after the
    // loop.
    unsigned long long named = 0;
    for (const Bits& bf : f.bits) {
      // With lo 4 and width 3 the mask is 0x70; a word going from 0x35 to 0x55 then reports 3 ->
      // 5.
      const unsigned long long mask = ((1ull << bf.width) - 1) << bf.lo;
      named |= mask;
      const long long x = static_cast<long long>((static_cast<unsigned long long>(va) & mask) >> bf.lo);
      const long long y = static_cast<long long>((static_cast<unsigned long long>(vb) & mask) >> bf.lo);
      // The bit's name takes the place of the word's: a change in "ship[3].flags" is reported as
      // "ship[3].STATE".
      if (x != y) report(owner + bf.name, x, y);
    }
    // The numbers reported here are the word without its named bits, not its full value. One
    // changed word can give several reports, one for each named field that changed and one for the
    // rest.
    const unsigned long long ra = static_cast<unsigned long long>(va) & ~named;
    const unsigned long long rb = static_cast<unsigned long long>(vb) & ~named;
    if (ra != rb) report(at, static_cast<long long>(ra), static_cast<long long>(rb));
  }
}

}  // namespace tablediff
