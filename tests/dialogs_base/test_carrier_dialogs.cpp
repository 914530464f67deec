// The target dialogs, landing on ships and the deletion of aircraft types
// as the player uses them: scripted clicks on the headless front end, the
// tables and the texts checked afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_dialogs.h"
#include "base_fixture.h"
#include "carrier_rules.h"
#include "number_input.h"
#include "resource_ids.h"
#include "target_dialogs.h"
#include "target_rules.h"

namespace {

class TargetDialogs : public bsfx::BaseDialogTest {};

TEST_F(TargetDialogs, BaseTargetWithoutFactoryOrShipsDefaultsToTheAirfield) {
  BS_DATA& b = fx::base(40, 2, "マニラ");
  b.af_cap = 60;
  fx::formation(0, 6, 0, 0, {fx::member(2, {0, 0, 0, 5})});
  on_screen(IDD_BASE_BOM, [](HWND h) {
    EXPECT_EQ(title(h), "第 7 飛行隊 マニラ 爆撃目標選択");
    EXPECT_EQ(item_text(h, IDC_TGT_TEXT1), "マニラを爆撃します！");
    EXPECT_FALSE(enabled(h, 1025));
    EXPECT_FALSE(enabled(h, 1028));
    EXPECT_TRUE(checked(h, 1024));
    EXPECT_EQ(item_text(h, IDC_TGT_TEXT2), "飛行場能力 : 60\n航空機数   : 0");
    press(h, 1026);
    EXPECT_TRUE(checked(h, 1026));
    EXPECT_FALSE(checked(h, 1024));
    EXPECT_EQ(+af_data_get(0, 6).base_target, 5);
    press(h, 1025);  // no factory: the text says so, the target stays
    EXPECT_EQ(item_text(h, IDC_TGT_TEXT2), "工場がありません。");
    EXPECT_EQ(+af_data_get(0, 6).base_target, 5);
    press(h, 1024);
    press(h, IDOK);
  });
  EXPECT_EQ(WindowBaseBom(6, 40), 1);
  EXPECT_EQ(+af_data_get(0, 6).base_target, 2);
  // "中止" leaves no target and 0.
  on_screen(IDD_BASE_BOM, [](HWND h) { press(h, IDCANCEL); });
  EXPECT_EQ(WindowBaseBom(6, 40), 0);
  EXPECT_EQ(+af_data_get(0, 6).base_target, 0);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// Both bombing-target dialogs lay one column: the title, the radio buttons
// one row apart, the note below them, the decision button below the note
// and one margin under it to the client's bottom, all from one left margin.
TEST_F(TargetDialogs, BothBombingTargetsLayOneColumnOfTitleRadiosNoteAndButton) {
  fx::base(40, 2, "マニラ").af_cap = 60;
  fx::formation(0, 6, 0, 0, {fx::member(2, {0, 0, 0, 5})});
  TF_DATA& f = fx::fleet(1, 4, "輸送船団");
  fx::ship(1, 950, KIND_MERCHANT, 2);
  ship_list_add(&f.list_head[KIND_MERCHANT], 950, 1);
  struct Case {
    int template_id;
    int radios;
    std::function<void()> open;
  };
  const Case cases[] = {{IDD_BASE_BOM, 5, [] { WindowBaseBom(6, 40); }},
                        {IDD_SHIP_BOM, kShipTargetCodes, [] { WindowShipbom(4, 1, 0); }}};
  for (const Case& c : cases) {
    on_screen(c.template_id, [&](HWND h) {
      auto at = [h](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(h, id), &r);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        return r;
      };
      const RECT title = at(IDC_TGT_TEXT1), first = at(IDC_TGT_RADIO1), second = at(IDC_TGT_RADIO1 + 1);
      const RECT last = at(IDC_TGT_RADIO1 + c.radios - 1), note = at(IDC_TGT_TEXT2), decide = at(IDOK);
      const int row = second.top - first.top;
      EXPECT_GT(first.top, title.bottom);
      EXPECT_EQ(last.top - first.top, row * (c.radios - 1));
      EXPECT_GT(note.top, last.bottom);
      EXPECT_GT(decide.top, note.bottom);
      EXPECT_EQ(first.left, title.left);
      EXPECT_EQ(note.left, title.left);
      RECT client{};
      GetClientRect(h, &client);
      EXPECT_EQ(client.bottom - decide.bottom, title.top);  // one margin under the button
      EXPECT_EQ(client.right - title.right, title.left);
      press(h, IDOK);
    });
    c.open();
  }
}

TEST_F(TargetDialogs, ShipTargetOfAConvoyRefusesWarshipsAndCarriers) {
  TF_DATA& f = fx::fleet(1, 4, "輸送船団");
  fx::ship(1, 950, KIND_MERCHANT, 2);
  ship_list_add(&f.list_head[KIND_MERCHANT], 950, 1);
  on_screen(IDD_SHIP_BOM, [](HWND h) {
    EXPECT_EQ(GetDlgItem(h, IDCANCEL), nullptr);  // no cancel button
    EXPECT_EQ(item_text(h, IDC_TGT_TEXT1), "輸送船団を雷撃します！");
    for (int id = 1025; id <= 1028; ++id) EXPECT_FALSE(enabled(h, id)) << id;
    EXPECT_TRUE(enabled(h, 1029));
    press(h, 1026);  // refused: the choice stays on code 0
    EXPECT_TRUE(checked(h, 1024));
    press(h, 1030);
    press(h, IDOK);
  });
  EXPECT_EQ(WindowShipbom(4, 1, 1), 6);
  EXPECT_EQ(told(), std::vector<std::string>{"戦闘艦はいません。"});
  // Deciding at once gives code 0; Esc gives -1.
  on_screen(IDD_SHIP_BOM, [](HWND h) { press(h, IDOK); });
  EXPECT_EQ(WindowShipbom(4, 1, 0), 0);
  on_screen(IDD_SHIP_BOM, [](HWND h) { press(h, IDCANCEL); });
  EXPECT_EQ(WindowShipbom(4, 1, 0), -1);
}

TEST_F(TargetDialogs, StanceIsWrittenAtOpeningAndOnlyDecidingCloses) {
  TF_DATA& t = fx::fleet(0, 2, "第一艦隊");
  t.stance = 255;
  t.target = 9;
  on_screen(IDD_SHIP_ATK, [&t](HWND h) {
    EXPECT_EQ(+t.stance, 6);
    EXPECT_EQ(+t.target, 0);
    press(h, 1041);
    press(h, 1043);
    EXPECT_TRUE(checked(h, 1041) && !checked(h, 1039));
    SendMessageA(h, WM_CLOSE, 0, 0);    // no effect
    press(h, IDCANCEL);                 // no effect
    EXPECT_TRUE(IsWindow(h));
    press(h, IDOK);
  });
  WindowShipAttack(2);
  EXPECT_EQ(+t.stance, 8);
  EXPECT_EQ(+t.target, 1);
  on_screen(IDD_SHIP_ATK, [](HWND h) { press(h, IDOK); });
  WindowShipAttack(2);
  EXPECT_EQ(+t.stance, 6);
  EXPECT_EQ(+t.target, 0);
}

// ---- deletion of aircraft types ---------------------------------------------------------

TEST_F(TargetDialogs, SeventeenTypesCannotCloseUntilOneIsMarked) {
  AC_STACK work[32];
  for (auto& w : work) ac_stack_clear(w);
  for (int i = 0; i < 17; ++i) fx::stack(work[i], 10 + i, i + 1);
  AC_STACK out[AC_STACK_MAX];
  cell_log_on(true);
  on_screen(IDD_COMNEW1, [](HWND h) {
    EXPECT_EQ(num(60, 43), "17");
    EXPECT_EQ(cell_colour(60, 43), kDlgRed);
    press(h, IDC_BASE_DECIDE);  // refused
    dlgfx::DialogInput in(h);
    in.click(20, 70);  // the first type marked ...
    EXPECT_EQ(cell_colour(12, 65), kDlgRed);
    in.click(20, 70);  // ... unmarked ...
    EXPECT_EQ(cell_colour(12, 65), kDlgWhite);
    in.click(180, 70);  // ... and the 17th marked
    EXPECT_EQ(num(60, 43), "16");
    press(h, IDC_BASE_DECIDE);
  });
  WindowCOMNEW1(work, out, nullptr);
  EXPECT_EQ(told(), std::vector<std::string>{"１６機種以下になるまで削除してください。"});
  for (int i = 0; i < AC_STACK_MAX; ++i) EXPECT_EQ(+out[i].type, 10 + i);
}

// ---- aircrew transport -----------------------------------------------------------------

TEST_F(TargetDialogs, AircrewTransportSetsTheCrewsCarried) {
  BS_DATA& b = fx::base(5, 0, "呉");
  for (int l = 0; l < 4; ++l) {
    b.fighter_crew[l] = 20;
    b.bomber_crew[l] = 10;
  }
  AF_DATA& af = fx::formation(0, 4, 0, 0, {fx::member(1, {0, 0, 0, 3})});
  af.trans_cap = 10;
  af.fighter_crew[0] = 6;
  // Without the aircrew option nothing shows.
  campaign().level.aircrew = 0;
  EXPECT_EQ(WindowCOM07(nullptr, 4, 5), 1);
  campaign().level.aircrew = 1;
  cell_log_on(true);
  int maximum = -1;
  dialogs_->before_answer([&maximum](const dlgfx::Shown& s) {
    if (s.template_id == INPUT_NUM && ClsDlgSuujiInp::Instance())
      maximum = static_cast<int>(ClsDlgSuujiInp::Instance()->Maximum());
  });
  dialogs_->number_answer_value(3);
  on_screen(IDD_COM07, [&maximum](HWND h) {
    EXPECT_EQ(num(115, 5), "10");
    EXPECT_EQ(num(115, 29 + 45), "17");  // level-4 fighter crews less the 3 flying
    dlgfx::DialogInput in(h);
    in.click(150, 45);  // fighter level 2: the capacity less the 6 carried
    EXPECT_EQ(maximum, 4);
    // The cell of 6 is replaced by the input: it may take the capacity less
    // the other cells' 3, 6 and beyond.
    in.click(150, 30);
    EXPECT_EQ(maximum, 7);
    press(h, 1105);
  });
  EXPECT_EQ(WindowCOM07(nullptr, 4, 5), 1);
  EXPECT_EQ(+af.fighter_crew[1], 3);
  EXPECT_EQ(+af.fighter_crew[0], 3);
  dialogs_->before_answer(nullptr);
  on_screen(IDD_COM07, [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); });
  EXPECT_EQ(WindowCOM07(nullptr, 4, 5), 0);
}

// ---- landing on ships ------------------------------------------------------------------

class Landing : public bsfx::BaseDialogTest {
 protected:
  void SetUp() override {
    BaseDialogTest::SetUp();
    TF_DATA& f = fx::fleet(0, 2, "機動部隊");
    fx::ship(0, 10, KIND_CARRIER, 1, ST_INTACT, "赤城");
    fx::ship(0, 11, KIND_CARRIER, 1, ST_MEDIUM, "加賀");
    fx::ship(0, 13, KIND_WARSHIP, 4, ST_LIGHT, "利根");
    ship_list_add(&f.list_head[KIND_CARRIER], 10, 0);
    ship_list_add(&f.list_head[KIND_CARRIER], 11, 0);
    ship_list_add(&f.list_head[KIND_WARSHIP], 13, 0);
    fx::stack(ship_data_get(0, 10).ac[0], 2, 20);
    AF_MEMBER fighters = fx::member(2, {0, 0, 0, 8});
    fighters.belong_ship_val = 10;
    AF_MEMBER bombers = fx::member(3, {0, 0, 0, 6});
    bombers.belong_ship_val = 11;
    AF_DATA& af = fx::formation(0, 3, 0, 0, {fighters, bombers});
    af.home_kind = 1;
    af.home_index = 2;
  }
};

TEST_F(Landing, ShipByShipUntilEveryAircraftHasLanded) {
  cell_log_on(true);
  dialogs_->number_answer_value(2);
  on_screen(IDD_COM53, [this](HWND h) {
    EXPECT_EQ(title(h), "機動部隊 : 着艦");
    EXPECT_EQ(GetDlgItem(h, IDC_LAND_AUTO), nullptr);
    EXPECT_TRUE(enabled(h, IDC_LAND_ORIGIN));
    EXPECT_FALSE(enabled(h, IDC_LAND_SCROLL1));
    EXPECT_EQ(cell(151, 26), " 20/ 30");
    EXPECT_EQ(cell_colour(96, 44), kDlgRed);   // 加賀, medium damage: full
    EXPECT_EQ(cell_colour(96, 62), kDlgCyan);  // 利根, light damage, room
    EXPECT_EQ(cell(336, 44), "加賀");
    dlgfx::DialogInput in(h);
    in.click(100, 44);  // 加賀: refused
    // 赤城: the fighters, 2 at a time from the number input, whose
    // maximum is the room left (10) or the entry (8).
    int maximum = -1;
    dialogs_->before_answer([&maximum](const dlgfx::Shown& s) {
      if (s.template_id == INPUT_NUM && ClsDlgSuujiInp::Instance()) maximum = static_cast<int>(ClsDlgSuujiInp::Instance()->Maximum());
    });
    on_screen(IDD_COM52, [](HWND h52) {
      EXPECT_EQ(cell(56, 4), "赤城");
      EXPECT_EQ(num(112, 376), "10");
      dlgfx::DialogInput in52(h52);
      in52.click(200, 50);  // the fighters: 2 land
      EXPECT_EQ(num(112, 376), "8");
      press(h52, IDC_LAND_END);
    });
    in.click(100, 26);
    EXPECT_EQ(maximum, 8);
    dialogs_->before_answer(nullptr);
    EXPECT_EQ(cell(151, 26), " 22/ 30");
    // The rest lands on the ships they came from, as far as there is room:
    // the fighters on 赤城; the bombers' 加賀 is damaged.
    press(h, IDC_LAND_ORIGIN);
    EXPECT_EQ(landing_entries(3), 1);
    // The bombers on 利根? A carrier bomber may not land on a cruiser.
    on_screen(IDD_COM52, [](HWND h52) {
      dlgfx::DialogInput in52(h52);
      in52.click(200, 50);
      SendMessageA(h52, WM_CLOSE, 0, 0);
    });
    in.click(100, 62);
    press(h, IDC_LAND_END);  // given up: yes
  });
  WindowCOM53(nullptr, 3, 0, 2);
  EXPECT_EQ(ac_stack_total(ship_data_get(0, 10).ac), 28);
  const std::vector<std::string> said = told();
  EXPECT_EQ(said.front(), "中破以上の損害を受けている艦船には着艦できません。");
  EXPECT_EQ(said.back(), "残機は失われます。よろしいですか？");
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(+campaign().loss[0][r].aircraft[5], 6);
    EXPECT_EQ(+campaign().loss[0][r].bomber_crew[3], 6);
  }
}

TEST_F(Landing, TheCloseBoxCountsTheLossesAndAllLandedEndsByItself) {
  dialogs_->answer_yes(true);
  on_screen(IDD_COM53, [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); });
  WindowCOM53(nullptr, 3, 0, 2);
  EXPECT_EQ(+campaign().loss[0][0].aircraft[2], 8);
  EXPECT_EQ(+campaign().loss[0][1].aircraft[5], 6);
  // A formation whose entries all come from 赤城 lands through the button.
  campaign().loss[0][0] = LOSS_STAT{};
  AF_MEMBER fighters = fx::member(2, {0, 0, 0, 4});
  fighters.belong_ship_val = 10;
  fx::formation(0, 3, 0, 0, {fighters});
  on_screen(IDD_COM53, [](HWND h) { press(h, IDC_LAND_ORIGIN); });
  WindowCOM53(nullptr, 3, 0, 2);
  EXPECT_EQ(told().back(), "全機着艦しました。");
  EXPECT_EQ(+campaign().loss[0][0].aircraft[2], 0);
  EXPECT_EQ(ac_stack_total(ship_data_get(0, 10).ac), 24);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(Landing, SeventeenEntriesScrollByOneRow) {
  std::vector<AF_MEMBER> ms;
  AF_DATA& af = fx::formation(0, 3, 0, 0, {});
  af.oad = campaign().members.alloc(17);
  af.member_count = 17;
  for (int i = 0; i < 17; ++i) {
    AF_MEMBER m = fx::member(i % 2 == 0 ? 2 : 3, {0, 0, 0, 1});
    m.belong_ship_val = -1;
    af_members(af)[i] = m;
  }
  on_screen(IDD_COM53, [](HWND h) {
    EXPECT_TRUE(enabled(h, IDC_LAND_SCROLL2));
    EXPECT_FALSE(enabled(h, IDC_LAND_ORIGIN));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(GetDlgItem(h, IDC_LAND_SCROLL2), SB_CTL, &si);
    EXPECT_EQ(si.nMax, 16);
    EXPECT_EQ(si.nPage, 16u);
    EndDialog(h, 1);
  });
  WindowCOM53(nullptr, 3, 0, 2);
}

}  // namespace
