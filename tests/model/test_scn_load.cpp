/*
 * Runs the scenario loader against small scenario files built in memory and checks the global
 * campaign it leaves behind. A test edits the in-memory scenario, has it written to a temporary
 * program folder, calls `scn_load` or `scn_header_read`, then compares `campaign()`, `scn_kept()`
 * and the platform's message box and debug logs with what it expects. The campaign, scenario
 * number and logs are shared by all tests, so the fixture resets them first, and options must be
 * set after that reset and before the load. The failure tests also check that a rejected load
 * changes nothing in the running campaign. The last part loads real scenarios from the game folder
 * and compares `lists_insert_all` with a slower routine that inserts ships one at a time.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "officer.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "scn_load.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"

namespace {

using testsupport::TempProgram;

// Gives each test an emptied campaign and its own editable scenario. Nothing reaches the loader
// until the scenario is written to `prog`, so edits to `scn` must come before the load.
class ScnLoad : public ::testing::Test {
 protected:
  // Several tests call this again inside their loops to start each case from an emptied campaign
  // and empty logs. It does not reset `scn`, so scenario edits carry over from one case to the
  // next unless the test undoes them.
  void SetUp() override {
    fx::empty_campaign();
    // With both crew factors at 0 the loader leaves the crew pools as the file has them: a pool of
    // 70 stays 70.
    campaign().level.crew_factor1 = 0;
    campaign().level.crew_factor2 = 0;
    // The loader's handling of the war flags depends on this number, not on the file name.
    // Scenario 1 takes the ordinary path; scenario 10 is the exception.
    scn_no_set(1);
    platform::message_box_log_clear();
    platform::debug_log_clear();
  }
  void TearDown() override { scn_no_set(0); }
  // Writes all the scenario files afresh before loading. A test that damages or removes a file on
  // disk must therefore call `scn_load` itself, or this would put the good file back.
  bool load(int mode = 2) {
    scn.write(prog);
    return scn_load("scenario/SC_00.DAT", mode);
  }
  // Searches for a part of a line, so callers need not know the whole wording. It sees everything
  // logged since the last clear, not just the output of the latest call.
  static bool debug_logged(const std::string& text) {
    for (const auto& line : platform::debug_log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempProgram prog;
  scnfx::Folders folders;
  // `scn` refers to the object this pointer owns, and members are initialised in the order they
  // are declared, so the pointer has to stay ahead of the reference.
  std::unique_ptr<scnfx::Scenario> scn_ptr = std::make_unique<scnfx::Scenario>();
  scnfx::Scenario& scn = *scn_ptr;
};

// The marks sit mainly at the far end of each table, such as ship class 89, submarine class 29 and
// base 169, so a block read short or at a shifted offset would show up here.
TEST_F(ScnLoad, MainFileBlocksReachTheirTables) {
  std::strcpy(scn.main.news.file, "NEWS.DAT");
  scn.main.merchant[1] = MERCHANT_COUNT{321, 45};
  scn.main.first_merchant_class[1] = 77;
  scn.main.jp_dock[6].base = 12;
  scn.main.al_dock[11].base = 99;
  scn.main.tech.level[1][6] = 555;
  scn.main.plant[6].home_base = 140;
  scn.main.crew_pool[11] = 1234;
  scn.main.tf_mission[14] = MISSION{4, 5, 6};
  scn.main.sf_mission[0] = MISSION{7, 8, 9};
  scn.main.dev[70].type = 42;
  scn.ac[1][99].set_in_use(1);
  scn.ac[1][99].set_crew_group(2);
  scn.ship_class[1][89].size = 321;
  scn.subm_class[1][29].size = 88;
  std::strcpy(scn.base[169].name, "last");
  campaign().weather[2][2] = 0x7FFF;  // left over from the previous campaign

  ASSERT_TRUE(load(2));
  const CampaignState& c = campaign();
  EXPECT_STREQ(c.scn_title, "test scenario");
  // The unary plus turns the field into a plain int value. The check macro takes its arguments by
  // reference, which may not bind to a field of a packed record, and a byte field would otherwise
  // print as a character.
  EXPECT_EQ(+c.date.turn, 1);
  EXPECT_EQ(+c.date.last_turn, 40);
  EXPECT_EQ(+c.date.load_mode, 2);
  EXPECT_STREQ(c.news.file, "NEWS.DAT");
  EXPECT_EQ(+c.merchant[1].last_number, 321);
  EXPECT_EQ(+c.merchant[1].count, 45);
  EXPECT_EQ(+c.first_merchant_class[1], 77);
  EXPECT_EQ(+c.jp_dock[6].base, 12);
  EXPECT_EQ(+c.al_dock[11].base, 99);
  EXPECT_EQ(+c.tech.level[1][6], 555);
  EXPECT_EQ(+c.plant[6].home_base, 140);
  EXPECT_EQ(+c.crew_pool[11], 1234);
  EXPECT_EQ(+c.tf_mission[14].arg2, 6);
  EXPECT_EQ(+c.sf_mission[0].kind, 7);
  EXPECT_EQ(+c.dev[70].type, 42);
  EXPECT_EQ(+c.ship_class[1][89].size, 321);
  EXPECT_EQ(+c.subm_class[1][29].size, 88);
  EXPECT_STREQ(c.base[169].name, "last");
  EXPECT_EQ(+c.base_count, BASE_ON_MAP);
  // The weather comes from the default table and not from the file, so the 0x7FFF planted before
  // the load must be gone.
  EXPECT_EQ(std::memcmp(c.weather, scn_weather_default, sizeof c.weather), 0);
  // A type not in use is marked crew group 7; a type in use keeps its own.
  EXPECT_EQ(+c.ac_type[0][0].get_crew_group(), 7u);
  EXPECT_EQ(+c.ac_type[1][99].get_crew_group(), 2u);
  EXPECT_STREQ(scn_kept().ac_doc, "ACD.DAT");
  EXPECT_STREQ(scn_kept().ship_doc, "SHIPD.DAT");
  EXPECT_STREQ(scn_kept().subm_doc, "SUBMD.DAT");
  EXPECT_TRUE(platform::message_box_log().empty());
}

// What a failed load must leave alone: every table of the running campaign.
class ScnLoadFailure : public ScnLoad {
 protected:
  // Fills parts of the campaign with recognisable data, loads, and demands that the load fails
  // with the tables byte for byte as before. Callers prepare the faulty files first; this calls
  // `scn_load` directly so that they are not rewritten. Exactly one message box and the error line
  // in the debug log are expected.
  void expect_fails_untouched(const char* what) {
    // Something of the running campaign in every part of the state.
    CampaignState& c = campaign();
    std::strcpy(c.scn_title, "running");
    fx::ship(0, 5, KIND_WARSHIP, 1);
    fx::fleet(0, 3);
    c.trans_route[0].in_use = 1;
    c.land_order[1][0].troops = 9;
    c.af[0][0].exists = 1;
    // The member arrays live in a pool outside `CampaignTables`, so the byte comparison cannot see
    // them. The live count taken below shows whether a failed load released or leaked any.
    c.af[0][0].oad = c.members.alloc(3);
    auto before = std::make_unique<CampaignTables>(static_cast<const CampaignTables&>(c));
    const std::size_t live = c.members.live();
    platform::message_box_log_clear();
    EXPECT_FALSE(scn_load("scenario/SC_00.DAT", 2)) << what;
    EXPECT_EQ(std::memcmp(before.get(), static_cast<const CampaignTables*>(&c), sizeof(CampaignTables)), 0)
        << what;
    EXPECT_EQ(+c.members.live(), live) << what;
    EXPECT_EQ(platform::message_box_log().size(), 1u) << what;
    EXPECT_TRUE(debug_logged("scn_load() : ERROR END")) << what;
  }
};

// The main file may be longer than `SCN_MAIN_SIZE` but not shorter: one byte too many loads, one
// byte too few or an empty file does not.
TEST_F(ScnLoadFailure, MainFileSizeDecides) {
  struct Case {
    long size;
    bool loads;
  } cases[] = {{SCN_MAIN_SIZE - 1, false}, {SCN_MAIN_SIZE, true}, {SCN_MAIN_SIZE + 1, true}, {0, false}};
  for (const Case& k : cases) {
    // The case before leaves either a loaded or a half-filled running campaign plus its log
    // entries, so each case needs its own reset.
    SetUp();
    scn.write(prog);
    std::string bytes = scn.main_bytes();
    // Cuts the file or pads it with a filler byte, so the good content in front stays the same in
    // each case.
    bytes.resize(static_cast<std::size_t>(k.size), '\x5A');
    prog.write("scenario/SC_00.DAT", bytes);
    if (k.loads) {
      EXPECT_TRUE(scn_load("scenario/SC_00.DAT", 2)) << k.size;
      EXPECT_STREQ(campaign().scn_title, "test scenario") << k.size;
    } else {
      expect_fails_untouched(std::to_string(k.size).c_str());
      // The box names the damaged file.
      ASSERT_FALSE(platform::message_box_log().empty());
      EXPECT_NE(platform::message_box_log()[0].text.find("SC_00.DAT"), std::string::npos);
    }
  }
}

TEST_F(ScnLoadFailure, MissingOrShortSideFileLeavesTheCampaign) {
  const char* files[] = {"AC_T.DAT", "SHIPC.DAT", "SUBMC.DAT", "scenario/BASE.DAT", "SHIPD.DAT", "SUBMD.DAT"};
  for (const char* f : files) {
    for (bool missing : {true, false}) {
      SetUp();
      // Restores the file that the previous round removed or shortened, so that only one file is
      // bad at a time.
      scn.write(prog);
      std::string bytes = prog.read(f);
      std::filesystem::remove(prog.dir() + f);
      // One byte less than the full size is the closest failing length, which catches a size check
      // that is off by one.
      if (!missing) prog.write(f, bytes.substr(0, bytes.size() - 1));
      expect_fails_untouched((std::string(f) + (missing ? " missing" : " short")).c_str());
    }
  }
  // A missing main file: the opener's box, nothing else.
  SetUp();
  scn.write(prog);
  std::filesystem::remove(prog.dir() + "scenario/SC_00.DAT");
  expect_fails_untouched("no main file");
}

// Each round puts one bad name in one of the seven name slots and leaves the others good, so the
// box can only come from that slot. With eight names, the slot index runs 0 to 6 and the last name
// wraps back to slot 0. Both slash styles, rooted paths and a drive prefix must be refused.
TEST_F(ScnLoadFailure, SideFileNamesStayInsideTheProgramFolder) {
  const char* bad[] = {"..\\AC_T.DAT", "../AC_T.DAT", "data\\..\\..\\x.DAT", "a/..", "\\AC_T.DAT",
                       "/etc/passwd", "C:AC_T.DAT", ""};
  int slot = 0;
  // `SetUp` does not touch the scenario, so without this the bad name of the previous round would
  // still be in its slot. The whole field is zeroed first because a shorter name would leave the
  // tail of a longer one behind.
  auto reset_names = [&] {
    for (int i = 0; i < 7; ++i) {
      std::memset(scn.main.names[i], 0, SCN_NAME_LEN);
      std::strcpy(scn.main.names[i], scnfx::side_names[i]);
    }
  };
  for (const char* name : bad) {
    SetUp();
    reset_names();
    std::strcpy(scn.main.names[slot], name);
    scn.write(prog);
    expect_fails_untouched(name);
    ASSERT_FALSE(platform::message_box_log().empty());
    EXPECT_NE(platform::message_box_log()[0].text.find("not a file inside the program folder"), std::string::npos)
        << name;
    slot = (slot + 1) % 7;
  }
  // Dots inside a name are no folder step.
  SetUp();
  reset_names();
  std::strcpy(scn.main.names[0], "..AC_T.DAT");
  scn.write(prog);
  // The scenario writer's own files do not matter here: the aircraft data is put under the odd
  // name so that the load can succeed if the name is accepted.
  prog.write("..AC_T.DAT", scn.ac_bytes());
  EXPECT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  // Any box is a failure, and its text is reported to show what the loader objected to.
  for (const auto& box : platform::message_box_log()) ADD_FAILURE() << box.text;
}

// Plants 19 bad indices among good ones that sit right at the limit, such as aircraft type 99
// beside 100 and port 169 beside 170. The load must still succeed. Bad entries are replaced by an
// empty mark, which is 255 in byte fields like `dest` and `type` and -1 in `port` and in a dock's
// ship slots, while the good neighbours keep their values.
TEST_F(ScnLoad, IndicesOutOfRangeAreEmptiedAndReportedOnce) {
  CampaignState& c = campaign();
  scn.ship_class[0][1].set_kind(KIND_WARSHIP);
  scn.ship_class[0][1].size = 50;
  scn.ship(0, 1, KIND_WARSHIP, 95, BEL_BASE, 3);                   // class past the table
  scn.ship(0, 2, KIND_SUBMARINE, 31, BEL_BASE, 3);                 // submarine class past its table
  scn.ship(0, 3, 5, 1, BEL_BASE, 3);                               // no such kind
  scn.ship(0, 4, KIND_WARSHIP, 1, BEL_BASE, 200);                  // base past the table
  scn.ship(0, 5, KIND_WARSHIP, 1, BEL_SF, 15);                     // submarine fleet past the table
  scn.ship(0, 8, KIND_WARSHIP, 39, BEL_SF, 2);                     // no submarine, its class past that table
  // Place 56 is the first one past the Japanese docks, as 7 times 8 gives places 0 to 55. The
  // Allied side has 12 times 8, or 96, so the same number is valid in the next line.
  scn.ship(0, 6, KIND_WARSHIP, 1, BEL_DOCK, 56).set_STATE(ST_DOCK);  // 7 Japanese yards of 8 docks
  scn.ship(1, 6, KIND_WARSHIP, 1, BEL_DOCK, 56).set_STATE(ST_DOCK);  // the Allies have 12 yards
  SHIP_DATA& carrier = scn.ship(0, 7, KIND_WARSHIP, 1, BEL_BASE, 3);
  carrier.ac[2].type = 150;
  carrier.ac[2].count[0] = 9;
  carrier.ac[3].type = 99;
  carrier.ac[3].count[0] = 4;
  // Nation 0 makes base 3 Japanese, so that ship 7, the one valid ship placed there, can head its
  // list after the load.
  scn.base[3].nation = 0;
  scn.base[3].ac[0].type = 100;
  scn.base[3].road[0] = 4;
  scn.base[3].road[1] = 170;
  scn.main.tf[0][1].port = 165;
  scn.main.tf[0][2].port = 170;
  scn.main.tf[1][2].dest = 200;
  scn.main.sf[1][3].port = -5;
  scn.main.sf[1][3].dest = 169;
  scn.main.jp_dock[1].base = 180;
  scn.main.jp_dock[1].ship[2] = 1200;
  scn.main.al_dock[0].ship[0] = 1199;
  scn.main.plant[2].home_base = 171;
  scn.main.plant[2].line[4].type = 100;
  scn.main.plant[2].line[5].type = 99;
  scn.main.plant[3].maker[1].type_flag[2][0] = 120;
  scn.main.dev[9].type = 101;
  ASSERT_TRUE(load());

  // A bad class or kind leaves nothing usable, so the whole ship slot is emptied. A ship with only
  // a bad place, as in the next loop, stays in the table but belongs to no list.
  for (int ship : {1, 2, 3}) EXPECT_EQ(+c.ship[0][ship].get_ship_type(), static_cast<unsigned>(KIND_EMPTY)) << ship;
  for (int ship : {4, 5, 6, 8}) {
    EXPECT_EQ(+c.ship[0][ship].get_BELONG(), 6u) << ship;  // in no list
    EXPECT_EQ(+c.link[0][ship].next, -1) << ship;
  }
  EXPECT_EQ(+c.ship[1][6].get_BELONG(), static_cast<unsigned>(BEL_DOCK));
  EXPECT_EQ(+c.ship[0][7].ac[2].type, 255);
  EXPECT_EQ(+c.ship[0][7].ac[2].count[0], 0);
  EXPECT_EQ(+c.ship[0][7].ac[3].type, 99);
  EXPECT_EQ(+c.base[3].list_head[1], 7);
  EXPECT_EQ(+c.base[3].ac[0].type, 255);
  EXPECT_EQ(+c.base[3].road[0], 4);
  EXPECT_EQ(+c.base[3].road[1], 255);
  EXPECT_EQ(+c.tf[0][1].port, 165);
  EXPECT_EQ(+c.tf[0][2].port, -1);
  EXPECT_EQ(+c.tf[1][2].dest, 255);
  EXPECT_EQ(+c.sf[1][3].port, -1);
  EXPECT_EQ(+c.sf[1][3].dest, 169);
  EXPECT_EQ(+c.jp_dock[1].base, 255);
  EXPECT_EQ(+c.jp_dock[1].ship[2], -1);
  EXPECT_EQ(+c.al_dock[0].ship[0], 1199);
  EXPECT_EQ(+c.plant[2].home_base, 255);
  EXPECT_EQ(+c.plant[2].line[4].type, 255);
  EXPECT_EQ(+c.plant[2].line[5].type, 99);
  EXPECT_EQ(+c.plant[3].maker[1].type_flag[2][0], 255);
  EXPECT_EQ(+c.dev[9].type, 255);
  // One box lists what was wrong; the debugger output has every item.
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  const std::string& box = platform::message_box_log()[0].text;
  // The box gives the total and the first few items: of 19, eight are listed and 11 are summed up.
  // Adding or removing a bad index above changes both numbers.
  EXPECT_NE(box.find("19 indices out of range"), std::string::npos) << box;
  EXPECT_NE(box.find("ship 0/1: class 95"), std::string::npos) << box;
  EXPECT_NE(box.find("and 11 more"), std::string::npos) << box;
  EXPECT_TRUE(debug_logged("development row 0/9: aircraft type 101"));
}

// Heads and counts in the file are ignored and worked out from the ships themselves. Each owner
// here has one real ship, so its head must be that ship and its count 1, whatever stale value the
// file names.
TEST_F(ScnLoad, ListHeadsCountsAndSearchSlotsAreRebuiltNotRead) {
  CampaignState& c = campaign();
  // The running campaign's base search arrays are given back.
  c.base[4].scout[2].oad = c.members.alloc(2);
  scn.ship_class[0][1].set_kind(KIND_WARSHIP);
  scn.ship_class[0][1].size = 50;
  scn.ship(0, 10, KIND_WARSHIP, 1, BEL_TF, 2);
  scn.ship(0, 11, KIND_SUBMARINE, 0, BEL_SF, 4);
  scn.ship(0, 12, KIND_WARSHIP, 1, BEL_BASE, 7);
  scn.base[7].nation = 0;
  // Stale heads and counts in the file, naming empty slots.
  scn.main.tf[0][2].list_head[1] = 77;
  scn.main.tf[0][2].ships = 9;
  scn.main.tf[0][5].list_head[0] = 78;
  scn.main.sf[0][4].list_head = 79;
  scn.main.sf[0][4].boats = 4;
  scn.base[7].list_head[1] = 80;
  scn.base[7].ships_in_port = 12;
  // The file claims a search in progress with an array handle that was never allocated in this
  // campaign. The load must drop state, count and handle, since following that handle would read
  // foreign data, but keep the radius of 200.
  scn.base[7].scout[3] = SCOUT_SLOT{1, 200, 5, 999};
  ASSERT_TRUE(load());

  EXPECT_EQ(+c.tf[0][2].list_head[1], 10);
  EXPECT_EQ(+c.link[0][10].next, -1);
  EXPECT_EQ(+c.tf[0][2].ships, 1);
  EXPECT_EQ(+c.tf[0][5].list_head[0], -1);
  EXPECT_EQ(+c.sf[0][4].list_head, 11);
  EXPECT_EQ(+c.sf[0][4].boats, 1);
  EXPECT_EQ(+c.base[7].list_head[1], 12);
  EXPECT_EQ(+c.link[0][12].next, -1);
  EXPECT_EQ(+c.base[7].ships_in_port, 1);
  EXPECT_EQ(+c.base[7].scout[3].state, -1);
  EXPECT_EQ(+c.base[7].scout[3].count, 0);
  EXPECT_EQ(+c.base[7].scout[3].oad, 0u);
  EXPECT_EQ(+c.base[7].scout[3].radius, 200);
  // The array allocated at the start has been released, and the handle from the file did not
  // create a new one.
  EXPECT_EQ(+c.members.live(), 0u);
  for (int ship : {77, 78, 79, 80}) EXPECT_EQ(+c.link[0][ship].kind, -1) << ship;
  EXPECT_TRUE(platform::message_box_log().empty());
}

TEST_F(ScnLoad, ShipsGoIntoTheListsOfTheirOwners) {
  CampaignState& c = campaign();
  scn.ship_class[0][1].set_kind(KIND_WARSHIP);
  scn.ship_class[0][1].size = 50;
  scn.ship_class[1][1] = scn.ship_class[0][1];
  scn.ship(0, 10, KIND_WARSHIP, 1, BEL_TF, 2);
  scn.ship(0, 11, KIND_SUBMARINE, 0, BEL_SF, 4);
  scn.ship(0, 12, KIND_WARSHIP, 1, BEL_BASE, 7);
  // Docks have no ship list, so this ship must end with its links at -1, the same as ship 14,
  // whose fleet number 200 does not exist.
  scn.ship(0, 13, KIND_WARSHIP, 1, BEL_DOCK, 0);
  scn.ship(0, 14, KIND_WARSHIP, 1, BEL_TF, 200);  // an owner past the table
  scn.ship(1, 15, KIND_WARSHIP, 1, BEL_BASE, 8);
  scn.base[7].nation = 0;
  scn.base[8].nation = 2;
  scn.main.tf[0][2].port = 7;  // lying in base 7
  // An empty slot is cleared whatever it held.
  std::strcpy(scn.main.ship[0][20].name, "debris");
  ASSERT_TRUE(load());

  EXPECT_EQ(+c.tf[0][2].exists, 1);
  EXPECT_EQ(+c.tf[0][2].list_head[1], 10);
  EXPECT_EQ(+c.sf[0][4].exists, 1);
  EXPECT_EQ(+c.sf[0][4].list_head, 11);
  EXPECT_EQ(+c.base[7].list_head[1], 12);
  EXPECT_EQ(+c.base[8].list_head[1], 15);
  for (int ship : {13, 14}) {
    EXPECT_EQ(+c.link[0][ship].front, -1) << ship;
    EXPECT_EQ(+c.link[0][ship].next, -1) << ship;
  }
  for (const auto& f : c.tf[0]) EXPECT_NE(f.list_head[1], 14);
  SHIP_DATA cleared{};
  cleared.set_ship_type(KIND_EMPTY);
  cleared.out_goods = cleared.ret_goods = GOODS_NONE;  // as every ship leaves the load
  EXPECT_EQ(std::memcmp(&c.ship[0][20], &cleared, sizeof cleared), 0);
  EXPECT_EQ(+c.link[0][20].kind, -1);
  // Ships in port: a Japanese base counts its own and the fleets lying in it.
  EXPECT_EQ(+c.base[7].ships_in_port, 2);
  EXPECT_EQ(+c.base[8].ships_in_port, 1);
  EXPECT_EQ(+c.base[9].ships_in_port, 0);
}

// Each pool is multiplied by its factor plus one: 70 times 2 is 140, and 55 times 3 is 165. The
// first factor serves pools 0 and 2, the second pools 1 and 3. Only pools 0 and 1 are set in the
// file, so the checks on 2 and 3 show that they are filled from those two.
TEST_F(ScnLoad, OptionsShapeTheLoadedShipsAndPools) {
  struct Case {
    int class_avail, crew1, crew2;
    int state7_becomes;
    int pool0, pool1;
  } cases[] = {
      {0, 0, 0, ST_PLANNED, 70, 55},
      {1, 1, 2, ST_UNDECIDED, 140, 165},
  };
  for (const Case& k : cases) {
    SetUp();
    // The options belong to the campaign, which `SetUp` empties, so they have to be set after it
    // and before the load.
    campaign().level.class_avail = k.class_avail;
    campaign().level.crew_factor1 = k.crew1;
    campaign().level.crew_factor2 = k.crew2;
    scn.ship(0, 30, KIND_WARSHIP, 1, BEL_WAIT_DOCK, 0).set_STATE(ST_UNDECIDED);
    scn.ship(1, 30, KIND_WARSHIP, 1, BEL_WAIT_DOCK, 0).set_STATE(ST_UNDECIDED);
    scn.main.crew_pool[0] = 70;
    scn.main.crew_pool[1] = 55;
    ASSERT_TRUE(load());
    const CampaignState& c = campaign();
    EXPECT_EQ(static_cast<int>(c.ship[0][30].get_STATE()), k.state7_becomes);
    EXPECT_EQ(+c.ship[1][30].get_STATE(), static_cast<unsigned>(ST_UNDECIDED));  // Allied ships keep it
    EXPECT_EQ(+c.crew_pool[0], k.pool0);
    EXPECT_EQ(+c.crew_pool[2], k.pool0);
    EXPECT_EQ(+c.crew_pool[1], k.pool1);
    EXPECT_EQ(+c.crew_pool[3], k.pool1);
  }
}

// Bit 0x02 is forced on in ordinary scenarios, so 0x05 becomes 0x07, and forced off in scenario
// 10, so 0x02 becomes 0x00. The other bits pass through, as 0x05 in scenario 10 shows.
TEST_F(ScnLoad, WarFlagsBringInTheOtherPowersExceptInScenarioTen) {
  struct Case {
    int scn_no;
    u8 flags_in, flags_out;
  } cases[] = {{1, 0x00, 0x02}, {3, 0x05, 0x07}, {10, 0x02, 0x00}, {10, 0x05, 0x05}};
  for (const Case& k : cases) {
    SetUp();
    scn_no_set(k.scn_no);
    scn.main.news.war_flags = k.flags_in;
    ASSERT_TRUE(load());
    EXPECT_EQ(campaign().news.war_flags, k.flags_out) << k.scn_no;
  }
}

// The expected totals follow from the table: bases 0 and 1 are held, base 1 alone is Japanese kind
// 2, and base 3 alone is Allied kind 1. A factory maximum is copied from the cap only where the
// base has a factory and takes part in the scenario, so base 0 stays at 0 despite its cap of 10.
TEST_F(ScnLoad, BaseCountsAndFactoryMaximaCoverTheScenarioBasesOnly) {
  struct B {
    int idx, nation, kind, mask, factory, cap;
  } bases[] = {
      {0, 0, 1, 7, 0, 10},   // Japanese: held
      {1, 0, 2, 7, 1, 20},   // Japanese kind 2: held and kind 2
      {2, 0, 4, 7, 0, 0},    // Japanese kind 4: not held
      {3, 2, 1, 7, 2, 30},   // Allied kind 1
      {4, 3, 2, 7, 0, 0},    // Allied kind 2: not counted
      {5, 0, 2, 2, 1, 40},   // outside scenario kind 0: not counted, no maximum
      {166, 0, 2, 7, 1, 50}, // past the base count
      {167, 4, 1, 7, 0, 0},
  };
  for (const B& b : bases) {
    scn.base[b.idx].nation = static_cast<u8>(b.nation);
    scn.base[b.idx].kind = static_cast<u8>(b.kind);
    scn.base[b.idx].scn_mask = static_cast<u8>(b.mask);
    scn.base[b.idx].factory = static_cast<u8>(b.factory);
    scn.base[b.idx].factory_cap = static_cast<i16>(b.cap);
  }
  // Gives the remaining bases a nation that enters none of the three totals, so the counts depend
  // on the table above alone.
  for (int i = 6; i < BASE_MAX; ++i)
    if (i != 166 && i != 167) scn.base[i].nation = 5;  // kind 0 elsewhere
  scn.main.date.scn_kind = 0;
  ASSERT_TRUE(load());
  const CampaignState& c = campaign();
  EXPECT_EQ(+c.date.japan_held, 2);
  EXPECT_EQ(+c.date.japan_kind2, 1);
  EXPECT_EQ(+c.date.allied_kind1, 1);
  EXPECT_EQ(+c.base[1].factory_cap_max, 20);
  EXPECT_EQ(+c.base[3].factory_cap_max, 30);
  EXPECT_EQ(+c.base[0].factory_cap_max, 0);
  EXPECT_EQ(+c.base[5].factory_cap_max, 0);
  EXPECT_EQ(+c.base[166].factory_cap_max, 0);
}

// A converted ship's remaining steps grow by the new class size less the old one, and stop at 0.
// Ship 40 goes from 50 to 50 + 100 - 60 = 90, while ship 41 would reach -200 and ends at 0. Its
// aircraft are removed, and its kind is changed in both the ship and its link record.
TEST_F(ScnLoad, ClassConversionOptionTurnsLateCarriersIntoClassTwentyOne) {
  campaign().level.class_convert = 1;
  scn.ship_class[0][21].set_kind(KIND_CARRIER);
  scn.ship_class[0][21].size = 100;
  scn.ship_class[0][25].set_kind(KIND_WARSHIP);
  scn.ship_class[0][25].size = 60;
  scn.ship_class[0][26].size = 300;
  SHIP_DATA& a = scn.ship(0, 40, KIND_WARSHIP, 25, BEL_WAIT_DOCK, 0);
  a.set_NOW_STEP(50);
  a.ac[0].type = 3;
  a.ac[0].count[0] = 12;
  scn.ship(0, 41, KIND_WARSHIP, 26, BEL_WAIT_DOCK, 0).set_NOW_STEP(100);   // 100 + 100 - 300 < 0
  scn.ship(0, 42, KIND_WARSHIP, 25, BEL_DOCK, 0).set_STATE(ST_DOCK);
  // For a ship in dock the work left is held in the dock slot that names it, so that is the number
  // to be adjusted: 30 + 100 - 60 = 70.
  scn.main.jp_dock[2].ship[5] = 42;
  scn.main.jp_dock[2].work[5] = 30;
  scn.ship(0, 43, KIND_WARSHIP, 25, BEL_WAIT_DOCK, 0).set_STATE(ST_SUNK);  // left alone
  scn.ship(0, 960, KIND_WARSHIP, 25, BEL_WAIT_DOCK, 0);                    // merchant slot: left alone
  scn.ship(1, 40, KIND_WARSHIP, 25, BEL_WAIT_DOCK, 0);                     // Allied: left alone
  ASSERT_TRUE(load());
  const CampaignState& c = campaign();
  EXPECT_EQ(+c.ship[0][40].get_class(), 21u);
  EXPECT_EQ(+c.ship[0][40].get_ship_type(), static_cast<unsigned>(KIND_CARRIER));
  EXPECT_EQ(+c.link[0][40].kind, KIND_CARRIER);
  EXPECT_EQ(+c.ship[0][40].get_NOW_STEP(), 90u);
  EXPECT_EQ(+c.ship[0][40].ac[0].type, 255);
  EXPECT_EQ(+c.ship[0][40].ac[0].count[0], 0);
  EXPECT_EQ(+c.ship[0][41].get_NOW_STEP(), 0u);
  EXPECT_EQ(+c.ship[0][42].get_class(), 21u);
  EXPECT_EQ(+c.jp_dock[2].work[5], 70);
  for (int side_ship : {43, 960}) EXPECT_EQ(+c.ship[0][side_ship].get_class(), 25u) << side_ship;
  EXPECT_EQ(+c.ship[1][40].get_class(), 25u);
}

// Fills the campaign with leftovers and the scenario with values the load must replace. Two
// options, `research` and `dev_rate`, are set on the campaign and must survive long enough to
// shape the loaded tables.
TEST_F(ScnLoad, DerivedTablesStartFresh) {
  CampaignState& c = campaign();
  // Leftovers of a previous campaign.
  c.trans_route[3].in_use = 1;
  c.supply_route[4].in_use = 1;
  c.land_route[100].from = 9;
  c.trans_order[1][2].dest = 5;
  c.trans_order[0][4].flags = 0xF00F;
  c.trans_order[0][4].carried3 = 7;
  c.land_order[0][3].troops = 4;
  c.loss[1][1].submarines = 8;
  c.af[1][5].exists = 1;
  c.af[1][5].oad = c.members.alloc(4);
  c.env.speed = 3;
  c.level.research = 3;
  c.level.dev_rate = 0x105;
  // Scenario contents the load rewrites.
  scn.main.tech.research[0][1] = 1;
  scn.main.tech.research[0][4] = 0;
  scn.main.tf[1][3].pursue_side = 0;
  scn.main.tf[1][3].pursue_index = 2;
  scn.main.sf[0][1].pursue_index = 7;
  scn.main.tf[0][0].scout[4].state = 1;
  scn.main.tf[0][0].scout[4].count = 6;
  scn.main.tf[0][0].scout[4].oad = 1234;
  scn.main.tf[0][0].scout[4].radius = 300;
  for (auto& row : scn.main.dev) row.rate = 9;
  SHIP_DATA& cargo = scn.ship(0, 50, KIND_MERCHANT, 2, BEL_WAIT_DOCK, 0);
  // Cargo of this kind is dropped together with its amount, while the food on the next ship stays
  // aboard. Outbound goods are cleared as well.
  cargo.set_cargo_kind(20);
  cargo.cargo = 500;
  cargo.out_goods = 4;
  cargo.out_amount = 80;
  SHIP_DATA& food = scn.ship(0, 51, KIND_MERCHANT, 2, BEL_WAIT_DOCK, 0);
  food.set_cargo_kind(GOODS_FOOD);
  food.cargo = 300;
  // The count must take in entries marked 0 as well as 1 or 2. Side 0 has entries 0 and 7 marked,
  // which gives 2: the number of entries, not the position of the last one.
  scn.ship_doc[0][0].used = 0;
  scn.ship_doc[0][7].used = 1;
  scn.ship_doc[1][3].used = 0;
  scn.subm_doc[1][29].used = 2;
  ASSERT_TRUE(load());

  EXPECT_EQ(+c.trans_route[3].in_use, 0);
  EXPECT_EQ(+c.supply_route[4].in_use, 0);
  EXPECT_EQ(+c.land_route[100].from, 0);
  // Every transport fleet starts with the empty order of a reset fleet, not
  // a run from base 0 to base 0.
  for (int side = 0; side < SIDES; ++side)
    for (int k = 0; k < TF_MAX - TF_COMBAT_MAX; ++k) {
      SCOPED_TRACE(testing::Message() << "side " << side << " order " << k);
      const TRANS_ORDER& o = c.trans_order[side][k];
      EXPECT_EQ(+o.flags, 255u << 4);
      EXPECT_EQ(+o.dest, 255);
      EXPECT_EQ(+o.carried3, 0);
      for (const WAYPOINT& p : o.route) EXPECT_EQ(p.x == -1 && p.y == -1, true);
    }
  EXPECT_EQ(+c.land_order[0][3].troops, 0);
  EXPECT_EQ(+c.loss[1][1].submarines, 0);
  EXPECT_EQ(+c.af[1][5].exists, 0);
  EXPECT_EQ(+c.members.live(), 0u);
  EXPECT_EQ(+c.env.speed, env_setting_defaults().speed);
  // Three switches on: the one already on and the first two that were off.
  const int expected_switches[7] = {1, 1, 1, 0, 0, 0, 0};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(+c.tech.research[0][k], expected_switches[k]) << k;
  EXPECT_EQ(+c.tf[1][3].pursue_side, -1);
  EXPECT_EQ(+c.tf[1][3].pursue_index, -1);
  EXPECT_EQ(+c.sf[0][1].pursue_index, -1);
  EXPECT_EQ(+c.tf[0][0].scout[4].state, -1);
  EXPECT_EQ(+c.tf[0][0].scout[4].count, 0);
  EXPECT_EQ(+c.tf[0][0].scout[4].oad, 0u);
  EXPECT_EQ(+c.tf[0][0].scout[4].radius, 300);
  // The rate of 9 in the file is replaced in all rows. The first 29 take 5, the low byte of the
  // 0x105 option, and the rest end at 3.
  for (int r = 0; r < DEV_ROW_MAX; ++r) EXPECT_EQ(+c.dev[r].rate, r < 29 ? 5 : 3) << r;
  EXPECT_EQ(+c.ship[0][50].get_cargo_kind(), static_cast<unsigned>(GOODS_NONE));
  EXPECT_EQ(+c.ship[0][50].cargo, 0);
  EXPECT_EQ(+c.ship[0][50].out_goods, GOODS_NONE);
  EXPECT_EQ(+c.ship[0][50].out_amount, 0);
  EXPECT_EQ(+c.ship[0][51].get_cargo_kind(), static_cast<unsigned>(GOODS_FOOD));
  EXPECT_EQ(+c.ship[0][51].cargo, 300);
  EXPECT_EQ(scn_kept().ship_doc_count[0], 2);
  EXPECT_EQ(scn_kept().ship_doc_count[1], 1);
  EXPECT_EQ(scn_kept().subm_doc_count[0], 0);
  EXPECT_EQ(scn_kept().subm_doc_count[1], 1);
}

// ---- the scenario head -----------------------------------------------------

TEST_F(ScnLoad, HeaderFillsTheListRow) {
  std::memcpy(scn.main.desc[0], std::string(51, 'a').data(), 51);
  std::memcpy(scn.main.desc[1], std::string(51, 'b').data(), 51);
  std::memcpy(scn.main.desc[2], std::string(51, 'c').data(), 51);
  scn.main.date.turn = 5;
  scn.main.date.last_turn = 44;
  scn.write(prog, "SC_03.DAT");
  SCN_LIST_ENTRY row{};
  std::strcpy(row.file, "SC_03.DAT");
  ASSERT_TRUE(scn_header_read(row, "SC_03.DAT"));
  EXPECT_STREQ(row.title, "test scenario");
  EXPECT_EQ(+row.turns, 40);
  EXPECT_EQ(+row.first_turn, 5);
  EXPECT_STREQ(row.file, "SC_03.DAT");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(std::string(row.desc[i], 50), std::string(50, static_cast<char>('a' + i)));
    EXPECT_EQ(+row.desc[i][50], '\r');
    EXPECT_EQ(+row.desc[i][51], '\n');
  }
  EXPECT_EQ(+row.desc[2][50], 'c');
  EXPECT_EQ(+row.desc[2][51], 0);
  EXPECT_TRUE(platform::message_box_log().empty());
}

// The head is read in sequence, and the lengths stop it in the title, in the turn block and twice
// in the description. Each failure gives one box naming the part that could not be read.
TEST_F(ScnLoad, ShortOrMissingHeaderLeavesTheRowEmpty) {
  struct Case {
    int bytes;  // -1: no file
    const char* box;
  } cases[] = {
      {-1, nullptr}, {20, "FileRead ERROR -> scn_name"}, {40, "FileRead ERROR -> turn"},
      {150, "FileRead ERROR -> kaisetu"}, {202, "FileRead ERROR -> kaisetu"},
  };
  for (const Case& k : cases) {
    SetUp();
    if (k.bytes >= 0) prog.write("scenario/SC_07.DAT", scn.main_bytes().substr(0, static_cast<std::size_t>(k.bytes)));
    SCN_LIST_ENTRY row{};
    // Fills the row with junk first, so that cleared fields can be told from fields that were not
    // touched.
    std::memset(row.title, 'x', sizeof row.title);
    std::memset(row.desc, 'y', sizeof row.desc);
    row.turns = 99;
    EXPECT_FALSE(scn_header_read(row, "SC_07.DAT")) << k.bytes;
    // Even when the file is long enough for the turn block, as with 150 bytes, the turn count is
    // not stored unless the whole head could be read.
    EXPECT_EQ(+row.turns, 99) << k.bytes;
    EXPECT_EQ(+row.desc[2][0], 0) << k.bytes;
    if (k.bytes < 31) {
      EXPECT_EQ(+row.title[0], 0) << k.bytes;
    }
    ASSERT_EQ(platform::message_box_log().size(), 1u) << k.bytes;
    const auto& box = platform::message_box_log()[0];
    if (k.box) {
      EXPECT_EQ(box.text, k.box);
      EXPECT_EQ(box.caption, "ERROR");
      EXPECT_NE(box.flags & MB_ICONWARNING, 0u);
    } else {
      EXPECT_NE(box.text.find("SC_07.DAT"), std::string::npos);  // the opener's box
    }
  }
}

}  // namespace

// ---- the lists built in one pass ------------------------------------------------

namespace lists {

// The lists as tf_ins, sf_ins and bs_ins leave them called one ship at a
// time, as the loader once built them.
void one_by_one() {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s)
    for (int i = 0; i < SHIP_MAX; ++i) {
      SHIP_DATA& sh = c.ship[s][i];
      SHIP_LINK& ln = c.link[s][i];
      if (sh.get_ship_type() == KIND_EMPTY) {
        ln = SHIP_LINK{-1, -1, -1};
        continue;
      }
      const int owner = sh.BEL_VAL;
      switch (sh.get_BELONG()) {
        case BEL_TF:
        case BEL_TRANSPORT:
          // Only the upper bound is tested before the owner is used as an index. A ship whose
          // owner is past the table is passed over and keeps the cleared links.
          if (owner < TF_MAX) {
            c.tf[s][owner].exists = 1;
            tf_ins(owner, i, s);
          }
          break;
        case BEL_SF:
          if (owner < SF_MAX) {
            c.sf[s][owner].exists = 1;
            sf_ins(owner, i, s);
          }
          break;
        case BEL_BASE:
          if (owner < BASE_MAX) bs_ins(owner, i, s);
          break;
        case 7:
          break;
        default:
          ln.front = ln.next = -1;
          break;
      }
    }
}

// Every list emptied and every ship unlinked, as the loader starts them.
void clear_lists() {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s) {
    for (auto& f : c.tf[s]) {
      for (auto& h : f.list_head) h = -1;
      f.ships = 0;
    }
    for (auto& f : c.sf[s]) {
      f.list_head = -1;
      f.boats = 0;
    }
    for (auto& l : c.link[s]) l.front = l.next = -1;
  }
  // Indexed, as the loader does it: a base record's heads may lie at an
  // odd address (the records are packed), where a reference may not bind.
  for (auto& b : c.base)
    for (std::size_t k = 0; k < sizeof b.list_head / sizeof b.list_head[0]; ++k) b.list_head[k] = -1;
}

// Copies only the `CampaignTables` part of the campaign, so the member pool stays out of the
// comparison. `tables_put` needs a block of exactly this size.
std::vector<unsigned char> tables_bytes() {
  const auto* p = reinterpret_cast<const unsigned char*>(static_cast<const CampaignTables*>(&campaign()));
  return std::vector<unsigned char>(p, p + sizeof(CampaignTables));
}
void tables_put(const std::vector<unsigned char>& bytes) {
  std::memcpy(static_cast<void*>(static_cast<CampaignTables*>(&campaign())), bytes.data(), bytes.size());
}

// Both ways from the present tables: the same tables, boxes and debug lines.
void expect_same_both_ways(const std::string& what) {
  clear_lists();
  const auto start = tables_bytes();
  platform::message_box_log_clear();
  platform::debug_log_clear();
  one_by_one();
  const auto old_tables = tables_bytes();
  const auto old_boxes = platform::message_box_log().size();
  const auto old_debug = platform::debug_log();
  tables_put(start);
  platform::message_box_log_clear();
  platform::debug_log_clear();
  lists_insert_all();
  // Compared inside a true check so that a mismatch does not print both tables in full.
  EXPECT_TRUE(tables_bytes() == old_tables) << what;
  EXPECT_EQ(platform::message_box_log().size(), old_boxes) << what;
  EXPECT_EQ(platform::debug_log(), old_debug) << what;
}

// The first ship of the side whose BELONG and kind match, from `from` on; -1 when none.
int first_ship(int side, int belong, int kind, int from = 0) {
  for (int i = from; i < SHIP_MAX; ++i) {
    const SHIP_DATA& sh = campaign().ship[side][i];
    if (static_cast<int>(sh.get_BELONG()) == belong && static_cast<int>(sh.get_ship_type()) == kind) return i;
  }
  return -1;
}

}  // namespace lists

// Every scenario the build wrote, loaded, then its ships put in their lists
// both ways; and scenario 00 with the cases the loader's checks turn away or
// treat apart: sunk ships at a base (the last one into its list stays
// there), a submarine in a task force, a
// ship at a base of the other side, a kind without a base list, equal sizes.
TEST(ScnLoadLists, OnePassBuildsTheListsOneByOneWould) {
  const std::string game = std::string(MORVEL_GAME_DIR) + "/";
  if (!std::filesystem::exists(game + "scenario/SC_00.DAT")) GTEST_SKIP() << "no scenarios in the game folder";
  const std::string saved = platform::program_path();
  platform::set_program_path(game + "morvel4");
  {
    scnfx::Folders folders;
    int loaded = 0;
    // Numbers without a file are passed over, so the check after the loop makes sure that at least
    // one scenario was really compared.
    for (int no = 0; no <= 99; ++no) {
      char path[32];
      std::snprintf(path, sizeof path, "scenario/SC_%02d.DAT", no);
      if (!std::filesystem::exists(game + path)) continue;
      // Has to match the file being loaded, as the load treats scenario 10 differently.
      scn_no_set(no);
      ASSERT_TRUE(scn_load(path, 2)) << path;
      ++loaded;
      lists::expect_same_both_ways(path);
    }
    EXPECT_GE(loaded, 1);

    scn_no_set(0);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
    CampaignState& c = campaign();
    using lists::first_ship;
    // Sunk ships at bases: one early in a list, and the last of each side.
    for (int side = 0; side < SIDES; ++side) {
      const int early = first_ship(side, BEL_BASE, KIND_WARSHIP);
      ASSERT_GE(early, 0);
      // These changes are made after the load, straight in the campaign, so they reach the list
      // code without passing the loader's checks.
      c.ship[side][early].set_STATE(ST_SUNK);
      for (int i = SHIP_MAX - 1; i >= 0; --i)
        if (c.ship[side][i].get_BELONG() == BEL_BASE && c.ship[side][i].get_ship_type() <= KIND_SUBMARINE) {
          c.ship[side][i].set_STATE(ST_SUNK);
          break;
        }
      // Two ships of one base list made the same size.
      const int a = first_ship(side, BEL_BASE, KIND_WARSHIP, early + 1);
      // Without the test on `a`, a failed first search would give -1 + 1 = 0 and start over from
      // the first slot. The check on `b` below covers both searches.
      const int b = a < 0 ? -1 : first_ship(side, BEL_BASE, KIND_WARSHIP, a + 1);
      ASSERT_GE(b, 0);
      c.ship[side][b].set_class(c.ship[side][a].get_class());
    }
    // A submarine in a task force. (A warship in a submarine fleet never
    // reaches the lists: the loader's index check takes it out of every
    // list first, as the submarine table is shorter than the ship table.)
    const int sub = first_ship(0, BEL_BASE, KIND_SUBMARINE);
    // This ship is not changed; its slot only marks where the search for the stray one begins.
    const int war = first_ship(0, BEL_BASE, KIND_WARSHIP, 100);
    ASSERT_GE(sub, 0);
    ASSERT_GE(war, 0);
    c.ship[0][sub].set_BELONG(BEL_TF);
    c.ship[0][sub].BEL_VAL = 3;
    // A Japanese ship at an Allied base, a ship of kind 5 at a base.
    int allied_base = -1;
    for (int bs = 0; bs < BASE_MAX && allied_base < 0; ++bs)
      if (bs_side(c.base[bs]) == 1) allied_base = bs;
    ASSERT_GE(allied_base, 0);
    const int stray = first_ship(0, BEL_BASE, KIND_WARSHIP, war + 1);
    ASSERT_GE(stray, 0);
    c.ship[0][stray].BEL_VAL = static_cast<u8>(allied_base);
    const int odd = first_ship(1, BEL_BASE, KIND_MERCHANT);
    ASSERT_GE(odd, 0);
    c.ship[1][odd].set_ship_type(5);
    lists::expect_same_both_ways("scenario 00 with the odd cases");
    // Shows that the odd cases did raise boxes, so the equal box counts compared just before were
    // not simply zero on both sides.
    EXPECT_FALSE(platform::message_box_log().empty());
  }
  platform::set_program_path(saved);
}
