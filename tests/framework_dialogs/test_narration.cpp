// The narrations: the table, the caller's text over the default, the clip
// and the window's timing by the clip's own length, the voice switch and a
// missing clip, and a number outside the table.

#include <cstdint>
#include <cstring>
#include <string>

#include "dlg_test_fixture.h"
#include "narration.h"
#include "res_path.h"

namespace {

using dlgtest::CommonDialogTest;

// A canonical PCM wave of `ms` milliseconds (8 kHz, 8 bits, mono).
std::string wave(int ms) {
  const std::uint32_t data = static_cast<std::uint32_t>(8 * ms);
  std::string f;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint32_t v) {
    f += static_cast<char>(v & 0xFF);
    f += static_cast<char>((v >> 8) & 0xFF);
  };
  f += "RIFF";
  u32(36 + data);
  f += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  f += "data";
  u32(data);
  f += std::string(data, '\x80');
  return f;
}

class NarrationTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    campaign().env.auto_close = 1;
    campaign().env.voice = 1;
    campaign().env.effects = 1;
    open_main_screen();
  }
  // Runs a narration that nobody answers; returns how long it stayed open
  // and what it showed.
  DWORD run(int number, const char* text, std::string* shown = nullptr, std::string* sound = nullptr) {
    platform::DialogResponder wait;
    wait.template_id = IDD_WIN_MSG;
    wait.on_open = [=](HWND h) {
      if (shown) *shown = common_dialog_text(h);
    };
    platform::add_dialog_responder(wait);
    const DWORD start = timeGetTime();
    narration(number, text, nullptr);
    (void)sound;
    return timeGetTime() - start;
  }
};

TEST_F(NarrationTest, TableHasEveryEntryWithItsClip) {
  for (int n = 0; n < kNarrationCount; ++n) {
    char clip[32];
    std::snprintf(clip, sizeof clip, "T1_%02d", n + 1);
    EXPECT_STREQ(narration_table[n].clip, clip);
    EXPECT_GT(std::strlen(narration_table[n].text), 0u);
  }
  EXPECT_STREQ(narration_table[22].text, "食糧不足です");
  EXPECT_STREQ(narration_table[0].text, "　迎撃します　");  // the blanks belong to it
  EXPECT_STREQ(narration_table[68].text, "我が軍の被害は甚大なり");
}

TEST_F(NarrationTest, CallersTextWithTheEntrysClipTimedByTheClip) {
  prog_.write("Sound/T1_23.wav", wave(2500));
  sound_available = 1;
  std::string shown;
  const DWORD took = run(22, "japanは食料不足です。", &shown);
  EXPECT_EQ(shown, "japanは食料不足です。");
  // Closed 1 s after the 2.5 s clip, not after 4 s.
  EXPECT_GT(took, 3500u);
  EXPECT_LT(took, 3900u);
  EXPECT_TRUE(platform::message_box_log().empty());
  EXPECT_EQ(sound_available, 1);

  // The default text when none is given.
  run(22, nullptr, &shown);
  EXPECT_EQ(shown, "食糧不足です");
}

TEST_F(NarrationTest, WithoutVoiceNoClipIsLookedForAndFourSecondsCount) {
  for (int voice_case = 0; voice_case < 2; ++voice_case) {
    SCOPED_TRACE(voice_case);
    // Voice switch off, or no sound device: the clip (missing) is never
    // looked for.
    campaign().env.voice = voice_case == 0 ? 0 : 1;
    sound_available = voice_case == 0 ? 1 : 0;
    const DWORD took = run(5, nullptr);
    EXPECT_GT(took, 4000u);
    EXPECT_LT(took, 4500u);
    EXPECT_TRUE(platform::message_box_log().empty());
  }
}

TEST_F(NarrationTest, MissingClipIsReportedAndClosesTheWindow) {
  sound_available = 1;
  const DWORD took = run(7, nullptr);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "T1_08.wavが見つかりません");
  EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
  EXPECT_LT(took, 1000u);
}

TEST_F(NarrationTest, ClipThatCannotPlayTurnsSoundOff) {
  prog_.write("Sound/T1_02.wav", "RIFF....not a wave");
  sound_available = 1;
  const DWORD took = run(1, nullptr);
  EXPECT_EQ(sound_available, 0);
  EXPECT_EQ(campaign().env.voice, 0);
  EXPECT_EQ(campaign().env.effects, 0);
  // It stays a plain message that closes after 4 s.
  EXPECT_GT(took, 4000u);
}

TEST_F(NarrationTest, NumberOutsideTheTableOnlyShowsTheBox) {
  for (int n : {69, -1}) {
    platform::message_box_log_clear();
    narration(n, "x", nullptr);
    ASSERT_EQ(platform::message_box_log().size(), 1u);
    EXPECT_EQ(platform::message_box_log()[0].text, "無効なナレーション番号が指定されました");
    EXPECT_EQ(platform::message_box_log()[0].caption, "ERROR");
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace
