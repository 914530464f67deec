// The rows of the save and load lists, and the difficulty presets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "options.h"
#include "save_game.h"
#include "save_slots.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"

namespace {

// Builds save files directly from blocks, so a test can choose the file name and the version
// freely, including ones the game would not write.
class SaveSlots : public ::testing::Test {
 protected:
  testsupport::TempProgram prog;
  dlgfx::CommonDialogs dialogs;
  // A save file of the running campaign with the title and turn.
  void save(const char* file, const char* title, int turn, int phase, int version = 253) {
    fx::empty_campaign();
    std::strcpy(campaign().scn_title, title);
    campaign().date.turn = static_cast<i16>(turn);
    campaign().date.phase = static_cast<u8>(phase);
    std::string bytes;
    for (const auto& b : save_blocks_build(253)) bytes.append(b.begin(), b.end());
    bytes[0] = static_cast<char>(version & 0xFF);
    bytes[1] = static_cast<char>(version >> 8);
    prog.write(std::string("save/") + file, bytes);
  }
};

// Of four files two are listed: version 250 and a name without a slot number are left out. Slot 7
// is written before slot 2, so the order of the rows must come from the slot.
TEST_F(SaveSlots, LoadListHoldsTheReadableFilesBySlot) {
  save("SAVE07.DAT", "七番", 30, 2);
  save("SAVE02.DAT", "二番", 12, 0);
  save("SAVE05.DAT", "古い", 1, 0, 250);
  save("SAVEab.DAT", "名無し", 1, 0);
  const std::vector<LS_ST> rows = set_ls_st();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(+rows[0].slot, 2);
  EXPECT_STREQ(rows[0].title, "二番");
  EXPECT_STREQ(rows[0].file, "SAVE02.DAT");
  EXPECT_EQ(+rows[1].slot, 7);
  EXPECT_EQ(+rows[1].turn, 30);
  EXPECT_EQ(+rows[1].phase, 2);
  EXPECT_EQ(+rows[1].used, 1);
}

// Here the row index is the slot number. Slot 4 has a file of version 250 and still shows as
// unused, just like slots 0 and 99, which have none.
TEST_F(SaveSlots, SaveListHasEveryOneOfTheHundredSlots) {
  save("SAVE03.DAT", "三番", 5, 1);
  save("SAVE04.DAT", "古い", 1, 0, 250);
  const std::vector<LS_ST> rows = set_ls_st2();
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(+rows[3].used, 1);
  EXPECT_STREQ(rows[3].title, "三番");
  for (int i : {0, 4, 99}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(+rows[static_cast<std::size_t>(i)].used, 0);
    EXPECT_EQ(+rows[static_cast<std::size_t>(i)].slot, i);
    EXPECT_STREQ(rows[static_cast<std::size_t>(i)].title, "未使用");
  }
  EXPECT_STREQ(rows[99].file, "SAVE99.DAT");
}

TEST_F(SaveSlots, RowTexts) {
  LS_ST row{};
  row.used = 1;
  row.slot = 4;
  std::strcpy(row.title, "開戦");
  row.turn = 7;
  row.phase = 0;
  // The nine values follow the order of struct tm: second, minute, hour, day, month from 0, year
  // from 1900. So 103 shows as 2003 and month 0 as 1.
  const i16 t[9] = {5, 9, 13, 2, 0, 103, 0, 1, 0};
  std::memcpy(row.f_time, t, sizeof t);
  std::vector<std::string> texts;
  // Each text is joined with its x position, so one comparison covers the wording, the padding and
  // the columns. Phase 0 shows as 1.
  for (const LsText& x : ls_row_texts(row)) texts.push_back(std::to_string(x.x) + "/" + x.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"7/04:", "31/開戦", "39/  7", "63/:1", "111/2003", "151/ 1", "175/ 2",
                                             "199/13", "223/09", "247/05"}));
  // The other fields stay filled, yet the ten texts drop to two, so the used mark alone decides
  // what is shown.
  row.used = 0;
  EXPECT_EQ(ls_row_texts(row).size(), 2u);
}

TEST(LevelPresets, TheThreePresets) {
  // Only these four fields differ between the presets; the values checked with constants below are
  // the same in all three.
  struct Expect {
    int class_avail, weather, fog, knowledge;
  } expect[3] = {{0, 0, 0, 1}, {1, 1, 0, 2}, {1, 1, 1, 3}};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    LEVEL_DATA l{};
    ASSERT_TRUE(level_preset(p, &l));
    EXPECT_EQ(+l.class_avail, expect[p].class_avail);
    EXPECT_EQ(+l.weather, expect[p].weather);
    EXPECT_EQ(+l.fog, expect[p].fog);
    EXPECT_EQ(+l.enemy_knowledge, expect[p].knowledge);
    EXPECT_EQ(+l.supply, 1);
    EXPECT_EQ(+l.aircrew, 1);
    EXPECT_EQ(+l.yard_list, 0);
    EXPECT_EQ(+l.class_convert, 0);
    EXPECT_EQ(+l.research, 1);
    EXPECT_EQ(+l.dev_rate, 3);
    EXPECT_EQ(+l.yard_passes, 1);
    EXPECT_EQ(+l.factory_growth, 1);
    EXPECT_EQ(+l.crew_growth, 4);
    EXPECT_EQ(+l.crew_factor1, 0);
    EXPECT_EQ(+l.crew_factor2, 0);
  }
  // Index 3 is the first one past the presets and must be refused.
  LEVEL_DATA l{};
  EXPECT_FALSE(level_preset(3, &l));
}

}  // namespace
