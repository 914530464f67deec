// The lists and reports on screen, by scripted clicks: what each opener
// returns (the chosen base, 15 + n for a submarine fleet, -1 on close), the
// message instead of an empty list, the base list's sorting by header
// clicks, the remembered side of the performance tables, the damage
// report's pages and the situation report's right clicks. Each checks the
// cell log, and the tables are byte-identical afterwards.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dlg_base_list.h"
#include "dlg_situation_report.h"
#include "dlg_damage_report.h"
#include "fleet_lists.h"
#include "manage_fixture.h"
#include "officer.h"
#include "perf_tables.h"
#include "resource_ids.h"
#include "ship_list.h"
#include "support/shown_ink.h"

namespace {

using mgfx::cell;
using mgfx::cell_colour;

// Each test queues its script with on_screen before calling the opener. The lambda runs inside
// that call, once the dialog of that template is up, and has to end the dialog so that the opener
// can return. Results are therefore collected in locals captured by reference and often checked
// after the call.
class ListScreens : public mgfx::ManageTest {
 protected:
  // The message window answered with OK and its texts kept (the common
  // dialogs' fixture would answer these screens itself).
  void SetUp() override {
    ManageTest::SetUp();
    platform::DialogResponder msg;
    msg.template_id = IDD_WIN_MSG;
    // The answer stays registered for the whole test, so a second message is recorded and closed
    // in the same way as the first.
    msg.once = false;
    msg.on_open = [this](HWND h) {
      const char* text = common_dialog_text(h);
      // A null text is kept as an empty string, since a std::string cannot be built from a null
      // pointer.
      messages_.push_back(text ? text : "");
      EndDialog(h, 1);
    };
    platform::add_dialog_responder(msg);
  }
  // In order of appearance. The tests compare the whole vector, so one message too many fails as
  // surely as a missing one.
  std::vector<std::string> messages_;
};

// Rows start in base order. The food clicks give 90 60 30, then 30 60 90, then 90 60 30 again,
// which read by name is 乙丙甲, 甲丙乙, 乙丙甲.
TEST_F(ListScreens, TheBaseListReturnsTheBaseChosenAndSortsByItsHeaders) {
  campaign().level.supply = 1;
  const int food[3] = {30, 90, 60};
  const char* names[3] = {"甲", "乙", "丙"};
  // Food is stock index 4; 甲 gets 30, 乙 90 and 丙 60, so neither sorted order matches the base
  // order.
  for (int b = 0; b < 3; ++b) fx::base(b, 0, names[b]).stock[4] = food[b];
  bs_data_get(1).kind = 1;  // major: its name in 0x4080FF
  // Taken after the setup and before the first opening: sorting may rearrange only the rows on
  // screen, never the base table.
  const std::vector<unsigned char> before = tables();
  std::vector<std::string> orders;
  // Joins the name cells of the three rows, at y 54, 72 and 90, into one string, so a whole row
  // order is compared at once.
  auto order = [&]() {
    std::string s;
    for (int r = 0; r < 3; ++r) s += cell(cell_log(), 26, 54 + 18 * r);
    return s;
  };
  on_screen(IDD_BASE_LIST, [&](HWND h) {
    EXPECT_EQ(title(h), "根拠地一覧");
    EXPECT_FALSE(enabled(h, IDC_BL_GO));
    EXPECT_FALSE(visible(h, IDC_BL_ALLIED));
    EXPECT_FALSE(enabled(h, IDC_BL_SCROLL_MAIN));  // three bases fit
    // y 72 is the second row, 54 + 18, which is base 1 while nothing has been sorted.
    EXPECT_EQ(cell_colour(cell_log(), 26, 72), kDlgMajor);
    // The figure is padded to six characters, so the spaces are part of the expected text.
    EXPECT_EQ(cell(cell_log(), 168, 54), "    30");
    dlgfx::DialogInput in(h);
    for (int i = 0; i < 3; ++i) {
      in.click(180, 40);  // the food header
      orders.push_back(order());
    }
    in.click(300, 40);    // another column starts largest first
    orders.push_back(order());
    in.press(IDC_BL_GO);  // nothing selected yet: nothing
    EXPECT_TRUE(IsWindow(h));
    // y 60 lies in the row drawn at 54. Selecting it is what enables the go button, which was
    // still disabled for the press before.
    in.click(100, 60);    // the first row
    EXPECT_TRUE(enabled(h, IDC_BL_GO));
    in.press(IDC_BL_TAB_FIRST + 1);  // a tab change keeps the selection
    EXPECT_TRUE(enabled(h, IDC_BL_GO));
    in.press(IDC_BL_GO);
  });
  // The last sort (crude oil, all 0) kept 乙丙甲: the first row is 乙.
  const int chosen = WindowBaseList(nullptr);
  EXPECT_EQ(orders, (std::vector<std::string>{"乙丙甲", "甲丙乙", "乙丙甲", "乙丙甲"}));
  // The row clicked was the first, yet the result is 1: the opener returns the number of the base
  // 乙, not the position of its row.
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(tables(), before);

  on_screen(IDD_BASE_LIST, [&](HWND h) { dlgfx::DialogInput(h).right_click(400, 300); });
  EXPECT_EQ(WindowBaseList(nullptr), -1);
  on_screen(IDD_BASE_LIST, [&](HWND h) {
    dlgfx::DialogInput in(h);
    // y 95 is the third row, (95 - 54) / 18 = 2. The result 2 is 丙, so a new opening lists in base
    // order again; under the sort left by the first opening the third row would be 甲, base 0.
    in.double_click(100, 95);  // selects on the first release, chooses on the second
  });
  EXPECT_EQ(WindowBaseList(nullptr), 2);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(ListScreens, TheBaseListPanesOfTheSelectedBase) {
  BS_DATA& b = fx::base(0, 0, "ラバウル");
  fx::ac_type(0, 2, 0, 0);
  std::strcpy(campaign().ac_type[0][2].name, "零戦");
  // Seven stacks are more than the aircraft pane holds, which is what enables its scroll bar
  // below; the single ship leaves the other one disabled.
  for (int i = 0; i < 7; ++i) fx::stack(b.ac[i], 2, 3);
  fx::ship_class(0, 1, TYPE_DESTROYER, 20);
  std::strcpy(campaign().ship_doc[0][1].name, "吹雪");
  fx::ship(0, 10, KIND_WARSHIP, 1, ST_LIGHT, "白雪");
  bs_ins(0, 10, 0);
  b.port_cap = 10;  // 20 in port: the remainder is -10
  int sheets = 0;
  // One answer serves both data sheets, the aircraft's and the ship's, because the last argument
  // keeps it registered after its first use. Each sheet opens inside a click on the base list, and
  // closing it lets that click return.
  on_screen(IDD_DATA, [&](HWND h) {
    ++sheets;
    SendMessageA(h, WM_CLOSE, 0, 0);
  }, false);
  on_screen(IDD_BASE_LIST, [&](HWND h) {
    dlgfx::DialogInput in(h);
    in.click(100, 60);
    EXPECT_EQ(cell(cell_log(), 27, 237), "零戦");
    EXPECT_EQ(cell(cell_log(), 456, 237), "白雪");
    EXPECT_EQ(cell_colour(cell_log(), 456, 237), kDlgCyan);
    EXPECT_EQ(cell(cell_log(), 352, 237), "吹雪");
    EXPECT_TRUE(enabled(h, IDC_BL_SCROLL_AC));     // seven stacks
    EXPECT_FALSE(enabled(h, IDC_BL_SCROLL_SHIP));  // one ship
    in.press(IDC_BL_TAB_FIRST + 2);
    EXPECT_EQ(cell(cell_log(), 504, 54), "   -10");
    in.move(100, 240);   // over the first aircraft row
    in.click(100, 240);  // its data sheet
    in.move(300, 240);
    in.click(300, 240);  // the ship's sheet
    in.right_click(600, 330);
  });
  std::strcpy(scn_kept().ac_doc, "acdoc.dat");
  // 200 blank records of 232 bytes. The aircraft sheet does not open when its description cannot
  // be read, and the count of two sheets would then fall short.
  prog_.write("acdoc.dat", std::string(232 * 200, '\0'));
  EXPECT_EQ(WindowBaseList(nullptr), -1);
  EXPECT_EQ(sheets, 2);
}

TEST_F(ListScreens, TheFleetListReturnsTheFleetClickedOrSaysThereIsNone) {
  // With no fleet formed the opener gives its message and returns -1. No script is queued for the
  // list itself at this point.
  EXPECT_EQ(WindowICH03(nullptr), -1);
  EXPECT_EQ(messages_, (std::vector<std::string>{"現在編成されている艦隊はありません。"}));
  fx::fleet(0, 4, "第一艦隊");
  fx::subfleet(0, 2, "第六艦隊");
  const std::vector<unsigned char> before = tables();
  on_screen(IDD_ICH03, [&](HWND h) {
    EXPECT_EQ(title(h), "艦隊一覧");
    EXPECT_EQ(cell(cell_log(), 28, 26), "第一艦隊");
    EXPECT_EQ(cell(cell_log(), 28, 44), "第六艦隊");
    EXPECT_EQ(cell(cell_log(), 618, 26), "洋上");
    dlgfx::DialogInput in(h);
    // The rows are 18 apart, at 26 and 44, so y 50 is in the second. It holds submarine fleet 2,
    // returned as 15 + 2 = 17 to keep it apart from a surface fleet's own number.
    in.click(300, 50);  // the second row: the submarine fleet
  });
  EXPECT_EQ(WindowICH03(nullptr), 15 + 2);
  // y 100 would be the fifth row, (100 - 26) / 18 = 4, and only two are filled. Both this script
  // and the next are queued for the single opening below, which ends with -1.
  on_screen(IDD_ICH03, [&](HWND h) { dlgfx::DialogInput(h).click(300, 100); });  // past the list: nothing
  on_screen(IDD_ICH03, [&](HWND h) { dlgfx::DialogInput(h).press(IDC_LIST_CLOSE); });
  EXPECT_EQ(WindowICH03(nullptr), -1);
  EXPECT_EQ(tables(), before);
}

TEST_F(ListScreens, StrengthsAboveTheirCellsShowAsterisks) {
  // Fifty ships of firepower 250 add up to 12500, five digits for a cell of four, so the cell is
  // filled with asterisks. The ship count has five places and still shows 50.
  fx::ship_class(0, 1, TYPE_BATTLESHIP, 40).firepower = 250;
  TF_DATA& t = fx::fleet(0, 0, "主力");
  for (int s = 0; s < 50; ++s) {
    fx::ship(0, s, KIND_WARSHIP, 1);
    tf_ins(0, s, 0);
  }
  t.port = -1;
  on_screen(IDD_ICH03, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 324, 26), "****");
    EXPECT_EQ(cell(cell_log(), 164, 26), "   50");
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowICH03(nullptr), -1);
}

TEST_F(ListScreens, TheOwnShipListLeavesOutShipsInDock) {
  fx::ship_class(0, 1, TYPE_DESTROYER, 20);
  fx::base(3, 0, "呉");
  fx::ship(0, 5, KIND_WARSHIP, 1, ST_DOCK, "入渠艦");
  fx::ship(0, 6, KIND_WARSHIP, 1, ST_HEAVY, "大破艦");
  // Being in base 3 is what gives ship 6 its place name 呉 in the row.
  bs_ins(3, 6, 0);
  int rows = 0;
  on_screen(IDD_ICH04, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 205, 26), "大破艦");
    EXPECT_EQ(cell(cell_log(), 261, 26), "大破");
    EXPECT_EQ(cell(cell_log(), 301, 26), "呉");
    // Finding 大破艦 in the first row does not rule out a second row, so the name cells are counted
    // too. The count holds only while the list has been painted once, since the log gathers every
    // drawing.
    for (const CellLogEntry& e : cell_log()) rows += e.x == 205;
    dlgfx::DialogInput(h).click(100, 30);
  });
  // The result is the ship's number, 6, although its row is the first.
  EXPECT_EQ(WindowICH04(nullptr), 6);
  EXPECT_EQ(rows, 1);
}

TEST_F(ListScreens, TheTransportListShowsAStoppedRouteInRed) {
  EXPECT_EQ(messages_.size(), 0u);
  WindowICH05(nullptr);
  EXPECT_EQ(messages_, (std::vector<std::string>{"現在編成されている輸送艦隊はありません。"}));
  fx::base(1, 0, "横須賀");
  fx::base(2, 0, "トラック");
  fx::fleet(0, 16, "輸送");
  // Fleet 16 goes with order 1, 16 - 15: the row of that fleet shows the two bases set here.
  TRANS_ORDER& o = campaign().trans_order[0][1];
  o.set_origin(1);
  o.dest = 2;
  o.set_stop(1);
  on_screen(IDD_ICH05, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 12, 25), "横須賀");
    EXPECT_EQ(cell(cell_log(), 156, 25), "トラック");
    EXPECT_EQ(cell_colour(cell_log(), 12, 25), kDlgRed);
    dlgfx::DialogInput(h).press(IDC_ICH05_CLOSE);
  });
  WindowICH05(nullptr);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(ListScreens, ThePerformanceTablesRememberTheSideAndOpenTheSheets) {
  fx::ship_class(0, 0, TYPE_CARRIER, 30);
  fx::ship_class(1, 0, TYPE_BATTLESHIP, 40);
  fx::ship_class(1, 1, TYPE_DESTROYER, 20);
  // The side outlives the dialog, so it is set before the first opening instead of relying on what
  // an earlier test left behind.
  ich07_side() = 0;
  int rows_allied = 0;
  on_screen(IDD_ICH07, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 29, 53), "空母");
    dlgfx::DialogInput in(h);
    // Emptied before the switch, so that the count below takes in only the Allied rows drawn after
    // it, one for each of the two classes.
    cell_log_clear();
    in.press(IDC_SIDE_ALLIED);
    for (const CellLogEntry& e : cell_log()) rows_allied += e.x == 29;
    in.right_click(100, 260);
  });
  WindowICH07(nullptr);
  EXPECT_EQ(rows_allied, 2);
  EXPECT_EQ(ich07_side(), 1);
  bool opened_on_allied = false;
  int sheets = 0;
  on_screen(IDD_DATA, [&](HWND h) {
    ++sheets;
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  on_screen(IDD_ICH07, [&](HWND h) {
    // Read before any tab is pressed: 戦艦 is Allied class 0, while the other side's class 0 is 空母,
    // so the table itself opened on the side left by the last visit.
    opened_on_allied = cell(cell_log(), 29, 53) == "戦艦";
    dlgfx::DialogInput in(h);
    in.click(100, 60);
    in.right_click(100, 260);
  });
  WindowICH07(nullptr);
  EXPECT_TRUE(opened_on_allied);
  EXPECT_EQ(sheets, 1);

  fx::ac_type(0, 0, 2, 0);
  std::strcpy(campaign().ac_type[0][0].name, "零戦");
  std::strcpy(scn_kept().ac_doc, "acdoc.dat");
  prog_.write("acdoc.dat", std::string(232 * 200, '\0'));
  bool browse = false;
  on_screen(IDD_DATA, [&](HWND h) {
    // Visible stepping buttons tell that the aircraft table opens its sheet for browsing, not for
    // one type alone.
    browse = visible(h, IDC_DATA_NEXT);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  on_screen(IDD_ICH08, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 29, 53), "艦上戦闘機");
    EXPECT_EQ(cell(cell_log(), 149, 53), "零戦");
    // Zero is the answer of a window that did not realize a palette.
    EXPECT_EQ(SendMessageA(h, WM_QUERYNEWPALETTE, 0, 0), 0);
    dlgfx::DialogInput in(h);
    in.click(100, 60);
    in.right_click(100, 260);
  });
  ich08_side() = 0;
  WindowICH08(nullptr);
  EXPECT_TRUE(browse);
}

TEST_F(ListScreens, TheDamageReportTogglesItsPages) {
  campaign().level.aircrew = 0;
  // The second index is the page, 0 for the month and 1 for the running total. 2 prints padded to
  // five places, while 100000 needs six and becomes five asterisks.
  campaign().loss[0][0].ships[4] = 2;
  campaign().loss[0][1].ships[4] = 100000;
  // A count other than zero, so the empty cell on the second page comes from the aircrew option
  // being off and not from a lack of losses.
  campaign().loss[1][1].fighter_crew[0] = 5;
  const std::vector<unsigned char> before = tables();
  std::vector<std::string> seen;
  on_screen(IDD_SONNGAI, [&](HWND h) {
    EXPECT_EQ(title(h), "損害／戦果報告");
    seen.push_back(cell(cell_log(), 16, 8) + cell(cell_log(), 76, 52));
    // Without this, cells left from the monthly page could answer for the second one, and a cell
    // that was not drawn would not read as (none).
    cell_log_clear();
    SendMessageA(h, WM_COMMAND, IDC_SONNGAI_PAGE, 0);
    seen.push_back(cell(cell_log(), 16, 8) + cell(cell_log(), 76, 52));
    seen.push_back(cell(cell_log(), 457 + 48, 52));  // aircrew option off: blank
    SendMessageA(h, WM_COMMAND, IDC_SONNGAI_PAGE, 0);
    // The log is not cleared this time; the cell gives the latest text drawn at that point, so the
    // monthly title replaces the cumulative one.
    seen.push_back(cell(cell_log(), 16, 8));
    dlgfx::DialogInput(h).press(IDC_SONNGAI_OK);
  });
  EXPECT_EQ(WindowSonngai(nullptr), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"月間損害報告    2", "累積損害報告*****", "(none)", "月間損害報告"}));
  EXPECT_EQ(tables(), before);
}

// The base counts' box (300 to 414 high, 12 to 243 across) holds both
// final-turn lines clear of its frame, and the close button stands beside
// the box, off its frame.
TEST_F(ListScreens, TheSituationReportsLinesAndCloseButtonKeepOffTheCountsFrame) {
  scn_no_set(0);
  campaign().date.last_turn = 200;
  campaign().date.hold_needed = 56;
  on_screen(IDD_JYOUSEI, [&](HWND h) {
    // The area lies inside the frame, from x 13, one past the left edge at 12. The result bounds
    // the white text found there: a bottom past 405 means the second line is drawn, and one of at
    // most 412 leaves it clear of the frame at 414.
    const RECT ink = testsupport::shown_ink(h, RECT{13, 370, 243, 414}, RGB(255, 255, 255));
    EXPECT_GT(ink.bottom, 405) << "the second line is not shown";
    EXPECT_LE(ink.bottom, 414 - 2) << "the second line reaches the frame";
    // The frame colour is turned into the 16-bit form in which the pixels are read back, as a
    // 24-bit value would not compare equal.
    const std::uint16_t frame = testsupport::shown_colour(RGB(0xd5, 0xcc, 0xbb));
    int off_frame = 0;
    // Walks the right edge, then the bottom edge below. The shared corner is counted twice, which
    // does not matter when the total must be 0.
    for (int y = 300; y <= 414; ++y) off_frame += testsupport::shown_pixel(h, 243, y) != frame;
    for (int x = 12; x <= 243; ++x) off_frame += testsupport::shown_pixel(h, x, 414) != frame;
    EXPECT_EQ(off_frame, 0) << "pixels of the right and bottom frame covered";
    SendMessageA(h, WM_COMMAND, IDOK, 0);
  });
  WindowCOM06(nullptr);
}

TEST_F(ListScreens, TheSituationReportKeepsRightClicksInItsBoxes) {
  std::strcpy(campaign().news.page[0], "ソ連の動向");
  scn_no_set(0);
  campaign().date.last_turn = 200;
  bool open_after_box = false;
  std::string third;
  on_screen(IDD_JYOUSEI, [&](HWND h) {
    EXPECT_EQ(title(h), "情勢");
    EXPECT_EQ(cell(cell_log(), 21, 377), "最終ターン : 200");
    // Holds the longest text expected, 5 * 62 = 310 bytes and its terminator; a smaller buffer
    // would cut the third page short and fail the size check.
    char buf[400] = {};
    GetDlgItemTextA(h, IDC_JYOUSEI_PAGE1, buf, sizeof buf);
    EXPECT_STREQ(buf, "ソ連の動向");
    GetDlgItemTextA(h, IDC_JYOUSEI_PAGE3, buf, sizeof buf);
    third = buf;
    RECT r{};
    GetWindowRect(GetDlgItem(h, IDC_JYOUSEI_PAGE2), &r);
    POINT p{r.left + 10, r.top + 10};
    // GetWindowRect gives screen coordinates, but the scripted clicks are in those of the dialog,
    // so the point inside the second box is converted first.
    ScreenToClient(h, &p);
    dlgfx::DialogInput in(h);
    in.right_click(p.x, p.y);
    // Recorded between the two right clicks: the one inside the text box must leave the report
    // open, and the next, outside the boxes, closes it.
    open_after_box = IsWindow(h) != FALSE;
    in.right_click(300, 330);
  });
  EXPECT_EQ(WindowCOM06(nullptr), static_cast<int>(kDlgClosed));
  EXPECT_TRUE(open_after_box);
  EXPECT_EQ(third.size(), 5u * 62u);
}

}  // namespace
