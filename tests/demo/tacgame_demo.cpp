// morvel_tacgame_demo: the tactical game as a player reaches it, on the SDL
// front end with the build's tactical content, written to
// <out>/<template id>_tg_*.png:
// the title menu's TACTICS with two scenarios unlocked, the briefing's
// title page and its darkened situation map, scenario 000 at its start,
// scenarios 005 and 012 at their start, and a campaign fleet battle fought
// on the tactical map with the tactical-battle switch on.
//
//   xvfb-run -a -s "-screen 0 1024x768x16" morvel_tacgame_demo <out folder>

#include <cstdio>
#include <filesystem>
#include <string>

#include "battle_openers.h"
#include "campaign_state.h"
#include "game_reset.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "random.h"
#include "res_path.h"
#include "resource_ids.h"
#include "support/dialog_fixtures.h"
#include "support/shell_pictures.h"
#include "support/tac_window_fixtures.h"
#include "support/temp_program.h"
#include "tac_forces.h"
#include "tac_game.h"
#include "tac_intro.h"
#include "tac_session.h"
#include "tac_window.h"
#include "support/screen_layout.h"
#include "title.h"

namespace fs = std::filesystem;

namespace {

std::string g_out;

// The screen as <out>/<template id>_tg_<name>.png, the layout of `window`
// measured.
void shot(const std::string& name, HWND window) { screens::picture_and_faults(g_out, window, "tg_" + name); }

void on(int id, std::function<void(HWND)> shown) {
  platform::DialogResponder r;
  r.template_id = id;
  r.on_shown = std::move(shown);
  platform::add_dialog_responder(std::move(r));
}

void pump(int ms) {
  const DWORD until = GetTickCount() + static_cast<DWORD>(ms);
  MSG m;
  while (static_cast<int>(until - GetTickCount()) > 0) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(5);
  }
}

// The next battle window: a picture at its start once it has drawn, then
// closed.
void battle_shot(const std::string& name) {
  on(IDD_TACTICS, [name](HWND h) {
    static int step;
    step = 0;
    SetTimer(h, 0x5E, 600, [](HWND w, UINT, UINT_PTR, DWORD) {
      if (step++ == 0) return;
      KillTimer(w, 0x5E);
      SendMessageA(w, WM_CLOSE, 0, 0);
    });
    pump(500);
    shot(name, h);
  });
}

void briefing(bool pictures) {
  on(IDD_TACTICS, [pictures](HWND h) {
    pump(300);
    if (!pictures) {
      SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, 0);
      return;
    }
    shot("brief_title", h);
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    pump(300);
    shot("brief_map", h);
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  });
}

}  // namespace

int main(int argc, char** argv) {
  g_out = argc > 1 ? argv[1] : ".";
  testsupport::TempProgram prog("morvel_tacgame_demo");
  platform::install_front_end();
  platform::set_dialogs_interactive(false);
  testsupport::install_shell_pictures(prog);
  prog_folder_init();
  second_folder_init();
  game_state_reset();
  dlgfx::CommonDialogs dialogs;
  tacwin::copy_pictures(prog);
  const fs::path game(MORVEL_GAME_DIR);
  std::error_code ec;
  fs::copy(game / "tactics", fs::path(prog.dir()) / "tactics",
           fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  for (const auto& e : fs::directory_iterator(game, ec))
    if (e.is_regular_file() && e.path().extension() == ".DAT")
      fs::copy_file(e.path(), fs::path(prog.dir()) / e.path().filename(), ec);
  // Two scenarios unlocked.
  prog.write("tactics/system.dat", std::string(1, '\1'));
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);

  // The title menu, TACTICS, the list, the briefing, scenario 000.
  platform::DialogResponder menu;
  menu.template_id = IDD_SELECTGAME;
  menu.on_shown = [](HWND h) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_TITLE_TACTICS, BN_CLICKED), 0); };
  platform::add_dialog_responder(menu);
  on(IDD_SCNSEL, [](HWND h) {
    pump(200);
    shot("select", h);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  briefing(true);
  battle_shot("scn000_start");
  std::printf("title pass %d\n", WindowSelectGame(main));

  // Two more scenarios at their start, their briefings skipped.
  for (int no : {5, 12}) {
    briefing(false);
    char name[32];
    std::snprintf(name, sizeof name, "scn%03d_start", no);
    battle_shot(name);
    TAC_LAUNCH l{};
    l.kind = 0;
    l.map_no = no;
    l.map_switch = 3;
    tac_game_run(main, &l);
  }

  // A campaign fleet battle with the switch on.
  campaign_forces();
  campaign().env.tactical = 1;
  kv::srand(7);
  battle_shot("campaign_battle");
  WindowBAT08(0, 1, 0);
  std::printf("battles offered %d\n", tac_launch_calls());
  DestroyWindow(main);
  return 0;
}
