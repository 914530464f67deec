/*
 * Applies the rules behind the plant, dock, research, development and aircrew screens directly to
 * the global campaign record. A screen typically first asks for a limit, a candidate list or a
 * refusal text, lets the player choose, and then calls the function that writes the choice. The
 * writers repeat only part of those checks, so the asking call has to come first. Plant lines,
 * docks and base stocks are shared between the groups: an idle line's output, for example, becomes
 * development capacity.
 */
#include "production_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ac_plant_plan.h"
#include "ai_production.h"
#include "campaign_state.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "names.h"
#include "platform/text_engine.h"
#include "production.h"
#include "ship_list.h"

namespace {

// Any plant number other than 1 means the navy plant, so no index can leave the array.
AC_PLANT& plant_rec(int plant) { return campaign().plant[plant == 1 ? 1 : 0]; }
// A stored count outside 0-24 is pulled to the nearer bound, which keeps the loops over lines
// bounded.
int line_count(const AC_PLANT& p) { return std::clamp<int>(p.lines, 0, 24); }

// Type 255 means "none" for both the current and the next type. A maker of -1 is stored as 65535
// in the unsigned field.
void line_clear(PROD_LINE& l, int maker) {
  l.output = 0;
  l.carry = 0;
  std::memset(l.name, 0, sizeof l.name);
  l.type = 255;
  l.planned = 0;
  l.this_turn = 0;
  l.next_type = 255;
  l.change_turns = 0;
  l.maker = static_cast<u16>(maker);
}

// An index out of range, such as -1, falls back to record 0, so the reference is valid but may
// describe another type.
const AC_TYPE& jp_type(int t) { return ac_type_get(0, t >= 0 && t < AC_TYPE_MAX ? t : 0); }

// Base 38 carries the synthetic-oil works of technology 3.
constexpr int kOilWorksBase = 38;
constexpr int kTechOil = 3;

}  // namespace

// ---- aircraft plants ------------------------------------------------------------

bool plant_usable(int plant) {
  const int base = plant_rec(plant).home_base;
  // The range test must stand first, because it guards the lookup. Nation 0 is Japan.
  return base < BASE_MAX && bs_data_get(base).nation == 0;
}

// The wish counts only when both plants are usable; otherwise the remaining one is shown, and -1
// means there is none.
int plant_shown(int asked) {
  const bool navy = plant_usable(0);
  const bool army = plant_usable(1);
  if (!navy && !army) return -1;
  if (!navy) return 1;
  if (!army) return 0;
  return asked == 1 ? 1 : 0;
}

// Returns the index of the new line, or -1 when all kPlantRows rows are taken. The line starts
// without a type and with output 0, holding only its maker.
int plant_line_open(int plant, int maker) {
  AC_PLANT& p = plant_rec(plant);
  const int n = line_count(p);
  if (n >= kPlantRows) return -1;
  line_clear(p.line[n], maker);
  p.lines = static_cast<i8>(n + 1);
  return n;
}

void plant_line_abolish(int plant, int line) {
  AC_PLANT& p = plant_rec(plant);
  const int n = line_count(p);
  if (line < 0 || line >= n) return;
  line_clear(p.line[line], -1);
  for (int i = line; i + 1 < n; ++i) std::swap(p.line[i], p.line[i + 1]);
  p.lines = static_cast<i8>(n - 1);
}

void plant_plan_recompute(int plant) {
  if (plant == 1)
    ac_plant_calc_army();
  else
    ac_plant_calc_navy();
}

// What the input asks for depends on the keys. Shift needs no input, as it simply adds one;
// ShiftCtrlAlt asks for a new total; Plain asks for an addition. With 30 free and a current output
// of 50, the total may reach 80 and the addition 30, as far as kOutputMax allows.
OutputAsk plant_output_ask(int plant, int line, OutputClick keys) {
  OutputAsk a;
  const int free_cap = ac_plant_cap_left(plant);
  const int current = plant_rec(plant).line[line].output;
  switch (keys) {
    case OutputClick::Shift: return a;
    case OutputClick::ShiftCtrlAlt:
      a.ask = true;
      a.start = current;
      a.maximum = std::clamp(free_cap + current, 0, kOutputMax);
      // When free capacity is negative the start value must come down too: -20 free with output 50
      // gives a maximum of 30, so the input starts at 30.
      a.start = std::min(a.start, a.maximum);
      return a;
    case OutputClick::Plain:
      // Shift clicks can push the free capacity below 0; the input never
      // gets a negative maximum.
      if (free_cap <= 0) {
        a.refused = true;
        return a;
      }
      a.ask = true;
      // The second bound keeps current output plus addition within kOutputMax even when more
      // capacity is free.
      a.maximum = std::min(free_cap, kOutputMax - std::max(current, 0));
      return a;
  }
  return a;
}

// `value` is a total for ShiftCtrlAlt, an addition for Plain and ignored for Shift, matching
// plant_output_ask. The sum is made in a wide type and clamped before it is narrowed to 16 bits.
void plant_output_apply(int plant, int line, OutputClick keys, int value) {
  PROD_LINE& l = plant_rec(plant).line[line];
  long long out = l.output;
  switch (keys) {
    case OutputClick::Shift: out += 1; break;
    case OutputClick::ShiftCtrlAlt: out = value; break;
    case OutputClick::Plain: out += value; break;
  }
  l.output = static_cast<i16>(std::clamp<long long>(out, 0, kOutputMax));
  plant_plan_recompute(plant);
}

// Null means a planned number may be entered. plant_planned_set does not repeat these checks.
const char* plant_planned_refusal(int plant, int line) {
  const PROD_LINE& l = plant_rec(plant).line[line];
  if (l.type == 255) return "生産機種が設定されていません。";
  if (l.change_turns != 0) return "生産機種変更中です。";
  return nullptr;
}

void plant_planned_set(int plant, int line, int value) {
  plant_rec(plant).line[line].planned = static_cast<i16>(std::clamp(value, 0, kPlannedMax));
  plant_plan_recompute(plant);
}

// A type change outranks a planned number. plant_status_colour tests in the same order, so word
// and colour agree; change both together.
const char* plant_status_word(const PROD_LINE& line) {
  if (line.change_turns != 0) return "変更";
  if (line.planned != 0) return "生産";
  return "停止";
}

COLORREF plant_status_colour(const PROD_LINE& line) {
  if (line.change_turns != 0) return kDlgRed;
  if (line.planned != 0) return kDlgWhite;
  return kDlgCyan;
}

std::string plant_type_text(const PROD_LINE& line) {
  // While a change is running the coming type is named from the type table; otherwise the line's
  // own stored name is used.
  if (line.next_type != 255) return jp_type(line.next_type).name;
  if (line.type != 255) return field_text(line.name);
  return "未設定";
}

// The lines draw on the home base's stock in order, so each row shows what the rows above have
// left. With 1000 iron and two lines of 10 aircraft at 30 iron each, the rows show 1000 and 700
// available, and 400 is left. Only the table is computed; the base's stock is not touched.
PlantMaterials plant_materials(int plant) {
  const CampaignState& c = campaign();
  const AC_PLANT& p = plant_rec(plant);
  PlantMaterials m;
  m.drawn = c.level.supply == 1 && c.date.scn_kind != 2;
  const BS_DATA& home = c.base[p.home_base < BASE_MAX ? p.home_base : 0];
  long long iron = home.stock[GOODS_IRON];
  long long alu = home.stock[GOODS_ALUMINIUM];
  const int n = line_count(p);
  m.rows.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const PROD_LINE& l = p.line[i];
    PlantMaterialRow& r = m.rows[static_cast<std::size_t>(i)];
    // The row stays in place but is not marked as shown, so row numbers still match line numbers.
    if (l.type == 255) continue;
    r.shown = true;
    r.iron_avail = iron;
    r.alu_avail = alu;
    // A line that is changing shows the needs of its next type but uses nothing, so the following
    // lines see the same stock.
    if (l.next_type != 255) {
      const AC_TYPE& t = jp_type(l.next_type);
      r.iron_per = t.iron;
      r.alu_per = t.aluminium;
      continue;
    }
    const AC_TYPE& t = jp_type(l.type);
    r.iron_per = t.iron;
    r.alu_per = t.aluminium;
    // Widened before multiplying, so a large product cannot overflow int.
    r.iron_used = static_cast<long long>(l.this_turn) * t.iron;
    r.alu_used = static_cast<long long>(l.this_turn) * t.aluminium;
    iron -= r.iron_used;
    alu -= r.alu_used;
  }
  m.iron_left = iron;
  m.alu_left = alu;
  return m;
}

// ---- type choice and comparison -------------------------------------------------

std::vector<int> acp04_candidates(int plant, int line) {
  const AC_PLANT& p = plant_rec(plant);
  const PROD_LINE& l = p.line[line];
  // The type to leave out: the one being changed to, else the one being built, else -1, which
  // excludes nothing.
  const int ref = l.next_type != 255 ? l.next_type : (l.type != 255 ? l.type : -1);
  std::vector<int> out;
  for (int e = 0; e < 13; ++e) {
    const PLANT_MAKER& m = p.maker[e];
    if (m.maker == 255) continue;
    for (int k = 0; k < 12; ++k) {
      // Each entry is a pair: the type number in [0] and, in [1], a flag that must be 1 for the
      // type to be offered.
      if (m.type_flag[k][1] != 1) continue;
      const int t = m.type_flag[k][0];
      if (t != ref) out.push_back(t);
    }
  }
  return out;
}

// The closest relation wins: 5 turns within the same family, 10 for another family of the line's
// own maker, 15 otherwise. A line without a type cannot get the 5.
int acp04_change_turns(int plant, int line, int t) {
  const PROD_LINE& l = plant_rec(plant).line[line];
  const AC_TYPE& nt = jp_type(t);
  if (l.type != 255 && nt.family == jp_type(l.type).family) return 5;
  return nt.maker == l.maker ? 10 : 15;
}

// The old `type` stays in place while the change is pending; `next_type` and `change_turns` mark
// it. The name, however, is already the new one.
void acp04_accept(int plant, int line, int t, int turns) {
  PROD_LINE& l = plant_rec(plant).line[line];
  l.next_type = static_cast<u8>(t);
  l.change_turns = static_cast<i16>(turns);
  std::memset(l.name, 0, sizeof l.name);
  // Clearing the field first and copying at most size - 1 bytes leaves a terminating zero.
  std::memcpy(l.name, jp_type(t).name, std::min(sizeof l.name - 1, strnlen(jp_type(t).name, sizeof jp_type(t).name)));
}

int acp04_stop_bonus(int plant, int line) { return plant_rec(plant).line[line].output / 20; }

// `output` and `maker` are kept on purpose of the rules below: dev_maker_capacity counts the
// output of lines without a type for their maker. An output of 100 therefore gives 5, the same
// figure acp04_stop_bonus reports beforehand.
void acp04_stop(int plant, int line) {
  PROD_LINE& l = plant_rec(plant).line[line];
  l.type = 255;
  l.next_type = 255;
  l.planned = 0;
  l.change_turns = 0;
}

// The order is fixed, ten general values and then six for each of five equipment slots, 40 in all.
// Old and new types are compared position by position, so a new value must take the same place for
// both.
std::vector<int> ability_values(int type) {
  const AC_TYPE& t = jp_type(type);
  const int ready_bits = static_cast<int>((t.ready_word) & 3u);
  std::vector<int> v = {t.get_crew_group() != 0 ? 1 : 0,
                        static_cast<int>(t.get_atk_fighter()),
                        static_cast<int>(t.get_atk_bomber()),
                        static_cast<int>(t.get_defence1()),
                        static_cast<int>(t.get_defence2()),
                        ready_bits + 1,
                        t.repair_work,
                        t.iron,
                        t.aluminium,
                        t.effort};
  for (int j = 0; j < 5; ++j) {
    const EQD& e = t.eqd[j];
    v.push_back(e.weapon);
    v.push_back(e.weapon_count);
    v.push_back(e.attack3);
    v.push_back(e.range);
    v.push_back(e.gas);
    v.push_back(e.grade);
  }
  return v;
}

// Red marks any lower number and cyan any higher one, whatever the value measures; without an old
// type everything is white.
COLORREF ability_colour(bool has_old, int old_value, int new_value) {
  if (!has_old || old_value == new_value) return kDlgWhite;
  return new_value < old_value ? kDlgRed : kDlgCyan;
}

// The second member is the maker number, which does not follow the picture number: company_btn07
// is maker 5 and company_btn06 is maker 7. The close button carries -1.
std::vector<MakerButton> acp06_buttons(int plant) {
  if (plant == 1)
    return {{"company_btn01.bmp", 0}, {"company_btn02.bmp", 1}, {"company_btn07.bmp", 5},
            {"company_btn08.bmp", 6}, {"btn_close01.bmp", -1}};
  return {{"company_btn01.bmp", 0}, {"company_btn02.bmp", 1}, {"company_btn03.bmp", 2},
          {"company_btn04.bmp", 3}, {"company_btn05.bmp", 4}, {"company_btn06.bmp", 7},
          {"btn_close01.bmp", -1}};
}

// ---- shipyards and dock orders --------------------------------------------------

namespace {

// A yard number out of range is pulled to the nearest yard, so the reference is always valid.
DOCK_DATA& yard_rec(int yard) { return campaign().jp_dock[std::clamp(yard, 0, kYardCount - 1)]; }
BS_DATA& yard_base(int yard) {
  const int b = yard_rec(yard).base;
  return bs_data_get(b < BASE_MAX ? b : 0);
}

void into_dock(int ship, int yard, int dock) {
  SHIP_DATA& s = ship_data_get(0, ship);
  s.set_STATE(ST_DOCK);
  s.set_BELONG(BEL_DOCK);
  // Yard and dock are packed into one byte: yard 2, dock 3 gives 19. The factor 8 is the largest
  // dock count from yard_docks, so no two docks share a value.
  s.BEL_VAL = static_cast<u8>(yard * 8 + dock);
}

// Dock and ship must point at each other, so both sides are written here. The job codes are 1 new,
// 2 refit and 3 repair, which is not the numbering of the order modes.
void dock_put(int yard, int dock, int ship, long long work, int job) {
  DOCK_DATA& y = yard_rec(yard);
  y.ship[dock] = static_cast<i16>(ship);
  y.work[dock] = static_cast<i16>(std::clamp<long long>(work, 0, 32767));
  y.job[dock] = static_cast<u8>(job);
  into_dock(ship, yard, dock);
}

int ship_kind(int ship) { return static_cast<int>(ship_data_get(0, ship).get_ship_type()); }
int ship_cls(int ship) { return static_cast<int>(ship_data_get(0, ship).get_class()); }
int durability(int ship) { return static_cast<int>(ship_data_get(0, ship).get_NOW_STEP()); }

// At most `bytes` bytes of a name, never half a double-byte character.
std::string name_cut(const char* name, std::size_t size, std::size_t bytes) {
  const std::size_t n = strnlen(name, size);
  std::size_t i = 0;
  while (i < n) {
    const std::size_t step = platform::text::is_lead_byte(static_cast<std::uint8_t>(name[i])) ? 2 : 1;
    // Stops before a character that would pass the limit or that lacks its second byte. With a
    // limit of 5, a name of double-byte characters is cut to 4 bytes.
    if (i + step > bytes || i + step > n) break;
    i += step;
  }
  return std::string(name, i);
}

}  // namespace

// Yards 0-3 can build and have eight docks; the others have four and only repair.
int yard_docks(int yard) { return yard_builds(yard) ? 8 : 4; }
bool yard_builds(int yard) { return yard >= 0 && yard <= 3; }

bool yard_any_japanese() {
  for (int y = 0; y < kYardCount; ++y) {
    const int b = yard_rec(y).base;
    if (b < BASE_MAX && bs_data_get(b).nation == 0) return true;
  }
  return false;
}

std::vector<int> yard_listed() {
  std::vector<int> out;
  for (int y = 0; y < kYardCount; ++y) {
    const int b = yard_rec(y).base;
    // The bound is BASE_ON_MAP here, not the BASE_MAX used by yard_any_japanese.
    if (b < BASE_ON_MAP && bs_data_get(b).nation == 0) out.push_back(y);
  }
  return out;
}

// An occupied dock offers only scrapping. An empty one offers repair in any yard, but building and
// refitting only where yard_builds allows it; a dock number out of range offers nothing.
DockButtons dock_buttons(int yard, int dock) {
  DockButtons b;
  if (dock < 0 || dock >= yard_docks(yard)) return b;
  if (yard_rec(yard).ship[dock] != -1) {
    b.scrap = true;
    return b;
  }
  b.repair = true;
  b.build = b.refit = yard_builds(yard);
  return b;
}

// With the supply rule on, the yard's base gets back 100 iron for each point of work, up to
// STOCK_CAP: 40 points return 4000. This has to happen before `work` is cleared. The ship becomes
// ST_SUNK, which lets doc09_free_slot reuse its record if it lies in the warship range.
void dock_scrap(int yard, int dock) {
  CampaignState& c = campaign();
  DOCK_DATA& y = yard_rec(yard);
  const int ship = y.ship[dock];
  if (ship < 0 || ship >= SHIP_MAX) return;
  if (c.level.supply == 1) {
    BS_DATA& b = yard_base(yard);
    const long long stock = static_cast<long long>(b.stock[GOODS_IRON]) + static_cast<long long>(y.work[dock]) * 100;
    b.stock[GOODS_IRON] = static_cast<i32>(std::min<long long>(stock, STOCK_CAP));
  }
  ship_data_get(0, ship).set_STATE(ST_SUNK);
  y.ship[dock] = -1;
  y.work[dock] = 0;
  y.job[dock] = 0;
}

std::string dock_kind_text(int ship) {
  const int k = ship_kind(ship);
  if (k == KIND_SUBMARINE) return "潜水艦";
  if (k == KIND_MERCHANT) return "商船";
  // The remaining ships are named by the type of their class; the remainder keeps the index inside
  // the name table.
  return ship_type_names[ship_class_get(0, ship_cls(ship)).get_ship_type() % SHIP_TYPE_COUNT];
}

std::string dock_class_text(int ship) {
  const CampaignState& c = campaign();
  const int cls = ship_cls(ship);
  if (ship_kind(ship) == KIND_SUBMARINE) {
    const CLASS_DOC& d = c.subm_doc[0][cls < SUBM_CLASS_MAX ? cls : 0];
    return name_cut(d.name, sizeof d.name, 6);
  }
  const CLASS_DOC& d = c.ship_doc[0][cls < SHIP_CLASS_MAX ? cls : 0];
  return field_text(d.name);
}

// The durability of an undamaged ship, taken from its class. doc05_ships and doc05_refusal compare
// the present durability with it to tell whether a repair is needed.
int ship_full_size(int ship) {
  const int cls = ship_cls(ship);
  if (ship_kind(ship) == KIND_SUBMARINE) return subm_class_get(0, cls < SUBM_CLASS_MAX ? cls : 0).size;
  return ship_class_get(0, cls < SHIP_CLASS_MAX ? cls : 0).size;
}

std::vector<int> doc05_ships(int mode, int yard) {
  std::vector<int> out;
  if (mode == kDockNew) {
    // Planned ships are searched for in the whole table, so the list is the same for every yard.
    for (int s = 0; s < SHIP_MAX; ++s)
      if (ship_data_get(0, s).get_STATE() == ST_PLANNED) out.push_back(s);
    return out;
  }
  BS_DATA& b = yard_base(yard);
  // The order of the heads is the order on screen, with list 3 shown before list 2. Refits leave
  // list 3 out.
  const int repair_heads[] = {0, 1, 3, 2};
  const int refit_heads[] = {0, 1, 2};
  const int* heads = mode == kDockRepair ? repair_heads : refit_heads;
  const int n = mode == kDockRepair ? 4 : 3;
  for (int k = 0; k < n; ++k) {
    for (const int s : list_ships(b.list_head[heads[k]], 0)) {
      if (mode == kDockRepair) {
        if (durability(s) < ship_full_size(s)) out.push_back(s);
      } else if (ship_class_get(0, ship_cls(s)).refit_class != 255) {
        out.push_back(s);
      }
    }
  }
  return out;
}

const char* doc05_empty_text(int mode) {
  switch (mode) {
    case kDockRepair: return "修理の必要な艦はありません。";
    case kDockRefit: return "改装可能な艦船はありません。";
    default: return "新造可能な艦船はありません。";
  }
}

// An empty string means the order is accepted. Only repairs can be refused: for a ship at full
// durability, or for one at ST_HEAVY or beyond in a yard that does not build.
std::string doc05_refusal(int mode, int yard, int ship) {
  if (mode != kDockRepair) return {};
  if (durability(ship) == ship_full_size(ship)) return "修理は不要です。";
  if (!yard_builds(yard) && ship_data_get(0, ship).get_STATE() >= ST_HEAVY) {
    const BS_DATA& b = yard_base(yard);
    return field_text(b.name) + "では大破した艦船は修理できません。";
  }
  return {};
}

void doc05_order(int mode, int yard, int dock, int ship) {
  const int kind = ship_kind(ship);
  switch (mode) {
    // Returns at once, so a new ship skips the unlinking at the end; only repairs and refits take
    // a ship out of a base list.
    case kDockNew: dock_put(yard, dock, ship, 0, 1); return;
    case kDockRepair: dock_put(yard, dock, ship, durability(ship), 3); break;
    case kDockRefit: {
      SHIP_DATA& s = ship_data_get(0, ship);
      const SHIP_CLASS& cls = ship_class_get(0, ship_cls(ship));
      // A refit starts with the durability less the refit work, not below 0: 60 less 25 starts at
      // 35. Work and target class are both read from the old class, so set_class has to come last.
      const int work = std::max(durability(ship) - static_cast<int>(cls.refit_work), 0);
      const int refit = cls.refit_class & 0x7F;
      dock_put(yard, dock, ship, work, 2);
      s.set_class(refit);
      break;
    }
    default: return;
  }
  // The kind doubles as the index of the base's list, hence the range check. Without unlinking,
  // the ship would be in the dock and still in the base's list.
  if (kind >= 0 && kind <= 3) list_unlink(&yard_base(yard).list_head[kind], ship, 0);
}

// Searches from the highest warship slot down and also accepts sunk ships, whose records are then
// overwritten. -1 means no slot is left.
int doc09_free_slot() {
  for (int s = WARSHIP_SLOTS - 1; s >= 0; --s) {
    const SHIP_DATA& d = ship_data_get(0, s);
    if (d.get_ship_type() == KIND_EMPTY || d.get_STATE() == ST_SUNK) return s;
  }
  return -1;
}

std::vector<BuildClass> doc09_classes() {
  const CampaignState& c = campaign();
  // With `class_avail` 0 the dates are ignored; otherwise a class opens on its own turn, that turn
  // included.
  const auto avail = [&](int from) { return c.level.class_avail == 0 || c.date.turn >= from; };
  std::vector<BuildClass> out;
  for (int k = 0; k < SHIP_CLASS_MAX; ++k) {
    const SHIP_CLASS& s = c.ship_class[0][k];
    // The first missing class ends the search, so the table has to be filled without gaps. The
    // submarine loop relies on the same rule.
    if (s.get_exists() == 0) break;
    if (s.buildable == 1 && s.get_kind() != 2 && avail(s.avail_turn))
      out.push_back({static_cast<int>(s.get_kind()), static_cast<int>(s.get_ship_type()), k});
  }
  for (int k = 0; k < SUBM_CLASS_MAX; ++k) {
    const SUBM_CLASS& s = c.subm_class[0][k];
    if ((s.flags & 1u) == 0) break;
    // For submarines `carried18[2]` plays the part of `buildable`. They are listed as kind 3,
    // which build_class_doc uses to pick the submarine table.
    if (s.carried18[2] == 1 && avail(s.avail_turn)) out.push_back({3, 0, k});
  }
  return out;
}

CLASS_DOC& build_class_doc(const BuildClass& c) {
  CampaignState& s = campaign();
  if (c.kind == 3) return s.subm_doc[0][std::clamp(c.cls, 0, SUBM_CLASS_MAX - 1)];
  return s.ship_doc[0][std::clamp(c.cls, 0, SHIP_CLASS_MAX - 1)];
}

// One more than the last number used, with 99 followed by 0. Nothing is stored here;
// doc09_lay_down records the number, so an abandoned choice uses none up.
int doc09_serial(const BuildClass& c) {
  const int serial = build_class_doc(c).carried27[21] + 1;
  return serial >= 100 ? 0 : serial;
}

// Four bytes of the class name plus two digits, so serial 7 ends in "07".
std::string doc09_proposed_name(const BuildClass& c, int serial) {
  const CLASS_DOC& d = build_class_doc(c);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%.2d", serial % 100);
  return name_cut(d.name, sizeof d.name, 4) + digits;
}

// `slot` should come from doc09_free_slot, since the record there is overwritten. The function
// fills in the dock entry itself instead of calling dock_put, with work 0 and job 1 for a new
// ship.
void doc09_lay_down(int yard, int dock, int slot, const BuildClass& c, const std::string& name, int serial) {
  build_class_doc(c).carried27[21] = static_cast<u8>(serial);
  SHIP_DATA& s = ship_data_get(0, slot);
  std::memset(s.name, 0, sizeof s.name);
  std::memcpy(s.name, name.data(), std::min(name.size(), sizeof s.name - 1));
  s.set_ship_type(c.kind == 3 ? KIND_SUBMARINE : c.kind);
  s.set_class(c.cls);
  ship_dock_init(s);
  s.BEL_VAL = static_cast<u8>(yard * 8 + dock);
  DOCK_DATA& y = yard_rec(yard);
  y.ship[dock] = static_cast<i16>(slot);
  y.work[dock] = 0;
  y.job[dock] = 1;
}

int doc07_lay_down(int yard, int dock, int t) {
  // A negative result means no ship was created; the dock is then left untouched and -1 goes back
  // to the caller.
  const int ship = transport_ship_new(t, 0);
  if (ship < 0) return -1;
  dock_put(yard, dock, ship, 0, 1);
  return ship;
}

// ---- research -------------------------------------------------------------------

int research_left() {
  const CampaignState& c = campaign();
  int on = 0;
  // The sum takes in all seven switches, although research_toggle only changes 0-5.
  for (int t = 0; t < 7; ++t) on += c.tech.research[0][t];
  return c.level.research - on;
}

// Switching off is always possible, switching on only while research_left is above 0. With a limit
// of 3 and three running, one must be stopped first. The result tells whether anything changed.
bool research_toggle(int t) {
  if (t < 0 || t > 5) return false;
  i8& sw = campaign().tech.research[0][t];
  if (sw == 1) {
    sw = 0;
    return true;
  }
  if (research_left() <= 0) return false;
  sw = 1;
  return true;
}

// Cells 6-12 are the Japanese levels and 13-19 the Allied ones; other cells are ignored. Cell 9 is
// Japanese technology 3, which also sets the factory capacity of base 38 unless `scn_kind` is 2.
// The maximum there is raised when needed but not lowered.
void research_level_set(int cell, int value) {
  CampaignState& c = campaign();
  const i16 v = static_cast<i16>(std::clamp(value, 0, 1500));
  if (cell >= 6 && cell <= 12) {
    c.tech.level[0][cell - 6] = v;
    if (cell - 6 == kTechOil && c.date.scn_kind != 2) {
      BS_DATA& b = bs_data_get(kOilWorksBase);
      b.factory_cap = v;
      if (b.factory_cap_max < v) b.factory_cap_max = v;
    }
  } else if (cell >= 13 && cell <= 19) {
    c.tech.level[1][cell - 13] = v;
  }
}

// Must cover everything research_level_set and research_toggle can write. A further side effect
// there needs a field here and a line in research_restore.
ResearchSaved research_save() {
  const CampaignState& c = campaign();
  ResearchSaved s;
  s.tech = c.tech;
  s.factory_cap = c.base[kOilWorksBase].factory_cap;
  s.factory_cap_max = c.base[kOilWorksBase].factory_cap_max;
  return s;
}

void research_restore(const ResearchSaved& saved) {
  CampaignState& c = campaign();
  c.tech = saved.tech;
  // The typed synthetic-oil level wrote base 38 too; that goes back as well.
  c.base[kOilWorksBase].factory_cap = saved.factory_cap;
  c.base[kOilWorksBase].factory_cap_max = saved.factory_cap_max;
}

// ---- aircraft development ---------------------------------------------------------

const std::vector<int>& dev_page_makers(int page) {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::vector<int> navy = {0, 1, 2, 3, 4, 8};
  static const std::vector<int> army = {0, 1, 5, 6, 9};
  return page == 1 ? army : navy;
}

int dev_page_rows(int page) { return dev_table_rows[page == 1 ? 1 : 0]; }

DEV_ROW& dev_page_row(int page, int row) {
  // Both pages share one array, so the page's start is added to the row. The row is clamped to its
  // page and cannot run into the other one.
  return campaign().dev[dev_table_start[page == 1 ? 1 : 0] + std::clamp(row, 0, dev_page_rows(page) - 1)];
}

int dev_maker_capacity(int page, int maker) {
  const AC_PLANT& p = plant_rec(page);
  int cap = 0;
  for (int i = 0; i < line_count(p); ++i) {
    const PROD_LINE& l = p.line[i];
    // Only lines without a type count. The division is made line by line, so two idle lines of 30
    // give 1 + 1 = 2, not 3.
    if (l.type == 255 && static_cast<int>(l.maker) == maker) cap += l.output / 20;
  }
  return cap;
}

void dev_capacity_recompute(int page) {
  if (page == 1)
    dev_capacity_calc_army();
  else
    dev_capacity_calc_navy();
}

// Scales progress to a bar of 88 pixels: 50 of 200 gives 22. Results outside 1-88 give 0, as does
// a total of 0, which would otherwise divide by zero.
int dev_bar_width(int progress, int total) {
  if (total <= 0 || progress < 0) return 0;
  const long long w = static_cast<long long>(progress) * 88 / total;
  return w >= 1 && w <= 88 ? static_cast<int>(w) : 0;
}

// ---- aircrews -------------------------------------------------------------------

std::vector<int> crew_bases() {
  static const int kBases[] = {16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140, 141};
  std::vector<int> out;
  // In scenario kind 2 base 27 is the only candidate; the list above serves the other scenarios.
  // An empty result makes pilot_run show a message instead of the screen.
  if (campaign().date.scn_kind == 2) {
    if (bs_data_get(27).nation == 0) out.push_back(27);
    return out;
  }
  for (const int b : kBases)
    if (bs_data_get(b).nation == 0) out.push_back(b);
  return out;
}

namespace {

// A base's crews of one level, fighter or bomber, read and written by
// value: the record is packed and its arrays may lie at odd addresses.
int base_crews(const BS_DATA& b, bool bomber, int level) { return bomber ? b.bomber_crew[level] : b.fighter_crew[level]; }
void base_crews_set(BS_DATA& b, bool bomber, int level, int value) {
  if (bomber)
    b.bomber_crew[level] = value;
  else
    b.fighter_crew[level] = value;
}

}  // namespace

// For new crews this is how many can be added, limited by the pool and the room left under
// CREW_CAP. For instructors it is the highest total, those already here plus the free pool: 10
// here and 5 free give 15.
int crew_maximum(int mode, int base, bool bomber) {
  const CampaignState& c = campaign();
  const BS_DATA& b = c.base[base];
  const int k = bomber ? 1 : 0;
  if (mode == kCrewNew) return std::max(std::min(+c.crew_pool[4 + k], CREW_CAP - base_crews(b, bomber, 0)), 0);
  return std::clamp(base_crews(b, bomber, 3) + c.crew_pool[k], 0, CREW_CAP);
}

// Expects a value within crew_maximum; it is not checked again here, and a larger one would drive
// the pool below 0.
void crew_apply(int mode, int base, bool bomber, int value) {
  CampaignState& c = campaign();
  BS_DATA& b = c.base[base];
  const int k = bomber ? 1 : 0;
  if (mode == kCrewNew) {
    base_crews_set(b, bomber, 0, base_crews(b, bomber, 0) + value);
    c.crew_pool[4 + k] -= value;
    return;
  }
  // The old instructors return to the pool and the new total is taken out: 10 here, 5 free and 12
  // typed leave 3. The base's old number is needed for this, so it is overwritten last.
  c.crew_pool[k] = std::min(c.crew_pool[k] + base_crews(b, bomber, 3) - value, CREW_CAP);
  if (c.date.turn % 60 == 0) c.crew_pool[2 + k] = c.crew_pool[k];
  base_crews_set(b, bomber, 3, value);
}
