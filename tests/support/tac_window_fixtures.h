// The tactical battle window in a run without a player: the pictures of
// the game folder copied into the test's program folder, the points of its
// buttons, and a responder that starts a battle (pause off) and skips it.
//
//   tacwin::copy_pictures(prog);           // tactics/ of the game folder
//   tacwin::respond_skip();                // the next battle window skips
//   tac_game_run(owner, &launch);
#pragma once

#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "temp_program.h"

namespace tacwin {

// The pictures the battle window loads (layout, buttons, hexes, effects,
// sprites), from the build's game folder.
inline void copy_pictures(const testsupport::TempProgram& prog) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(MORVEL_GAME_DIR) / "tactics";
  const fs::path to = fs::path(prog.dir()) / "tactics";
  testsupport::copy_game_folders(prog.dir(), {"tactics/button", "tactics/effect", "tactics/unitbmp"});
  std::error_code ec;
  for (const char* f : {"layout.bmp", "hexBig.bmp", "hexMini_s.bmp", "hexMini_l.bmp"})
    fs::copy_file(from / f, to / f, fs::copy_options::overwrite_existing, ec);
}

// The centre of a bar button by id, in client (= screen) coordinates: the
// window is borderless at (0, 0).
struct Point {
  int x, y;
};
inline Point button_point(int id) {
  switch (id) {
    case 0: return {256, 150};
    case 1: return {360, 150};
    case 2: return {360, 182};
    case 3: return {230, 46};
    case 4: return {278, 46};
    case 5: return {326, 46};
    case 6: return {374, 46};
    case 8: return {567, 167};
    case 9: return {439, 167};
    case 10: return {471, 167};
    case 11: return {503, 167};
    case 12: return {535, 167};
    case 13: return {480, 101};
    case 14: return {476, 134};
    case 15: return {516, 134};
    case 16: return {556, 134};
    case 17: return {717, 184};
    case 18: return {801, 184};
    case 19: return {885, 184};
    case 20: return {969, 184};
    default: return {0, 0};
  }
}

inline platform::HeadlessBackend& backend() { return static_cast<platform::HeadlessBackend&>(platform::backend()); }

// A script played while the next battle window is open: each step runs
// `after_ms` after the one before it, from a timer of the window's own
// loop, so the battle's ticks run in between (scripted input all at once
// would be taken before any timer). A step may queue input or look at the
// battle.
struct Step {
  unsigned after_ms;
  std::function<void()> run;
};
inline std::vector<Step>& script_steps() {
  static std::vector<Step> steps;
  return steps;
}
inline std::size_t& script_next() {
  static std::size_t n = 0;
  return n;
}
inline DWORD& script_due() {
  static DWORD due = 0;
  return due;
}
inline void CALLBACK script_proc(HWND, UINT, UINT_PTR, DWORD) {
  std::vector<Step>& st = script_steps();
  std::size_t& n = script_next();
  while (n < st.size() && static_cast<int>(GetTickCount() - script_due()) >= 0) {
    std::function<void()> f = st[n].run;
    ++n;
    script_due() = GetTickCount() + (n < st.size() ? st[n].after_ms : 0);
    f();  // may open a question whose loop runs this timer again
  }
}
inline bool script_done() { return script_next() >= script_steps().size(); }
inline void play(std::vector<Step> steps) {
  script_steps() = std::move(steps);
  script_next() = 0;
  platform::DialogResponder r;
  r.template_id = IDD_TACTICS;
  r.on_open = [](HWND h) {
    script_due() = GetTickCount() + (script_steps().empty() ? 0 : script_steps()[0].after_ms);
    SetTimer(h, 0x5C, 33, script_proc);
  };
  platform::add_dialog_responder(std::move(r));
}

// Steps that click a bar button or a point.
inline Step press_step(int id, unsigned after = 200) {
  return {after, [id] {
            const Point p = button_point(id);
            backend().move(p.x, p.y);
            backend().click(p.x, p.y);
          }};
}
inline Step click_step(std::function<Point()> where, unsigned after = 200, int button = 0) {
  return {after, [where, button] {
            const Point p = where();
            backend().move(p.x, p.y);
            backend().click(p.x, p.y, button);
          }};
}

// The next battle window is unpaused and skipped: pause off, then the skip
// button (a campaign battle) or the interruption (a scenario, whose
// question the common dialogs answer).
inline void respond_skip() { play({press_step(3), press_step(0)}); }

}  // namespace tacwin
