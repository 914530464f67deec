/*
 * Converts scenario data between fixed binary records and tab-separated tables, both ways, from
 * one description of the layout. Schema lists the fields of each record type, and instances()
 * places those tables, nested parts included, at their offsets in the eight buffers of Files.
 * compile fills the buffers with defaults, reads the tables over them and then checks cross
 * references, while dump walks the same list outward and leaves out rows equal to the default.
 * read_files and the write functions move the buffers from and to disk. layout_check tests that
 * the tables name each bit of the files exactly once.
 */
#include "scn_text.h"

#include "text_conv.h"

#include <errno.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <type_traits>

#include "campaign_state.h"

namespace scntext {
namespace {

namespace fs = std::filesystem;

// ---- fields and tables -------------------------------------------------------

enum class Kind { Int, Bits, Rest, Text, List, Sub };

struct Table;

// kind decides which members mean something. A Sub field gets no column of its own: sub names the
// table of the records nested there, count of them lie back to back from off, and sub_key heads
// the extra index column in their file.
struct Field {
  Kind kind = Kind::Int;
  std::string name;
  long off = 0;       // byte offset in the record
  int size = 0;       // Int, List element, Bits/Rest word: bytes; Text: length
  bool sgn = false;
  int lo = 0, width = 0;  // Bits
  u32 mask = 0;           // Rest: the word's bits no named field covers
  std::string word;       // Bits: the word's name
  int count = 0;          // List, Sub: elements
  const Table* sub = nullptr;
  std::string sub_key;
};

// init must fill all size bytes, because its result is the yardstick for which rows and list tails
// dump leaves out and the value that absent rows keep.
struct Table {
  std::string file;     // without ".tsv"
  std::string what;     // the comment line
  long size = 0;
  bool kv = false;      // key / value lines instead of rows
  std::vector<Field> fields;
  std::function<void(u8*)> init;  // the default record
};

// Width and sign come from the member's C++ type, so the range a cell accepts follows the struct;
// an i8 member takes -128..127 and a u8 member 0..255.
template <class T>
Field int_field(const char* name, std::size_t off) {
  Field f;
  f.kind = Kind::Int;
  f.name = name;
  f.off = static_cast<long>(off);
  f.size = sizeof(T);
  f.sgn = std::is_signed_v<T>;
  return f;
}
// count is the total over all dimensions: an array of 12 pairs becomes one cell of 24 values in
// memory order.
template <class T>
Field list_field(const char* name, std::size_t off, std::size_t bytes) {
  Field f = int_field<T>(name, off);
  f.kind = Kind::List;
  f.count = static_cast<int>(bytes / sizeof(T));
  return f;
}
Field text_field(const std::string& name, std::size_t off, std::size_t len) {
  Field f;
  f.kind = Kind::Text;
  f.name = name;
  f.off = static_cast<long>(off);
  f.size = static_cast<int>(len);
  return f;
}
// lo counts from the lowest bit of the little-endian word at off. word names the _rest column that
// add_rests may append for it.
Field bits_field(const char* word, const char* name, std::size_t off, std::size_t size, int lo, int width) {
  Field f;
  f.kind = Kind::Bits;
  f.word = word;
  f.name = name;
  f.off = static_cast<long>(off);
  f.size = static_cast<int>(size);
  f.lo = lo;
  f.width = width;
  return f;
}
// Keeps the address of sub, so the table must stay where it is for as long as the field is used.
Field sub_field(const char* name, std::size_t off, int count, const Table* sub, const char* key) {
  Field f;
  f.kind = Kind::Sub;
  f.name = name;
  f.off = static_cast<long>(off);
  f.count = count;
  f.sub = sub;
  f.sub_key = key;
  return f;
}

// The member's name doubles as the column name, so renaming a struct member renames a column in
// the text tables.
#define F_INT(R, f) int_field<decltype(R::f)>(#f, offsetof(R, f))
#define F_LIST(R, f) list_field<std::remove_all_extents_t<decltype(R::f)>>(#f, offsetof(R, f), sizeof(R::f))
#define F_TEXT(R, f) text_field(#f, offsetof(R, f), sizeof(R::f))
// name is used as text only and need not exist as a member, which is why a bit field can be called
// class.
#define F_BITS(R, w, name, lo, width) bits_field(#w, #name, offsetof(R, w), sizeof(R::w), lo, width)
#define F_SUB(R, f, table, key) \
  sub_field(#f, offsetof(R, f), static_cast<int>(std::extent_v<decltype(R::f)>), &table, key)

// Text arrays become one column per line: name.0, name.1, ...
void add_texts(std::vector<Field>& v, const char* name, std::size_t off, int n, std::size_t len) {
  // Three texts of 51 bytes give desc.0 at the start, desc.1 at +51 and desc.2 at +102.
  for (int i = 0; i < n; ++i)
    v.push_back(text_field(std::string(name) + "." + std::to_string(i), off + static_cast<std::size_t>(i) * len, len));
}
#define F_TEXTS(v, R, f) \
  add_texts(v, #f, offsetof(R, f), static_cast<int>(std::extent_v<decltype(R::f)>), sizeof(R::f[0]))

// After the named bit fields of each word, a `<word>_rest` column carries the
// bits no field names, so every bit of the record has a column.
void add_rests(std::vector<Field>& v) {
  // Needs the bit fields of one word to stand side by side in v; split up, each group's end would
  // add its own _rest column for the same bits, and layout_check would report them twice.
  std::vector<Field> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    out.push_back(v[i]);
    if (v[i].kind != Kind::Bits) continue;
    const bool last = i + 1 == v.size() || v[i + 1].kind != Kind::Bits || v[i + 1].off != v[i].off;
    if (!last) continue;
    u32 covered = 0;
    for (const Field& f : v)
      if (f.kind == Kind::Bits && f.off == v[i].off) covered |= ((1u << f.width) - 1u) << f.lo;
    // Words are one or two bytes wide. In SHIP_DATA the flags fields take bits 0-11, so flags_rest
    // gets the mask 0xF000; in AC_TYPE they fill all 16 bits and no column is added.
    const u32 all = v[i].size == 1 ? 0xFFu : 0xFFFFu;
    if ((covered & all) != all) {
      Field r;
      r.kind = Kind::Rest;
      r.name = v[i].word + "_rest";
      r.off = v[i].off;
      r.size = v[i].size;
      r.mask = all & ~covered;
      out.push_back(r);
    }
  }
  v = out;
}

// The record is zeroed before fill sets the exceptions, so bytes that fill does not name are 0 and
// not chance values. It is built in a local object and copied, since a record in the file buffer
// need not be aligned for R.
template <class R>
std::function<void(u8*)> init_of(std::function<void(R&)> fill) {
  return [fill](u8* p) {
    R r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    fill(r);
    std::memcpy(p, &r, sizeof r);
  };
}
std::function<void(u8*)> zero_init(long size) {
  return [size](u8* p) { std::memset(p, 0, static_cast<std::size_t>(size)); };
}

// The position is the slot number in the main file's block of names; side_name and the buffer list
// in write_own_files count in the same order.
const char* const side_keys[SCN_NAMES] = {"files.ac_types",  "files.ship_classes", "files.subm_classes",
                                          "files.ac_docs",   "files.ship_docs",    "files.subm_docs",
                                          "files.bases"};

// Field::sub points at members of this same object, so a copy would still refer to the original.
// schema() therefore holds the one instance and hands out a reference.
struct Schema {
  Table stack, scout, way, eqd, maker, line, news;
  Table scenario, ships, fleets, subfleets, jp_docks, al_docks, dev, plants, tf_missions, sf_missions;
  Table ac_types, ship_classes, subm_classes, ac_docs, ship_docs, subm_docs, bases;
  Schema();
};

// A zeroed stack would mean type 0, which is a valid index; 255 marks the slot as empty.
void stack_default(AC_STACK& s) {
  s = AC_STACK{};
  s.type = 255;
}
void scout_default(SCOUT_SLOT& s) { s = SCOUT_SLOT{-1, -1, 0, 0}; }

// Fields are listed in the order their columns are written. Between them the tables must name each
// bit of a file exactly once, which layout_check tests, so a field added, dropped or resized here
// has to be matched by its neighbours.
Schema::Schema() {
  // Parts of records.
  stack = {"", "aircraft stacks (AC_STACK), type 255 = empty", sizeof(AC_STACK), false, {F_INT(AC_STACK, type), F_LIST(AC_STACK, count)},
           init_of<AC_STACK>([](AC_STACK& s) { stack_default(s); })};
  scout = {"", "search slots (SCOUT_SLOT), one per 30-degree sector", sizeof(SCOUT_SLOT), false,
           {F_INT(SCOUT_SLOT, state), F_INT(SCOUT_SLOT, radius), F_INT(SCOUT_SLOT, count), F_INT(SCOUT_SLOT, oad)},
           init_of<SCOUT_SLOT>([](SCOUT_SLOT& s) { scout_default(s); })};
  way = {"", "waypoints (WAYPOINT), -1 -1 = unused", sizeof(WAYPOINT), false, {F_INT(WAYPOINT, x), F_INT(WAYPOINT, y)},
         init_of<WAYPOINT>([](WAYPOINT& w) { w = WAYPOINT{-1, -1}; })};
  eqd = {"aircraft_loadouts", "the five loadouts (EQD)", sizeof(EQD), false,
         {F_INT(EQD, weapon), F_INT(EQD, weapon_count), F_INT(EQD, attack3), F_INT(EQD, range), F_INT(EQD, gas),
          F_INT(EQD, grade)},
         zero_init(sizeof(EQD))};
  maker = {"plant_makers", "makers (PLANT_MAKER), type_flag = 12 pairs of aircraft type, producible",
           sizeof(PLANT_MAKER), false, {F_INT(PLANT_MAKER, maker), F_LIST(PLANT_MAKER, type_flag)},
           init_of<PLANT_MAKER>([](PLANT_MAKER& m) {
             // These 255s must equal what the plants table sets for its makers further down. A
             // part's init decides which rows dump omits, but the parent's init is what fills a
             // compiled file, so a difference would change omitted rows.
             for (auto& p : m.type_flag) p[0] = 255;
           })};
  line = {"plant_lines", "production lines (PROD_LINE)", sizeof(PROD_LINE), false,
          {F_INT(PROD_LINE, output), F_INT(PROD_LINE, carry), F_TEXT(PROD_LINE, name), F_INT(PROD_LINE, type),
           F_INT(PROD_LINE, planned), F_INT(PROD_LINE, this_turn), F_INT(PROD_LINE, next_type),
           F_INT(PROD_LINE, change_turns), F_INT(PROD_LINE, maker)},
          init_of<PROD_LINE>([](PROD_LINE& l) { l.type = l.next_type = 255; })};
  news = {"news", "news entries (NEWS_BLOCK news)", 2, false, {int_field<i16>("news", 0)}, zero_init(2)};

  // The single-record blocks of the main file, at their places in it.
  {
    std::vector<Field> v;
    v.push_back(text_field("title", scn_ofs::TITLE, 31));
    // Takes a field described relative to GAME_DATE and moves it to the date's place in the main
    // file, with "date." before its name.
    auto date = [&](Field f) {
      f.name = "date." + f.name;
      f.off += scn_ofs::DATE;
      v.push_back(f);
    };
    date(F_INT(GAME_DATE, turn));
    date(F_INT(GAME_DATE, phase));
    date(F_INT(GAME_DATE, year));
    date(F_INT(GAME_DATE, month));
    date(F_INT(GAME_DATE, day));
    date(F_INT(GAME_DATE, load_mode));
    date(F_INT(GAME_DATE, last_turn));
    date(F_INT(GAME_DATE, hold_needed));
    date(F_INT(GAME_DATE, allied_kind1));
    date(F_INT(GAME_DATE, japan_kind2));
    date(F_INT(GAME_DATE, japan_held));
    date(F_INT(GAME_DATE, scn_kind));
    date(F_INT(GAME_DATE, season));
    add_texts(v, "desc", scn_ofs::DESC, 3, 51);
    v.push_back(text_field("news.file", scn_ofs::NEWS + offsetof(NEWS_BLOCK, file), 25));
    Field war = F_INT(NEWS_BLOCK, war_flags);
    war.name = "news.war_flags";
    war.off += scn_ofs::NEWS;
    v.push_back(war);
    add_texts(v, "news.page", scn_ofs::NEWS + offsetof(NEWS_BLOCK, page), 3, 301);
    // The entries are taken to start at the first byte of the news block: 700 numbers of 2 bytes,
    // 1,400 bytes. They go to a file of their own as a nested table.
    v.push_back(sub_field("news", scn_ofs::NEWS, 700, &news, "entry"));
    for (int i = 0; i < SCN_NAMES; ++i)
      v.push_back(text_field(side_keys[i], scn_ofs::NAMES + i * SCN_NAME_LEN, SCN_NAME_LEN));
    for (int s = 0; s < SIDES; ++s) {
      // Each side has 4 bytes here, last_number and then count, so side 1 starts 4 bytes on and
      // its count lies at +6.
      Field a = int_field<i16>("", scn_ofs::MERCHANT + 4 * s);
      a.name = "merchant." + std::to_string(s) + ".last_number";
      v.push_back(a);
      a.name = "merchant." + std::to_string(s) + ".count";
      a.off += 2;
      v.push_back(a);
    }
    for (int s = 0; s < SIDES; ++s) {
      Field a = int_field<i16>("", scn_ofs::FIRST_MERCHANT_CLASS + 2 * s);
      a.name = "first_merchant_class." + std::to_string(s);
      v.push_back(a);
    }
    for (int s = 0; s < SIDES; ++s) {
      Field a = list_field<i16>("", scn_ofs::TECH + offsetof(TECH_LEVEL, level) + 14 * s, 14);
      a.name = "tech.level." + std::to_string(s);
      v.push_back(a);
    }
    for (int s = 0; s < SIDES; ++s) {
      Field a = list_field<i8>("", scn_ofs::TECH + offsetof(TECH_LEVEL, research) + 7 * s, 7);
      a.name = "tech.research." + std::to_string(s);
      v.push_back(a);
    }
    Field crew = list_field<i32>("crew_pool", scn_ofs::CREW, 48);
    v.push_back(crew);
    // As the one key / value table this covers the main file as a single record, and its init
    // clears the whole buffer.
    scenario = {"scenario", "the main file's single-record blocks", SCN_MAIN_SIZE, true, v,
                zero_init(SCN_MAIN_SIZE)};
  }

  {
    std::vector<Field> v = {F_BITS(SHIP_DATA, flags, ship_type, 0, 3),
                            F_BITS(SHIP_DATA, flags, cargo_kind, 3, 6),
                            F_BITS(SHIP_DATA, flags, STATE, 9, 3),
                            F_BITS(SHIP_DATA, class_word, class, 0, 7),
                            F_BITS(SHIP_DATA, step_word, NOW_STEP, 0, 12),
                            F_BITS(SHIP_DATA, gas_word, gasoline, 0, 12),
                            F_BITS(SHIP_DATA, gas_word, BELONG, 12, 3),
                            F_INT(SHIP_DATA, BEL_VAL),
                            F_TEXT(SHIP_DATA, name),
                            F_INT(SHIP_DATA, heavy_oil),
                            F_INT(SHIP_DATA, range),
                            F_SUB(SHIP_DATA, ac, stack, "slot"),
                            F_INT(SHIP_DATA, cargo),
                            F_INT(SHIP_DATA, out_goods),
                            F_INT(SHIP_DATA, ret_goods),
                            F_INT(SHIP_DATA, out_amount),
                            F_INT(SHIP_DATA, ret_amount),
                            F_LIST(SHIP_DATA, carried292)};
    add_rests(v);
    ships = {"ships", "ships (SHIP_DATA) of both sides", sizeof(SHIP_DATA), false, v,
             init_of<SHIP_DATA>([](SHIP_DATA& s) {
               // An unused slot is not all zeros: KIND_EMPTY in the type bits is what
               // check_indices goes by to skip it.
               s.set_ship_type(KIND_EMPTY);
               s.set_cargo_kind(GOODS_NONE);
               s.out_goods = s.ret_goods = GOODS_NONE;
               for (auto& st : s.ac) stack_default(st);
             })};
  }
  fleets = {"fleets", "task forces 0-14 and transport fleets 15-29 (TF_DATA)", sizeof(TF_DATA), false,
            {F_INT(TF_DATA, exists), F_INT(TF_DATA, acted), F_INT(TF_DATA, raid_reported), F_INT(TF_DATA, carried3),
             F_INT(TF_DATA, stance), F_INT(TF_DATA, target), F_LIST(TF_DATA, contact_tf), F_LIST(TF_DATA, contact_sf),
             F_INT(TF_DATA, x), F_INT(TF_DATA, y), F_INT(TF_DATA, port), F_TEXT(TF_DATA, name), F_INT(TF_DATA, speed),
             F_INT(TF_DATA, range), F_INT(TF_DATA, aircraft), F_INT(TF_DATA, ships),
             F_SUB(TF_DATA, way, way, "slot"), F_INT(TF_DATA, dest), F_LIST(TF_DATA, list_head),
             F_SUB(TF_DATA, scout, scout, "slot"), F_INT(TF_DATA, pursue_side), F_INT(TF_DATA, pursue_index)},
            init_of<TF_DATA>([](TF_DATA& f) {
              // The stance, target and dest fields use 255 for none and the signed ones -1;
              // port_dest in check_indices tests dest and port for just these two marks.
              f.stance = f.target = f.dest = 255;
              f.x = f.y = f.port = -1;
              for (auto& w : f.way) w = WAYPOINT{-1, -1};
              std::memset(f.list_head, 0xFF, sizeof f.list_head);
              for (auto& s : f.scout) scout_default(s);
              f.pursue_side = f.pursue_index = -1;
            })};
  subfleets = {"submarine_fleets", "submarine fleets (SF_DATA)", sizeof(SF_DATA), false,
               {F_INT(SF_DATA, exists), F_INT(SF_DATA, acted), F_INT(SF_DATA, target_prio), F_INT(SF_DATA, x),
                F_INT(SF_DATA, y), F_INT(SF_DATA, port), F_TEXT(SF_DATA, name), F_INT(SF_DATA, speed),
                F_INT(SF_DATA, range), F_INT(SF_DATA, aircraft), F_INT(SF_DATA, boats),
                F_SUB(SF_DATA, way, way, "slot"), F_INT(SF_DATA, dest), F_INT(SF_DATA, list_head),
                F_INT(SF_DATA, pursue_side), F_INT(SF_DATA, pursue_index)},
               init_of<SF_DATA>([](SF_DATA& f) {
                 f.target_prio = f.dest = 255;
                 f.x = f.y = f.port = -1;
                 for (auto& w : f.way) w = WAYPOINT{-1, -1};
                 f.list_head = f.pursue_side = f.pursue_index = -1;
               })};
  // Both sides' yards share one record layout; the tables differ in file name and, in instances(),
  // in place and number of yards.
  auto dock_table = [](const char* file, const char* what) {
    return Table{file, what, sizeof(DOCK_DATA), false,
                 {F_INT(DOCK_DATA, base), F_LIST(DOCK_DATA, ship), F_LIST(DOCK_DATA, work), F_LIST(DOCK_DATA, job),
                  F_INT(DOCK_DATA, carried41)},
                 init_of<DOCK_DATA>([](DOCK_DATA& d) {
                   d.base = 255;
                   std::memset(d.ship, 0xFF, sizeof d.ship);  // -1 each
                 })};
  };
  jp_docks = dock_table("japanese_docks", "the seven Japanese shipyards (DOCK_DATA)");
  al_docks = dock_table("allied_docks", "the twelve Allied shipyards (DOCK_DATA)");
  dev = {"development", "development rows (DEV_ROW): navy 0-17, army 18-28, Allied 29-42, 43-54, 55-65, 66-70",
         sizeof(DEV_ROW), false,
         {F_TEXT(DEV_ROW, name), F_INT(DEV_ROW, type), F_INT(DEV_ROW, work), F_INT(DEV_ROW, progress),
          F_INT(DEV_ROW, rate), F_LIST(DEV_ROW, sequence), F_INT(DEV_ROW, maker), F_INT(DEV_ROW, bonus_cap),
          F_INT(DEV_ROW, bonus)},
         init_of<DEV_ROW>([](DEV_ROW& r) { r.type = 255; })};
  plants = {"plants", "aircraft plants (AC_PLANT): 0 navy, 1 army, 2-6 Allied", sizeof(AC_PLANT), false,
            {F_SUB(AC_PLANT, maker, maker, "slot"), F_INT(AC_PLANT, home_base), F_INT(AC_PLANT, lines),
             F_SUB(AC_PLANT, line, line, "line")},
            init_of<AC_PLANT>([](AC_PLANT& p) {
              // Repeats the defaults of the maker and line tables, because files_init runs only
              // the init of top tables and leaves the parts to their parent.
              p.home_base = 255;
              for (auto& m : p.maker)
                for (auto& t : m.type_flag) t[0] = 255;
              for (auto& l : p.line) l.type = l.next_type = 255;
            })};
  auto mission_table = [](const char* file, const char* what) {
    return Table{file, what, sizeof(MISSION), false,
                 {F_INT(MISSION, kind), F_INT(MISSION, arg1), F_INT(MISSION, arg2)}, zero_init(sizeof(MISSION))};
  };
  tf_missions = mission_table("tf_missions", "Allied task-force missions (MISSION)");
  sf_missions = mission_table("sf_missions", "Allied submarine-fleet missions (MISSION)");

  {
    std::vector<Field> v = {F_BITS(AC_TYPE, flags, in_use, 0, 1),
                            F_BITS(AC_TYPE, flags, crew_group, 1, 3),
                            F_BITS(AC_TYPE, flags, category, 4, 4),
                            F_BITS(AC_TYPE, flags, atk_fighter, 8, 4),
                            F_BITS(AC_TYPE, flags, atk_bomber, 12, 4),
                            F_BITS(AC_TYPE, defence, defence1, 0, 4),
                            F_BITS(AC_TYPE, defence, defence2, 4, 4),
                            F_BITS(AC_TYPE, ready_word, ready_offset, 0, 2),
                            F_BITS(AC_TYPE, ready_word, developed, 2, 1),
                            F_INT(AC_TYPE, movie_row),
                            F_INT(AC_TYPE, picture),
                            F_LIST(AC_TYPE, carried8),
                            F_TEXT(AC_TYPE, name),
                            F_INT(AC_TYPE, speed),
                            F_INT(AC_TYPE, iron),
                            F_INT(AC_TYPE, aluminium),
                            F_INT(AC_TYPE, effort),
                            F_INT(AC_TYPE, dev_work),
                            F_INT(AC_TYPE, repair_work),
                            F_LIST(AC_TYPE, carried32),
                            F_INT(AC_TYPE, family),
                            F_SUB(AC_TYPE, eqd, eqd, "slot"),
                            F_INT(AC_TYPE, maker),
                            F_INT(AC_TYPE, carried90)};
    add_rests(v);
    ac_types = {"aircraft_types", "aircraft types (AC_TYPE) of both sides", sizeof(AC_TYPE), false, v,
                zero_init(sizeof(AC_TYPE))};
  }
  {
    std::vector<Field> v = {F_BITS(SHIP_CLASS, flags, exists, 0, 1),
                            F_BITS(SHIP_CLASS, flags, kind, 1, 2),
                            F_BITS(SHIP_CLASS, flags, ship_type, 3, 4),
                            F_BITS(SHIP_CLASS, flags, variant, 7, 3),
                            F_INT(SHIP_CLASS, firepower),
                            F_BITS(SHIP_CLASS, aa_word, aa, 0, 6),
                            F_BITS(SHIP_CLASS, armour_word, gun_armour, 0, 8),
                            F_BITS(SHIP_CLASS, armour_word, bomb_armour, 8, 2),
                            F_BITS(SHIP_CLASS, armour_word, asw, 10, 3),
                            F_BITS(SHIP_CLASS, torpedo_word, torpedo, 0, 7),
                            F_BITS(SHIP_CLASS, torpedo_word, ac_capacity, 7, 8),
                            F_INT(SHIP_CLASS, refit_class),
                            F_INT(SHIP_CLASS, refit_work),
                            F_INT(SHIP_CLASS, avail_turn),
                            F_INT(SHIP_CLASS, picture),
                            F_INT(SHIP_CLASS, gas_capacity),
                            F_INT(SHIP_CLASS, oil_capacity),
                            F_INT(SHIP_CLASS, consumption),
                            F_INT(SHIP_CLASS, full_range),
                            F_INT(SHIP_CLASS, size),
                            F_INT(SHIP_CLASS, battle_speed),
                            F_INT(SHIP_CLASS, knots),
                            F_INT(SHIP_CLASS, repair_capacity),
                            F_INT(SHIP_CLASS, buildable),
                            F_INT(SHIP_CLASS, carried31)};
    add_rests(v);
    ship_classes = {"ship_classes", "ship classes (SHIP_CLASS) of both sides", sizeof(SHIP_CLASS), false, v,
                    zero_init(sizeof(SHIP_CLASS))};
  }
  {
    // torpedo takes bits 2-8, concealment 9-12 and ac_capacity 13-14. Bits 0, 1 and 15 are left,
    // so flags_rest has the mask 0x8003.
    std::vector<Field> v = {F_BITS(SUBM_CLASS, flags, torpedo, 2, 7),
                            F_BITS(SUBM_CLASS, flags, concealment, 9, 4),
                            F_BITS(SUBM_CLASS, flags, ac_capacity, 13, 2),
                            F_INT(SUBM_CLASS, avail_turn),
                            F_INT(SUBM_CLASS, gas_capacity),
                            F_INT(SUBM_CLASS, oil_capacity),
                            F_INT(SUBM_CLASS, consumption),
                            F_INT(SUBM_CLASS, full_range),
                            F_INT(SUBM_CLASS, size),
                            F_INT(SUBM_CLASS, evasion),
                            F_INT(SUBM_CLASS, knots),
                            F_LIST(SUBM_CLASS, carried18)};
    add_rests(v);
    subm_classes = {"submarine_classes", "submarine classes (SUBM_CLASS) of both sides", sizeof(SUBM_CLASS), false, v,
                    zero_init(sizeof(SUBM_CLASS))};
  }
  {
    // The aircraft data sheet: 232 bytes per type.
    std::vector<Field> v;
    // These offsets are written by hand and not taken from a struct. Each has to be the previous
    // offset plus its size: 41 + 2 = 43, 43 + 2 = 45, and the three texts from 66 take 3 * 52
    // bytes up to 222.
    v.push_back(text_field("name", 0, 41));
    v.push_back(int_field<i16>("picture", 41));
    v.push_back(int_field<i16>("engine", 43));
    v.push_back(int_field<u8>("engine_unit", 45));
    v.push_back(int_field<u8>("speed_digits", 46));
    v.push_back(int_field<i16>("dim1", 47));
    v.push_back(int_field<i16>("dim2", 49));
    v.push_back(int_field<i32>("figure6", 51));
    v.push_back(int_field<i16>("figure5", 55));
    v.push_back(list_field<i16>("calibre", 57, 6));
    v.push_back(list_field<u8>("weapons", 63, 3));
    add_texts(v, "text", 66, 3, 52);
    v.push_back(int_field<u8>("end222", 222));
    v.push_back(int_field<i8>("nation", 223));
    v.push_back(int_field<u8>("service", 224));
    v.push_back(list_field<u8>("carried225", 225, 7));
    ac_docs = {"aircraft_docs", "aircraft data sheets (232 bytes per type) of both sides", SCN_AC_DOC_SIZE, false, v,
               zero_init(SCN_AC_DOC_SIZE)};
  }
  // Ship and submarine classes share this sheet. The default has -1 in used, so dump gives a row
  // to a sheet of zeros with 0 there.
  auto doc_table = [](const char* file, const char* what) {
    std::vector<Field> v = {F_TEXT(CLASS_DOC, name), F_INT(CLASS_DOC, used), F_LIST(CLASS_DOC, carried27),
                            F_INT(CLASS_DOC, nation)};
    F_TEXTS(v, CLASS_DOC, text);
    v.push_back(F_INT(CLASS_DOC, carried206));
    return Table{file, what, sizeof(CLASS_DOC), false, v, init_of<CLASS_DOC>([](CLASS_DOC& d) { d.used = -1; })};
  };
  ship_docs = doc_table("ship_class_docs", "data sheets of the ship classes (CLASS_DOC)");
  subm_docs = doc_table("submarine_class_docs", "data sheets of the submarine classes (CLASS_DOC)");
  bases = {"bases", "bases (BS_DATA): 0-164 on the map, 165-169 the Allied home bases", sizeof(BS_DATA), false,
           {F_INT(BS_DATA, kind),        F_INT(BS_DATA, nation),        F_INT(BS_DATA, af_cap_full),
            F_INT(BS_DATA, af_cap),      F_INT(BS_DATA, factory),       F_INT(BS_DATA, raw_goods),
            F_INT(BS_DATA, af_sent),     F_INT(BS_DATA, raid_reported), F_INT(BS_DATA, captured),
            F_INT(BS_DATA, x),           F_INT(BS_DATA, y),             F_TEXT(BS_DATA, name),
            F_INT(BS_DATA, port_cap),    F_INT(BS_DATA, ships_in_port), F_INT(BS_DATA, factory_cap),
            F_INT(BS_DATA, raw_output),  F_INT(BS_DATA, defences),      F_LIST(BS_DATA, troops),
            F_SUB(BS_DATA, ac, stack, "slot"), F_LIST(BS_DATA, list_head), F_LIST(BS_DATA, stock),
            F_LIST(BS_DATA, fighter_crew), F_LIST(BS_DATA, bomber_crew), F_LIST(BS_DATA, road),
            F_LIST(BS_DATA, road_class), F_SUB(BS_DATA, scout, scout, "slot"), F_INT(BS_DATA, factory_cap_max),
            F_INT(BS_DATA, scn_mask)},
           init_of<BS_DATA>([](BS_DATA& b) {
             // Keep in step with the stack and scout tables, whose init alone decides which rows
             // of base_aircraft.tsv and base_scout.tsv are left out.
             for (auto& s : b.ac) stack_default(s);
             std::memset(b.list_head, 0xFF, sizeof b.list_head);
             for (auto& r : b.road) r = 255;
             for (auto& s : b.scout) scout_default(s);
           })};
}

// Built on first use and alive until the program ends, so pointers to its tables and fields may be
// kept; columns() and Inst rely on that.
const Schema& schema() {
  static const Schema s;
  return s;
}

// ---- instances: a table at its place in the files ---------------------------

struct Inst {
  std::string file;  // "ships.tsv"
  std::string what;
  const Table* t = nullptr;
  std::vector<std::string> keys;
  std::vector<int> dims;
  // A pointer to member, not to a buffer, so one list serves every Files object.
  std::vector<u8> Files::*buf = nullptr;
  std::function<long(long)> at;  // record offset of a linear index
  bool top = false;              // a table of its own (not a part of records)
  // With no dimensions the product is 1, which is right for the single scenario record.
  long records() const {
    long n = 1;
    for (int d : dims) n *= d;
    return n;
  }
};

void add_children(std::vector<Inst>& out, const Inst& parent) {
  for (const Field& f : parent.t->fields) {
    if (f.kind != Kind::Sub) continue;
    Inst c;
    std::string base = parent.t->file == "scenario" ? "" : parent.t->file;
    if (base.size() > 1 && base.back() == 's') base.pop_back();
    static const std::map<std::string, std::string> names = {
        {"ships/ac", "ship_aircraft"},     {"fleets/way", "fleet_waypoints"},
        {"fleets/scout", "fleet_scout"},   {"submarine_fleets/way", "submarine_fleet_waypoints"},
        {"bases/ac", "base_aircraft"},     {"bases/scout", "base_scout"},
        {"aircraft_types/eqd", "aircraft_loadouts"}, {"plants/maker", "plant_makers"},
        {"plants/line", "plant_lines"},    {"scenario/news", "news"}};
    // A Sub field without an entry in names makes the lookup throw, so a new nested table needs
    // its file name there.
    c.file = names.at(parent.t->file + "/" + f.name) + ".tsv";
    c.what = parent.what + ": " + (f.sub->what.empty() ? f.name : f.sub->what);
    c.t = f.sub;
    c.keys = parent.keys;
    c.keys.push_back(f.sub_key);
    c.dims = parent.dims;
    c.dims.push_back(f.count);
    c.buf = parent.buf;
    const auto pat = parent.at;
    const long count = f.count, off = f.off, size = f.sub->size;
    c.at = [pat, count, off, size](long i) { return pat(i / count) + off + (i % count) * size; };
    out.push_back(c);
    add_children(out, out.back());
  }
}

// The order here is the order in which compile reads the tables and dump writes them. files_init
// also depends on it.
const std::vector<Inst>& instances() {
  static const std::vector<Inst> all = [] {
    const Schema& s = schema();
    std::vector<Inst> v;
    auto top = [&](const Table& t, std::vector<std::string> keys, std::vector<int> dims, std::vector<u8> Files::*buf,
                   long base) {
      Inst i;
      i.file = t.file + ".tsv";
      i.what = t.what;
      i.t = &t;
      i.keys = std::move(keys);
      i.dims = std::move(dims);
      i.buf = buf;
      i.top = true;
      const long size = t.size;
      i.at = [base, size](long n) { return base + n * size; };
      v.push_back(i);
      add_children(v, v.back());
    };
    // Has to come first: its init zeroes the entire main buffer, and in files_init that would wipe
    // the defaults of tables set up before it.
    top(s.scenario, {}, {}, &Files::main, 0);
    top(s.ships, {"side", "ship"}, {SIDES, SHIP_MAX}, &Files::main, scn_ofs::SHIPS);
    top(s.fleets, {"side", "fleet"}, {SIDES, TF_MAX}, &Files::main, scn_ofs::TF);
    top(s.subfleets, {"side", "fleet"}, {SIDES, SF_MAX}, &Files::main, scn_ofs::SF);
    top(s.jp_docks, {"yard"}, {JP_DOCK_MAX}, &Files::main, scn_ofs::JP_DOCK);
    top(s.al_docks, {"yard"}, {AL_DOCK_MAX}, &Files::main, scn_ofs::AL_DOCK);
    top(s.dev, {"row"}, {DEV_ROW_MAX}, &Files::main, scn_ofs::DEV);
    top(s.plants, {"plant"}, {AC_PLANT_MAX}, &Files::main, scn_ofs::PLANT);
    top(s.tf_missions, {"mission"}, {MISSION_MAX}, &Files::main, scn_ofs::TF_MISSION);
    top(s.sf_missions, {"mission"}, {MISSION_MAX}, &Files::main, scn_ofs::SF_MISSION);
    top(s.ac_types, {"side", "type"}, {SIDES, AC_TYPE_MAX}, &Files::ac, 0);
    top(s.ship_classes, {"side", "class"}, {SIDES, SHIP_CLASS_MAX}, &Files::ship_class, 0);
    top(s.subm_classes, {"side", "class"}, {SIDES, SUBM_CLASS_MAX}, &Files::subm_class, 0);
    top(s.ac_docs, {"side", "type"}, {SIDES, AC_TYPE_MAX}, &Files::ac_doc, 0);
    top(s.ship_docs, {"side", "class"}, {SIDES, SHIP_CLASS_MAX}, &Files::ship_doc, 0);
    top(s.subm_docs, {"side", "class"}, {SIDES, SUBM_CLASS_MAX}, &Files::subm_doc, 0);
    top(s.bases, {"base"}, {BASE_MAX}, &Files::base, 0);
    return v;
  }();
  return all;
}

// Gives the buffers their exact file sizes and puts the default in each record, so a row missing
// from a table means the default and not zero.
void files_init(Files& f) {
  f.main.assign(static_cast<std::size_t>(SCN_MAIN_SIZE), 0);
  f.ac.assign(static_cast<std::size_t>(AC_FILE_SIZE), 0);
  f.ship_class.assign(static_cast<std::size_t>(SHIP_CLASS_FILE_SIZE), 0);
  f.subm_class.assign(static_cast<std::size_t>(SUBM_CLASS_FILE_SIZE), 0);
  f.ac_doc.assign(static_cast<std::size_t>(AC_DOC_FILE_SIZE), 0);
  f.ship_doc.assign(static_cast<std::size_t>(SHIP_DOC_FILE_SIZE), 0);
  f.subm_doc.assign(static_cast<std::size_t>(SUBM_DOC_FILE_SIZE), 0);
  f.base.assign(static_cast<std::size_t>(BASE_FILE_SIZE), 0);
  for (const Inst& in : instances()) {
    if (!in.top) continue;  // parts: their records' defaults cover them
    std::vector<u8>& b = f.*(in.buf);
    for (long i = 0; i < in.records(); ++i) in.t->init(b.data() + in.at(i));
  }
}

// ---- bytes and values -------------------------------------------------------------

u32 get_word(const u8* p, int size) {
  // Little-endian, whatever the host's byte order; size may be 1 to 4.
  u32 v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
void put_word(u8* p, int size, u32 v) {
  // Stores the low size bytes only. A negative number arrives as its two's complement, so -2 in
  // two bytes becomes FE FF; range checks are up to the caller.
  for (int i = 0; i < size; ++i) p[i] = static_cast<u8>(v >> (8 * i));
}
long long get_int(const u8* p, int size, bool sgn) {
  const u32 v = get_word(p, size);
  if (!sgn) return v;
  const int bits = 8 * size;
  // Sign extension by hand: FFFE in two bytes is 65534 - 65536 = -2. Four bytes go through i32
  // instead, and unsigned fields have returned already.
  if (bits < 32 && (v >> (bits - 1)) & 1u) return static_cast<long long>(v) - (1LL << bits);
  if (bits == 32) return static_cast<i32>(v);
  return v;
}
// 64-bit arithmetic throughout, since the unsigned limit for 4 bytes, 2^32 - 1, needs a shift by
// 32.
void int_range(int size, bool sgn, long long& lo, long long& hi) {
  const int bits = 8 * size;
  if (sgn) {
    lo = -(1LL << (bits - 1));
    hi = (1LL << (bits - 1)) - 1;
  } else {
    lo = 0;
    hi = (1LL << bits) - 1;
  }
}

// Stricter than strtoll: no blanks, no plus sign, nothing after the digits. At most 12 digits, so
// the conversion cannot overflow and callers can compare the result with their own limits; leading
// zeros count towards the 12.
bool parse_int(const std::string& s, long long& v) {
  if (s.empty()) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  if (s.size() - i > 12) return false;
  v = std::strtoll(s.c_str(), nullptr, 10);
  return true;
}

// ---- texts: CP932 bytes <-> UTF-8 ---------------------------------------------

bool to_utf8(const std::string& bytes, std::string& utf8) { return tools::cp932_to_utf8(bytes, &utf8); }
bool to_cp932(const std::string& utf8, std::string& bytes) { return tools::utf8_to_cp932(utf8, &bytes); }

// A CP932 character that survives the way there and back.
bool char_text(const std::string& bytes, std::string& utf8) {
  // Some CP932 codes share one Unicode character, and only one of them comes back. Such a pair is
  // refused here and text_out writes it as hex, so the file's bytes survive.
  std::string back;
  return to_utf8(bytes, utf8) && to_cp932(utf8, back) && back == bytes;
}

std::string hex_byte(u8 c) {
  char t[8];
  std::snprintf(t, sizeof t, "\\x%02X", c);
  return t;
}

// Turns a fixed-length field into a cell that text_in reads back to the same bytes. Zeros at the
// end are dropped, as value_in pads with them; a zero in the middle comes out as \x00.
std::string text_out(const u8* p, int len) {
  int n = len;
  while (n > 0 && p[n - 1] == 0) --n;
  std::string out;
  for (int i = 0; i < n;) {
    const u8 c = p[i];
    // Tested before the printable range, which includes the backslash; written singly it would
    // start an escape on the way back.
    if (c == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    if (c >= 0x20 && c <= 0x7E) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A lead byte takes its trail byte along, so a trail of 0x5C is not mistaken for a backslash.
    // If the pair does not convert, or the lead is the last byte, the lead alone goes out as hex
    // and the next byte is looked at afresh.
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    std::string u;
    if (lead && i + 1 < n) {
      const u8 t = p[i + 1];
      if (((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)) &&
          char_text(std::string{static_cast<char>(c), static_cast<char>(t)}, u)) {
        out += u;
        i += 2;
        continue;
      }
    } else if (c >= 0xA1 && c <= 0xDF && char_text(std::string(1, static_cast<char>(c)), u)) {
      out += u;
      ++i;
      continue;
    }
    out += hex_byte(c);
    ++i;
  }
  return out;
}

// The bytes of a text cell; false with a reason.
bool text_in(const std::string& s, int len, std::string& bytes, std::string& why) {
  // Works in field bytes: ASCII is copied, an escape gives one byte and other characters are
  // converted. After a false return bytes may hold the part done so far.
  bytes.clear();
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      if (i + 1 < s.size() && s[i + 1] == '\\') {
        bytes += '\\';
        i += 2;
        continue;
      }
      long long v = 0;
      // Exactly two hex digits belong to the escape, so \x41B is the byte 41 followed by the
      // letter B.
      if (i + 3 < s.size() + 0 && s[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
          std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
        v = std::strtol(s.substr(i + 2, 2).c_str(), nullptr, 16);
        bytes += static_cast<char>(v);
        i += 4;
        continue;
      }
      why = "bad escape (use \\\\ or \\xHH)";
      return false;
    }
    if (c < 0x20 || c == 0x7F) {
      why = "control character in text";
      return false;
    }
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      ++i;
      continue;
    }
    // Bytes from 0x80 up are gathered and converted as one run, since a UTF-8 character must not
    // be cut in the middle.
    std::size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x80) ++j;
    std::string conv;
    if (!to_cp932(s.substr(i, j - i), conv)) {
      why = "text \"" + s.substr(i, j - i) + "\" is not representable in CP932";
      return false;
    }
    bytes += conv;
    i = j;
  }
  // The limit counts CP932 bytes, not characters or UTF-8 bytes: three kanji are 9 bytes in the
  // table and 6 in the field. A text may fill the field completely, with no zero after it.
  if (static_cast<int>(bytes.size()) > len) {
    why = "text of " + std::to_string(bytes.size()) + " bytes, the field holds " + std::to_string(len);
    return false;
  }
  return true;
}

// ---- one field: out and in -----------------------------------------------------

std::string value_out(const Field& f, const u8* rec, const u8* def) {
  const u8* p = rec + f.off;
  switch (f.kind) {
    case Kind::Int: return std::to_string(get_int(p, f.size, f.sgn));
    case Kind::Bits: return std::to_string((get_word(p, f.size) >> f.lo) & ((1u << f.width) - 1u));
    // Not shifted: the number keeps the free bits in their places, and value_in puts it back the
    // same way.
    case Kind::Rest: return std::to_string(get_word(p, f.size) & f.mask);
    case Kind::Text: return text_out(p, f.size);
    case Kind::List: {
      int n = f.count;
      // Elements at the end that equal the default are cut: with a default of 255 throughout,
      // 3,255,7,255,255 is written as 3,255,7. A list that is all default gives an empty cell.
      while (n > 0 && std::memcmp(p + (n - 1) * f.size, def + f.off + (n - 1) * f.size, static_cast<std::size_t>(f.size)) == 0)
        --n;
      std::string out;
      for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        out += std::to_string(get_int(p + i * f.size, f.size, f.sgn));
      }
      return out;
    }
    case Kind::Sub: break;
  }
  return "";
}

// Writes a cell into the record; false with a reason.
bool value_in(const Field& f, const std::string& cell, u8* rec, const u8* def, std::string& why) {
  // The record must hold its defaults or earlier cells already, as Bits and Rest change only their
  // part of a word. On a false return a list may be half written; run then fails as a whole
  // through the recorded error.
  u8* p = rec + f.off;
  long long v = 0, lo = 0, hi = 0;
  switch (f.kind) {
    case Kind::Int:
      int_range(f.size, f.sgn, lo, hi);
      if (!parse_int(cell, v)) {
        why = "\"" + cell + "\" is not a whole number";
        return false;
      }
      if (v < lo || v > hi) {
        why = std::to_string(v) + " out of range " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
      }
      put_word(p, f.size, static_cast<u32>(v));
      return true;
    case Kind::Bits: {
      const long long max = (1LL << f.width) - 1;
      if (!parse_int(cell, v)) {
        why = "\"" + cell + "\" is not a whole number";
        return false;
      }
      if (v < 0 || v > max) {
        why = std::to_string(v) + " out of range 0.." + std::to_string(max) + " (" + std::to_string(f.width) + " bits)";
        return false;
      }
      // STATE at bit 9 with 3 bits has the mask 0x0E00, and the value 5 is stored as 0x0A00. The
      // other bits stay, so the columns of one word may come in any order.
      const u32 m = static_cast<u32>(max) << f.lo;
      put_word(p, f.size, (get_word(p, f.size) & ~m) | (static_cast<u32>(v) << f.lo));
      return true;
    }
    case Kind::Rest:
      if (!parse_int(cell, v)) {
        why = "\"" + cell + "\" is not a whole number";
        return false;
      }
      // v is 64 bits wide and the mask test sees only its low 32, so larger numbers are caught by
      // the comparison with 0xFFFF.
      if (v < 0 || (static_cast<u32>(v) & ~f.mask) != 0 || v > 0xFFFF) {
        char t[80];
        std::snprintf(t, sizeof t, "%lld has bits outside the free bits 0x%X", v, f.mask);
        why = t;
        return false;
      }
      put_word(p, f.size, (get_word(p, f.size) & ~f.mask) | static_cast<u32>(v));
      return true;
    case Kind::Text: {
      std::string bytes;
      if (!text_in(cell, f.size, bytes, why)) return false;
      // Clearing first keeps the tail of a longer text from showing behind a shorter one. text_in
      // has made sure that bytes fits.
      std::memset(p, 0, static_cast<std::size_t>(f.size));
      std::memcpy(p, bytes.data(), bytes.size());
      return true;
    }
    case Kind::List: {
      // Starting from the default restores the tail that value_out cut off; an empty cell
      // therefore means the whole default list.
      std::memcpy(p, def + f.off, static_cast<std::size_t>(f.count * f.size));
      if (cell.empty()) return true;
      int_range(f.size, f.sgn, lo, hi);
      std::stringstream ss(cell);
      std::string item;
      int i = 0;
      while (std::getline(ss, item, ',')) {
        if (i >= f.count) {
          why = "more than " + std::to_string(f.count) + " values";
          return false;
        }
        if (!parse_int(item, v)) {
          why = "value " + std::to_string(i + 1) + " \"" + item + "\" is not a whole number";
          return false;
        }
        if (v < lo || v > hi) {
          why = "value " + std::to_string(i + 1) + ": " + std::to_string(v) + " out of range " + std::to_string(lo) +
                ".." + std::to_string(hi);
          return false;
        }
        put_word(p + i * f.size, f.size, static_cast<u32>(v));
        ++i;
      }
      // getline returns no item after a final comma, so 1,2, would otherwise pass as two values.
      if (!cell.empty() && cell.back() == ',') {
        why = "empty value after the last comma";
        return false;
      }
      return true;
    }
    case Kind::Sub: break;
  }
  return false;
}

// Leaves out the Sub fields, which have files of their own. The pointers lead into the static
// schema and stay valid.
std::vector<const Field*> columns(const Table& t) {
  std::vector<const Field*> v;
  for (const Field& f : t.fields)
    if (f.kind != Kind::Sub) v.push_back(&f);
  return v;
}

// Whether a record's own fields (not its parts) equal the default's.
bool own_default(const Table& t, const u8* rec, const u8* def) {
  // A record whose nested parts alone differ counts as default here; its parts get rows in their
  // own files, and it needs none itself.
  for (const Field* f : columns(t)) {
    const int bytes = f->kind == Kind::List ? f->count * f->size : f->size;
    if (f->kind == Kind::Bits || f->kind == Kind::Rest) {
      const u32 m = f->kind == Kind::Bits ? ((1u << f->width) - 1u) << f->lo : f->mask;
      if ((get_word(rec + f->off, f->size) & m) != (get_word(def + f->off, f->size) & m)) return false;
    } else if (std::memcmp(rec + f->off, def + f->off, static_cast<std::size_t>(bytes)) != 0) {
      return false;
    }
  }
  return true;
}

// The reverse of the index sum in read_table, last key fastest: with dims 2, 30, 4 the record 70
// gives 70 % 4 = 2, then 17 % 30 = 17, then 0, so the key is 0, 17, 2.
std::vector<int> key_of(const Inst& in, long linear) {
  std::vector<int> k(in.dims.size());
  for (std::size_t d = in.dims.size(); d-- > 0;) {
    k[d] = static_cast<int>(linear % in.dims[d]);
    linear /= in.dims[d];
  }
  return k;
}

// ---- the source reader --------------------------------------------------------------

struct Where {
  // Filled by read_table so that the checks run after reading can still point at a row and column;
  // a record left at its default has no line.
  std::map<long, int> line;            // record -> line
  std::map<std::string, int> col;      // column -> number (1-based)
};

// Holds one compile run. Problems are added to errors and the work goes on as far as it makes
// sense, so that one run shows as many as possible; out, opt and errors belong to the caller and
// must outlive it.
struct Compiler {
  const Options& opt;
  Files& out;
  std::vector<std::string>& errors;
  std::string dir;
  std::map<std::string, Where> where;  // by file

  void error(const std::string& file, int line, int col, const std::string& column, const std::string& msg) {
    // Builds file:line:column (name): message, leaving out a line or column given as 0 and an
    // empty name.
    std::string e = file;
    if (line > 0) e += ":" + std::to_string(line);
    if (col > 0) e += ":" + std::to_string(col);
    if (!column.empty()) e += " (" + column + ")";
    errors.push_back(e + ": " + msg);
  }
  // Error at the cell of a record's column.
  void at(const Inst& in, long rec, const std::string& column, const std::string& msg) {
    const Where& w = where[in.file];
    auto l = w.line.find(rec);
    auto c = w.col.find(column);
    error(in.file, l == w.line.end() ? 0 : l->second, c == w.col.end() ? 0 : c->second, column, msg);
  }

  // Empty cells count: two tabs in a row give an empty cell between them, and a tab at the end
  // gives one more. read_table relies on that to match cells with the header.
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> v;
    std::size_t s = 0;
    for (;;) {
      const std::size_t t = line.find('\t', s);
      v.push_back(line.substr(s, t == std::string::npos ? std::string::npos : t - s));
      if (t == std::string::npos) break;
      s = t + 1;
    }
    return v;
  }

  bool read_lines(const std::string& file, std::vector<std::pair<int, std::string>>& lines) {
    fs::path at = fs::path(dir) / file;
    // The base folder stands in for a whole absent file. A table present in the source folder
    // replaces the base's table completely; rows are not merged.
    if (!opt.base_dir.empty() && !fs::exists(at)) at = fs::path(opt.base_dir) / file;
    std::ifstream f(at, std::ios::binary);
    if (!f) {
      error(file, 0, 0, "", "missing table file");
      return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(f, line)) {
      ++n;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Skipped after n is counted, so that the numbers in messages are those an editor shows.
      if (line.empty() || line[0] == '#') continue;
      lines.emplace_back(n, line);
    }
    return true;
  }

  // Reads the single-record table, where each field must appear once. Values go straight into the
  // buffer at offsets counted from its start, since there is only the one record at 0.
  void read_kv(const Inst& in) {
    std::vector<std::pair<int, std::string>> lines;
    if (!read_lines(in.file, lines)) return;
    std::map<std::string, const Field*> by_name;
    for (const Field* f : columns(*in.t)) by_name[f->name] = f;
    std::map<std::string, int> seen;
    std::vector<u8> def(static_cast<std::size_t>(in.t->size));
    in.t->init(def.data());
    std::vector<u8>& b = out.*(in.buf);
    for (const auto& [n, line] : lines) {
      const auto cells = split(line);
      if (cells.size() != 2) {
        error(in.file, n, 0, "", "a line holds a key, a tab and a value");
        continue;
      }
      const std::string& key = cells[0];
      if (seen.count(key)) {
        error(in.file, n, 1, key, "duplicate key (first on line " + std::to_string(seen[key]) + ")");
        continue;
      }
      seen[key] = n;
      // file is not part of the binary record; it gives the name under which the main file is
      // written, and a name with a folder in it is refused.
      if (key == "file") {
        out.main_name = cells[1];
        if (!scn_side_name_safe(cells[1].c_str()) || cells[1].find_first_of("/\\") != std::string::npos)
          error(in.file, n, 2, key, "the main file's name must be a plain file name");
        continue;
      }
      auto f = by_name.find(key);
      if (f == by_name.end()) {
        error(in.file, n, 1, key, "unknown key");
        continue;
      }
      std::string why;
      if (!value_in(*f->second, cells[1], b.data(), def.data(), why)) error(in.file, n, 2, key, why);
    }
    if (!seen.count("file")) error(in.file, 0, 0, "file", "missing key");
    // Unlike a row in the other tables, a missing key does not fall back to the default; it is an
    // error.
    for (const auto& [name, f] : by_name)
      if (!seen.count(name)) error(in.file, 0, 0, name, "missing key");
    kv_lines = seen;
  }
  // Key to line number, kept for run, which checks the side file names only after the reading is
  // done.
  std::map<std::string, int> kv_lines;

  // The header may name the columns in any order; role maps each cell to its key or field. Rows
  // are optional: a record without a row keeps what files_init gave it.
  void read_table(const Inst& in) {
    std::vector<std::pair<int, std::string>> lines;
    if (!read_lines(in.file, lines)) return;
    if (lines.empty()) {
      error(in.file, 0, 0, "", "no header row");
      return;
    }
    const auto header = split(lines[0].second);
    const auto cols = columns(*in.t);
    std::map<std::string, int> want;  // name -> key index (0..k-1) or k + column index
    for (std::size_t k = 0; k < in.keys.size(); ++k) want[in.keys[k]] = static_cast<int>(k);
    for (std::size_t c = 0; c < cols.size(); ++c) want[cols[c]->name] = static_cast<int>(in.keys.size() + c);
    std::vector<int> role(header.size(), -1);
    std::set<std::string> have;
    bool ok = true;
    Where& w = where[in.file];
    for (std::size_t h = 0; h < header.size(); ++h) {
      const int col = static_cast<int>(h + 1);
      auto it = want.find(header[h]);
      if (it == want.end()) {
        error(in.file, lines[0].first, col, header[h], "unknown column");
        ok = false;
      } else if (!have.insert(header[h]).second) {
        error(in.file, lines[0].first, col, header[h], "column given twice");
        ok = false;
      } else {
        role[h] = it->second;
        w.col[header[h]] = col;
      }
    }
    // Header errors are gathered before giving up, but no row is read under a bad header, since
    // its cells could not be assigned.
    for (const auto& [name, r] : want)
      if (!have.count(name)) {
        error(in.file, lines[0].first, 0, name, "missing column");
        ok = false;
      }
    if (!ok) return;
    std::vector<u8> def(static_cast<std::size_t>(in.t->size));
    in.t->init(def.data());
    std::vector<u8>& b = out.*(in.buf);
    for (std::size_t r = 1; r < lines.size(); ++r) {
      const int n = lines[r].first;
      const auto cells = split(lines[r].second);
      if (cells.size() != header.size()) {
        error(in.file, n, 0, "", std::to_string(cells.size()) + " cells, the header has " + std::to_string(header.size()));
        continue;
      }
      long linear = 0;
      bool key_ok = true;
      std::vector<long long> key(in.keys.size());
      // Keys are read in a pass of their own, because the record's place must be known before a
      // field can be stored, wherever the key columns stand.
      for (std::size_t h = 0; h < header.size(); ++h) {
        if (role[h] >= static_cast<int>(in.keys.size())) continue;
        const int k = role[h];
        long long v = 0;
        if (!parse_int(cells[h], v) || v < 0 || v >= in.dims[static_cast<std::size_t>(k)]) {
          error(in.file, n, static_cast<int>(h + 1), header[h],
                "index \"" + cells[h] + "\" out of range 0.." + std::to_string(in.dims[static_cast<std::size_t>(k)] - 1));
          key_ok = false;
        }
        key[static_cast<std::size_t>(k)] = v;
      }
      if (!key_ok) continue;
      // Row-major index: for the keys side and ship it is side * SHIP_MAX + ship. key_of undoes
      // it, and the offset function needs the same order.
      for (std::size_t k = 0; k < key.size(); ++k) linear = linear * in.dims[k] + static_cast<long>(key[k]);
      if (w.line.count(linear)) {
        error(in.file, n, 1, in.keys[0],
              "duplicate index (first on line " + std::to_string(w.line[linear]) + ")");
        continue;
      }
      // Noted before the cells are read, so a second row for the record is reported even if this
      // one has errors.
      w.line[linear] = n;
      u8* rec = b.data() + in.at(linear);
      for (std::size_t h = 0; h < header.size(); ++h) {
        if (role[h] < static_cast<int>(in.keys.size())) continue;
        const Field& f = *cols[static_cast<std::size_t>(role[h]) - in.keys.size()];
        std::string why;
        if (!value_in(f, cells[h], rec, def.data(), why)) error(in.file, n, static_cast<int>(h + 1), header[h], why);
      }
    }
  }

  // T has to be the struct the table describes, since sizeof T bytes are copied from the record's
  // offset. A copy also avoids reading through a misaligned pointer.
  template <class T>
  T rec(const Inst& in, long i) const {
    T v;
    std::memcpy(static_cast<void*>(&v), (out.*(in.buf)).data() + in.at(i), sizeof v);
    return v;
  }
  const Inst& inst(const std::string& file) const {
    for (const Inst& in : instances())
      if (in.file == file) return in;
    std::abort();
  }

  // Indices the rules follow: each must name a record of its table.
  void check_indices() {
    // Runs only once reading has gone without error, so the cells are within their fields' ranges;
    // what is left is whether a number names an existing record.
    const Inst& ships = inst("ships.tsv");
    const Inst& classes = inst("ship_classes.tsv");
    for (long i = 0; i < ships.records(); ++i) {
      const auto sh = rec<SHIP_DATA>(ships, i);
      const int kind = static_cast<int>(sh.get_ship_type());
      if (kind == KIND_EMPTY) continue;
      const int side = static_cast<int>(i / SHIP_MAX), slot = static_cast<int>(i % SHIP_MAX);
      // After a wrong kind the class table and the slot range cannot be told, so the other checks
      // of this ship are skipped.
      if (kind > KIND_SUBMARINE) {
        at(ships, i, "ship_type", "kind " + std::to_string(kind) + " is none of 0-3 or 7");
        continue;
      }
      // An exclusive test: a merchant ship below WARSHIP_SLOTS and another kind at or above it
      // both fail.
      if ((kind == KIND_MERCHANT) != (slot >= WARSHIP_SLOTS))
        at(ships, i, "ship_type", "slots 0-949 hold warships and submarines, 950-1199 merchant ships");
      const int cls = static_cast<int>(sh.get_class());
      // Submarines index a class table of their own, so the limit depends on the kind. The further
      // test for a defined class applies to the other kinds only.
      if (kind == KIND_SUBMARINE ? cls >= SUBM_CLASS_MAX : cls >= SHIP_CLASS_MAX)
        at(ships, i, "class", "class " + std::to_string(cls) + " out of range");
      else if (kind != KIND_SUBMARINE && rec<SHIP_CLASS>(classes, side * SHIP_CLASS_MAX + cls).get_exists() != 1)
        at(ships, i, "class", "ship class " + std::to_string(side) + "/" + std::to_string(cls) + " is not defined");
      const int owner = sh.BEL_VAL;
      const int belong = static_cast<int>(sh.get_BELONG());
      // hi = -1 marks a BELONG value for which the owner is not checked; the cases raise hi, and
      // lo where the range does not start at 0.
      int lo = 0, hi = -1;
      switch (belong) {
        case BEL_TF: hi = TF_COMBAT_MAX - 1; break;
        case BEL_TRANSPORT: lo = TF_COMBAT_MAX, hi = TF_MAX - 1; break;
        case BEL_SF: hi = SF_MAX - 1; break;
        case BEL_BASE: hi = BASE_MAX - 1; break;
        // Eight ships per yard: seven Japanese yards give owners 0-55, twelve Allied yards 0-95.
        case BEL_DOCK: hi = 8 * (side == 0 ? JP_DOCK_MAX : AL_DOCK_MAX) - 1; break;
        default: break;
      }
      if (hi >= 0 && (owner < lo || owner > hi))
        at(ships, i, "BEL_VAL",
           "owner " + std::to_string(owner) + " out of range " + std::to_string(lo) + ".." + std::to_string(hi) +
               " for BELONG " + std::to_string(belong));
      // The same index that add_children gives the nested table: parent index times slots per
      // parent plus slot. That lets the message point at the row in ship_aircraft.tsv.
      for (int k = 0; k < AC_STACK_MAX; ++k)
        if (sh.ac[k].type != 255 && sh.ac[k].type >= AC_TYPE_MAX)
          at(inst("ship_aircraft.tsv"), i * AC_STACK_MAX + k, "type",
             "aircraft type " + std::to_string(sh.ac[k].type) + " out of range");
    }
    const Inst& bases = inst("bases.tsv");
    for (long b = 0; b < BASE_MAX; ++b) {
      const auto bs = rec<BS_DATA>(bases, b);
      for (int k = 0; k < AC_STACK_MAX; ++k)
        if (bs.ac[k].type != 255 && bs.ac[k].type >= AC_TYPE_MAX)
          at(inst("base_aircraft.tsv"), b * AC_STACK_MAX + k, "type",
             "aircraft type " + std::to_string(bs.ac[k].type) + " out of range");
      for (int k = 0; k < 5; ++k) {
        // 255 is an unused road, and its class is then not looked at either.
        if (bs.road[k] == 255) continue;
        if (bs.road[k] >= BASE_ON_MAP || bs.road[k] == b)
          at(bases, b, "road", "road " + std::to_string(k + 1) + " leads to base " + std::to_string(bs.road[k]) +
                                   " (a base 0-164 other than itself)");
        if (bs.road_class[k] > 3) at(bases, b, "road_class", "road class " + std::to_string(bs.road_class[k]) + " (0-3)");
      }
    }
    // port has -1 for none and dest has 255, hence the two different tests.
    auto port_dest = [&](const Inst& in, long i, int port, int dest) {
      if (port != -1 && (port < 0 || port >= BASE_MAX)) at(in, i, "port", "base " + std::to_string(port) + " out of range");
      if (dest != 255 && dest >= BASE_MAX) at(in, i, "dest", "base " + std::to_string(dest) + " out of range");
    };
    const Inst& tf = inst("fleets.tsv");
    for (long i = 0; i < tf.records(); ++i) {
      const auto f = rec<TF_DATA>(tf, i);
      port_dest(tf, i, f.port, f.dest);
    }
    const Inst& sf = inst("submarine_fleets.tsv");
    for (long i = 0; i < sf.records(); ++i) {
      const auto f = rec<SF_DATA>(sf, i);
      port_dest(sf, i, f.port, f.dest);
    }
    for (const char* name : {"japanese_docks.tsv", "allied_docks.tsv"}) {
      const Inst& in = inst(name);
      for (long y = 0; y < in.records(); ++y) {
        const auto d = rec<DOCK_DATA>(in, y);
        if (d.base != 255 && d.base >= BASE_MAX) at(in, y, "base", "base " + std::to_string(d.base) + " out of range");
        for (int k = 0; k < 8; ++k)
          if (d.ship[k] != -1 && (d.ship[k] < 0 || d.ship[k] >= SHIP_MAX))
            at(in, y, "ship", "ship " + std::to_string(d.ship[k]) + " out of range");
      }
    }
    const Inst& plants = inst("plants.tsv");
    for (long p = 0; p < AC_PLANT_MAX; ++p) {
      const auto pl = rec<AC_PLANT>(plants, p);
      if (pl.home_base != 255 && pl.home_base >= BASE_MAX)
        at(plants, p, "home_base", "base " + std::to_string(pl.home_base) + " out of range");
      // The 24 lines and, below, the 13 makers with 12 pairs must match the array sizes in
      // AC_PLANT, because they also form the row index of the nested tables.
      for (int l = 0; l < 24; ++l) {
        if (pl.line[l].type != 255 && pl.line[l].type >= AC_TYPE_MAX)
          at(inst("plant_lines.tsv"), p * 24 + l, "type", "aircraft type " + std::to_string(pl.line[l].type) + " out of range");
        if (pl.line[l].next_type != 255 && pl.line[l].next_type >= AC_TYPE_MAX)
          at(inst("plant_lines.tsv"), p * 24 + l, "next_type",
             "aircraft type " + std::to_string(pl.line[l].next_type) + " out of range");
      }
      // Only the first number of each pair is an aircraft type; the second is the producible mark
      // and is not checked.
      for (int m = 0; m < 13; ++m)
        for (int k = 0; k < 12; ++k)
          if (pl.maker[m].type_flag[k][0] != 255 && pl.maker[m].type_flag[k][0] >= AC_TYPE_MAX)
            at(inst("plant_makers.tsv"), p * 13 + m, "type_flag",
               "aircraft type " + std::to_string(pl.maker[m].type_flag[k][0]) + " out of range");
    }
    const Inst& dev = inst("development.tsv");
    for (long r = 0; r < DEV_ROW_MAX; ++r) {
      const auto row = rec<DEV_ROW>(dev, r);
      if (row.type != 255 && row.type >= AC_TYPE_MAX)
        at(dev, r, "type", "aircraft type " + std::to_string(row.type) + " out of range");
      // Progress is the work done so far: a type held back starts from 0
      // with a larger total, never from below 0.
      if (row.type != 255 && (row.progress < 0 || row.progress > row.work))
        at(dev, r, "progress",
           "progress " + std::to_string(row.progress) + " out of range 0.." + std::to_string(row.work) + " (the work)");
    }
  }

  // The fixed bases the turn and the computer side's rules name, beyond the
  // works and the capital; and a start that does not end the game at once.
  template <class Rule, class Base>
  void check_base_rules(const Rule& rule, const Base& base, const Inst& bases) {
    // date and war_flags sit in the main file's single-record blocks, outside any numbered row, so
    // they are read from the buffer by offset.
    GAME_DATE date;
    std::memcpy(static_cast<void*>(&date), out.main.data() + scn_ofs::DATE, sizeof date);
    const u8 war_flags = out.main[scn_ofs::NEWS + offsetof(NEWS_BLOCK, war_flags)];
    // A base counts as present when its name has a first byte; nation 0 is Japan and any other
    // nation counts as Allied.
    auto named = [&](int b) { return base(b).name[0] != 0; };
    auto allied = [&](int b) { return base(b).nation != 0; };
    // The numbers are written out again in the message, so a change to the list has to be made in
    // both places.
    for (int b : {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141})
      rule("home_islands", named(b) && !allied(b),
           "bases 16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140 and 141 are the home islands (named, held by "
           "Japan): base " + std::to_string(b),
           &bases, b, "nation");
    // Fewer than 30 combat units on a border base bring the Soviet Union in
    // at the first turn start.
    if (!(war_flags & 1) && date.scn_kind != 2)
      for (int b : {60, 77, 89, 123})
        rule("soviet_border", named(b) && !allied(b) && base(b).troops[0] >= 30,
             "bases 60, 77, 89 and 123 hold the Soviet border (held by Japan, at least 30 combat units) while "
             "the Soviet Union is at peace: base " + std::to_string(b),
             &bases, b, "troops");
    rule("first_turn_surprise", named(100) && allied(100),
         "base 100 is the Allied base the first turn surprises (named, held by an Allied nation)", &bases, 100,
         "nation");
    // Ships are sent home from these and to them; a base without a port
    // cannot take them.
    for (int b : {67, 100, 39, 87, 2, 12, 165, 166})
      rule("allied_ports", named(b) && base(b).port_cap != 0,
           "bases 67, 100, 39 and 87 (US forward bases), 2 (British), 12 (Soviet), 165 and 166 (home ports) are "
           "named ports: base " + std::to_string(b),
           &bases, b, "port_cap");
    // The fixed ammunition, garrison and aircraft deliveries and the
    // supply chains of the Allied side.
    for (int b : {87, 100, 64, 119, 131, 8, 56, 39, 67, 2, 15, 45, 66, 121, 18, 117, 37, 143, 149, 44, 43, 41, 108,
                  31, 136, 24, 92, 21, 73, 9, 0, 145, 102, 35, 53, 42, 115, 50, 107, 13, 70, 88, 89, 54, 94, 60, 7,
                  77, 12, 123, 51, 118, 58, 5, 109, 72, 97, 74, 47, 29, 34, 48, 84, 22, 101, 52, 83, 113, 46})
      rule("allied_supply_bases", named(b),
           "the bases of the Allied deliveries and supply chains are named: base " + std::to_string(b) +
               " has no name",
           &bases, b, "name");
    rule("new_bomber_works", named(66) && base(66).factory_cap > 0,
         "base 66 builds the new bomber from its factory capability (named, capability above 0)", &bases, 66,
         "factory_cap");
    // The counts the loader makes: twenty kind-1 bases in Allied hands end
    // the game at the first turn advance, five kind-2 bases in Japanese
    // hands bring the ceasefire offer at the first phase.
    const int bit = date.scn_kind == 2 ? 2 : date.scn_kind == 3 ? 7 : 1;
    int allied_kind1 = 0, japan_kind2 = 0;
    for (int b = 0; b < 165; ++b) {
      // scn_kind picks the bases that count by scn_mask: 2 tests the bit of value 2, 3 takes any
      // of the three lowest bits and other kinds test the lowest bit. A base with mask 4 thus
      // counts in kind 3 only.
      if (!(base(b).scn_mask & bit)) continue;
      allied_kind1 += allied(b) && base(b).kind == 1;
      japan_kind2 += !allied(b) && base(b).kind == 2;
    }
    // In kind 2 this count does not matter, so the first half of the test lets it pass; otherwise
    // 19 is the most allowed.
    rule("not_lost_at_start", date.scn_kind == 2 || allied_kind1 < 20,
         "the Allies hold " + std::to_string(allied_kind1) + " bases of kind 1 at the start (20 end the game)");
    // The offer comes at 10 in kind 2; scenario 05 (the absolute defence
    // sphere) starts with ten strongholds Japanese and never offers (100).
    const int offer = date.scn_kind == 2 ? 10 : out.main_name == "SC_05.DAT" ? 100 : 5;
    // The count must stay below the limit: with a limit of 5, four such bases pass and a fifth is
    // reported.
    rule("no_ceasefire_at_start", japan_kind2 < offer,
         "Japan holds " + std::to_string(japan_kind2) + " bases of kind 2 at the start (the ceasefire offer at " +
             std::to_string(offer) + ")");
  }

  // The fixed places the rules of the full campaign rely on.
  void check_rules() {
    const Inst& bases = inst("bases.tsv");
    auto base = [&](int b) { return rec<BS_DATA>(bases, b); };
    // Takes the finished verdict in ok and reports only failures. in and r name the row to fix; if
    // the record was left at its default the message says "no row". It adds to errors directly, as
    // the text starts with the rule's name and not with a file.
    auto rule = [&](const char* name, bool ok, const std::string& what, const Inst* in = nullptr, long r = 0,
                    const char* column = "") {
      if (ok) return;
      std::string e = std::string("rule ") + name + ": " + what;
      if (in) {
        const Where& w = where[in->file];
        auto l = w.line.find(r);
        e += " (" + in->file + (l == w.line.end() ? std::string(", no row") : ":" + std::to_string(l->second)) +
             (*column ? std::string(" ") + column : std::string()) + ")";
      }
      errors.push_back(e);
    };
    rule("capital", base(78).nation == 0 && base(78).name[0] != 0, "base 78 is the capital, held by Japan (nation 0)",
         &bases, 78, "nation");
    rule("navy_aircraft_works", base(82).nation == 0 && base(82).factory != 0,
         "base 82 is the Japanese navy's aircraft works (nation 0, a factory)", &bases, 82, "factory");
    rule("army_aircraft_works", base(129).nation == 0 && base(129).factory != 0,
         "base 129 is the Japanese army's aircraft works (nation 0, a factory)", &bases, 129, "factory");
    const Inst& plants = inst("plants.tsv");
    rule("navy_plant_home", rec<AC_PLANT>(plants, 0).home_base == 82, "plant 0 (navy) has its home at base 82", &plants,
         0, "home_base");
    rule("army_plant_home", rec<AC_PLANT>(plants, 1).home_base == 129, "plant 1 (army) has its home at base 129",
         &plants, 1, "home_base");
    rule("synthetic_oil_works", base(38).factory != 0, "base 38 is the synthetic-oil works (a factory)", &bases, 38,
         "factory");
    for (int b = 165; b < BASE_MAX; ++b)
      rule("allied_home_bases", base(b).nation != 0 && base(b).name[0] != 0,
           "bases 165-169 are the Allied home bases (named, held by an Allied nation): base " + std::to_string(b), &bases,
           b, "nation");
    rule("us_home_port", base(165).nation == 2 || base(165).nation == 3,
         "base 165 is the United States home port (nation 2 or 3)", &bases, 165, "nation");
    for (int b : {4, 16, 27, 31, 64, 90, 92, 131})
      rule("named_map_bases", base(b).name[0] != 0,
           "bases 4, 16, 27, 31, 64, 90, 92 and 131 take part in the turn and computer-side rules: base " +
               std::to_string(b) + " has no name",
           &bases, b, "name");
    check_base_rules(rule, base, bases);
    const Inst& types = inst("aircraft_types.tsv");
    // Side 1 is the Allied one, so its type t is record AC_TYPE_MAX + t of the table.
    for (int t : {32, 48, 49})
      rule("allied_late_types", rec<AC_TYPE>(types, AC_TYPE_MAX + t).get_in_use() == 1,
           "Allied aircraft types 32, 48 and 49 exist (49 the new-type bomber): type " + std::to_string(t), &types,
           AC_TYPE_MAX + t, "in_use");
    const Inst& classes = inst("ship_classes.tsv");
    auto cls = [&](int side, int c) { return rec<SHIP_CLASS>(classes, side * SHIP_CLASS_MAX + c); };
    rule("convertible_carriers", cls(0, 21).get_exists() == 1 && cls(0, 21).get_kind() == KIND_CARRIER,
         "Japanese class 21 is a carrier class (classes 25 and 26 convert to it)", &classes, 21, "kind");
    rule("allied_tanker_class", cls(1, 71).get_exists() == 1 && cls(1, 71).get_ship_type() == TYPE_TANKER,
         "Allied class 71 is a tanker class (the supply convoys take it)", &classes, SHIP_CLASS_MAX + 71, "ship_type");
    rule("allied_transport_class", cls(1, 69).get_exists() == 1 && cls(1, 69).get_ship_type() == TYPE_TRANSPORT,
         "Allied class 69 is a transport class", &classes, SHIP_CLASS_MAX + 69, "ship_type");
  }

  // The order matters: defaults first, then the tables over them, then the checks that look at
  // finished records. The campaign rules come last and only with full_rules set.
  bool run(const std::string& src) {
    dir = src;
    files_init(out);
    for (const Inst& in : instances()) {
      if (in.t->kv)
        read_kv(in);
      else
        read_table(in);
    }
    // Unknown files are as likely a typo as unknown columns.
    std::set<std::string> known;
    for (const Inst& in : instances()) known.insert(in.file);
    std::error_code ec;
    // Only the source folder is searched, not the base folder. With ec passed, a folder that
    // cannot be opened gives an empty loop and no exception from opening it.
    for (const auto& e : fs::directory_iterator(src, ec)) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() == ".tsv" && !known.count(name)) error(name, 0, 0, "", "unknown table file");
    }
    // Stops here because a cell that failed may still hold its default, and checks on such records
    // would report errors that are not there.
    if (!errors.empty()) return false;
    check_indices();
    // The names are read back from the buffer, so what is checked is what the written file will
    // contain.
    for (int i = 0; i < SCN_NAMES; ++i) {
      const std::string n = out.side_name(i);
      if (!scn_side_name_safe(n.c_str()))
        error("scenario.tsv", kv_lines[side_keys[i]], 2, side_keys[i],
              "\"" + n + "\" is not a file inside the program folder");
    }
    if (opt.full_rules) check_rules();
    return errors.empty();
  }
};

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::string Files::side_name(int slot) const {
  // An empty or short main buffer gives an empty name and not a read past its end. strnlen is
  // needed because a name may fill its field without a closing zero.
  if (main.size() < static_cast<std::size_t>(scn_ofs::NAMES + SCN_NAMES * SCN_NAME_LEN)) return "";
  const char* p = reinterpret_cast<const char*>(main.data()) + scn_ofs::NAMES + slot * SCN_NAME_LEN;
  return std::string(p, strnlen(p, SCN_NAME_LEN));
}

// Marks the bits of each column of each record in a map of the files' size, then looks for bits
// never marked. Overlaps and gaps each return a message; an empty string means the tables describe
// the files completely.
std::string layout_check() {
  Files f;
  files_init(f);
  // Keyed by buffer, not by table, since many tables share the main file and have to add up there.
  std::map<const std::vector<u8>*, std::vector<u8>> cover;
  for (const Inst& in : instances()) {
    std::vector<u8>& c = cover[&(f.*(in.buf))];
    c.resize((f.*(in.buf)).size(), 0);
    for (long r = 0; r < in.records(); ++r)
      for (const Field* fd : columns(*in.t)) {
        const long o = in.at(r) + fd->off;
        u32 m = 0;
        int bytes = fd->kind == Kind::List ? fd->count * fd->size : fd->size;
        if (fd->kind == Kind::Bits) m = ((1u << fd->width) - 1u) << fd->lo;
        if (fd->kind == Kind::Rest) m = fd->mask;
        for (int k = 0; k < bytes; ++k) {
          // Splits the word's mask over its bytes, lowest first as in get_word: the mask 0xF000
          // marks nothing in byte 0 and F0 in byte 1.
          const u8 bits = static_cast<u8>((fd->kind == Kind::Bits || fd->kind == Kind::Rest) ? (m >> (8 * k)) & 0xFFu : 0xFFu);
          const std::size_t at = static_cast<std::size_t>(o + k);
          if (at >= c.size() || (c[at] & bits)) return in.file + " " + fd->name + ": byte " + std::to_string(at) + " twice";
          c[at] = static_cast<u8>(c[at] | bits);
        }
      }
  }
  // A byte that is only partly marked fails too, so a missing _rest column shows up here.
  for (const auto& [buf, c] : cover)
    for (std::size_t i = 0; i < c.size(); ++i)
      if (c[i] != 0xFF) {
        std::string which;
        for (const Inst& in : instances())
          if (&(f.*(in.buf)) == buf) which = in.file;
        return "byte " + std::to_string(i) + " of the file of " + which + " has no column";
      }
  return "";
}

std::vector<std::string> table_files() {
  std::vector<std::string> v;
  for (const Inst& in : instances()) v.push_back(in.file);
  return v;
}

// errors should be empty on entry, as run takes any entry for a failure. The braces follow the
// order of Compiler's members.
bool compile(const std::string& src_dir, const Options& opt, Files& out, std::vector<std::string>& errors) {
  Compiler c{opt, out, errors, {}, {}, {}};
  return c.run(src_dir);
}

// The reverse of compile. A record equal to its default gets no row, though its table is still
// written with a header, because read_table wants one.
bool dump(const Files& in, const std::string& dir, std::vector<std::string>& errors) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    errors.push_back(dir + ": " + ec.message());
    return false;
  }
  for (const Inst& inst : instances()) {
    const std::vector<u8>& b = in.*(inst.buf);
    std::vector<u8> def(static_cast<std::size_t>(inst.t->size));
    inst.t->init(def.data());
    std::string text = "# " + inst.what + "\n";
    const auto cols = columns(*inst.t);
    if (inst.t->kv) {
      // The main file's name is not in its bytes, so it is passed on as an extra key.
      text += "file\t" + in.main_name + "\n";
      for (const Field* f : cols) text += f->name + "\t" + value_out(*f, b.data(), def.data()) + "\n";
    } else {
      for (std::size_t k = 0; k < inst.keys.size(); ++k) text += (k ? "\t" : "") + inst.keys[k];
      for (const Field* f : cols) text += "\t" + f->name;
      text += "\n";
      for (long i = 0; i < inst.records(); ++i) {
        const u8* rec = b.data() + inst.at(i);
        if (own_default(*inst.t, rec, def.data())) continue;
        const auto key = key_of(inst, i);
        for (std::size_t k = 0; k < key.size(); ++k) text += (k ? "\t" : "") + std::to_string(key[k]);
        for (const Field* f : cols) text += "\t" + value_out(*f, rec, def.data());
        text += "\n";
      }
    }
    write_text(fs::path(dir) / inst.file, text);
  }
  return true;
}

bool read_files(const std::string& prog_dir, const std::string& main_name, Files& out,
                std::vector<std::string>& errors) {
  // Names in the main file may use backslashes as separators; they become slashes for opening,
  // while messages keep the name as stored.
  auto read = [&](const std::string& rel, std::vector<u8>& buf, long size) {
    std::string host = rel;
    for (char& ch : host)
      if (ch == '\\') ch = '/';
    std::ifstream f(fs::path(prog_dir) / host, std::ios::binary);
    if (!f) {
      errors.push_back(rel + ": cannot be opened");
      return false;
    }
    buf.assign(std::istreambuf_iterator<char>(f), {});
    // The exact size is required since all offsets are fixed and dump indexes the buffer without
    // asking its length.
    if (static_cast<long>(buf.size()) != size) {
      errors.push_back(rel + ": " + std::to_string(buf.size()) + " bytes, not " + std::to_string(size));
      return false;
    }
    return true;
  };
  out.main_name = main_name;
  // The main file has to come first: it holds the names of the other seven.
  if (!scn_side_name_safe(main_name.c_str()) || !read("scenario/" + main_name, out.main, SCN_MAIN_SIZE)) return false;
  for (int i = 0; i < SCN_NAMES; ++i)
    if (!scn_side_name_safe(out.side_name(i).c_str())) {
      errors.push_back("side file name " + std::to_string(i) + " \"" + out.side_name(i) +
                       "\" is not a file inside the program folder");
      return false;
    }
  // Stops at the first file that fails, so out can then be partly filled. The base file is looked
  // for under scenario/, the other six relative to the program folder.
  return read(out.side_name(SCN_NAME_AC), out.ac, AC_FILE_SIZE) &&
         read(out.side_name(SCN_NAME_SHIP_CLASS), out.ship_class, SHIP_CLASS_FILE_SIZE) &&
         read(out.side_name(SCN_NAME_SUBM_CLASS), out.subm_class, SUBM_CLASS_FILE_SIZE) &&
         read(out.side_name(SCN_NAME_AC_DOC), out.ac_doc, AC_DOC_FILE_SIZE) &&
         read(out.side_name(SCN_NAME_SHIP_DOC), out.ship_doc, SHIP_DOC_FILE_SIZE) &&
         read(out.side_name(SCN_NAME_SUBM_DOC), out.subm_doc, SUBM_DOC_FILE_SIZE) &&
         read("scenario/" + out.side_name(SCN_NAME_BASE), out.base, BASE_FILE_SIZE);
}

namespace {

// Declared ahead because both write functions call it before its definition.
bool write_list(const std::vector<std::pair<std::string, const std::vector<u8>*>>& files, const std::string& prog_dir,
                std::vector<std::string>& errors);

}  // namespace

// Writes the main file and those side files for which src_dir has a table; the other side files
// are not touched. write_files instead writes all eight.
bool write_own_files(const Files& in, const std::string& src_dir, const Options& opt, const std::string& prog_dir,
                     std::vector<std::string>& errors) {
  // The side files by their slot in the main file's names.
  std::vector<u8> Files::*const side[SCN_NAMES] = {&Files::ac,       &Files::ship_class, &Files::subm_class,
                                                   &Files::ac_doc,   &Files::ship_doc,   &Files::subm_doc,
                                                   &Files::base};
  bool own[SCN_NAMES] = {};
  // One table is enough: base_aircraft.tsv alone marks the whole base file as own, since it is a
  // part of the same buffer.
  for (const Inst& t : instances())
    for (int k = 0; k < SCN_NAMES; ++k)
      if (t.buf == side[k] && fs::exists(fs::path(src_dir) / t.file)) own[k] = true;
  // The base scenario's names of its side files, from its head.
  std::string base_names[SCN_NAMES];
  std::ifstream head(fs::path(opt.base_dir) / "scenario.tsv", std::ios::binary);
  for (std::string line; std::getline(head, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    for (int k = 0; k < SCN_NAMES; ++k)
      if (line.compare(0, tab, side_keys[k]) == 0) base_names[k] = line.substr(tab + 1);
  }
  std::vector<std::pair<std::string, const std::vector<u8>*>> list{{"scenario/" + in.main_name, &in.main}};
  for (int k = 0; k < SCN_NAMES; ++k) {
    if (!own[k]) continue;
    const std::string name = in.side_name(k);
    // Without this test the base scenario's own file would be overwritten with the changed tables.
    if (name == base_names[k]) {
      errors.push_back(std::string("scenario.tsv (") + side_keys[k] + "): \"" + name +
                       "\" is the base scenario's file; tables of its own need a side file of its own");
      continue;
    }
    list.emplace_back(k == SCN_NAME_BASE ? "scenario/" + name : name, &(in.*side[k]));
  }
  // The side file names are checked before anything is written; errors left from earlier steps
  // also stop it here.
  if (!errors.empty()) return false;
  return write_list(list, prog_dir, errors);
}

// The base file goes under scenario/, where read_files looks for it.
bool write_files(const Files& in, const std::string& prog_dir, std::vector<std::string>& errors) {
  return write_list({
      {"scenario/" + in.main_name, &in.main},
      {in.side_name(SCN_NAME_AC), &in.ac},
      {in.side_name(SCN_NAME_SHIP_CLASS), &in.ship_class},
      {in.side_name(SCN_NAME_SUBM_CLASS), &in.subm_class},
      {in.side_name(SCN_NAME_AC_DOC), &in.ac_doc},
      {in.side_name(SCN_NAME_SHIP_DOC), &in.ship_doc},
      {in.side_name(SCN_NAME_SUBM_DOC), &in.subm_doc},
      {"scenario/" + in.side_name(SCN_NAME_BASE), &in.base},
  }, prog_dir, errors);
}

namespace {

bool write_list(const std::vector<std::pair<std::string, const std::vector<u8>*>>& files, const std::string& prog_dir,
                std::vector<std::string>& errors) {
  // Files are replaced one at a time, so after an error those earlier in the list are already the
  // new ones.
  for (const auto& [rel, buf] : files) {
    std::string host = rel;
    for (char& ch : host)
      if (ch == '\\') ch = '/';
    const fs::path p = fs::path(prog_dir) / host;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    const fs::path tmp = p.string() + ".tmp";
    {
      // The block ends the stream's life before the rename, which on Windows fails for a file that
      // is still open.
      std::ofstream f(tmp, std::ios::binary);
      f.write(reinterpret_cast<const char*>(buf->data()), static_cast<std::streamsize>(buf->size()));
      if (!f) {
        errors.push_back(p.string() + ": cannot be written");
        return false;
      }
    }
    fs::rename(tmp, p, ec);
    if (ec) {
      errors.push_back(p.string() + ": " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace

}  // namespace scntext
