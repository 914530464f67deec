/*
 * Turns a scenario's text sources and compiled side tables into a tactical map image and the land
 * samples for its pictures. The template functions reduce aircraft types and ship and submarine
 * classes to ready-made unit slots, and the two parsers fill a ship table and a ScnSource. Terrain
 * comes from coastline polygons or from a seed, as one byte per cell with a row stride of
 * TAC_GRID. build_map runs last, because it copies templates by side and type, looks ships up by
 * slot and checks units against the terrain. Functions that can fail return false and put the
 * reason in an error string.
 */
#include "tac_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "projection.h"
#include "tac_files.h"
#include "tac_hex.h"
#include "tac_unit.h"
#include "text_conv.h"

namespace tactool {

namespace {

// Clamps each value before narrowing, so an extreme table value saturates instead of wrapping: a
// power of -3 becomes 0 and an accuracy of 130 becomes 100. Uses stop at 255 although the field is
// 16 bits wide, and reload is never below 1.
TAC_WEAPON weapon(int power, int acc, int reach, int uses, int reload) {
  TAC_WEAPON w{};
  w.power = static_cast<u16>(std::clamp(power, 0, 65535));
  w.accuracy = static_cast<u8>(std::clamp(acc, 0, 100));
  w.reach = static_cast<u8>(std::clamp(reach, 0, 255));
  w.uses = static_cast<u16>(std::clamp(uses, 0, 255));
  w.reload = static_cast<u8>(std::clamp(reload, 1, 255));
  return w;
}

// The value initialisation zeroes the rest of the slot, so a weapon that a template doesn't fill
// keeps power 0 and uses 0. The -1 marks are replaced in build_map when the slot goes into a unit.
TAC_SLOT blank() {
  TAC_SLOT t{};
  t.unit = t.member = t.index = -1;
  return t;
}

// The effect sounds a weapon makes when it fires, by the target category
// (aircraft, aircraft, ships, submarines): 25 a warship's guns, 26 an
// aircraft's machine guns, 27 anti-aircraft fire, 28 bombs, 29 a torpedo,
// 30 depth charges, 31 a dive-bombing run. (32-35 are the hits the game
// picks itself.)
enum Sound : u8 { kGuns = 25, kMachineGuns, kAntiAircraft, kBombs, kTorpedo, kDepthCharges, kDiveBombing };

// Entries 0 and 1 are both aircraft categories, so one sound serves the two.
void sounds(TAC_SLOT& t, Sound air, Sound ship, Sound submarine) {
  t.sound[0] = t.sound[1] = air;
  t.sound[2] = ship;
  t.sound[3] = submarine;
}

// An aircraft type's attack on ships by its category: the carrier attack
// plane's torpedo, the carrier bomber's dive, the bombers' and flying
// boats' bombs, the machine guns of fighters, scouts and transports.
Sound air_attack_sound(int category) {
  // The numbers are row indexes of kAirTune, so reordering that table means changing these tests
  // too.
  if (category == 12) return kTorpedo;
  if (category == 5) return kDiveBombing;
  if (category == 3 || category == 4 || (category >= 8 && category <= 10)) return kBombs;
  return kMachineGuns;
}

// Per aircraft category: strength of one aircraft, accuracy against
// aircraft and against ships, uses of the guns.
struct AirTune {
  int one, air_acc, ship_acc, gun_uses;
};
constexpr AirTune kAirTune[13] = {
    {12, 60, 40, 8},  // fighter
    {18, 55, 45, 8},  // heavy fighter
    {12, 62, 40, 8},  // carrier fighter
    {15, 35, 50, 6},  // light bomber
    {24, 30, 40, 8},  // heavy bomber
    {15, 35, 55, 6},  // carrier bomber
    {12, 25, 30, 4},  // reconnaissance
    {12, 25, 30, 4},  // carrier reconnaissance
    {12, 35, 40, 4},  // floatplane
    {9, 30, 35, 4},   // small floatplane
    {21, 30, 40, 6},  // flying boat
    {18, 15, 20, 2},  // transport
    {15, 35, 55, 6},  // carrier attack plane
};

// Per ship type: accuracy of the guns and of the anti-aircraft fire, reach
// of the guns.
struct ShipTune {
  int gun_acc, aa_acc, reach;
};
constexpr ShipTune kShipTune[13] = {
    {35, 40, 2}, {35, 40, 2}, {35, 38, 2}, {35, 36, 2},  // carriers
    {50, 35, 4}, {45, 38, 4},                            // battleships
    {48, 35, 3}, {45, 35, 3}, {45, 35, 3},               // cruisers
    {45, 32, 3}, {40, 34, 2},                            // destroyer (its torpedoes), escort
    {20, 25, 1}, {20, 25, 1},                            // transport, tanker
};

// Attack runs on ships and submarines an air group has, and the steps
// between them; the steps between two anti-aircraft volleys of a ship.
constexpr int kShipRuns = 2, kRunReload = 3, kAaReload = 2;

// Steps between moves: base for a value at or above top, one more for each full step below it,
// never over most. With (3, 18, 28, 5, 6) the result is 3 + 10 / 5 = 5. The division truncates, so
// 24 knots still gives 3.
int interval(int base, int value, int top, int step, int most) {
  return std::clamp(base + (top - value) / step, base, most);
}

}  // namespace

// Fills one slot per aircraft type over both sides in one run. The output index equals the input
// index, and build_map relies on that when it looks up side * 100 + type.
void air_templates(const AC_TYPE* types, TAC_SLOT* out) {
  for (int i = 0; i < TAC_AIR_TMPL; ++i) {
    const AC_TYPE& a = types[i];
    // Categories above 12 share the last row, which keeps the index inside the 13 rows of
    // kAirTune.
    const int c = std::min<int>(a.get_category(), 12);
    const AirTune& tu = kAirTune[c];
    TAC_SLOT t = blank();
    // This is the strength of a single aircraft. build_map moves it into the slot's `one` field
    // and puts the aircraft count here instead.
    t.strength = static_cast<u16>(tu.one);
    // Defence counts once per aircraft, so it stays small.
    t.defence[0] = static_cast<u16>(a.get_defence1() / 3);
    t.defence[1] = static_cast<u16>(a.get_defence2() / 3);
    t.defence[2] = static_cast<u16>(a.get_defence1() / 6);
    t.defence[3] = 0;
    // Fast types move every second step, slow ones every third or fourth.
    t.move_interval = static_cast<u8>(interval(2, a.speed, 420, 100, 4));
    // The guns against aircraft: one use stands for both categories.
    t.weapon[0] = weapon(2 + static_cast<int>(a.get_atk_fighter()) / 2, tu.air_acc, 1, tu.gun_uses, 1);
    t.weapon[1] = weapon(2 + static_cast<int>(a.get_atk_bomber()) / 2, tu.air_acc, 1, tu.gun_uses, 1);
    // The anti-ship load of loadout 2, in two attack runs.
    const EQD& load = a.eqd[2];
    // A load without a weapon counts as no hits, and one with a weapon counts as one or two,
    // however many it carries. An attack3 of 30 with a count of 6 gives 30 * 2 = 60 against ships
    // and 30 against submarines.
    const int hits = load.weapon ? std::clamp<int>(load.weapon_count, 1, 2) : 0;
    const int ship_power = load.attack3 * hits;
    // Without anti-ship power, weapons 2 and 3 stay zeroed from blank().
    if (ship_power > 0) {
      t.weapon[2] = weapon(ship_power, tu.ship_acc, 1, kShipRuns, kRunReload);
      t.weapon[3] = weapon(ship_power / 2, tu.ship_acc - 10, 1, kShipRuns, kRunReload);
    }
    const Sound attack = air_attack_sound(c);
    // Torpedo and dive sounds are kept for ships. Against submarines, every type that doesn't use
    // machine guns gets the bomb sound.
    sounds(t, kMachineGuns, attack, attack == kMachineGuns ? kMachineGuns : kBombs);
    out[i] = t;
  }
}

// Same scheme as air_templates, with one slot per class and the index kept. Strength here is that
// of the whole ship, so build_map uses it as it stands.
void ship_templates(const SHIP_CLASS* classes, TAC_SLOT* out) {
  for (int i = 0; i < TAC_SHIP_TMPL; ++i) {
    const SHIP_CLASS& k = classes[i];
    const int type = std::min<int>(k.get_ship_type(), 12);
    const ShipTune& tu = kShipTune[type];
    TAC_SLOT t = blank();
    // A negative size counts as 0, so no ship starts below 100. A size of 40 gives 180.
    t.strength = static_cast<u16>(100 + 2 * std::max<int>(0, k.size));
    const int aa = static_cast<int>(k.get_aa());
    // Integer division makes this rise in steps: an anti-aircraft value of 5 adds nothing, 6 adds
    // 1 and 12 adds 2.
    t.defence[0] = static_cast<u16>(2 + aa / 6);
    t.defence[1] = static_cast<u16>(2 + aa / 6 + 2 * static_cast<int>(k.get_bomb_armour()));
    t.defence[2] = static_cast<u16>(static_cast<int>(k.get_gun_armour()) / 4);
    t.defence[3] = static_cast<u16>(2 + 2 * static_cast<int>(k.get_asw()));
    t.move_interval = static_cast<u8>(interval(3, k.knots, 28, 5, 6));
    t.weapon[0] = weapon(15 + 7 * aa, tu.aa_acc, 2, 40, kAaReload);
    t.weapon[1] = weapon(15 + 7 * aa, tu.aa_acc, 2, 40, kAaReload);
    // Each half is truncated on its own, so firepower 5 and torpedo 5 give 2 + 2 = 4. If both are
    // below 2 the sum is 0 and the class gets no weapon against ships.
    const int guns = k.firepower / 2 + static_cast<int>(k.get_torpedo()) / 2;
    if (guns > 0) t.weapon[2] = weapon(4 + guns, tu.gun_acc, tu.reach, 30, 2);
    // Only classes with an anti-submarine value can attack submarines. A value of 3 gives power
    // 45.
    if (k.get_asw() > 0) t.weapon[3] = weapon(15 * static_cast<int>(k.get_asw()), 40, 1, 10, 3);
    t.sunk_sel = 0x400;
    sounds(t, kAntiAircraft, kGuns, kDepthCharges);
    out[i] = t;
  }
}

void subm_templates(const SUBM_CLASS* classes, TAC_SLOT* out) {
  for (int i = 0; i < TAC_SUBM_TMPL; ++i) {
    const SUBM_CLASS& k = classes[i];
    TAC_SLOT t = blank();
    // The base is a fifth of a surface ship's: a size of 10 gives 40, where ship_templates would
    // give 120.
    t.strength = static_cast<u16>(20 + 2 * std::max<int>(0, k.size));
    t.defence[0] = 0;
    t.defence[1] = static_cast<u16>(2 + k.evasion / 3);
    t.defence[2] = static_cast<u16>(4 + k.evasion / 2);
    t.defence[3] = 4;
    // A submarine of 14 knots or more moves at interval 3, one of 8 knots at 3 + 6 / 3 = 5, and
    // the slowest at 6.
    t.move_interval = static_cast<u8>(interval(3, k.knots, 14, 3, 6));
    // The torpedo: a submarine fights ships with nothing else.
    t.weapon[2] = weapon(40 + 6 * static_cast<int>(k.get_torpedo()), 55, 5, 4, 6);
    t.sunk_sel = 0x400;
    sounds(t, kAntiAircraft, kTorpedo, kTorpedo);
    out[i] = t;
  }
}

namespace {

// The file of that name in its folder, whatever the case of its letters
// (the game's side files are written in capitals).
std::string any_case(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  std::error_code ec;
  // The exact name wins. The folder is searched only when that fails, and an error from exists()
  // counts as not found.
  if (fs::exists(p, ec)) return path;
  std::string want = p.filename().string();
  for (char& c : want) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& e : fs::directory_iterator(p.parent_path(), ec)) {
    std::string name = e.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == want) return e.path().string();
  }
  // With no match the requested path goes back unchanged, so the caller's open fails and its
  // message shows the name that was asked for.
  return path;
}

// Copies the bytes straight into the caller's memory, so the records' layout must equal the
// file's. A longer file is accepted and its tail ignored, while a shorter one fails after part of
// the buffer has been written.
bool read_exact(const std::string& name, void* to, std::size_t n, std::string* error) {
  const std::string path = any_case(name);
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot be opened";
    return false;
  }
  f.read(static_cast<char*>(to), static_cast<std::streamsize>(n));
  if (static_cast<std::size_t>(f.gcount()) != n) {
    *error = path + ": shorter than " + std::to_string(n) + " bytes";
    return false;
  }
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Accepts a word only if all of it is a decimal number: "12" passes, while "12a" and "" fail and
// leave *v untouched.
bool to_int(const std::string& s, int* v) {
  char* end = nullptr;
  const long x = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end) return false;
  *v = static_cast<int>(x);
  return true;
}
// Unlike to_int, this stores a value even when it returns false, so callers must test the result
// before using *v.
bool to_double(const std::string& s, double* v) {
  char* end = nullptr;
  *v = std::strtod(s.c_str(), &end);
  return !s.empty() && !*end;
}

// Returns the line from word n_words + 1 on, keeping the spaces inside it, which words() would
// lose. For "0 12 1 5 New Hope" and 4 the result is "New Hope". It is empty when the line ends
// sooner.
std::string rest_after(const std::string& line, std::size_t n_words) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < n_words; ++k) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? "" : line.substr(at);
}

}  // namespace

bool read_tables(const std::string& dir, const std::string& nn, UnitTables* t, std::string* error) {
  // The vectors get their full size first, because read_exact takes its byte count from them and
  // writes into their storage. Each holds side 0's records followed by side 1's.
  t->ac.assign(2 * AC_TYPE_MAX, AC_TYPE{});
  t->ship.assign(2 * SHIP_CLASS_MAX, SHIP_CLASS{});
  t->subm.assign(2 * SUBM_CLASS_MAX, SUBM_CLASS{});
  // The chain stops at the first failure, so the error names that file and the later tables stay
  // blank.
  return read_exact(dir + "/Ac_" + nn + ".dat", t->ac.data(), t->ac.size() * sizeof(AC_TYPE), error) &&
         read_exact(dir + "/Ship_" + nn + ".dat", t->ship.data(), t->ship.size() * sizeof(SHIP_CLASS), error) &&
         read_exact(dir + "/Subm_" + nn + ".dat", t->subm.data(), t->subm.size() * sizeof(SUBM_CLASS), error);
}

// Every slot starts as empty and each row fills one, in any order. If two rows name the same slot,
// the later one stands. On failure *out keeps the rows read so far.
bool parse_ships(const std::string& text, std::vector<TAC_ONESHIP>* out, std::string* error) {
  TAC_ONESHIP none{};
  none.bits = 7;
  out->assign(SIDES * SHIP_MAX, none);
  std::istringstream in(text);
  std::string line;
  for (int no = 1; std::getline(in, line); ++no) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> w = words(line);
    int side, slot, kind, cls;
    if (w.size() < 5 || !to_int(w[0], &side) || !to_int(w[1], &slot) || !to_int(w[2], &kind) || !to_int(w[3], &cls) ||
        side < 0 || side > 1 || slot < 0 || slot >= SHIP_MAX || kind < 0 || kind > 3 || cls < 0 ||
        cls >= (kind == 3 ? SUBM_CLASS_MAX : SHIP_CLASS_MAX)) {
      *error = "ships line " + std::to_string(no) + ": expected 'side slot kind class name'";
      return false;
    }
    std::string name;
    // The length is checked after conversion because the limit applies to CP932 bytes, and a
    // character's byte count can differ between the two encodings.
    if (!tools::utf8_to_cp932(rest_after(line, 4), &name) || name.size() > 20) {
      *error = "ships line " + std::to_string(no) + ": the name is not CP932 text of at most 20 bytes";
      return false;
    }
    TAC_ONESHIP& r = (*out)[static_cast<std::size_t>(side * SHIP_MAX + slot)];
    // Clearing first pads a short name with zeros and removes a longer name left by an earlier row
    // for the same slot.
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, name.data(), name.size());
    // The kind takes the low three bits and the class the seven above them: kind 3 with class 10
    // is 3 + 80 = 83. build_map unpacks it the same way.
    r.bits = static_cast<u16>((kind & 7) | (cls & 0x7F) << 3);
  }
  return true;
}

// Reads one keyword per line, in any order. A repeated single value replaces the earlier one,
// while description lines, edits and units accumulate in file order. Since the size line may come
// after a unit, cell positions are left for build_map to check.
bool parse_scenario(const std::string& utf8, ScnSource* out, std::string* error) {
  *out = ScnSource{};
  std::istringstream in(utf8);
  std::string line;
  int descs = 0;
  for (int no = 1; std::getline(in, line); ++no) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string where = "line " + std::to_string(no) + ": ";
    // Always returns false, so a check can set the message and leave the parser in one statement.
    auto bad = [&](const char* what) {
      *error = where + what;
      return false;
    };
    const std::string& k = w[0];
    if (k == "number") {
      if (w.size() != 2 || !to_int(w[1], &out->number) || out->number < 0 || out->number > 15)
        return bad("number 0-15 expected");
    } else if (k == "title" || k == "desc") {
      std::string t;
      if (!tools::utf8_to_cp932(rest_after(line, 1), &t)) return bad("text that is not CP932");
      if (k == "title") {
        if (t.size() > 24) return bad("a title of at most 24 bytes");
        out->title = t;
      } else {
        if (descs >= 3 || t.size() > 50) return bad("at most three description lines of 50 bytes");
        out->desc[descs++] = t;
      }
    } else if (k == "size") {
      if (w.size() != 2 || !to_int(w[1], &out->size_index) || out->size_index < 0 || out->size_index > 1)
        return bad("size 0 or 1 expected");
    } else if (k == "centre") {
      if (w.size() != 3 || !to_double(w[1], &out->lat) || !to_double(w[2], &out->lon)) return bad("centre lat lon");
    } else if (k == "cell_km") {
      if (w.size() != 2 || !to_double(w[1], &out->cell_km) || out->cell_km <= 0) return bad("cell_km > 0");
    } else if (k == "land" || k == "sea") {
      ScnSource::Edit e{k == "land", 0, 0, 0, 0};
      if ((w.size() != 3 && w.size() != 5) || !to_int(w[1], &e.x1) || !to_int(w[2], &e.y1)) return bad("land|sea x y [x y]");
      // The two-number form is a rectangle of one cell. The corners may come in either order,
      // because scenario_land sorts them.
      e.x2 = e.x1, e.y2 = e.y1;
      if (w.size() == 5 && (!to_int(w[3], &e.x2) || !to_int(w[4], &e.y2))) return bad("land|sea x y [x y]");
      out->edits.push_back(e);
    } else if (k == "air" || k == "ships" || k == "subm") {
      // air side x y facing code type count skill
      // ships|subm side x y facing code slot...
      ScnUnit u;
      u.kind = k == "air" ? ScnUnit::kAir : k == "ships" ? ScnUnit::kShips : ScnUnit::kSubm;
      // Seven words is the least for all three kinds, so a ship or submarine unit has at least one
      // slot. An air line needs exactly nine, such as "air 0 10 12 3 0 5 12 2" for type 5, 12
      // aircraft, skill 2.
      if (w.size() < 7 || !to_int(w[1], &u.side) || !to_int(w[2], &u.x) || !to_int(w[3], &u.y) ||
          !to_int(w[4], &u.facing) || !to_int(w[5], &u.code) || u.side < 0 || u.side > 1 || u.facing < 0 ||
          u.facing > 5)
        return bad("unit: kind side x y facing code ...");
      if (u.kind == ScnUnit::kAir) {
        if (w.size() != 9 || !to_int(w[6], &u.type) || !to_int(w[7], &u.count) || !to_int(w[8], &u.skill) ||
            u.type < 0 || u.type >= AC_TYPE_MAX || u.count < 1 || u.count > 20 || u.skill < 0 || u.skill > 3)
          return bad("air: ... type count(1-20) skill(0-3)");
      } else {
        for (std::size_t i = 6; i < w.size(); ++i) {
          int s;
          if (!to_int(w[i], &s) || s < 0 || s >= SHIP_MAX) return bad("ship slot 0-1199 expected");
          u.ships.push_back(s);
        }
        if (u.ships.size() > TAC_SUB_MAX) return bad("at most six ships in a unit");
      }
      out->units.push_back(u);
    } else {
      return bad("unknown keyword");
    }
  }
  // The default of -1 survives only if there was no number line, which makes that keyword the one
  // a source must have.
  if (out->number < 0) {
    *error = "no scenario number";
    return false;
  }
  return true;
}

// Counts the edges crossed by a ray going towards larger x; an odd count means land. The count
// runs over all polygons together, so an outline inside another turns its interior back to sea.
bool on_land(const std::vector<world::Polygon>& coast, double x, double y) {
  bool inside = false;
  for (const world::Polygon& p : coast) {
    const std::size_t n = p.pts.size();
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // doesn't run, so the wrapped n - 1 is never used.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const world::Point& a = p.pts[i];
      const world::Point& b = p.pts[j];
      // Comparing both ends with the same > counts a shared vertex once and skips horizontal
      // edges, so b.y - a.y is never zero in the division.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

namespace {

// World point of a cell centre: the map's centre cell on the source's
// centre, odd rows half a cell east, rows 0.75 cells apart as on the
// screen.
void cell_world(const ScnSource& src, double cx, double cy, double* x, double* y) {
  // Cell coordinates may be fractional, and the shift for odd rows is left to the caller. With 48
  // columns of 10 km, cx 23.5 falls on the source's centre and cx 24 lies 5 km past it.
  const tools::WorldPoint c = tools::project(src.lat, src.lon);
  const int n = tac_cols(src.size_index);
  *x = c.x + (cx - n / 2.0 + 0.5) * src.cell_km;
  *y = c.y + (cy - n / 2.0 + 0.5) * src.cell_km * 0.75;
}

// Only the polygons near the area take part in the tests.
std::vector<world::Polygon> near(const std::vector<world::Polygon>& coast, double x0, double y0, double x1, double y1) {
  std::vector<world::Polygon> out;
  for (const world::Polygon& p : coast) {
    // The limits start inverted, so a polygon without points fails the overlap test and is
    // dropped. Polygons that pass are kept whole, since clipping them would upset the crossing
    // count in on_land.
    double a = 1e9, b = 1e9, c = -1e9, d = -1e9;
    for (const world::Point& q : p.pts) a = std::min(a, q.x), b = std::min(b, q.y), c = std::max(c, q.x), d = std::max(d, q.y);
    if (c >= x0 && a <= x1 && d >= y0 && b <= y1) out.push_back(p);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> scenario_land(const ScnSource& src, const std::vector<world::Polygon>& coast) {
  std::vector<std::uint8_t> land(TAC_CELLS, 0);
  const int n = tac_cols(src.size_index);
  double x0, y0, x1, y1;
  // One cell of margin on each side covers every sampled centre, including the half-cell shift of
  // odd rows.
  cell_world(src, -1, -1, &x0, &y0);
  cell_world(src, n + 1, n + 1, &x1, &y1);
  const std::vector<world::Polygon> local = near(coast, x0, y0, x1, y1);
  for (int cy = 0; cy < n; ++cy)
    for (int cx = 0; cx < n; ++cx) {
      double x, y;
      cell_world(src, cx + ((cy & 1) ? 0.5 : 0.0), cy, &x, &y);
      // The stride is TAC_GRID even on a smaller map, whose unused cells stay 0. build_map indexes
      // the same way.
      land[static_cast<std::size_t>(cy * TAC_GRID + cx)] = on_land(local, x, y) ? 1 : 0;
    }
  // Edits come after the coastline and in source order, so a later one overrides an earlier one
  // where they overlap. Parts of a rectangle outside the map are skipped.
  for (const ScnSource::Edit& e : src.edits)
    for (int y = std::min(e.y1, e.y2); y <= std::max(e.y1, e.y2); ++y)
      for (int x = std::min(e.x1, e.x2); x <= std::max(e.x1, e.x2); ++x)
        if (x >= 0 && y >= 0 && x < n && y < n) land[static_cast<std::size_t>(y * TAC_GRID + x)] = e.land ? 1 : 0;
  return land;
}

// The same seed and keep give the same map. Each draw advances one shared state, so adding,
// removing or reordering calls to next() changes everything drawn after them.
std::vector<std::uint8_t> campaign_land(int seed, int keep) {
  std::vector<std::uint8_t> land(TAC_CELLS, 0);
  const int n = 48;
  const int starts[9][2] = {{n - 1, n / 2}, {n - 1, 0}, {n / 2, 0}, {0, 0}, {0, n / 2},
                            {0, n - 1}, {n / 2, n - 1}, {n - 1, n - 1}, {n / 2, n / 2}};
  auto free_of_starts = [&](int x, int y) {
    for (const auto& s : starts)
      if (hex_distance(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(s[0]),
                       static_cast<std::uint16_t>(s[1])) < keep)
        return false;
    return true;
  };
  unsigned r = static_cast<unsigned>(seed) * 2654435761u + 12345u;
  auto next = [&] {
    // Unsigned arithmetic wraps by definition, which the generator depends on. The result uses the
    // upper bits and lies between 0 and 32767.
    r = r * 1103515245u + 12345u;
    return (r >> 16) & 0x7FFF;
  };
  // A handful of islands, each a blob of a few cells.
  for (int isl = 0; isl < 6; ++isl) {
    int x = static_cast<int>(next() % n), y = static_cast<int>(next() % n);
    // Between 3 and 8 steps of a random walk. An island can end up smaller, because the walk may
    // revisit cells or cross the kept-free zones, where it moves on without setting land.
    const int cells = 3 + static_cast<int>(next() % 6);
    for (int c = 0; c < cells; ++c) {
      if (x >= 0 && y >= 0 && x < n && y < n && free_of_starts(x, y)) land[static_cast<std::size_t>(y * TAC_GRID + x)] = 1;
      int nx, ny;
      // A step off the map leaves the position as it was, and the next round draws a new
      // direction.
      if (tac_neighbour(x, y, static_cast<int>(next() % 6), n, &nx, &ny)) x = nx, y = ny;
    }
  }
  return land;
}

bool build_map(const ScnSource& src, const std::vector<std::uint8_t>& land, const TAC_SLOT* air, const TAC_SLOT* ship,
               const TAC_SLOT* subm, const UnitTables& tables, const std::vector<TAC_ONESHIP>& ships, TAC_MAP_FILE* out,
               std::string* error) {
  // Blanks the image before anything is filled in. On a later error, *out keeps the header,
  // terrain and units written so far, so it is usable only when the function returns true.
  tac_map_blank(*out, src.size_index);
  TAC_HEADER& h = out->header;
  // Copies at most the field's size, so a title that fills it has no terminating zero.
  std::memcpy(h.title, src.title.data(), std::min(src.title.size(), sizeof h.title));
  for (int i = 0; i < 3; ++i) std::memcpy(h.desc[i], src.desc[i].data(), std::min<std::size_t>(src.desc[i].size(), 50));
  h.size_index = static_cast<u8>(src.size_index);
  h.scn_no = static_cast<u8>(src.number);
  h.fill = 0;
  const int n = tac_cols(src.size_index);
  for (int y = 0; y < TAC_GRID; ++y)
    for (int x = 0; x < TAC_GRID; ++x) {
      TAC_CELL& c = out->cell[y * TAC_GRID + x];
      // On a map smaller than the grid, cells outside it get neither land nor sea. The test also
      // comes before the lookup in land.
      const bool on = x < n && y < n;
      const bool is_land = on && land[static_cast<std::size_t>(y * TAC_GRID + x)];
      c.kind = is_land ? 1 : 0;
      c.sea = on && !is_land ? 1 : 0;
      c.area = 0;
    }
  // Units take slots in source order from 0, and the error messages count them the same way.
  int slot = 0;
  for (const ScnUnit& su : src.units) {
    const std::string where = "unit " + std::to_string(slot) + ": ";
    if (slot >= TAC_UNIT_PLAY) {
      *error = "more than 200 units";
      return false;
    }
    if (su.x < 0 || su.y < 0 || su.x >= n || su.y >= n) {
      *error = where + "cell off the map";
      return false;
    }
    // Only ships and submarines are held to sea cells; an air group may start over land. Hand
    // edits count here, as they are already part of the terrain.
    if (su.kind != ScnUnit::kAir && land[static_cast<std::size_t>(su.y * TAC_GRID + su.x)]) {
      *error = where + "ships on land at " + std::to_string(su.x) + "," + std::to_string(su.y);
      return false;
    }
    TAC_UNIT& u = out->unit[slot];
    tac_unit_clear(u);
    u.self = static_cast<u16>(slot);
    u.set_side(su.side);
    u.set_facing(su.facing);
    u.target = -1;
    u.set_move_type(1);
    u.set_role(su.side);
    u.set_stance(6);
    u.set_code(static_cast<unsigned>(su.code));
    // The computer commands the Allied side; the player's units wait for orders.
    u.state = static_cast<u8>((u.state & 0xF0) | (su.side ? static_cast<unsigned>(SB_AUTO) : 0u));
    if (su.kind == ScnUnit::kAir) {
      const AC_TYPE& a = tables.ac[static_cast<std::size_t>(su.side * AC_TYPE_MAX + su.type)];
      if (!a.get_in_use()) {
        *error = where + "aircraft type " + std::to_string(su.type) + " is not in use";
        return false;
      }
      u.type = static_cast<u16>(0x200 + a.get_category());
      u.set_layer(5);
      u.skill = static_cast<u8>(su.skill);
      u.crew = static_cast<u8>(a.get_crew_group());
      std::memcpy(u.name, a.name, std::min(sizeof u.name - 1, strnlen(a.name, sizeof a.name)));
      TAC_SLOT& s = u.slot[0];
      s = air[su.side * 100 + su.type];
      // Has to be read before the count overwrites strength below. For a heavy bomber group of 12,
      // strength and full become 12 and one becomes 24.
      const int one = std::max<int>(1, s.strength);
      s.unit = -1;
      s.member = 0;
      s.index = static_cast<i16>(su.side * 100 + su.type);
      // A map file counts an air group in aircraft; the load multiplies
      // the count by the strength of one aircraft.
      s.strength = s.full = static_cast<u16>(su.count);
      s.one = static_cast<u16>(one);
      u.start_strength[0] = s.strength;
    } else {
      const bool sub = su.kind == ScnUnit::kSubm;
      if (su.ships.empty()) {
        *error = where + "no ship";
        return false;
      }
      // -1 means no ship seen yet. The first ship sets the unit's group, crew value and name, and
      // every later ship must belong to the same group.
      int group = -1;
      for (std::size_t j = 0; j < su.ships.size(); ++j) {
        const TAC_ONESHIP& os = ships[static_cast<std::size_t>(su.side * SHIP_MAX + su.ships[j])];
        const int kind = os.bits & 7, cls = (os.bits >> 3) & 0x7F;
        if (kind == 7 || (kind == KIND_SUBMARINE) != sub) {
          *error = where + "ship slot " + std::to_string(su.ships[j]) + (kind == 7 ? " is empty" : " is of the other kind");
          return false;
        }
        // Submarine classes have no ship type, so they use 13, one past the highest row of
        // kShipTune.
        int type = 13;
        if (!sub) {
          const SHIP_CLASS& k = tables.ship[static_cast<std::size_t>(su.side * SHIP_CLASS_MAX + cls)];
          if (!k.get_exists()) {
            *error = where + "class " + std::to_string(cls) + " does not exist";
            return false;
          }
          type = static_cast<int>(k.get_ship_type());
        }
        const int code = tac_ship_group(type);
        if (group < 0) {
          group = code;
          u.crew = static_cast<u8>(type);
          std::memcpy(u.name, os.name, sizeof u.name - 1);
        } else if (code != group) {
          *error = where + "ships of different groups in one unit";
          return false;
        }
        TAC_SLOT& s = u.slot[j];
        // The strides must match the tables' layout, side 0 first with 90 ship or 30 submarine
        // classes: side 1, class 4 is ship[94] or subm[34].
        s = sub ? subm[su.side * 30 + cls] : ship[su.side * 90 + cls];
        s.unit = -1;
        s.member = -1;
        s.index = static_cast<i16>(su.side * SHIP_MAX + su.ships[j]);
        s.full = s.strength;
        u.start_strength[j] = s.strength;
      }
      u.type = static_cast<u16>(group);
      u.set_layer(2);
    }
    // Called once the slots are filled, since the unit is all it is given to work from.
    tac_move_interval_calc(u);
    u.x = static_cast<i16>(su.x);
    u.y = static_cast<i16>(su.y);
    ++slot;
  }
  return true;
}

// ---- the briefing pictures' areas ---------------------------------------------------------------

Area title_area(const ScnSource& src) {
  // With 48 columns of 10 km, half is 720, so the area is 1440 km wide and 1440 * 450 / 800 = 810
  // km high.
  const tools::WorldPoint c = tools::project(src.lat, src.lon);
  const double half = 1.5 * tac_cols(src.size_index) * src.cell_km;
  return {c.x - half, c.y - half * 450 / 800, c.x + half, c.y + half * 450 / 800};
}

Area situation_area(const ScnSource& src) {
  const int n = tac_cols(src.size_index);
  double x0, y0, x1, y1;
  // From the west edge of column 0 to the east edge of the last cell in the shifted odd rows. With
  // 48 columns of 10 km that is -240 to 245 around the centre, a span of 485 km.
  cell_world(src, -0.5, -0.5, &x0, &y0);
  cell_world(src, n, n, &x1, &y1);
  // Square on the screen: the rows span 0.75 of the columns.
  const double span = x1 - x0, cy = (y0 + y1) / 2;
  // The rows fill only three quarters of the span, so the box is widened equally above and below
  // their middle.
  return {x0, cy - span / 2, x1, cy + span / 2};
}

std::vector<std::string> area_land(const std::vector<world::Polygon>& coast, const Area& a, int w, int h) {
  // Filtering once here spares each of the w * h samples a pass over the whole coastline.
  const std::vector<world::Polygon> local = near(coast, a.x0, a.y0, a.x1, a.y1);
  std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (on_land(local, a.x0 + (x + 0.5) * (a.x1 - a.x0) / w, a.y0 + (y + 0.5) * (a.y1 - a.y0) / h))
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
  return rows;
}

void area_point(const ScnSource& src, const ScnUnit& u, const Area& a, double* fx, double* fy) {
  double wx, wy;
  // Needs the same odd-row shift as scenario_land, or the mark would sit half a cell off its
  // terrain. In the 48-column, 10 km situation area, a unit at 0,1 lies 10 km from the left edge,
  // so *fx is 10 / 485, about 0.02.
  cell_world(src, u.x + ((u.y & 1) ? 0.5 : 0.0), u.y, &wx, &wy);
  *fx = (wx - a.x0) / (a.x1 - a.x0);
  *fy = (wy - a.y0) / (a.y1 - a.y0);
}

}  // namespace tactool
