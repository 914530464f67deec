// The tactical game's content as the build wrote it into the game folder:
// exact sizes, scenario numbers, the units' ships, classes and templates,
// the template rules (on the fixture scenario's tables too), the campaign
// maps' start cells, the briefings and their pictures, and every scenario
// played computer against computer to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/win_gdi.h"
#include "random.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"
#include "tac_battle.h"
#include "tac_content.h"
#include "tac_data.h"
#include "tac_deploy.h"
#include "tac_files.h"
#include "tac_hex.h"
#include "tac_intro.h"
#include "tac_session.h"
#include "tac_unit.h"

namespace fs = std::filesystem;

namespace {

// kTac is built from kGame, so kGame has to stay above it: within one translation unit these
// variables are initialised in the order they are defined.
const fs::path kGame(MORVEL_GAME_DIR);
const fs::path kTac = kGame / "tactics";

// Reads the whole file in binary mode, so sizes and offsets match the bytes on disk. A file that
// cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Pads to the three digits the map, picture and briefing files are named with: 7 becomes "007",
// 200 stays "200".
std::string num3(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

// Width and height of a BMP file.
std::pair<int, int> bmp_size(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  // 26 bytes reach just past the height field: in a BMP with the usual info header the width lies
  // at offset 18 and the height at 22, four bytes each. A missing or shorter file returns {0, 0},
  // which equals none of the sizes the tests expect.
  char b[26] = {};
  if (!f.read(b, sizeof b)) return {0, 0};
  std::int32_t w, h;
  std::memcpy(&w, b + 18, 4);
  std::memcpy(&h, b + 22, 4);
  // A negative height marks a BMP stored top row first; its magnitude is still the number of rows.
  return {w, h < 0 ? -h : h};
}

template <class T>
std::vector<T> table(const std::string& bytes) {
  // The bytes are copied straight over the records, so T must be trivially copyable and laid out
  // as in the file. The division rounds down: a partial record at the end is dropped.
  std::vector<T> v(bytes.size() / sizeof(T));
  std::memcpy(v.data(), bytes.data(), v.size() * sizeof(T));
  return v;
}

TEST(TacContent, EveryFileHasItsExactSize) {
  const std::vector<std::pair<std::string, std::size_t>> files = {
      {"TacAir.dat", 23800}, {"TacShipClas.dat", 21420}, {"TacSubmClas.dat", 7140}, {"TacOneShip.dat", 55200}};
  // This overload of file_size throws when the file is missing, so an absent file ends the test
  // with an exception and not with a size mismatch.
  for (const auto& [name, size] : files) EXPECT_EQ(fs::file_size(kTac / name), size) << name;
  for (int no = 0; no < 16; ++no) EXPECT_EQ(fs::file_size(kTac / "scnmap" / (num3(no) + ".ddm")), TAC_MAP_BYTES) << no;
  for (int no : {0, 200, 201, 202, 203}) EXPECT_EQ(fs::file_size(kTac / "map" / (num3(no) + ".ddm")), TAC_MAP_BYTES) << no;
}

// The rules every template keeps.
void expect_template_rules(const TAC_SLOT* t, int n, const char* what, bool submarine) {
  for (int i = 0; i < n; ++i) {
    const TAC_SLOT& s = t[i];
    SCOPED_TRACE(std::string(what) + " " + std::to_string(i));
    EXPECT_GE(+s.strength, 1);
    // An interval of 1 is refused: a template has either 0 or at least 2.
    EXPECT_TRUE(s.move_interval == 0 || s.move_interval >= 2) << +s.move_interval;
    // Weapons 0 and 1 both stand for aircraft targets, so they must carry the same number of uses.
    EXPECT_EQ(+s.weapon[0].uses, +s.weapon[1].uses);
    for (int j = 0; j < 4; ++j) {
      EXPECT_LE(+s.weapon[j].uses, 255);
      // A weapon without power may have a reload of 0; one that can fire needs at least 1.
      if (s.weapon[j].power) {
        EXPECT_GE(+s.weapon[j].reload, 1);
      }
      EXPECT_GE(+s.sound[j], 25);
      EXPECT_LE(+s.sound[j], 35);
    }
    if (submarine) {
      // Weapon 2 is the one used against ships, and a submarine must have it.
      EXPECT_GT(+s.weapon[2].power, 0);
    }
  }
}

TEST(TacContent, TheTemplatesKeepTheirRules) {
  const auto air = table<TAC_SLOT>(slurp(kTac / "TacAir.dat"));
  const auto ship = table<TAC_SLOT>(slurp(kTac / "TacShipClas.dat"));
  const auto subm = table<TAC_SLOT>(slurp(kTac / "TacSubmClas.dat"));
  expect_template_rules(air.data(), TAC_AIR_TMPL, "air", false);
  expect_template_rules(ship.data(), TAC_SHIP_TMPL, "ship", false);
  expect_template_rules(subm.data(), TAC_SUBM_TMPL, "subm", true);
  // An aircraft's weapon 2 is its anti-ship load.
  tactool::UnitTables t;
  std::string error;
  ASSERT_TRUE(tactool::read_tables(kGame.string(), "00", &t, &error)) << error;
  for (int i = 0; i < TAC_AIR_TMPL; ++i) {
    // Template i and aircraft type i share an index across both tables. The template's weapon 2
    // must have power exactly when the load names a weapon and its attack3 is not 0; a load with
    // just one of the two must give no power.
    const EQD& load = t.ac[static_cast<std::size_t>(i)].eqd[2];
    EXPECT_EQ(air[static_cast<std::size_t>(i)].weapon[2].power != 0, load.weapon != 0 && load.attack3 != 0) << i;
  }
}

TEST(TacContent, EveryWeaponSoundsLikeWhatItFires) {
  // The effects by target category (aircraft, aircraft, ships, submarines):
  // 25 guns, 26 machine guns, 27 anti-aircraft fire, 28 bombs, 29 torpedo,
  // 30 depth charges, 31 a dive-bombing run.
  const auto ship = table<TAC_SLOT>(slurp(kTac / "TacShipClas.dat"));
  const auto subm = table<TAC_SLOT>(slurp(kTac / "TacSubmClas.dat"));
  const auto air = table<TAC_SLOT>(slurp(kTac / "TacAir.dat"));
  auto sounds = [](const TAC_SLOT& s) { return std::vector<int>{s.sound[0], s.sound[1], s.sound[2], s.sound[3]}; };
  for (int i = 0; i < TAC_SHIP_TMPL; ++i) EXPECT_EQ(sounds(ship[static_cast<std::size_t>(i)]), (std::vector<int>{27, 27, 25, 30})) << i;
  for (int i = 0; i < TAC_SUBM_TMPL; ++i) EXPECT_EQ(sounds(subm[static_cast<std::size_t>(i)]), (std::vector<int>{27, 27, 29, 29})) << i;
  tactool::UnitTables t;
  std::string error;
  ASSERT_TRUE(tactool::read_tables(kGame.string(), "00", &t, &error)) << error;
  // An aircraft's attack on ships by its category; its guns against
  // aircraft are machine guns.
  const struct {
    // Each row pairs a category with its four expected sounds, in target order. For category 5
    // that is 26 against both kinds of aircraft, 31 against ships and 28 against submarines. An
    // aircraft whose category has no row here is passed over without a check.
    int category;
    std::vector<int> sounds;
  } cases[] = {{0, {26, 26, 26, 26}}, {2, {26, 26, 26, 26}},  {3, {26, 26, 28, 28}},  {4, {26, 26, 28, 28}},
               {5, {26, 26, 31, 28}}, {6, {26, 26, 26, 26}}, {10, {26, 26, 28, 28}}, {12, {26, 26, 29, 28}}};
  std::set<int> seen;
  for (int i = 0; i < TAC_AIR_TMPL; ++i)
    for (const auto& c : cases)
      if (static_cast<int>(t.ac[static_cast<std::size_t>(i)].get_category()) == c.category) {
        EXPECT_EQ(sounds(air[static_cast<std::size_t>(i)]), c.sounds) << "type " << i << ", category " << c.category;
        seen.insert(c.category);
      }
  // Without this the loop above could pass by matching no aircraft at all; these four categories
  // must have turned up at least once.
  for (int c : {0, 3, 5, 12}) EXPECT_TRUE(seen.count(c)) << "no aircraft of category " << c << " to check";
}

TEST(TacContent, TheRulesOnTheFixtureScenarioGiveTheSameTablesTwice) {
  tactool::UnitTables t;
  std::string error;
  ASSERT_TRUE(tactool::read_tables(MORVEL_SCN_FIXTURE_DIR, "FX", &t, &error)) << error;
  // Static storage starts zeroed, so bytes the generators leave alone, padding included, are equal
  // in both copies and the memcmp below compares just what was generated.
  static TAC_SLOT a[2][TAC_AIR_TMPL], s[2][TAC_SHIP_TMPL], b[2][TAC_SUBM_TMPL];
  // Both runs read the same t, so a generator that altered its input tables could also show up as
  // a difference between the copies.
  for (int k = 0; k < 2; ++k) {
    tactool::air_templates(t.ac.data(), a[k]);
    tactool::ship_templates(t.ship.data(), s[k]);
    tactool::subm_templates(t.subm.data(), b[k]);
  }
  EXPECT_EQ(std::memcmp(a[0], a[1], sizeof a[0]), 0);
  EXPECT_EQ(std::memcmp(s[0], s[1], sizeof s[0]), 0);
  EXPECT_EQ(std::memcmp(b[0], b[1], sizeof b[0]), 0);
  expect_template_rules(a[0], TAC_AIR_TMPL, "fixture air", false);
  expect_template_rules(s[0], TAC_SHIP_TMPL, "fixture ship", false);
  expect_template_rules(b[0], TAC_SUBM_TMPL, "fixture subm", true);
  // Strength follows the class's size, the torpedo its figure.
  for (int i = 0; i < TAC_SHIP_TMPL; ++i) EXPECT_EQ(+s[0][i].strength, 100 + 2 * std::max(0, +t.ship[static_cast<std::size_t>(i)].size));
}

TEST(TacContent, ScenarioNumbersAndUnitsNameWhatExists) {
  const auto ships = table<TAC_ONESHIP>(slurp(kTac / "TacOneShip.dat"));
  tactool::UnitTables t;
  std::string error;
  ASSERT_TRUE(tactool::read_tables(kGame.string(), "00", &t, &error)) << error;
  for (int no = 0; no < 16; ++no) {
    SCOPED_TRACE(no);
    const std::string bytes = slurp(kTac / "scnmap" / (num3(no) + ".ddm"));
    // Stops here on a wrong size, since the copy into the map structure below reads a fixed number
    // of bytes from this string.
    ASSERT_EQ(bytes.size(), TAC_MAP_BYTES);
    TacFileError err;
    EXPECT_TRUE(tac_map_check(bytes.data(), bytes.size(), "map", &err)) << err.text();
    auto m = std::make_unique<TAC_MAP_FILE>();
    std::memcpy(m.get(), bytes.data(), sizeof *m);
    // The number stored in the map must agree with the number in its file name.
    EXPECT_EQ(+m->header.scn_no, no);
    int units[2] = {0, 0};
    for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
      const TAC_UNIT& u = m->unit[i];
      if (!u.type) continue;
      ++units[u.side()];
      // An air unit is checked by its slot 0 alone; for the other kinds every slot may hold a
      // ship. A negative index marks an empty slot.
      const int n = u.kind() == TK_AIR ? 1 : TAC_SUB_MAX;
      for (int j = 0; j < n; ++j) {
        const TAC_SLOT& s = u.slot[j];
        if (s.index < 0) continue;
        if (u.kind() == TK_AIR) {
          // The aircraft type is the index modulo 100, and side 1's types follow the AC_TYPE_MAX
          // entries of side 0. Index 203 on side 1 therefore looks up entry AC_TYPE_MAX + 3.
          EXPECT_TRUE(t.ac[static_cast<std::size_t>(u.side() * AC_TYPE_MAX + s.index % 100)].get_in_use()) << i;
          continue;
        }
        const TAC_ONESHIP& os = ships[static_cast<std::size_t>(s.index)];
        // The low three bits hold the kind and the next seven the class: a value of 42 gives kind
        // 2 and class 5.
        const int kind = os.bits & 7, cls = (os.bits >> 3) & 0x7F;
        EXPECT_NE(kind, 7) << i;
        // The class is looked up in the ship table, so this check is limited to surface units; a
        // submarine's class is not looked up here.
        if (u.kind() == TK_SHIP) {
          EXPECT_TRUE(t.ship[static_cast<std::size_t>(u.side() * SHIP_CLASS_MAX + cls)].get_exists()) << i;
        }
        EXPECT_GT(+s.full, 0) << i;
        // Ships stand on sea.
        EXPECT_NE(+m->cell[u.y * TAC_GRID + u.x].sea, 0) << i;
      }
    }
    EXPECT_GT(units[0], 0);
    EXPECT_GT(units[1], 0);
  }
}

TEST(TacContent, PicturesHaveTheirSizes) {
  for (int no = 0; no < 16; ++no) {
    const std::string bytes = slurp(kTac / "scnmap" / (num3(no) + ".ddm"));
    // The size is read as a raw header byte; the cast keeps a value above 127 from turning
    // negative where char is signed.
    const int size = static_cast<unsigned char>(bytes[16 + 174]);
    // The sizes fit cells 48 pixels wide and rows 36 apart, with half a cell added for the shifted
    // rows: 48 cells give 48 * 48 + 24 = 2328 by 48 * 36 + 12 = 1740, and 32 cells give 1560 by
    // 1164.
    const std::pair<int, int> back = size ? std::pair{2328, 1740} : std::pair{1560, 1164};
    EXPECT_EQ(bmp_size(kTac / "scnmap" / "back" / (num3(no) + ".bmp")), back) << no;
    EXPECT_EQ(bmp_size(kTac / "scnmap" / "hq" / (num3(no) + ".bmp")), (std::pair{192, 192})) << no;
    // the briefing's title picture and situation map
    EXPECT_EQ(bmp_size(kTac / "scnmap" / "scn" / (num3(no) + "t.bmp")), (std::pair{800, 450})) << no;
    EXPECT_EQ(bmp_size(kTac / "scnmap" / "scn" / (num3(no) + "m.bmp")), (std::pair{680, 756})) << no;
  }
  for (int no : {0, 200, 201, 202, 203}) {
    EXPECT_EQ(bmp_size(kTac / "map" / "back" / (num3(no) + ".bmp")), (std::pair{2328, 1740})) << no;
    EXPECT_EQ(bmp_size(kTac / "map" / "hq" / (num3(no) + ".bmp")), (std::pair{192, 192})) << no;
  }
  EXPECT_EQ(bmp_size(kTac / "scnmap" / "scn" / "999.bmp"), (std::pair{1024, 768}));
}

TEST(TacContent, BriefingsParseAndNameExistingPictures) {
  for (int no = 0; no < 16; ++no) {
    const std::vector<std::string> lines = tac_intro_parse(slurp(kTac / "scnmap" / "scn" / (num3(no) + ".dat")));
    std::size_t at = 0;
    bool ended = false;
    int pages = 0;
    // The page limit ends the loop even if a page's next position fails to move forward. A
    // briefing whose lines run out before its end mark leaves ended false and fails below.
    while (!ended && at < lines.size() && pages < 100) {
      const TacIntroPage p = tac_intro_page(lines, at);
      if (!p.picture.empty()) {
        EXPECT_TRUE(fs::exists(kTac / "scnmap" / "scn" / (p.picture + ".bmp"))) << p.picture;
      }
      ended = p.ended;
      at = p.next;
      ++pages;
    }
    EXPECT_TRUE(ended) << no;
    EXPECT_GE(pages, 2) << no;
  }
}

// Runs the game on a private copy of its content, with session, program state and campaign cleared
// before each test. The tests load maps by paths relative to the program folder and reset the
// session after each map or scenario.
class TacGameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    fx::empty_campaign();
    tac_session_reset();
    tac_program().reset();
    // The game folder's tactical files and side files in a program folder
    // of the test's own, so that progress and suspend files land there.
    std::error_code ec;
    // Copy errors are collected in ec and not reported here; they surface later, when a test fails
    // to load the file concerned.
    fs::copy(kTac, fs::path(prog.dir()) / "tactics", fs::copy_options::recursive, ec);
    for (const auto& e : fs::directory_iterator(kGame, ec))
      if (e.is_regular_file() && e.path().extension() == ".DAT")
        fs::copy_file(e.path(), fs::path(prog.dir()) / e.path().filename(), ec);
  }
  // A failed ASSERT leaves the test body before its own reset, so the session is cleared here as
  // well.
  void TearDown() override { tac_session_reset(); }
  testsupport::TempProgram prog;
};

TEST_F(TacGameFolder, CampaignMapsKeepTheirStartCellsAtSea) {
  for (int no : {0, 200, 201, 202, 203}) {
    // The order matters: the data is allocated, the units are attached to it, and then the map is
    // loaded into it.
    ASSERT_EQ(tac_data_alloc(), 1) << tac_data_error();
    tac_units_attach();
    TacSession& s = tac_session();
    s.map.reset();
    const std::string path = "tactics/map/" + num3(no) + ".ddm";
    ASSERT_TRUE(tac_map_load(nullptr, path.c_str())) << tac_last_file_error();
    s.map.build();
    s.view.set_geometry(TacMapView::kMain, s.map.size_index(), 28, 204, 968, 552);
    static TAC_CELL_INFO cells[40];
    for (int code = 1; code <= 9; ++code) {
      // Collects up to 40 cells around the start cell of this code. All 40 must be found and be
      // sea, so that ships placed there do not land on the coast.
      const int n = tac_ring_fill(tac_start_cell(code), 40, cells);
      EXPECT_EQ(n, 40);
      for (int i = 0; i < n; ++i) EXPECT_NE(+tac_cells()[cells[i].y * TAC_GRID + cells[i].x].sea, 0) << no << " code " << code;
    }
    // Gives the session up before the next map allocates its data again.
    tac_session_reset();
  }
}

// The rendered map pictures follow the terrain of their map file: at the
// centre of every cell whose neighbours are all of its own kind, the main
// picture and the mini map show land (green, sand or rock) on a land cell
// and water (blue) on a sea cell.
TEST_F(TacGameFolder, MapPicturesShowTheLandOnTheLandCells) {
  // Holds a picture selected into a memory DC so that single pixels can be read. It owns both
  // handles, so it is not to be copied: the copy's destructor would delete them a second time.
  struct Picture {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    explicit Picture(const fs::path& p) {
      bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, p.string().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
      if (bitmap) SelectObject(dc, bitmap);
    }
    ~Picture() {
      // The DC goes first, because GDI does not delete a bitmap that is still selected into one.
      DeleteDC(dc);
      if (bitmap) DeleteObject(bitmap);
    }
    bool water(int x, int y) const {
      const COLORREF c = GetPixel(dc, x, y);
      // Blue must exceed both other channels, so grey counts as land. GetPixel outside the bitmap
      // returns CLR_INVALID, whose channels are all 255, and that reads as land too.
      return GetBValue(c) > GetRValue(c) && GetBValue(c) > GetGValue(c);
    }
  };
  int checked[2] = {0, 0};
  for (const char* folder : {"scnmap", "map"})
    for (int no = 0; no < 204; ++no) {
      const std::string name = std::string("tactics/") + folder + "/" + num3(no) + ".ddm";
      // All numbers from 0 to 203 are tried in both folders, and those without a map file are
      // skipped.
      if (!fs::exists(kGame / name)) continue;
      ASSERT_EQ(tac_data_alloc(), 1) << tac_data_error();
      tac_units_attach();
      TacSession& s = tac_session();
      s.map.reset();
      ASSERT_TRUE(tac_map_load(nullptr, name.c_str())) << tac_last_file_error();
      const int n = tac_cols(s.map.size_index());
      const Picture back(kTac / folder / "back" / (num3(no) + ".bmp"));
      const Picture mini(kTac / folder / "hq" / (num3(no) + ".bmp"));
      ASSERT_TRUE(back.bitmap && mini.bitmap) << name;
      // 192 divides evenly for both map widths: 4 pixels a cell at 48 columns, 6 at 32.
      const int m = 192 / n;  // the mini map's pixels a cell
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          const bool sea = tac_cells()[y * TAC_GRID + x].sea != 0;
          bool alike = true;
          for (int d = 0; d < 6; ++d) {
            int nx, ny;
            // Directions that lead off the map are ignored, so a border cell is judged by the
            // neighbours it has.
            if (tac_neighbour(x, y, d, n, &nx, &ny)) alike = alike && (tac_cells()[ny * TAC_GRID + nx].sea != 0) == sea;
          }
          if (!alike) continue;
          // The bool serves as the index: 0 counts land cells, 1 sea cells.
          ++checked[sea];
          // Odd rows are shifted right by half a cell. Cell (2, 3) is sampled at x = 96 + 24 + 24
          // = 144 and y = 108 + 24 = 132.
          EXPECT_EQ(back.water(x * 48 + 24 + (y & 1) * 24, y * 36 + 24), sea) << name << " cell " << x << "," << y;
          // The mini map is sampled without a row shift: at 4 pixels a cell, cell (2, 3) is read
          // at (10, 14).
          EXPECT_EQ(mini.water(x * m + m / 2, y * m + m / 2), sea) << name << " mini map, cell " << x << "," << y;
        }
      tac_session_reset();
    }
  // These minimums keep the test from passing when hardly any cell was compared, for instance
  // because the map files were not found.
  EXPECT_GT(checked[0], 200);  // land cells inland
  EXPECT_GT(checked[1], 10000);
}

TEST_F(TacGameFolder, EveryScenarioPlayedByTheComputerEndsWithinItsStepLimit) {
  for (int no = 0; no < 16; ++no) {
    // A fixed seed for each scenario, 1 to 16, makes a failing battle repeatable.
    kv::srand(static_cast<unsigned>(no + 1));
    tac_program().reset();
    TAC_LAUNCH l{};
    l.kind = 0;
    l.map_no = no;
    l.map_switch = 3;
    int code = -1;
    ASSERT_EQ(tac_battle_headless(l, true, &code, 600), 1) << no << ": " << tac_setup_error();
    // One of these end flags is enough; a battle that stopped with none of them set fails here.
    EXPECT_NE(tac_session().end_flags & (EF_JP_GONE | EF_TIME | EF_JP_ESCAPED | EF_AL_GONE | EF_STALEMATE), 0u) << no;
    EXPECT_LE(tac_session().clock.step_count, tac_session().clock.step_limit) << no;
    // The end flags and the clock belong to the session, so the reset has to follow the checks
    // that read them.
    tac_session_reset();
  }
}

}  // namespace
