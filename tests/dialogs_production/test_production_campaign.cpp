// The production orders of scenario 00 written through the screens and
// carried out by the turn engine: a navy line opened, given a type through
// the comparison, an output and (once the change is over) a planned count,
// until its aircraft reach the plant's home base; a warship of a buildable
// class and a merchant ship laid down and worked on; a research switch and a
// development bonus set; new crews placed; the tenth-turn plant screen and
// the sixtieth-turn instructor screen opening as the real screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ac_stack.h"
#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "land_trans.h"
#include "platform/frontend.h"
#include "production_dialogs.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "sighting.h"
#include "support/production_pictures.h"
#include "support/scn_fixtures.h"
#include "support/turn_driver.h"

namespace {

void click(HWND h, int x, int y) { SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
void press_down(HWND h, int x, int y) { SendMessageA(h, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); }
void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
void respond(int id, std::function<void(HWND)> f, bool shown = false) {
  platform::DialogResponder r;
  r.template_id = id;
  r.once = false;
  if (shown)
    r.on_shown = std::move(f);
  else
    r.on_open = std::move(f);
  platform::add_dialog_responder(std::move(r));
}
int plant_row_y(int r) { return 70 + 18 * r; }
int stack_count(const BS_DATA& b, int type) {
  int n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (b.ac[i].type == type) n += b.ac[i].count[0];
  return n;
}

TEST(ProductionCampaign, OrdersFromTheScreensAreCarriedOutByTheTurns) {
  campaign().reset();
  sight_scenario_start();
  diplo_state_reset();
  event_count_clear();
  land_trans_clear();
  turndrv::Driver drv;
  ASSERT_TRUE(drv.load_scenario00(std::string(MORVEL_GAME_DIR) + "/"));
  drv.seed(4242);
  prodfx::install_production_pictures();
  CampaignState& c = campaign();
  c.level.aircrew = 1;
  c.level.yard_list = 1;  // free construction: the buildable classes
  auto& dialogs = turndrv::dialogs();

  // ---- a navy line: maker, type through the comparison, output --------------
  AC_PLANT& navy = c.plant[0];
  BS_DATA& home = c.base[navy.home_base];
  home.factory_cap = static_cast<i16>(home.factory_cap + 100);
  home.factory_cap_max = std::max(home.factory_cap_max, home.factory_cap);
  const int line = navy.lines;
  int chosen = -1;
  int comparisons = 0;
  respond(IDD_ACP06, [](HWND h) { press(h, IDC_ACP06_FIRST); });  // 三菱
  respond(IDD_ACP04, [&](HWND h) {
    chosen = acp04_candidates(0, line).front();
    click(h, 100, 30);
  });
  respond(IDD_ABILITY_CHECK, [&](HWND h) {
    ++comparisons;
    press(h, IDOK);
  });
  dialogs.plant_screen([&](HWND h) {
    click(h, 40, plant_row_y(line));   // an empty row: a line of the chosen maker
    click(h, 150, plant_row_y(line));  // its type
    dialogs.number_answer_value(50);
    click(h, 300, plant_row_y(line));  // its output
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  dialogs.plant_screen(nullptr);
  ASSERT_EQ(+navy.lines, line + 1);
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(comparisons, 1);
  const PROD_LINE& l = navy.line[line];
  EXPECT_EQ(+l.maker, 0);
  EXPECT_EQ(+l.type, 255);
  EXPECT_EQ(+l.next_type, chosen);
  const int turns = ac_type_get(0, chosen).maker == 0 ? 10 : 15;
  EXPECT_EQ(+l.change_turns, turns);
  EXPECT_EQ(+l.output, 50);

  // ---- the docks: a warship of a buildable class and a merchant ship ---------
  const DOCK_DATA& yard = c.jp_dock[0];
  std::vector<int> free_docks;
  for (int d = 0; d < 8; ++d)
    if (yard.ship[d] == -1) free_docks.push_back(d);
  ASSERT_GE(free_docks.size(), 2u);
  int doc08 = 0;
  respond(IDD_DOC08, [&](HWND h) { press(h, ++doc08 == 1 ? IDC_DOC08_WARSHIP : IDC_DOC08_MERCHANT); });
  respond(IDD_DOC05, [](HWND h) { press(h, IDC_DOC05_CLASSES); });
  respond(IDD_DOC09, [](HWND h) { click(h, 100, 35); });  // the first class, its proposed name
  respond(IDD_DOC07, [](HWND h) { click(h, 50, 30); });
  respond(IDD_DOCK, [&](HWND h) {
    press_down(h, 100, 50 + 18 * free_docks[0]);
    press(h, IDC_DOCK_NEW);
    press_down(h, 100, 50 + 18 * free_docks[1]);
    press(h, IDC_DOCK_NEW);
    press(h, IDC_DOCK_CLOSE);
  });
  const std::vector<BuildClass> classes = doc09_classes();
  ASSERT_FALSE(classes.empty());
  const int slot = doc09_free_slot();
  const std::string name = doc09_proposed_name(classes[0], doc09_serial(classes[0]));
  WindowDock(nullptr, 0);
  const int warship = yard.ship[free_docks[0]];
  const int merchant = yard.ship[free_docks[1]];
  EXPECT_EQ(warship, slot);
  EXPECT_STREQ(ship_data_get(0, warship).name, name.c_str());
  EXPECT_EQ(+yard.job[free_docks[0]], 1);
  EXPECT_GE(merchant, WARSHIP_SLOTS);
  EXPECT_EQ(ship_data_get(0, merchant).get_ship_type(), static_cast<unsigned>(KIND_MERCHANT));

  // ---- research and development ------------------------------------------------
  int tech = -1;
  dialogs.kai02_screen([&](HWND h) {
    for (int t = 0; t < 6 && research_left() <= 0; ++t)
      if (c.tech.research[0][t] == 1) click(h, 50, 55 + 18 * t);  // make room
    for (int t = 0; t < 6 && tech < 0; ++t)
      if (c.tech.research[0][t] == 0) {
        tech = t;
        click(h, 50, 55 + 18 * t);
      }
    press(h, IDC_KAI02_DECIDE);
  });
  WindowKAI02(nullptr);
  dialogs.kai02_screen(nullptr);
  ASSERT_GE(tech, 0);
  EXPECT_EQ(+c.tech.research[0][tech], 1);
  const int level_before = c.tech.level[0][tech];

  int dev_row = -1;
  for (int r = 0; r < dev_page_rows(0) && dev_row < 0; ++r)
    if (dev_page_row(0, r).type != 255) dev_row = r;
  ASSERT_GE(dev_row, 0);
  static const int kNavyRowY[] = {78, 96, 114, 133, 151, 169, 187, 206, 224, 242, 260, 278, 297, 315, 334, 352, 371, 389};
  respond(
      IDD_AIR_DEV,
      [&](HWND h) {
        dialogs.number_answer_value(1);
        click(air_dev_page(0), 210, kNavyRowY[dev_row] + 2);
        press(h, IDCANCEL);
      },
      true);
  WindowAirDev(nullptr);
  EXPECT_EQ(+dev_page_row(0, dev_row).bonus_cap, 1);

  // ---- new crews ------------------------------------------------------------------
  const std::vector<int> crew = crew_bases();
  ASSERT_FALSE(crew.empty());
  const int crews_before = c.base[crew[0]].fighter_crew[0];
  const int pool_before = c.crew_pool[4];
  ASSERT_GE(pool_before, 5);
  respond(IDD_PILOT, [&](HWND h) {
    dialogs.number_answer_value(5);
    click(h, 180, 80 + 5);
    press(h, IDC_PIL_CLOSE);
  });
  WindowPilot(nullptr);
  EXPECT_EQ(+c.base[crew[0]].fighter_crew[0], crews_before + 5);
  EXPECT_EQ(+c.crew_pool[4], pool_before - 5);
  dialogs.defaults();

  // ---- the turns ----------------------------------------------------------------------
  const int start = c.date.turn;
  const int planes_before = stack_count(home, chosen);
  int guard = 0;
  while (navy.line[line].change_turns != 0 && guard++ < 20) drv.turns(1);
  EXPECT_EQ(+navy.line[line].type, chosen);
  EXPECT_EQ(+navy.line[line].next_type, 255);
  EXPECT_EQ(c.date.turn - start, turns);
  EXPECT_EQ(c.tech.level[0][tech], std::min(level_before + (c.date.turn - start), 999));
  // The planned count, now that the change is over.
  dialogs.plant_screen([&](HWND h) {
    dialogs.number_answer_value(20);
    click(h, 240, plant_row_y(line));
    press(h, IDOK);
  });
  WindowAcPlant(nullptr, 0, 0);
  dialogs.plant_screen(nullptr);
  dialogs.defaults();
  EXPECT_EQ(+navy.line[line].planned, 20);
  const int plant_screens = dialogs.plant_screens();
  drv.turns(61 - c.date.turn);
  EXPECT_EQ(c.date.turn, 61);
  EXPECT_GT(stack_count(home, chosen), planes_before);
  EXPECT_LT(+navy.line[line].planned, 20);
  EXPECT_GE(dialogs.plant_screens(), plant_screens + 1);  // turns 20 ... 60
  EXPECT_EQ(dialogs.crew_screens(), 1);                    // turn 60
  // The docks worked on both ships.
  const SHIP_DATA& m = ship_data_get(0, merchant);
  EXPECT_TRUE(m.get_BELONG() == static_cast<unsigned>(BEL_BASE) || yard.work[free_docks[1]] > 0);
  EXPECT_TRUE(yard.ship[free_docks[0]] != warship || yard.work[free_docks[0]] > 0);
  // The turn start told the player both ends: the change and the count.
  const std::string type_name = ac_type_get(0, chosen).name;
  int change_told = 0, done_told = 0;
  for (const std::string& t : drv.messages()) {
    EXPECT_EQ(t.find("ファイルのオープンに失敗しました"), std::string::npos);  // every picture there
    if (t.find(type_name) == std::string::npos) continue;
    if (t.find("への生産機種変更が終了しました。") != std::string::npos) ++change_told;
    if (t.find("の生産が終了しました。") != std::string::npos) ++done_told;
  }
  EXPECT_EQ(change_told, 1);
  EXPECT_GE(done_told, 1);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace
