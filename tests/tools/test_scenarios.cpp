// The campaign's thirteen scenarios as the build compiled them into the
// program folder, each loaded by the game's own loader under its own
// number: the calendar, the kind and bounds, the rules every start meets,
// the victory bases of 02-05, historical spot checks at each date and the
// operation requests. Each scenario's start from the title and its turns
// are tests/shell/test_scenario_title.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <vector>
#include <string>

#include "campaign_state.h"
#include "helpers.h"
#include "land_mask.h"
#include "map_view.h"
#include "platform/host.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"
#include "support/turn_driver.h"
#include "events.h"
#include "fleet_mission.h"
#include "turn_advance.h"
#include "turn_rules.h"

namespace {

namespace fs = std::filesystem;
const std::string kGame = std::string(MORVEL_GAME_DIR) + "/";

struct Scn {
  int no;
  const char* title_start;  // the title starts with this
  int turn, year, month, day;  // era year (1941 = 16)
  int kind;
  int last_turn;
  RECT bounds;
};

constexpr RECT kWest{0, 0, 16000, WORLD_H};
constexpr RECT kEast{10000, 0, WORLD_W, WORLD_H};
constexpr RECT kWorld{0, 0, WORLD_W, WORLD_H};

const Scn kScenarios[] = {
    {0, "練習", 1, 16, 12, 8, 0, 700, kWorld},
    {1, "太平洋戦争", 1, 16, 12, 8, 0, 700, kWorld},
    {2, "マレー作戦", 1, 16, 12, 8, 0, 30, kWest},
    {3, "南太平洋作戦", 16, 17, 1, 22, 0, 170, kWest},
    {4, "東太平洋作戦", 1, 16, 12, 8, 2, 700, kEast},
    {5, "絶対国防圏", 221, 18, 9, 29, 0, 700, kWorld},
    {6, "南方作戦", 1, 16, 12, 8, 0, 60, kWest},
    {7, "ミッドウェー", 58, 17, 5, 28, 0, 70, kWest},
    {8, "ガダルカナル", 81, 17, 8, 5, 3, 145, kWest},
    {9, "マリアナ沖", 306, 19, 6, 10, 1, 479, kWest},
    {10, "北進", 1, 16, 12, 8, 0, 700, kWest},
    {11, "レイテ", 349, 19, 10, 17, 1, 479, kWest},
    {12, "沖縄", 402, 20, 3, 25, 1, 479, kWest},
};

void PrintTo(const Scn& s, std::ostream* os) { *os << "scenario " << s.no; }

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Copies the scenario's main file and only the side files its head names
// (scenario 00's, or its own bases and aircraft types), with the news, the
// land mask and the events: a load that read another file would fail.
bool install(const testsupport::TempProgram& prog, int no) {
  fs::create_directories(prog.dir() + "scenario");
  fs::create_directories(prog.dir() + "battle");
  const std::string main = "scenario/SC_" + two(no) + ".DAT";
  auto head = std::make_unique<scnfx::Main>();
  {
    std::ifstream in(kGame + main, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.get()), sizeof *head)) return false;
  }
  std::vector<std::string> files{main, "NEWS_00.DAT", "battle/landmap0.dat"};
  for (int k = 0; k < SCN_NAMES; ++k) {
    const std::string name(head->names[k], strnlen(head->names[k], SCN_NAME_LEN));
    files.push_back(k == SCN_NAME_BASE ? "scenario/" + name : name);
  }
  for (const std::string& f : files) {
    if (!fs::exists(kGame + f)) return false;
    fs::copy_file(kGame + f, prog.dir() + f, fs::copy_options::overwrite_existing);
  }
  return scnfx::install_events(prog, kGame);
}

std::string name_of(int b) { return std::string(bs_data_get(b).name, strnlen(bs_data_get(b).name, 17)); }

bool load(turndrv::Driver& drv, int no) {
  if (!install(drv.program(), no)) return false;
  scn_no_set(no);
  return scn_load(("scenario/SC_" + two(no) + ".DAT").c_str(), 2);
}

// The first day of turn t: 8 December 1941 plus 3 (t - 1) days.
void turn_date(int turn, int* year, int* month, int* day) {
  int y = 16, m = 12, d = 8;
  for (int left = 3 * (turn - 1); left > 0; --left) {
    if (++d > month_length(y, m)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
  *year = y;
  *month = m;
  *day = d;
}

class Scenarios : public ::testing::TestWithParam<Scn> {
 protected:
  void TearDown() override { scn_no_set(0); }
};

TEST_P(Scenarios, FilesHeadAndCalendar) {
  const Scn& s = GetParam();
  EXPECT_EQ(fs::file_size(kGame + "scenario/SC_" + two(s.no) + ".DAT"), 809973u);
  turndrv::Driver drv;
  ASSERT_TRUE(load(drv, s.no));
  const GAME_DATE& d = campaign().date;
  const std::string title(campaign().scn_title, strnlen(campaign().scn_title, sizeof campaign().scn_title));
  EXPECT_EQ(title.rfind(s.title_start, 0), 0u) << title;
  EXPECT_EQ(+d.turn, s.turn);
  EXPECT_EQ(+d.year, s.year);
  EXPECT_EQ(+d.month, s.month);
  EXPECT_EQ(+d.day, s.day);
  int y = 0, m = 0, day = 0;
  turn_date(s.turn, &y, &m, &day);
  EXPECT_EQ(y * 10000 + m * 100 + day, s.year * 10000 + s.month * 100 + s.day) << "turn and date apart";
  EXPECT_EQ(+d.season, (s.month >= 5 && s.month <= 10) ? 0 : 1);
  EXPECT_EQ(+d.scn_kind, s.kind);
  EXPECT_EQ(+d.last_turn, s.last_turn);
  EXPECT_LE(+d.last_turn, 700);
  const RECT r = scn_bounds_of(s.no);
  EXPECT_EQ(r.left, s.bounds.left);
  EXPECT_EQ(r.right, s.bounds.right);
  auto head = std::make_unique<scnfx::Main>();
  std::ifstream in(kGame + "scenario/SC_" + two(s.no) + ".DAT", std::ios::binary);
  in.read(reinterpret_cast<char*>(head.get()), sizeof *head);
  const char* side = head->names[SCN_NAME_BASE];
  const std::string bases = kGame + "scenario/" + std::string(side, strnlen(side, SCN_NAME_LEN));
  EXPECT_EQ(fs::file_size(bases), 84830u) << bases;
}

// What every start meets: the capital held, no end and no ceasefire at
// once, the Soviet border manned while the Soviet Union is at peace, ports
// and fleets on sea cells.
TEST_P(Scenarios, RulesOfEveryStart) {
  const Scn& s = GetParam();
  turndrv::Driver drv;
  ASSERT_TRUE(load(drv, s.no));
  const GAME_DATE& d = campaign().date;
  EXPECT_EQ(+bs_data_get(78).nation, 0);
  EXPECT_TRUE(base_counted(78));
  EXPECT_LT(+d.allied_kind1, 20);
  const int offer = s.kind == 2 ? 10 : s.no == 5 ? 100 : 5;
  EXPECT_LT(+d.japan_kind2, offer);
  const bool soviet_war = (campaign().news.war_flags & 1) != 0;
  EXPECT_EQ(soviet_war, s.no == 10);
  if (!soviet_war) {
    for (int b : {123, 77, 60, 89}) EXPECT_GE(+bs_data_get(b).troops[0], 30) << b;
  }
  ASSERT_TRUE(landmap_load(0));
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    const BS_DATA& bs = bs_data_get(b);
    if (bs.port_cap != 0) {
      EXPECT_EQ(pos_land_chk(bs.x, bs.y), 0) << b << " " << name_of(b);
    }
  }
  for (int side = 0; side < SIDES; ++side)
    for (const auto& f : campaign().tf[side])
      if (f.exists == 1 && f.port == -1) {
        EXPECT_EQ(pos_land_chk(f.x, f.y), 0) << f.name;
      }
  // The rules' own bases take part, also outside the bounds.
  for (int b : {78, 82, 129, 28, 141, 81, 128, 165, 169}) EXPECT_TRUE(base_in_scenario(b, -1)) << b;
  // The Western powers are at war from the start but in the northern
  // strike, where the loader leaves them out.
  EXPECT_EQ((campaign().news.war_flags & 2) != 0, s.no != 10);
  if (s.kind == 2) {
    // The Kwajalein supply feeds a Japanese Kwajalein.
    EXPECT_TRUE(base_counted(27));
    EXPECT_EQ(+bs_data_get(27).nation, 0);
  }
  if (s.kind == 3) {
    // The Allied garrison table of kind 3 grows Samoa and Cairns.
    for (int b : {150, 155}) {
      EXPECT_TRUE(base_counted(b)) << b;
      EXPECT_NE(+bs_data_get(b).nation, 0) << b;
    }
  }
}

// The aircraft of every start: each stack at a base or aboard a ship flies
// a type its side has developed (00's bases aside), each plant line builds a developed type
// its plant may produce, and each development row works on a type not yet
// developed (or is finished).
TEST_P(Scenarios, AircraftOfTheDate) {
  const Scn& s = GetParam();
  turndrv::Driver drv;
  ASSERT_TRUE(load(drv, s.no));
  CampaignState& c = campaign();
  auto developed = [](int side, int type) { return ac_type_get(side, type).get_developed() == 1; };
  // The practice campaign's load fills the Japanese bases with the
  // developer refill's fixed types, developed or not.
  for (int b = 0; b < BASE_MAX && s.no != 0; ++b)
    for (const AC_STACK& st : c.base[b].ac)
      if (st.type != 255) {
        EXPECT_TRUE(developed(bs_side(c.base[b]), st.type)) << "base " << b << " type " << +st.type;
      }
  for (int side = 0; side < SIDES; ++side)
    for (int i = 0; i < SHIP_MAX; ++i)
      for (const AC_STACK& st : c.ship[side][i].ac)
        if (c.ship[side][i].get_ship_type() != KIND_EMPTY && st.type != 255) {
          EXPECT_TRUE(developed(side, st.type)) << "ship " << side << "/" << i << " type " << +st.type;
        }
  for (int p = 0; p < AC_PLANT_MAX; ++p) {
    const AC_PLANT& pl = c.plant[p];
    const int side = p < 2 ? 0 : 1;
    for (int l = 0; l < pl.lines; ++l) {
      const int type = pl.line[l].type;
      if (type == 255) continue;
      EXPECT_TRUE(developed(side, type)) << "plant " << p << " line " << l;
      bool producible = false;
      for (const PLANT_MAKER& m : pl.maker)
        for (const auto& pair : m.type_flag) producible |= pair[0] == type && pair[1] == 1;
      EXPECT_TRUE(producible) << "plant " << p << " line " << l << " type " << type;
    }
  }
  for (int r = 0; r < DEV_ROW_MAX; ++r) {
    const int type = c.dev[r].type;
    if (type == 255) continue;
    const int side = r < dev_table_start[2] ? 0 : 1;
    EXPECT_FALSE(developed(side, type)) << "development row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(All, Scenarios, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scn>& p) { return "SC" + two(p.param.no); });

// The victory bases of 02-05 take part and are not yet won at the start.
TEST(ScenarioVictory, BasesTakePartAndAreNotWonAtStart) {
  const struct {
    int no;
    std::vector<int> bases;
    int japanese_at_most;
  } cases[] = {
      {2, {102, 53, 115, 50}, 0},
      {3, {105, 39, 87, 3, 23, 120, 19, 147, 111, 11, 130, 59, 104, 40, 80, 69, 134}, 2},
  };
  for (const auto& c : cases) {
    turndrv::Driver drv;
    ASSERT_TRUE(load(drv, c.no));
    int held = 0;
    for (int b : c.bases) {
      EXPECT_TRUE(base_counted(b)) << c.no << " " << b;
      held += bs_data_get(b).nation == 0;
    }
    EXPECT_LE(held, c.japanese_at_most) << c.no;
    int r = TURN_GOES_ON;
    EXPECT_EQ(victory_check(&r), 1);
    EXPECT_EQ(r, TURN_GOES_ON) << c.no;
  }
  // 04 and 05: the strongholds (kind 2) of the scenario.
  for (int no : {4, 5}) {
    turndrv::Driver drv;
    ASSERT_TRUE(load(drv, no));
    int kind2 = 0, japanese = 0;
    for (int b = 0; b < BASE_ON_MAP; ++b)
      if (base_counted(b) && bs_data_get(b).kind == 2) {
        ++kind2;
        japanese += bs_data_get(b).nation == 0;
        if (no == 4) {
          EXPECT_TRUE(bs_data_get(b).nation == 2 || bs_data_get(b).nation == 3) << b;
        }
      }
    if (no == 4) {
      EXPECT_GT(kind2, 10);
      EXPECT_EQ(japanese, 0);
    } else {
      EXPECT_EQ(kind2, 20);
      EXPECT_EQ(japanese, 10);
    }
    int r = TURN_GOES_ON;
    EXPECT_EQ(victory_check(&r), 1);
    EXPECT_EQ(r, TURN_GOES_ON) << no;
  }
}

// Ships afloat or gone, the holders and where the forces stood at each
// date, by name.
TEST(ScenarioHistory, SpotChecks) {
  const struct {
    int no;
    int side;
    const char* ship;
    bool afloat;
  } ships[] = {
      {3, 0, "赤城", true},      {3, 1, "レキシントン", true},   {3, 1, "Ｐ・オブ・ウェールズ", false},
      {7, 0, "赤城", true},      {7, 0, "祥鳳", false},        {7, 1, "ヨークタウン", true},
      {7, 1, "レキシントン", false}, {8, 0, "赤城", false},      {8, 0, "武蔵", true},
      {8, 1, "ワスプ", true},     {8, 1, "ホーネット", true},    {5, 1, "エセックス", true},
      {5, 0, "陸奥", false},      {9, 0, "大鳳", true},         {9, 0, "翔鶴", true},
      {9, 0, "信濃", false},      {11, 0, "武蔵", true},        {11, 0, "大鳳", false},
      {11, 1, "プリンストン", true}, {12, 0, "大和", true},       {12, 0, "武蔵", false},
      {12, 0, "信濃", false},     {12, 1, "カリフォルニア", true},
  };
  const struct {
    int no;
    int base;
    bool japanese;
  } holders[] = {
      {2, 50, false}, {3, 50, false}, {5, 50, true},  {3, 3, false},  {7, 3, true},   {7, 20, false}, {8, 1, true},
      {5, 1, false},  {5, 27, true},  {9, 27, false}, {9, 14, true},  {11, 14, false}, {11, 148, true},
      {12, 132, false}, {12, 17, true}, {12, 61, false},
  };
  // Where the forces stood: at sea in a task force (-1) or in port at a base.
  const struct {
    int no;
    int side;
    const char* ship;
    int where;
  } forces[] = {
      {3, 0, "赤城", -1},          {3, 1, "ヨークタウン", -1},   {5, 0, "武蔵", 79},          {7, 0, "赤城", -1},
      {7, 1, "ホーネット", -1},     {7, 1, "ヨークタウン", 100},  {8, 1, "サラトガ", -1},      {8, 0, "鳥海", 3},
      {9, 0, "大鳳", -1},          {9, 1, "エセックス", -1},     {11, 0, "大和", 50},         {11, 1, "ミシシッピ", -1},
      {11, 1, "イントレピッド", -1}, {12, 1, "アーカンソー", -1},  {12, 0, "大和", 28},
  };
  // One load a scenario, every check of it.
  for (int no = 2; no <= 12; ++no) {
    turndrv::Driver drv;
    ASSERT_TRUE(load(drv, no));
    for (const auto& c : ships) {
      if (c.no != no) continue;
      bool found = false;
      for (const SHIP_DATA& sh : campaign().ship[c.side]) {
        if (sh.get_ship_type() == KIND_EMPTY || std::strncmp(sh.name, c.ship, sizeof sh.name) != 0) continue;
        found = sh.get_STATE() <= ST_HEAVY;
      }
      EXPECT_EQ(found, c.afloat) << c.no << " " << c.ship;
    }
    for (const auto& f : forces) {
      if (f.no != no) continue;
      const SHIP_DATA* found = nullptr;
      for (const SHIP_DATA& sh : campaign().ship[f.side])
        if (sh.get_ship_type() != KIND_EMPTY && std::strncmp(sh.name, f.ship, sizeof sh.name) == 0) found = &sh;
      ASSERT_NE(found, nullptr) << f.no << " " << f.ship;
      if (f.where < 0) {
        ASSERT_EQ(+found->get_BELONG(), 0u) << f.no << " " << f.ship;
        const TF_DATA& tf = campaign().tf[f.side][found->BEL_VAL];
        EXPECT_EQ(+tf.exists, 1) << f.no << " " << f.ship;
        EXPECT_EQ(+tf.port, -1) << f.no << " " << f.ship;
        if (f.side == 1) {
          EXPECT_NE(+tf_mission_kind_get(found->BEL_VAL), static_cast<unsigned>(MISSION_IDLE)) << f.no << " " << f.ship;
        }
      } else {
        EXPECT_EQ(+found->get_BELONG(), 3u) << f.no << " " << f.ship;
        EXPECT_EQ(+found->BEL_VAL, f.where) << f.no << " " << f.ship;
      }
    }
    for (const auto& h : holders) {
      if (h.no != no) continue;
      EXPECT_EQ(bs_data_get(h.base).nation == 0, h.japanese) << h.no << " " << h.base << " " << name_of(h.base);
    }
  }
}

// Each campaign's operation requests (its own rows of the occupation
// events): a base of the scenario the Allies hold at its start, announced
// after the start and before its last turn, the text naming the base.
TEST(ScenarioRequests, WindowsAfterTheStartOnAlliedBases) {
  for (int no = 2; no <= 12; ++no) {
    turndrv::Driver drv;
    ASSERT_TRUE(load(drv, no));
    event_count_clear();
    event_files_load();
    const GAME_DATE& d = campaign().date;
    int rows = 0;
    for (int k = 0; k < OCCUPY_EVENT_MAX; ++k) {
      const EVENT_DATA& ev = event_tables().occupy[k];
      if (ev.text[0] == 0 || ev.scenario != no) continue;
      ++rows;
      ASSERT_LT(+ev.extra, BASE_MAX);
      EXPECT_TRUE(base_counted(ev.extra)) << no << " " << +ev.extra;
      EXPECT_NE(+bs_data_get(ev.extra).nation, 0) << no << " " << +ev.extra;
      EXPECT_GE(+ev.first_turn, +d.turn) << no;
      EXPECT_LT(+ev.first_turn, +ev.last_turn) << no;
      EXPECT_NE(std::strstr(ev.text, name_of(ev.extra).c_str()), nullptr) << no << " " << +ev.extra;
    }
    EXPECT_GT(rows, 0) << no;
  }
}

// The types of each date: in the Marianas (June 1944) the era's types are
// developed and built, the late ones still in development; at the first
// starts none of them is.
TEST(ScenarioAircraft, TheTypesOfTheDate) {
  struct Type {
    int side, type;
    const char* name;
  };
  const Type zero52{0, 4, "零戦五二型"}, tenzan{0, 44, "天山一二型"}, suisei{0, 16, "彗星一一型"},
      ginga{0, 34, "銀河"}, hien{0, 53, "三式戦一型"}, reppu{0, 7, "烈風"}, hayate{0, 55, "四式戦"},
      hellcat{1, 5, "F6F-5"}, helldiver{1, 16, "SB2C-1"}, avenger{1, 15, "TBM-3"}, b29{1, 49, "B-29"},
      mustang{1, 32, "P-51D"}, b32{1, 48, "B-32"}, bearcat{1, 9, "F8F-1"};
  const struct {
    int no;
    std::vector<Type> developed, not_yet, built;
  } cases[] = {
      {9, {zero52, tenzan, suisei, ginga, hien, hellcat, helldiver, avenger, b29, mustang},
       {reppu, hayate, b32, bearcat}, {zero52, tenzan, suisei, b29, mustang}},
      {0, {}, {zero52, tenzan, suisei, ginga, hellcat, b29}, {}},
      {3, {}, {zero52, hellcat}, {}},
      {12, {zero52, hayate, reppu, hellcat, b29}, {b32, bearcat}, {b29}},
  };
  for (const auto& c : cases) {
    turndrv::Driver drv;
    ASSERT_TRUE(load(drv, c.no));
    for (const Type& t : c.developed) {
      ASSERT_EQ(field_text(ac_type_get(t.side, t.type).name), t.name);
      EXPECT_EQ(+ac_type_get(t.side, t.type).get_developed(), 1u) << c.no << " " << t.name;
    }
    for (const Type& t : c.not_yet) {
      ASSERT_EQ(field_text(ac_type_get(t.side, t.type).name), t.name);
      EXPECT_EQ(+ac_type_get(t.side, t.type).get_developed(), 0u) << c.no << " " << t.name;
    }
    for (const Type& t : c.built) {
      bool on_a_line = false;
      for (int p = t.side == 0 ? 0 : 2; p < (t.side == 0 ? 2 : AC_PLANT_MAX); ++p)
        for (int l = 0; l < campaign().plant[p].lines; ++l) on_a_line |= campaign().plant[p].line[l].type == t.type;
      EXPECT_TRUE(on_a_line) << c.no << " " << t.name;
    }
  }
}

}  // namespace
