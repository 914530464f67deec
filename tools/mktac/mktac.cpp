// mktac: the tactical game's content into the game folder.
//
//   mktac <content/tactics> <game folder> <coast.txt>
//       the unit templates from scenario 00's side files in the game folder,
//       TacOneShip.dat, the scenario maps, the campaign battle maps and the
//       briefings under <game>/tactics/ (their pictures are rendered)
//   mktac --balance <game folder> [seeds [scenario]]
//       plays every scenario computer against computer over the seeds
//       (20 by default) and prints each side's losses and the result of
//       each; with a scenario number only that one, with its transcripts
//   mktac --land <content/tactics> <coast.txt> <out.txt>
//       the land of the maps and of the briefing pictures as text, which
//       those pictures are rendered from (content/render/scenes/tactical_land.txt)
//   mktac --terrain <content/tactics> <coast.txt> <number>
//       prints a scenario's terrain and units as text, for placing units
//
// content/tactics/README.md gives the formats.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "platform/host.h"
#include "platform/frontend.h"
#include "random.h"
#include "tac_battle.h"
#include "tac_content.h"
#include "tac_data.h"
#include "tac_files.h"
#include "tac_hex.h"
#include "tac_session.h"
#include "tac_unit.h"
#include "text_conv.h"
#include "world_map.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& what) {
  std::fprintf(stderr, "mktac: %s\n", what.c_str());
  return 1;
}

bool slurp(const fs::path& p, std::string* out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  *out = s.str();
  return true;
}

bool put(const fs::path& p, const std::vector<std::uint8_t>& bytes, std::string* error) {
  return tools::write_file_atomic(p.string(), bytes, error);
}

std::vector<std::uint8_t> raw(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return std::vector<std::uint8_t>(b, b + n);
}

std::string num3(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

// One map the build writes: a scenario's (folder "scnmap") or a campaign
// battle map's ("map"), its source and its terrain.
struct MapSource {
  std::string folder;
  int no = 0;
  std::string where;  // for messages
  tactool::ScnSource s;
  std::vector<std::uint8_t> land;
};

// Every map, the scenarios first: their terrain from the coastline and the
// hand edits; the campaign's battle maps open sea with islands kept off the
// start cells.
bool map_sources(const fs::path& src, const std::vector<world::Polygon>& coast, std::vector<MapSource>* out,
                 std::string* error) {
  out->clear();
  for (int no = 0; no < 16; ++no) {
    const fs::path file = src / "scenarios" / (num3(no) + ".txt");
    if (!fs::exists(file)) continue;
    MapSource m;
    m.folder = "scnmap";
    m.no = no;
    m.where = file.string();
    std::string text;
    if (!slurp(file, &text)) {
      *error = m.where + ": cannot be read";
      return false;
    }
    if (!tactool::parse_scenario(text, &m.s, error)) {
      *error = m.where + ": " + *error;
      return false;
    }
    if (m.s.number != no) {
      *error = m.where + ": its number is " + std::to_string(m.s.number);
      return false;
    }
    m.land = tactool::scenario_land(m.s, coast);
    out->push_back(std::move(m));
  }
  for (int no : {0, 200, 201, 202, 203}) {
    MapSource m;
    m.folder = "map";
    m.no = no;
    m.where = "battle map " + num3(no);
    m.s.number = 0;
    m.s.size_index = 1;
    m.s.title = "海域";
    m.land = tactool::campaign_land(no + 1, 10);
    out->push_back(std::move(m));
  }
  return true;
}

// The land of every rendered tactical picture as text (tools/mkscenes.py
// reads it): per map a line "map <folder>/<number> <cells>" and a row per
// cell row, '#' land and '.' sea; per briefing picture a line "area
// <picture> <columns> <rows>" and its rows of samples; after a situation
// map's area a line "unit <side> air|ships <x> <y>" per unit, 0-1 across
// the area.
int land_table(const fs::path& src, const fs::path& coast_file, const fs::path& out_file) {
  std::string error;
  std::vector<world::Polygon> coast;
  if (!world::read_coast(coast_file.string(), &coast, &error)) return fail(error);
  std::vector<MapSource> list;
  if (!map_sources(src, coast, &list, &error)) return fail(error);
  std::string text =
      "# The land of the rendered tactical pictures, written by `mktac --land` from content/tactics/:\n"
      "# \"map <folder>/<number> <cells>\" and a row per cell row, # land, . sea; \"area <picture>\n"
      "# <columns> <rows>\" and its samples; \"unit <side> air|ships <x> <y>\", 0-1 across the area.\n";
  char line[96];
  for (const MapSource& m : list) {
    const int n = tac_cols(m.s.size_index);
    std::snprintf(line, sizeof line, "map tactics/%s/%s %d\n", m.folder.c_str(), num3(m.no).c_str(), n);
    text += line;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) text += m.land[static_cast<std::size_t>(y * TAC_GRID + x)] ? '#' : '.';
      text += '\n';
    }
  }
  // The briefing pictures' areas, a sample every 10 pixels of the picture:
  // the title picture's, and the situation map's with its units.
  for (const MapSource& m : list) {
    if (m.folder != "scnmap") continue;
    const struct {
      const char* suffix;
      tactool::Area area;
      int w, h;
    } areas[] = {{"t", tactool::title_area(m.s), 80, 45}, {"m", tactool::situation_area(m.s), 54, 54}};
    for (const auto& a : areas) {
      std::snprintf(line, sizeof line, "area tactics/scnmap/scn/%s%s %d %d\n", num3(m.no).c_str(), a.suffix, a.w, a.h);
      text += line;
      for (const std::string& row : tactool::area_land(coast, a.area, a.w, a.h)) text += row + '\n';
    }
    for (const tactool::ScnUnit& u : m.s.units) {
      double fx, fy;
      tactool::area_point(m.s, u, areas[1].area, &fx, &fy);
      std::snprintf(line, sizeof line, "unit %d %s %.4f %.4f\n", u.side, u.kind == tactool::ScnUnit::kAir ? "air" : "ships",
                    fx, fy);
      text += line;
    }
  }
  return put(out_file, raw(text.data(), text.size()), &error) ? 0 : fail(error);
}

int build(const fs::path& src, const fs::path& game, const fs::path& coast_file) {
  std::string error;
  tactool::UnitTables tables;
  if (!tactool::read_tables(game.string(), "00", &tables, &error)) return fail(error);
  static TAC_SLOT air[TAC_AIR_TMPL], ship[TAC_SHIP_TMPL], subm[TAC_SUBM_TMPL];
  tactool::air_templates(tables.ac.data(), air);
  tactool::ship_templates(tables.ship.data(), ship);
  tactool::subm_templates(tables.subm.data(), subm);
  const fs::path out = game / "tactics";
  std::vector<std::uint8_t> bytes;
  tac_templates_encode(air, TAC_AIR_TMPL, bytes);
  if (!put(out / "TacAir.dat", bytes, &error)) return fail(error);
  tac_templates_encode(ship, TAC_SHIP_TMPL, bytes);
  if (!put(out / "TacShipClas.dat", bytes, &error)) return fail(error);
  tac_templates_encode(subm, TAC_SUBM_TMPL, bytes);
  if (!put(out / "TacSubmClas.dat", bytes, &error)) return fail(error);

  std::string text;
  if (!slurp(src / "ships.tsv", &text)) return fail((src / "ships.tsv").string() + ": cannot be read");
  std::vector<TAC_ONESHIP> ships;
  if (!tactool::parse_ships(text, &ships, &error)) return fail("ships.tsv: " + error);
  tac_oneship_encode(ships.data(), bytes);
  if (!put(out / "TacOneShip.dat", bytes, &error)) return fail(error);

  std::vector<world::Polygon> coast;
  if (!world::read_coast(coast_file.string(), &coast, &error)) return fail(error);

  std::vector<MapSource> list;
  if (!map_sources(src, coast, &list, &error)) return fail(error);
  auto map = std::make_unique<TAC_MAP_FILE>();
  int count = 0;
  for (const MapSource& m : list) {
    if (!tactool::build_map(m.s, m.land, air, ship, subm, tables, ships, map.get(), &error))
      return fail(m.where + ": " + error);
    tac_map_encode(*map, bytes);
    const std::string name = num3(m.no) + ".ddm";
    TacFileError err;
    if (!tac_map_check(bytes.data(), bytes.size(), name.c_str(), &err)) return fail(err.text());
    if (!put(out / m.folder / name, bytes, &error)) return fail(error);
    if (m.folder != "scnmap") continue;
    // A scenario's briefing (its pictures are rendered).
    const fs::path scn = out / "scnmap" / "scn";
    const fs::path brief = src / "briefings" / (num3(m.no) + ".txt");
    std::string script;
    if (!slurp(brief, &text) || !tools::utf8_to_cp932(text, &script))
      return fail(brief.string() + ": missing or not CP932 text");
    if (!put(scn / (num3(m.no) + ".dat"), raw(script.data(), script.size()), &error)) return fail(error);
    ++count;
  }
  std::printf("mktac: templates, %d scenarios and %d battle maps written\n", count,
              static_cast<int>(list.size()) - count);
  return 0;
}

// What one side lost in a battle: ships sunk and damaged of those it
// brought, aircraft lost of those it brought.
struct SideLoss {
  int ships = 0, sunk = 0, damaged = 0, aircraft = 0, shot_down = 0;
};

SideLoss side_loss(int side) {
  SideLoss l;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT& u = *tac_unit(i);
    if (!u.type || static_cast<int>(u.side()) != side) continue;
    if (u.kind() == TK_AIR) {
      // Aircraft lost as the campaign would count them: a damaged one flies on.
      const TAC_SLOT& sl = u.slot[0];
      const int one = std::max<int>(1, sl.one);
      l.aircraft += sl.full / one;
      l.shot_down += (sl.full - sl.strength) / one;
    } else if (u.kind() == TK_SHIP || u.kind() == TK_SUBM) {
      for (int j = 0; j < TAC_SUB_MAX; ++j) {
        const TAC_SLOT& sl = u.slot[j];
        if (!tac_slot_occupied(sl)) continue;
        ++l.ships;
        if (sl.strength == 0) ++l.sunk;
        else if (sl.strength < u.start_strength[j]) ++l.damaged;
      }
    }
  }
  return l;
}

std::string loss_text(const SideLoss& l) {
  char b[64];
  std::snprintf(b, sizeof b, "%2d/%-2d %2d  %3d/%-3d", l.sunk, l.ships, l.damaged, l.shot_down, l.aircraft);
  return b;
}

// The transcript of a battle on the standard output.
class Transcript : public TacEvents {
 public:
  void line(const std::string& text) override {
    std::string utf8;
    tools::cp932_to_utf8(text, &utf8);
    std::printf("    %s\n", utf8.c_str());
  }
};

// Every scenario, or only `only` with its transcripts.
int balance(const fs::path& game, int seeds, int only) {
  platform::install_headless();
  // The game's paths are the program folder's: the game folder it is, and
  // the progress file it writes is put back as it was.
  platform::set_program_path((fs::absolute(game) / "morvel4").string());
  fs::current_path(game);
  std::string progress;
  const bool had_progress = slurp(game / "tactics" / "system.dat", &progress);
  // Per side: ships sunk / brought, damaged, aircraft lost / brought; the
  // Allied loss in per cent is what the result thresholds judge.
  std::printf("scn seed steps | Japanese: sunk dmg  aircraft | Allied: sunk dmg  aircraft | loss%%  result\n");
  Transcript transcript;
  for (int no = 0; no < 16; ++no) {
    if (only >= 0 && no != only) continue;
    int jp_sunk = 0, al_sunk = 0, wins = 0;
    for (int seed = 0; seed < seeds; ++seed) {
      kv::srand(static_cast<unsigned>(seed + 1));
      tac_program().reset();
      TAC_LAUNCH l{};
      l.kind = 0;
      l.map_no = no;
      l.map_switch = 3;
      int code = 0;
      if (only >= 0) tac_session().events = &transcript;
      if (!tac_battle_headless(l, true, &code)) return fail("scenario " + std::to_string(no) + ": " + tac_setup_error());
      const TacSession& s = tac_session();
      const int left = tac_strength_sum(false);
      const int loss = s.strength[0] ? 100 - left * 100 / s.strength[0] : 0;
      const SideLoss jp = side_loss(0), al = side_loss(1);
      jp_sunk += jp.sunk, al_sunk += al.sunk, wins += code >= 3;
      std::string word;
      tools::cp932_to_utf8(tac_result_word(code), &word);
      std::printf("%3d %4d %5d | %s | %s | %4d  %s\n", no, seed, s.clock.step_count, loss_text(jp).c_str(),
                  loss_text(al).c_str(), loss, word.c_str());
      tac_session_reset();
    }
    std::printf("%3d total: Japanese ships sunk %d, Allied ships sunk %d, won %d of %d\n", no, jp_sunk, al_sunk, wins,
                seeds);
  }
  std::error_code ec;
  if (had_progress) {
    std::string error;
    put(game / "tactics" / "system.dat", raw(progress.data(), progress.size()), &error);
  } else {
    fs::remove(game / "tactics" / "system.dat", ec);
  }
  return 0;
}

// The terrain of one scenario as text, '#' land, '.' sea, the units as
// a (air), s (ships), u (submarines), in capitals for the Allied side.
int terrain(const fs::path& src, const fs::path& coast_file, int no) {
  std::string text, error;
  const fs::path file = src / "scenarios" / (num3(no) + ".txt");
  tactool::ScnSource s;
  if (!slurp(file, &text) || !tactool::parse_scenario(text, &s, &error)) return fail(file.string() + ": " + error);
  std::vector<world::Polygon> coast;
  if (!world::read_coast(coast_file.string(), &coast, &error)) return fail(error);
  const std::vector<std::uint8_t> land = tactool::scenario_land(s, coast);
  const int n = s.size_index ? 48 : 32;
  std::vector<std::string> rows(static_cast<std::size_t>(n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) rows[static_cast<std::size_t>(y)] += land[static_cast<std::size_t>(y * TAC_GRID + x)] ? '#' : '.';
  for (const tactool::ScnUnit& u : s.units) {
    char c = u.kind == tactool::ScnUnit::kAir ? 'a' : u.kind == tactool::ScnUnit::kShips ? 's' : 'u';
    if (u.side) c = static_cast<char>(c - 32);
    if (u.x >= 0 && u.y >= 0 && u.x < n && u.y < n) rows[static_cast<std::size_t>(u.y)][static_cast<std::size_t>(u.x)] = c;
  }
  for (int y = 0; y < n; ++y) std::printf("%2d %s%s\n", y, (y & 1) ? " " : "", rows[static_cast<std::size_t>(y)].c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--land") == 0) return land_table(argv[2], argv[3], argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "--terrain") == 0) return terrain(argv[2], argv[3], std::atoi(argv[4]));
  if (argc >= 3 && std::strcmp(argv[1], "--balance") == 0)
    return balance(argv[2], argc >= 4 ? std::atoi(argv[3]) : 20, argc >= 5 ? std::atoi(argv[4]) : -1);
  if (argc != 4) {
    std::fprintf(stderr, "usage: mktac <content/tactics> <game folder> <coast.txt>\n"
                         "       mktac --balance <game folder> [seeds [scenario]]\n");
    return 2;
  }
  return build(argv[1], argv[2], argv[3]);
}
