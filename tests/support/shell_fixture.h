// The shell's screens on the headless front end, in a program folder of the
// test's own: the shell's pictures copied there, the program and second
// folders set to it and the game state reset. Every dialog must be met: a
// dialog failure fails the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "game_reset.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "res_path.h"
#include "support/shell_pictures.h"
#include "support/temp_program.h"

namespace testsupport {

class ShellScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::set_dialogs_interactive(false);
    platform::dialog_failures_clear();
    install_shell_pictures(prog_);
    prog_folder_init();
    second_folder_init();
    game_state_reset();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::dialog_failures().empty()) << platform::dialog_failures().front().message;
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    platform::wm_reset();
  }

  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Dialog `id` answered by `act` once it is open.
  static void on(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.on_open = std::move(act);
    platform::add_dialog_responder(std::move(r));
  }

  TempProgram prog_;
};

}  // namespace testsupport
