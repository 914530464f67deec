// The base command dialog and its pages as the player uses them: scripted
// clicks on the headless front end, the tables, the route record and the
// texts checked afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_dialogs.h"
#include "base_fixture.h"
#include "base_pages.h"
#include "base_rules.h"
#include "carrier_rules.h"
#include "dlg_carrier_aircraft.h"
#include "number_input.h"
#include "map_render.h"
#include "resource_ids.h"
#include "route_record.h"
#include "support/shown_ink.h"

namespace {

constexpr int kBase = 5;
constexpr int kNeighbour = 6;
constexpr int kEnemy = 7;

class BaseDialog : public bsfx::BaseDialogTest {
 protected:
  void SetUp() override {
    BaseDialogTest::SetUp();
    BS_DATA& b = fx::base(kBase, 0, "呉");
    b.kind = 1;
    b.port_cap = -1;
    b.af_cap_full = 200;
    b.af_cap = 150;
    b.troops[0] = 12;
    b.troops[1] = 3;
    b.troops[2] = 4;
    b.defences = 30;
    for (int k = 0; k < STOCK_KINDS; ++k) b.stock[k] = 5000;
    b.stock[GOODS_HEAVY_OIL] = 700;
    for (int l = 0; l < 4; ++l) {
      b.fighter_crew[l] = 40;
      b.bomber_crew[l] = 30;
    }
    b.road[0] = kNeighbour;
    b.road[1] = kEnemy;
    fx::base(kNeighbour, 0, "広島");
    fx::base(kEnemy, 2, "敵地");
    fx::stack(b.ac[0], 1, 10);
    fx::stack(b.ac[1], 2, 12);
    port(1, KIND_WARSHIP, 0, "雪風");
    port(2, KIND_CARRIER, 1, "赤城");
    port(950, KIND_MERCHANT, 2, "丸一");
    SHIP_CLASS& dd = ship_class_get(0, 0);
    dd.oil_capacity = 2000000;
    ship_data_get(0, 1).heavy_oil = 500000;
    rute_set_init(&rs_);
    map_mark_base = -1;
  }
  void TearDown() override {
    rute_set_free(&rs_);
    BaseDialogTest::TearDown();
  }
  static void port(int ship, int kind, int cls, const char* name) {
    fx::ship(0, ship, kind, cls, ST_INTACT, name);
    bs_ins(kBase, ship, 0);
  }
  int open(std::function<void(HWND)> act) {
    on_screen(IDD_BASE, std::move(act));
    return WindowBASE(nullptr, kBase, &rs_);
  }
  // The dialog's aircraft and ship pages.
  static HWND child_with(HWND h, int id) {
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, id)) return c;
    return nullptr;
  }
  static HWND air_page(HWND h) { return child_with(h, IDC_BASE_REORDER); }
  static HWND sea_page(HWND h) { return child_with(h, IDC_BASE_SCROLL); }
  rute_set_st rs_{};
};

TEST_F(BaseDialog, StatusPageAndItsButtons) {
  cell_log_on(true);
  const int result = open([](HWND h) {
    EXPECT_EQ(title(h), "呉 : 重要根拠地");
    EXPECT_EQ(map_mark_base, kBase);
    EXPECT_EQ(num(73, 26), "150");
    EXPECT_EQ(num(73, 56), "90");  // 20 + 40 + 30
    EXPECT_EQ(cell(121, 56), "無限");
    EXPECT_EQ(num(238, 99), "1");   // warships
    EXPECT_EQ(num(238, 144), "1");  // transports
    EXPECT_EQ(num(238, 26), "12");
    EXPECT_EQ(num(106, 285), "40");
    // An enemy neighbour and troops: the land battle; an own one: transports.
    for (int id = 1023; id <= 1027; ++id) EXPECT_TRUE(enabled(h, id)) << id;
    EXPECT_TRUE(enabled(h, 1020) && enabled(h, 1021));
    press(h, IDOK);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(map_mark_base, -1);
  // Without the aircrew option the crew cells show dashes.
  campaign().level.aircrew = 0;
  open([](HWND h) {
    EXPECT_EQ(cell(106, 285), "----");
    SendMessageA(h, WM_RBUTTONUP, 0, 0);
  });
}

// The crew rows at y 285 and 320, 16 pixels high, are shown whole above the
// bottom of the dialog and its panel's frame.
TEST_F(BaseDialog, TheCrewTableIsShownWholeAboveTheBottomEdge) {
  for (int l = 0; l < 4; ++l) bs_data_get(kBase).bomber_crew[l] = 8888;
  open([](HWND h) {
    RECT client{};
    GetClientRect(h, &client);
    const RECT ink = testsupport::shown_ink(h, RECT{100, 300, 270, client.bottom}, RGB(255, 255, 255));
    EXPECT_GE(ink.bottom, 320 + 12) << "no bomber crews shown";
    EXPECT_LE(ink.bottom, client.bottom - 8);
    press(h, IDOK);
  });
}

// On the ship page each text of a row ends at least a blank cell (8 pixels)
// before the next column's text starts, though a type name ("タンカー"), a
// class name or a ship name fills its column to the last cell.
TEST_F(BaseDialog, TheShipPageColumnsStandApart) {
  ship_class_get(0, 2).set_ship_type(TYPE_TANKER);
  std::strcpy(campaign().ship_doc[0][2].name, "大型油槽船");
  std::strcpy(campaign().ship_doc[0][1].name, "翔鶴型航空母艦");
  std::strcpy(campaign().ship_doc[0][0].name, "陽炎型");
  std::strcpy(ship_data_get(0, 2).name, "赤城改");
  cell_log_on(true);
  open([](HWND h) {
    press(h, 1021);
    HWND page = sea_page(h);
    ASSERT_NE(page, nullptr);
    // Only the page's texts: the list drawn again in its first view.
    press(page, IDC_BASE_VIEW1 + 1);
    cell_log_clear();
    press(page, IDC_BASE_VIEW1);
    testsupport::show_now(h);
    for (int row = 0; row < 3; ++row) {
      const int y = 53 + 18 * row;
      // The last drawing of each column, in column order.
      std::map<int, CellLogEntry> last;
      for (const CellLogEntry& e : cell_log())
        if (e.y == y && e.x <= 320) last[e.x] = e;
      std::vector<CellLogEntry> texts;
      for (const auto& [x, e] : last) texts.push_back(e);
      ASSERT_EQ(texts.size(), 5u) << "row " << row;  // kind, type, class, name, state
      for (std::size_t k = 0; k + 1 < texts.size(); ++k) {
        const CellLogEntry& a = texts[k];
        const CellLogEntry& b = texts[k + 1];
        SCOPED_TRACE(testing::Message() << "row " << row << ": " << a.text << " | " << b.text);
        const RECT left = testsupport::shown_ink(page, RECT{a.x, y, b.x, y + 16}, a.colour);
        const RECT right = testsupport::shown_ink(page, RECT{b.x, y, b.x + 16, y + 16}, b.colour);
        ASSERT_GT(left.right, left.left);
        ASSERT_GT(right.right, right.left);
        EXPECT_GE(right.left - left.right, 8);
      }
    }
    EXPECT_EQ(cell(80, 53 + 18 * 2), "タンカー");
    EXPECT_EQ(cell(152, 53 + 18 * 2), "大型油槽船");
    press(h, IDOK);
  });
}

TEST_F(BaseDialog, LandBattleEndsWithATargetOrder) {
  EXPECT_EQ(open([](HWND h) { press(h, 1023); }), BASE_END_TARGET);
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_TARGET);
  EXPECT_EQ(rs_.origin, kBase);
  EXPECT_EQ(map_mark_base, kBase);  // kept while the target input runs
  // Taken this turn: refused, the dialog stays.
  bs_data_get(kBase).captured = 1;
  EXPECT_EQ(open([](HWND h) {
    press(h, 1023);
    press(h, IDOK);
  }), 0);
  EXPECT_EQ(told().back(), "この根拠地では次のターンまで陸戦命令は出せません。");
}

TEST_F(BaseDialog, AnAirOrderReopensOnTheAircraftTab) {
  const int result = open([](HWND h) {
    press(h, 1020);
    EXPECT_TRUE(IsWindowVisible(air_page(h)));
    EXPECT_TRUE(enabled(h, 1025));  // the fog of war is on
    press(h, 1023);  // move formation
  });
  EXPECT_EQ(result, BASE_END_AIR);
  EXPECT_EQ(rs_.unit_kind, RUTE_UNIT_AF);
  EXPECT_EQ(rs_.mission, 0);
  ASSERT_GE(rs_.organize_no, 0);
  EXPECT_EQ(+af_data_get(0, rs_.organize_no).mission, 0);
  // The input is over: the dialog comes back on the aircraft tab; closed,
  // the next opening shows the status tab.
  open([](HWND h) {
    EXPECT_TRUE(IsWindowVisible(air_page(h)));
    press(h, IDOK);
  });
  open([](HWND h) {
    EXPECT_FALSE(IsWindowVisible(air_page(h)));
    press(h, 1023);  // the land battle again
  });
  EXPECT_EQ(rs_.order_kind, RUTE_ORDER_TARGET);
}

TEST_F(BaseDialog, TheAircraftPageReordersTheStacks) {
  open([](HWND h) {
    press(h, 1020);
    HWND page = air_page(h);
    ASSERT_NE(page, nullptr);
    CheckDlgButton(page, IDC_BASE_REORDER, BST_CHECKED);
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(20, 40 + 17 + 5));
    press(h, IDOK);
  });
  EXPECT_EQ(+bs_data_get(kBase).ac[0].type, 2);
  EXPECT_EQ(+bs_data_get(kBase).ac[1].type, 1);
}

TEST_F(BaseDialog, AShipInPortIsFuelledFromTheBase) {
  // The destroyer holds 500 of 2,000 (thousands); the base has 700: at most
  // 1,200. 1,000 aboard leaves 200 in the base.
  int maximum = -1;
  dialogs_->before_answer([&maximum](const dlgfx::Shown& s) {
    if (s.template_id == INPUT_NUM && ClsDlgSuujiInp::Instance())
      maximum = static_cast<int>(ClsDlgSuujiInp::Instance()->Maximum());
  });
  dialogs_->number_answer_value(1000);
  platform::DialogResponder menu;
  menu.template_id = IDD_COM38;
  menu.on_open = [](HWND h) { press(h, 1109); };
  platform::add_dialog_responder(menu);
  open([](HWND h) {
    press(h, 1021);
    HWND page = sea_page(h);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_BASE_SCROLL)));
    // Rows: the carrier, then the destroyer, then the merchant.
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(100, 53 + 18 + 5));
    press(h, IDOK);
  });
  dialogs_->before_answer(nullptr);
  EXPECT_EQ(maximum, 1200);
  EXPECT_EQ(+ship_data_get(0, 1).heavy_oil, 1000000);
  EXPECT_EQ(+bs_data_get(kBase).stock[GOODS_HEAVY_OIL], 200);
}

TEST_F(BaseDialog, BaseListAndRefusals) {
  EXPECT_EQ(open([](HWND h) { press(h, IDC_BASE_LIST); }), BASE_END_LIST);
  EXPECT_EQ(map_mark_base, -1);
  // No anchorage: no ship tab, and the sea transport is refused.
  bs_data_get(kBase).port_cap = 0;
  open([](HWND h) {
    EXPECT_FALSE(enabled(h, 1021));
    press(h, 1026);
    press(h, 1021);
    press(h, IDOK);
  });
  EXPECT_EQ(told(), (std::vector<std::string>{"泊地が存在しません。", "泊地が存在しません。"}));
}

// The one opener of a base: an own base gets its command dialog and its
// result, a foreign one the information dialog and 0.
TEST_F(BaseDialog, TheOpenerGivesAnOwnBaseItsCommandsAndAForeignOneItsInformation) {
  bool command = false, information = false;
  on_screen(IDD_BASE, [&](HWND h) {
    command = true;
    press(h, IDC_BASE_LIST);
  });
  EXPECT_EQ(base_window_open(kBase, 0, &rs_), BASE_END_LIST);
  on_screen(IDD_COM19, [&](HWND h) {
    information = true;
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(base_window_open(kEnemy, 1, &rs_), 0);
  EXPECT_TRUE(command);
  EXPECT_TRUE(information);
}

TEST_F(BaseDialog, TheLastShipOfTheRepairBaseSentHomeEmptiesThePage) {
  // Base 27's one ship goes to Yokosuka (141); no fleet is touched.
  fx::base(27, 0, "トラック").port_cap = 500;
  fx::base(141, 0, "横須賀");
  fx::ship(0, 30, KIND_WARSHIP, 0, ST_MEDIUM, "初風");
  bs_ins(27, 30, 0);
  platform::DialogResponder menu;
  menu.template_id = IDD_COM38;
  menu.once = true;
  menu.on_open = [](HWND h) { press(h, 1112); };
  platform::add_dialog_responder(std::move(menu));
  platform::DialogResponder yard;
  yard.template_id = IDD_COM62;
  yard.once = true;
  yard.on_open = [](HWND h) { press(h, 1105); };
  platform::add_dialog_responder(std::move(yard));
  on_screen(IDD_BASE, [](HWND h) {
    press(h, 1021);
    HWND page = sea_page(h);
    ASSERT_NE(page, nullptr);
    SendMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(100, 53 + 5));
    press(h, IDOK);
  });
  const std::vector<TF_DATA> fleets(std::begin(campaign().tf[0]), std::end(campaign().tf[0]));
  WindowBASE(nullptr, 27, &rs_);
  EXPECT_EQ(+bs_data_get(27).list_head[KIND_WARSHIP], -1);
  EXPECT_EQ(+bs_data_get(141).list_head[KIND_WARSHIP], 30);
  EXPECT_EQ(told().back(), "艦船がなくなりました。");
  EXPECT_EQ(std::memcmp(fleets.data(), campaign().tf[0], sizeof campaign().tf[0]), 0);
}

// ---- carried aircraft and the carrier setting ------------------------------------------

TEST_F(BaseDialog, CarriedAircraftListReordersTheShip) {
  SHIP_DATA& cv = ship_data_get(0, 2);
  for (int i = 0; i < 4; ++i) fx::stack(cv.ac[i], i + 1, 2);
  cell_log_on(true);
  on_screen(IDD_SHIP_CARRY_LIST, [](HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    EXPECT_EQ(r.bottom, 84 + 54);
    EXPECT_EQ(title(h), "「赤城」データ");
    EXPECT_EQ(num(120, 5), "8");
    EXPECT_EQ(num(152, 5), "30");
    HWND sw = GetDlgItem(h, 1);
    ASSERT_NE(sw, nullptr);
    SendMessageA(sw, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(20, 62 + 36 + 4));
    SendMessageA(h, WM_RBUTTONUP, 0, 0);
  });
  EXPECT_EQ(WindowCarryList(nullptr, 0, 1, 2, 0), 0);
  EXPECT_EQ((std::vector<int>{cv.ac[0].type, cv.ac[1].type, cv.ac[2].type, cv.ac[3].type}),
            (std::vector<int>{3, 1, 2, 4}));
  // An Allied ship: nothing opens.
  EXPECT_EQ(WindowCarryList(nullptr, 1, 1, 2, 0), 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(BaseDialog, CarrierSettingWritesOnlyWhenDecided) {
  SHIP_DATA& cv = ship_data_get(0, 2);
  fx::stack(cv.ac[0], 2, 25);
  BS_DATA& b = bs_data_get(kBase);
  dialogs_->number_answer(true);  // the proposal: the most that may move
  // Loading the base's carrier fighters (row 2 of the base pane, column 0):
  // room 5, crews plenty: 5 go aboard.
  on_screen(IDD_COM60, [](HWND h) {
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(129 + 10, 68 + 140 + 17 + 5));
    ASSERT_NE(ClsDlgCOM60::Instance(), nullptr);
    EXPECT_EQ(ClsDlgCOM60::Instance()->Work().ShipAircraft(), 30);
    press(h, IDCANCEL);
  });
  EXPECT_EQ(WindowCOM60(nullptr, &b, &cv), 0);
  EXPECT_EQ(ac_stack_total(cv.ac), 25);
  EXPECT_EQ(+b.fighter_crew[3], 40);
  on_screen(IDD_COM60, [](HWND h) {
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(129 + 10, 68 + 140 + 17 + 5));
    press(h, IDOK);
  });
  EXPECT_EQ(WindowCOM60(nullptr, &b, &cv), 1);
  EXPECT_EQ(ac_stack_total(cv.ac), 30);
  EXPECT_EQ(+b.fighter_crew[3], 35);
  EXPECT_EQ(+b.ac[1].count[0], 7);
}

}  // namespace
