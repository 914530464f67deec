// The formation dialogs run headless by scripted clicks: a base formation
// composed by hand and automatically, launched, the edge cases of the base
// and fleet dialogs, and the interception order from a base and from a
// task force.
#include <string>
#include <vector>

#include "air_dialog_fixture.h"
#include "dlg_fleet_sortie.h"
#include "dlg_base_formation.h"
#include "dlg_formation_details.h"
#include "dlg_back.h"
#include "support/shown_ink.h"

using namespace airfx;

namespace {

AF_DATA& af() { return af_data_get(0, FORMATION); }
BS_DATA& base() { return bs_data_get(BASE); }
void add_member_of(int type, int eqd, int total, int origin = -1) {
  const int i = af_member_append(af(), type, eqd, origin);
  AF_MEMBER& m = af_member_array(af(), nullptr)[i];
  m.by_class[3] = total;
  m.total = total;
}

TEST_F(AirDialogs, BaseFormationByHandIsLaunchedWithItsClip) {
  campaign().level.supply = 1;
  campaign().level.aircrew = 1;
  campaign().env.movies = 1;
  rs.mission = MIS_RECON;
  // A click on the bomber stack opens the equipment dialog; its level-4
  // cell asks the count, answered with the maximum (3 for reconnaissance).
  on_open(IDD_AIR_FORMATION, [](HWND h) {
    on_open(IDD_COM03EQU, [](HWND e) {
      number_max();
      click(e, 200, 195);
      SendMessageA(e, WM_COMMAND, MAKEWPARAM(IDC_EQU_DECIDE, BN_CLICKED), 0);
    });
    click_cell(h, 1);
    press(h, IDC_AF_SORTIE);
  });
  EXPECT_EQ(WindowMFB(nullptr, -1, &rs), 1);
  EXPECT_EQ(+af().exists, 1);
  int n = 0;
  const AF_MEMBER* m = af_member_array(af(), &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+m[0].type, BOMBER);
  EXPECT_EQ(+m[0].equip_val, 1);
  EXPECT_EQ(+m[0].by_class[3], 3);
  EXPECT_EQ(+base().ac[1].count[0], 17);
  EXPECT_EQ(+base().bomber_crew[3], 47);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 5000 - 3 * 2);
  EXPECT_EQ(clips_, 1);  // the reconnaissance sortie's clip
}

TEST_F(AirDialogs, BaseFormationComposedAutomatically) {
  on_open(IDD_AIR_FORMATION, [](HWND h) {
    press(h, IDC_AF_AUTO);
    press(h, IDC_AF_SORTIE);
  });
  campaign().env.movies = 0;
  EXPECT_EQ(WindowMFB(nullptr, 50, &rs), 1);
  EXPECT_EQ(af_member_total(af().member_count, af_member_array(af(), nullptr)), 25);
  EXPECT_EQ(clips_, 0);  // movie switch off
}

TEST_F(AirDialogs, BaseDialogEdgeCases) {
  // Reconnaissance: a second type refused; two aircraft refused at sortie.
  rs.mission = MIS_RECON;
  on_open(IDD_AIR_FORMATION, [](HWND h) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_AF_AUTO)));
    add_member_of(BOMBER, 1, 2);
    click_cell(h, 2);
    press(h, IDC_AF_SORTIE);
    press(h, IDC_AF_CLOSE);
  });
  EXPECT_EQ(WindowMFB(nullptr, -1, &rs), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"偵察は単一機種３機編成です。", "偵察は単一機種３機編成です。"}));
  // Closing leaves no active formation and the base's aircraft untouched.
  EXPECT_EQ(+af().exists, 0);
  EXPECT_EQ(+af().member_count, 0);
  EXPECT_EQ(+base().ac[1].count[0], 20);

  // Interception: only "迎撃優先"; bombers refused.
  messages_.clear();
  base_.from_base(MIS_INTERCEPT);
  on_open(IDD_AIR_FORMATION, [](HWND h) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_AF_AUTO)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_AF_BOMB_FIRST)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_AF_INTERCEPT_FIRST)));
    click_cell(h, 1);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowMFB(nullptr, -1, &rs), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"爆撃機は迎撃できません。"}));

  // Nobody flies: the automatic buttons refuse.
  messages_.clear();
  base_.from_base(MIS_MOVE);
  campaign().level.weather = 1;
  campaign().weather[0][0] = weather_code_put(0, 2);
  on_open(IDD_AIR_FORMATION, [](HWND h) {
    press(h, IDC_AF_AUTO);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowMFB(nullptr, -1, &rs), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"搭乗員練度不足！"}));
}

// The details show eight entries at a time; the bar scrolls them by line,
// page and thumb within the entries, the bar following.
TEST_F(AirDialogs, FormationDetailsScrollTheirEntries) {
  for (int total = 1; total <= 11; ++total) add_member_of(FIGHTER, 1, total);
  on_open(IDD_COM03FO, [](HWND h) {
    HWND bar = GetDlgItem(h, IDC_FO_SCROLL);
    auto totals_shown = [h, bar](int code, int thumb = 0) {
      cell_log_on(true);
      SendMessageA(h, WM_VSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(bar));
      std::string shown;
      for (const CellLogEntry& e : cell_log())
        if (e.x == 480) shown += std::to_string(std::stoll(e.text)) + " ";
      cell_log_on(false);
      return shown;
    };
    EXPECT_TRUE(IsWindowEnabled(bar));
    EXPECT_EQ(totals_shown(SB_LINEDOWN), "2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);
    EXPECT_EQ(totals_shown(SB_PAGEDOWN), "4 5 6 7 8 9 10 11 ");  // at most 11 - 8
    EXPECT_EQ(totals_shown(SB_LINEDOWN), "");                    // already at the end: nothing redrawn
    EXPECT_EQ(totals_shown(SB_THUMBTRACK, 1), "2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(totals_shown(SB_LINEUP), "1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    press(h, IDC_FO_CLOSE);
  });
  EXPECT_EQ(RunDlgCOM03FO(nullptr, &rs), 0);
}

TEST_F(AirDialogs, TheHeadingsOffWordsStayClearOfTheirNextLabels) {
  // Without the weather rule the weather and the level read "オフ"; in the
  // fleet sortie's heading, the narrowest, the level's word ends before
  // the distance label at 320 (and the weather's before 練度 at 250).
  base_.from_fleet(MIS_INTERCEPT);
  on_shown(IDD_COM46, [](HWND h) {
    const RECT level = testsupport::shown_ink(h, RECT{280, 0, 330, 20}, RGB(255, 255, 255));
    EXPECT_GT(level.right, level.left);
    EXPECT_LE(level.right, 318);
    const RECT weather = testsupport::shown_ink(h, RECT{150, 0, 260, 20}, RGB(255, 255, 255));
    EXPECT_GT(weather.right, weather.left);
    EXPECT_LE(weather.right, 248);
    press(h, IDC_COM46_STOP);
  });
  EXPECT_EQ(WindowCOM46(nullptr, &rs, -1), 0);
}

TEST_F(AirDialogs, FleetSortieEdgeCases) {
  // Only aircraft-capable ship heavily damaged: no candidate.
  base_.from_fleet(MIS_MOVE);
  ship_data_get(0, CARRIER).set_STATE(ST_HEAVY);
  ship_data_get(0, CRUISER).set_STATE(ST_HEAVY);
  EXPECT_EQ(WindowCOM46(nullptr, &rs, -1), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"第一航空艦隊からは発進できません。"}));
  ship_data_get(0, CARRIER).set_STATE(ST_INTACT);
  ship_data_get(0, CRUISER).set_STATE(ST_INTACT);

  // Reconnaissance: 3 from the cruiser launch; the carrier is refused then.
  messages_.clear();
  base_.from_fleet(MIS_RECON);
  af().land_mask = 3;
  on_open(IDD_COM46, [](HWND h) {
    on_open(IDD_AIR_FORMATION, [](HWND s) {
      press(s, IDC_AF_CLEAR);
      add_member_of(FLOAT, 1, 3, CRUISER);
      press(s, IDC_AF_SORTIE);
    });
    click(h, 100, 25 + 18 + 8);  // the cruiser's row
    click(h, 100, 25 + 8);       // the carrier's row
    press(h, IDC_COM46_SORTIE);
  });
  EXPECT_EQ(WindowCOM46(nullptr, &rs, -1), 1);
  EXPECT_EQ(told(), (std::vector<std::string>{"偵察は３機編成です。"}));
  ASSERT_EQ(rs.ship_num, 2);
  EXPECT_EQ(+rs.osa[1].state, 1);
  EXPECT_EQ(+ship_data_get(0, CRUISER).ac[0].type, 255);  // its three floatplanes are gone

  // Closing a ship dialog by its close box puts its aircraft back ("元に戻します。").
  messages_.clear();
  rute_set_free(&rs);
  base_.from_fleet(MIS_MOVE);
  on_open(IDD_COM46, [](HWND h) {
    on_open(IDD_AIR_FORMATION, [](HWND s) {
      press(s, IDC_AF_AUTO);
      SendMessageA(s, WM_CLOSE, 0, 0);
    });
    click(h, 100, 25 + 8);
    press(h, IDC_COM46_STOP);
  });
  EXPECT_EQ(WindowCOM46(nullptr, &rs, -1), 0);
  EXPECT_EQ(told(), (std::vector<std::string>{"元に戻します。"}));
  EXPECT_EQ(+af().exists, 0);
  EXPECT_EQ(rs.osa, nullptr);
}

}  // namespace
