// The tactical game's own flow on the headless front end: the briefing
// script and its pages, the briefing window's pixels and clicks, and the
// scenario selection with progress and the suspended game.
#include <cstring>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "support/dialog_fixtures.h"
#include "support/shell_pictures.h"
#include "random.h"
#include "tac_fuzz.h"
#include "tac_intro.h"
#include "tac_test.h"
#include "tac_window.h"

namespace {

// ---- the script ------------------------------------------------------------------------

std::vector<std::string> n_lines(int n, const char* stem = "L") {
  // Numbered lines, "L0", "L1" and so on, so that a page shows by its text which lines it took.
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(stem + std::to_string(i));
  return v;
}

TEST(TacIntroScript, LinesAreStrippedAndLongLinesCutOnAWholeCharacter) {
  const std::string wide(300 * 2, '\0');
  std::string kana;
  for (int i = 0; i < 300; ++i) kana += "あ";  // two bytes each
  // Both CR LF and a lone LF end a line, the empty line is kept, and the line end after the last
  // text does not open a sixth line.
  const std::vector<std::string> v = tac_intro_parse("one\r\ntwo\n\nx" + kana + "\r\n" + kana);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0], "one");
  EXPECT_EQ(v[1], "two");
  EXPECT_EQ(v[2], "");
  // 1 + 2 x 300 bytes: 511 kept, ending on a whole character.
  EXPECT_EQ(v[3].size(), 511u);
  // 1 + 2 x 255 = 511, so the last whole character starts at byte 509.
  EXPECT_EQ(v[3].substr(509), "あ");
  // 600 bytes: 510 kept, the 256th character would end past 511.
  EXPECT_EQ(v[4].size(), 510u);
  (void)wide;
}

TEST(TacIntroScript, PagesByTheRules) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::size_t from;
    std::string picture;
    std::vector<std::string> text;  // "~" marks a tone-down
    bool ended;
    std::size_t next;
  };
  std::vector<std::string> forty_five = n_lines(45);
  // A page takes up to forty lines. "@wait" is consumed, so next points behind it, while "@end" is
  // not: next stays on it. "@bmp" names the picture only as the first line of a page and is plain
  // text later on.
  std::vector<Case> cases = {
      {"no wait: forty lines", forty_five, 0, "", n_lines(40), false, 40},
      {"no wait: the next forty", forty_five, 40, "", {"L40", "L41", "L42", "L43", "L44"}, false, 45},
      {"wait ends the page", {"a", "@wait", "b"}, 0, "", {"a"}, false, 2},
      {"bmp only first", {"@bmp,map", "a", "@bmp,other", "@wait"}, 0, "map", {"a", "@bmp,other"}, false, 4},
      {"end mid-page keeps the index", {"a", "@end", "b"}, 0, "", {"a"}, true, 1},
      {"two tone-downs", {"@bmp,p", "@tonedown", "@tonedown", "t"}, 0, "p", {"~", "~", "t"}, false, 4},
      {"past the end", {"a"}, 1, "", {}, false, 1},
  };
  for (const Case& c : cases) {
    const TacIntroPage p = tac_intro_page(c.lines, c.from);
    EXPECT_EQ(p.picture, c.picture) << c.name;
    std::vector<std::string> got;
    // A tone-down carries no text, so it is shown as "~" to keep its place in the order visible.
    for (const auto& l : p.lines) got.push_back(l.tonedown ? "~" : l.text);
    EXPECT_EQ(got, c.text) << c.name;
    EXPECT_EQ(p.ended, c.ended) << c.name;
    EXPECT_EQ(p.next, c.next) << c.name;
    // Lines are 18 pixels apart and a tone-down takes up a row too, so the text after two of them
    // starts at 36.
    for (std::size_t i = 0; i < p.lines.size(); ++i) EXPECT_EQ(p.lines[i].y, static_cast<int>(18 * i)) << c.name;
  }
}

// ---- the window -------------------------------------------------------------------------

// 5-bit channels of a page pixel.
struct Px {
  int r, g, b;
};
// Copies the whole page out of its bitmap for one pixel, which is slow but independent of any
// window. It works only while the briefing is open, as the bitmap is gone after that.
Px page_pixel(int x, int y) {
  HBITMAP page = tac_intro_page_bitmap();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 1024;
  // A negative height asks for the rows from the top down; otherwise y would count from the
  // bottom.
  bi.bmiHeader.biHeight = -768;
  bi.bmiHeader.biPlanes = 1;
  // 16 bits with BI_RGB means five bits each for red, green and blue, with red in bits 10 to 14,
  // which fixes the shifts below.
  bi.bmiHeader.biBitCount = 16;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint16_t> bits(1024 * 768);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, page, 0, 768, bits.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  const unsigned v = bits[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)];
  return {static_cast<int>((v >> 10) & 31), static_cast<int>((v >> 5) & 31), static_cast<int>(v & 31)};
}
// One tone-down leaves 60 percent, rounded down at each step. Applied twice, 31 gives 18 and then
// 10, which differs from a single step of 36 percent (11).
int tone(int c5) { return c5 * 60 / 100; }

class TacIntroWindow : public TacTest {
 protected:
  void SetUp() override {
    TacTest::SetUp();
    platform::install_headless();
    // With no user present, a dialog is worked by its responder, and one that stays open is
    // recorded as a failure for TearDown to find.
    platform::set_dialogs_interactive(false);
    platform::dialog_failures_clear();
    // The full-size background, in 5-bit channels 4, 8, 12. The smaller chart below becomes 31,
    // 16, 8, so the two can be told apart in any channel.
    picture("tactics/scnmap/scn/999.bmp", 1024, 768, 0x204060);
    picture("tactics/scnmap/scn/chart.bmp", 400, 300, 0xF88040);
  }
  void TearDown() override {
    // Looked at before the window state is reset. The message after << is evaluated only on
    // failure, so front() is not called on an empty list.
    EXPECT_TRUE(platform::dialog_failures().empty()) << platform::dialog_failures().front().message;
    platform::clear_dialog_responders();
    platform::wm_reset();
    TacTest::TearDown();
  }
  // Writes a picture of one colour, so that a test can pick any pixel inside it and know the
  // value.
  void picture(const std::string& path, int w, int h, tools::Rgb c) {
    std::vector<tools::Rgb> px(static_cast<std::size_t>(w * h), c);
    const auto b = tools::bmp24_bytes(w, h, px);
    prog.write(path, std::string(b.begin(), b.end()));
  }
  // The briefing of scenario 3 with `script`; `act` runs once it is open.
  void show(const std::string& script, std::function<void(HWND)> act) {
    // The script is found by the map number: map_no 3 below reads 003.dat.
    prog.write("tactics/scnmap/scn/003.dat", script);
    platform::DialogResponder r;
    r.template_id = IDD_TACTICS;
    r.on_open = std::move(act);
    // The responder has to be registered before the call, since tac_intro_show returns only once
    // the briefing is closed.
    platform::add_dialog_responder(std::move(r));
    TAC_LAUNCH l{};
    l.map_no = 3;
    EXPECT_EQ(tac_intro_show(nullptr, &l), 1);
    EXPECT_EQ(tac_intro_page_bitmap(), nullptr);
  }
  static void left(HWND h) { SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 400)); }
};

TEST_F(TacIntroWindow, PagesTurnByClicksAndEndAfterTheEnd) {
  // The last click closes it: a briefing still open would be reported by
  // the dialog manager.
  show("@bmp,chart\r\n@tonedown\r\n@tonedown\r\n１行目\r\n@wait\r\n二頁目\r\n@end\r\n三頁目\r\n", [&](HWND h) {
    // The picture lies centred: (312, 234)-(712, 534); darkened twice.
    const Px p = page_pixel(700, 520);
    // Red 31 goes to 18 and then 10, green 16 to 9 and 5, blue 8 to 4 and 2.
    EXPECT_EQ(p.r, tone(tone(31)));
    EXPECT_EQ(p.g, tone(tone(16)));
    EXPECT_EQ(p.b, tone(tone(8)));
    // Outside it the background as it is.
    const Px b = page_pixel(10, 10);
    EXPECT_EQ(b.r, 0x20 >> 3);
    EXPECT_EQ(b.b, 0x60 >> 3);
    // The text at the picture's left + 88, top + 16, two lines down (each
    // tone-down counts as a line): white with its shadow.
    bool white = false;
    // 234 + 16 + 2 x 18 = 286, and the row is 18 pixels high. The darkened picture behind it is
    // (10, 5, 2), so a full white pixel can only come from the text.
    for (int y = 286; y < 304 && !white; ++y)
      for (int x = 400; x < 440 && !white; ++x) {
        const Px t = page_pixel(x, y);
        white = t.r == 31 && t.g == 31 && t.b == 31;
      }
    EXPECT_TRUE(white);
    EXPECT_EQ(tac_intro_index(), 5u);
    left(h);  // the second page; "@end" reached
    EXPECT_TRUE(tac_intro_ended());
    EXPECT_EQ(tac_intro_index(), 6u);
    left(h);  // closes
  });
}

TEST_F(TacIntroWindow, ARightClickSkipsAndAScriptWithoutEndClosesAfterItsLastLine) {
  int clicks = 0;
  show("a\n@wait\nb\n", [&](HWND h) {
    SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    // Counts that the window was opened at all. A right click that merely turned the page would
    // leave the briefing open, which TearDown reports.
    ++clicks;
  });
  EXPECT_EQ(clicks, 1);
  show("a\n@wait\nb\n", [&](HWND h) {
    left(h);  // page two
    // All three lines are read, yet the ended flag stays false because it stands for "@end" alone.
    // The next click must close the window all the same.
    EXPECT_EQ(tac_intro_index(), 3u);
    EXPECT_FALSE(tac_intro_ended());
    left(h);  // nothing left: closes
  });
}

TEST_F(TacIntroWindow, AMissingPictureIsNamedOnceAndThePageDrawnWithoutIt) {
  // Clears the messages of earlier steps, as the boxes are counted below.
  platform::message_box_log_clear();
  // Both pages ask for the same missing picture, so naming it on each page would give a count of
  // 2.
  show("@bmp,gone\nx\n@wait\n@bmp,gone\ny\n", [&](HWND h) {
    const Px b = page_pixel(512, 384);
    EXPECT_EQ(b.r, 0x20 >> 3);  // background where the picture would be
    left(h);
    left(h);
  });
  int named = 0;
  for (const auto& m : platform::message_box_log()) named += m.text.find("gone.bmp") != std::string::npos;
  EXPECT_EQ(named, 1);
}

TEST_F(TacIntroWindow, AScenarioWithoutAScriptHasNoBriefing) {
  TAC_LAUNCH l{};
  // No 009.dat exists, so no window opens and no responder is needed.
  l.map_no = 9;
  EXPECT_EQ(tac_intro_show(nullptr, &l), 0);
}

// ---- the selection ----------------------------------------------------------------------

class TacSelection : public TacTest {
 protected:
  void SetUp() override {
    TacTest::SetUp();
    platform::install_headless();
    platform::set_dialogs_interactive(false);
    platform::dialog_failures_clear();
    // Stands in for the shared dialogs and keeps their texts, which the test of the broken file
    // reads.
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
    testsupport::install_shell_pictures(prog);
  }
  void TearDown() override {
    EXPECT_TRUE(platform::dialog_failures().empty()) << platform::dialog_failures().front().message;
    dialogs_.reset();
    platform::clear_dialog_responders();
    platform::wm_reset();
    TacTest::TearDown();
  }
  void maps(int n) {
    for (int i = 0; i < n; ++i) {
      // File number and scenario number are the same here, so in the sorted list row i is scenario
      // i.
      auto m = tacfx::sea_map(0, i);
      std::snprintf(m->header.title, sizeof m->header.title, "SCN %d", i);
      std::snprintf(m->header.desc[0], sizeof m->header.desc[0], "first line %d", i);
      tacfx::write_map(prog, "tactics/scnmap/", i, *m);
    }
  }
  // The selection with `act` on it once open.
  INT_PTR select(std::function<void(HWND)> act, int* scn, int* resume) {
    // Registers the responder and then runs the selection, which blocks until `act` has closed it
    // with a button.
    platform::DialogResponder r;
    r.template_id = IDD_SCNSEL;
    r.on_open = std::move(act);
    platform::add_dialog_responder(std::move(r));
    return WindowTacScnSel(nullptr, scn, resume);
  }
  static int rows(HWND h) { return static_cast<int>(SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_GETCOUNT, 0, 0)); }
  // Sends the command that a click on the button would send, without needing the button to be
  // enabled or drawn.
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
};

TEST_F(TacSelection, TheProgressUnlocksOneScenarioAfterAnother) {
  maps(3);
  struct Case {
    int progress;  // -1: no progress file
    int rows;
  };
  // The rows are progress + 1, limited by the maps there are: 16 still gives 3. The case without a
  // file must come first, as the later ones write it and leave it there.
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{16, 3}}) {
    if (c.progress >= 0) prog.write("tactics/system.dat", std::string(1, static_cast<char>(c.progress)));
    // The start values are ones the selection does not return, so a result left unwritten is
    // noticed.
    int seen = -1, scn = -5, resume = -5;
    const INT_PTR r = select(
        [&](HWND h) {
          seen = rows(h);
          // Chooses the last open row, so the returned number shows that the newly unlocked
          // scenario can be played.
          SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, static_cast<WPARAM>(seen - 1), 0);
          press(h, IDOK);
        },
        &scn, &resume);
    EXPECT_EQ(seen, c.rows) << c.progress;
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(scn, c.rows - 1);
    EXPECT_EQ(resume, 0);
  }
}

TEST_F(TacSelection, ResumeIsEnabledOnlyWithASuspendFileAndResumesItsScenario) {
  maps(3);
  // Progress 2 opens all three scenarios, so scenario 2 is not held back by the unlocking.
  prog.write("tactics/system.dat", std::string(1, '\2'));
  int scn = -5, resume = -5;
  select(
      [&](HWND h) {
        HWND b = GetDlgItem(h, IDC_SCN_RESUME);
        EXPECT_NE(GetWindowLongA(b, GWL_STYLE) & WS_VISIBLE, 0);
        // Without a suspended game the button is there but cannot be used.
        EXPECT_FALSE(IsWindowEnabled(b));
        // Drawn from its strip as OK and Cancel are, not as a plain grey button.
        EXPECT_EQ(GetWindowLongA(b, GWL_STYLE) & 0xF, BS_OWNERDRAW);
        EXPECT_EQ(GetWindowLongA(GetDlgItem(h, IDOK), GWL_STYLE) & 0xF, BS_OWNERDRAW);
        press(h, IDCANCEL);
      },
      &scn, &resume);
  EXPECT_EQ(scn, -1);
  // A battle of scenario 2 suspended.
  auto m = tacfx::scenario7_map();
  // The map is made scenario 2 both in its header and by its file name, so that it differs from
  // the selected row 0.
  m->header.scn_no = 2;
  tacfx::write_map(prog, "tactics/scnmap/", 2, *m);
  TAC_LAUNCH l{};
  l.map_no = 2;
  ASSERT_TRUE(tac_setup(l)) << tac_setup_error();
  ASSERT_TRUE(tac_suspend_save());
  // Clears the session, so the scenario number must come from the suspend file and not from the
  // battle still in memory.
  tac_session_reset();
  const INT_PTR r = select(
      [&](HWND h) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_SCN_RESUME)));
        // Row 0 is selected; the suspended scenario is 2.
        press(h, IDC_SCN_RESUME);
      },
      &scn, &resume);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(scn, 2);
  EXPECT_EQ(resume, 1);
  // A broken file is refused with its reason and the list stays.
  prog.write("save/000.dat", "short");
  select(
      [&](HWND h) {
        press(h, IDC_SCN_RESUME);
        // The refusal may not close the selection; the player can still choose a scenario or
        // cancel.
        EXPECT_TRUE(IsWindow(h));
        press(h, IDCANCEL);
      },
      &scn, &resume);
  EXPECT_EQ(scn, -1);
  ASSERT_FALSE(dialogs_->texts().empty());
  EXPECT_NE(dialogs_->texts().back().find("save/000.dat"), std::string::npos) << dialogs_->texts().back();
}

TEST_F(TacSelection, WithoutMapsItSaysSoAndReturnsNothing) {
  platform::message_box_log_clear();
  int scn = -5, resume = -5;
  // The call must return without opening the dialog, as no responder is registered for it. The one
  // box in the log is all the user gets.
  EXPECT_EQ(WindowTacScnSel(nullptr, &scn, &resume), 0);
  EXPECT_EQ(scn, -1);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "シナリオが見つかりません");
}

}  // namespace

namespace {

TEST(TacIntroScript, MutatedScriptsAlwaysTurnTheirPagesToAnEnd) {
  // Contains each command once or twice and a line longer than the 511 bytes that are kept, so
  // random changes hit the cutting as well as the commands.
  const std::string base = "@bmp,001t\r\nline\r\n@tonedown\r\n@wait\r\n@bmp,x\r\n" + std::string(700, 'a') + "\r\n@end\r\n";
  kv::srand(29);
  for (int round = 0; round < 200; ++round) {
    std::string s = base;
    for (int k = 0; k < 12; ++k) s[static_cast<std::size_t>(kv::rand()) % s.size()] = static_cast<char>(kv::rand());
    // Every third round is also cut, possibly to nothing.
    if (round % 3 == 0) s.resize(static_cast<std::size_t>(kv::rand()) % (s.size() + 1));
    // Unlike the file readers, the script has no invalid form, so 1 is demanded for every
    // mutation.
    EXPECT_EQ(tac_fuzz_one(6, reinterpret_cast<const std::uint8_t*>(s.data()), s.size()), 1) << round;
  }
}

}  // namespace
