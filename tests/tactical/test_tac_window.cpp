// The battle window through tac_game_run on fixture maps, headless: set-up
// by kind, refusals, scripted play with the mouse and the bar, the
// interruption, the skip and the ends of a scenario and of a campaign
// battle; the screen's parts against golden crops.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "random.h"
#include "support/dialog_fixtures.h"
#include "support/golden.h"
#include "support/tac_window_fixtures.h"
#include "tac_forces.h"
#include "tac_test.h"
#include "tac_window.h"
#include "platform/headless.h"
#include "platform/wm_host.h"

namespace {

class TacWindow : public TacTest {
 protected:
  void SetUp() override {
    TacTest::SetUp();
    backend_ = &platform::install_headless();
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
    platform::dialog_failures_clear();
    tacwin::copy_pictures(prog);
    tac_launch_record_reset();
    // Scenario 7: three Japanese ships, a submarine and an air group in the
    // west, two Allied ships and an air group in the east.
    auto scn = tacfx::scenario7_map();
    // Ships carry their ship type: destroyers, a heavy cruiser, a carrier.
    for (int i : {0, 4}) scn->unit[i].crew = TYPE_DESTROYER;
    scn->unit[1].crew = TYPE_HEAVY_CRUISER;
    scn->unit[2].crew = 13;
    scn->unit[5].crew = TYPE_CARRIER;
    tacfx::write_map(prog, "tactics/scnmap/", 7, *scn);
    tacfx::write_map(prog, "tactics/map/", 1, *tacfx::sea_map(0));
    kv::srand(77);
  }
  void TearDown() override {
    dialogs_.reset();
    platform::clear_dialog_responders();
    platform::wm_reset();
    TacTest::TearDown();
  }
  TAC_LAUNCH scenario(int no = 7) {
    TAC_LAUNCH l{};
    l.kind = 0;
    l.map_no = no;
    l.map_switch = 3;
    return l;
  }
  // The screen point of a cell's centre in the main view as it stands.
  static tacwin::Point cell_point(int x, int y) {
    const TacMapView& v = tac_session().view;
    int px, py;
    v.cell_to_pixel(x, y, &px, &py);
    return {px + 24 - v.origin_x() + v.screen_x(), py + 24 - v.origin_y() + v.screen_y()};
  }
  // Runs `f` with the window open (before its first tick), then closes it.
  void with_window(const TAC_LAUNCH& l, std::function<void(TacDialog&)> f, int* result = nullptr) {
    platform::DialogResponder r;
    r.template_id = IDD_TACTICS;
    r.on_open = [f](HWND h) {
      ASSERT_NE(tac_dialog(), nullptr);
      f(*tac_dialog());
      SendMessageA(h, WM_CLOSE, 0, 0);
    };
    platform::add_dialog_responder(std::move(r));
    TAC_LAUNCH copy = l;
    const int got = tac_game_run(nullptr, &copy);
    if (result) *result = got;
  }
  platform::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
};

// The window paints the screen it has drawn at its first paint, before any
// tick: a player never sees the button face where the battle will be.
TEST_F(TacWindow, TheFirstPaintShowsTheScreen) {
  campaign_forces();
  platform::DialogResponder r;
  r.template_id = IDD_TACTICS;
  int face = -1, ticks = -1;
  r.on_shown = [&](HWND h) {
    ticks = tac_dialog() ? tac_dialog()->ticks() : -1;
    const platform::Surface16& sc = platform::screen();
    const COLORREF f = GetSysColor(COLOR_BTNFACE);
    const std::uint16_t grey = platform::rgb888_to_rgb565(GetRValue(f), GetGValue(f), GetBValue(f));
    face = 0;
    for (int y = 0; y < 768; y += 8)
      for (int x = 0; x < 1024; x += 8) face += sc.row(y)[x] == grey ? 1 : 0;
    SendMessageA(h, WM_CLOSE, 0, 0);
  };
  platform::add_dialog_responder(std::move(r));
  TAC_LAUNCH l = launch(3, kJpTf, kAlTf);
  tac_game_run(nullptr, &l);
  EXPECT_EQ(ticks, 0);
  // Of the 12288 points looked at, none shows the bare window.
  EXPECT_EQ(face, 0);
}

TEST_F(TacWindow, SetUpStatesByKind) {
  struct Case {
    const char* name;
    int kind;
    TAC_LAUNCH_FORCE a, b;
    int music;
    int button0;
    int escape;
  };
  const Case cases[] = {
      {"scenario", 0, {}, {}, tac_scn_music[7], TBS_UP, TBS_DISABLED},
      {"air on fleet", 1, kAir, kAlTf, 8, TBS_DISABLED, TBS_DISABLED},
      {"fleets", 3, kJpTf, kAlTf, 12, TBS_DISABLED, TBS_DISABLED},
      {"interception, Japanese force B", 5, kAlAir, kAir, 9, TBS_DISABLED, TBS_DISABLED},
  };
  for (const Case& c : cases) {
    if (c.kind) campaign_forces();
    tac_program().option[2] = c.kind == 3;  // grid switch
    tac_program().option[3] = c.kind != 3;  // strength bars
    TAC_LAUNCH l = c.kind ? launch(c.kind, c.a, c.b) : scenario();
    int result = -1;
    with_window(l, [&](TacDialog& d) {
      TacButtonBar& bar = d.bar();
      EXPECT_TRUE(d.paused()) << c.name;
      EXPECT_EQ(bar.State(3), TBS_PRESSED) << c.name;
      EXPECT_EQ(bar.State(5), TBS_PRESSED) << c.name;
      EXPECT_EQ(bar.State(4), TBS_UP) << c.name;
      EXPECT_EQ(bar.State(1), c.kind == 3 ? TBS_PRESSED : TBS_UP) << c.name;
      EXPECT_EQ(bar.State(2), c.kind == 3 ? TBS_UP : TBS_PRESSED) << c.name;
      EXPECT_EQ(bar.State(0), c.button0) << c.name;
      // Nothing selected: the commands are off.
      EXPECT_EQ(bar.State(12), c.escape) << c.name;
      EXPECT_EQ(bar.State(14), TBS_DISABLED) << c.name;
      EXPECT_EQ(d.music(), c.music) << c.name;
      EXPECT_EQ(+tac_session().clock.ticks_per_step, 2) << c.name;
      EXPECT_EQ(bar.Find(7), nullptr);
    }, &result);
    EXPECT_EQ(result, 1) << c.name;
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(TacWindow, ButtonEvents) {
  with_window(scenario(), [&](TacDialog& d) {
    TacSession& s = tac_session();
    HWND h = d.GetHwnd();
    auto send = [&](int id) { SendMessageA(h, TAC_MSG_BUTTON, static_cast<WPARAM>(id), 0); };
    TacProgram& p = tac_program();
    const int grid = p.option[2], bars = p.option[3];
    send(1);
    EXPECT_EQ(+p.option[2], !grid);
    send(2);
    EXPECT_EQ(+p.option[3], !bars);
    EXPECT_TRUE(d.paused());
    send(3);
    EXPECT_FALSE(d.paused());
    send(3);
    EXPECT_TRUE(d.paused());
    for (int id = 4; id <= 6; ++id) {
      send(id);
      EXPECT_EQ(+p.option[1], id - 4);
      EXPECT_EQ(+s.clock.ticks_per_step, tac_speed_limit[id - 4]);
    }
    // The commands act on the selected unit.
    ASSERT_TRUE(d.command().Select(tac_unit(0)));
    for (int id = 8; id <= 12; ++id) {
      send(id);
      EXPECT_EQ(d.command().chosen(), id - 7) << id;
    }
    for (int id = 14; id <= 16; ++id) {
      send(id);
      EXPECT_EQ(d.command().GetMoveType(), id - 14);
      EXPECT_EQ(d.bar().State(id), TBS_PRESSED);
    }
    tac_unit(0)->state = static_cast<u8>(tac_unit(0)->state & ~SB_AUTO);
    send(13);  // automatic: deselected, and it decides at once
    EXPECT_TRUE(tac_unit(0)->state & SB_AUTO);
    EXPECT_FALSE(d.command().IsActive());
    for (int id = 17; id <= 20; ++id) {
      send(id);
      EXPECT_EQ(d.list().filter(), id - 17);
    }
    send(18);
    EXPECT_EQ(d.list().count(), 3);  // own ships and the submarine
    send(21);
    send(22);
    EXPECT_EQ(d.list().top(), 0);  // eight rows hold them all
    send(0);
    EXPECT_EQ(+s.end_flags, EF_INTERRUPT);
    s.end_flags = 0;
  });
  // A campaign battle's button 0 asks for the skip.
  campaign_forces();
  with_window(launch(3, kJpTf, kAlTf), [&](TacDialog& d) {
    SendMessageA(d.GetHwnd(), TAC_MSG_BUTTON, 3, 0);
    EXPECT_EQ(d.bar().State(0), TBS_UP);  // running: the skip may be asked
    SendMessageA(d.GetHwnd(), TAC_MSG_BUTTON, 3, 0);
    EXPECT_EQ(d.bar().State(0), TBS_DISABLED);
    SendMessageA(d.GetHwnd(), TAC_MSG_BUTTON, 0, 0);
    EXPECT_EQ(+tac_session().end_flags, EF_SKIP);
  });
}

TEST_F(TacWindow, KindFourAndAFailedMapReturnZeroWithoutAWindow) {
  TAC_LAUNCH l{};
  l.kind = 4;
  EXPECT_EQ(tac_game_run(nullptr, &l), 0);
  EXPECT_EQ(tac_launch_calls(), 1);
  EXPECT_TRUE(platform::message_box_log().empty());
  TAC_LAUNCH missing = scenario(9);
  EXPECT_EQ(tac_game_run(nullptr, &missing), 0);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_NE(platform::message_box_log()[0].text.find("tactics/scnmap/009.ddm"), std::string::npos)
      << platform::message_box_log()[0].text;
  // No window opened, so no responder was needed.
  EXPECT_TRUE(platform::dialog_failures().empty());
  EXPECT_EQ(tac_dialog(), nullptr);
}

TEST_F(TacWindow, ScriptedPlay) {
  TacSession& s = tac_session();
  using tacwin::Step;
  auto at = [](int x, int y) { return [x, y] { return cell_point(x, y); }; };
  TAC_UNIT* dd = nullptr;
  int origin_x = 0;
  std::vector<Step> steps = {
      tacwin::press_step(3),  // unpause
      tacwin::click_step(at(4, 10), 300),  // select the destroyers
      {100,
       [&] {
         dd = tac_unit(0);
         EXPECT_TRUE(tac_dialog()->command().IsActive());
         EXPECT_TRUE(s.ctl.PauseBits() & 4);
         EXPECT_EQ(tac_dialog()->shown(), dd);
         EXPECT_TRUE(s.map.occ(5, 10)->marks & 1);
         EXPECT_TRUE(s.map.occ(6, 9)->marks & 1);
         EXPECT_EQ(tac_dialog()->bar().State(0), TBS_DISABLED);
         EXPECT_NE(tac_dialog()->bar().State(8), TBS_DISABLED);
       }},
      tacwin::press_step(9, 100),         // the move command
      tacwin::click_step(at(6, 9), 100),  // there
      {100,
       [&] {
         EXPECT_FALSE(tac_dialog()->command().IsActive());
         EXPECT_FALSE(s.ctl.PauseBits() & 4);
         EXPECT_EQ(+dd->order_state, OS_MOVE);
         EXPECT_EQ(+dd->dest_x, 6);
         EXPECT_EQ(+dd->dest_y, 9);
         EXPECT_EQ(tac_dialog()->bar().State(0), TBS_UP);
         EXPECT_FALSE(tac_dialog()->paused());
         origin_x = s.view.origin_x();
       }},
      // The cruiser: selected, then a right drag scrolls and keeps the
      // selection.
      tacwin::click_step(at(4, 12), 100),
      {100,
       [] {
         platform::HeadlessBackend& b = tacwin::backend();
         b.mouse_down(500, 500, 1);
         b.move(450, 480);
         b.move(400, 470);
         b.mouse_up(400, 470, 1);
       }},
      {100,
       [&] {
         EXPECT_TRUE(tac_dialog()->command().IsActive());
         EXPECT_EQ(tac_dialog()->command().unit(), tac_unit(1));
         EXPECT_EQ(s.view.origin_x(), std::min(origin_x + 100, s.view.map_w() - s.view.view_w()));
         EXPECT_FALSE(s.ctl.PauseBits() & 2);
       }},
      // A plain right click cancels.
      tacwin::click_step([] { return tacwin::Point{500, 500}; }, 100, 1),
      {100,
       [&] {
         EXPECT_FALSE(tac_dialog()->command().IsActive());
         EXPECT_EQ(tac_dialog()->shown(), nullptr);
       }},
      // Attack out of reach with the cruiser: it moves with the attack flag.
      tacwin::click_step(at(4, 12), 100),
      tacwin::press_step(10, 100),
      tacwin::click_step([] {
        const std::uint16_t c = tac_unit_cell(*tac_unit(4));
        return cell_point(tac_cx(c), tac_cy(c));
      }, 100),
      {100,
       [&] {
         const TAC_UNIT& ca = *tac_unit(1);
         EXPECT_EQ(+ca.order_flags, OF_ATTACK);
         ASSERT_GE(+ca.target, 0);
         EXPECT_EQ(tac_unit(ca.target)->side(), 1);
       }},
      // Mini-map press: the view jumps under the point.
      {100,
       [] {
         platform::HeadlessBackend& b = tacwin::backend();
         b.mouse_down(150, 150);
         b.move(100, 130);
         b.move(80, 120);
         b.mouse_up(80, 120);
       }},
      {100,
       [&] {
         const TacRect f = s.mini.frame();
         EXPECT_NEAR((f.left + f.right) / 2, 80 - 4, 2);
         EXPECT_NEAR((f.top + f.bottom) / 2, 120 - 4, 2);
         EXPECT_FALSE(s.ctl.PauseBits() & 2);
       }},
      tacwin::press_step(0, 100),  // interrupted for good: yes
  };
  tacwin::play(std::move(steps));
  TAC_LAUNCH l = scenario();
  EXPECT_EQ(tac_game_run(nullptr, &l), 1);
  EXPECT_TRUE(tacwin::script_done());
  // Interrupted: the suspend file stays, no end message.
  EXPECT_TRUE(prog.exists("save/000.dat"));
  for (const std::string& t : dialogs_->texts()) EXPECT_EQ(t.find("戦闘終了"), std::string::npos) << t;
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(TacWindow, ScenarioPlayedToItsEnd) {
  std::vector<tacwin::Step> steps = {tacwin::press_step(6), tacwin::press_step(3)};
  // The player is still there: the mouse moves now and then.
  for (int i = 0; i < 60; ++i) steps.push_back({1000, [i] { tacwin::backend().move(600 + i, 400); }});
  tacwin::play(std::move(steps));
  TAC_LAUNCH l = scenario();
  EXPECT_EQ(tac_game_run(nullptr, &l), 1);
  const std::vector<std::string> texts = dialogs_->texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "戦闘終了！　大勝利！");
  EXPECT_EQ(+tac_program().progress, 8);
  EXPECT_FALSE(prog.exists("save/000.dat"));
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(TacWindow, CampaignBattleSkippedAndWrittenBack) {
  campaign_forces();
  tacwin::respond_skip();
  TAC_LAUNCH l = launch(3, kJpTf, kAlTf);
  EXPECT_EQ(tac_game_run(nullptr, &l), 1);
  const std::vector<std::string> texts = dialogs_->texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "戦闘終了！　");
  // Ships were lost and written back: the Allied fleet is not as it was.
  int afloat = 0;
  for (int i : {1, 2, 3, 4, 12}) afloat += ship_data_get(1, i).get_NOW_STEP() > 0 && ship_data_get(1, i).get_ship_type() != KIND_EMPTY;
  EXPECT_LT(afloat, 5);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(TacWindow, InterruptAnsweredNoLeavesTheGameAsItWas) {
  int asked = 0;
  dialogs_->before_answer([&](const dlgfx::Shown& s) {
    if (s.caption != "中断") return;
    // No the first time, yes the second.
    dialogs_->answer_yes(asked++ > 0);
  });
  bool paused_before = false;
  tacwin::play({{300, [&] { paused_before = tac_dialog()->paused(); }},
                tacwin::press_step(0),
                {200,
                 [&] {
                   EXPECT_EQ(asked, 1);
                   EXPECT_EQ(tac_dialog()->paused(), paused_before);
                   EXPECT_EQ(tac_session().end_flags & EF_INTERRUPT, 0);
                   EXPECT_EQ(tac_dialog()->bar().State(0), TBS_UP);
                   EXPECT_FALSE(prog.exists("save/000.dat"));
                 }},
                tacwin::press_step(0)});
  TAC_LAUNCH l = scenario();
  EXPECT_EQ(tac_game_run(nullptr, &l), 1);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(prog.exists("save/000.dat"));
  EXPECT_TRUE(dialogs_->texts().size() == 2u);
}


// A force name of the longest a launch holds (ten full-width characters)
// is written wholly inside its box beside 攻撃側 / 防御側, in black on the
// box's light face, none of it on the frame or past it.
TEST_F(TacWindow, TheLongestForceNamesStayInsideTheirBoxes) {
  with_window(scenario(), [](TacDialog& d) {
    const char* longest = "ミッドウェー攻略部隊";  // 10 characters, 20 bytes
    ASSERT_EQ(std::strlen(longest), 20u);
    std::strcpy(tac_session().launch.force_a.name, longest);
    std::strcpy(tac_session().launch.force_b.name, longest);
    SendMessageA(d.GetHwnd(), TAC_MSG_REDRAW, 0, 0);
    const platform::Surface16& screen = platform::screen();
    for (const int top : {12, 36}) {
      int first = 1024, last = -1;
      for (int y = top; y < top + 20; ++y)
        for (int x = 400; x < 606; ++x)
          if (screen.row(y)[x] == 0) first = std::min(first, x), last = std::max(last, x);
      EXPECT_GT(last, first) << "box at " << top;
      EXPECT_GE(first, 461) << "box at " << top;
      EXPECT_LT(last, 597) << "box at " << top;  // inside the frame at 597
    }
  });
}

TEST_F(TacWindow, GoldenCropsOfThePanelTheListAndAStrip) {
  tacwin::play({{300,
                 [] {
                   TacDialog& d = *tac_dialog();
                   d.show_unit(1);
                   d.list().SetFilter(1);
                   d.bar().SetState(8, TBS_UP);
                   d.bar().SetState(9, TBS_HOVER);
                   d.bar().SetState(10, TBS_PRESSED);
                   d.bar().SetState(11, TBS_DISABLED);
                   d.bar().SetState(12, TBS_UP);
                   SendMessageA(d.GetHwnd(), TAC_MSG_REDRAW, 0, 0);
                   const platform::Surface16& screen = platform::screen();
                   EXPECT_TRUE(testsupport::MatchesGolden(screen, 607, 3, 213, 167, "tac_status_panel"));
                   // Each weapon word keeps a gap before its label (空, 艦, 潜 of
                   // the layout): the two columns left of a label are the
                   // panel's background (as on the free row above) on the
                   // word's rows.
                   for (const int label : {674, 742, 806})
                     for (int x = label - 2; x < label; ++x)
                       for (int y = 58; y < 72; ++y)
                         EXPECT_EQ(screen.row(y)[x], screen.row(56)[x]) << "x " << x << " y " << y;
                   EXPECT_TRUE(testsupport::MatchesGolden(screen, 823, 3, 188, 168, "tac_unit_list"));
                   EXPECT_TRUE(testsupport::MatchesGolden(screen, 424, 152, 158, 30, "tac_command_strip"));
                   // Strength bars to the pixel: the cruiser's (full) at its cell.
                   int px, py;
                   const TacMapView& v = tac_session().view;
                   const std::uint16_t c = tac_unit_cell(*tac_unit(1));
                   v.cell_to_pixel(tac_cx(c), tac_cy(c), &px, &py);
                   const int sx = px - v.origin_x() + 28, sy = py - v.origin_y() + 204;
                   EXPECT_EQ(screen.row(sy + 6)[sx], 0xFFFF);           // the white outline
                   EXPECT_EQ(screen.row(sy + 9)[sx + 1], 0xF800);       // red from the left
                   EXPECT_EQ(screen.row(sy + 9)[sx + 24], 0xF800);      // to 1 + 24 x now / full, left out
                   EXPECT_EQ(screen.row(sy + 9)[sx + 25], 0xFFFF);      // the outline's right edge
                   EXPECT_EQ(screen.row(sy + 11)[sx + 12], 0xFFFF);     // and its bottom
                   EXPECT_NE(screen.row(sy + 12)[sx + 12], 0xFFFF);
                 }},
                tacwin::press_step(0)});
  TAC_LAUNCH l = scenario();
  EXPECT_EQ(tac_game_run(nullptr, &l), 1);
  EXPECT_TRUE(tacwin::script_done());
}
}  // namespace

namespace {

// Width and height from a BMP header; false when the file is not one.
bool bmp_size(const std::string& path, int* w, int* h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[26] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[0] != 'B' || head[1] != 'M') return false;
  auto i32 = [&](int at) { return static_cast<int>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24); };
  *w = i32(18);
  *h = std::abs(i32(22));
  return true;
}

TEST(TacPictures, EveryPictureTheWindowNamesIsInTheGameFolder) {
  const std::vector<std::string> paths = tac_picture_paths();
  EXPECT_EQ(paths.size(), 4u + 23u + 4u + 230u);  // 21 buttons, and button 0 twice
  for (const std::string& p : paths) {
    int w = 0, h = 0;
    ASSERT_TRUE(bmp_size(std::string(MORVEL_GAME_DIR) + "/" + p, &w, &h)) << p;
    if (p.find("/button/") != std::string::npos) {
      EXPECT_EQ(w % 4, 0) << p;  // four frames side by side
    } else if (p.find("/unitbmp/") != std::string::npos) {
      EXPECT_EQ(h, 48) << p;
      EXPECT_EQ(w, 4 * 48) << p;  // four facings
    } else if (p.find("explode") != std::string::npos) {
      EXPECT_EQ(w, 48) << p;
      EXPECT_EQ(h, 8 * 48) << p;
    } else if (p.find("Unit.bmp") != std::string::npos) {
      EXPECT_EQ(w, 48) << p;
      EXPECT_EQ(h, 5 * 48) << p;
    } else if (p == "tactics/layout.bmp") {
      EXPECT_EQ(w, 1024) << p;
      EXPECT_EQ(h, 768) << p;
    } else if (p == "tactics/hexBig.bmp") {
      EXPECT_EQ(w, 4 * 48) << p;
      EXPECT_EQ(h, 3 * 48) << p;
    } else {
      const int t = p == "tactics/hexMini_s.bmp" ? 6 : 4;
      EXPECT_EQ(w, 4 * t) << p;
      EXPECT_EQ(h, 3 * t) << p;
    }
  }
  // The buttons at the sizes the bar lays out.
  struct Size {
    const char* file;
    int w, h;
  };
  const Size sizes[] = {{"INTERRUPTION", 96, 28}, {"pause", 44, 44}, {"com_wait", 30, 30}, {"com_auto", 144, 28},
                        {"moveType1", 38, 28},    {"info_air", 82, 24}, {"scroll_up", 15, 20}};
  for (const Size& z : sizes) {
    int w = 0, h = 0;
    ASSERT_TRUE(bmp_size(std::string(MORVEL_GAME_DIR) + "/tactics/button/" + z.file + ".bmp", &w, &h));
    EXPECT_EQ(w, 4 * z.w) << z.file;
    EXPECT_EQ(h, z.h) << z.file;
  }
}

TEST(TacPictures, SpriteNumbersAndFrames) {
  TAC_UNIT u{};
  u.type = 0x200;
  u.slot[0].index = 5;
  EXPECT_EQ(tac_sprite_number(u), 6);
  u.set_side(1);
  EXPECT_EQ(tac_sprite_number(u), 106);
  u.slot[0].index = 105;  // an Allied type by its template index
  EXPECT_EQ(tac_sprite_number(u), 106);
  u.slot[0].index = 200;
  EXPECT_EQ(tac_sprite_number(u), -1);
  u.set_side(0);
  u.slot[0].index = 100;
  EXPECT_EQ(tac_sprite_number(u), -1);
  u.type = 0x401;
  u.crew = 13;
  EXPECT_EQ(tac_sprite_number(u), 214);
  u.crew = 14;
  EXPECT_EQ(tac_sprite_number(u), -1);
  u.type = 0x800;
  u.set_side(1);
  EXPECT_EQ(tac_sprite_number(u), 228);
  EXPECT_EQ(tac_sprite_path(228), "tactics/unitbmp/ship/SS_R.bmp");
  EXPECT_EQ(tac_sprite_path(215 + 10), "tactics/unitbmp/ship/KUCHI_R.bmp");
  u.type = 0x2000;
  EXPECT_EQ(tac_sprite_number(u), 229);
  EXPECT_EQ(tac_sprite_column(1), 0);
  EXPECT_EQ(tac_sprite_column(3), 1);
  EXPECT_EQ(tac_sprite_column(6), 3);
}

}  // namespace
