// Saved games: the exact layout of a save, the versions read, a round trip
// of a campaign, and refusals that leave the running campaign untouched,
// including a save killed while it writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "events.h"
#include "land_trans.h"
#include "map_view.h"
#include "officer.h"
#include "options.h"
#include "platform/host.h"
#include "save_game.h"
#include "scn_load.h"
#include "ship_list.h"
#include "sighting_save.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"

namespace {


// Writes the blocks end to end in build order, so block k starts at the sum of the sizes before
// it. The tests use that sum to find a table in the file or to pick a place to cut it.
std::string join(const std::vector<std::vector<std::uint8_t>>& blocks) {
  std::string s;
  for (const auto& b : blocks) s.append(b.begin(), b.end());
  return s;
}

// The state of the file-size case: no search slot in use, no land transport
// under way, no active formation, no class descriptions.
void quiet_campaign() {
  fx::empty_campaign();
  CampaignState& c = campaign();
  for (auto& b : c.base)
    for (auto& s : b.scout) s.state = -1;
  for (int s = 0; s < SIDES; ++s)
    for (auto& f : c.tf[s])
      for (auto& slot : f.scout) {
        slot.state = -1;
        slot.radius = -1;  // as a load leaves a fleet's free slot
      }
  ClsGroundTransList().Clear();
  // With the kept class counts at zero and no land transport listed, the parts of a save that grow
  // with the campaign stay empty, which is what makes an exact file size testable.
  scn_kept() = SCN_KEPT{};
  event_count_clear();
}

// Each test gets its own program folder and a quiet campaign. The folder must be constructed
// before the dialogs that answer in it, so keep the order of these two members. The box texts add
// up until the dialogs are cleared, so a test that compares them exactly clears them just before
// the call it checks.
class SaveGame : public ::testing::Test {
 protected:
  testsupport::TempProgram prog;
  dlgfx::CommonDialogs dialogs;  // answers the message window in the program folder above
  std::vector<std::string> box_texts() const { return dialogs.told(); }
  void SetUp() override {
    quiet_campaign();
    dialogs.clear();
    // The event tables are reloaded by every load.
    const std::string zeros141(141000, '\0');
    // Zero-filled tables are enough, since these tests need the files to be readable and not to
    // hold events.
    prog.write("battle/event/turnEvent00.dat", zeros141);
    prog.write("battle/event/occupyEvent00.dat", std::string(84600, '\0'));
    prog.write("battle/event/dateEvent00.dat", std::string(303500, '\0'));
    prog.write("battle/event/diploEvent00.dat", std::string(140500, '\0'));
  }
  void TearDown() override { save_block_hook_set(nullptr); }
};

// Pins the sizes of the three versions: each step from 251 to 252 to 253 adds 8 bytes. A changed
// block size fails here before it can make existing saves unreadable.
TEST_F(SaveGame, LayoutOfAQuietCampaign) {
  const auto b253 = save_blocks_build(253);
  const std::string file = join(b253);
  EXPECT_EQ(file.size(), 1048623u);
  std::size_t date_at = 0;
  // Five blocks precede the date, so their sizes must add up to the fixed offset at which the date
  // can be read without parsing the rest.
  for (int k = 0; k < 5; ++k) date_at += b253[static_cast<std::size_t>(k)].size();
  EXPECT_EQ(date_at, static_cast<std::size_t>(SAVE_DATE_OFFSET));
  EXPECT_EQ(join(save_blocks_build(252)).size(), 1048615u);
  EXPECT_EQ(join(save_blocks_build(251)).size(), 1048607u);

  campaign().date.turn = 17;
  ASSERT_TRUE(game_save("SAVE03.DAT"));
  EXPECT_EQ(box_texts(), std::vector<std::string>{"セーブしました。"});
  const std::string saved = prog.read("save/SAVE03.DAT");
  ASSERT_EQ(saved.size(), 1048623u);
  // The version is the first 16-bit value, low byte first: 253 is stored as FD 00.
  EXPECT_EQ(static_cast<unsigned char>(saved[0]) | static_cast<unsigned char>(saved[1]) << 8, 253);
  EXPECT_EQ(static_cast<unsigned char>(saved[SAVE_DATE_OFFSET]), 17);
  // The temporary name must be gone after a successful save, as only the rename gives the slot its
  // new contents.
  EXPECT_FALSE(prog.exists("save/SAVE03.DAT.tmp"));
}

// Fills state inside and outside the campaign tables, saves, wipes it, loads and compares, then
// saves again to catch differences the single checks miss.
TEST_F(SaveGame, RoundTripKeepsTheCampaignAndItsMembers) {
  CampaignState& c = campaign();
  std::strcpy(c.scn_title, "開戦");
  c.date.turn = 42;
  fx::base(10, 0, "呉");
  SCOUT_SLOT& slot = c.base[10].scout[3];
  slot.state = 1;
  slot.count = 2;
  // The slot holds only a handle into the member pool, so its count must match the number
  // allocated. The checks after the load read the second of the two members, which a load
  // restoring just the first would fail.
  slot.oad = c.members.alloc(2);
  c.members.get(slot.oad)[1].type = 7;
  c.members.get(slot.oad)[1].total = 12;
  AF_DATA& af = c.af[1][5];
  af.exists = 1;
  af.member_count = 1;
  af.oad = c.members.alloc(1);
  c.members.get(af.oad)[0].type = 3;
  // Kind 20 is no valid cargo kind, so the ship must come back with kind 13 and its 500 units of
  // cargo set to 0.
  c.ship[0][4].set_cargo_kind(20);  // repaired on saving
  c.ship[0][4].cargo = 500;
  TRANS_ROUTE r{};
  r.from = 1;
  r.to = 2;
  r.goods[0] = 77;
  {
    // The list object is only a way into one shared list: the entry outlives this scope, and a
    // fresh object counts it after the load.
    ClsGroundTransList list;
    list.SetData(list.AddNew(0), &r);
  }
  SIGHT_SAVE sight{};
  // The value has its highest and lowest bits set and the next one has two different bytes, so a
  // lost sign bit, a narrowed field or swapped bytes would show.
  sight.af[0][1] = 0x80000001u;
  sight.tf[1] = 0x0102;
  sight_save_set(sight);
  g_map_org_x = 1234;
  start_bonus_set(1, 50);
  turn_event_count().Add(4, 3);
  scn_no_set(2);
  ASSERT_TRUE(game_save("SAVE00.DAT"));
  const std::string first = prog.read("save/SAVE00.DAT");

  // Everything set above is wiped, so that the values found after the load can only come from the
  // file. The sighting, map origin, start bonus and scenario number lie outside what
  // quiet_campaign resets and are cleared by hand.
  quiet_campaign();
  sight_save_set(SIGHT_SAVE{});
  g_map_org_x = 0;
  start_bonus_set(1, 0);
  scn_no_set(0);
  ASSERT_TRUE(game_load("SAVE00.DAT"));
  EXPECT_STREQ(c.scn_title, "開戦");
  EXPECT_EQ(+c.date.turn, 42);
  ASSERT_NE(scout_members(c.base[10].scout[3]), nullptr);
  EXPECT_EQ(+scout_members(c.base[10].scout[3])[1].total, 12);
  ASSERT_NE(af_members(c.af[1][5]), nullptr);
  EXPECT_EQ(+af_members(c.af[1][5])[0].type, 3);
  EXPECT_EQ(c.ship[0][4].get_cargo_kind(), 13u);
  EXPECT_EQ(+c.ship[0][4].cargo, 0);
  EXPECT_EQ(ClsGroundTransList().Count(), 1);
  SIGHT_SAVE back{};
  sight_save_get(&back);
  EXPECT_EQ(back.af[0][1], 0x80000001u);
  EXPECT_EQ(back.tf[1], 0x0102);
  EXPECT_EQ(g_map_org_x, 1234);
  EXPECT_EQ(start_bonus_get(1), 50);
  EXPECT_EQ(turn_event_count().Count(4), 3);
  EXPECT_EQ(scn_no_get(), 2);
  EXPECT_TRUE(c.news.war_flags & 2);  // the other Allied powers at war outside scenario 10

  // A save of the freshly loaded game is the first save again, but for the
  // time of saving and the war flag the load set.
  ASSERT_TRUE(game_save("SAVE01.DAT"));
  std::string second = prog.read("save/SAVE01.DAT");
  ASSERT_EQ(second.size(), first.size());
  // Bytes 2 to 19, right after the version, hold the time of saving. Copying them over keeps the
  // clock from counting as a difference.
  std::memcpy(&second[2], &first[2], 18);
  // The war flags byte lies 1425 bytes past the end of the date. It is checked for the added bit
  // first and then made equal, so the loop below expects no difference at all.
  const std::size_t flags_at = SAVE_DATE_OFFSET + sizeof(GAME_DATE) + 1425;
  EXPECT_EQ(second[flags_at], first[flags_at] | 2);
  second[flags_at] = first[flags_at];
  // Stops after eight differing bytes, since one shifted block would otherwise report a failure
  // for nearly every byte behind it.
  for (std::size_t i = 0, shown = 0; i < first.size() && shown < 8; ++i)
    if (second[i] != first[i]) {
      ADD_FAILURE() << "byte " << i << ": " << +static_cast<unsigned char>(first[i]) << " -> "
                    << +static_cast<unsigned char>(second[i]);
      ++shown;
    }
}

// Version 251 lacks the second sighting word and the start bonus, version 252 only the bonus. A
// missing value must load as zero and not keep what the running game had.
TEST_F(SaveGame, OlderVersionsLoadWithoutWhatTheyLack) {
  SIGHT_SAVE sight{};
  sight.af[0][0] = 5;
  sight.af[0][1] = 9;
  sight_save_set(sight);
  start_bonus_set(0, 100);
  for (int v : {251, 252}) {
    SCOPED_TRACE(v);
    prog.write("save/SAVE09.DAT", join(save_blocks_build(v)));
    // Set again in each pass because the load before it left the bonus at 0; without this the
    // second pass would prove nothing.
    start_bonus_set(0, 100);
    ASSERT_TRUE(game_load("SAVE09.DAT"));
    SIGHT_SAVE back{};
    sight_save_get(&back);
    EXPECT_EQ(back.af[0][0], 5u);
    EXPECT_EQ(back.af[0][1], v == 251 ? 0u : 9u);
    EXPECT_EQ(start_bonus_get(0), 0);
    // Loading version 251 zeroed the second word, so the full sighting is put back before the 252
    // file is built from it.
    sight_save_set(sight);
  }
  std::string old = join(save_blocks_build(253));
  // The high byte of 253 is already zero, so changing the low byte is enough to make it 250. The
  // rest is a complete save, which leaves the version as the only ground for refusal.
  old[0] = static_cast<char>(250);
  prog.write("save/SAVE09.DAT", old);
  dialogs.clear();
  EXPECT_FALSE(game_load("SAVE09.DAT"));
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"セーブバージョンが違います。", "ロードに失敗しました。"}));
}

// Offers shortened and damaged files to a running campaign and compares its tables byte by byte
// after each refusal, so a load that copies anything in before it has checked the file fails.
TEST_F(SaveGame, BadFilesLeaveTheCampaignAsItWas) {
  CampaignState& c = campaign();
  fx::base(3, 0, "base");
  c.base[3].scout[0].state = 1;
  c.base[3].scout[0].count = 1;
  c.base[3].scout[0].oad = c.members.alloc(1);
  c.af[0][0].exists = 1;
  c.af[0][0].member_count = 2;
  c.af[0][0].oad = c.members.alloc(2);
  // Built while the turn is still 0. The running campaign then moves to turn 99, so the two can be
  // told apart at the end.
  const auto blocks = save_blocks_build(253);
  const std::string good = join(blocks);

  c.date.turn = 99;  // the running campaign
  const std::vector<std::uint8_t> before(reinterpret_cast<const std::uint8_t*>(&c),
                                         reinterpret_cast<const std::uint8_t*>(&c) + sizeof(CampaignTables));
  auto untouched = [&] {
    return std::memcmp(before.data(), static_cast<const CampaignTables*>(&c), before.size()) == 0;
  };
  // Cut at every boundary before the last three blocks, and inside them.
  std::size_t at = 0;
  // Blocks 0 to 25 are required. Each is cut one byte short and exactly at its end, 51 cuts in
  // all, because the cut after block 25 leaves a file that loads.
  for (int k = 0; k < 26; ++k) {
    at += blocks[static_cast<std::size_t>(k)].size();
    for (std::size_t cut : {at - 1, at}) {
      if (k == 25 && cut == at) continue;  // complete up to the tail blocks: loads
      SCOPED_TRACE(cut);
      prog.write("save/SAVE05.DAT", good.substr(0, cut));
      dialogs.clear();
      EXPECT_FALSE(game_load("SAVE05.DAT"));
      EXPECT_EQ(box_texts(), std::vector<std::string>{"ロードに失敗しました。"});
      EXPECT_TRUE(untouched());
    }
  }
  // A member count too large for the file.
  std::string big = good;
  // Block 18 is the air formation table, so its start is also that of the first record, af[0][0].
  const std::size_t af_at = [&] {
    std::size_t a = 0;
    for (int k = 0; k < 18; ++k) a += blocks[static_cast<std::size_t>(k)].size();
    return a;
  }();
  // Low byte first, FF 7F makes the count 32767, where the file holds two members for this
  // formation.
  big[af_at + offsetof(AF_DATA, member_count)] = static_cast<char>(0xFF);
  big[af_at + offsetof(AF_DATA, member_count) + 1] = static_cast<char>(0x7F);
  prog.write("save/SAVE05.DAT", big);
  EXPECT_FALSE(game_load("SAVE05.DAT"));
  EXPECT_TRUE(untouched());
  // A file cut inside the fire counters loads.
  std::size_t upto_counters = 0;
  // Adds up blocks 0 to 26, so the file ends ten bytes into block 27. The load succeeds and the
  // turn goes from 99 to the saved 0.
  for (int k = 0; k < 27; ++k) upto_counters += blocks[static_cast<std::size_t>(k)].size();
  prog.write("save/SAVE05.DAT", good.substr(0, upto_counters + 10));
  EXPECT_TRUE(game_load("SAVE05.DAT"));
  EXPECT_EQ(+c.date.turn, 0);
}

// Lists as the game builds them: a Japanese fleet and base, an Allied base
// and submarine fleet, the Allied ships under the same indices as the
// Japanese ones (each side's lists run through its own links).
void campaign_with_lists() {
  for (int side = 0; side < SIDES; ++side) {
    fx::ship_class(side, 1, TYPE_DESTROYER, 30);
    fx::ship_class(side, 2, TYPE_BATTLESHIP, 80);
    fx::subm_class(side, 0, 20);
  }
  fx::fleet(0, 2);
  fx::base(5, 0, "呉");
  fx::base(6, 1, "真珠湾");
  fx::subfleet(1, 1);
  for (int s : {3, 7, 9, 10, 11}) fx::ship(0, s, KIND_WARSHIP, s == 7 ? 2 : 1);
  for (int s : {3, 7}) fx::ship(1, s, KIND_WARSHIP, 1);
  for (int s : {20, 21}) fx::ship(1, s, KIND_SUBMARINE, 0);
  // Insertion sets the order: ship 7, the battleship, goes ahead of destroyers 3 and 9 although it
  // is inserted between them. The expected lists below depend on this.
  for (int s : {3, 7, 9}) tf_ins(2, s, 0);  // 7, 3, 9
  for (int s : {10, 11}) bs_ins(5, s, 0);
  for (int s : {7, 3}) bs_ins(6, s, 1);  // 3, 7
  for (int s : {21, 20}) sf_ins(1, s, 1);  // 20, 21
}

// A list that leaves the tables, loops or shares a ship refuses the save
// before anything is taken; the lists the game builds load as they were.
TEST_F(SaveGame, BrokenShipListsRefuseTheSave) {
  CampaignState& c = campaign();
  campaign_with_lists();
  ASSERT_EQ(list_ships(c.tf[0][2].list_head[KIND_WARSHIP], 0), (std::vector<int>{7, 3, 9}));
  // Kept on the heap because the tables are large. The copy holds the tables alone, so assigning
  // it back through the base class leaves the rest of the campaign state as it is.
  const std::unique_ptr<CampaignTables> good(new CampaignTables(c));
  // The damages rely on the lists built above. Ship 9 ends the fleet list 7, 3, 9, so pointing it
  // at 7 closes a loop, while pointing it at 10 runs into the list of base 5 and makes ship 10
  // reachable from two heads.
  const struct {
    const char* what;
    void (*damage)(CampaignState&);
  } cases[] = {
      {"fleet list looping back to its head", [](CampaignState& t) { t.link[0][9].next = 7; }},
      {"Allied base list looping on its second ship", [](CampaignState& t) { t.link[1][7].next = 7; }},
      {"link past the last ship", [](CampaignState& t) { t.link[0][3].next = SHIP_MAX; }},
      {"link below -1", [](CampaignState& t) { t.link[1][20].next = -2; }},
      {"fleet head past the last ship", [](CampaignState& t) { t.tf[0][2].list_head[KIND_CARRIER] = SHIP_MAX; }},
      {"submarine fleet head below -1", [](CampaignState& t) { t.sf[1][1].list_head = -5; }},
      {"base head inside a fleet's list", [](CampaignState& t) { t.base[5].list_head[KIND_CARRIER] = 3; }},
      {"fleet list running into a base's", [](CampaignState& t) { t.link[0][9].next = 10; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    static_cast<CampaignTables&>(c) = *good;
    k.damage(c);
    // Written straight from the blocks of the damaged tables; the good tables are then put back,
    // so the damage exists only in the file.
    prog.write("save/SAVE06.DAT", join(save_blocks_build(253)));
    static_cast<CampaignTables&>(c) = *good;
    c.date.turn = 99;  // the running campaign
    const std::unique_ptr<CampaignTables> before(new CampaignTables(c));
    dialogs.clear();
    EXPECT_FALSE(game_load("SAVE06.DAT"));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"ロードに失敗しました。"});
    EXPECT_EQ(std::memcmp(before.get(), static_cast<const CampaignTables*>(&c), sizeof(CampaignTables)), 0);
  }

  static_cast<CampaignTables&>(c) = *good;
  ASSERT_TRUE(game_save("SAVE06.DAT"));
  // Emptied first, so the lists checked below must have come from the file.
  fx::empty_campaign();
  ASSERT_TRUE(game_load("SAVE06.DAT"));
  EXPECT_EQ(list_ships(c.tf[0][2].list_head[KIND_WARSHIP], 0), (std::vector<int>{7, 3, 9}));
  EXPECT_EQ(list_ships(c.base[5].list_head[KIND_WARSHIP], 0), (std::vector<int>{10, 11}));
  EXPECT_EQ(list_ships(c.base[6].list_head[KIND_WARSHIP], 1), (std::vector<int>{3, 7}));
  EXPECT_EQ(list_ships(c.sf[1][1].list_head, 1), (std::vector<int>{20, 21}));
}

// Kills a saving child process at several blocks and checks that the slot still holds the earlier
// save, byte for byte.
TEST_F(SaveGame, KilledSaveLeavesTheOldSlotLoadable) {
  campaign().date.turn = 11;
  // The save folder is synced after the rename, so the new name is on the disk.
  const std::uint64_t synced = platform::folder_sync_count();
  ASSERT_TRUE(game_save("SAVE07.DAT"));
  EXPECT_EQ(platform::folder_sync_count(), synced + 1);
  const std::string old = prog.read("save/SAVE07.DAT");
  // The child inherits turn 12, so a slot that still loads with turn 11 proves that nothing of its
  // save got through.
  campaign().date.turn = 12;
  // Steps of four give blocks 0, 4 and so on up to 28, which takes in the first and the last of
  // the 29.
  for (int k = 0; k < 29; k += 4) {
    SCOPED_TRACE(k);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      save_block_hook_set([k](int block) {
        // SIGKILL cannot be caught, so no cleanup runs in the child, much as in a sudden loss of
        // the program.
        if (block == k) kill(getpid(), SIGKILL);
      });
      game_save("SAVE07.DAT");
      // Reached only if the hook did not fire. It keeps the child from going on with the parent's
      // tests, and the normal exit then fails the signal check below.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(prog.read("save/SAVE07.DAT"), old);
  }
  ASSERT_TRUE(game_load("SAVE07.DAT"));
  EXPECT_EQ(+campaign().date.turn, 11);
}

TEST_F(SaveGame, DataSheetsBehindUnusedRowsAreKept) {
  CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s) {
    for (auto& d : c.ship_doc[s]) d.used = -1;
    for (auto& d : c.subm_doc[s]) d.used = -1;
  }
  // Side 0: classes 0, 1 and the merchant class 60; side 1: class 0 only.
  for (int cls : {0, 1, 60}) {
    c.ship_doc[0][cls].used = 0;
    std::snprintf(c.ship_doc[0][cls].name, sizeof c.ship_doc[0][cls].name, "class %d", cls);
  }
  c.ship_doc[1][0].used = 0;
  scn_kept().ship_doc_count[0] = 3;
  scn_kept().ship_doc_count[1] = 1;
  ASSERT_TRUE(game_save("SAVE04.DAT"));
  // Rows are written up to the last used class, not by the number of used ones: classes 0 to 60
  // make 61 rows although only three are in use.
  const std::size_t rows_written = 61 + 1;  // side 0 up to class 60, side 1 class 0
  EXPECT_EQ(prog.read("save/SAVE04.DAT").size(), 1048623u + rows_written * sizeof(CLASS_DOC));

  // Resets every row to a used value other than -1, so the -1 checked below has to be set by the
  // load.
  for (int s = 0; s < SIDES; ++s)
    for (auto& d : c.ship_doc[s]) d = CLASS_DOC{};
  scn_kept() = SCN_KEPT{};
  ASSERT_TRUE(game_load("SAVE04.DAT"));
  EXPECT_STREQ(c.ship_doc[0][60].name, "class 60");
  EXPECT_EQ(+c.ship_doc[0][60].used, 0);
  // Classes 2 and 59 lie in gaps between used rows and come from the file; 61 and 89 lie behind
  // the last written row, so the load must mark them unused itself.
  for (int cls : {2, 59, 61, 89}) EXPECT_EQ(+c.ship_doc[0][cls].used, -1) << cls;
  EXPECT_EQ(+c.ship_doc[1][1].used, -1);
  EXPECT_EQ(scn_kept().ship_doc_count[0], 3);
  EXPECT_EQ(scn_kept().ship_doc_count[1], 1);
}

// Tests both edges of the range: 13 is the highest kind kept, while 14 and -1 each become 13 and
// lose their amount.
TEST_F(SaveGame, ShipRecordCheckRepairsCargoKinds) {
  SHIP_DATA& s = campaign().ship[1][9];
  s.set_cargo_kind(13);
  s.cargo = 5;
  s.out_goods = 14;
  s.out_amount = 3;
  s.ret_goods = -1;
  s.ret_amount = 4;
  ship_rec_check();
  EXPECT_EQ(s.get_cargo_kind(), 13u);
  EXPECT_EQ(+s.cargo, 5);  // 13 is a kind: kept
  EXPECT_EQ(+s.out_goods, 13);
  EXPECT_EQ(+s.out_amount, 0);
  EXPECT_EQ(+s.ret_goods, 13);
  EXPECT_EQ(+s.ret_amount, 0);
}

}  // namespace
