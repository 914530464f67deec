// The reset before a new campaign, and the music switch that bgm_play
// follows.
#include <gtest/gtest.h>

#include <cstring>

#include "air_inning.h"
#include "bgm.h"
#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "game_reset.h"
#include "land_trans.h"
#include "map_view.h"
#include "options.h"
#include "phase_clock.h"
#include "platform_snd/fake_audio.h"
#include "platform_snd/sound_fixture.h"
#include "res_path.h"
#include "save_game.h"
#include "scn_load.h"
#include "sighting.h"
#include "sighting_save.h"
#include "sound_mgr.h"
#include "support/temp_program.h"

namespace {

// Leaves something of a campaign in every piece of state the reset covers.
void play_a_little() {
  // A check in the reset test proves something only if the value left here differs from the one it
  // expects: turn 40 must come back as 0, and a field left out here could pass without being
  // reset.
  CampaignState& c = campaign();
  c.date.turn = 40;
  c.base[3].troops[0] = 9;
  c.level.fog = 0;
  // These two go the other way: the test expects 2 and 0 to survive the reset.
  c.env.speed = 2;
  c.env.reports = 0;
  c.members.alloc(3);
  SIGHT_SAVE s{};
  s.tf[1] = 0x11;
  s.af[0][1] = 0x8000u;
  s.sf[0] = 2;
  sight_save_set(s);
  bs_seen_mask[4] = 0xFF;
  diplo_gain_set(7);
  turn_event_count().Add(2, 3);
  occupy_event_count().Add(1, 1);
  diplo_event_count().Add(0, 2);
  ClsGroundTransList().AddNew(5);
  // A cleared entry of this table is -1, not 0, so zero-filling the table would not pass the
  // check.
  af_intercept_tbl[1][3] = 12;
  std::strcpy(scn_kept().ac_doc, "ac.dat");
  g_map_zoom = 1;
  g_map_place_names = 1;
  g_map_weather_shown = 1;
  g_map_org_x = 500;
  g_map_zoom_org_y = 40;
  start_bonus_set(0, 50);
  start_bonus_set(1, 100);
  ending_file_set("SCENARIO/SC_00_E.CTF");
  // The reset leaves run_stopped at 1 and run_budget at 0, so the run flag is dirtied with 0 here,
  // unlike the flags set to 1 below.
  run_stopped = 0;
  run_budget = -1;
  phase_busy = 1;
  game_ended = 1;
  just_loaded = 1;
  ceasefire_seen = 3;
  unsaved_run = 1;
  end_code = 4;
}

TEST(GameReset, ANewCampaignStartsAsAfterAProgramStart) {
  play_a_little();
  game_state_reset();
  const CampaignState& c = campaign();
  EXPECT_EQ(+c.date.turn, 0);
  EXPECT_EQ(+c.base[3].troops[0], 0);
  EXPECT_EQ(c.members.live(), 0u);
  const LEVEL_DATA def = level_data_defaults();
  // Comparing the whole struct covers the level fields that play_a_little does not touch as well.
  EXPECT_EQ(std::memcmp(&c.level, &def, sizeof def), 0);
  // The settings are the player's for the whole run.
  EXPECT_EQ(+c.env.speed, 2);
  EXPECT_EQ(+c.env.reports, 0);
  SIGHT_SAVE s{};
  sight_save_get(&s);
  const SIGHT_SAVE none{};
  EXPECT_EQ(std::memcmp(&s, &none, sizeof s), 0);
  for (u16 w : bs_seen_mask) EXPECT_EQ(w, 0);
  EXPECT_EQ(diplo_gain(), 0);
  for (int k = 0; k < turn_event_count().Size(); ++k) EXPECT_EQ(turn_event_count().Count(k), 0);
  for (int k = 0; k < occupy_event_count().Size(); ++k) EXPECT_EQ(occupy_event_count().Count(k), 0);
  for (int k = 0; k < diplo_event_count().Size(); ++k) EXPECT_EQ(diplo_event_count().Count(k), 0);
  EXPECT_EQ(ClsGroundTransList().Count(), 0);
  EXPECT_EQ(af_intercept_tbl[1][3], -1);
  EXPECT_EQ(scn_kept().ac_doc[0], 0);
  EXPECT_EQ(g_map_zoom, 0);
  EXPECT_EQ(g_map_place_names, 0);
  EXPECT_EQ(g_map_weather_shown, 0);
  EXPECT_EQ(g_map_org_x, 0);
  EXPECT_EQ(g_map_zoom_org_y, 0);
  EXPECT_EQ(start_bonus_get(0), 0);
  EXPECT_EQ(start_bonus_get(1), 0);
  EXPECT_STREQ(ending_file_get(), "");
  EXPECT_EQ(run_stopped, 1);
  EXPECT_EQ(run_budget, 0);
  EXPECT_EQ(phase_busy, 0);
  EXPECT_EQ(game_ended, 0);
  EXPECT_EQ(just_loaded, 0);
  EXPECT_EQ(ceasefire_seen, 0);
  EXPECT_EQ(unsaved_run, 0);
  EXPECT_EQ(end_code, -1);
  // The reset keeps the settings, so the test puts the defaults back itself; otherwise speed 2 and
  // reports 0 would carry over into later tests of the same process.
  campaign().env = env_setting_defaults();
}

TEST(GameReset, TheEndingFileKeepsAtMostItsField) {
  // The name has 37 characters and the first 24 are kept, cut in the middle of the tail after
  // "-and".
  ending_file_set("SCENARIO/SC_00_E.CTF-and-far-too-long");
  EXPECT_STREQ(ending_file_get(), "SCENARIO/SC_00_E.CTF-and");
  ending_file_set("");
}

// ---- the music switch --------------------------------------------------------------

const HWND kMain = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x51000007));

class BgmTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    prog_folder_init();
    second_folder_init();
    prog_.write("wave/bgm01.wav", testsupport::level_wave(1000, 8));
    prog_.write("wave/bgm02.wav", testsupport::level_wave(2000, 8));
    // If this fails, the test body is skipped but TearDown still runs, so Release also follows a
    // failed Init.
    ASSERT_TRUE(g_sound_mgr.Init(kMain));
    // The test's first bgm_play relies on the music switch being on in these defaults.
    campaign().env = env_setting_defaults();
  }
  void TearDown() override {
    g_sound_mgr.Release();
    campaign().env = env_setting_defaults();
    SoundTest::TearDown();
    // The folder paths are globals and outlive the fixture, so they are emptied before prog_ is
    // destroyed.
    g_prog_folder[0] = 0;
    g_second_folder[0] = 0;
  }
  testsupport::TempProgram prog_;
};

TEST_F(BgmTest, PlaysOnlyWhileTheMusicSwitchIsOn) {
  bgm_play(1);
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), 1);
  // Number 0 is reported as 0, which is distinct from the -1 of stopped music.
  bgm_play(0);
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), 0);
  campaign().env.music = 0;
  bgm_play(1);  // the switch is off: the music stops instead
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
  campaign().env.music = 1;
  // Music has to be playing again first, or the -1 left from the switched-off call would satisfy
  // the last check without bgm_stop doing anything.
  bgm_play(1);
  bgm_stop();
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
}

}  // namespace
