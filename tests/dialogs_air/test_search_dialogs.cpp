// The search dialogs run headless through their controls: a base's sector
// composed and decided, a task force's sector edited ship by ship, closed
// and restored, the status of the twelve sectors run modeless beside the
// main screen, and the formation lists with their disband question.
#include <string>
#include <vector>

#include "ac_stack.h"
#include "air_dialog_fixture.h"
#include "dlg_search_sector.h"
#include "dlg_fleet_search_sector.h"
#include "dlg_enemy_search.h"
#include "fleet_dialogs.h"
#include "ship_list.h"
#include "game_main.h"
#include "scout_form_rules.h"
#include "startup.h"

using namespace airfx;

namespace {

// The main screen's window: which of the reconnaissance display's messages
// came.
std::vector<UINT> g_main_messages;
// A window procedure has no access to the fixture, so the messages go to a global list that SetUp
// empties. Recorded messages still get the default handling.
LRESULT CALLBACK main_proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == BTMM_DISP_RECONNOIT_START || msg == BTMM_DISP_RECONNOIT_END) g_main_messages.push_back(msg);
  return DefWindowProcA(h, msg, w, l);
}

// The dialogs are modal apart from the status window, so a test queues its script with on_shown
// before the call or click that opens the dialog; that call returns when the script has closed it.
// A dialog opened from within another is scripted inside the outer script, again before the click.
class SearchDialogs : public AirDialogs {
 protected:
  static BS_DATA& base() { return bs_data_get(BASE); }
  void SetUp() override {
    AirDialogs::SetUp();
    std::vector<dlgfx::DialogPicture> pictures = {
        {"bmp/back/search_enemy.bmp", 384, 194}, {"bmp/back/com13b.bmp", 400, 212},
        {"bmp/back/com13f.bmp", 376, 252},       {"bmp/button/com03b_btn03.bmp", 384, 24},
        {"bmp/button/COM13B_BTN01.bmp", 384, 24}, {"bmp/button/COM13F_BTN01.bmp", 576, 24}};
    // Static because the pictures are given c_str() pointers into these strings, which must
    // outlive SetUp. The numbers are padded to two digits, as in search_btn09 and search_btn10.
    static const std::vector<std::string> strips = [] {
      std::vector<std::string> out;
      for (int n = 1; n <= 12; ++n) out.push_back("bmp/button/search_btn" + std::string(n < 10 ? "0" : "") +
                                                  std::to_string(n) + ".bmp");
      return out;
    }();
    for (const std::string& s : strips) pictures.push_back({s.c_str(), 128, 26});
    dlgfx::install_pictures(pictures);
    g_main_messages.clear();
    // Range and gasoline per aircraft used by the checks below: a bomber sector gets a radius of
    // 3000 / 3 = 1000 and costs 2 for each aircraft.
    loadout(BOMBER, 4, 3000, 2);
    loadout(FLOAT, 4, 2400, 5);
  }
  void TearDown() override {
    // The status window is modeless and would stay open when a test stops early at an ASSERT, so
    // it is destroyed before the shared teardown.
    if (HWND h = search_enemy_window()) DestroyWindow(h);
    AirDialogs::TearDown();
  }
  void open_recording_main_screen() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = main_proc;
    wc.lpszClassName = "SearchTestMain";
    // A second test in the same process finds the class already registered. That failure does no
    // harm, as the window is created by the class name.
    RegisterClassA(&wc);
    dlgtest::g_main_screen = CreateWindowExA(0, "SearchTestMain", "GAME_MAIN", WS_POPUP | WS_VISIBLE, 0, 0, 1024,
                                             768, nullptr, nullptr, nullptr, nullptr);
    // The game code must know this window before the status dialog opens, or its start message
    // would not reach main_proc.
    game_main_window_set(dlgtest::g_main_screen);
  }
  // The search order of the fleet menu or the base dialog: no formation.
  void search_from_base() {
    base_.from_base(MIS_SEARCH);
    rs.organize_no = -1;
    rs.order_kind = RUTE_ORDER_SEARCH;
    rs.flag = 1;
  }
  void search_from_fleet() {
    base_.from_fleet(MIS_SEARCH);
    rs.organize_no = -1;
    rs.order_kind = RUTE_ORDER_SEARCH;
    rs.flag = 1;
  }
  // Clicks the middle of a cell, which opens the equipment dialog if the type is accepted. Cell 0
  // holds the fighters and cell 1 the bombers in these tests.
  static void cell(HWND h, int c) {
    const RECT r = af_form_cell_rect(c, 0, 0);
    dlgfx::DialogInput(h).click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The equipment dialog of the next stack click: `count` aircraft with
  // level-4 crews (-1: the keypad's maximum), decided.
  static void equip(int count) {
    on_shown(IDD_COM03EQU, [count](HWND e) {
      if (count < 0)
        number_max();
      else
        number_typed(count);
      dlgfx::DialogInput(e).click(207, 195);
      click_control(e, IDC_EQU_DECIDE);
    });
  }
  // A candidate row of the fleet sector editor.
  static void candidate(HWND h, int row) { dlgfx::DialogInput(h).click(100, 25 + 18 * row + 8); }
  // Puts a sector in the air without taking aircraft or gasoline from their owner, so a later
  // disbanding raises the owner's stock above its starting value.
  static void fly(SCOUT_SLOT& slot, std::initializer_list<AF_MEMBER> entries, int radius) {
    campaign().members.release(slot.oad);
    slot.oad = campaign().members.alloc(entries.size());
    AF_MEMBER* m = campaign().members.get(slot.oad);
    for (const AF_MEMBER& e : entries) *m++ = e;
    slot.count = static_cast<u16>(entries.size());
    slot.state = 1;
    slot.radius = static_cast<i16>(radius);
  }
  static AF_MEMBER aboard(int type, int n, int ship) {
    AF_MEMBER m = fx::member(type, {0, 0, 0, n}, 4);
    m.belong_ship_val = static_cast<i16>(ship);
    return m;
  }
  // Counts the entries, not the aircraft: three aircraft from one ship are one entry, from two
  // ships two.
  static int entries(const SCOUT_SLOT& slot) {
    int n = 0;
    scout_entries(slot, &n);
    return n;
  }
};

TEST_F(SearchDialogs, BaseSectorComposedAndDecided) {
  campaign().level.supply = 1;
  search_from_base();
  on_shown(IDD_COM03, [](HWND h) {
    // Refused with a message before any equipment dialog opens, so its script is queued after this
    // click.
    cell(h, 0);  // fighters
    equip(2);
    cell(h, 1);
    click_control(h, IDC_COM03_DECIDE);  // two aircraft: refused, the dialog stays
    // Opening the same stack again replaces the two by three; the sector ends with 3 aircraft, not
    // 5.
    equip(3);
    cell(h, 1);
    click_control(h, IDC_COM03_DECIDE);
  });
  EXPECT_EQ(WindowCOM03S(nullptr, &rs, 4), 1);
  EXPECT_EQ(told(), (std::vector<std::string>{"戦闘機は索敵できません。", "索敵は単一機種３機編成です。"}));
  const SCOUT_SLOT& slot = base().scout[4];
  EXPECT_EQ(+slot.state, 1);
  EXPECT_EQ(+slot.radius, 1000);
  int n = 0;
  const AF_MEMBER* m = scout_entries(slot, &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+m[0].total, 3);
  EXPECT_EQ(+base().ac[1].count[0], 17);
  // With the supply rule on, the decision takes 2 gasoline for each of the three aircraft.
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 5000 - 3 * 2);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SearchDialogs, BaseSectorClearedAndCancelled) {
  search_from_base();
  on_shown(IDD_COM03, [](HWND h) {
    equip(3);
    cell(h, 1);
    // Clearing hands the three back, so the decision that follows meets an empty sector and is
    // refused. The dialog stays open for the cancel, which asks before it closes.
    click_control(h, IDC_COM03_CLEAR);
    click_control(h, IDC_COM03_DECIDE);
    click_control(h, IDC_COM03_CANCEL);
  });
  EXPECT_EQ(WindowCOM03S(nullptr, &rs, 0), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"編隊が編成されていません。", "元に戻します。"}));
  EXPECT_EQ(+base().scout[0].state, -1);
  EXPECT_EQ(+base().scout[0].count, 0);
  EXPECT_EQ(+base().ac[1].count[0], 20);
  // Only the search order opens the dialog.
  rs.mission = MIS_RECON;
  // No script is queued for this call: with another mission it has to return 0 without showing the
  // dialog.
  EXPECT_EQ(WindowCOM03S(nullptr, &rs, 0), 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SearchDialogs, FleetSectorClosedFliesAgainAsItWas) {
  search_from_fleet();
  TF_DATA& tf = campaign().tf[0][TF];
  fly(tf.scout[3], {aboard(FLOAT, 3, CRUISER)}, 800);
  on_shown(IDD_COM46, [](HWND h) {
    // The sector's floatplanes are back aboard while the editor is open.
    EXPECT_EQ(+ship_data_get(0, CRUISER).ac[0].count[0], 6);
    // Answers the ship's dialog that the click on the cruiser's row opens. Clearing and then
    // cancelling must leave the sector's three floatplanes in place, which the next click relies
    // on.
    on_shown(IDD_COM03, [](HWND s) {
      click_control(s, IDC_COM03_CLEAR);
      click_control(s, IDC_COM03_CANCEL);  // the ship's entries as they were
    });
    candidate(h, 1);
    // Gives the second of the three expected messages and opens no dialog. The first belongs to
    // the cancel in the ship's dialog, the third to the stop button.
    candidate(h, 0);  // the carrier gives nothing and the sector holds three
    click_control(h, IDC_COM46_STOP);
  });
  EXPECT_EQ(WindowCOM46S(nullptr, &rs, 3), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"元に戻します。", "偵察は３機編成です。", "元に戻します。"}));
  const SCOUT_SLOT& slot = tf.scout[3];
  EXPECT_EQ(+slot.state, 1);
  EXPECT_EQ(+slot.radius, 800);
  ASSERT_EQ(entries(slot), 1);
  EXPECT_EQ(+ship_data_get(0, CRUISER).ac[0].count[0], 3);  // flying again
  // The editor gives up its ship list on closing, so the record must not keep a pointer or a count
  // from it.
  EXPECT_EQ(rs.osa, nullptr);
  EXPECT_EQ(rs.ship_num, 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SearchDialogs, FleetSectorComposedFromTwoShips) {
  search_from_fleet();
  // Gives the cruiser bombers too, so that both ships can add to a sector of one type.
  fx::stack(ship_data_get(0, CRUISER).ac[1], BOMBER, 4);
  on_shown(IDD_COM46, [](HWND h) {
    on_shown(IDD_COM03, [](HWND s) {
      equip(2);
      cell(s, 1);
      click_control(s, IDC_COM03_DECIDE);
    });
    candidate(h, 0);
    // Queued after the carrier's dialog has closed, because both ships use the same template and
    // the scripts must meet their dialogs in order.
    on_shown(IDD_COM03, [](HWND s) {
      // The keypad's maximum is 3 - 2 = 1 although the cruiser has 4 bombers.
      equip(-1);  // the one aircraft the carrier leaves
      cell(s, 1);
      click_control(s, IDC_COM03_DECIDE);
    });
    candidate(h, 1);
    click_control(h, IDC_COM46_SORTIE);
  });
  // The result is 0 after a sortie as well as after closing, so the sector itself shows which of
  // the two happened.
  EXPECT_EQ(WindowCOM46S(nullptr, &rs, 1), 0);
  EXPECT_EQ(told(), std::vector<std::string>{});
  const SCOUT_SLOT& slot = campaign().tf[0][TF].scout[1];
  EXPECT_EQ(+slot.state, 1);
  EXPECT_EQ(+slot.radius, 1000);
  EXPECT_EQ(entries(slot), 2);
  // The two ships pay for their own share: the carrier goes from 18 to 16, the cruiser from 4 to
  // 3.
  EXPECT_EQ(+ship_data_get(0, CARRIER).ac[1].count[0], 16);
  EXPECT_EQ(+ship_data_get(0, CRUISER).ac[1].count[0], 3);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SearchDialogs, StatusRunsModelessBesideTheMainScreen) {
  open_recording_main_screen();
  search_from_base();
  // Another mission on purpose: the status window has to set MIS_SEARCH itself.
  rs.mission = MIS_MOVE;
  fly(base().scout[0], {fx::member(BOMBER, {0, 0, 0, 3}, 4)}, 1000);
  base().scout[1].state = 0;  // grounded by the weather
  // Returns 1 at once with the window still open, so the test goes on to click in it from outside
  // instead of through a script.
  ASSERT_EQ(WindowSearchEnemy(nullptr, &rs), 1);
  HWND h = search_enemy_window();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rs.mission, MIS_SEARCH);
  EXPECT_EQ(rs.hWndInput, h);
  EXPECT_EQ(modeless_dialog_get(), h);
  EXPECT_EQ(g_main_messages, (std::vector<UINT>{BTMM_DISP_RECONNOIT_START}));
  char title[64] = {};
  GetWindowTextA(h, title, sizeof title);
  EXPECT_EQ(std::string(title), "ラバウル:索敵状況");

  // A grounded sector does nothing.
  click_control(h, IDC_SEARCH_SECTOR0 + 1);
  // A searching one shows its list: "no" keeps the list open, its close
  // button keeps the formation.
  on_shown(IDD_SEARCH_LIST, [](HWND l) {
    union_answer(false);
    click_control(l, IDC_SLIST_DISBAND);
    click_control(l, IDC_SLIST_CLOSE);
  });
  // The click returns once the list has closed. The sector is still flying, so the same button can
  // open the list a second time.
  click_control(h, IDC_SEARCH_SECTOR0);
  EXPECT_EQ(+base().scout[0].state, 1);
  // Disbanded: the aircraft and gasoline back at the base, the sector free.
  on_shown(IDD_SEARCH_LIST, [](HWND l) {
    union_answer(true);
    click_control(l, IDC_SLIST_DISBAND);
  });
  click_control(h, IDC_SEARCH_SECTOR0);
  EXPECT_EQ(+base().scout[0].state, -1);
  // 20 + 3, because fly() added the sector without taking its aircraft from the base; the gasoline
  // grows by 3 * 2 = 6 in the same way.
  EXPECT_EQ(+base().ac[1].count[0], 23);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 5000 + 6);
  // A free sector opens its composition.
  on_shown(IDD_COM03, [](HWND s) { click_control(s, IDC_COM03_CANCEL); });
  click_control(h, IDC_SEARCH_SECTOR0 + 2);
  EXPECT_EQ(told(), (std::vector<std::string>{"元に戻します。"}));

  // Esc closes it: the main screen is told, the modeless slot cleared.
  dlgfx::DialogInput(h).press(IDCANCEL);
  dlgfx::DialogInput::pump();
  EXPECT_EQ(search_enemy_window(), nullptr);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(modeless_dialog_get(), nullptr);
  EXPECT_EQ(rs.hWndInput, nullptr);
  EXPECT_EQ(g_main_messages, (std::vector<UINT>{BTMM_DISP_RECONNOIT_START, BTMM_DISP_RECONNOIT_END}));
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SearchDialogs, FleetMenusStartTheStatus) {
  open_recording_main_screen();
  fx::fleet(0, 20, "第一輸送隊");
  fx::ship(0, 102, KIND_MERCHANT, 2, ST_INTACT, "吾妻丸");
  ship_list_add(&campaign().tf[0][20].list_head[2], 102, 0);
  campaign().tf[0][TF].port = campaign().tf[0][20].port = -1;  // at sea
  // The two fleets open different menus, and the search order has a different command number in
  // each.
  const struct {
    int fleet, menu, command;
    const char* title;
  } cases[] = {{TF, IDD_COM_SHIP, 1058, "第一航空艦隊:索敵状況"}, {20, IDD_COM01_2, 1106, "第一輸送隊:索敵状況"}};
  for (const auto& c : cases) {
    // Starts each round from a blank record, so the origin and kind checked below cannot be left
    // over from the fleet before.
    rute_set_reset(&rs);
    on_shown(c.menu, [c](HWND m) { dlgfx::DialogInput(m).press(c.command); });
    // The menu returns 0 while the status window it started stays open; the window is found
    // through search_enemy_window().
    EXPECT_EQ(WindowComShip(nullptr, c.fleet, 0, &rs, 0), 0);
    HWND h = search_enemy_window();
    ASSERT_NE(h, nullptr) << c.fleet;
    char title[64] = {};
    GetWindowTextA(h, title, sizeof title);
    EXPECT_EQ(std::string(title), c.title);
    EXPECT_EQ(rs.organize_kind, 1);
    EXPECT_EQ(rs.origin, c.fleet);
    // OK closes the status window just as Esc does, and it must be gone before the next fleet's
    // menu starts another.
    dlgfx::DialogInput(h).press(IDOK);
    dlgfx::DialogInput::pump();
    EXPECT_EQ(search_enemy_window(), nullptr);
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SearchDialogs, FormationListsKeepOrDisband) {
  // The sectors are filled once, before the loop, so the order of the cases matters: disbanding
  // comes last for the base and for the fleet because it empties the sector.
  fly(base().scout[5], {fx::member(BOMBER, {0, 0, 0, 3}, 4)}, 1000);
  fly(campaign().tf[0][TF].scout[5], {aboard(BOMBER, 2, CARRIER), aboard(BOMBER, 1, CRUISER)}, 1000);
  const struct {
    bool fleet;
    int answer;  // 0 close button, 1 close box, 2 disband (yes)
    // 1 means the formation was kept, by the button or the close box alike; 0 means it was
    // disbanded.
    int result;
  } cases[] = {{false, 0, 1}, {false, 1, 1}, {false, 2, 0}, {true, 0, 1}, {true, 1, 1}, {true, 2, 0}};
  for (const auto& c : cases) {
    on_shown(IDD_SEARCH_LIST, [c](HWND l) {
      // Picks the second entry first, so closing and disbanding are tried with a ship other than
      // the first one selected.
      if (c.fleet) dlgfx::DialogInput(l).click(100, 66 + 8);  // the cruiser's entry
      if (c.answer == 0) click_control(l, IDC_SLIST_CLOSE);
      if (c.answer == 1) SendMessageA(l, WM_CLOSE, 0, 0);
      if (c.answer == 2) {
        union_answer(true);
        click_control(l, IDC_SLIST_DISBAND);
      }
    });
    const int r = c.fleet ? WindowSearchListF(nullptr, TF, 5) : WindowSearchListB(nullptr, BASE, 5);
    EXPECT_EQ(r, c.result) << c.fleet << c.answer;
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace
