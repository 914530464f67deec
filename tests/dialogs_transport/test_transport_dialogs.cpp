// The transport dialogs as the player uses them: scripted clicks on the
// headless front end, the tables and the texts drawn checked afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "fleet_reset.h"
#include "number_input.h"
#include "game_main.h"
#include "grown_list.h"
#include "dlg_kit.h"
#include "route_record.h"
#include "startup.h"
#include "transport_dialogs.h"
#include "transport_fixture.h"
#include "transport_rules.h"
#include "support/shown_ink.h"

namespace {

// The figures' colour and the ground of the panels' boxes.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBoxGround = RGB(0x0c, 0x1c, 0x34);

using tpfx::port_ship;

constexpr int kBase = 1;
constexpr int kFleet = 16;

std::string cell(int x, int y) {
  const auto& log = cell_log();
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (it->x == x && it->y == y) return it->text;
  return "(none)";
}
// A figure drawn at (x, y), without the blanks that right-align it.
std::string num(int x, int y) {
  const std::string t = cell(x, y);
  const auto first = t.find_first_not_of(' ');
  return first == std::string::npos ? t : t.substr(first);
}
COLORREF cell_colour(int x, int y) {
  const auto& log = cell_log();
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (it->x == x && it->y == y) return it->colour;
  return 0xFFFFFFFF;
}

class Dialogs : public tpfx::TransportTest {
 protected:
  void scene() override {
    tpfx::home(kBase, "呉");
    tpfx::home(2, "高雄");
    fx::fleet(0, kFleet, "第一輸送艦隊");
    tf_reset(kFleet, 0);
    std::strncpy(campaign().tf[0][kFleet].name, "第一輸送艦隊", 20);
  }
  // `act` runs on dialog `id` once it has painted.
  void on_screen(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = true;
    r.on_shown = [act](HWND h) { act(h); };
    platform::add_dialog_responder(r);
  }
  static bool enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }
  static std::string title(HWND h) {
    char buf[96] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
};

// ---- fleet organisation ----------------------------------------------------------

TEST_F(Dialogs, OrganiseATransportFleetByClicks) {
  port_ship(kBase, 1, KIND_WARSHIP, tpfx::kDestroyerClass, "雪風");
  port_ship(kBase, 950, KIND_MERCHANT, tpfx::kTransportClass, "丸一");
  tpfx::cargo_answer().kind = GOODS_FOOD;
  tpfx::cargo_answer().amount = 2000;
  cell_log_on(true);
  on_screen(IDD_COM28, [&](HWND h) {
    EXPECT_EQ(title(h), "呉 : 第一輸送艦隊 編成");
    EXPECT_FALSE(enabled(h, IDC_TRANS_SCROLL));  // two ships fit
    dlgfx::DialogInput in(h);
    in.press(IDC_TRANS_B1);  // nothing in it yet
    in.click(100, 71 + 18);  // the transport (second row)
    EXPECT_EQ(cell_colour(214, 89), kDlgGrey);
    EXPECT_EQ(num(414, 47 + 16 * 12), "1");
    in.press(IDC_TRANS_B1);
  });
  EXPECT_EQ(RunDlgCOM28(nullptr, kFleet, COM28_TRANSPORT, kBase), 1);
  // The refusal, then the amount asked by the cargo dialog.
  EXPECT_EQ(told(), (std::vector<std::string>{"第一輸送艦隊はまだ編成されていません。", ""}));
  EXPECT_EQ(tpfx::cargo_answer().calls, 1);
  const TF_DATA& f = campaign().tf[0][kFleet];
  EXPECT_EQ(f.exists, 1);
  EXPECT_EQ(tpfx::ships_of(f.list_head[KIND_MERCHANT]), std::vector<int>{950});
  EXPECT_EQ(bs_stock_get(bs_data_get(kBase), GOODS_FOOD), 48000);
  EXPECT_EQ(+ship_data_get(0, 950).out_goods, GOODS_FOOD);
}

TEST_F(Dialogs, OrganiseCancelledAndScrolling) {
  // Nine candidates: the scroll bar is on; cancelling puts every ship back.
  for (int k = 0; k < 9; ++k) port_ship(kBase, 10 + k, KIND_WARSHIP, tpfx::kDestroyerClass, "駆");
  const std::vector<long long> before = tpfx::stocks(kBase);
  on_screen(IDD_COM28, [&](HWND h) {
    EXPECT_TRUE(enabled(h, IDC_TRANS_SCROLL));
    dlgfx::DialogInput in(h);
    in.click(100, 71);
    in.click(100, 71 + 18 * 7);
    in.press(IDC_TRANS_B3);
  });
  EXPECT_EQ(RunDlgCOM28(nullptr, 3, COM28_TF, kBase), 0);
  EXPECT_EQ(tpfx::stocks(kBase), before);
  EXPECT_EQ(tpfx::ships_of(bs_data_get(kBase).list_head[KIND_WARSHIP]).size(), 9u);
  EXPECT_EQ(campaign().tf[0][3].exists, 0);
  // No candidate at all: nothing shown, 0.
  EXPECT_EQ(RunDlgCOM28(nullptr, 2, COM28_SF, kBase), 0);
}

// ---- the order and its legs ------------------------------------------------------

class OrderDialogs : public Dialogs {
 protected:
  void scene() override {
    Dialogs::scene();
    TF_DATA& f = campaign().tf[0][kFleet];
    f.exists = 1;
    TRANS_ORDER& o = campaign().trans_order[0][kFleet - TF_COMBAT_MAX];
    o.flags = 0;
    o.set_origin(kBase);
    o.dest = 2;
    SHIP_DATA& s = fx::ship(0, 950, KIND_MERCHANT, tpfx::kTransportClass, ST_INTACT, "丸一");
    s.set_BELONG(BEL_TRANSPORT);
    s.BEL_VAL = kFleet;
    s.set_cargo_kind(GOODS_FOOD);
    s.cargo = 800;
    s.out_goods = GOODS_FOOD;
    s.out_amount = 1000;
    ship_list_add(&f.list_head[KIND_MERCHANT], 950, 0);
  }
  TRANS_ORDER& order() { return campaign().trans_order[0][kFleet - TF_COMBAT_MAX]; }
};

// Every figure of the order's panel (counts, capacities and the two
// tables) and of the leg's table is drawn in the 14-pixel number font, and
// every text of the panel (names, headings) in 16-pixel cells.
TEST_F(OrderDialogs, ThePanelsFiguresAreInTheSmallNumberFont) {
  campaign().tf[0][kFleet].dest = 2;
  cell_log_on(true);
  on_screen(IDD_COM34, [&](HWND h) {
    int figures = 0;
    for (const CellLogEntry& e : cell_log()) {
      const bool figure = e.text.find_first_not_of(" 0123456789") == std::string::npos;
      SCOPED_TRACE(testing::Message() << "\"" << e.text << "\" at (" << e.x << ", " << e.y << ")");
      EXPECT_EQ(e.height, figure ? 14 : 16);
      figures += figure;
    }
    EXPECT_EQ(figures, 4 + 2 * 3 * 13);
    dlgfx::DialogInput(h).press(IDC_TRANS_B2);
  });
  WindowCOM34(nullptr, kFleet, 0);
  cell_log_clear();
  on_screen(IDD_COM31, [&](HWND h) {
    int figures = 0;
    for (const CellLogEntry& e : cell_log())
      if (e.x >= 400) figures += e.height == 14;
    EXPECT_EQ(figures, 2 * 13) << "the leg's table";
    dlgfx::DialogInput(h).press(IDC_TRANS_B1);
  });
  RunDlgCOM31(nullptr, kFleet, 2, kBase, 0);
}

TEST_F(OrderDialogs, StartAndPanel) {
  cell_log_on(true);
  campaign().tf[0][kFleet].dest = 2;
  on_screen(IDD_COM34, [&](HWND h) {
    EXPECT_EQ(title(h), "第一輸送艦隊");
    EXPECT_TRUE(enabled(h, IDC_TRANS_B2));
    // Outbound: the origin's third column is what is aboard.
    EXPECT_EQ(cell(207, 70), " 積載");
    EXPECT_EQ(cell(499, 70), " 可能");
    EXPECT_EQ(num(149, 90 + 15 * 3), "1000");  // food, planned
    EXPECT_EQ(num(207, 90 + 15 * 3), "800");   // food, aboard
    EXPECT_EQ(cell(5, 46), "呉");
    EXPECT_EQ(num(100, 6), "1");
    // A close from outside does nothing: only the buttons end it.
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    dlgfx::DialogInput(h).press(IDC_TRANS_B1);
  });
  EXPECT_EQ(WindowCOM34(nullptr, kFleet, 0), COM34_RUNS);
  EXPECT_EQ(order().get_active(), 1u);
  // The lock disables the stop; a task force is refused with its box.
  on_screen(IDD_COM34, [&](HWND h) {
    EXPECT_FALSE(enabled(h, IDC_TRANS_B2));
    dlgfx::DialogInput(h).press(IDC_TRANS_B1);
  });
  EXPECT_EQ(WindowCOM34(nullptr, kFleet, 1), COM34_RUNS);
  platform::message_box_log_clear();
  EXPECT_EQ(WindowCOM34(nullptr, 3, 0), 0);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "tf_val < 15 !!");
}

TEST_F(OrderDialogs, StopWhileWaitingAnsweredNo) {
  order().flags = static_cast<u16>(order().flags | 3u);  // running, waiting at the destination
  dialogs_->answer_yes(false);
  on_screen(IDD_COM34, [&](HWND h) { dlgfx::DialogInput(h).press(IDC_TRANS_B2); });
  EXPECT_EQ(WindowCOM34(nullptr, kFleet, 0), COM34_STOPPED);
  EXPECT_EQ(order().get_stop(), 1u);
  EXPECT_EQ(told(), (std::vector<std::string>{"現在復路の物資積み込み待機中です。\nこの根拠地で解散しますか？",
                                              "現在の輸送で打ち切ります。"}));
}

TEST_F(OrderDialogs, ReturnLegFromTheOrder) {
  tpfx::cargo_answer().kind = GOODS_IRON;
  tpfx::cargo_answer().amount = 3000;
  cell_log_on(true);
  on_screen(IDD_COM31, [&](HWND h) {
    EXPECT_EQ(title(h), "高雄 : 第一輸送艦隊 編成");
    dlgfx::DialogInput in(h);
    in.click(100, 71);
    EXPECT_EQ(cell_colour(214, 71), kDlgGrey);
    EXPECT_EQ(num(480, 53 + 15 * 11), "3000");  // iron, the leg's total
    in.press(IDC_TRANS_B1);
  });
  on_screen(IDD_COM34, [&](HWND h) {
    dlgfx::DialogInput in(h);
    in.press(IDC_TRANS_B4);
    // The panel shows the return plan now.
    EXPECT_EQ(num(441, 90 + 15 * 11), "3000");
    in.press(IDC_TRANS_B1);
  });
  WindowCOM34(nullptr, kFleet, 0);
  const SHIP_DATA& s = ship_data_get(0, 950);
  EXPECT_EQ(+s.ret_goods, GOODS_IRON);
  EXPECT_EQ(+s.ret_amount, 3000);
  EXPECT_EQ(s.cargo_goods(), GOODS_FOOD);
  EXPECT_EQ(+s.cargo, 800);
  EXPECT_EQ(RunDlgCOM31(nullptr, 3, 2, kBase, 0), 0);
}

// ---- the land-transport goods ------------------------------------------------

class LandDialogs : public Dialogs {
 protected:
  void scene() override {
    tpfx::home(1, "東京", {2});
    tpfx::home(2, "大阪", {1, 3});
    tpfx::home(3, "広島", {2});
  }
};

TEST_F(LandDialogs, NewOrderByCells) {
  cell_log_on(true);
  dialogs_->number_answer_value(1200);
  bool max_seen = false;
  dialogs_->before_answer([&](const dlgfx::Shown& s) {
    if (s.template_id != INPUT_NUM) return;
    ClsDlgSuujiInp* n = ClsDlgSuujiInp::Instance();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Value(), 50000u);  // the whole holding
    EXPECT_EQ(n->Maximum(), 50000u);
    max_seen = true;
  });
  on_screen(IDD_COM29, [&](HWND h) {
    EXPECT_EQ(title(h), "輸送物資設定");
    EXPECT_FALSE(enabled(h, COM29_STOP));  // a new route cannot be stopped
    dlgfx::DialogInput in(h);
    in.press(COM29_SET);  // nothing to carry yet
    in.click(150, 56);    // food
    EXPECT_EQ(num(131, 55), "1200");
    EXPECT_EQ(num(275, 55), "51200");
    in.press(COM29_NONE);  // the road
    in.press(COM29_SET);
  });
  EXPECT_EQ(RunDlgCOM29(nullptr, 1, 3, -1, ROUTE_ORDER), ROUTE_ORDER);
  EXPECT_TRUE(max_seen);
  EXPECT_EQ(told()[0], "輸送データが設定されていません。");
  EXPECT_EQ(told()[2], "東京 → 大阪 → 広島　2ターン後に到着予定！");
  const int key = com40_find_key(1, 3, 0);
  ASSERT_GE(key, 0);
  EXPECT_EQ(+campaign().trans_route[key].goods[GOODS_FOOD], 1200);
  EXPECT_EQ(campaign().trans_route[key].at, 255);
}

// The figures stand inside their columns' boxes with a pixel of the boxes'
// ground all round them: six places of a stock in the origin and the
// after-arrival columns, the last crew row above its box's bottom frame.
TEST_F(LandDialogs, SixFigureStocksAndTheLastCrewRowKeepOffTheColumnFrames) {
  campaign().level.supply = 1;
  campaign().level.aircrew = 1;
  bs_data_get(1).stock[GOODS_HEAVY_OIL] = 888888;
  bs_data_get(3).stock[GOODS_HEAVY_OIL] = 888888;
  bs_data_get(1).bomber_crew[3] = 8888;
  struct Part {
    const char* what;
    RECT part;  // round the figures, inside the next column's frame
  } const parts[] = {
      {"origin goods", {60, 55, 126, 206}},  {"after-arrival goods", {262, 55, 330, 206}},
      {"origin crews", {60, 272, 126, 336}}, {"after-arrival crews", {262, 272, 330, 336}},
  };
  on_screen(IDD_COM29, [&](HWND h) {
    for (const Part& p : parts) {
      const RECT ink = testsupport::shown_ink(h, p.part, kWhite);
      ASSERT_GT(ink.right, ink.left) << p.what << ": no figure shown";
      EXPECT_EQ(testsupport::ring_off_ground(h, ink, kBoxGround), 0) << p.what << ": the figures touch a frame";
    }
    dlgfx::DialogInput(h).press(COM29_CANCEL);
  });
  EXPECT_EQ(RunDlgCOM29(nullptr, 1, 3, -1, ROUTE_ORDER), ROUTE_ORDER);
}

TEST_F(LandDialogs, RegularRouteShowsGoodsOnly) {
  cell_log_on(true);
  on_screen(IDD_COM29, [&](HWND h) {
    EXPECT_EQ(cell(155, 8), "---");
    EXPECT_EQ(cell(147, 209), "----");
    char text[32] = {};
    GetWindowTextA(GetDlgItem(h, COM29_SET), text, sizeof text);
    EXPECT_STREQ(text, "定期設定");
    dlgfx::DialogInput in(h);
    in.click(150, 9);  // a unit row: no answer
    in.press(COM29_CANCEL);
  });
  EXPECT_EQ(RunDlgCOM29(nullptr, 1, 2, -1, ROUTE_REGULAR), ROUTE_REGULAR);
  EXPECT_EQ(dialogs_->shown().size(), 0u);
  EXPECT_EQ(land_route_slots(1)[0].land_slot, 0);
}

TEST_F(LandDialogs, UnderWayIsReadOnly) {
  ClsGroundTransList view;
  const int id = view.AddNew(1);
  TRANS_ROUTE r;
  view.GetData(id, &r);
  r.in_use = 1;
  r.from = 1;
  r.to = 3;
  r.at = 1;
  r.goods[GOODS_FOOD] = 10;
  view.SetData(id, &r);
  on_screen(IDD_COM29, [&](HWND h) {
    EXPECT_FALSE(enabled(h, COM29_SET));
    EXPECT_TRUE(enabled(h, COM29_STOP));
    dlgfx::DialogInput in(h);
    in.click(150, 56);  // food: shown, not edited
    in.press(COM29_CANCEL);
  });
  EXPECT_EQ(RunDlgCOM29(nullptr, 1, 3, id, ROUTE_UNDER_WAY), ROUTE_UNDER_WAY);
  EXPECT_TRUE(dialogs_->shown().empty());
  // An order number outside the table: "輸送エラー", no dialog.
  EXPECT_EQ(RunDlgCOM29(nullptr, 1, 3, 200, ROUTE_ORDER), ROUTE_ORDER);
  EXPECT_EQ(told(), std::vector<std::string>{"輸送エラー"});
}

// ---- the land-transport list ---------------------------------------------------

// A main screen that keeps the display messages it was sent or posted.
std::vector<UINT>& main_messages() {
  static std::vector<UINT> got;
  return got;
}
LRESULT CALLBACK recording_main(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == 32761 || m == 32760) main_messages().push_back(m);
  return DefWindowProcA(h, m, w, l);
}
void pump_all() {
  MSG m;
  for (int guard = 0; guard < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}
std::vector<std::string> list_lines(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_COM40_LIST);
  std::vector<std::string> out;
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

class RouteList : public LandDialogs {
 protected:
  void SetUp() override {
    LandDialogs::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = recording_main;
    wc.lpszClassName = "TransportMain";
    RegisterClassA(&wc);
    dlgtest::g_main_screen = CreateWindowExA(0, "TransportMain", "GAME_MAIN", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768,
                                             nullptr, nullptr, nullptr, nullptr);
    game_main_window_set(dlgtest::g_main_screen);
    main_messages().clear();
    rs_ = rute_set_st{};
    rute_set_init(&rs_);
    rs_.origin = 1;
  }
  void TearDown() override {
    if (HWND h = com40_window()) DestroyWindow(h);
    rute_set_free(&rs_);
    game_main_window_set(nullptr);
    LandDialogs::TearDown();
  }
  rute_set_st rs_{};
};

TEST_F(RouteList, ModelessProtocolAndLines) {
  ASSERT_EQ(RunDlgCOM40(nullptr, &rs_, 0), -1);
  HWND h = com40_window();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rs_.hWndInput, h);
  EXPECT_EQ(modeless_dialog_get(), h);
  EXPECT_EQ(main_messages(), std::vector<UINT>{32761});
  EXPECT_EQ(title(h), "輸送路選択 : 東京");
  EXPECT_EQ(list_lines(h), (std::vector<std::string>{"大阪            :未実行", "広島            :未実行"}));
  // Line 0 is selected at opening; a click on it opens the goods dialog,
  // where food is set and the order given.
  dialogs_->number_answer_value(500);
  on_screen(IDD_COM29, [&](HWND g) {
    dlgfx::DialogInput in(g);
    in.click(150, 56);
    in.press(COM29_SET);
  });
  dlgfx::DialogInput(h).click(60, 15 + 8);
  EXPECT_EQ(list_lines(h)[0], "大阪            :実行中");
  // The close button: 32760 posted, the slot and the record cleared.
  dlgfx::DialogInput(h).press(IDC_COM40_CLOSE);
  pump_all();
  EXPECT_EQ(main_messages(), (std::vector<UINT>{32761, 32760}));
  EXPECT_EQ(com40_window(), nullptr);
  EXPECT_EQ(rs_.hWndInput, nullptr);
  EXPECT_EQ(modeless_dialog_get(), nullptr);
}

TEST_F(RouteList, RegularRoutesAndNothingToList) {
  ASSERT_EQ(RunDlgCOM40(nullptr, &rs_, 1), -1);
  HWND h = com40_window();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(title(h), "定期輸送路選択 : 東京");
  SendMessageA(h, WM_CLOSE, 0, 0);
  pump_all();
  EXPECT_EQ(com40_window(), nullptr);
  // An enemy neighbour: nothing to list, even with Japanese bases behind it.
  bs_data_get(2).nation = 2;
  EXPECT_EQ(RunDlgCOM40(nullptr, &rs_, 0), 0);
  EXPECT_EQ(told().back(), "輸送できる自軍根拠地がありません。");
}

// ---- the regular sea transport -------------------------------------------------

TEST_F(OrderDialogs, SeaTransportList) {
  // Four fleets from the base, one ordered to stop.
  for (int k = 0; k < 4; ++k) {
    const int fleet = 20 + k;
    fx::fleet(0, fleet, "輸送");
    campaign().trans_order[0][fleet - 15].set_origin(2);
    campaign().trans_order[0][fleet - 15].dest = kBase;
  }
  campaign().trans_order[0][22 - 15].set_stop(1);
  cell_log_on(true);
  on_screen(IDD_COM41, [&](HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    EXPECT_EQ(r.bottom - r.top, 74 + 54);
    EXPECT_EQ(cell_colour(12, 51 + 18 * 2), kDlgRed);
    EXPECT_EQ(cell(12, 51), "呉");
    dlgfx::DialogInput(h).press(IDC_TRANS_B1);  // no merchant ship in port
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowCOM41(nullptr, 2), 0);
  EXPECT_EQ(told(), std::vector<std::string>{"商船が在泊していません。"});
  on_screen(IDD_COM41, [&](HWND h) {
    EXPECT_EQ(cell(12, 51), "なし");
    EXPECT_EQ(cell(164, 51), "なし");
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowCOM41(nullptr, 3), 0);
}

}  // namespace

// A list picture grown to three rows: the header, the row strip three times
// (the last with the source's rest under it), the button face below and
// where the source has its key colour.
TEST(GrownList, TheRowStripRepeatsOncePerFurtherRowAndTheKeyStaysFace) {
  constexpr COLORREF kHead = RGB(255, 0, 0), kRow = RGB(0, 255, 0), kTail = RGB(0, 0, 255);  // exact at 16 bits
  HDC screen = GetDC(nullptr);
  kvCBitmap source(screen, 4, 30);
  kvCBitmap work(screen, 4, 50);
  kvCBitmap probe(screen, 1, 1);
  ReleaseDC(nullptr, screen);
  COLORREF face = 0;  // the button face as a 16-bit picture keeps it
  {
    kvCMemDC mem(nullptr);
    HGDIOBJ old = mem.SelectObject(probe.GetHandle());
    mem.FillBox(0, 0, 0, 0, GetSysColor(COLOR_BTNFACE));
    face = GetPixel(mem.GetHandle(), 0, 0) & 0xFFFFFF;
    mem.SelectObject(old);
  }
  {
    kvCMemDC mem(nullptr);
    HGDIOBJ old = mem.SelectObject(source.GetHandle());
    mem.FillBox(0, 0, 3, 9, kHead);
    mem.FillBox(0, 10, 3, 17, kRow);
    mem.FillBox(0, 18, 3, 29, kTail);
    SetPixel(mem.GetHandle(), 0, 0, kDlgKey);
    mem.SelectObject(old);
  }
  kvCMemDC mem(nullptr);
  HGDIOBJ old = mem.SelectObject(work.GetHandle());
  grown_list_lay(mem, source, 50, 10, 8, 3);
  struct Expect {
    int y;
    COLORREF colour;
  };
  for (const Expect& e : {Expect{1, kHead}, Expect{9, kHead}, Expect{10, kRow}, Expect{25, kRow}, Expect{26, kRow},
                          Expect{33, kRow}, Expect{34, kTail}, Expect{45, kTail}, Expect{46, face}, Expect{49, face}})
    EXPECT_EQ(GetPixel(mem.GetHandle(), 2, e.y) & 0xFFFFFF, e.colour) << e.y;
  EXPECT_EQ(GetPixel(mem.GetHandle(), 0, 0) & 0xFFFFFF, face);
  mem.SelectObject(old);
}
