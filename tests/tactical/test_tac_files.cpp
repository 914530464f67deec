// Data blocks, the codecs of the tactical files and their refusals.
#include <cstdlib>
#include <functional>

#include "random.h"
#include "tac_fuzz.h"
#include "tac_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs tac_map_encode rather than copying the struct, so the tests compare and load the layout
// that the file itself has.
Bytes map_bytes(const TAC_MAP_FILE& m) {
  Bytes b;
  tac_map_encode(m, b);
  return b;
}

}  // namespace

// Walks the data blocks through one life: allocated and filled, looked up by side and number, then
// freed. After tac_data_free a lookup has to give null instead of an old pointer.
TEST_F(TacTest, BlocksHaveTheirSizesAndTemplatesComeFromTheirFiles) {
  ASSERT_EQ(tac_data_alloc(), 1);
  // The first five sizes are the parts of a map file too: 186 header, 160 installations, 36864
  // cells and 1278750 units, which is 1550 records of 825 bytes. The template blocks follow at
  // 23800, 21420 and 7140; with 200 air templates a record takes 119 bytes.
  const int totals[10] = {186, 160, 36864, 36864, 1278750, 57600, 23800, 21420, 7140, 0};
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(+tac_block_info(n).total, static_cast<unsigned>(totals[n])) << n;
    EXPECT_NE(tac_block_get(n), nullptr) << n;  // block 9 too, though empty
  }
  // An Allied template lies 100 records after the Japanese one.
  EXPECT_EQ(tac_template(TK_AIR, 1, 1), tac_template(TK_AIR, 0, 1) + 100);
  // With the last argument true the number already counts the Allied offset: 101 is the same
  // record as number 1 of side 1 without it.
  EXPECT_EQ(tac_template(TK_AIR, 1, 101, true), tac_template(TK_AIR, 1, 1));
  EXPECT_EQ(+tac_template(TK_SHIP, 1, 0)->strength, 100);
  EXPECT_EQ(+tac_template(TK_SUBM, 0, 0)->weapon[2].power, 240);
  EXPECT_EQ(tac_template(TK_MARKER, 0, 0), nullptr);
  tac_data_free();
  EXPECT_FALSE(tac_data_ready());
  EXPECT_EQ(tac_block_get(4), nullptr);
}

// One byte short of 21420 is enough for a refusal. The blocks that were set up before the bad file
// was met must go as well, so callers never find half of the data.
TEST_F(TacTest, TemplateFileOfWrongSizeFreesEverything) {
  prog.write("tactics/TacShipClas.dat", std::string(21419, '\0'));
  EXPECT_EQ(tac_data_alloc(), 0);
  EXPECT_NE(std::string(tac_data_error()).find("TacShipClas.dat"), std::string::npos);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(tac_block_get(n), nullptr);
  // A missing template file must fail in the same way as one of the wrong size.
  std::remove((prog.dir() + "tactics/TacShipClas.dat").c_str());
  EXPECT_EQ(tac_data_alloc(), 0);
}

TEST_F(TacTest, AllocationFailureShowsItsTextThenExitsNonZero) {
  // The threadsafe style runs the test binary anew for the child process, so the exit is tested
  // from a clean start. The responder and the injected failure are set inside the statement and so
  // stay in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::set_message_box_responder([](const platform::MessageBoxRecord& r) {
          // The box cannot be seen from the parent process, so the responder writes a marker to
          // stderr, and only for the exact text. The death test then looks for the marker together
          // with exit code 1; if the allocation returned, the exit(0) after it would make the test
          // fail.
          if (r.text == "メモリ又はハードディスクの領域が足りません。終了します。") std::fputs("BOX-SHOWN\n", stderr);
          return IDOK;
        });
        tac_alloc_fail_inject(3);
        tac_data_alloc();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "BOX-SHOWN");
}

// Goes from records to bytes, through the loader into the blocks, and back to bytes. A field that
// is lost or moved in either direction shows up in the last comparison.
TEST_F(TacTest, MapFileRoundTripsAndLoadsIntoTheBlocks) {
  auto m = tacfx::sea_map(1, 7);
  // Ship numbers run through both sides, the Allied ones starting at 1200, so this is ship 2 of
  // side 1.
  tacfx::map_unit(*m, 3, 0x401, 1, 40, 41, 5).slot[0].index = 1200 + 2;
  m->install[0] = TAC_INSTALL{1, 2, tac_pack(10, 11), 0};
  const Bytes b = map_bytes(*m);
  // 16 head + 186 header + 36864 cells + 160 installations + 1278750 units = 1315976.
  ASSERT_EQ(b.size(), 1315976u);
  TacFileError err;
  ASSERT_TRUE(tac_map_check(b.data(), b.size(), "x.ddm", &err)) << err.text();
  prog.write("tactics/map/007.ddm", tacfx::bytes(b));
  ASSERT_EQ(tac_data_alloc(), 1);
  // The ships have to be in their table before the map is loaded, because the loader checks the
  // class of the ship that a unit's slot names.
  ASSERT_TRUE(tac_oneship_load());
  ASSERT_TRUE(tac_map_load(nullptr, "tactics/map/007.ddm"));
  EXPECT_EQ(+tac_header()->scn_no, 7);
  EXPECT_EQ(+tac_install()[0].cell, tac_pack(10, 11));
  EXPECT_EQ(+tac_unit(3)->type, 0x401);
  // Written back out, the blocks give the same file byte for byte.
  TAC_MAP_FILE out;
  // The 16 bytes of the head are taken from the encoded file, as the four blocks copied below do
  // not hold them.
  std::memcpy(&out, b.data(), 16);
  std::memcpy(&out.header, tac_header(), sizeof out.header);
  std::memcpy(out.cell, tac_cells(), sizeof out.cell);
  std::memcpy(out.install, tac_install(), sizeof out.install);
  std::memcpy(out.unit, tac_units(), sizeof out.unit);
  // The self field is put back from the source map, so the comparison does not depend on what the
  // loaded blocks hold there.
  for (int i = 0; i < TAC_UNIT_MAX; ++i) out.unit[i].self = m->unit[i].self;
  EXPECT_EQ(map_bytes(out), b);
}

TEST_F(TacTest, BadMapsAreRefusedWithTheirReasonAndChangeNothing) {
  ASSERT_TRUE(tac_oneship_load());
  struct Case {
    const char* what;
    // One function type serves both sorts of damage: a case changes either the records before
    // encoding or the bytes after it, and ignores the other argument.
    std::function<void(TAC_MAP_FILE&, Bytes&)> spoil;
    const char* reason;
  };
  // The cuts fall exactly on the borders between parts: 16, then 16 + 186 = 202, then + 36864 =
  // 37066, then + 160 = 37226. A reader that only checked whether the next part begins would be
  // caught here.
  const Case cases[] = {
      {"cut after the head", [](TAC_MAP_FILE&, Bytes& b) { b.resize(16); }, "大きさ"},
      {"cut after the header", [](TAC_MAP_FILE&, Bytes& b) { b.resize(202); }, "大きさ"},
      {"cut after the cells", [](TAC_MAP_FILE&, Bytes& b) { b.resize(37066); }, "大きさ"},
      {"cut after the installations", [](TAC_MAP_FILE&, Bytes& b) { b.resize(37226); }, "大きさ"},
      {"a byte short", [](TAC_MAP_FILE&, Bytes& b) { b.pop_back(); }, "大きさ"},
      {"a byte long", [](TAC_MAP_FILE&, Bytes& b) { b.push_back(0); }, "大きさ"},
      {"format 99", [](TAC_MAP_FILE& m, Bytes&) { m.format = 99; }, "形式"},
      {"size index 2", [](TAC_MAP_FILE& m, Bytes&) { m.header.size_index = 2; }, "大きさの番号"},
      {"scenario 16", [](TAC_MAP_FILE& m, Bytes&) { m.header.scn_no = 16; }, "シナリオ番号"},
      {"unit off a 32 x 32 map", [](TAC_MAP_FILE& m, Bytes&) { tacfx::map_unit(m, 0, 0x202, 0, 32, 3); }, "位置"},
      {"unknown kind", [](TAC_MAP_FILE& m, Bytes&) { tacfx::map_unit(m, 1, 0x4000, 0, 3, 3); }, "種類"},
      {"facing 7", [](TAC_MAP_FILE& m, Bytes&) { tacfx::map_unit(m, 2, 0x401, 0, 3, 3, 7); }, "向き"},
      {"facing 6", [](TAC_MAP_FILE& m, Bytes&) { tacfx::map_unit(m, 2, 0x401, 0, 3, 3, 6); }, "向き"},
      {"air template 200", [](TAC_MAP_FILE& m, Bytes&) { tacfx::map_unit(m, 4, 0x200, 0, 3, 3).slot[0].index = 200; }, "機種"},
      {"Allied ship below 1200", [](TAC_MAP_FILE& m, Bytes&) { tacfx::map_unit(m, 5, 0x401, 1, 3, 3).slot[0].index = 4; }, "艦の番号"},
      {"ship of class 127", [](TAC_MAP_FILE& m, Bytes&) {
         // This changes the shared ship table, not the map, and nothing restores it within the
         // loop. Ship 30 is used by no other case, so the order of the cases does not matter.
         ship_data_get(0, 30).set_class(127);
         tacfx::map_unit(m, 6, 0x401, 0, 3, 3).slot[0].index = 30;
       }, "艦級"},
  };
  ASSERT_EQ(tac_data_alloc(), 1);
  tac_session().map.reset();
  // A sample of the unit block, four whole units of 825 bytes and most of the fifth, to show that
  // a refused map has written nothing there.
  std::vector<std::uint8_t> before(reinterpret_cast<std::uint8_t*>(tac_units()),
                                   reinterpret_cast<std::uint8_t*>(tac_units()) + 4096);
  for (const Case& c : cases) {
    auto m = tacfx::sea_map(0);
    // The dummy must not be empty, because the case "a byte short" calls pop_back on it in the
    // first pass.
    Bytes dummy(16, 0);
    // The function runs twice on purpose: record changes have to come before the encoding to reach
    // the bytes, byte changes after it to survive.
    c.spoil(*m, dummy);  // changes of the records
    Bytes b = map_bytes(*m);
    c.spoil(*m, b);  // changes of the bytes
    prog.write("tactics/map/001.ddm", tacfx::bytes(b));
    EXPECT_FALSE(tac_map_load(nullptr, "tactics/map/001.ddm")) << c.what;
    EXPECT_NE(tac_last_file_error().find(c.reason), std::string::npos) << c.what << ": " << tac_last_file_error();
    EXPECT_NE(tac_last_file_error().find("001.ddm"), std::string::npos) << c.what;
    // The header still holds the 200 from before the load. A loader that copied first and checked
    // later would leave the number of the refused file here.
    EXPECT_EQ(+tac_header()->scn_no, 200) << c.what;
    EXPECT_EQ(0, std::memcmp(before.data(), tac_units(), before.size())) << c.what;
  }
}

TEST_F(TacTest, OneShipLoadReadsAllSixFilesBeforeTouchingATable) {
  ASSERT_EQ(tac_oneship_load(), 1);
  const SHIP_DATA& s = ship_data_get(1, 10);
  EXPECT_STREQ(s.name, "AL-CA0");
  EXPECT_EQ(s.get_class(), 1u);
  EXPECT_EQ(s.get_NOW_STEP(), 0u);  // every other field 0
  EXPECT_EQ(+ship_class_get(0, 2).size, 500);
  EXPECT_EQ(+scn_kept().ship_doc_count[0], 3);  // sheets marked -1 are not counted
  EXPECT_EQ(ac_type_get(0, 5).get_crew_group(), 7u);  // unused types get bits 1-3

  const char* files[6] = {"tactics/TacOneShip.dat", "Ac_00.dat", "Ship_00.dat", "Subm_00.dat", "Shipd_00.dat", "Submd_00.dat"};
  for (const char* f : files) {
    // Each turn starts from empty tables, so nothing left by the successful load above can hide a
    // partial one.
    fx::empty_campaign();
    // Class 9 is a mark: it is lost if the loader clears or fills the ship table before it has
    // found that a file is missing.
    ship_data_get(0, 0).set_class(9);
    const std::string keep = prog.read(f);
    std::remove((prog.dir() + f).c_str());
    platform::message_box_log_clear();
    EXPECT_EQ(tac_oneship_load(), 0) << f;
    EXPECT_NE(tac_last_file_error().find(f), std::string::npos) << f;
    EXPECT_EQ(ship_data_get(0, 0).get_class(), 9u) << f;
    // A load that went through names this ship "AL-CA0", so an empty name shows that no record of
    // it arrived.
    EXPECT_EQ(+ship_data_get(1, 10).name[0], 0) << f;
    // Put back so that exactly one file is missing in each turn.
    prog.write(f, keep);
  }
}

TEST_F(TacTest, OneShipFileRefusesBadKindsAndClasses) {
  // The file holds the full table of both sides, so the test starts from a valid one and changes
  // only entry 5.
  std::vector<TAC_ONESHIP> ships(SIDES * SHIP_MAX, tacfx::oneship("", 7, 0));
  std::vector<std::uint8_t> out;
  TacFileError err;
  tac_oneship_encode(ships.data(), out);
  EXPECT_TRUE(tac_oneship_check(out.data(), out.size(), "o", &err));
  EXPECT_FALSE(tac_oneship_check(out.data(), out.size() - 1, "o", &err));
  ships[5] = tacfx::oneship("x", 4, 0);
  tac_oneship_encode(ships.data(), out);
  EXPECT_FALSE(tac_oneship_check(out.data(), out.size(), "o", &err));
  // 21420 bytes are 180 ship templates of 119 bytes, 90 for each side counted from 0, so class 90
  // is the first past the end. The 7140 bytes for submarines give 30 a side in the same way: 30 is
  // refused and 29 accepted.
  ships[5] = tacfx::oneship("x", KIND_WARSHIP, 90);
  tac_oneship_encode(ships.data(), out);
  EXPECT_FALSE(tac_oneship_check(out.data(), out.size(), "o", &err));
  ships[5] = tacfx::oneship("x", KIND_SUBMARINE, 30);
  tac_oneship_encode(ships.data(), out);
  EXPECT_FALSE(tac_oneship_check(out.data(), out.size(), "o", &err));
  ships[5] = tacfx::oneship("x", KIND_SUBMARINE, 29);
  tac_oneship_encode(ships.data(), out);
  EXPECT_TRUE(tac_oneship_check(out.data(), out.size(), "o", &err));
}

TEST_F(TacTest, ProgressFileIsOneByteAndMissingMeansZero) {
  // Set to something other than 0, so that the 0 afterwards must come from the load of the missing
  // file.
  tac_program().progress = 9;
  EXPECT_TRUE(tac_system_load());
  EXPECT_EQ(+tac_program().progress, 0);
  tac_program().progress = 5;
  ASSERT_TRUE(tac_system_save());
  EXPECT_EQ(prog.read("tactics/system.dat"), std::string(1, '\5'));
  // Saving may leave no temporary file beside the real one.
  EXPECT_FALSE(prog.exists("tactics/system.dat.tmp"));
  tac_program().progress = 0;
  EXPECT_TRUE(tac_system_load());
  EXPECT_EQ(+tac_program().progress, 5);
  // Two bytes are a wrong size, which unlike a missing file is an error, and the progress in
  // memory stays at 5.
  prog.write("tactics/system.dat", "ab");
  EXPECT_FALSE(tac_system_load());
  EXPECT_EQ(+tac_program().progress, 5);
}

TEST_F(TacTest, ScenarioListIsSortedByNumberThenFileName) {
  auto m = tacfx::sea_map(0, 3);
  std::memset(m->header.title, 'T', 24);  // a full title still ends in the entry
  // The files are written in the order 5, 9, 2 with scenario numbers 3, 1, 1. Sorting by number
  // puts 9 and 2 before 5, and the file name decides between the equal two.
  tacfx::write_map(prog, "tactics/scnmap/", 5, *m);
  m->header.scn_no = 1;
  tacfx::write_map(prog, "tactics/scnmap/", 9, *m);
  tacfx::write_map(prog, "tactics/scnmap/", 2, *m);
  int n = 0;
  TAC_SCN_ENTRY* t = set_rs_st(&n);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(t[0].file, "002.ddm");
  EXPECT_STREQ(t[1].file, "009.ddm");
  EXPECT_STREQ(t[2].file, "005.ddm");
  EXPECT_EQ(+t[2].scn_no, 3);
  EXPECT_EQ(std::strlen(t[0].title), 24u);
  EXPECT_EQ(+t[0].text[50], '\r');
  // The list is handed over to the caller, who has to release it with free.
  std::free(t);
}

TEST_F(TacTest, ReadersSurviveMutatedInput) {
  ASSERT_EQ(tac_data_alloc(), 1);
  tac_units_attach();
  ASSERT_EQ(tac_oneship_load(), 1);
  auto m = tacfx::sea_map(0);
  tacfx::map_unit(*m, 0, 0x401, 0, 3, 3).slot[0].index = 2;
  std::vector<std::uint8_t> inputs[6];
  tac_map_encode(*m, inputs[0]);
  // Inputs 0 to 5 are a map, a suspended game, the three template files and the one-ship file. The
  // unchanged form of each must be accepted, or the mutations would only exercise the first
  // refusal.
  inputs[1].assign(TAC_SUSPEND_BYTES, 0);
  inputs[2].assign(23800, 1);
  inputs[3].assign(21420, 2);
  inputs[4].assign(7140, 3);
  std::vector<TAC_ONESHIP> ships(SIDES * SHIP_MAX, tacfx::oneship("", 7, 0));
  tac_oneship_encode(ships.data(), inputs[5]);
  // A fixed seed makes a failing round come back on the next run.
  kv::srand(17);
  for (int which = 0; which < 6; ++which) {
    EXPECT_EQ(tac_fuzz_one(which, inputs[which].data(), inputs[which].size()), 1) << which;
    for (int round = 0; round < 40; ++round) {
      std::vector<std::uint8_t> b = inputs[which];
      const int cuts = kv::rand() % 3;
      // About one round in three is also cut, to a length from 0 up to the full size.
      if (cuts == 0) b.resize(static_cast<std::size_t>(kv::rand()) * 41 % (b.size() + 1));
      for (int k = 0; k < 16; ++k) {
        // Bytes of the head and the first units, where the checks look.
        const std::size_t at = which == 0 ? (k < 8 ? static_cast<std::size_t>(kv::rand() % 202)
                                                   : 37226 + static_cast<std::size_t>(kv::rand() % (825 * 4)))
                                          : static_cast<std::size_t>(kv::rand()) * 97 % b.size();
        // A cut map can end before the chosen offset, so the write is checked against the new
        // size.
        if (at < b.size()) b[at] = static_cast<std::uint8_t>(kv::rand());
      }
      // The result is ignored, since a mutated input may still be valid. What counts is that the
      // reader returns.
      tac_fuzz_one(which, b.data(), b.size());
    }
  }
}
