// The play harness itself: a script that meets every dialog ends the
// program with exit code 0; a dialog nothing meets, an internal error box
// and a stand-in each fail the run, which then ends at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/frontend.h"
#include "play_scripts.h"
#include "stub_calls.h"
#include "support/play_harness.h"

namespace {

bool has_failure(const play::RunResult& r, const std::string& part) {
  for (const auto& f : r.failures)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

TEST(PlayHarness, TitleToExitEndsTheProgramWithCodeZero) {
  play::Script s("start and exit");
  plays::program_start(s);
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 1);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.steps_met, r.steps);
  EXPECT_EQ(r.count(IDD_SELECTGAME), 1);
  EXPECT_FALSE(r.files.empty());
}

TEST(PlayHarness, ADialogNothingMeetsFailsWithItsTemplateAndEndsTheRun) {
  play::Script s("the scenario list left unmet");
  plays::program_start(s);
  plays::title_menu(s, "new").click(IDC_TITLE_NEW);
  s.expect(IDD_LEVEL_SEL, "not what comes");
  play::Harness h;
  const play::RunResult r = h.run(s, 1);
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(has_failure(r, "dialog " + std::to_string(IDD_SCNSEL))) << r.report();
  EXPECT_TRUE(has_failure(r, "not what comes")) << r.report();
  EXPECT_NE(r.exit_code, 0);
}

// A failure on the main screen ends the campaign without an end code: the
// program quits from there, with no ending page (there is none for such a
// code: its picture would be a missing file) nor any other box.
TEST(PlayHarness, AFailureOnTheMainScreenEndsTheRunWithoutAnEnding) {
  play::Script s("the fleet list left unmet");
  plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, false}).click(1113);
  play::Harness h;
  const play::RunResult r = h.run(s, 1);
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(has_failure(r, "dialog " + std::to_string(IDD_ICH03))) << r.report();
  EXPECT_EQ(r.failures.size(), 1u) << r.report();
  EXPECT_EQ(r.count(IDD_SCN_OPEN), 1) << "the opening only\n" << r.report();
  EXPECT_TRUE(r.boxes.empty()) << r.report();
}

TEST(PlayHarness, AnInternalErrorBoxAndAStandInFailTheRun) {
  struct Case {
    const char* what;
    std::function<void(HWND)> look;
    const char* failure;
  };
  const Case cases[] = {
      {"error box", [](HWND w) { MessageBoxA(w, "ship_list.cpp(314) : tf_ins() : Ship Type is Unknown\n", "x", MB_OK); },
       "internal error"},
      {"ERROR caption", [](HWND w) { MessageBoxA(w, "missing", "ERROR", MB_OK); }, "internal error"},
      {"stand-in", [](HWND) { stub_call("WindowBASE"); }, "stand-in reached: WindowBASE"},
  };
  for (const Case& c : cases) {
    play::Script s(c.what);
    plays::program_start(s);
    plays::title_menu(s, "look").look(c.look).click(IDC_TITLE_EXIT);
    s.expect(IDD_UNION, "exit?").click(IDC_UNION_YES);
    play::Harness h;
    const play::RunResult r = h.run(s, 1);
    EXPECT_TRUE(has_failure(r, c.failure)) << c.what << "\n" << r.report();
  }
}

// The one-instance rule: a program started while another holds the game's
// mutex ends at once with code 0 and opens nothing. The plays hold it in the
// scope of their process, so a game started outside (a player's, in the
// user's machine-wide scope) leaves them alone, while one in their scope
// still stops them.
TEST(PlayHarness, OneInstanceRuleHoldsInThePlaysScope) {
  struct Case {
    const char* what;
    std::string scope;  // where the other program holds the mutex
    bool runs;
  };
  const Case cases[] = {
      {"another program in the plays' scope", play::instance_scope(), false},
      {"a player's game", "", true},
  };
  for (const Case& c : cases) {
    int ready[2], quit[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(quit[1]);
      platform::set_mutex_scope(c.scope);
      HANDLE m = CreateMutexA(nullptr, FALSE, "モルベル４");
      // In the user's scope another program may hold the name already:
      // the play must go on all the same.
      const char ok = m && (GetLastError() == ERROR_SUCCESS || c.scope.empty()) ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      char x;
      if (read(quit[0], &x, 1) < 0) _exit(3);
      _exit(0);
    }
    close(ready[1]);
    close(quit[0]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1) << c.what;
    ASSERT_EQ(ok, 'y') << c.what;
    play::Script s(c.what);
    plays::program_start(s);
    plays::exit_from_title(s);
    play::Harness h;
    const play::RunResult r = h.run(s, 1);
    close(quit[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(r.exit_code, 0) << c.what;
    if (c.runs) {
      EXPECT_TRUE(r.ok()) << c.what << "\n" << r.report();
    } else {
      EXPECT_TRUE(r.dialogs.empty()) << c.what << "\n" << r.report();
      EXPECT_TRUE(has_failure(r, "the program ended before step 1")) << c.what << "\n" << r.report();
    }
  }
}

}  // namespace
