// The main campaign screen on the headless front end: opening and
// teardown, the command guard, clicks by mode, the target selection, the
// overview and the drag, the map rendering and its golden frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "campaign_state.h"
#include "dev_panel.h"
#include "game_main_fixture.h"
#include "game_main.h"
#include "hit_list.h"
#include "land_battle.h"
#include "land_mask.h"
#include "main_layout.h"
#include "main_pictures.h"
#include "map_render.h"
#include "map_units.h"
#include "map_view.h"
#include "officer.h"
#include "overview.h"
#include "phase_clock.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "popup_menu.h"
#include "resource_ids.h"
#include "route_record.h"
#include "scn_load.h"
#include "sighting.h"
#include "fleet_dialogs.h"
#include "support/battles_fought.h"
#include "support/dialog_fixtures.h"
#include "support/golden.h"
#include "support/screen_check.h"
#include "support/scn_fixtures.h"
#include "support/shell_pictures.h"
#include "support/temp_program.h"
#include "support/turn_driver.h"

namespace {

namespace fs = std::filesystem;

class GameMain : public gmfx::GameMainFixture {};
using gmfx::base_point;
using gmfx::find_road_pair;

TEST_F(GameMain, TurnStartRunsForANewCampaignOnlyAndTeardownClears) {
  for (int loaded : {0, 1}) {
    SCOPED_TRACE(loaded);
    just_loaded = static_cast<i16>(loaded);
    for (auto& w : bs_seen_mask) w = 0x1234;
    HWND seen = nullptr;
    char caption[64] = {};
    run([&](HWND h) {
      seen = game_main_window();
      GetWindowTextA(h, caption, sizeof caption);
      EXPECT_EQ(run_stopped, 1);
      EXPECT_EQ(main_mode, 0);
    });
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(game_main_window(), nullptr);
    EXPECT_EQ(std::string(caption).rfind("モルベル４：", 0), 0u);
    // The turn start resets the bases seen this turn.
    EXPECT_EQ(bs_seen_mask[0] == 0x1234, loaded == 1);
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// A load after a load keeps the decoded maps; once the screen freed them
// they are read again.
TEST_F(GameMain, MapPicturesAreDecodedOnceUntilFreed) {
  MainPictures& p = main_pictures();
  int map_reads = 0;
  platform::set_file_open_hook([&map_reads](const char* path, DWORD, bool) {
    map_reads += std::strstr(path, "map.bmp") != nullptr || std::strstr(path, "map_MAG.bmp") != nullptr;
  });
  main_pictures_free();
  ASSERT_TRUE(map_bmps_load());
  EXPECT_EQ(map_reads, 2);
  ASSERT_TRUE(p.map_wide.IsValid());
  ASSERT_TRUE(p.map_mag.IsValid());
  map_bmps_load();
  EXPECT_EQ(map_reads, 2);
  main_pictures_free();
  map_bmps_load();
  EXPECT_EQ(map_reads, 4);
  EXPECT_TRUE(p.map_wide.IsValid());
  EXPECT_TRUE(p.map_mag.IsValid());
  platform::set_file_open_hook(nullptr);
}

// The tactical battle's world maps: freed for it, decoded again after it
// while the main screen is open, left freed without one; read ahead of the
// screen, missing maps are not reported (the screen's own load does).
TEST_F(GameMain, WorldMapsMakeRoomForTheTacticalBattle) {
  MainPictures& p = main_pictures();
  main_pictures_free();
  world_maps_prepare();
  ASSERT_TRUE(p.map_wide.IsValid() && p.map_mag.IsValid());
  world_maps_release();
  EXPECT_FALSE(p.map_wide.IsValid() || p.map_mag.IsValid());
  ASSERT_EQ(game_main_window(), nullptr);
  world_maps_restore();
  EXPECT_FALSE(p.map_wide.IsValid() || p.map_mag.IsValid());
  HWND screen = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  game_main_window_set(screen);
  world_maps_restore();
  game_main_window_set(nullptr);
  DestroyWindow(screen);
  EXPECT_TRUE(p.map_wide.IsValid() && p.map_mag.IsValid());

  main_pictures_free();
  const std::string maps = prog_.dir() + "battle/map_MAG.bmp";
  ASSERT_EQ(std::rename(maps.c_str(), (maps + ".away").c_str()), 0);
  const std::size_t boxes = platform::message_box_log().size();
  world_maps_prepare();
  EXPECT_TRUE(p.map_wide.IsValid());
  EXPECT_FALSE(p.map_mag.IsValid());
  EXPECT_EQ(platform::message_box_log().size(), boxes);
  ASSERT_EQ(std::rename((maps + ".away").c_str(), maps.c_str()), 0);
  main_pictures_free();
}

TEST_F(GameMain, OneTurnFromPhaseThreeRunsThreePhases) {
  just_loaded = 1;
  campaign().env.reports = 0;  // no report stops the run
  campaign().date.phase = 3;
  const int turn = campaign().date.turn;
  int ticks = 0;
  run([&](HWND h) {
    command(h, 1109);
    EXPECT_EQ(run_stopped, 0);
    while (run_stopped == 0 && ticks < 20) {
      SendMessageA(h, WM_TIMER, 1, 0);
      ++ticks;
    }
  });
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(campaign().date.phase, 0);
  EXPECT_EQ(campaign().date.turn, turn + 1);
}

TEST_F(GameMain, WhileRunningAClickOrACommandOnlyStopsTheRun) {
  just_loaded = 1;
  // The shipyard is closed as it opens; the responder outlives the test, so
  // it counts in a static.
  static int yards = 0;
  yards = 0;
  platform::DialogResponder yard;
  yard.template_id = IDD_DOCK;
  yard.on_open = [](HWND d) {
    ++yards;
    EndDialog(d, 0);
  };
  platform::add_dialog_responder(std::move(yard));
  run([&](HWND h) {
    run_stopped = 0;
    command(h, 1105);
    EXPECT_EQ(run_stopped, 1);
    EXPECT_EQ(yards, 0);
    command(h, 1105);
    EXPECT_EQ(yards, 1);
    run_stopped = 0;
    click(h, 500, 400);
    EXPECT_EQ(run_stopped, 1);
    run_stopped = 0;
    SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(500, 400));
    EXPECT_EQ(run_stopped, 1);
  });
}

TEST_F(GameMain, PressAndReleaseAtDifferentPointsIsNoClick) {
  just_loaded = 1;
  TF_DATA& tf = campaign().tf[0][0];
  tf.exists = 1;
  tf.port = -1;
  run([&](HWND h) {
    int sx = tf.x, sy = tf.y;
    world_to_screen(&sx, &sy, g_map_zoom);
    const int x = sx + 32, y = sy + 208;
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x + 1, y));
    EXPECT_EQ(static_cast<int>(gmfx::order_dialogs().menus.size()), 0);
    click(h, x, y);
    EXPECT_EQ(static_cast<int>(gmfx::order_dialogs().menus.size()), 1);
  });
}

TEST_F(GameMain, RouteModeIgnoresTheButtonsBelow1119AndNamesNeedTheMagnifiedMap) {
  just_loaded = 1;
  run([&](HWND h) {
    main_mode = MAIN_MODE_ROUTE;
    for (int id : {1105, 1112, 1113, 1116, 1118}) command(h, id);
    EXPECT_TRUE(dialogs_.base_dialogs().empty());
    command(h, 1120);
    EXPECT_EQ(map_weather_shown_get(), 1);
    command(h, 1119);
    EXPECT_EQ(g_map_place_names, 1);  // the wide map: nothing
    g_map_zoom = 1;
    command(h, 1119);
    EXPECT_EQ(g_map_place_names, 0);
    main_mode = 0;
    g_map_zoom = 0;
  });
}

TEST_F(GameMain, SurrenderAndCeasefireTextsAndTheInterrupt) {
  just_loaded = 1;
  struct Case {
    int scn, count;
    const char* text;
  } cases[] = {
      {0, 4, "本当に降伏しますか？"},
      {0, 5, "停戦を受け入れますか？"},
      {4, 9, "本当に降伏しますか？"},
      {4, 10, "停戦を受け入れますか？"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    scn_no_set(c.scn);
    campaign().date.japan_kind2 = static_cast<i16>(c.count);
    end_code = -1;
    dialogs_.answer_yes(true);
    const INT_PTR r = run([&](HWND h) { command(h, 4003); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{c.text}));
    EXPECT_EQ(end_code, game_end_code(1, 0));
  }
  scn_no_set(0);
  // The interrupt offers the save first after an unsaved run.
  for (int unsaved : {1, 0}) {
    SCOPED_TRACE(unsaved);
    end_code = -1;
    // The save list is cancelled; the responder outlives the test, so it
    // counts in a static.
    static int save_lists = 0;
    save_lists = 0;
    platform::DialogResponder save_list;
    save_list.template_id = IDD_LOADGAME;
    save_list.once = true;
    save_list.on_open = [](HWND list) {
      ++save_lists;
      SendMessageA(list, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    if (unsaved == 1) platform::add_dialog_responder(std::move(save_list));
    const INT_PTR r = run([&](HWND h) {
      unsaved_run = static_cast<u8>(unsaved);
      command(h, 4019);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(end_code, 7);
    EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"本当にゲームを中断しますか？"}));
    EXPECT_EQ(save_lists, unsaved);
  }
}


TEST_F(GameMain, TargetSelectionRefusalsAndTheBombardmentRange) {
  just_loaded = 1;
  campaign().level.fog = 0;
  run([&](HWND h) {
    int jp = -1, allied = -1;
    ASSERT_TRUE(find_road_pair(&jp, &allied));
    rute_set_st& rs = g_rute_set;
    main_mode = MAIN_MODE_TARGET;
    rs.organize_kind = RUTE_FROM_BASE;
    // The origin itself, a base without a road.
    const POINT tgt = base_point(allied);
    rs.origin = allied;  // from the Allied base: the target is then its own origin
    click(h, tgt.x, tgt.y);
    rs.origin = jp;
    BS_DATA saved = bs_data_get(jp);
    for (auto& r : bs_data_get(jp).road) r = 255;
    click(h, tgt.x, tgt.y);
    bs_data_get(jp) = saved;
    EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"発令元の根拠地です。",
                                                          std::string(bs_data_get(allied).name, strnlen(bs_data_get(allied).name, 17)) +
                                                              "とは道路が通じていません。"}));
    dialogs_.clear();
    // A land attack on the road: the force dialog.
    gmfx::order_dialogs().land_forces = 0;
    click(h, tgt.x, tgt.y);
    EXPECT_EQ(gmfx::order_dialogs().land_forces, 1);
    // Bombardment from task force 0: 31 is out of range, 30 is not; the
    // order goes into the Japanese table.
    for (auto& o : campaign().land_order[0]) o = LAND_ORDER{};
    for (auto& o : campaign().land_order[1]) o = LAND_ORDER{};
    TF_DATA& tf = campaign().tf[0][0];
    tf.exists = 1;
    rs.organize_kind = RUTE_FROM_TF;
    rs.origin = 0;
    rs.mission = 1;
    tf.x = static_cast<i16>(bs_data_get(allied).x + 31);
    tf.y = bs_data_get(allied).y;
    dialogs_.clear();
    click(h, tgt.x, tgt.y);
    EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"射程外です。"}));
    tf.x = static_cast<i16>(bs_data_get(allied).x + 30);
    tf.way[0] = WAYPOINT{5, 5};
    dialogs_.clear();
    click(h, tgt.x, tgt.y);
    ASSERT_EQ(dialogs_.texts().size(), 1u);
    EXPECT_NE(dialogs_.texts()[0].find("に艦砲射撃を実行！"), std::string::npos);
    EXPECT_EQ(+tf.way[0].x, -1);
    int used0 = 0, used1 = 0;
    for (auto& o : campaign().land_order[0]) used0 += o.get_in_use() && o.get_bombard();
    for (auto& o : campaign().land_order[1]) used1 += o.get_in_use();
    EXPECT_EQ(used0, 1);
    EXPECT_EQ(used1, 0);
    main_mode = 0;
  });
}

TEST_F(GameMain, OverviewPressCornerAndDragLimitsInScenarioFour) {
  just_loaded = 1;
  scn_no_set(4);
  run([&](HWND h) {
    EXPECT_FALSE(overview_press(24, 8));
    EXPECT_TRUE(overview_press(25, 9));
    overview_drag(0, 25, 9);
    // Dragging far beyond the world's edge stops at the scenario's bounds.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 80));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(423, 163));
    const RECT b = scn_bounds_of(4);
    int lx = b.right - 13845, ty = b.bottom - 9230;
    world_to_view(&lx, &ty, VIEW_WIDE);
    EXPECT_EQ(g_map_org_x, lx);
    EXPECT_EQ(g_map_org_y, std::min(ty, 158));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 9));
    int l = b.left, t = b.top;
    world_to_view(&l, &t, VIEW_WIDE);
    EXPECT_EQ(g_map_org_x, l);
    EXPECT_EQ(g_map_org_y, t);
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(25, 9));
    // A right press and release without a move is still a right click.
    main_mode = MAIN_MODE_ROUTE;
    rute_set_st& rs = g_rute_set;
    rs.count = 2;
    rs.leg[1][2] = 100;
    SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(500, 400));
    SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(500, 400));
    EXPECT_EQ(rs.count, 1);
    main_mode = 0;
  });
  scn_no_set(0);
}

TEST_F(GameMain, DutchBasesBringNoBox) {
  just_loaded = 1;
  int dutch = 0;
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    if (!base_in_scenario(b, -1)) continue;
    if (bs_data_get(b).nation == 7 || bs_data_get(b).nation == 1) ++dutch;
  }
  if (dutch == 0) bs_data_get(0).nation = 7;
  run([&](HWND) {
    map_redraw(0);
    map_redraw(0);
  });
  EXPECT_TRUE(platform::message_box_log().empty());
  struct Case {
    int nation, index;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, -1}, {255, -1}};
  for (const auto& c : cases) EXPECT_EQ(bs_flag_index(c.nation), c.index) << c.nation;
}

// A land attack over a road, ordered on the screen and fought in the
// phase its run starts: the screen's march hook draws the marker from the
// source to the target, eleven steps three times at 100 ms each, before
// the battle screen opens.
struct March {
  int source = -1, target = -1, calls = 0;
  std::uint32_t spent = 0;  // virtual milliseconds the march took
  btlfx::BattleRecorder* battles = nullptr;
  std::size_t log_at = 0;  // the battle transcript's length when it began
};
March g_march;
void march_seen(int source, int target) {
  ++g_march.calls;
  if (g_march.battles) g_march.log_at = g_march.battles->log().size();
  g_march.source = source;
  g_march.target = target;
  const std::uint32_t start = platform::clock_now();
  map_march_anim(source, target);
  g_march.spent = platform::clock_now() - start;
}

TEST_F(GameMain, ALandAttackOverARoadMarchesOnTheMapBeforeItsBattle) {
  just_loaded = 1;
  campaign().env.reports = 0;
  campaign().level.weather = 0;
  int jp = -1, allied = -1;
  ASSERT_TRUE(find_road_pair(&jp, &allied));
  bs_data_get(jp).troops[0] = 200;
  for (auto& side : campaign().land_order)
    for (auto& o : side) o = LAND_ORDER{};
  LAND_ORDER& o = campaign().land_order[0][0];
  o.set_in_use(1);
  o.set_issued(1);
  o.set_source(static_cast<unsigned>(jp));
  o.set_target(static_cast<unsigned>(allied));
  o.troops = 150;
  g_march = March{};
  btlfx::BattleRecorder battles;
  g_march.battles = &battles;
  think_all_off = 1;
  LandMarchHook installed = nullptr;
  run([&](HWND h) {
    installed = land_march_hook();
    land_march_hook_set(march_seen);
    command(h, 1109);
    SendMessageA(h, WM_TIMER, 1, 0);
    run_stopped = 1;
  });
  think_all_off = 0;
  g_march.battles = nullptr;
  EXPECT_EQ(installed, &map_march_anim);
  EXPECT_EQ(land_march_hook(), nullptr);  // gone with the screen
  EXPECT_EQ(g_march.calls, 1);
  EXPECT_EQ(g_march.source, jp);
  EXPECT_EQ(g_march.target, allied);
  EXPECT_GE(g_march.spent, 33u * 100u);
  // The land battle's screen came after the march.
  EXPECT_NE(battles.log().find("WindowBAT05 slot 0 side 0", g_march.log_at), std::string::npos) << battles.log();
  // The magnified marker's column by the source's nation; Dutch bases march
  // under the United States' marker.
  struct Case {
    int nation, column;
  } cases[] = {{0, 0}, {1, 16}, {2, 16}, {3, 16}, {4, 32}, {5, 48}, {6, 64}, {7, 16}, {8, -1}};
  for (const auto& c : cases) EXPECT_EQ(march_marker_column(c.nation), c.column) << c.nation;
}

TEST_F(GameMain, MagnifiedPaintingChangesOnlyTheCellUnderTheCursor) {
  just_loaded = 1;
  run([&](HWND h) {
    g_map_zoom = 1;
    map_view_set(1, 1);
    std::vector<std::uint8_t> before(g_land_map.Grid(), g_land_map.Grid() + LANDMAP_BYTES);
    const int x = 500, y = 400;
    int wx = x - 32, wy = y - 208;
    view_to_world(&wx, &wy, VIEW_MAG);
    world_to_view(&wx, &wy, VIEW_WIDE);
    const int was = g_land_map.Check(wx, wy);
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON | (was ? MK_CONTROL : MK_SHIFT), MAKELPARAM(x, y));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    std::vector<std::uint8_t> after(g_land_map.Grid(), g_land_map.Grid() + LANDMAP_BYTES);
    int changed = 0;
    for (int i = 0; i < LANDMAP_BYTES; ++i) changed += __builtin_popcount(before[static_cast<std::size_t>(i)] ^ after[static_cast<std::size_t>(i)]);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(g_land_map.Check(wx, wy), was ? 0 : 1);
    g_land_map.SetGrid(before.data(), LANDMAP_BYTES);
    g_map_zoom = 0;
    map_view_set(0, 0);
  });
}

// A part of the screen bitmap as RGB565.
platform::Image16 screen_part(int x, int y, int w, int h) {
  platform::Image16 out(w, h);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 1024;
  bi.bmiHeader.biHeight = -768;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> px(1024 * 768);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, main_pictures().screen, 0, 768, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::uint32_t c = px[static_cast<std::size_t>((y + j) * 1024 + x + i)];
      out.at(i, j) = platform::rgb888_to_rgb565(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                                static_cast<std::uint8_t>(c));
    }
  return out;
}

::testing::AssertionResult golden(const platform::Image16& actual, const std::string& name) {
  return testsupport::match_golden_file(actual, (fs::path(testsupport::golden_dir()) / (name + ".png")).string(),
                                        testsupport::golden_out_dir(), name);
}

// The golden frames (a frame of the whole screen is also written beside the
// build, for a look).
TEST_F(GameMain, GoldenFramesOfTheWideAndMagnifiedMapAndTheOverview) {
  just_loaded = 1;
  sight_reveal_all();
  run([&](HWND main) {
    map_redraw(1);
    EXPECT_TRUE(golden(screen_part(0, 0, 1024, 768), "mainscreen_wide_scn00"));
    screens::look(main, "main_screen_wide");
    map_weather_shown_set(1);
    map_place_names_set(1);
    map_view_set(1, 1);
    map_redraw(1);
    EXPECT_TRUE(golden(screen_part(32, 208, 960, 544), "mainscreen_mag_names_weather"));
    screens::look(main, "main_screen_magnified");
    map_weather_shown_set(0);
    map_view_set(0, 0);
  });
  scn_no_set(2);  // bounds end at x 16000
  run([&](HWND) { EXPECT_TRUE(golden(screen_part(24, 8, 400, 156), "mainscreen_overview_scn2")); });
  scn_no_set(0);
}

// The date line is drawn into the screen bitmap by every map redraw; the
// window shows it after a redraw of the map area alone too (the phase end
// redraws only that), so the date on screen is the date of the tables that
// a save then writes.
TEST_F(GameMain, TheDateLineOnScreenFollowsThePhaseAfterAMapRedraw) {
  just_loaded = 1;
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  run([&](HWND h) {
    const RECT strip{640, 90, 830, 104};
    POINT at{strip.left, strip.top};
    ClientToScreen(h, &at);
    auto shown = [&] {
      UpdateWindow(h);
      platform::wm_present_all();
      platform::Image16 frame = fe.last_frame();
      return platform::crop(frame.surface(), at.x, at.y, strip.right - strip.left, strip.bottom - strip.top);
    };
    map_redraw(1);
    const platform::Image16 before = shown();
    for (int phase : {4, 5}) {
      SCOPED_TRACE(phase);
      campaign().date.phase = static_cast<u8>(phase);
      map_redraw(0);
      const platform::Image16 now = shown();
      EXPECT_GT(platform::compare_pixels(before, now).differing, 0);
      EXPECT_EQ(platform::compare_pixels(screen_part(strip.left, strip.top, strip.right - strip.left,
                                                     strip.bottom - strip.top),
                                         now)
                    .differing,
                0);
    }
  });
}

// The overview's frame as the window shows it (the frame buffer, not the
// screen bitmap): after every move of the view the shown overview is the one
// drawn, and its frame encloses the part of the world the main map shows.
TEST_F(GameMain, TheOverviewFrameFollowsEveryMoveOfTheView) {
  just_loaded = 1;
  struct Case {
    const char* name;
    std::function<void(HWND)> move;
  };
  const Case cases[] = {
      {"the map dragged with the right button",
       [](HWND h) {
         SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(900, 700));
         SendMessageA(h, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(500, 400));
         SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(500, 400));
       }},
      {"the overview dragged",
       [](HWND h) {
         SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 60));
         SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 120));
         SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(300, 120));
       }},
      {"the map centred on a fleet", [](HWND) { EXPECT_EQ(map_center_on_fleet(0, 0), 1); }},
      {"the view magnified", [](HWND h) { command(h, 1121); }},
      {"the view widened again", [](HWND h) { command(h, 1121); }},
  };
  run([&](HWND h) {
    map_origin_set(0, 0);
    map_redraw(1);
    RECT before = overview_view_rect();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      c.move(h);
      const RECT v = overview_view_rect();
      EXPECT_FALSE(EqualRect(&v, &before)) << "the view did not move";
      before = v;
      // The window shows the overview as drawn, pixel by pixel.
      const platform::Image16 drawn = screen_part(24, 8, 400, 156);
      const platform::Image16 shown = platform::crop(platform::screen(), 24, 8, 400, 156);
      int differ = 0;
      for (int y = 0; y < 156; ++y)
        for (int x = 0; x < 400; ++x) differ += drawn.at(x, y) != shown.at(x, y);
      EXPECT_EQ(differ, 0);
      // The frame's corners are white where the main map's corners lie.
      const std::uint16_t white = platform::rgb888_to_rgb565(255, 255, 255);
      for (const POINT p : {POINT{v.left, v.top}, POINT{v.right - 1, v.top}, POINT{v.left, v.bottom - 1},
                            POINT{v.right - 1, v.bottom - 1}})
        EXPECT_EQ(platform::screen().row(p.y)[p.x], white) << p.x << "," << p.y;
    }
  });
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// The command buttons show no keyboard focus, so neither Enter nor Space
// presses the one clicked last: on the idle screen they do nothing; while a
// run goes Enter is a command like any other and stops the run.
TEST_F(GameMain, EnterAndSpacePressNoButtonOfTheScreen) {
  just_loaded = 1;
  campaign().env.reports = 0;
  static int yards = 0;
  yards = 0;
  platform::DialogResponder yard;
  yard.template_id = IDD_DOCK;
  yard.once = false;
  yard.on_open = [](HWND d) {
    ++yards;
    EndDialog(d, 0);
  };
  platform::add_dialog_responder(std::move(yard));
  const GAME_DATE date = campaign().date;
  run([&](HWND h) {
    auto enter = [h] {
      HWND focus = GetFocus();
      MSG m{focus, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
      EXPECT_TRUE(IsDialogMessageA(h, &m));
    };
    auto space = [h] {
      for (const auto& [msg, key] : {std::pair<UINT, WPARAM>{WM_KEYDOWN, VK_SPACE}, {WM_CHAR, ' '}, {WM_KEYUP, VK_SPACE}}) {
        MSG m{GetFocus(), msg, key, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessageA(h, &m));
      }
    };
    for (int id : {1105, 1109, 1110, 1111}) {
      for (const auto& [name, key] : {std::pair<const char*, std::function<void()>>{"Enter", enter}, {"Space", space}}) {
        SCOPED_TRACE(testing::Message() << name << " on " << id);
        HWND button = GetDlgItem(h, id);
        ASSERT_NE(button, nullptr);
        SetFocus(button);
        ASSERT_EQ(GetFocus(), button);
        key();
        EXPECT_EQ(run_stopped, 1);
        EXPECT_EQ(yards, 0);
        EXPECT_EQ(campaign().date.phase, date.phase);
        EXPECT_EQ(campaign().date.turn, date.turn);
      }
    }
    // The buttons themselves still work.
    command(h, 1105);
    EXPECT_EQ(yards, 1);
    SetFocus(GetDlgItem(h, 1111));
    command(h, 1111);
    EXPECT_EQ(run_stopped, 0);
    enter();
    EXPECT_EQ(run_stopped, 1);
  });
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST(MainScreenTexts, DateInningTogglesFansAndHitEdges) {
  GAME_DATE d{};
  d.year = 41;
  d.month = 12;
  d.day = 8;
  d.turn = 1;
  d.phase = 0;
  char text[64];
  date_text(d, text, sizeof text);
  EXPECT_STREQ(text, "41年12月 8日  1ﾀｰﾝ1ﾌｪｲｽﾞ");
  d.year = 145;
  d.turn = 1234;
  d.phase = 15;
  date_text(d, text, sizeof text);
  EXPECT_STREQ(text, "45年12月 8日234ﾀｰﾝ6ﾌｪｲｽﾞ");
  const char* innings[] = {"航空機イニング", "艦隊イニング", "部隊イニング", ""};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(inning_text(i), innings[i]);
  EXPECT_STREQ(inning_text(-1), "");

  struct Toggle {
    int id, selected, zoom, names, weather, stopped, picture, half;
  } toggles[] = {
      {1105, 1, 0, 0, 0, 1, 0, 1},  {1105, 0, 0, 0, 0, 1, 0, 0},  {1111, 0, 0, 0, 0, 1, 18, 0},
      {1111, 1, 0, 0, 0, 0, 6, 1},  {1119, 1, 0, 1, 0, 1, 14, 0}, {1119, 0, 1, 1, 0, 1, 14, 1},
      {1119, 0, 1, 0, 0, 1, 14, 0}, {1120, 0, 0, 0, 1, 1, 15, 1}, {1120, 1, 0, 0, 0, 1, 15, 0},
      {1121, 0, 0, 0, 0, 1, 16, 1}, {1121, 1, 1, 0, 0, 1, 16, 0},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.id);
    g_map_zoom = static_cast<unsigned char>(t.zoom);
    g_map_place_names = static_cast<unsigned char>(t.names);
    map_weather_shown_set(t.weather);
    run_stopped = t.stopped;
    int picture, half;
    toggle_button_state(t.id, t.selected, &picture, &half);
    EXPECT_EQ(picture, t.picture);
    EXPECT_EQ(half, t.half);
  }
  g_map_zoom = 0;
  run_stopped = 1;

  // A box of radius 100 around (200, 200).
  const RECT box{100, 100, 300, 300};
  struct Fan {
    int sector;
    POINT start, end;
  } fans[] = {
      // The degree factor 0.017453289 falls a little short of pi / 180, so
      // 30 and 90 degrees land one pixel inside.
      {0, {249, 114}, {200, 100}},
      {2, {299, 200}, {286, 150}},
      {5, {200, 299}, {250, 286}},
      {11, {200, 100}, {150, 114}},
  };
  for (const auto& f : fans) {
    SCOPED_TRACE(f.sector);
    POINT s, e;
    sc_fan_points(box, f.sector, &s, &e);
    EXPECT_EQ(s.x, f.start.x);
    EXPECT_EQ(s.y, f.start.y);
    EXPECT_EQ(e.x, f.end.x);
    EXPECT_EQ(e.y, f.end.y);
  }

  struct Area {
    int x, y, hit;
  } areas[] = {{32, 208, 0}, {992, 752, 0}, {993, 752, -1}, {992, 753, -1}, {31, 400, -1}, {500, 207, -1}};
  for (const auto& a : areas) EXPECT_EQ(map_area_hit(a.x, a.y), a.hit) << a.x << "," << a.y;
}

// ---- the orders of the main screen, reached as the player reaches them ---------------
// The unit choice after a click on two units, the popup menus behind their
// buttons (every item reaches its screen, "搭乗員" greyed without its
// option, the open system menu's frame), the cheat panel of a
// Shift+Ctrl+Alt right click and the debug dialog behind the hidden 1504.

std::string window_text(HWND w) {
  char buf[128] = {};
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

class OrdersScreen : public GameMain {
 protected:
  void SetUp() override {
    GameMain::SetUp();
    just_loaded = 1;
    campaign().level.fog = 0;
    CampaignState& c = campaign();
    for (auto& side : c.tf)
      for (TF_DATA& f : side) f.exists = 0;
    for (auto& side : c.sf)
      for (SF_DATA& f : side) f.exists = 0;
    dialogs_.answer_yes(false);
    responders_at_start_ = platform::dialog_responders_left();
  }
  void TearDown() override {
    backend().clear_input();
    dialogs_.defaults();
    GameMain::TearDown();
  }

  static platform::HeadlessBackend& backend() {
    return static_cast<platform::HeadlessBackend&>(platform::backend());
  }
  static void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  static void press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static RECT button_rect(HWND screen, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(screen, id), &r);
    return r;
  }
  // The player clicks button `id`, then the menu's row `row` (20 pixels a
  // row inside the menu's one-pixel border, the menu at the button's right
  // edge and top), then Escape in case the menu is still open.
  static void menu_choose(HWND screen, int id, int row) {
    const RECT b = button_rect(screen, id);
    backend().click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    const int x = b.right + 60, y = b.top + 1 + 20 * row + 10;
    backend().move(x, y);
    backend().click(x, y);
    backend().key_press(VK_ESCAPE);
    pump();
  }
  // The screenshots for a look, in the build beside this program.
  static std::string shot_dir() { return std::string(MORVEL_GAME_DIR) + "/../tests/mainscreen/shots"; }
  // Writes the whole screen there.
  static void shot(const char* name) {
    platform::wm_present_all();
    std::filesystem::create_directories(shot_dir());
    std::string error;
    EXPECT_TRUE(backend().dump_png(shot_dir() + "/" + name + ".png", &error)) << error;
  }
  // A point of the map with nothing under it, and the world point drawn
  // there.
  static bool free_point(POINT* screen, POINT* world) {
    for (int y = 300; y < 700; y += 24)
      for (int x = 120; x < 980; x += 24) {
        if (map_area_hit(x, y) != 0) continue;
        CLICK_UNIT_LIST l;
        const int n = map_units_at(x, y, UNITS_OWN | UNITS_ALLIED, &l, -1, -1);
        click_unit_list_free(&l);
        if (n != 0) continue;
        *world = map_point_to_world(POINT{x - 32, y - 208});
        int sx = world->x, sy = world->y;
        world_to_screen(&sx, &sy, g_map_zoom);
        *screen = POINT{sx + 32, sy + 208};
        CLICK_UNIT_LIST again;
        const int m = map_units_at(screen->x, screen->y, UNITS_OWN | UNITS_ALLIED, &again, -1, -1);
        click_unit_list_free(&again);
        if (m == 0 && map_area_hit(screen->x, screen->y) == 0) return true;
      }
    return false;
  }

  std::size_t responders_at_start_ = 0;
};

// ---- the unit choice -------------------------------------------------------------

TEST_F(OrdersScreen, TwoUnitsUnderTheCursorOpenTheChoiceAndThePickActsOneActsAtOnce) {
  static int choices, enemy_infos;
  static std::vector<std::string> rows;
  static std::string caption;
  choices = enemy_infos = 0;
  rows.clear();
  caption.clear();
  // The choice picks its second row; the enemy fleet's information closes.
  // Each answers once: a dialog that should not open finds no answer and
  // fails.
  auto expect_choice = [] {
    platform::DialogResponder r;
    r.template_id = IDD_COM47;
    r.on_shown = [](HWND d) {
      ++choices;
      caption = window_text(d);
      HWND list = GetDlgItem(d, IDC_COM47_LIST);
      rows.clear();
      for (LRESULT i = 0, n = SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        char row[64] = {};
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
        rows.push_back(row);
      }
      shot("unit_choice_over_the_map");
      SendMessageA(list, LB_SETCURSEL, 1, 0);
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_COM47_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      press(d, IDOK);
    };
    platform::add_dialog_responder(r);
  };
  auto expect_enemy_info = [] {
    platform::DialogResponder r;
    r.template_id = IDD_COM45;
    r.on_open = [](HWND) { ++enemy_infos; };
    r.end_with = 0;
    platform::add_dialog_responder(r);
  };

  POINT at{}, world{};
  run([&](HWND h) {
    ASSERT_TRUE(free_point(&at, &world));
    TF_DATA& own = fx::fleet(0, 0, "第一艦隊");
    own.x = static_cast<i16>(world.x);
    own.y = static_cast<i16>(world.y);
    TF_DATA& enemy = fx::fleet(1, 3, "TF16");
    enemy.x = own.x;
    enemy.y = own.y;
    map_redraw(0);
    expect_choice();
    expect_enemy_info();
    click(h, at.x, at.y);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(caption, "操作対象選択");
    EXPECT_EQ(rows, (std::vector<std::string>{"第一艦隊", "TF16"}));
    EXPECT_EQ(enemy_infos, 1);  // the second row, the Allied task force
    // Alone under the cursor, the Allied task force is shown at once.
    own.exists = 0;
    map_redraw(0);
    expect_enemy_info();
    click(h, at.x, at.y);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(enemy_infos, 2);
  });
  EXPECT_EQ(platform::dialog_responders_left(), responders_at_start_);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// ---- the popup menus --------------------------------------------------------------

// What opened, by template: the common dialogs' record and the answers set
// here.
std::vector<int> g_opened;

TEST_F(OrdersScreen, EveryMenuItemBehindItsButtonReachesItsScreen) {
  campaign().level.aircrew = 1;
  struct Item {
    int button, row, template_id;
  } items[] = {
      {1106, 0, IDD_AC_PLANT}, {1106, 1, IDD_PILOT},    {1107, 0, IDD_JYOUSEI},   {1107, 1, IDD_UNION},
      {1107, 2, IDD_SONNGAI},  {1107, 3, IDD_OCCUPY_INFO}, {1108, 0, IDD_KAI02},  {1108, 1, IDD_AIR_DEV},
      {1118, 0, IDD_LOADGAME}, {1118, 1, IDD_WIN_MSG}, {1118, 2, IDD_LEVEL_SEL}, {1118, 3, IDD_SYSTEM},
      {1118, 4, IDD_BGMSEL},   {1118, 5, IDD_UNION},
  };
  std::vector<std::string> questions;
  run([&](HWND h) {
    for (const Item& it : items) {
      SCOPED_TRACE(std::to_string(it.button) + " row " + std::to_string(it.row));
      g_opened.clear();
      const std::size_t shown_before = dialogs_.shown().size();
      switch (it.template_id) {
        case IDD_AC_PLANT:
          dialogs_.plant_screen([](HWND d) {
            g_opened.push_back(IDD_AC_PLANT);
            press(d, IDOK);
          });
          break;
        case IDD_JYOUSEI:
        case IDD_SONNGAI: break;  // the common dialogs close them unrecorded
        case IDD_UNION:
        case IDD_WIN_MSG:
        case IDD_OCCUPY_INFO:
        case IDD_KAI02: break;  // the common dialogs answer and record them
        default: {
          platform::DialogResponder r;
          r.template_id = it.template_id;
          r.on_open = [id = it.template_id](HWND) { g_opened.push_back(id); };
          r.end_with = IDCANCEL;
          platform::add_dialog_responder(r);
        }
      }
      menu_choose(h, it.button, it.row);
      for (std::size_t i = shown_before; i < dialogs_.shown().size(); ++i) {
        g_opened.push_back(dialogs_.shown()[i].template_id);
        const int id = dialogs_.shown()[i].template_id;
        if (id == IDD_UNION || id == IDD_WIN_MSG) questions.push_back(dialogs_.shown()[i].text);
      }
      const bool unrecorded = it.template_id == IDD_JYOUSEI || it.template_id == IDD_SONNGAI;
      EXPECT_EQ(g_opened, unrecorded ? std::vector<int>{} : std::vector<int>{it.template_id});
      dialogs_.plant_screen(nullptr);
      EXPECT_EQ(game_main_window(), h);  // the questions were answered no
    }
  });
  // The load finds no save file in the fresh program folder and says so.
  EXPECT_EQ(questions, (std::vector<std::string>{"本当に降伏しますか？", "セーブされたファイルが見つかりません。",
                                                 "本当にゲームを中断しますか？"}));
  EXPECT_EQ(platform::dialog_responders_left(), responders_at_start_);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(OrdersScreen, WithoutTheAircrewOptionItsItemIsGreyedAndCannotBeChosen) {
  campaign().level.aircrew = 0;
  run([&](HWND h) {
    menu_choose(h, 1106, 1);  // nothing opens: no answer is set for the crews
    EXPECT_EQ(GetMenuState(popup_menu_get(0), 4001, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  });
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// The main screen's own procedure, with a copy of the screen taken once the
// system menu has drawn "ロード" under the mouse.
WNDPROC g_screen_proc = nullptr;
platform::Image16 g_menu_shot;
LRESULT CALLBACK snapping_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  const LRESULT r = CallWindowProcA(g_screen_proc, w, msg, wp, lp);
  if (msg == WM_DRAWITEM) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    if (d->CtlType == ODT_MENU && d->itemID == 4015 && (d->itemState & ODS_SELECTED) && g_menu_shot.width == 0)
      g_menu_shot = platform::copy_surface(platform::screen());
  }
  return r;
}

TEST_F(OrdersScreen, TheOpenSystemMenuStandsAtItsButtonAndMatchesItsGoldenFrame) {
  g_menu_shot = platform::Image16{};
  run([&](HWND h) {
    g_screen_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&snapping_proc)));
    const RECT b = button_rect(h, 1118);
    backend().click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    backend().move(b.right + 60, b.top + 1 + 30);
    backend().key_press(VK_ESCAPE);
    pump();
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_screen_proc));
    ASSERT_EQ(b.right, 416);
    ASSERT_EQ(b.top, 168);
  });
  ASSERT_EQ(g_menu_shot.width, 1024);
  platform::Surface16 frame = g_menu_shot.surface();
  EXPECT_TRUE(testsupport::MatchesGolden(frame, 416, 168, 122, 122, "popup_menu_system"));
  std::filesystem::create_directories(shot_dir());
  EXPECT_TRUE(platform::write_png(shot_dir() + "/system_menu_open.png", frame));
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// ---- the developer panels ---------------------------------------------------------

TEST_F(OrdersScreen, AShiftCtrlAltRightClickOnTheMapOpensTheCheatPanel) {
  static int panels;
  static std::vector<std::string> captions;
  panels = 0;
  captions.clear();
  platform::DialogResponder r;
  r.template_id = IDD_INCHIKI;
  r.on_shown = [](HWND d) {
    ++panels;
    press(d, 1107);
    for (int id : {1106, 1107, 1108, 1109, 1110, 1114}) captions.push_back(window_text(GetDlgItem(d, id)));
    shot("cheat_panel_over_the_map");
    press(d, 1107);
    SendMessageA(d, WM_CLOSE, 0, 0);
  };
  run([&](HWND h) {
    RECT map{};
    GetClientRect(h, &map);
    const int x = 500, y = 450;
    ASSERT_EQ(map_area_hit(x, y), 0);
    // Shift and Ctrl alone open nothing.
    backend().key_down(VK_SHIFT);
    backend().key_down(VK_CONTROL);
    backend().right_click(x, y);
    pump();
    EXPECT_EQ(panels, 0);
    platform::add_dialog_responder(r);
    backend().key_down(VK_MENU);
    backend().right_click(x, y);
    backend().key_up(VK_MENU);
    backend().key_up(VK_CONTROL);
    backend().key_up(VK_SHIFT);
    pump();
    EXPECT_EQ(panels, 1);
  });
  EXPECT_EQ(captions, (std::vector<std::string>{"日本軍自動回復 : OFF", "連合軍全思考 : OFF", "連合軍航空思考 : ON",
                                                "連合軍艦隊思考 : ON", "連合軍陸戦思考 : ON",
                                                "連合軍艦隊強制表示:OFF"}));
  EXPECT_EQ(think_all_off, 0);  // pressed twice
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(OrdersScreen, TheDebugDialogBehindTheHiddenButtonKeepsItsValues) {
  static std::vector<std::string> seen;
  seen.clear();
  auto answer = [](bool type) {
    platform::DialogResponder r;
    r.template_id = IDD_DEBUG;
    r.on_open = [type](HWND d) {
      seen.push_back(window_text(GetDlgItem(d, IDC_DEBUG_X)) + "," + window_text(GetDlgItem(d, IDC_DEBUG_Y)));
      if (type) {
        SetDlgItemTextA(d, IDC_DEBUG_X, "40");
        SetDlgItemTextA(d, IDC_DEBUG_Y, "7");
      }
      SendMessageA(d, WM_CLOSE, 0, 0);
    };
    platform::add_dialog_responder(r);
  };
  run([&](HWND h) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, 1504)));
    answer(true);
    command(h, 1504);
    answer(false);
    command(h, 1504);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"0,0", "40,7"}));
  debug_values() = DEBUG_VALUES{};
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace
