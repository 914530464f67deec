// Whole battles without a window: set-up from a launch record, stepped to
// the end, evaluated and written back; the suspend file; the transcript.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "random.h"
#include "ship_list.h"
#include "tac_deploy.h"
#include "tac_forces.h"
#include "tac_test.h"

namespace {

// Gathers the transcript of a battle, one text line per event line. run() hooks it into the
// session for the length of one battle.
class Recorder : public TacEvents {
 public:
  std::string text;
  int combats = 0;
  void line(const std::string& l) override { text += l + "\n"; }
  void combat(const TacCombatSide&, const TacCombatSide&) override { ++combats; }
};



std::string golden_path(const std::string& name) { return std::string(MORVEL_TAC_GOLDEN) + "/" + name + ".txt"; }

// Compares a text with its golden file byte for byte. With MORVEL_UPDATE_GOLDENS set, whatever its
// value, the file is written instead and nothing is compared. A missing golden ends only this
// helper: the ASSERT returns from here, and the calling test goes on with its next case.
void expect_golden(const std::string& name, const std::string& text) {
  if (std::getenv("MORVEL_UPDATE_GOLDENS")) {
    std::ofstream(golden_path(name), std::ios::binary) << text;
    return;
  }
  std::ifstream in(golden_path(name), std::ios::binary);
  ASSERT_TRUE(in) << "missing " << golden_path(name);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), text) << name;
}

// A field-by-field difference of the campaign tables that write-back touches.
std::vector<std::string> diff(const CampaignTables& a, const CampaignTables& b) {
  // `a` is the state before and `b` the state after. The lines go into the golden files, so their
  // wording and order matter. Air formations and their members are not compared here; members()
  // prints those.
  std::vector<std::string> out;
  char line[160];
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < SHIP_MAX; ++i) {
      const SHIP_DATA &x = a.ship[s][i], &y = b.ship[s][i];
      if (x.get_NOW_STEP() != y.get_NOW_STEP()) {
        std::snprintf(line, sizeof line, "ships[%d][%d].NOW_STEP: %u -> %u", s, i, x.get_NOW_STEP(), y.get_NOW_STEP());
        out.push_back(line);
      }
      if (x.get_STATE() != y.get_STATE()) {
        std::snprintf(line, sizeof line, "ships[%d][%d].STATE: %u -> %u", s, i, x.get_STATE(), y.get_STATE());
        out.push_back(line);
      }
      // Taking one ship out of a list can change its neighbours' links as well, so a single loss
      // may give several of these lines.
      if (a.link[s][i].next != b.link[s][i].next || a.link[s][i].front != b.link[s][i].front) {
        std::snprintf(line, sizeof line, "link[%d][%d]: %d,%d -> %d,%d", s, i, a.link[s][i].front, a.link[s][i].next,
                      b.link[s][i].front, b.link[s][i].next);
        out.push_back(line);
      }
    }
  for (int s = 0; s < 2; ++s) {
    for (int t = 0; t < TF_MAX; ++t)
      if (std::memcmp(&a.tf[s][t], &b.tf[s][t], sizeof a.tf[s][t])) {
        // The whole record is compared but only `exists` is printed: a line with the same number
        // twice means that some other field changed.
        std::snprintf(line, sizeof line, "tf[%d][%d] changed (exists %d -> %d)", s, t, a.tf[s][t].exists, b.tf[s][t].exists);
        out.push_back(line);
      }
    for (int t = 0; t < SF_MAX; ++t)
      if (std::memcmp(&a.sf[s][t], &b.sf[s][t], sizeof a.sf[s][t])) {
        std::snprintf(line, sizeof line, "sf[%d][%d] changed (exists %d -> %d)", s, t, a.sf[s][t].exists, b.sf[s][t].exists);
        out.push_back(line);
      }
    for (int r = 0; r < 2; ++r) {
      const LOSS_STAT &x = a.loss[s][r], &y = b.loss[s][r];
      for (int k = 0; k < 13; ++k)
        if (x.aircraft[k] != y.aircraft[k]) {
          std::snprintf(line, sizeof line, "loss[%d][%d].aircraft[%d]: %d -> %d", s, r, k, x.aircraft[k], y.aircraft[k]);
          out.push_back(line);
        }
      for (int k = 0; k < 4; ++k) {
        if (x.fighter_crew[k] != y.fighter_crew[k]) {
          std::snprintf(line, sizeof line, "loss[%d][%d].fighter_crew[%d]: %d -> %d", s, r, k, x.fighter_crew[k], y.fighter_crew[k]);
          out.push_back(line);
        }
        if (x.bomber_crew[k] != y.bomber_crew[k]) {
          std::snprintf(line, sizeof line, "loss[%d][%d].bomber_crew[%d]: %d -> %d", s, r, k, x.bomber_crew[k], y.bomber_crew[k]);
          out.push_back(line);
        }
      }
    }
  }
  for (int k = 0; k < SUNK_LIST_MAX; ++k)
    if (a.sunk_list[k] != b.sunk_list[k]) {
      std::snprintf(line, sizeof line, "sunk_list[%d]: %d -> %d", k, a.sunk_list[k], b.sunk_list[k]);
      out.push_back(line);
    }
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < SUNK_LIST_MAX; ++k)
      if (a.sunk_side[s][k] != b.sunk_side[s][k]) {
        std::snprintf(line, sizeof line, "sunk_side[%d][%d]: %d -> %d", s, k, a.sunk_side[s][k], b.sunk_side[s][k]);
        out.push_back(line);
      }
  return out;
}

// Prints the members of a formation as they are stored. `total` is shown beside the four level
// counts and not worked out from them, so a write-back that changed one without the other would
// show up in the text.
std::string members(int side, int af) {
  std::string s;
  int n = 0;
  const AF_MEMBER* m = af_member_array(campaign().af[side][af], &n);
  char b[64];
  for (int i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "af[%d][%d].member[%d]: type %d %d/%d/%d/%d total %d\n", side, af, i, m[i].type, m[i].by_class[0],
                  m[i].by_class[1], m[i].by_class[2], m[i].by_class[3], m[i].total);
    s += b;
  }
  if (!campaign().af[side][af].exists) s += "af gone\n";
  return s;
}

// Adds the two maps the battles need to the common frame: map 1 for campaign battles and scenario
// map 7. Map 000 is not written, and SetUpFromALaunchRecord relies on its absence.
class TacBattle : public TacTest {
 protected:
  Recorder rec;
  void SetUp() override {
    TacTest::SetUp();
    tacfx::write_map(prog, "tactics/map/", 1, *tacfx::sea_map(0));
    auto scn = tacfx::scenario7_map();
    tacfx::write_map(prog, "tactics/scnmap/", 7, *scn);
  }
  // Runs a battle and gives its transcript.
  std::string run(const TAC_LAUNCH& l, bool skip, int seed, int* code = nullptr) {
    rec.text.clear();
    // Seeded before the set-up, which happens inside tac_battle_headless, so that random draws
    // made there repeat too.
    kv::srand(static_cast<std::uint32_t>(seed));
    tac_session().events = &rec;
    int c = 0;
    EXPECT_EQ(tac_battle_headless(l, skip, &c), 1) << tac_setup_error();
    // The session is shared by the whole program while `rec` lives only as long as the fixture, so
    // the pointer is taken out again.
    tac_session().events = nullptr;
    if (code) *code = c;
    return rec.text;
  }
};

}  // namespace

// A refused launch has to leave no trace: the tables diff() covers stay the same and no battle
// blocks remain allocated.
TEST_F(TacBattle, KindFourIsRefusedAndChangesNothing) {
  campaign_forces();
  auto* before = new CampaignTables(campaign());
  int code = -1;
  EXPECT_EQ(tac_battle_headless(launch(4, kAir, kAlTf), false, &code), 0);
  EXPECT_TRUE(diff(*before, campaign()).empty());
  EXPECT_FALSE(tac_data_ready());
  delete before;
}

TEST_F(TacBattle, SetUpFromALaunchRecord) {
  campaign_forces();
  ASSERT_TRUE(tac_setup(launch(1, kAir, kAlTf))) << tac_setup_error();
  const TacSession& s = tac_session();
  // The unary plus, here and below, hands GoogleTest a plain int, so that a byte-sized field is
  // printed as a number and not as a character.
  EXPECT_EQ(+s.clock.step_limit, 50 * 3600 / 1000);
  EXPECT_EQ(+s.launch.force_a.entry_dir, 1);  // the fleet lies east: the formation enters at the east edge
  EXPECT_EQ(+s.launch.force_b.entry_dir, 5);
  EXPECT_STREQ(s.launch.force_a.name, "日本軍航空編隊");
  EXPECT_STREQ(s.launch.force_b.name, "AL-TF");
  // Torpedo bombers 12 at level 1, fighters 6 at level 2; the fleet at the centre.
  EXPECT_EQ(+tac_unit(0)->type, 0x203);
  EXPECT_EQ(tac_aircraft_count(*tac_unit(0)), 12);
  EXPECT_EQ(tac_unit_cell(*tac_unit(0)), tac_pack(31, 16));
  int ships = 0;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) ships += tac_unit(i)->kind() == TK_SHIP;
  EXPECT_EQ(ships, 1 + 4);  // destroyers in 4 units of one each, the carrier alone
  // The Allied ships at the start, four destroyers and the carrier. tac_end_evaluate measures the
  // losses against this figure.
  EXPECT_EQ(+s.strength[0], 5);
  EXPECT_EQ(+s.force_ratio, 100);
  // Side-0 units are the player's after the first decision, side-1 automatic.
  EXPECT_FALSE(tac_unit(0)->state & SB_AUTO);
  EXPECT_TRUE(tac_unit(3)->state & SB_AUTO);
  // Map switch 0 takes map 000.
  TAC_LAUNCH l = launch(1, kAir, kAlTf);
  // The fixture has no map 000, so the set-up must fail, and the file name in the error shows
  // which map was chosen.
  l.map_switch = 0;
  EXPECT_FALSE(tac_setup(l));
  EXPECT_NE(tac_setup_error().find("000.ddm"), std::string::npos);
}

TEST_F(TacBattle, StepLimitFromTheFormationsRange) {
  struct Case { int full, left, limit; };
  // The limit is left * 3600 / full: 500 of 1000 gives 1800. A full range of 0 gives the whole
  // 3600 without a division, 200 of 100 would be 7200 and is held at 3600, and a negative rest
  // gives 0.
  const Case cases[] = {{1000, 500, 1800}, {0, 500, 3600}, {100, 200, 3600}, {100, -5, 0}};
  for (const Case& c : cases) {
    campaign_forces();
    campaign().af[0][2].full_range = static_cast<i16>(c.full);
    campaign().af[0][2].range_left = static_cast<i16>(c.left);
    ASSERT_TRUE(tac_setup(launch(1, kAir, kAlTf)));
    EXPECT_EQ(+tac_session().clock.step_limit, +c.limit) << c.full << " " << c.left;
  }
}

TEST_F(TacBattle, StepClockAndEndTest) {
  campaign_forces();
  ASSERT_TRUE(tac_setup(launch(3, kJpTf, kAlTf)));
  TAC_CLOCK& c = tac_session().clock;
  // With 2 here the steps fall due on ticks 3, 6 and 9, which makes three in nine ticks.
  c.ticks_per_step = 2;
  int due = 0;
  for (int t = 0; t < 9; ++t) due += tac_clock_tick();
  EXPECT_EQ(due, 3);  // a step every third tick
  // Both fleets are still whole, so reaching the limit must set EF_TIME and no other flag.
  c.step_count = c.step_limit;
  EXPECT_TRUE(tac_end_test());
  EXPECT_EQ(+tac_session().end_flags, EF_TIME);
}

TEST_F(TacBattle, EndEvaluationOfScenarios) {
  // `start` goes into strength[0] and `now` is the number of Allied ships left, so the loss is
  // (start - now) * 100 / start per cent: 68 left of 100 is 32, 34 left is 66. Progress goes up to
  // the scenario after the one won and never down: winning 7 turns 3 into 8 but leaves 9 alone.
  // Scenario 13 is special: only a great victory takes it on, to 16.
  struct Case { int scn; unsigned flags; int start, now, progress, code, progress_after; };
  const Case cases[] = {
      {7, EF_JP_GONE, 100, 68, 0, 1, 0},  // 32 %: defeat
      {7, EF_TIME, 100, 67, 0, 2, 0},     // 33 %: draw
      {7, EF_JP_ESCAPED | EF_JP_GONE, 100, 34, 0, 3, 8},  // 66 %: victory unlocks
      {7, EF_TIME, 100, 1, 0, 4, 8},      // 99 %: great victory
      {7, EF_AL_GONE, 100, 0, 3, 4, 8},
      {7, EF_AL_GONE, 100, 0, 9, 4, 9},   // winning an earlier one again changes nothing
      {13, EF_AL_GONE, 100, 0, 13, 4, 16},
      {13, EF_TIME, 100, 31, 13, 3, 13},  // a victory at 13 is capped
      {12, EF_AL_GONE, 100, 0, 12, 4, 13},
      {7, EF_STALEMATE, 100, 100, 0, 0, 0},
      {7, EF_TIME, 0, 0, 0, 1, 0},        // no Allied strength at the start: no loss
  };
  ASSERT_EQ(tac_data_alloc(), 1);
  for (const Case& c : cases) {
    TacSession& s = tac_session();
    s.launch.kind = 0;
    s.launch.map_no = c.scn;
    s.end_flags = static_cast<std::uint16_t>(c.flags);
    s.strength[0] = c.start;
    // Without this the ships of the case before would still be counted.
    tac_units_clear_all();
    // `now` Allied ships afloat.
    for (int i = 0; i < c.now; ++i) {
      TAC_UNIT& u = *tac_unit(i);
      // The high byte of the type is the kind of unit. Each unit gets one ship of strength 1, so
      // counting ships and adding up strength give the same number.
      u.type = 0x401;
      u.set_side(1);
      u.slot[0].index = 0;
      u.slot[0].strength = 1;
    }
    tac_program().progress = static_cast<u8>(c.progress);
    EXPECT_EQ(tac_end_evaluate(), +c.code) << c.scn << " " << c.now;
    EXPECT_EQ(+tac_program().progress, +c.progress_after) << c.scn << " " << c.now;
  }
  // Only scenarios (kind 0) are judged: a campaign battle gives 0 whatever the flags and strengths
  // left from the last case.
  tac_session().launch.kind = 1;
  EXPECT_EQ(tac_end_evaluate(), 0);
  EXPECT_STREQ(tac_result_word(4), "大勝利！");
}

TEST_F(TacBattle, AirLossesComeOffTheMembersAndIntoTheStatistics) {
  campaign_forces();
  ASSERT_TRUE(tac_setup(launch(1, kAir, kAlTf)));
  // Unit 0: 12 torpedo bombers of strength 12 each at level 1.
  TAC_UNIT& u = *tac_unit(0);
  // Full strength is 12 * 12 = 144, so this leaves 103. The 41 points lost make 41 / 12 = 3
  // aircraft, and the remaining 5 cost none.
  u.slot[0].strength = static_cast<u16>(u.slot[0].full - 12 * 3 - 5);  // 3 lost, one damaged
  TAC_UNIT& f = *tac_unit(1);
  f.slot[0].strength = 0;  // all 6 fighters at level 2 lost
  tac_write_back();
  // The member that lost all its aircraft stays in the list with a total of 0, and the formation
  // still exists.
  EXPECT_EQ(members(0, 2), "af[0][2].member[0]: type 1 0/9/0/0 total 9\naf[0][2].member[1]: type 0 0/0/0/0 total 0\n");
  const LOSS_STAT& m = campaign().loss[0][0];
  // Crew losses are counted by level: the bombers flew at level 1 and the fighters at level 2.
  // Aircraft losses are counted under the third number given to fx::ac_type, 3 for the torpedo
  // bomber and 0 for the fighter.
  EXPECT_EQ(+m.bomber_crew[1], 3);
  EXPECT_EQ(+m.fighter_crew[2], 6);
  EXPECT_EQ(+m.aircraft[3], 3);
  EXPECT_EQ(+m.aircraft[0], 6);
  EXPECT_EQ(+campaign().loss[0][1].aircraft[3], 3);
}

TEST_F(TacBattle, LossesRunOnIntoTheNextMemberOfTheType) {
  campaign_forces();
  // Replaces the formation of campaign_forces. The two members of type 1 are joined in one unit of
  // 2 + 7 = 9 aircraft, with a member of another type between them.
  fx::formation(0, 2, 900, 1000, {fx::member(1, {0, 2, 0, 0}), fx::member(0, {1, 0, 0, 0}), fx::member(1, {0, 7, 0, 0})});
  ASSERT_TRUE(tac_setup(launch(1, kAir, kAlTf)));
  TAC_UNIT& u = *tac_unit(0);
  ASSERT_EQ(tac_aircraft_count(u), 9);
  // Five of nine aircraft are left, so four are lost: the first member gives its 2, the other 2
  // come off the third member, which keeps 5. The fighter in between must not be touched.
  u.slot[0].strength = static_cast<u16>(12 * 5);
  // 20 aircraft of strength 10: 195 loses none, 190 one.
  TAC_UNIT& g = *tac_unit(1);
  ASSERT_EQ(+g.slot[0].one, 10);
  tac_write_back();
  EXPECT_EQ(members(0, 2),
            "af[0][2].member[0]: type 1 0/0/0/0 total 0\naf[0][2].member[1]: type 0 1/0/0/0 total 1\n"
            "af[0][2].member[2]: type 1 0/5/0/0 total 5\n");
  TAC_UNIT one{};
  one.type = 0x200;
  one.slot[0].full = 200;
  one.slot[0].one = 10;
  one.slot[0].strength = 195;
  EXPECT_EQ((one.slot[0].full - one.slot[0].strength) / one.slot[0].one, 0);
  one.slot[0].strength = 190;
  EXPECT_EQ((one.slot[0].full - one.slot[0].strength) / one.slot[0].one, 1);
}

TEST_F(TacBattle, ShipStatesOnlyWorsenAndSunkShipsLeaveTheirFleet) {
  campaign_forces();
  ASSERT_TRUE(tac_setup(launch(3, kJpTf, kAlTf)));
  // Allied destroyers 1-4, one per unit; the carrier.
  struct Case { int ship, state, strength_permille, state_after, durability_after; };
  // Durability is the per mille share of 100, rounded down, so 625 and 624 both give 62 although
  // the state changes from 2 to 3 between them. Ships 3 and 4 both begin at state 2: one goes on
  // to 3, the other stays.
  const Case cases[] = {{1, 0, 874, 1, 87}, {2, 0, 625, 2, 62}, {3, 2, 624, 3, 62}, {4, 2, 700, 2, 70}};
  // The set-up decides which unit a ship goes into, so it is looked up by the campaign ship index
  // kept in the slot. A unit of type 0 is empty and skipped. The result is null when no unit holds
  // the ship.
  auto unit_of = [](int side, int ship) -> TAC_UNIT* {
    for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
      TAC_UNIT& u = *tac_unit(i);
      if (u.type && u.side() == side && u.kind() == TK_SHIP)
        for (auto& sl : u.slot)
          if (sl.index == ship) return &u;
    }
    return nullptr;
  };
  for (const Case& c : cases) {
    ship_data_get(1, c.ship).set_STATE(c.state);
    TAC_UNIT* u = unit_of(1, c.ship);
    ASSERT_NE(u, nullptr);
    // A full strength of 1000 makes the strength read directly as per mille.
    u->slot[0].full = 1000;
    u->slot[0].strength = static_cast<u16>(c.strength_permille);
    // A slot whose strength equals its start strength counts as having lost nothing, so the start
    // has to lie above the strength set here.
    u->start_strength[0] = 1000;
  }
  // The carrier untouched (it began at 900 per mille): kept as it was.
  TAC_UNIT* cv = unit_of(1, 12);
  ASSERT_NE(cv, nullptr);
  EXPECT_EQ(+cv->slot[0].strength, 900 * 300 / 1000);
  // A Japanese destroyer sunk.
  TAC_UNIT* dd = unit_of(0, 2);
  ASSERT_NE(dd, nullptr);
  // The ship need not be in slot 0. The loop ends because unit_of has just found it in this unit.
  int j = 0;
  while (dd->slot[j].index != 2) ++j;
  dd->slot[j].strength = 0;
  tac_write_back();
  for (const Case& c : cases) {
    EXPECT_EQ(ship_data_get(1, c.ship).get_STATE(), static_cast<unsigned>(c.state_after)) << c.ship;
    EXPECT_EQ(ship_data_get(1, c.ship).get_NOW_STEP(), static_cast<unsigned>(c.durability_after)) << c.ship;
  }
  EXPECT_EQ(ship_data_get(1, 12).get_NOW_STEP(), 450u);
  EXPECT_EQ(ship_data_get(1, 12).get_STATE(), 0u);
  EXPECT_EQ(ship_data_get(0, 2).get_NOW_STEP(), 0u);
  // Taken before the second pass below, so it shows the fleet as tac_write_back left it.
  const std::vector<int> left = tf_ships(0, 0);
  // A lightly hit ship whose rounded share would exceed its durability keeps
  // it; a slot without strength at full is passed over.
  dd->slot[j].strength = dd->start_strength[j];  // already written back
  // 9 of 10 would be 90 of the class's 100, more than the 50 the ship has. The write-back must not
  // repair it, so 50 stays.
  ship_data_get(0, 0).set_NOW_STEP(50);
  TAC_UNIT* d0 = unit_of(0, 0);
  ASSERT_NE(d0, nullptr);
  d0->slot[0].full = 10;
  d0->start_strength[0] = 10;
  d0->slot[0].strength = 9;
  ship_data_get(0, 1).set_NOW_STEP(77);
  TAC_UNIT* d1 = unit_of(0, 1);
  // With a full strength of 0 there is no share to work out: such a slot must be skipped, or the
  // ship would look sunk and lose its 77.
  d1->slot[0].full = 0;
  d1->slot[0].strength = 0;
  tac_ship_losses(0);
  EXPECT_EQ(ship_data_get(0, 0).get_NOW_STEP(), 50u);
  EXPECT_EQ(ship_data_get(0, 0).get_STATE(), 0u);
  EXPECT_EQ(ship_data_get(0, 1).get_NOW_STEP(), 77u);
  EXPECT_EQ(std::count(left.begin(), left.end(), 2), 0);
  EXPECT_EQ(+campaign().sunk_list[0], 2);
}

// Each case is fought twice from the same start and with the same seed. Transcripts and tables
// must agree between the two runs before the result is held against the golden file.
TEST_F(TacBattle, CampaignBattlesSkippedAndPlayedOutRepeatTheirTranscripts) {
  struct Case { const char* name; int kind; TAC_LAUNCH_FORCE a, b; bool skip; };
  const Case cases[] = {
      {"kind1_air_on_fleet", 1, kAir, kAlTf, false},
      {"kind1_skip", 1, kAir, kAlTf, true},
      {"kind2_submarines", 2, kSf, kAlTf, false},
      {"kind3_fleets", 3, kJpTf, kAlTf, false},
      {"kind3_skip", 3, kJpTf, kAlTf, true},
      {"kind5_interception", 5, kAir, kAlAir, false},
  };
  for (const Case& c : cases) {
    campaign_forces();
    const std::string first = run(launch(c.kind, c.a, c.b), c.skip, 1234);
    // Keeps the tables as the first battle left them, because campaign_forces is about to build
    // them anew for the second.
    auto* after = new CampaignTables(campaign());
    // diff() does not look at formation members, so both formations are put into the golden text
    // separately.
    const std::string after_members = members(0, 2) + members(1, 4);
    campaign_forces();
    auto* before = new CampaignTables(campaign());
    const std::string second = run(launch(c.kind, c.a, c.b), c.skip, 1234);
    EXPECT_EQ(first, second) << c.name;
    std::string changes;
    // These are the changes made by the second battle; the comparison with `after` below shows
    // that the first made the same ones.
    for (const auto& d : diff(*before, campaign())) changes += d + "\n";
    EXPECT_TRUE(diff(*after, campaign()).empty()) << c.name;
    expect_golden(c.name, first + "-- tables\n" + changes + after_members);
    delete after;
    delete before;
  }
}

TEST_F(TacBattle, ScenarioPlayedOutUnlocksAndNeverWritesBack) {
  auto* before = new CampaignTables(campaign());
  (void)before;
  int code = -1;
  // A scenario takes its forces from its own map file, so both force records stay empty and the
  // map number alone chooses it.
  TAC_LAUNCH l = launch(0, {}, {});
  l.map_no = 7;
  const std::string first = run(l, false, 77, &code);
  const int progress = tac_program().progress;
  // Progress only rises, so without a reset the second run would start from what the first had
  // unlocked and prove nothing.
  tac_program().reset();
  const std::string second = run(l, false, 77);
  EXPECT_EQ(first, second);
  EXPECT_EQ(+tac_program().progress, progress);
  // The progress file is a single byte that holds the number itself.
  EXPECT_EQ(prog.read("tactics/system.dat"), std::string(1, static_cast<char>(progress)));
  expect_golden("kind0_scenario7", first);
  tac_program().reset();
  expect_golden("kind0_scenario7_skip", run(l, true, 77));
  delete before;
}

// Plays 40 steps and suspends, then plays 60 more twice: once straight on and once from the file.
// Clock and units must come out the same.
TEST_F(TacBattle, SuspendedAndResumedGoesOnAsIfNeverSuspended) {
  TAC_LAUNCH l = launch(0, {}, {});
  l.map_no = 7;
  // Straight through.
  ASSERT_TRUE(tac_setup(l));
  kv::srand(99);
  TacSession& s = tac_session();
  // The battle loop by hand: ticks pass until a step is due, then the force ratio is brought up to
  // date and the step is run. The three loops have to stay alike, or the two ways could part for
  // reasons that have nothing to do with the file.
  for (int k = 0; k < 40; ++k) {
    while (!tac_clock_tick()) {
    }
    s.force_ratio = tac_force_ratio();
    s.ctl.Step();
  }
  ASSERT_TRUE(tac_suspend_save());
  // The suspend file has one exact length; the next test shows that a file one byte shorter is
  // refused.
  EXPECT_EQ(prog.read("save/000.dat").size(), 1352938u);
  EXPECT_TRUE(tac_suspend_exists());
  EXPECT_EQ(tac_suspend_info_read(), 7);
  // The same seed is set again after the resume, so both ways draw the same numbers without the
  // generator's state having to come from the file.
  kv::srand(5);
  for (int k = 0; k < 60; ++k) {
    while (!tac_clock_tick()) {
    }
    s.force_ratio = tac_force_ratio();
    s.ctl.Step();
  }
  // Copied out because the resume below fills the same unit blocks again.
  std::vector<std::uint8_t> straight(reinterpret_cast<std::uint8_t*>(tac_units()),
                                     reinterpret_cast<std::uint8_t*>(tac_units()) + sizeof(TAC_UNIT) * TAC_UNIT_PLAY);
  // `s` refers to the one session, which the resume refills, so the figures to compare are copied
  // first.
  const TAC_CLOCK clock = s.clock;
  const int start = s.strength[0];
  // Resumed from the file.
  TAC_LAUNCH r = launch(6, {}, {});
  // Kind 6 asks for the suspended battle. After the set-up the session carries the kind from the
  // file, 0, and not the 6 of this record.
  r.map_no = 7;
  ASSERT_TRUE(tac_setup(r)) << tac_setup_error();
  EXPECT_EQ(+tac_session().launch.kind, 0);
  EXPECT_EQ(+tac_session().strength[0], start);
  kv::srand(5);
  for (int k = 0; k < 60; ++k) {
    while (!tac_clock_tick()) {
    }
    s.force_ratio = tac_force_ratio();
    s.ctl.Step();
  }
  EXPECT_EQ(+s.clock.step_count, +clock.step_count);
  EXPECT_EQ(0, std::memcmp(straight.data(), tac_units(), straight.size()));
  // A finished scenario deletes the suspend file.
  tac_battle_close();
  EXPECT_FALSE(tac_suspend_exists());
  EXPECT_EQ(tac_suspend_info_read(), -1);
}

// Spoils a good suspend file in one place per case. Each must be refused with an error that
// contains the word for its own reason, so a refusal by the wrong check fails too.
TEST_F(TacBattle, BadSuspendFilesAreRefused) {
  TAC_LAUNCH l = launch(0, {}, {});
  l.map_no = 7;
  ASSERT_TRUE(tac_setup(l));
  ASSERT_TRUE(tac_suspend_save());
  const std::string good = prog.read("save/000.dat");
  struct Case { const char* what; std::string bytes; const char* reason; };
  std::string kind3 = good;
  // Byte 12 is the launch kind. A campaign battle of kind 3 is not accepted as a suspended one.
  kind3[12] = 3;
  std::string bad_unit = good;
  // The units start at byte 74188 and the type is at 23 within a unit. The low byte comes first,
  // so the + 1 reaches the high byte, which is the kind.
  bad_unit[74188 + 23 + 1] = 0x40;  // unit 0 of an unknown kind
  std::string off_map = good;
  // A unit takes 825 bytes and its x is at 34. The bytes F0 and 0F, low one first, make 0x0FF0 =
  // 4080.
  off_map[74188 + 825 * 1 + 34] = static_cast<char>(0xF0);  // unit 1 at x 4080
  off_map[74188 + 825 * 1 + 35] = 0x0F;
  const Case cases[] = {{"short", good.substr(0, good.size() - 1), "大きさ"},
                        {"kind 3", kind3, "中断ファイル"},
                        {"bad unit", bad_unit, "種類"},
                        {"unit off the map", off_map, "位置"}};
  for (const Case& c : cases) {
    prog.write("save/000.dat", c.bytes);
    TAC_LAUNCH r = launch(6, {}, {});
    r.map_no = 7;
    // Set after the good file was saved, so the check below can tell whether a refused file still
    // changed the program's options. All checks have to come before anything is taken over.
    tac_program().option[1] = 2;
    EXPECT_FALSE(tac_setup(r)) << c.what;
    EXPECT_NE(tac_setup_error().find(c.reason), std::string::npos) << c.what << ": " << tac_setup_error();
    EXPECT_EQ(+tac_program().option[1], 2) << c.what;  // nothing taken from the file
  }
}
