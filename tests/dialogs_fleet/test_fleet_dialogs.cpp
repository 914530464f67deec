// The fleet and ship command dialogs as the player drives them: the
// responders act on each dialog once it has painted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fleet_dialogs.h"
#include "fleet_fixture.h"
#include "fleet_rules.h"
#include "map_render.h"
#include "platform/dialog_responders.h"
#include "platform/host.h"
#include "resource_ids.h"
#include "sighting.h"
#include "support/dialog_fixtures.h"

namespace {

// Runs the modal fleet, ship and base dialogs headless and checks what they leave in the campaign
// tables. A test builds its fleets and bases, queues responders by dialog template id, then calls
// the window function, which returns once a responder or the dialog itself has ended it. Queuing
// therefore has to come before the call. The campaign tables, the map mark, the reconnaissance
// mask and the cell log are shared with the code under test, so tests that switch on the log or
// set the mask put them back at the end.
constexpr int kX = 5000;
constexpr int kY = 3000;

class FleetDialogs : public flfx::FleetTest {
 protected:
  // The base fixture goes first because it empties the campaign and opens the route record. The
  // pictures are copied after it, into the program folder that is current by then.
  void SetUp() override {
    FleetTest::SetUp();
    flfx::install_fleet_pictures();
    common_.emplace();
    platform::message_box_log_clear();
    open_main_screen();
  }
  // Undoes SetUp in reverse: the common dialogs go before the fixture they were built on.
  void TearDown() override {
    common_.reset();
    FleetTest::TearDown();
  }
  // `act` runs on the next dialog `id` once it has painted.
  void on(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    // A responder is spent after one dialog, so a test that opens the same dialog twice queues one
    // for each opening.
    r.once = true;
    r.on_shown = std::move(act);
    platform::add_dialog_responder(std::move(r));
  }
  // SendMessage returns after the command has been handled, including any modal dialog the command
  // opens. A test can therefore look at the menu's buttons on the line after a press and see the
  // outcome of the nested dialog.
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // An id without a control gives a null window, for which IsWindowEnabled returns FALSE, so a
  // missing button counts as disabled.
  static bool enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }
  static std::string title(HWND h) {
    char buf[96] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  // Made after the fixture has cleared the responders.
  std::optional<dlgfx::CommonDialogs> common_;
  // Valid between SetUp and TearDown; outside them the optional is empty.
  dlgfx::CommonDialogs& dialogs() { return *common_; }
};

// Sets the position but leaves the port field as the builder made it; a test that wants the fleet
// in port sets it afterwards.
TF_DATA& fleet_at_sea(int fleet = 2) {
  TF_DATA& f = fx::fleet(0, fleet, "第二艦隊");
  f.x = kX;
  f.y = kY;
  return f;
}

TEST_F(FleetDialogs, MenuInPortOffersLeavePortAndMarksTheFleet) {
  TF_DATA& f = fleet_at_sea();
  flfx::tf_ship(2, 10, KIND_WARSHIP, 0);
  f.port = 7;
  fx::base(7);
  std::vector<int> on_ids;
  on(IDD_COM_SHIP, [&](HWND h) {
    for (int id = 1051; id <= 1064; ++id)
      if (enabled(h, id)) on_ids.push_back(id);
    EXPECT_EQ(title(h), "第二艦隊");
    EXPECT_EQ(map_mark_fleet.kind, 1);
    EXPECT_EQ(map_mark_fleet.index, 2);
    press(h, COM_SHIP_CMD_LEAVE);
  });
  // Leaving port ends the menu with the same result as a move, so the caller goes on to the route
  // input. The base number has moved from the fleet's port field to the origin of the route
  // record.
  EXPECT_EQ(WindowComShip(nullptr, 2, 0, &rs_, 0), COM_SHIP_MOVE);
  EXPECT_EQ(on_ids, (std::vector<int>{1052, 1053, 1054, 1064}));
  EXPECT_EQ(+f.port, -1);
  EXPECT_EQ(rs_.origin, 7);
  EXPECT_EQ(map_mark_fleet.kind, 1);  // kept while the route input runs
  on(IDD_COM_SHIP, [&](HWND h) { press(h, IDC_COMSHIP_CLOSE); });
  EXPECT_EQ(WindowComShip(nullptr, 2, 0, &rs_, 0), 0);
  // The fleet is at sea by now and the mark is still set from the first opening; closing without a
  // command takes it off the map.
  EXPECT_EQ(map_mark_fleet.kind, -1);
}

TEST_F(FleetDialogs, MenuFiguresAndTheDurabilityAsterisks) {
  fleet_at_sea();
  flfx::tf_ship(2, 10, KIND_WARSHIP, 0);
  // The size is changed in the class record, so it counts for ship 10, already in the fleet, as
  // well as for the four added next: 5 x 30000 = 150000, one digit more than the five-character
  // cell can show.
  ship_class_get(0, 0).size = 30000;
  for (int s = 11; s < 15; ++s) flfx::tf_ship(2, s, KIND_WARSHIP, 0);
  cell_log_on(true);
  on(IDD_COM_SHIP, [&](HWND h) {
    const auto& log = cell_log();
    // Searches from the newest entry back, so a cell painted more than once gives its latest text.
    auto cell = [&](int x, int y) {
      for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->x == x && it->y == y) return it->text;
      return std::string("(none)");
    };
    EXPECT_EQ(cell(64, 12), "  5");
    EXPECT_EQ(cell(156, 12), "*****");
    // Five ships of firepower 10.
    EXPECT_EQ(cell(156, 29), "   50");
    press(h, IDC_COMSHIP_CLOSE);
  });
  WindowComShip(nullptr, 2, 0, &rs_, 0);
  cell_log_on(false);
}

TEST_F(FleetDialogs, TransportFleetGoesToItsOwnMenuWithoutAMark) {
  fleet_at_sea(17);
  flfx::tf_ship(17, 950, KIND_MERCHANT, 2);
  // Proves that the transport menu came up; a result of 0 and an unset mark would look the same if
  // no dialog had opened.
  bool shown = false;
  on(IDD_COM01_2, [&](HWND h) {
    shown = true;
    EXPECT_FALSE(enabled(h, 1106));
    press(h, 1108);
  });
  EXPECT_EQ(WindowComShip(nullptr, 17, 0, &rs_, 0), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(map_mark_fleet.kind, -1);
}

TEST_F(FleetDialogs, LastShipScuttledClosesTheWindowAndTheMenu) {
  fleet_at_sea();
  flfx::tf_ship(2, 10, KIND_WARSHIP, 0);
  // Neither responder presses a close button: once the only ship is gone, the ship state window
  // and then the menu have to end by themselves, or the call below would not return.
  on(IDD_COM_SHIP, [&](HWND h) { press(h, COM_SHIP_CMD_STATE); });
  on(IDD_SHIP_STATE, [&](HWND h) {
    EXPECT_EQ(title(h), "艦隊状況報告");
    EXPECT_FALSE(enabled(h, 1052));
    // The click selects the first row. The scuttle button is disabled until a ship is selected.
    dlgfx::DialogInput(h).click(100, 85);
    EXPECT_TRUE(enabled(h, 1052));
    press(h, 1052);
  });
  EXPECT_EQ(WindowComShip(nullptr, 2, 0, &rs_, 0), 0);
  EXPECT_EQ(+campaign().tf[0][2].exists, 0);
  EXPECT_EQ(dialogs().texts(), (std::vector<std::string>{"自沈させますか？", "艦船がなくなりました。"}));
  EXPECT_EQ(map_mark_fleet.kind, -1);
}

TEST_F(FleetDialogs, ThirteenShipsScrollByOneRow) {
  fleet_at_sea();
  for (int s = 0; s < 13; ++s) flfx::tf_ship(2, 100 + s, KIND_WARSHIP, 0);
  on(IDD_SHIP_STATE, [&](HWND h) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_FLEET_SCROLL)));
    // Thirteen ships leave a single row to scroll, so even a page down ends at position 1.
    SendMessageA(h, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GetScrollPos(GetDlgItem(h, IDC_FLEET_SCROLL), SB_CTL), 1);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowShipState(nullptr, 0, 2, SHIPS_TF), 13);
}

TEST_F(FleetDialogs, SplitMarksRowsRefusesTheLastAndMergesBack) {
  fleet_at_sea();
  flfx::tf_ship(2, 10, KIND_WARSHIP, 0);
  flfx::tf_ship(2, 11, KIND_WARSHIP, 0);
  // Empties the slots above the fleet so that the split finds a free one and no other fleet can
  // appear as a merge partner.
  for (int k = 3; k < 15; ++k) campaign().tf[0][k].exists = 0;
  on(IDD_COM_SHIP, [&](HWND h) {
    EXPECT_FALSE(enabled(h, COM_SHIP_CMD_MERGE));
    press(h, COM_SHIP_CMD_SPLIT);
    EXPECT_TRUE(enabled(h, COM_SHIP_CMD_MERGE)) << "enabled at once after the split";
    press(h, IDC_COMSHIP_CLOSE);
  });
  on(IDD_COM21, [&](HWND h) {
    dlgfx::DialogInput in(h);
    in.click(100, 140);  // row 0
    in.click(100, 158);  // row 1: would take every ship
    // Row 0 is still marked after the refusal, so the split goes ahead with that one ship and
    // leaves the other behind.
    press(h, 1105);
  });
  WindowComShip(nullptr, 2, 0, &rs_, 0);
  EXPECT_EQ(dialogs().texts().back(), "これ以上分割する艦船を選択することはできません。");
  ASSERT_EQ(com61_candidates(2).size(), 1u);
  // The new fleet's number is read from the merge candidates and not assumed, since the split
  // picks the slot.
  const int split = com61_candidates(2)[0];
  EXPECT_EQ(com21_candidates(split, FLEET_TF).size(), 1u);
  // Merge back by a double click on the list entry.
  on(IDD_COM_SHIP, [&](HWND h) { press(h, COM_SHIP_CMD_MERGE); });
  on(IDD_COM61, [&](HWND h) {
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COM61_LIST, LBN_DBLCLK), 0);
  });
  // The menu belongs to the split fleet, which dissolves into fleet 2; with its fleet gone the
  // menu ends with 0 and no close button is pressed.
  EXPECT_EQ(WindowComShip(nullptr, split, 0, &rs_, 0), 0);
  EXPECT_EQ(com21_candidates(2, FLEET_TF).size(), 2u);
  EXPECT_EQ(+campaign().tf[0][split].exists, 0);
}

TEST_F(FleetDialogs, LandForceCancelClearsTheSlotAndIssueNeedsStrength) {
  fx::base(7).troops[0] = 250;
  bs_data_get(7).stock[GOODS_AMMO] = 100;
  fx::base(40, 2, "敵基地");
  LAND_ORDER& o = campaign().land_order[0][3];
  o.set_source(7);
  o.set_target(40);
  on(IDD_COM10, [&](HWND h) {
    // The answer has to be set before the click, because the number input opens and ends inside
    // it.
    dialogs().number_answer_value(20);
    dlgfx::DialogInput(h).click(50, 30);
    EXPECT_EQ(+o.troops, 20);
    press(h, 1106);
  });
  EXPECT_EQ(WindowCOM10(nullptr, 3, 7, 0), 0);
  // Cancel wipes the troops entered a moment ago and puts 255, no target, into the slot. That is
  // why source and target are set again before the second opening.
  EXPECT_EQ(+o.troops, 0);
  EXPECT_EQ(+o.get_target(), 255u);
  o.set_source(7);
  o.set_target(40);
  on(IDD_COM10, [&](HWND h) {
    // Pressed with an empty force: the dialog tells the player so and stays open, and the clicks
    // that follow still reach it. With supply on, troops alone do not complete a force, so a
    // second row is filled too.
    press(h, 1105);
    dialogs().number_answer_value(20);
    dlgfx::DialogInput in(h);
    in.click(50, 30);
    in.click(50, 50);
    press(h, 1105);
  });
  EXPECT_EQ(WindowCOM10(nullptr, 3, 7, 0), 1);
  const std::vector<std::string> told = dialogs().texts();
  EXPECT_NE(std::find(told.begin(), told.end(), "攻撃部隊は不完全です。"), told.end());
  EXPECT_EQ(+o.get_issued(), 1u);
  EXPECT_EQ(+o.get_in_use(), 1u);
}

TEST_F(FleetDialogs, BaseInformationDashesAndTheEditorCells) {
  BS_DATA& b = fx::base(50, 2, "敵基地");
  b.port_cap = 120;
  b.kind = 1;
  fx::stack(b.ac[0], 3, 5);
  // The mask holds one bit for each base, sixteen to a word. Clearing word 3 hides bases 48 to 63,
  // base 50 among them.
  bs_seen_mask[50 / 16] = 0;
  cell_log_on(true);
  on(IDD_COM19, [&](HWND h) {
    EXPECT_EQ(title(h), "敵基地 : 重要根拠地");
    EXPECT_FALSE(enabled(h, 1105));
    bool dashes = false;
    for (const auto& e : cell_log())
      if (e.x == 61 && e.y == 69 && e.text.find("---") != std::string::npos) dashes = true;
    EXPECT_TRUE(dashes);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  RunDlgCOM19(50);
  // Base 50 is bit 2 of word 3: 50 / 16 = 3 and 50 % 16 = 2.
  bs_seen_mask[50 / 16] = static_cast<u16>(1u << (50 % 16));
  on(IDD_COM19, [&](HWND h) {
    dlgfx::DialogInput in(h);
    // The editor cells are clicked with all three modifier keys held; they are let go again before
    // the dialog closes.
    in.mods(true, true, true);
    dialogs().number_answer_value(9);
    in.click(200, 57 + 18 + 5);  // cell 22: the type of the empty stack 1
    in.mods(false, false, false);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  RunDlgCOM19(50);
  EXPECT_EQ(+b.ac[1].type, 9);
  EXPECT_EQ(+b.ac[1].count[0], 1);
  // A cancelled type input leaves the empty stack empty.
  dialogs().number_answer(false);
  on(IDD_COM19, [&](HWND h) {
    dlgfx::DialogInput in(h);
    in.mods(true, true, true);
    // The stack rows start at y 57 and are 18 apart, so 57 + 36 + 5 = 98 falls inside the row of
    // stack 2.
    in.click(200, 57 + 36 + 5);
    in.mods(false, false, false);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  RunDlgCOM19(50);
  EXPECT_EQ(+b.ac[2].type, 255);
  EXPECT_EQ(+b.ac[2].count[0], 0);
  cell_log_on(false);
  // The mask is global and would otherwise show base 50 as reconnoitred to a later test.
  bs_seen_mask[50 / 16] = 0;
}

TEST_F(FleetDialogs, DisbandAndScrapByClicks) {
  BS_DATA& b = fx::base(7, 0, "基地");
  b.troops[1] = 12;
  on(IDD_COM22, [&](HWND h) {
    EXPECT_EQ(title(h), "部隊解散 : 基地");
    EXPECT_FALSE(enabled(h, 1105));
    dialogs().number_answer_value(12);
    dlgfx::DialogInput(h).click(150, 66);
    EXPECT_TRUE(enabled(h, 1105));
    press(h, 1105);
  });
  EXPECT_EQ(WindowCOM22(nullptr, 7), 1);
  EXPECT_EQ(+b.troops[1], 0);
  fx::ac_type(0, 5, 0, 0);
  fx::stack(b.ac[0], 5, 2);
  // Scrapping both aircraft of the first stack empties it, and the dialog packs the list
  // afterwards: the six of the second stack move up to index 0 and index 1 becomes empty, type
  // 255.
  fx::stack(b.ac[1], 5, 6);
  on(IDD_COM23, [&](HWND h) {
    EXPECT_EQ(title(h), "航空機廃棄 : 基地");
    EXPECT_FALSE(enabled(h, 1105));
    dialogs().number_answer_value(2);
    dlgfx::DialogInput(h).click(100, 50);
    press(h, 1105);
  });
  EXPECT_EQ(WindowCOM23(nullptr, 7), 1);
  EXPECT_EQ(+b.ac[0].type, 5);
  EXPECT_EQ(+b.ac[0].count[0], 6);
  EXPECT_EQ(+b.ac[1].type, 255);
}

TEST_F(FleetDialogs, RetreatChoiceOneCandidateAndSurrender) {
  fx::base(7, 0, "陥落基地").troops[0] = 30;
  fx::base(8, 0, "甲基地");
  fx::base(9, 0, "乙基地");
  on(IDD_COMNEW2, [&](HWND h) {
    SendMessageA(h, WM_CLOSE, 0, 0);  // refused: only a row ends it
    // Rows begin at y 25 and are 18 high, so y 48 is the second row, base 9.
    dlgfx::DialogInput(h).click(60, 25 + 18 + 5);
  });
  // Candidates fill the front of the five places; 255 marks an unused one.
  const int two[5] = {8, 9, 255, 255, 255};
  WindowCOMNEW2(7, two, nullptr);
  EXPECT_EQ(+bs_data_get(9).troops[0], 30);
  EXPECT_EQ(+bs_data_get(7).troops[0], 0);
  const int one[5] = {8, 255, 255, 255, 255};
  bs_data_get(7).troops[0] = 4;
  // With a single candidate there is nothing to choose, so no responder is queued: the garrison
  // moves at once and a message names the base. The choice made in the dialog above adds no
  // message of its own.
  WindowCOMNEW2(7, one, nullptr);
  EXPECT_EQ(+bs_data_get(8).troops[0], 4);
  const int none[5] = {255, 255, 255, 255, 255};
  WindowCOMNEW2(7, none, nullptr);
  EXPECT_EQ(dialogs().texts(), (std::vector<std::string>{"甲基地へ退却します。", "退却先がありません。守備隊は降伏します。"}));
}

TEST_F(FleetDialogs, RetreatWithoutItsPictureStillHasRows) {
  // Removes the copy in the test's program folder. The rows must still take clicks when there is
  // no picture to draw.
  std::filesystem::remove(std::filesystem::path(platform::program_dir()) / "bmp/back/comnew2.bmp");
  fx::base(7, 0, "陥落基地").troops[0] = 30;
  fx::base(8, 0, "甲基地");
  fx::base(9, 0, "乙基地");
  on(IDD_COMNEW2, [&](HWND h) { dlgfx::DialogInput(h).click(60, 25 + 5); });
  const int two[5] = {8, 9, 255, 255, 255};
  WindowCOMNEW2(7, two, nullptr);
  EXPECT_EQ(+bs_data_get(8).troops[0], 30);
}

TEST_F(FleetDialogs, CargoRowWithoutHoldingIsInertAndIronIsChosen) {
  fx::base(7).stock[GOODS_IRON] = 5000;
  SHIP_DATA& s = flfx::base_ship(7, 950, KIND_MERCHANT, 2);
  on(IDD_COM27, [&](HWND h) {
    EXPECT_EQ(title(h), "輸送物選択 : ship");
    dlgfx::DialogInput in(h);
    in.click(50, 15);  // 戦闘隊: none at the base
    // Set after the click on the empty row, which must ask for no number and leave the dialog
    // open.
    dialogs().number_answer_value(1200);
    in.click(50, 136);  // 鉄
  });
  // Choosing an amount ends the dialog with 1; no button is pressed.
  EXPECT_EQ(WindowCOM27(nullptr, 950, 7, 0), 1);
  EXPECT_EQ(s.cargo_goods(), GOODS_IRON);
  EXPECT_EQ(+s.cargo, 1200);
  EXPECT_EQ(+bs_data_get(7).stock[GOODS_IRON], 5000);  // the caller moves the goods
}

}  // namespace

// The repair-yard menu ends with the button chosen; its close button, the
// cancel key and the close box end it with -1, and a command that is none
// of its buttons leaves it open.
TEST_F(FleetDialogs, RepairYardMenuEndsWithTheButtonOrMinusOne) {
  struct Case {
    int id;  // 0: the close box
    int result;
  };
  for (const Case& c : {Case{1105, 1105}, Case{1108, 1108}, Case{1109, -1}, Case{IDCANCEL, -1}, Case{0, -1}}) {
    on(IDD_COM62, [&](HWND h) {
      // 1104 and 1110 lie just outside the menu's ids, 1105 to 1109. If either ended the dialog,
      // the result would differ from the one expected.
      press(h, 1104);
      press(h, 1110);
      if (c.id == 0) {
        SendMessageA(h, WM_CLOSE, 0, 0);
      } else {
        press(h, c.id);
      }
    });
    EXPECT_EQ(WindowCOM62(nullptr), c.result) << c.id;
  }
}
