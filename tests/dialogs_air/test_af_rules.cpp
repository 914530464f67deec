// The formation rules without a window: cells, row colours, the crew,
// target and mission checks, allowance, the automatic compositions and the
// fleet's candidate ships.
#include <string>

#include "air_fixture.h"

using namespace airfx;

namespace {

using AfRules = AirTest;

// A check that passes returns null, from which std::string must not be built. The text "(pass)"
// stands in for it, so both outcomes compare and print as strings.
std::string s(const char* text) { return text ? text : "(pass)"; }

TEST_F(AfRules, HitTestCellsIncludeBothEdges) {
  // Cell 0 covers x 6 to 168 and y 65 to 82, and the next cell starts at y 83, so rows are 18
  // pixels apart. Sixteen rows make a column: x 180 begins cell 16, and the last row, y 335 to
  // 352, ends with cell 31. The strip between the columns hits nothing.
  const struct { int x, y, cell; } cases[] = {
      {6, 65, 0}, {168, 82, 0}, {6, 83, 1}, {5, 65, -1}, {169, 70, -1}, {100, 64, -1},
      {180, 65, 16}, {336, 352, 31}, {337, 340, -1}, {100, 353, -1}, {170, 70, -1}};
  // The same offset (4, 7) goes into the point and the origin, so a hit test that forgot to
  // subtract the origin would miss its cell.
  for (const auto& c : cases) EXPECT_EQ(af_form_hit_test(c.x + 4, c.y + 7, 4, 7), c.cell) << c.x << "," << c.y;
}

TEST_F(AfRules, RowColourCascadeOneRuleEach) {
  // Each case changes the default fixture just enough for one rule to decide the colour. The
  // setter takes the fixture because rs is its member, while af() and base() can be reached
  // without it.
  struct Case {
    const char* rule;
    std::function<void(AfRules&)> set;
    int type;
    COLORREF colour;
  };
  auto grey_stack = [](AfRules&) { base().ac[0].count[0] = 0; };
  const Case cases[] = {
      {"no formation: fighters never search", [](AfRules& t) { t.rs.organize_no = -1; }, FIGHTER, AF_GREY},
      {"no formation: search loadout", [](AfRules& t) { t.rs.organize_no = -1; }, BOMBER, AF_WHITE},
      {"no formation: no search range",
       [](AfRules& t) { t.rs.organize_no = -1; loadout(BOMBER, 4, 0, 2); }, BOMBER, AF_GREY},
      {"land aircraft bound for a fleet", [](AfRules&) { af().home_kind = 1; }, LANDBOMB, AF_GREY},
      {"carrier aircraft, fleet without deck",
       [](AfRules&) { af().home_kind = 1; af().land_mask = 2; }, BOMBER, AF_GREY},
      {"carrier aircraft, fleet with deck", [](AfRules&) { af().home_kind = 1; af().land_mask = 1; }, BOMBER, AF_WHITE},
      {"floatplane, base without anchorage", [](AfRules&) { base().port_cap = 0; }, FLOAT, AF_GREY},
      {"move beyond loadout 0", [](AfRules&) { loadout(BOMBER, 0, 299, 2); }, BOMBER, AF_GREY},
      {"bombing: both loadouts short",
       [](AfRules& t) { t.rs.mission = MIS_BOMB; loadout(BOMBER, 2, 100, 2); loadout(BOMBER, 3, 299, 2); }, BOMBER, AF_GREY},
      {"bombing: loadout 3 reaches",
       [](AfRules& t) { t.rs.mission = MIS_BOMB; loadout(BOMBER, 2, 100, 2); }, BOMBER, AF_WHITE},
      {"reconnaissance: fighters", [](AfRules& t) { t.rs.mission = MIS_RECON; }, FIGHTER, AF_GREY},
      {"reconnaissance: short loadout 1",
       [](AfRules& t) { t.rs.mission = MIS_RECON; loadout(BOMBER, 1, 10, 2); }, BOMBER, AF_GREY},
      {"search: transports", [](AfRules& t) { t.rs.mission = MIS_SEARCH; }, TRANSPORT, AF_GREY},
      {"search is final: no crews asked",
       [](AfRules& t) { t.rs.mission = MIS_SEARCH; t.rs.flight_condition = -1; }, BOMBER, AF_WHITE},
      {"interception: bombers", [](AfRules& t) { t.rs.mission = MIS_INTERCEPT; }, BOMBER, AF_GREY},
      {"interception: fighters", [](AfRules& t) { t.rs.mission = MIS_INTERCEPT; }, FIGHTER, AF_WHITE},
      {"nobody flies", [](AfRules& t) { t.rs.flight_condition = -1; }, BOMBER, AF_GREY},
      {"crews below the condition",
       [](AfRules& t) {
         // Both rules must be on, because the pilot check passes as soon as either the weather or
         // the aircrew rule is off.
         campaign().level.weather = campaign().level.aircrew = 1;
         t.rs.flight_condition = 2;
         // Only level indexes 2 and 3 are emptied. Condition 2 accepts just those, so crews left
         // at indexes 0 and 1 do not save the row from grey.
         for (int c = 2; c < 4; ++c) base().fighter_crew[c] = base().bomber_crew[c] = 0;
       }, BOMBER, AF_GREY},
      {"condition 4 from a base",
       [](AfRules& t) { campaign().level.weather = campaign().level.aircrew = 1; t.rs.flight_condition = 4; }, BOMBER, AF_GREY},
      {"no serviceable aircraft in the stack", grey_stack, FIGHTER, AF_GREY},
      {"no target", [](AfRules& t) { t.rs.mission = MIS_BOMB; af().full_range = 0; }, BOMBER, AF_GREY},
      {"all rules pass", [](AfRules&) {}, FIGHTER, AF_WHITE},
  };
  for (const Case& c : cases) {
    // Every case needs untouched data, since the setters change the base, the formation and the
    // campaign. The calls are made by hand because the framework sets the fixture up once per
    // test, not once per table row.
    SetUp();
    c.set(*this);
    // The row passed to af_row_color has to be the stack that holds the type: fighters in 0,
    // bombers in 1, land bombers in 2.
    const int stack = c.type == FIGHTER ? 0 : c.type == BOMBER ? 1 : 2;
    // Floatplanes and transports get stack 3, filled here after the setter has run. A setter that
    // changed stack 3 for one of these types would therefore be overwritten.
    if (c.type == FLOAT || c.type == TRANSPORT) fx::stack(base().ac[3], c.type, 5);
    EXPECT_EQ(+af_row_color(c.type, c.type == FLOAT || c.type == TRANSPORT ? 3 : stack, &rs), c.colour) << c.rule;
    TearDown();
  }
  // The framework still calls TearDown after the body, and the loop's last pass has already torn
  // down. This SetUp gives that final call something to release.
  SetUp();
}

TEST_F(AfRules, PilotCheck) {
  // The loop below writes every input of every row, so the rows need no fresh fixture and do not
  // depend on their order.
  const struct { int weather, aircrew, kind, fc, crews; bool ok; } cases[] = {
      {0, 1, 0, -1, 0, true},   // no weather rule: always
      {1, 0, 0, -1, 50, false}, // nobody flies
      {1, 0, 0, 2, 0, true},    // no aircrew rule
      {1, 1, 1, 3, 0, true},    // from a fleet
      {1, 1, 0, 2, 1, true},    // crews at level 3 or 4
      {1, 1, 0, 2, 0, false},   // none at the allowed levels
      {1, 1, 0, 4, 50, false},  // condition 4
  };
  for (const auto& c : cases) {
    campaign().level.weather = static_cast<i16>(c.weather);
    campaign().level.aircrew = c.aircrew;
    rs.organize_kind = c.kind;
    rs.flight_condition = c.fc;
    // Indexes 0 and 1 hold 7 crews in every row. The row with condition 2 and no crews at 2 and 3
    // is still refused, which shows that the lower levels are not counted.
    for (int k = 0; k < 4; ++k) base().fighter_crew[k] = base().bomber_crew[k] = k >= 2 ? c.crews : 7;
    EXPECT_EQ(s(af_pilot_refusal(&rs)), c.ok ? "(pass)" : "搭乗員練度不足！") << c.weather << c.aircrew << c.kind << c.fc;
  }
}

TEST_F(AfRules, TargetCheck) {
  // A route length, two route points or a pursued fleet each satisfy the check. A single point
  // does not, and a fleet may not pursue itself. The refusal text depends on the mission.
  const struct { int mission, kind, route, points, follow, origin; const char* answer; } cases[] = {
      {1, 0, 300, 0, -1, BASE, nullptr},                  // a route length
      {0, 0, 0, 0, 5, BASE, nullptr},                     // pursuit from a base
      {0, 1, 0, 0, TF, TF, "移動目標を設定してください。"},   // pursuing its own fleet
      {0, 1, 0, 0, 5, TF, nullptr},                       // pursuing another fleet
      {0, 1, 0, 0, -1, TF, nullptr},                      // a fleet's move without pursuit
      {4, 0, 0, 0, -1, BASE, nullptr},                    // interception
      {1, 0, 0, 2, -1, BASE, nullptr},                    // two route points
      {0, 0, 0, 1, -1, BASE, "移動目標を設定してください。"},
      {1, 0, 0, 1, -1, BASE, "爆撃目標を設定してください。"},
      {2, 0, 0, 0, -1, BASE, "偵察目標を設定してください。"},
      {3, 0, 0, 0, -1, BASE, ""},
  };
  for (const auto& c : cases) {
    rs.mission = c.mission;
    rs.organize_kind = c.kind;
    rs.origin = c.origin;
    rs.count = c.points;
    // Side and index are both -1 when nothing is pursued. Otherwise the side is 0 and the index
    // names the fleet, so the row with index TF and origin TF is the fleet chasing itself.
    rs.follow_side = static_cast<i16>(c.follow == -1 ? -1 : 0);
    rs.follow_index = static_cast<i16>(c.follow);
    af().full_range = static_cast<i16>(c.route);
    EXPECT_EQ(s(af_target_refusal(&rs, af())), s(c.answer)) << c.mission << " " << c.kind;
  }
}

TEST_F(AfRules, MissionRuleOfAStackClick) {
  // Range 0 on both bombing loadouts, 2 and 3, leaves the land bomber nothing to bomb with. The
  // plain bomber keeps its ranges and passes the same mission.
  loadout(LANDBOMB, 2, 0, 2);
  loadout(LANDBOMB, 3, 0, 2);
  const struct { int mission, type; bool member; const char* answer; } cases[] = {
      {0, FIGHTER, false, nullptr},
      {1, LANDBOMB, false, "爆撃の装備がありません。"},
      {1, BOMBER, false, nullptr},
      {2, FLOAT, true, "偵察は単一機種３機編成です。"},
      {2, FIGHTER, false, "戦闘機は偵察できません。"},
      {2, BOMBER, true, nullptr},
      {3, FIGHTER, false, "戦闘機は索敵できません。"},
      {4, BOMBER, false, "爆撃機は迎撃できません。"},
      {4, FIGHTER, false, nullptr},
      {7, FIGHTER, false, ""},
  };
  for (const auto& c : cases) {
    // Members stay in the formation between calls, so it is emptied for each row. Otherwise a
    // bomber from an earlier row would count as a second type.
    af_reset(FORMATION, 0);
    // With this bomber present, reconnaissance refuses a floatplane as a second type but accepts
    // another bomber.
    if (c.member) add_member(BOMBER, 1, -1, 1);
    EXPECT_EQ(s(af_mission_refusal(c.mission, c.type, af())), s(c.answer)) << c.mission << " " << c.type;
  }
}

TEST_F(AfRules, AutomaticButtonsFollowTheStacksAndTheMission) {
  // The flags stand for the automatic, bombing-first and interception-first buttons, in that
  // order. Without bombers the middle one goes out, interception leaves only the last, and
  // reconnaissance leaves none.
  bool on[3];
  af_auto_buttons(base().ac, MIS_MOVE, on);
  EXPECT_TRUE(on[0] && on[1] && on[2]);
  AC_STACK fighters[AC_STACK_MAX];
  // Type 255 marks an empty stack. The array is local, so each entry must be marked before the
  // rules read it.
  for (auto& st : fighters) st.type = 255;
  // The one filled stack lies behind four empty ones, so the search has to go past gaps instead of
  // stopping at the first.
  fx::stack(fighters[4], FIGHTER, 3);
  af_auto_buttons(fighters, MIS_BOMB, on);
  EXPECT_TRUE(on[0] && !on[1] && on[2]);
  af_auto_buttons(base().ac, MIS_INTERCEPT, on);
  EXPECT_TRUE(!on[0] && !on[1] && on[2]);
  af_auto_buttons(base().ac, MIS_RECON, on);
  EXPECT_TRUE(!on[0] && !on[1] && !on[2]);
}

TEST_F(AfRules, Allowance) {
  // The smaller of capacity and aircraft is taken first, then the percentage, with fractions
  // rounded up: 30 of 45 at 50 % gives 15, and 7 at 50 % is 3.5 and gives 4. A percentage of -1
  // means no percentage limit.
  const struct { int capacity, aircraft, pct, allowance; } cases[] = {
      {30, 45, 50, 15}, {30, 45, -1, 30}, {50, 45, -1, 45}, {30, 7, 50, 4}, {3, 45, 100, 3}, {0, 45, 50, 0}};
  for (const auto& c : cases) EXPECT_EQ(+af_allowance(c.capacity, c.aircraft, c.pct), c.allowance) << c.capacity;
}

// ---- automatic composition ----------------------------------------------------------

struct Want {
  int type;
  // Indexed by crew level less one, so the last number is the count at level 4.
  int by_class[4];
};

void expect_members(const std::vector<Want>& want) {
  int n = 0;
  AF_MEMBER* m = af_member_array(af_data_get(0, FORMATION), &n);
  // Packing can shorten the list, so its result replaces n before anything is compared.
  n = af_entry_pack(n, m);
  // In a helper, ASSERT leaves only the helper. The loop never reads past want, and the caller
  // still reaches its TearDown.
  ASSERT_EQ(n, static_cast<int>(want.size()));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(+m[i].type, want[i].type) << i;
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(+m[i].by_class[c], +want[i].by_class[c]) << i << " class " << c;
      sum += want[i].by_class[c];
    }
    // A member stores its total apart from the counts per level, so a composition that updates
    // only one of them fails here.
    EXPECT_EQ(+m[i].total, sum) << i;
  }
}

TEST_F(AfRules, BaseCompositionEdgeCases) {
  struct Case {
    const char* what;
    std::function<void(AfRules&)> set;
    int condition, code, pct, priority;
    std::vector<Want> want;
  };
  // With 40 fighters, 20 crews at index 3 and 30 at index 2, condition 2 first takes the 20 best
  // and then 20 of the 30. Bound for a fleet, only the 20 at index 3 may go.
  auto crews_20_30 = [](AfRules&) {
    campaign().level.aircrew = 1;
    for (int c = 0; c < 4; ++c) base().fighter_crew[c] = 0;
    base().fighter_crew[3] = 20;
    base().fighter_crew[2] = 30;
    fx::stack(base().ac[0], FIGHTER, 40);
  };
  // The default base offers 20 fighters, 20 bombers and 10 land bombers, taken in stack order
  // until a bound is reached. At 50 % the limit is 25, so 20 fighters leave room for 5 bombers.
  // With 30 gasoline at 2 per aircraft, 15 fighters use it all and nothing is left for the
  // bombers.
  const Case cases[] = {
      {"best crews first", crews_20_30, 2, AUTO_INTERCEPT, -1, PRIO_NORMAL, {{FIGHTER, {0, 0, 20, 20}}}},
      {"a fleet landing takes level 4 only",
       [crews_20_30](AfRules& t) { crews_20_30(t); af().home_kind = 1; af().land_mask = 1; }, 0, AUTO_INTERCEPT, -1,
       PRIO_NORMAL, {{FIGHTER, {0, 0, 0, 20}}}},
      {"capacity 10 stops the walk", [](AfRules&) { base().af_cap = 10; }, 0, AUTO_MOVE, -1, PRIO_NORMAL,
       {{FIGHTER, {0, 0, 0, 10}}}},
      {"bombing priority without bombers",
       [](AfRules&) { base().ac[1].type = base().ac[2].type = 255; }, 0, AUTO_BOMB, -1, PRIO_BOMB, {}},
      {"interception priority keeps fighters", [](AfRules&) {}, 0, AUTO_MOVE, -1, PRIO_INTERCEPT,
       {{FIGHTER, {0, 0, 0, 20}}}},
      {"percentage 50", [](AfRules&) {}, 0, AUTO_MOVE, 50, PRIO_NORMAL, {{FIGHTER, {0, 0, 0, 20}}, {BOMBER, {0, 0, 0, 5}}}},
      {"the stack order decides",
       [](AfRules&) { std::swap(base().ac[0], base().ac[1]); base().af_cap = 25; }, 0, AUTO_MOVE, -1, PRIO_NORMAL,
       {{BOMBER, {0, 0, 0, 20}}, {FIGHTER, {0, 0, 0, 5}}}},
      {"gasoline bounds the count",
       [](AfRules&) { campaign().level.supply = 1; base().stock[GOODS_GASOLINE] = 30; }, 0, AUTO_MOVE, -1,
       PRIO_NORMAL, {{FIGHTER, {0, 0, 0, 15}}}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set(*this);
    mfb_auto_form(0, FORMATION, BASE, af().full_range, c.condition, c.code, c.pct, -1, c.priority);
    // Failures inside expect_members show only a member index. The trace adds the case's name and
    // lasts until the end of this pass.
    SCOPED_TRACE(c.what);
    expect_members(c.want);
    TearDown();
  }
  SetUp();
}

TEST_F(AfRules, BaseStackWithoutGasolineFigureIsSkippedOnce) {
  campaign().level.supply = 1;
  // The range stays ample, so only the gasoline figure of 0 can keep the bombers out. The fighters
  // before them and the land bombers after them are still taken in full.
  loadout(BOMBER, 0, 1200, 0);
  fx::stack(base().ac[3], BOMBER, 4);  // a second stack of that type: no second box
  mfb_auto_form(0, FORMATION, BASE, 300, 0, AUTO_MOVE, -1, -1, PRIO_NORMAL);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], "[九九艦爆].gas = 0\n");
  expect_members({{FIGHTER, {0, 0, 0, 20}}, {LANDBOMB, {0, 0, 0, 10}}});
}

TEST_F(AfRules, ShipCompositionEdgeCases) {
  from_fleet(MIS_INTERCEPT);
  // The call below fills rs.osa and rs.ship_num and refuses when ship_num is not 0, so the count
  // is cleared first.
  rs.ship_num = 0;
  ASSERT_EQ(WindowCOM46subCOM(&rs), 1);
  ASSERT_EQ(rs.ship_num, 2);
  // Interception: the percentage applies, 36 aircraft at 30 % -> 11.
  mft_auto_form(0, FORMATION, 0, rs.osa, rs.ship_num, AUTO_INTERCEPT, 300, 30, -1, PRIO_NORMAL);
  expect_members({{FIGHTER, {0, 0, 0, 11}}});
  // A move takes everything that lands, from the carrier its carrier types.
  af_reset(FORMATION, 0);
  af().home_kind = 1;
  af().land_mask = 3;
  // The percentage is again 30 but does not limit a move: all 18 fighters and 18 bombers of the
  // carrier are taken.
  mft_auto_form(0, FORMATION, 0, rs.osa, rs.ship_num, AUTO_MOVE, 300, 30, -1, PRIO_NORMAL);
  // Ship index 1 is the cruiser. Its 3 floatplanes join the carrier's members because the
  // formation is not reset between the two calls.
  mft_auto_form(0, FORMATION, 1, rs.osa, rs.ship_num, AUTO_MOVE, 300, 30, -1, PRIO_NORMAL);
  expect_members({{FIGHTER, {0, 0, 0, 18}}, {BOMBER, {0, 0, 0, 18}}, {FLOAT, {0, 0, 0, 3}}});
}

TEST_F(AfRules, SubmarineCapacityIsItsClassCount) {
  fx::subm_class(0, 4, 60, 20, 1);
  fx::subfleet(0, 3, "潜水戦隊");
  SHIP_DATA& boat = fx::ship(0, 200, KIND_SUBMARINE, 4, ST_INTACT, "伊七");
  // Two aircraft stand in the stack but one is expected below, so the submarine class sets the
  // bound and not the stack.
  fx::stack(boat.ac[0], 9, 2);
  fx::ac_type(0, 9, 9, 2);
  loadout(9, 0, 1000, 1);
  ship_list_add(&campaign().sf[0][3].list_head, 200, 0);
  from_fleet(MIS_MOVE);
  // These replace the task force that from_fleet entered, so they must come after it. The origin 3
  // is the submarine fleet whose ship list received the boat.
  rs.organize_kind = 2;
  rs.origin = 3;
  af().home_kind = 2;
  af().land_mask = 4;
  ASSERT_EQ(WindowCOM46subCOM(&rs), 1);
  ASSERT_EQ(rs.ship_num, 1);
  mft_auto_form(0, FORMATION, 0, rs.osa, rs.ship_num, AUTO_MOVE, 300, -1, -1, PRIO_NORMAL);
  expect_members({{9, {0, 0, 0, 1}}});
}

TEST_F(AfRules, CandidatesSkipDamagedShipsAndCheckTheRecord) {
  from_fleet(MIS_MOVE);
  // Medium damage is enough to drop the carrier, which moves the cruiser up to index 0.
  ship_data_get(0, CARRIER).set_STATE(ST_MEDIUM);
  ASSERT_EQ(WindowCOM46subCOM(&rs), 1);
  ASSERT_EQ(rs.ship_num, 1);
  EXPECT_EQ(rs.osa[0].ship, CRUISER);
  // The list from the first call is still there, so a second call is refused with a box. It has to
  // be released by rute_set_free first.
  EXPECT_EQ(WindowCOM46subCOM(&rs), 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], "rute_set_st->ship_num != 0");
  rute_set_free(&rs);
  // With flag 0 the call succeeds and sets the flag, yet lists no ship, although the cruiser is
  // still fit.
  rs.flag = 0;
  EXPECT_EQ(WindowCOM46subCOM(&rs), 1);
  EXPECT_EQ(+rs.flag, 1);
  EXPECT_EQ(+rs.ship_num, 0);
  const int colours[4] = {static_cast<int>(AF_WHITE), static_cast<int>(AF_GREY), static_cast<int>(AF_CYAN),
                          static_cast<int>(AF_GREEN)};
  for (int st = 0; st < 4; ++st) EXPECT_EQ(static_cast<int>(com46_state_color(st)), colours[st]);
}

// ---- launching ---------------------------------------------------------------------

TEST_F(AfRules, BaseSortieChargesAircraftCrewsAndGasoline) {
  campaign().level.supply = 1;
  campaign().level.aircrew = 1;
  // An empty formation is refused before anything is charged, so the figures below come from one
  // launch only.
  EXPECT_EQ(s(mfb_sortie(&rs, nullptr)), "編隊が編成されていません。");
  // Interception priority takes just the 20 fighters, which keeps the sums simple: 50 crews less
  // 20 leaves 30, and the gasoline falls by 20 times 2.
  mfb_auto_form(0, FORMATION, BASE, 300, 0, AUTO_MOVE, -1, -1, PRIO_INTERCEPT);
  EXPECT_EQ(s(mfb_sortie(&rs, nullptr)), "(pass)");
  EXPECT_EQ(+af().exists, 1);
  // Launching can shift the stacks, so a stack index kept from before a sortie may point to
  // another type afterwards.
  EXPECT_EQ(base().ac[0].type, BOMBER);  // the emptied fighter stack was packed away
  EXPECT_EQ(+base().fighter_crew[3], 30);
  EXPECT_EQ(+base().stock[GOODS_GASOLINE], 5000 - 20 * 2);
}

TEST_F(AfRules, ReconnaissanceSortieNeedsThreeOfOneType) {
  from_base(MIS_RECON);
  add_member(BOMBER, 1, -1, 2);
  EXPECT_EQ(s(mfb_sortie(&rs, nullptr)), "偵察は単一機種３機編成です。");
  // Only total is raised and by_class is left alone, so the check for three aircraft reads total.
  af_member_array(af(), nullptr)[0].total = 3;
  EXPECT_EQ(s(mfb_sortie(&rs, nullptr)), "(pass)");
}

TEST_F(AfRules, FleetSortieAndGivingUp) {
  from_fleet(MIS_INTERCEPT);
  EXPECT_EQ(s(com46_sortie(&rs)), "迎撃する航空機が設定されていません。");
  add_member(FIGHTER, 2, CARRIER, 6);
  EXPECT_EQ(s(com46_sortie(&rs)), "(pass)");
  // The carrier had 18 fighters, and the launch takes the 6 of the formation.
  EXPECT_EQ(+ship_data_get(0, CARRIER).ac[0].count[0], 12);
  // The mark is set by hand so that the 0 expected after giving up must come from com46_give_up.
  campaign().tf[0][TF].acted = 1;
  com46_give_up(&rs);
  EXPECT_EQ(+af().exists, 0);
  EXPECT_EQ(campaign().tf[0][TF].acted, 0);
}

}  // namespace
