// The battle window's parts on their own: the button bar's gestures, the
// unit list's rows and scrolling, the status panel's words, the animation
// slots, the effect scripts and the player's commands.
#include <string>
#include <vector>

#include "framework/ctl_fixtures.h"
#include "platform/ddraw_host.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/wm_host.h"
#include "tac_animation.h"
#include "tac_buttons.h"
#include "tac_command.h"
#include "tac_list.h"
#include "tac_panel.h"
#include "tac_test.h"

namespace {

std::vector<int> g_sent;
LRESULT CALLBACK owner_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == TAC_MSG_BUTTON) g_sent.push_back(static_cast<int>(w));
  return DefWindowProcA(h, m, w, l);
}

class TacParts : public TacTest {
 protected:
  void SetUp() override {
    TacTest::SetUp();
    platform::install_headless();
    WNDCLASSA wc{};
    wc.lpfnWndProc = owner_proc;
    wc.lpszClassName = "TacPartsOwner";
    RegisterClassA(&wc);
    owner_ = CreateWindowExA(0, "TacPartsOwner", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    g_sent.clear();
    // A 40 x 10 strip: four frames of 10 x 10.
    prog.write("b.bmp", ctlfix::bmp24(40, 10, [](int x, int) { return RGB(x * 6, 0, 0); }));
  }
  void TearDown() override {
    DestroyWindow(owner_);
    platform::wm_reset();
    TacTest::TearDown();
  }
  HWND owner_ = nullptr;
};

// ---- button bar ----------------------------------------------------------------------

TEST_F(TacParts, ButtonBarGestures) {
  TacButtonBar bar;
  bar.Attach(owner_, nullptr);
  ASSERT_TRUE(bar.Add(1, 0, "b.bmp", -1));   // plain
  ASSERT_TRUE(bar.Add(2, 1, "b.bmp", -1));   // sticky
  ASSERT_TRUE(bar.Add(4, 0, "b.bmp", 1));    // radio group 1 (sticky forced)
  ASSERT_TRUE(bar.Add(5, 0, "b.bmp", 1));
  bar.Find(1)->SetPosition(0, 0);
  bar.Find(2)->SetPosition(20, 0);
  bar.Find(4)->SetPosition(40, 0);
  bar.Find(5)->SetPosition(60, 0);
  EXPECT_EQ(bar.Find(1)->width, 10);
  EXPECT_EQ(bar.Find(4)->sticky, 1);

  // Edges count: (10, 10) is inside button 1, (11, 0) is not.
  EXPECT_TRUE(bar.Find(1)->HitTest(10, 10));
  EXPECT_FALSE(bar.Find(1)->HitTest(11, 0));

  // Hover and leave.
  bar.MouseMove(5, 5);
  EXPECT_EQ(bar.State(1), TBS_HOVER);
  bar.MouseMove(15, 5);
  EXPECT_EQ(bar.State(1), TBS_UP);

  // Press and release: a plain button sends and comes back up.
  bar.MouseDown(5, 5);
  EXPECT_EQ(bar.Find(1)->Frame(), TBS_PRESSED);
  bar.MouseUp();
  EXPECT_EQ(g_sent, std::vector<int>{1});
  EXPECT_EQ(bar.State(1), TBS_UP);

  // Sticky: pressed after a click, up after the next.
  bar.MouseDown(25, 5);
  bar.MouseUp();
  EXPECT_EQ(bar.State(2), TBS_PRESSED);
  bar.MouseDown(25, 5);
  bar.MouseUp();
  EXPECT_EQ(bar.State(2), TBS_UP);

  // Moving off a pressed button drops the capture: the release sends nothing.
  g_sent.clear();
  bar.MouseDown(5, 5);
  bar.MouseMove(50, 50);
  EXPECT_EQ(bar.captured(), nullptr);
  bar.MouseUp();
  EXPECT_TRUE(g_sent.empty());

  // Radio group: a pressed member cannot be pressed again; another releases it.
  bar.MouseDown(45, 5);
  bar.MouseUp();
  EXPECT_EQ(bar.State(4), TBS_PRESSED);
  bar.MouseDown(45, 5);
  EXPECT_EQ(bar.captured(), nullptr);
  bar.MouseDown(65, 5);
  bar.MouseUp();
  EXPECT_EQ(bar.State(5), TBS_PRESSED);
  EXPECT_EQ(bar.State(4), TBS_UP);
  bar.SetState(4, TBS_PRESSED);
  EXPECT_EQ(bar.State(5), TBS_UP);

  // Disabled: frame 3, no hover, no press.
  bar.SetState(1, TBS_DISABLED);
  bar.MouseMove(5, 5);
  EXPECT_EQ(bar.State(1), TBS_DISABLED);
  bar.MouseDown(5, 5);
  EXPECT_EQ(bar.captured(), nullptr);
  EXPECT_EQ(bar.Find(1)->Frame(), TBS_DISABLED);

  // Fifty buttons fit, the 51st does not.
  for (int i = 4; i < TacButtonBar::kMax; ++i) ASSERT_TRUE(bar.Add(100 + i, 0, "b.bmp", -1));
  EXPECT_FALSE(bar.Add(999, 0, "b.bmp", -1));
  EXPECT_EQ(bar.Find(999), nullptr);
}

// ---- unit list -------------------------------------------------------------------------

TEST_F(TacParts, UnitListRowsWordsAndColours) {
  blank_map();
  struct Case {
    unsigned type;
    int cls, strength;  // strength now of a full one (ships 100, cruisers 200)
    const char* kind;
    const char* status;
    COLORREF colour;
  };
  const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), cyan = RGB(0, 255, 255);
  const Case cases[] = {
      {0x400 | 1, 0, 100, "戦闘艦", "正常", white}, {0x400 | 1, 0, 75, "戦闘艦", "小破", cyan},
      {0x400 | 1, 0, 74, "戦闘艦", "中破", red},    {0x400 | 2, 0, 63, "空母", "中破", red},
      {0x400 | 4, 0, 62, "商船", "大破", red},      {0x800, 0, 50, "潜水艦", "正常", white},
      {0x200, 0, 10, "戦闘機", "正常", white},      {0x200, 1, 11, "爆撃機", "損傷", red},
  };
  for (const Case& c : cases) {
    TAC_UNIT& u = put(0, c.type, 0, 3, 3, c.cls);
    if (c.type == 0x800) u.type = 0x800;
    u.slot[0].strength = static_cast<u16>(c.strength);
    const TacListRow r = tac_list_row(u);
    EXPECT_EQ(r.kind, c.kind) << c.type;
    EXPECT_EQ(r.status, c.status) << c.type << " " << c.strength;
    EXPECT_EQ(r.status_colour, c.colour) << c.type << " " << c.strength;
  }
  TAC_UNIT& u = put(0, 0x401, 0, 3, 3);
  u.state |= SB_GONE;
  EXPECT_EQ(tac_list_row(u).status, "離脱");
  u.state = 0;
  u.slot[0].strength = 0;
  EXPECT_EQ(tac_list_row(u).status, "破壊");
  u.slot[0].strength = 40;
  EXPECT_EQ(tac_list_row(u).strength, " 40/100");
}

TEST_F(TacParts, UnitListScrollsAtEightNineAndTwentyUnits) {
  blank_map();
  struct Case {
    int units, max, thumb_h, thumb_top;
  };
  const Case cases[] = {{8, 0, 100, 46}, {9, 1, 88, 46}, {20, 12, 40, 46}};
  for (const Case& c : cases) {
    for (int i = 0; i < TAC_UNIT_PLAY; ++i) tac_unit_clear(*tac_unit(i));
    for (int i = 0; i < c.units; ++i) put(i, 0x401, 0, i % 30, i / 30);
    put(c.units, 0x401, 1, 5, 20);  // an enemy ship is not listed
    TacUnitList list;
    list.SetFilter(1);
    EXPECT_EQ(list.count(), c.units);
    EXPECT_EQ(list.max(), c.max);
    EXPECT_EQ(list.bar_shown(), c.max > 0);
    EXPECT_EQ(list.thumb_height(), c.thumb_h) << c.units;
    EXPECT_EQ(list.thumb_top(), c.thumb_top) << c.units;
    if (c.units != 20) continue;
    // Line, page, wheel and drag.
    list.LineDown();
    EXPECT_EQ(list.top(), 1);
    EXPECT_EQ(list.thumb_top(), 46 + (100 + 800) / 20 - 40);
    list.LineUp();
    list.LineUp();
    EXPECT_EQ(list.top(), 0);
    list.MouseDown(1000, 140);  // below the thumb: a page down
    EXPECT_EQ(list.top(), 8);
    list.MouseDown(1000, 47);   // above it: a page up
    EXPECT_EQ(list.top(), 0);
    list.Wheel(900, 50, -120);
    EXPECT_EQ(list.top(), 1);
    list.Wheel(900, 50, 120);
    EXPECT_EQ(list.top(), 0);
    list.Wheel(700, 50, -120);  // outside the panel
    EXPECT_EQ(list.top(), 0);
    list.MouseDown(1000, 60);   // on the thumb (46-85)
    EXPECT_TRUE(list.dragging());
    list.MouseMove(1000, 90);   // thumb 46 -> 76
    EXPECT_EQ(list.thumb_top(), 76);
    EXPECT_EQ(list.top(), (76 + 40 - 46) * 20 / 100 - 8);
    list.MouseMove(1000, 400);  // held at the track's end
    EXPECT_EQ(list.thumb_top(), 106);
    EXPECT_EQ(list.top(), 12);
    list.MouseUp();
    EXPECT_FALSE(list.dragging());
    // Rows: edges inclusive, the upper row wins on the shared edge.
    EXPECT_EQ(list.HitRow(824, 26), 0);
    EXPECT_EQ(list.HitRow(991, 43), 0);
    EXPECT_EQ(list.HitRow(900, 44), 1);
    EXPECT_EQ(list.HitRow(992, 30), -1);
    EXPECT_EQ(list.UnitAt(900, 30), list.unit(12));
    // A unit that dies is dropped when the list is rebuilt.
    list.unit(19)->slot[0].strength = 0;
    list.Rebuild();
    EXPECT_EQ(list.count(), 19);
  }
}

// ---- status panel -----------------------------------------------------------------------

TEST_F(TacParts, StatusPanelWords) {
  blank_map();
  TAC_UNIT& u = put(0, 0x401, 0, 3, 3, 0, 1, 3);
  auto word = [&](int c) { return tac_weapon_word(u, c).text; };
  EXPECT_EQ(word(0), "有");
  EXPECT_EQ(word(1), "有");
  EXPECT_EQ(word(2), "有");
  // Uses gone in every slot: "切" in red.
  for (int j = 0; j < 3; ++j) u.slot[j].weapon[2].uses = 0;
  EXPECT_EQ(word(1), "切");
  EXPECT_EQ(tac_weapon_word(u, 1).colour, RGB(255, 0, 0));
  // The last occupied slot lacks the weapon: "無" although an earlier one has it without uses.
  u.slot[2].weapon[2].accuracy = 0;
  EXPECT_EQ(word(1), "無");

  struct Damage {
    int now;
    const char* word;
  };
  // A cruiser of 200: 1000, 999, 750, 749, 625, 624 per thousand.
  const Damage d[] = {{200, "正常"}, {199, "小破"}, {150, "小破"}, {149, "中破"}, {125, "中破"}, {124, "大破"}};
  TAC_UNIT& c = put(1, 0x400, 0, 4, 4, 1);
  for (const Damage& k : d) {
    c.slot[0].strength = static_cast<u16>(k.now);
    EXPECT_EQ(tac_damage_word(c).text, k.word) << k.now;
  }
  c.slot[0].full = 0;
  c.slot[0].strength = 0;
  c.slot[1] = c.slot[0];

  struct Order {
    unsigned flags;
    int state, target;
    bool automatic;
    const char* word;
  };
  const Order orders[] = {{OF_WAIT, 0, -1, false, "待機"}, {OF_ATTACK, 0, -1, false, "攻撃"},
                          {OF_LAUNCH, 0, -1, false, "雷撃"}, {OF_ESCAPE, 0, -1, false, "離脱"},
                          {0, OS_ATTACK, -1, false, "攻撃"}, {0, OS_MOVE, 3, false, "追従"},
                          {0, OS_MOVE, -1, false, "移動"}, {0, OS_MOVE, -1, true, "自動(移動)"}};
  for (const Order& o : orders) {
    u.order_flags = static_cast<u16>(o.flags);
    u.order_state = static_cast<u8>(o.state);
    u.target = static_cast<i16>(o.target);
    u.state = static_cast<u8>(o.automatic ? u.state | SB_AUTO : u.state & ~SB_AUTO);
    EXPECT_EQ(tac_order_word(u), o.word);
  }
  TAC_UNIT& al = put(2, 0x401, 1, 6, 6);
  EXPECT_EQ(tac_order_word(al), "");
  std::vector<TacText> t = tac_panel_texts(&al, 12, 500, "日本軍", "連合軍");
  for (const TacText& x : t) EXPECT_NE(x.y, 102) << x.text;
  EXPECT_EQ(t[0].text, "  12/ 500");
  EXPECT_EQ(tac_panel_texts(nullptr, 0, 500, "A", "B").size(), 3u);

  // The eleventh unit of the highlight list is ignored.
  TacHighlight h;
  for (int i = 0; i < 11; ++i) h.add(i);
  h.add(-1);
  EXPECT_EQ(h.count, 10);
  EXPECT_TRUE(h.has(9));
  EXPECT_FALSE(h.has(10));
}

// ---- animations and effects ----------------------------------------------------------------

TEST_F(TacParts, AnimationStepsJumpsHoldsAndFinishes) {
  TacAnime& a = tac_anime();
  a.ResetAll();
  // Rows drawn call after call.
  auto rows = [&](int slot, int calls) {
    std::vector<int> out;
    for (int i = 0; i < calls; ++i) {
      a.Step(slot);
      out.push_back(a.Row(slot));
    }
    return out;
  };
  const int e = a.Start(TAN_EXPLODE_1, tac_seq_explode, 0, 0);
  EXPECT_EQ(rows(e, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 255}));
  EXPECT_EQ(a.slot(e).def, TAN_FREE);
  const int m = a.Start(TAN_SELECT, tac_seq_marker, 0, 0);
  // The call that reaches a step's duration already shows the next row; the
  // last step jumps back to the first.
  EXPECT_EQ(rows(m, 16), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0, 0}));
  const TacAnimStep hold[2] = {{6, TA_HOLD, 1}, {0, 2, 0}};
  const int h = a.Start(TAN_EXPLODE_2, hold, 0, 0);
  EXPECT_EQ(rows(h, 5), (std::vector<int>{6, 6, 6, 6, 6}));
  a.ResetAll();
  int list[600];
  EXPECT_EQ(a.Reserve(list, 451), 451);
  TacEffect fx;
  EXPECT_FALSE(fx.Init());
  EXPECT_EQ(fx.reserved_count(), 49);
  fx.Release();
  a.Unreserve(list, 451);
  EXPECT_TRUE(fx.Init());
  fx.Release();
}

class Host : public TacEffectHost {
 public:
  int mode = 0;
  bool effects = true;
  std::vector<std::string> log;
  int ticks = 0;
  int run_mode() const override { return mode; }
  void set_run_mode(int m) override { mode = m; }
  void show_unit(int s) override { log.push_back("show " + std::to_string(s)); }
  void highlight(int s) override { log.push_back("hl " + std::to_string(s)); }
  void frame() override {}
  void pump(int) override { ++ticks; }
  void sound(int id) override { log.push_back("t" + std::to_string(ticks) + " sound " + std::to_string(id)); }
  bool effects_on() const override { return effects; }
};

TEST_F(TacParts, EffectScripts) {
  blank_map();
  TAC_UNIT& att = put(0, 0x401, 0, 3, 3);
  TAC_UNIT& def = put(1, 0x200, 1, 4, 3);
  att.slot[0].sound[1] = 25;  // the ship's guns at bombers... category 0 below
  att.slot[0].sound[0] = 27;
  def.slot[0].sound[2] = 29;
  TacAnime& a = tac_anime();
  a.ResetAll();
  TacEffect fx;
  ASSERT_TRUE(fx.Init());
  struct Case {
    const char* name;
    unsigned att_type;
    int def_before, def_after, def_category;
    std::vector<std::string> sounds;
    int ticks;
  };
  const std::vector<Case> cases = {
      // Defender unharmed and firing back: attacker hears 29 at 15, its result 36 (silent) at 30;
      // the defender hears 27 at 0 and its result at 30.
      {"unharmed", 0x401, 10, 10, 2, {"t0 sound 27", "t15 sound 29"}, 45},
      {"damaged", 0x401, 10, 5, 2, {"t0 sound 27", "t15 sound 29", "t30 sound 35"}, 45},
      {"destroyed", 0x401, 10, 0, 2, {"t0 sound 27", "t15 sound 29", "t30 sound 35"}, 45},
      // No return fire: the attacker only blinks for 10 ticks.
      {"no return fire", 0x401, 10, 0, 255, {"t0 sound 27", "t15 sound 35"}, 30},
      // A torpedo gets no player of its own.
      {"torpedo", 0x2000, 10, 0, 255, {"t0 sound 27", "t15 sound 35"}, 30},
  };
  for (const Case& c : cases) {
    Host host;
    host.mode = 0;
    const TacCombatSide sa{0, static_cast<u16>(c.att_type), 0, 0, 100, 100, 0};
    const TacCombatSide sd{1, 0x200, 48, 0, c.def_before, c.def_after, static_cast<u8>(c.def_category)};
    fx.Start(host, sa, sd);
    std::vector<std::string> sounds;
    for (const auto& l : host.log)
      if (l.find("sound") != std::string::npos) sounds.push_back(l);
    EXPECT_EQ(sounds, c.sounds) << c.name;
    EXPECT_EQ(host.ticks, c.ticks) << c.name;
    EXPECT_EQ(host.mode, 0) << c.name;
    EXPECT_EQ(host.log.front(), "show 0");
    EXPECT_EQ(host.log.back(), "show -1");
  }
  // The explosions of a destroyed defender start in the reserved slots.
  {
    Host host;
    for (int i = 0; i < TacAnime::kSlots; ++i) a.Stop(i);
    fx.Prepare({0, 0x401, 0, 0, 100, 100, 0}, {1, 0x200, 48, 0, 10, 0, 2});
    int explosions = 0;
    for (int t = 0; t < 46; ++t) {
      fx.StepBoth(&host);
      for (int i = 0; i < TacAnime::kSlots; ++i) explosions += a.slot(i).def == TAN_EXPLODE_1 && a.slot(i).tick == 0 && a.slot(i).step == 0;
      for (int i = 0; i < TacAnime::kSlots; ++i) a.Step(i);
    }
    EXPECT_EQ(explosions, 1);
  }
  // Effects off: silent, the same ticks.
  Host quiet;
  quiet.effects = false;
  fx.Start(quiet, {0, 0x401, 0, 0, 100, 100, 0}, {1, 0x200, 48, 0, 10, 5, 2});
  EXPECT_EQ(quiet.ticks, 45);
  for (const auto& l : quiet.log) EXPECT_EQ(l.find("sound"), std::string::npos) << l;
  fx.Release();
}

// ---- commands ------------------------------------------------------------------------------

TEST_F(TacParts, CommandsSelectOrderAndCancel) {
  blank_map();
  TacSession& s = tac_session();
  TAC_UNIT& own = put(0, 0x401, 0, 10, 10);
  own.move_interval = 200;  // a slow ship: its reach (19 cells) ends on the map
  TAC_UNIT& near = put(1, 0x401, 1, 12, 10);
  TAC_UNIT& far = put(2, 0x401, 1, 25, 25);
  put(3, 0x401, 0, 11, 12);
  s.map.rebuild_occupancy();
  s.ctl.range.set_map(&s.map);
  s.ctl.range.PrepareTerrain();
  TacCommand cmd;
  cmd.Attach(&s.ctl, &s.view, &s.map);
  int follow_asked = 0;
  bool follow_answer = false;
  cmd.ask_follow = [&] { ++follow_asked; return follow_answer; };
  // Click relative to the view: the centre of a cell's hex.
  auto click = [&](int x, int y) {
    int px, py;
    s.view.cell_to_pixel(x, y, &px, &py);
    return cmd.OnMapClick(px + 24 - s.view.origin_x(), py + 24 - s.view.origin_y());
  };
  // An enemy cannot be selected.
  EXPECT_FALSE(click(12, 10));
  EXPECT_FALSE(cmd.IsActive());
  // An own unit: selected, the game waits (pause bit 4), its reach is marked.
  EXPECT_TRUE(click(10, 10));
  EXPECT_EQ(cmd.phase(), 1);
  EXPECT_TRUE(s.ctl.PauseBits() & 4);
  EXPECT_TRUE(cmd.InRange(tac_pack(11, 10)));
  int ox = -1, oy = -1;
  for (int y = 0; y < 32 && ox < 0; ++y)
    for (int x = 0; x < 32 && ox < 0; ++x)
      if (!cmd.InRange(tac_pack(x, y)) && s.map.occupant(x, y) < 0) ox = x, oy = y;
  ASSERT_GE(ox, 0);
  // A click outside the reach gives no order and keeps the selection.
  EXPECT_FALSE(click(ox, oy));
  EXPECT_TRUE(cmd.IsActive());
  // Move: a free cell in reach.
  EXPECT_TRUE(click(11, 9));
  EXPECT_FALSE(cmd.IsActive());
  EXPECT_FALSE(s.ctl.PauseBits() & 4);
  EXPECT_EQ(+own.order_state, OS_MOVE);
  EXPECT_EQ(+own.dest_x, 11);
  EXPECT_EQ(+own.target, -1);
  // Follow asked on an own unit: no moves without a target, yes follows.
  for (bool yes : {false, true}) {
    follow_answer = yes;
    ASSERT_TRUE(click(10, 10));
    EXPECT_TRUE(click(11, 12));
    EXPECT_EQ(+own.target, yes ? 3 : -1);
    EXPECT_EQ(+own.dest_y, 12);
  }
  EXPECT_EQ(follow_asked, 2);
  // Attack in reach: order state 3 at once; out of reach: a move with the attack flag.
  ASSERT_TRUE(click(10, 10));
  cmd.ChooseCommand(2);
  EXPECT_EQ(cmd.chosen(), TC_ATTACK);
  EXPECT_TRUE(click(12, 10));
  EXPECT_EQ(+own.order_state, OS_ATTACK);
  EXPECT_EQ(+own.order_flags, 0);
  EXPECT_EQ(+own.target, 1);
  ASSERT_TRUE(click(10, 10));
  cmd.ChooseCommand(2);
  EXPECT_TRUE(click(25, 25));
  EXPECT_EQ(+own.order_state, OS_MOVE);
  EXPECT_EQ(+own.order_flags, OF_ATTACK);
  EXPECT_EQ(+own.target, 2);
  (void)near;
  (void)far;
  // Wait holds the clicked cell.
  ASSERT_TRUE(click(10, 10));
  cmd.ChooseCommand(0);
  EXPECT_TRUE(click(10, 11));
  EXPECT_EQ(+own.order_flags, OF_WAIT);
  EXPECT_TRUE(own.state & SB_HOLD);
  EXPECT_EQ(+own.hold_y, 11);
  // Launch refuses the unit's own cell.
  ASSERT_TRUE(click(10, 10));
  cmd.ChooseCommand(3);
  EXPECT_FALSE(click(10, 10));
  EXPECT_TRUE(cmd.IsActive());
  EXPECT_TRUE(click(11, 10));
  EXPECT_EQ(+own.order_state, OS_LAUNCH);
  EXPECT_EQ(+own.order_flags, OF_LAUNCH);
  // Cancel.
  ASSERT_TRUE(click(10, 10));
  EXPECT_TRUE(cmd.Cancel());
  EXPECT_FALSE(cmd.Cancel());
  EXPECT_FALSE(s.ctl.PauseBits() & 4);
  // Automatic and back.
  ASSERT_TRUE(click(10, 10));
  EXPECT_EQ(cmd.ToggleAuto(), &own);
  EXPECT_TRUE(own.state & SB_AUTO);
  EXPECT_FALSE(cmd.IsActive());
  ASSERT_TRUE(cmd.Select(&own));
  EXPECT_TRUE(cmd.caps() & 32);
  EXPECT_EQ(cmd.ToggleAuto(), nullptr);
  EXPECT_FALSE(own.state & SB_AUTO);
  EXPECT_EQ(+own.order_flags, OF_WAIT);
  EXPECT_EQ(cmd.chosen(), TC_WAIT);
}

}  // namespace
