// The tactical game's content, compiled by mktac: the unit templates derived
// by rule from a compiled scenario's aircraft types and ship and submarine
// classes, TacOneShip.dat from its table, the scenario and campaign maps
// with their terrain from the coastline source, the briefings, and the
// land their pictures are rendered from. content/tactics/README.md gives
// the source formats and the rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records.h"
#include "tac_records.h"
#include "world_map.h"

namespace tactool {

// ---- unit templates ------------------------------------------------------------------

// The three template tables, every record filled by the rules below from
// the two sides' tables (side 0 first: 200 types, 180 classes, 60 classes).
void air_templates(const AC_TYPE* types, TAC_SLOT* out);
void ship_templates(const SHIP_CLASS* classes, TAC_SLOT* out);
void subm_templates(const SUBM_CLASS* classes, TAC_SLOT* out);

// The compiled tables of a scenario's side files ("Ac_NN.dat", "Ship_NN.dat",
// "Subm_NN.dat" in `dir`). False with the reason on a missing or short file.
struct UnitTables {
  std::vector<AC_TYPE> ac;        // 200
  std::vector<SHIP_CLASS> ship;   // 180
  std::vector<SUBM_CLASS> subm;   // 60
};
bool read_tables(const std::string& dir, const std::string& nn, UnitTables* t, std::string* error);

// ---- ships -----------------------------------------------------------------------------

// "side slot kind class name" rows (UTF-8 name) into the 2,400 entries of
// TacOneShip.dat; unnamed slots are kind 7.
bool parse_ships(const std::string& text, std::vector<TAC_ONESHIP>* out, std::string* error);

// ---- scenario sources ------------------------------------------------------------------

struct ScnUnit {
  enum Kind { kAir, kShips, kSubm } kind = kShips;
  int side = 0;
  int x = 0, y = 0, facing = 0;  // cell and facing 0-5 as a map file holds them
  int code = 0;                  // target-priority code
  int type = 0, count = 0, skill = 1;  // air groups
  std::vector<int> ships;        // ship slots of the side (TacOneShip), at most 6
};
struct ScnSource {
  int number = -1;
  std::string title;             // CP932 from here on
  std::string desc[3];
  int size_index = 0;
  double lat = 0, lon = 0, cell_km = 10;
  struct Edit {
    bool land;
    int x1, y1, x2, y2;
  };
  std::vector<Edit> edits;
  std::vector<ScnUnit> units;
};
bool parse_scenario(const std::string& utf8, ScnSource* out, std::string* error);

// Land per cell (index y * 48 + x) of the map around the source's centre:
// a cell is land when its centre lies on land of the coastline polygons;
// then the hand edits.
std::vector<std::uint8_t> scenario_land(const ScnSource& src, const std::vector<world::Polygon>& coast);
// The open sea of a campaign battle map (48 x 48): islands from the seed,
// none within `keep` cells of the start cells of codes 1-9.
std::vector<std::uint8_t> campaign_land(int seed, int keep);

// A map image from terrain and units; the units' templates and classes from
// the tables and the ships. False with the reason when a unit names what
// does not exist.
bool build_map(const ScnSource& src, const std::vector<std::uint8_t>& land, const TAC_SLOT* air,
               const TAC_SLOT* ship, const TAC_SLOT* subm, const UnitTables& tables,
               const std::vector<TAC_ONESHIP>& ships, TAC_MAP_FILE* out, std::string* error);

// ---- the briefing pictures' areas ---------------------------------------------------------------

// The maps' pictures and the mini maps, a scenario's briefing pictures (the
// title picture, 800 x 450, and the situation map, 680 x 756 with its
// 540 x 540 map of the battle area) are rendered
// (content/render/scenes/tactical.inc) from the land `mktac --land` writes:
// the maps' terrain, and the coastline sampled over these areas.
struct Area {
  double x0, y0, x1, y1;  // world kilometres
};
// Three times the battle area around its centre, 16:9.
Area title_area(const ScnSource& src);
// The battle area, square.
Area situation_area(const ScnSource& src);
// Land ('#') or sea ('.') at the centres of w x h samples over the area,
// the top row first.
std::vector<std::string> area_land(const std::vector<world::Polygon>& coast, const Area& a, int w, int h);
// Where a unit starts in the area, 0-1 from its left and from its top.
void area_point(const ScnSource& src, const ScnUnit& u, const Area& a, double* fx, double* fy);

// Whether a world point lies on land of the polygons (even-odd).
bool on_land(const std::vector<world::Polygon>& coast, double x, double y);

}  // namespace tactool
