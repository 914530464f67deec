// Fixtures of the tactical game: unit templates, TacOneShip.dat and the
// fixed-name campaign files, and a sea map with islands, written with the
// game's own codec writers into a TempProgram folder.
//
//   testsupport::TempProgram prog;
//   tacfx::write_unit_files(prog);          // templates and the six files
//   auto map = tacfx::sea_map(0);           // 32 x 32, islands
//   tacfx::write_map(prog, "tactics/map/", 1, *map);
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "tac_files.h"
#include "tac_records.h"
#include "temp_program.h"

namespace tacfx {

inline std::string bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

inline TAC_WEAPON weapon(int power, int acc, int reach, int uses, int reload) {
  TAC_WEAPON w{};
  w.power = static_cast<u16>(power);
  w.accuracy = static_cast<u8>(acc);
  w.reach = static_cast<u8>(reach);
  w.uses = static_cast<u16>(uses);
  w.reload = static_cast<u8>(reload);
  return w;
}

inline TAC_SLOT tmpl(int strength, std::initializer_list<int> def, int interval, std::initializer_list<TAC_WEAPON> ws) {
  TAC_SLOT t{};
  t.unit = t.member = t.index = -1;
  t.strength = static_cast<u16>(strength);
  int k = 0;
  for (int d : def) t.defence[k++] = static_cast<u16>(d);
  t.move_interval = static_cast<u8>(interval);
  k = 0;
  for (const TAC_WEAPON& w : ws) t.weapon[k++] = w;
  return t;
}

struct UnitFiles {
  TAC_SLOT air[TAC_AIR_TMPL]{};
  TAC_SLOT ship[TAC_SHIP_TMPL]{};
  TAC_SLOT subm[TAC_SUBM_TMPL]{};
};

// Aircraft type 0 a fighter, 1 a torpedo bomber; ship class 0 a destroyer,
// 1 a cruiser, 2 a carrier; submarine class 0. The same for both sides.
inline std::unique_ptr<UnitFiles> unit_templates() {
  auto f = std::make_unique<UnitFiles>();
  for (int s = 0; s < 2; ++s) {
    f->air[s * 100 + 0] = tmpl(10, {3, 3, 1, 1}, 1, {weapon(12, 60, 1, 8, 1), weapon(14, 60, 1, 8, 1), weapon(0, 0, 0, 0, 0), weapon(0, 0, 0, 0, 0)});
    f->air[s * 100 + 1] = tmpl(12, {1, 2, 1, 1}, 1, {weapon(3, 30, 1, 4, 2), weapon(3, 30, 1, 4, 2), weapon(60, 55, 1, 1, 9), weapon(0, 0, 0, 0, 0)});
    f->ship[s * 90 + 0] = tmpl(100, {4, 4, 6, 6}, 2, {weapon(20, 40, 2, 20, 1), weapon(20, 40, 2, 20, 1), weapon(60, 50, 3, 12, 2), weapon(30, 50, 1, 6, 2)});
    f->ship[s * 90 + 1] = tmpl(200, {6, 6, 12, 20}, 2, {weapon(30, 45, 2, 24, 1), weapon(30, 45, 2, 24, 1), weapon(110, 55, 4, 14, 2), weapon(0, 0, 0, 0, 0)});
    f->ship[s * 90 + 2] = tmpl(300, {5, 5, 8, 10}, 3, {weapon(25, 40, 2, 20, 1), weapon(25, 40, 2, 20, 1), weapon(0, 0, 0, 0, 0), weapon(0, 0, 0, 0, 0)});
    f->subm[s * 30 + 0] = tmpl(50, {0, 2, 4, 4}, 3, {weapon(0, 0, 0, 0, 0), weapon(0, 0, 0, 0, 0), weapon(240, 60, 5, 4, 6), weapon(0, 0, 0, 0, 0)});
  }
  return f;
}

// Ship kind and class for a TacOneShip entry.
inline TAC_ONESHIP oneship(const char* name, int kind, int cls) {
  TAC_ONESHIP r{};
  std::memcpy(r.name, name, std::min(std::strlen(name), sizeof r.name - 1));
  r.bits = static_cast<u16>((kind & 7) | (cls & 0x7F) << 3);
  return r;
}

// The three template files, TacOneShip.dat (ships 0-9 of each side
// destroyers, 10-11 cruisers, 12 a carrier, 20-23 submarines) and the five
// fixed-name campaign files.
inline void write_unit_files(const testsupport::TempProgram& prog) {
  auto f = unit_templates();
  std::vector<std::uint8_t> out;
  tac_templates_encode(f->air, TAC_AIR_TMPL, out);
  prog.write("tactics/TacAir.dat", bytes(out));
  tac_templates_encode(f->ship, TAC_SHIP_TMPL, out);
  prog.write("tactics/TacShipClas.dat", bytes(out));
  tac_templates_encode(f->subm, TAC_SUBM_TMPL, out);
  prog.write("tactics/TacSubmClas.dat", bytes(out));

  std::vector<TAC_ONESHIP> ships(SIDES * SHIP_MAX, oneship("", 7, 0));
  for (int s = 0; s < 2; ++s) {
    char name[21];
    for (int i = 0; i < 10; ++i) {
      std::snprintf(name, sizeof name, "%s-DD%d", s ? "AL" : "JP", i);
      ships[s * SHIP_MAX + i] = oneship(name, KIND_WARSHIP, 0);
    }
    ships[s * SHIP_MAX + 10] = oneship(s ? "AL-CA0" : "JP-CA0", KIND_WARSHIP, 1);
    ships[s * SHIP_MAX + 11] = oneship(s ? "AL-CA1" : "JP-CA1", KIND_WARSHIP, 1);
    ships[s * SHIP_MAX + 12] = oneship(s ? "AL-CV0" : "JP-CV0", KIND_CARRIER, 2);
    for (int i = 20; i < 24; ++i) ships[s * SHIP_MAX + i] = oneship(s ? "AL-SS" : "JP-SS", KIND_SUBMARINE, 0);
  }
  tac_oneship_encode(ships.data(), out);
  prog.write("tactics/TacOneShip.dat", bytes(out));

  std::vector<AC_TYPE> ac(2 * AC_TYPE_MAX);
  std::vector<SHIP_CLASS> cls(2 * SHIP_CLASS_MAX);
  std::vector<SUBM_CLASS> scls(2 * SUBM_CLASS_MAX);
  std::vector<CLASS_DOC> sdoc(2 * SHIP_CLASS_MAX), bdoc(2 * SUBM_CLASS_MAX);
  for (auto& d : sdoc) d.used = -1;
  for (auto& d : bdoc) d.used = -1;
  for (int s = 0; s < 2; ++s) {
    AC_TYPE& a0 = ac[s * AC_TYPE_MAX + 0];
    a0.set_in_use(1);
    a0.set_category(0);
    std::strcpy(a0.name, "FIGHTER");
    AC_TYPE& a1 = ac[s * AC_TYPE_MAX + 1];
    a1.set_in_use(1);
    a1.set_category(3);
    a1.set_crew_group(1);
    std::strcpy(a1.name, "TORPEDO");
    const int types[3] = {TYPE_DESTROYER, TYPE_HEAVY_CRUISER, TYPE_CARRIER};
    const int sizes[3] = {100, 300, 500};
    for (int c = 0; c < 3; ++c) {
      SHIP_CLASS& k = cls[s * SHIP_CLASS_MAX + c];
      k.set_exists(1);
      k.set_ship_type(types[c]);
      k.size = static_cast<i16>(sizes[c]);
      sdoc[s * SHIP_CLASS_MAX + c].used = 1;
    }
    scls[s * SUBM_CLASS_MAX].size = 60;
    bdoc[s * SUBM_CLASS_MAX].used = 1;
  }
  auto raw = [](const auto& v) {
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof v[0]);
  };
  prog.write("Ac_00.dat", raw(ac));
  prog.write("Ship_00.dat", raw(cls));
  prog.write("Subm_00.dat", raw(scls));
  prog.write("Shipd_00.dat", raw(sdoc));
  prog.write("Submd_00.dat", raw(bdoc));
}

// A sea map: every cell water but two islands, one west and one east of
// the centre.
inline std::unique_ptr<TAC_MAP_FILE> sea_map(int size_index, int scn_no = 0) {
  auto m = std::make_unique<TAC_MAP_FILE>();
  tac_map_blank(*m, size_index);
  m->header.scn_no = static_cast<u8>(scn_no);
  std::strcpy(m->header.title, "TEST SEA");
  const int n = size_index ? 48 : 32;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      TAC_CELL& c = m->cell[y * 48 + x];
      c.sea = 1;
      c.area = 0;
      const bool island = (x >= n / 4 - 1 && x <= n / 4 && y >= n / 2 - 2 && y <= n / 2 + 1) ||
                          (x >= 3 * n / 4 && x <= 3 * n / 4 + 1 && y >= n / 2 - 4 && y <= n / 2 - 2);
      if (island) c.sea = 0, c.kind = 1;
    }
  return m;
}

// A unit of a map file at a cell, facing 0-5 as the file holds it.
inline TAC_UNIT& map_unit(TAC_MAP_FILE& m, int slot, unsigned type, int side, int x, int y, int facing = 0) {
  TAC_UNIT& u = m.unit[slot];
  u.type = static_cast<u16>(type);
  u.set_side(side);
  u.set_facing(facing);
  u.x = static_cast<i16>(x);
  u.y = static_cast<i16>(y);
  u.set_layer(type >> 8 == 2 ? 5 : 2);
  u.set_code(0);
  return u;
}

// The tests' scenario 7: destroyers, a cruiser, a submarine and an air group
// of the Japanese side in the west, two Allied ships and an air group in
// the east, on the sea map with its two islands.
inline std::unique_ptr<TAC_MAP_FILE> scenario7_map() {
  auto scn = sea_map(0, 7);
  map_unit(*scn, 0, 0x401, 0, 4, 10, 0).slot[0].index = 0;
  scn->unit[0].slot[1].index = 1;
  map_unit(*scn, 1, 0x400, 0, 4, 12, 0).slot[0].index = 10;
  map_unit(*scn, 2, 0x800, 0, 10, 16, 0).slot[0].index = 20;
  TAC_UNIT& air = map_unit(*scn, 3, 0x200, 0, 2, 18, 0);
  air.slot[0].index = 1;
  air.slot[0].strength = 10;
  air.crew = 1;
  map_unit(*scn, 4, 0x401, 1, 26, 10, 3).slot[0].index = 1200 + 1;
  scn->unit[4].slot[1].index = 1200 + 2;
  map_unit(*scn, 5, 0x402, 1, 27, 14, 3).slot[0].index = 1200 + 12;
  TAC_UNIT& cap = map_unit(*scn, 6, 0x200, 1, 28, 12, 3);
  cap.slot[0].index = 100;
  cap.slot[0].strength = 8;
  return scn;
}

inline void write_map(const testsupport::TempProgram& prog, const std::string& folder, int no, const TAC_MAP_FILE& m) {
  std::vector<std::uint8_t> out;
  tac_map_encode(m, out);
  char name[16];
  std::snprintf(name, sizeof name, "%03d.ddm", no);
  prog.write(folder + name, bytes(out));
}

}  // namespace tacfx
