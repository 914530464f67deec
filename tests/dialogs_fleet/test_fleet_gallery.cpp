// The gallery and a campaign walk on scenario 00 as the build compiled it.
// The gallery writes every fleet and ship dialog once as a PNG into
// <build>/gallery/ for a person to look at, measured as drawn
// (support/screen_check.h); the walk
// drives the fleet command menu as the fleet list opens it and checks the
// tables after each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "fleet_dialogs.h"
#include "fleet_fixture.h"
#include "fleet_rules.h"
#include "game_main.h"
#include "officer.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "resource_ids.h"
#include "scn_load.h"
#include "sighting.h"
#include "support/dialog_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/screen_check.h"

namespace {

// Loads scenario 00 into a temporary program folder and drives the real dialogs over its fleets
// and bases, once to take a picture of each and once as a chain of orders. The files must be
// installed and the scenario number set before the load, and the main screen opened before a menu
// takes it as its parent. Responders are queued ahead of the call that opens their dialog and are
// used up one at a time. In the walk each step starts from the tables the step before left, so its
// steps cannot be reordered freely.
class Scenario00 : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    flfx::install_fleet_pictures();
    common_.emplace();
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    // A failed assertion here ends SetUp, and the test body is then not run, so no dialog is
    // opened over a campaign that did not load.
    ASSERT_TRUE(scnfx::install_scenario00(prog_, game));
    scn_no_set(0);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
    open_main_screen();
    rute_set_init(&rs_);
  }
  void TearDown() override {
    rute_set_free(&rs_);
    common_.reset();
    CommonDialogTest::TearDown();
  }
  void on(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = true;
    r.on_shown = std::move(act);
    platform::add_dialog_responder(std::move(r));
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // A Japanese base and an Allied one, by their first index.
  static int first_base(bool japanese) {
    // Nation 0 is Japan and every other value counts as Allied. Bases of kind 4 are passed over,
    // and -1 tells the caller that no base fits.
    for (int b = 0; b < BASE_ON_MAP; ++b)
      if ((bs_data_get(b).nation == 0) == japanese && bs_data_get(b).kind != 4) return b;
    return -1;
  }
  // The fleet list's way in: task force r below 15.
  int menu(int fleet) { return WindowComShip(game_main_window(), fleet, 0, &rs_, 0); }

  std::optional<dlgfx::CommonDialogs> common_;
  dlgfx::CommonDialogs& dialogs() { return *common_; }
  rute_set_st rs_{};
};

TEST_F(Scenario00, Gallery) {
  // Opens one dialog, lets `before` bring it into the state to be shown, takes the picture and
  // closes it. The window function runs inside open(), so `shown` is settled when it returns.
  auto shoot = [&](int id, const char* name, std::function<void()> open, std::function<void(HWND)> before = {}) {
    bool shown = false;
    on(id, [&, name, before](HWND h) {
      shown = true;
      if (before) before(h);
      screens::look(h, name);
      SendMessageA(h, WM_CLOSE, 0, 0);
      // The retreat choice refuses to close and ends by a click on a row; without this click
      // open() would not return.
      if (id == IDD_COMNEW2) dlgfx::DialogInput(h).click(40, 30);
    });
    open();
    // A dialog that did not come up fails here by name instead of just lacking its picture.
    EXPECT_TRUE(shown) << name;
  };
  const int jp = first_base(true);
  const int al = first_base(false);
  ASSERT_GE(jp, 0);
  ASSERT_GE(al, 0);
  shoot(IDD_COM_SHIP, "fleet_menu", [&] { menu(0); });
  shoot(IDD_SHIP_STATE, "ship_state", [&] { WindowShipState(nullptr, 0, 0, SHIPS_TF); },
        [](HWND h) { dlgfx::DialogInput(h).click(100, 85); });
  shoot(IDD_SHIP_STATE, "ship_state_allied", [&] { WindowShipState(nullptr, 1, 0, SHIPS_TF); });
  // The head of the fleet's warship list, so the order sheet shows a ship the scenario really
  // placed there.
  const int ship = campaign().tf[0][0].list_head[1];
  shoot(IDD_COM38, "ship_orders", [&] { WindowCOM38(nullptr, SHIPS_TF, ship); });
  shoot(IDD_COM21, "split", [&] { WindowCOM21(nullptr, 0, FLEET_TF); },
        [](HWND h) { dlgfx::DialogInput(h).click(100, 140); });
  // Merging needs both fleets on one point, so fleet 1 is moved onto fleet 0 to give the list an
  // entry.
  campaign().tf[0][1].x = campaign().tf[0][0].x;
  campaign().tf[0][1].y = campaign().tf[0][0].y;
  shoot(IDD_COM61, "merge", [&] { WindowCOM61(0); });
  LAND_ORDER& o = campaign().land_order[0][0];
  o = LAND_ORDER{};
  o.set_source(jp);
  o.set_target(al);
  shoot(IDD_COM10, "land_force", [&] { WindowCOM10(nullptr, 0, jp, 0); });
  // Adds the base's bit and keeps the others in the word; the dialog would otherwise show dashes
  // in place of figures.
  bs_seen_mask[al / 16] = static_cast<u16>(bs_seen_mask[al / 16] | (1u << (al % 16)));
  shoot(IDD_COM19, "base_info", [&] { RunDlgCOM19(al); });
  shoot(IDD_COM01_2, "transport_menu", [&] { WindowCOM01_2(nullptr, 15, &rs_); });
  shoot(IDD_COM62, "repair_yards", [&] { WindowCOM62(nullptr); });
  shoot(IDD_COM45, "enemy_fleet", [&] { WindowCOM45(0); });
  // Gives the disband dialog a garrison to list, whatever the scenario put there.
  bs_data_get(jp).troops[0] = 40;
  shoot(IDD_COM22, "disband", [&] { WindowCOM22(nullptr, jp); });
  shoot(IDD_COM23, "scrap", [&] { WindowCOM23(nullptr, jp); });
  const int cands[5] = {jp, jp + 1, jp + 2, 255, 255};
  shoot(IDD_COMNEW2, "retreat", [&] { WindowCOMNEW2(al, cands, nullptr); });
  int merchant = -1;
  // Merchants are looked for from WARSHIP_SLOTS up; the second condition stops the loop at the
  // first one found.
  for (int s = WARSHIP_SLOTS; s < SHIP_MAX && merchant < 0; ++s)
    if (ship_data_get(0, s).get_ship_type() == KIND_MERCHANT) merchant = s;
  ASSERT_GE(merchant, 0);
  shoot(IDD_COM27, "cargo_transport", [&] { WindowCOM27(nullptr, merchant, jp, 0); });
  // The tanker's cargo window uses the same template as the transport's, so both wait for the same
  // id.
  shoot(IDD_COM27, "cargo_tanker", [&] { WindowCOM30(nullptr, merchant, jp, 0); });
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(Scenario00, WalkThroughTheFleetMenu) {
  campaign().level.weather = 0;
  const int jp = first_base(true);
  const int al = first_base(false);
  TF_DATA& f = campaign().tf[0][0];
  const std::vector<int> ships = com21_candidates(0, FLEET_TF);
  // A split has to leave a ship behind, so one ship would not be enough for the steps below.
  ASSERT_GE(ships.size(), 2u);

  // Leave port: the record names the fleet and its former base.
  f.x = bs_data_get(jp).x;
  f.y = bs_data_get(jp).y;
  // Position and port are set together, so the fleet really lies in the base it is about to leave.
  f.port = static_cast<i16>(jp);
  on(IDD_COM_SHIP, [&](HWND h) { press(h, COM_SHIP_CMD_LEAVE); });
  EXPECT_EQ(menu(0), COM_SHIP_MOVE);
  EXPECT_EQ(+f.port, -1);
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_ROUTE);
  EXPECT_EQ(rs_.unit_kind, RUTE_UNIT_TF);
  EXPECT_EQ(rs_.organize_no, 0);
  // The unit is a fleet but its origin is a base: the kind says how the number in origin is to be
  // read.
  EXPECT_EQ(rs_.organize_kind, RUTE_FROM_BASE);
  EXPECT_EQ(rs_.origin, jp);
  EXPECT_EQ(rs_.follow_side, -1);

  // Split at sea, then merge back.
  f.x = 20000;
  f.y = 9000;
  // Set so that the check on the new fleet shows the order flag is carried over; a split must not
  // give ships a second order.
  f.acted = 1;
  on(IDD_COM_SHIP, [&](HWND h) {
    press(h, COM_SHIP_CMD_SPLIT);
    press(h, IDC_COMSHIP_CLOSE);
  });
  on(IDD_COM21, [&](HWND h) {
    dlgfx::DialogInput(h).click(100, 140);
    press(h, 1105);
  });
  EXPECT_EQ(menu(0), 0);
  const std::vector<int> partners = com61_candidates(0);
  // Exactly one partner means no fleet of the scenario happens to stand on the chosen point, so
  // the one found is the fleet just split off.
  ASSERT_EQ(partners.size(), 1u);
  const int split = partners[0];
  const TF_DATA& n = campaign().tf[0][split];
  EXPECT_EQ(+n.exists, 1);
  EXPECT_EQ(+n.x, 20000);
  EXPECT_EQ(+n.y, 9000);
  EXPECT_EQ(+n.acted, 1);
  // The click marked the first row, which is the first ship of the list taken before the split.
  EXPECT_EQ(com21_candidates(split, FLEET_TF), (std::vector<int>{ships[0]}));
  EXPECT_EQ(com21_candidates(0, FLEET_TF).size(), ships.size() - 1);
  on(IDD_COM_SHIP, [&](HWND h) { press(h, COM_SHIP_CMD_MERGE); });
  on(IDD_COM61, [&](HWND h) { press(h, IDOK); });
  EXPECT_EQ(menu(split), 0);
  EXPECT_EQ(+n.exists, 0);
  EXPECT_EQ(com21_candidates(0, FLEET_TF).size(), ships.size());

  // A landing on the Allied base the fleet stands on, cancelled: the slot
  // is left clean.
  f.x = bs_data_get(al).x;
  f.y = bs_data_get(al).y;
  int slot = -1;
  on(IDD_COM_SHIP, [&](HWND h) {
    press(h, COM_SHIP_CMD_LANDING);
    press(h, IDC_COMSHIP_CLOSE);
  });
  on(IDD_COM10, [&](HWND h) {
    EXPECT_EQ(fleet_name(0, FLEET_TF), [&] {
      char t[64] = {};
      GetWindowTextA(h, t, sizeof t);
      return std::string(t);
    }());
    // The slot is searched for while the dialog is open, since cancelling clears the landing flag
    // that identifies it.
    for (int i = 0; i < LAND_ORDER_MAX; ++i)
      if (campaign().land_order[0][i].get_landing()) slot = i;
    press(h, 1106);
  });
  EXPECT_EQ(menu(0), 0);
  // Without a slot found, the landing dialog did not come up and the checks for a clean slot would
  // prove nothing.
  ASSERT_GE(slot, 0);
  const LAND_ORDER& o = campaign().land_order[0][slot];
  EXPECT_EQ(+o.get_landing(), 0u);
  EXPECT_EQ(+o.get_in_use(), 0u);
  EXPECT_EQ(+o.get_target(), 255u);

  // A bombardment of the airfield, then changed to the troops and the
  // question answered no: the airfield stays the target.
  on(IDD_COM_SHIP, [&](HWND h) { press(h, COM_SHIP_CMD_BOMB_FIELD); });
  // Both responders are queued before the single menu call, so this one acts on the menu after the
  // airfield order has been given.
  on(IDD_COM_SHIP, [&](HWND h) {
    EXPECT_EQ(+f.target, 2);
    EXPECT_EQ(rs_.order_kind, RUTE_ORDER_TARGET);
    // The target input recorded the order in the side-0 slot.
    int bomb = -1;
    // The order is recognised by its source, fleet 0, and its target base.
    for (int i = 0; i < LAND_ORDER_MAX && bomb < 0; ++i)
      if (campaign().land_order[0][i].get_source() == 0 && campaign().land_order[0][i].get_target() == static_cast<unsigned>(al))
        bomb = i;
    ASSERT_GE(bomb, 0);
    // No target input runs in this test, so the two flags it would set are set by hand; they make
    // the next order count as a change of target.
    campaign().land_order[0][bomb].set_in_use(1);
    campaign().land_order[0][bomb].set_bombard(1);
    dialogs().answer_yes(false);
    press(h, COM_SHIP_CMD_BOMB_TROOPS);
    EXPECT_EQ(+f.target, 2);
    press(h, IDC_COMSHIP_CLOSE);
  });
  EXPECT_EQ(menu(0), 0);
  EXPECT_EQ(dialogs().texts().back(), "艦砲射撃は既に飛行場に向けて発令しました。目標を変更しますか？");
  // Back to yes, as the scuttling below asks for confirmation too.
  dialogs().answer_yes(true);

  // A ship scuttled from the ship state window.
  const int before = static_cast<int>(com21_candidates(0, FLEET_TF).size());
  const int first = com21_candidates(0, FLEET_TF)[0];
  on(IDD_COM_SHIP, [&](HWND h) {
    press(h, COM_SHIP_CMD_STATE);
    press(h, IDC_COMSHIP_CLOSE);
  });
  on(IDD_SHIP_STATE, [&](HWND h) {
    dlgfx::DialogInput(h).click(100, 85);
    press(h, 1052);
    // Ships remain in the fleet this time, so the window stays open after the scuttling and has to
    // be closed.
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(menu(0), 0);
  EXPECT_EQ(static_cast<int>(com21_candidates(0, FLEET_TF).size()), before - 1);
  // The ship has left the fleet's list, but its record remains and is marked as sunk.
  EXPECT_EQ(+ship_data_get(0, first).get_STATE(), static_cast<unsigned>(ST_SUNK));
}

}  // namespace
