// What the battles read from the game folder: every clip of the clip
// tables and the takes the player varies them into, the pictures of the screens, the
// narrations' voices and the battle music; and every scenario's picture
// numbers and clip rows, in range and in a row of the class's own side and
// kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "air_strike.h"
#include "battle_clips.h"
#include "movie.h"
#include "narration.h"
#include "random.h"

namespace fs = std::filesystem;

namespace {

// Checks the game and content folders against the tables built into the program. File names
// gathered from those tables go through game_file, which uses lower to compare names at each
// folder level. The scenario test reads its tab-separated tables with rows_of and finds cells by
// column name, while the strike test parses its table by position. Most checks let a test run on
// and report further mismatches; an ASSERT stands where later code depends on the value. Three of
// the tests end with a count, so that empty input cannot pass unnoticed.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The game's paths are resolved without regard to case.
bool game_file(const std::string& rel) {
  // Grows by one matched name per path part, taking the spelling found on disk, so the next level
  // opens even on a case-sensitive file system.
  fs::path p = MORVEL_GAME_DIR;
  std::stringstream parts(rel);
  std::string part;
  while (std::getline(parts, part, '/')) {
    bool found = false;
    std::error_code ec;
    // A part that follows a plain file ends here as not found; the error code form reports a
    // missing path without throwing.
    if (!fs::is_directory(p, ec)) return false;
    for (const auto& e : fs::directory_iterator(p, ec))
      if (lower(e.path().filename().string()) == lower(part)) {
        p = e.path();
        found = true;
        break;
      }
    if (!found) return false;
  }
  // Reached once every part has matched. The last match may be a folder as well as a file, and an
  // empty path also gives true.
  return true;
}

TEST(BattleContent, EveryClipExists) {
  std::set<std::string> names;
  // Table slots may be null, which are passed over; the set keeps a clip named in several rows
  // from being checked twice.
  auto add = [&](const char* n) {
    if (n != nullptr) names.insert(n);
  };
  for (const char* n : ac_loss_clips) add(n);
  for (const auto& row : ship_clips)
    for (const char* n : row) add(n);
  for (const auto& row : ac_clips)
    for (const char* n : row) add(n);
  for (const char* n : aa_fire_clips) add(n);
  for (const auto& v : occupy_clips)
    for (const char* n : v) add(n);
  for (const char* n : sally_clips) add(n);
  for (const char* n : land_clips) add(n);
  for (const std::string& n : names) {
    if (!game_file("movie/" + n + ".mpg")) ADD_FAILURE() << n;
    // A clip that the player plays in two takes has its second take too.
    if (n.size() > 2 && n.compare(n.size() - 2, 2, "_1") == 0) {
      char varied[MAX_PATH];
      std::snprintf(varied, sizeof varied, "%s", n.c_str());
      // The seed decides what movie_name_vary draws, so eight fixed seeds sample its choices and
      // give the same names on each run.
      for (int seed = 1; seed <= 8; ++seed) {
        kv::srand(static_cast<std::uint32_t>(seed));
        // The name is varied in place, so it is restored for each seed; otherwise the second seed
        // would start from the first one's result.
        std::snprintf(varied, sizeof varied, "%s", n.c_str());
        movie_name_vary(varied);
        EXPECT_TRUE(game_file(std::string("movie/") + varied + ".mpg")) << varied;
      }
    }
  }
  // Guards against tables that have shrunk or emptied, when the loop above would have little or
  // nothing to fail on.
  EXPECT_GT(names.size(), 100u);
}

TEST(BattleContent, EveryPictureVoiceAndTrackExists) {
  std::vector<std::string> files = {"bmp/back/bat05.bmp",        "bmp/back/bat07.bmp",
                                    "bmp/back/bat08.bmp",        "bmp/back/bat17.bmp",
                                    "bmp/back/bat09.bmp",        "bmp/back/RIKUSEN.BMP",
                                    "bmp/button/rikusen_btn01.bmp", "bmp/button/rikusen_btn02.bmp",
                                    "bmp/Sb_ship/j_sb_butai.bmp", "bmp/Sb_ship/j_sb_base.bmp",
                                    "bmp/Sb_ship/u_sb_butai.bmp", "bmp/Sb_ship/u_sb_base.bmp",
                                    "bmp/back/bat06.bmp",        "bmp/back/bat20.bmp",
                                    "bmp/back/m_sea.bmp",        "tactics/effect/explode_4.bmp",
                                    "tactics/effect/explode_2.bmp"};
  // Five pictures with two side prefixes give ten files, such as bmp/back/U_HIKOU.BMP. The mixed
  // case does no harm, since game_file ignores it.
  for (const char* k : {"HIKOU.BMP", "BUTAI.BMP", "MINATO.BMP", "KOJO.BMP", "BOUGYO.bmp"})
    for (const char* s : {"U_", "J_"}) files.push_back(std::string("bmp/back/") + s + k);
  char name[64];
  // The comma expression first formats into the buffer and then yields it; push_back stores a
  // string copy, so the buffer can be reused. With i = 7 the entry is bmp/Sb_ship/007.bmp.
  for (int i = 0; i < kShipPictures; ++i) files.push_back((std::snprintf(name, sizeof name, "bmp/Sb_ship/%03d.bmp", i), name));
  for (int i = 0; i < kAcPictures; ++i) files.push_back((std::snprintf(name, sizeof name, "bmp/Sb_ap/%03d.bmp", i), name));
  for (int i : {0, 1, 2, 3, 10, 12}) files.push_back((std::snprintf(name, sizeof name, "bmp/Land_btl/%03d.bmp", i), name));
  // Music 8-13: the air, land and sea battles by side.
  for (const char* w : {"Abtl_jpn", "Abtl_usa", "Lbtl_jpn", "Lbtl_usa", "Sbtl_jpn", "Sbtl_usa"})
    files.push_back(std::string("wave/") + w + ".wav");
  // The narrations the battles speak.
  for (int n : {12, 35, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55})
    files.push_back(std::string("sound/") + narration_table[n].clip + ".wav");
  for (const std::string& f : files) EXPECT_TRUE(game_file(f)) << f;
}

// Rows of a table source: the header names the columns.
std::vector<std::vector<std::string>> rows_of(const fs::path& file, std::vector<std::string>& header) {
  std::ifstream in(file);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string c;
    while (std::getline(ss, c, '\t')) cells.push_back(c);
    // The first line kept becomes the header only if the caller passes an empty one. A header
    // still filled from another table would turn this table's column names into a data row.
    if (header.empty())
      header = cells;
    else
      rows.push_back(cells);
  }
  return rows;
}

// Gives the position of the first exact, case-sensitive match, or -1 if there is none: in a header
// of side, picture the name picture gives 1.
int column(const std::vector<std::string>& header, const char* name) {
  const auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

TEST(BattleContent, ScenarioPictureNumbersFitTheirClassAndType) {
  // Ship picture rows by side and ship type 0-12.
  const std::set<int> jp_ship[13] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {4, 5}, {4, 5}, {6, 7},
                                     {6, 7},       {6, 7},       {8},          {8},          {9},    {10}};
  // Shared by ship types 4 and 5 in the table below.
  const std::set<int> al_battleships = {16, 17, 18, 19, 22, 26};
  // Shared by ship types 6, 7 and 8.
  const std::set<int> al_cruisers = {20, 23, 24};
  const std::set<int> al_ship[13] = {{11, 12, 13, 14, 15}, {11, 12, 13, 14, 15}, {11, 12, 13, 14, 15},
                                     {11, 12, 13, 14, 15}, al_battleships,       al_battleships,
                                     al_cruisers,          al_cruisers,          al_cruisers,
                                     {21, 25},             {21, 25},             {27},
                                     {28}};
  // Clip rows that belong to side 0. The rest of 0-35, namely 10-27, 31 and 35, must belong to the
  // other side.
  const std::set<int> jp_rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 28, 29, 30, 32, 33, 34};
  int scenarios = 0;
  for (const auto& dir : fs::directory_iterator(fs::path(MORVEL_CONTENT_DIR) / "scenario")) {
    const fs::path classes = dir.path() / "ship_classes.tsv";
    const fs::path types = dir.path() / "aircraft_types.tsv";
    // A folder lacking either table is skipped and not counted, so the final check on scenarios
    // needs one that has both.
    if (!fs::exists(classes) || !fs::exists(types)) continue;
    ++scenarios;
    std::vector<std::string> h;
    for (const auto& r : rows_of(classes, h)) {
      const int side = std::stoi(r[static_cast<std::size_t>(column(h, "side"))]);
      const int type = std::stoi(r[static_cast<std::size_t>(column(h, "ship_type"))]);
      const int pic = std::stoi(r[static_cast<std::size_t>(column(h, "picture"))]);
      const std::string what = dir.path().filename().string() + " class " + r[1];
      // Must stop the test on failure, because type indexes the 13-entry arrays two lines further
      // on.
      ASSERT_TRUE(type >= 0 && type < 13) << what;
      EXPECT_TRUE(pic >= 0 && pic < kShipPictures) << what << " picture " << pic;
      // The two sides share no rows (0-10 against 11-28), so a picture from the wrong side fails
      // here even when it is within range.
      EXPECT_TRUE((side == 0 ? jp_ship : al_ship)[type].count(pic)) << what << " type " << type << " picture " << pic;
    }
    // A fresh header, since rows_of fills only an empty one and this table has its own columns.
    std::vector<std::string> ht;
    for (const auto& r : rows_of(types, ht)) {
      const int side = std::stoi(r[static_cast<std::size_t>(column(ht, "side"))]);
      const int pic = std::stoi(r[static_cast<std::size_t>(column(ht, "picture"))]);
      const int row = std::stoi(r[static_cast<std::size_t>(column(ht, "movie_row"))]);
      const std::string what = dir.path().filename().string() + " type " + r[1];
      EXPECT_TRUE(side == 0 ? pic >= 0 && pic <= 5 : pic >= 6 && pic < kAcPictures) << what << " picture " << pic;
      EXPECT_TRUE(row >= 0 && row <= 35) << what << " row " << row;
      // Compares two truths, so it fails both ways: row 28 on side 1 and row 10 on side 0 are both
      // wrong. Row 40 on side 1 would pass, which is why the range is checked separately.
      EXPECT_EQ(jp_rows.count(row) == 1, side == 0) << what << " row " << row;
    }
  }
  EXPECT_GE(scenarios, 1);
}

}  // namespace

// The rendered strike pictures lay their targets out over the rectangles
// the strike screens burst their explosions in: the scenes' table holds
// the same picture and rectangle for every strike kind and side as the
// battle code.
TEST(BattleContent, StrikePicturesAreRenderedForTheirExplosionAreas) {
  std::ifstream in(std::string(MORVEL_CONTENT_DIR) + "/render/scenes/strikes.tsv");
  ASSERT_TRUE(in);
  const std::vector<std::pair<std::string, int>> kinds = {
      {"port", STRIKE_PORT}, {"airfield", STRIKE_AIRFIELD}, {"troops", STRIKE_TROOPS},
      {"factory", STRIKE_FACTORY}, {"defences", STRIKE_DEFENCES}};
  std::set<std::string> seen;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::stringstream cells(line);
    std::string picture, kind;
    int target_side = 0;
    RECT area{};
    // Splits at any white space and goes by column order, so the picture and kind cells cannot
    // contain spaces and the columns cannot be moved.
    cells >> picture >> kind >> target_side >> area.left >> area.top >> area.right >> area.bottom;
    SCOPED_TRACE(picture);
    // Sea rows are neither compared nor added to the pictures counted at the end.
    if (kind == "sea") continue;
    const auto k = std::find_if(kinds.begin(), kinds.end(), [&](const auto& p) { return p.first == kind; });
    // Stops before k is dereferenced for a kind that is not in the list.
    ASSERT_NE(k, kinds.end()) << kind;
    // A Japanese target (side 0) is struck by the Allies (side 1).
    const int striking = target_side == 0 ? 1 : 0;
    // The table gives the path with its folder while strike_picture gives the name below
    // bmp/back/; both are lowered, so only spelling counts.
    EXPECT_EQ(lower(std::string("bmp/back/") + strike_picture(k->second, striking, false)), lower(picture));
    const RECT r = strike_explosion_area(k->second, striking, false);
    // RECT has no equality operator, so the edges are compared as lists, which also prints all
    // four on a mismatch.
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({area.left, area.top, area.right, area.bottom}));
    seen.insert(picture);
  }
  // Five kinds on two sides make ten different pictures. A repeated row adds nothing to the set,
  // so it cannot make up for a missing one.
  EXPECT_EQ(seen.size(), 10u);
}
