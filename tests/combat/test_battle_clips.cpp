// Clip tables and picks, the sinking reports and the launch records.
#include <gtest/gtest.h>

#include <cstring>

#include "battle_clips.h"
#include "battle_fixtures.h"
#include "battle_launch.h"
#include "platform/host.h"
#include "random.h"

namespace {

TEST(BattleClips, SbAnimeKindsPickTheirColumn) {
  struct Case {
    int kind, index;
    const char* clip;
  };
  // The kind chooses a column and the index a row, and related kinds share a column name over
  // different rows: FIRE is kind 2 for row 4 and kind 7 for row 16. A null stands for an empty
  // cell, a kind without a column such as 0 or 14, or an index such as -1 or 34.
  const Case cases[] = {
      {1, 0, "ZEROSEN_BLAST_1"},      {1, 17, "AVENGER_BLAST_1"},    {1, 19, nullptr},
      {2, 4, "YAMATO_FIRE_1"},        {7, 16, "IOWA_FIRE_1"},        {13, 29, "I_400_GYORAI_1"},
      {3, 12, "YORKTOWN_BLAS_1"},     {8, 9, "TRANS_BLAST_1"},       {15, 30, "GATO_BAKUDEN_HIT_1"},
      {4, 6, "AOBA_BOMBNOHIT_1"},     {9, 19, "INDIANA_BOMBNOHIT_1"}, {12, 29, "I_400_BAKUDEN_1"},
      {5, 4, nullptr},                {10, 16, nullptr},             {6, 10, "TANKER_GYORAIHIT_1"},
      {11, 26, "INDIANA_GYORAIHIT_1"}, {6, 31, nullptr},             {0, 0, nullptr},
      {14, 4, nullptr},               {2, 34, nullptr},              {2, -1, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = sb_anime_clip(c.kind, c.index);
    // A missing clip is compared as a pointer and a name by its characters, since equal names need
    // not share an address.
    if (c.clip == nullptr)
      EXPECT_EQ(got, nullptr) << c.kind << " " << c.index;
    else
      EXPECT_STREQ(got, c.clip) << c.kind << " " << c.index;
  }
}

TEST(BattleClips, SbAnimeErrors) {
  // The message log is shared by the whole process, so boxes from earlier tests have to go before
  // the count is checked.
  platform::message_box_log_clear();
  int skip = 0;
  EXPECT_EQ(sb_anime(nullptr, 16, 1, 0, 0, &skip), 0);
  EXPECT_EQ(sb_anime(nullptr, 0, 0, 1, 0, &skip), 0);
  // This call also returns 0 but adds no message, which is why two entries are expected from three
  // calls.
  EXPECT_EQ(sb_anime(nullptr, 0, 1, 0, 0, &skip), 0);
  const auto& log = platform::message_box_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, " sb_anime() : PARAM ERROR !! anm_type = 16 \n");
  EXPECT_EQ(log[0].caption, "ERROR");
  EXPECT_EQ(log[1].text, "sb_anime(anm_type:0,lr:0, ud:1) : param error !!  \n");
  // None of the three failed calls may write to the caller's skip flag.
  EXPECT_EQ(skip, 0);
}

TEST(BattleClips, OtherTables) {
  // The table is flat, with six entries to a row: the first number is the column and the 6 moves
  // on to the second row.
  EXPECT_STREQ(land_clips[2 + 0], "TANK97_FIRE_1");
  EXPECT_STREQ(land_clips[4 + 6], "M4SHERMAN_BLAST_1");
  EXPECT_EQ(land_clips[1 + 6], nullptr);
  // The letter does not follow the second argument: 1 gives "a" for kind 2 but "b" for kind 4.
  EXPECT_STREQ(sally_clip(2, 1), "sally/020a");
  EXPECT_STREQ(sally_clip(2, 0), "sally/020b");
  EXPECT_STREQ(sally_clip(4, 1), "sally/045b");
  EXPECT_STREQ(sally_clip(4, 0), "sally/045a");
  EXPECT_EQ(sally_clip(3, 0), nullptr);
  EXPECT_STREQ(ac_clips[35][0], "b29_attack_1");
  EXPECT_EQ(ac_clips[36][0], nullptr);
  EXPECT_STREQ(ac_clips[10][2], "P51_BLAST_1");
}

TEST(ClipRank, DescendingFourPlacesEqualValuesBehind) {
  ClipRank r;
  clip_rank_clear(r);
  EXPECT_EQ(r.sum, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.key[i], -1);
  // After four entries the order is 2, 4, 1, 3, with key 3 behind key 1 as both have 10. The value
  // 5 finds no place, and 40 goes to the front and pushes key 3 out. The sum still counts all six
  // values, 115.
  const int adds[][2] = {{1, 10}, {2, 30}, {3, 10}, {4, 20}, {5, 5}, {6, 40}};
  for (const auto& a : adds) clip_rank_add(r, a[0], a[1]);
  EXPECT_EQ(r.sum, 115);
  const int keys[4] = {6, 2, 4, 1};
  const int values[4] = {40, 30, 20, 10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.key[i], keys[i]) << i;
    EXPECT_EQ(r.value[i], values[i]) << i;
  }
  // The fifth place is never filled by an add and keeps -1 as an end mark.
  EXPECT_EQ(r.key[4], -1);
  // Equal keys are not merged.
  clip_rank_clear(r);
  clip_rank_add(r, 7, 3);
  clip_rank_add(r, 7, 3);
  EXPECT_EQ(r.key[1], 7);
}

TEST(ClipPicks, StrikeClipOfTheMainType) {
  // The row with the largest middle number leads, here 30 against 12. Its type has no bomb clip,
  // so the result is null.
  const ClipRow zero_leads[] = {{0, 30, 2}, {2, 12, 1}};
  EXPECT_EQ(strike_clip_pick(zero_leads, 2, 0), nullptr);  // a Zero has no bomb clip
  // The leader need not be the first row: type 12 wins with 20 over 12 and 0.
  const ClipRow bombers[] = {{0, 0, 0}, {12, 20, 1}, {2, 12, 1}};
  EXPECT_STREQ(strike_clip_pick(bombers, 3, 0), "MITCHELL_BOMB_1");
  EXPECT_EQ(strike_clip_pick(bombers, 0, 0), nullptr);
}

TEST(ClipPicks, InterceptionSequence) {
  // The interceptors (side 0, Zeros) lose more than the raid (side 1, B-17s
  // on row 12): the raid's run, the interceptors' run, their most-lost
  // type shot down.
  const ClipRow jp[] = {{0, 20, 6}, {3, 4, 1}};
  const ClipRow al[] = {{12, 30, 2}};
  // Rows and row counts are both indexed by side, so they must be kept in the same order.
  const ClipRow* rows[2] = {jp, al};
  const int n[2] = {2, 1};
  const InterceptClips c = intercept_clip_pick(rows, n);
  ASSERT_EQ(c.count, 3);
  EXPECT_STREQ(c.clip[0], "Mitchell_attack_1");
  EXPECT_STREQ(c.clip[1], "ZEROSEN_ATTACK_1");
  EXPECT_STREQ(c.clip[2], "ZEROSEN_BLAST_1");
  // Equal losses: side 1 is shot down.
  const ClipRow jp2[] = {{4, 10, 2}};
  const ClipRow al2[] = {{13, 10, 2}};
  const ClipRow* rows2[2] = {jp2, al2};
  const int n2[2] = {1, 1};
  const InterceptClips d = intercept_clip_pick(rows2, n2);
  ASSERT_EQ(d.count, 3);
  // On a tie side 0 takes the winner's place: its run comes first, and the clip of a side 1
  // aircraft going down comes last.
  EXPECT_STREQ(d.clip[0], "kanko97_attack_1");
  EXPECT_STREQ(d.clip[2], "DAUN_BLAST_1");
}

// ---- sinking reports ------------------------------------------------------------

struct SinkCase {
  int side;
  int kind;   // ship kind
  int type;   // class ship type
  int level;  // report level
  const char* text;
  bool narrated;
};

TEST(SinkReport, EveryWording) {
  // Losses of side 0 are reported in the same way at the levels tried here and are not narrated.
  // For side 1 the level decides how much is told: 0 and 1 give class and name, 2 the class, 3
  // just the ship type, and 4 an empty text. An enemy submarine gets its own sentence without a
  // name.
  const SinkCase cases[] = {
      {0, KIND_SUBMARINE, TYPE_BATTLESHIP, 1, "伊号は沈没！", false},
      {0, KIND_MERCHANT, TYPE_TANKER, 2, "タンカー伊号より入電！「ワレ沈没セリ。」", false},
      {0, KIND_MERCHANT, TYPE_TRANSPORT, 1, "輸送船伊号より入電！「ワレ沈没セリ。」", false},
      {0, KIND_WARSHIP, TYPE_DESTROYER, 3, "伊号より入電！「ワレ沈没セリ。」", false},
      {1, KIND_SUBMARINE, TYPE_DESTROYER, 1, "敵潜水艦を撃沈！", true},
      {1, KIND_WARSHIP, TYPE_DESTROYER, 0, "Fletcher型駆逐艦伊号を撃沈", true},
      {1, KIND_WARSHIP, TYPE_DESTROYER, 1, "Fletcher型駆逐艦伊号を撃沈", true},
      {1, KIND_MERCHANT, TYPE_TRANSPORT, 1, "Fletcher伊号を撃沈", true},
      {1, KIND_WARSHIP, TYPE_DESTROYER, 2, "Fletcher型駆逐艦を撃沈", true},
      {1, KIND_MERCHANT, TYPE_TRANSPORT, 2, "Fletcherを撃沈", true},
      {1, KIND_WARSHIP, TYPE_DESTROYER, 3, "敵駆逐艦を撃沈", true},
      {1, KIND_MERCHANT, TYPE_TANKER, 3, "敵タンカーを撃沈", true},
      {1, KIND_WARSHIP, TYPE_DESTROYER, 4, "", false},
  };
  for (const SinkCase& c : cases) {
    fx::empty_campaign();
    // A submarine takes the submarine wording whatever its class number
    // has as ship type in the ship-class table.
    fx::ship_class(c.side, 3, c.type, 100);
    std::snprintf(campaign().ship_doc[1][3].name, sizeof campaign().ship_doc[1][3].name, "Fletcher");
    fx::ship(c.side, 40, c.kind, 3, ST_SUNK, "伊号");
    // The list is cleared first so that the ship added next is entry 0, the one the report is
    // asked for.
    sunk_list_clear(1, c.side);
    sunk_list_add(40, 1, c.side);
    campaign().level.enemy_knowledge = c.level;
    char text[160];
    // The flag starts as true, so an expected false proves that the call has written it.
    bool narrated = true;
    sink_report_text(0, 1, c.side, text, sizeof text, &narrated);
    EXPECT_STREQ(text, c.text) << c.side << " " << c.kind << " " << c.type << " " << c.level;
    EXPECT_EQ(narrated, c.narrated) << c.text;
  }
}

// ---- launch records ----------------------------------------------------------------

struct LaunchCase {
  int kind, side_a, unit_a, unit_b, attack;
  // map_lo is the lower of two neighbouring map numbers, except for kind 4, where it is the exact
  // number.
  int map_lo, map_switch, code_a, code_b;
};

TEST(TacLaunch, EveryKindByteByByte) {
  // Kind 4 takes its map number from unit_b, 77 or 30, and passes the attack value on as code_a.
  // The other kinds draw between two maps, 200 and 201 or, for kind 5, 202 and 203.
  const LaunchCase cases[] = {
      {1, 0, 7, 3, 0, 200, 1, 5, 12}, {2, 1, 4, 2, 0, 200, 1, 5, 5}, {3, 0, 1, 5, 0, 200, 1, 5, 5},
      {4, 0, 9, 77, 4, 77, 0, 4, 12}, {4, 1, 2, 30, 1, 30, 0, 1, 12}, {5, 1, 6, 8, 0, 202, 2, 12, 12},
  };
  for (const LaunchCase& c : cases) {
    TAC_LAUNCH got;
    // The record starts full of a non-zero pattern, so a byte the builder leaves unwritten shows
    // up against the zeroed expectation.
    std::memset(&got, 0xAB, sizeof got);
    kv::srand(5);
    tac_launch_build(&got, c.kind, c.side_a, c.unit_a, c.unit_b, c.attack);
    TAC_LAUNCH want;
    std::memset(&want, 0, sizeof want);
    want.kind = c.kind;
    // The same seed is set again so that the expected map number uses the same draw as the
    // builder. Kind 4 makes no draw here.
    kv::srand(5);
    want.map_no = c.kind == 4 ? c.map_lo : c.map_lo + kv::rand() % 2;
    want.map_switch = c.map_switch;
    want.force_a.side = c.side_a;
    want.force_a.unit = c.unit_a;
    want.force_a.ordinal = 0;
    want.force_a.stance = 6;
    want.force_a.attack_code = c.code_a;
    want.force_b.side = 1 - c.side_a;
    want.force_b.unit = c.unit_b;
    want.force_b.ordinal = 1;
    want.force_b.stance = 6;
    want.force_b.attack_code = c.code_b;
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "kind " << c.kind;
    // Field by field at the offsets the suspend file keeps.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&got);
    auto i32_at = [&](int off) {
      // The second force starts at offset 57, which is not a multiple of 4, so the value is copied
      // out instead of being read through an int pointer.
      std::int32_t v;
      std::memcpy(&v, bytes + off, 4);
      return v;
    };
    EXPECT_EQ(i32_at(0), c.kind);
    EXPECT_EQ(i32_at(8), c.map_switch);
    EXPECT_EQ(i32_at(12 + 0), c.side_a);
    EXPECT_EQ(i32_at(12 + 4), c.unit_a);
    EXPECT_EQ(i32_at(12 + 8), 0);  // entry direction left to the tactical game
    EXPECT_EQ(i32_at(12 + 16), 6);
    EXPECT_EQ(i32_at(12 + 20), c.code_a);
    EXPECT_EQ(i32_at(57 + 4), c.unit_b);
    EXPECT_EQ(i32_at(57 + 12), 1);
    EXPECT_EQ(i32_at(57 + 20), c.code_b);
    // Six 4-byte fields and these 21 bytes make 45 for one force, which is how the first one,
    // starting at 12, ends where the second begins at 57.
    for (int k = 0; k < 21; ++k) EXPECT_EQ(bytes[12 + 24 + k], 0);
  }
}

}  // namespace
