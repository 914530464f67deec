// The two halves of the real-window run (scripts/realwindow) that run the
// game itself:
//
//   realwindow reference <folder>
//     plays the run's script on the headless front end through the play
//     harness and writes, at every point where the script waits for the
//     screen before its next gesture (a sync), the frame as <folder>/NNN.png
//     and, into <folder>/steps.txt, the sync's name, the window title then
//     and the input events the harness sent until the next sync, in screen
//     coordinates;
//
//   realwindow game
//     starts the program as a player does (its start-up front end: the SDL
//     window under a display) in a program folder of its own, with the main
//     screen's seed fixed as in the reference, and the game's one-instance
//     mutex in a scope of this process.
//
// rw_drive then plays steps.txt into the window by X input events and
// compares the screen with each frame.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "game_main.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "startup.h"
#include "support/play_harness.h"
#include "support/tac_window_fixtures.h"

namespace {

// One seed for both halves: the main screen reseeds with it when it opens
// and after a load.
constexpr int kSeed = 3;

// The main screen's buttons and system menu items the script uses.
constexpr int kPhaseButton = 1110;
constexpr int kSystemButton = 1118;
constexpr unsigned kMenuSave = 4014;
constexpr unsigned kMenuLoad = 4015;
constexpr unsigned kMenuInterrupt = 4019;
// How often the real window presses the tactical battle's interruption
// until its question shows.
constexpr int kTacticalRetryMs = 3000;
// The settings' tactical-battle switch: off.
constexpr int kSysTacticalOff = 1133;

platform::HeadlessBackend& headless() { return static_cast<platform::HeadlessBackend&>(platform::backend()); }

// Parts of the screen a sync leaves out of the comparison, in screen
// coordinates.
// `w` is the window of the look.
using Masks = std::function<std::vector<RECT>(HWND w)>;

// The time of saving in the rows of an open save or load list (the second
// line of a row from its year on, shell/save_slots.cpp): each run writes
// its own clock's.
std::vector<RECT> save_times(HWND) {
  std::vector<RECT> out;
  for (HWND w : platform::wm_z_order()) {
    if (platform::dialog_template_of(w) != IDD_LOADGAME || !IsWindowVisible(w)) continue;
    HWND list = GetDlgItem(w, IDC_SHELL_LIST);
    const int rows = list ? static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < rows; ++i) {
      RECT r{};
      if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR) continue;
      POINT a{r.left + 111, r.top + 18}, b{r.right, r.bottom};
      ClientToScreen(list, &a);
      ClientToScreen(list, &b);
      out.push_back(RECT{a.x, a.y, b.x, b.y});
    }
  }
  return out;
}

// `r` without `hole`: up to four rectangles.
std::vector<RECT> without(const RECT& r, const RECT& hole) {
  RECT h{};
  if (!IntersectRect(&h, &r, &hole)) return {r};
  std::vector<RECT> out;
  if (h.top > r.top) out.push_back(RECT{r.left, r.top, r.right, h.top});
  if (h.bottom < r.bottom) out.push_back(RECT{r.left, h.bottom, r.right, r.bottom});
  if (h.left > r.left) out.push_back(RECT{r.left, h.top, h.left, h.bottom});
  if (h.right < r.right) out.push_back(RECT{h.right, h.top, r.right, h.bottom});
  return out;
}

// The parts of the tactical window that its battle clock moves: the battle
// runs on the real clock in the real window from the moment it opens, so
// the map, the overview, the unit panels and the elapsed time stand where
// the clock has brought them; the bar of buttons is compared. A box on the
// window (its question) is compared whole.
std::vector<RECT> tactical_clock(HWND w) {
  const RECT parts[] = {{0, 0, 202, 200}, {512, 62, 592, 90}, {602, 0, 1024, 200}, {0, 200, 1024, 768}};
  RECT box{};
  if (platform::dialog_template_of(w) != IDD_TACTICS) GetWindowRect(w, &box);
  std::vector<RECT> out;
  for (const RECT& p : parts)
    for (const RECT& r : without(p, box)) out.push_back(r);
  return out;
}

// The syncs and the events between them.
class Recorder {
 public:
  explicit Recorder(std::string dir) : dir_(std::move(dir)), steps_(dir_ + "/steps.txt") {}
  bool ok() const { return static_cast<bool>(steps_); }

  // A look that makes a sync named `name`, with the parts `masks` names
  // left out.
  // `retry_ms`: where the window may not take the gestures yet when its
  // screen shows, the real window sends them again at this interval until
  // the next sync's screen comes.
  std::function<void(HWND)> sync(std::string name, Masks masks = nullptr, int retry_ms = 0) {
    return [this, name, masks, retry_ms](HWND w) { take(name, masks, w, retry_ms); };
  }
  // The events of the last sync, and the end.
  void finish() {
    events();
    steps_ << "end\n";
  }

 private:
  void take(const std::string& name, const Masks& masks, HWND window, int retry_ms) {
    events();
    ++count_;
    char file[16];
    std::snprintf(file, sizeof file, "%03d.png", count_);
    std::string error;
    if (!headless().dump_png(dir_ + "/" + file, &error)) std::fprintf(stderr, "realwindow: %s\n", error.c_str());
    steps_ << "sync " << file << " " << name << "\n";
    steps_ << "title " << platform::cp932_to_utf8(headless().title()) << "\n";
    if (retry_ms > 0) steps_ << "retry " << retry_ms << "\n";
    if (masks)
      for (const RECT& m : masks(window)) steps_ << "mask " << m.left << " " << m.top << " " << m.right << " " << m.bottom << "\n";
  }
  void events() {
    const auto& taken = headless().input_taken();
    for (; written_ < taken.size(); ++written_) {
      const platform::InputEvent& e = taken[written_];
      using T = platform::InputEvent::Type;
      switch (e.type) {
        case T::MouseMove: steps_ << "move " << e.x << " " << e.y << "\n"; break;
        case T::MouseDown: steps_ << "down " << e.x << " " << e.y << " " << e.button << "\n"; break;
        case T::MouseUp: steps_ << "up " << e.x << " " << e.y << " " << e.button << "\n"; break;
        case T::KeyDown: steps_ << "keydown " << e.vk << "\n"; break;
        case T::KeyUp: steps_ << "keyup " << e.vk << "\n"; break;
        case T::Close: steps_ << "close\n"; break;
        // Typed characters come from the keys in the real window; the
        // script types no text of its own.
        case T::Char: break;
        default: steps_ << "unsupported " << static_cast<int>(e.type) << "\n"; break;
      }
    }
  }

  std::string dir_;
  std::ofstream steps_;
  int count_ = 0;
  std::size_t written_ = 0;
};

// What the run brings up on its own, each met by a sync named for it and
// answered by its button or key; a screen with neither plays out, or fights
// and closes, by itself.
struct Reply {
  int dialog;
  const char* name;
  int button;
  int key = 0;
};
constexpr Reply kReplies[] = {
    {IDD_WIN_MSG, "a message", IDC_MSG_OK},
    {IDD_SONNGAI, "the damage report", IDC_SONNGAI_OK},
    {IDD_JYOUSEI, "the situation report", IDOK},
    {IDD_EVENT, "an event", IDC_EVENT_CLOSE},
    {IDD_KAI02, "a grant", IDC_KAI02_STOP},
    {IDD_OCCUPY_INFO, "the occupation report", IDC_OCCUPY_CLOSE},
    {IDD_BAT06, "a battle screen", 0},
    {IDD_BTLCOM, "the land battle's command", IDC_BTLCOM_GO},
    {IDD_OPENING, "a clip", 0},
    {IDD_AC_PLANT, "the plant screen", IDOK},
    {IDD_PIL02, "the aircrew screen", IDC_PIL_CLOSE},
    {IDD_AIR_FORMATION, "the interception order", IDC_AF_CLOSE},
    {IDD_COM46, "the interception list", IDC_COM46_STOP},
    {IDD_SHIP_BOM, "the ship target", 0, VK_ESCAPE},
    {IDD_SHIP_ATK, "the fleet's stance", IDOK},
    {IDD_BASE_BOM, "the base target", IDOK},
};

void answers(play::Script& s, Recorder& r) {
  for (const Reply& a : kReplies) {
    play::Answer& answer = s.respond(a.dialog, a.name);
    if (a.button == 0 && a.key == 0) continue;
    answer.look(r.sync(a.name));
    if (a.key != 0)
      answer.key(a.key);
    else
      answer.click(a.button);
  }
  // The loss summary's pages, each clicked away until it closes.
  play::Answer page;
  page.look(r.sync("the loss summary")).click_at(100, 100);
  s.respond(IDD_BAT09, "the loss summary")
      .repeat("the loss summary closed", [] { return !play::open(IDD_BAT09); }, page);
}

// The run: the title, a new campaign of scenario 01 through the options
// (fastest speed, no tactical battles), the settings and the opening; one
// phase; a save into slot 01 and its load from the system menu; the
// interruption; the tactical game from the title, its battle interrupted;
// the desktop's close at the title and its question: the program ends.
void script(play::Script& s, Recorder& r) {
  s.expect(IDD_OPENING, "the opening movie");  // plays out
  answers(s, r);
  s.title("the title picture").look(r.sync("the title picture")).click_at(512, 600);
  s.expect(IDD_SELECTGAME, "the title menu").look(r.sync("the title menu")).click(IDC_TITLE_NEW);
  s.expect(IDD_SCNSEL, "the scenario list")
      .look(r.sync("the scenario list"))
      .row(IDC_SHELL_LIST, 1)
      .look(r.sync("scenario 01 chosen"))
      .click(IDOK);
  s.expect(IDD_LEVEL_SEL, "the options")
      .look(r.sync("the options"))
      .click(IDC_LV_NORMAL)
      .look(r.sync("the options, the middle level"))
      .click(IDC_LV_OK);
  s.expect(IDD_SYSTEM, "the settings")
      .look(r.sync("the settings"))
      .click(kSysTacticalOff)
      .click(IDC_SYS_SPEED_FAST)
      .look(r.sync("the settings, fastest"))
      .click(IDOK);
  play::Answer page;
  page.look(r.sync("the opening's page")).click_at(320, 240);
  // The opening's first tick (100 ms) shows its title picture, whether a
  // click came before it or not: the first page is looked at after it, so
  // that the real window's click cannot fall on either side of the tick.
  s.expect(IDD_SCN_OPEN, "the opening")
      .pause(300)
      .repeat("the opening's pages", [] { return !play::open(IDD_SCN_OPEN); }, page);

  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen");
  main.look(r.sync("the main screen"))
      .click(kPhaseButton)
      .wait("the phase to end", [] { return run_stopped == 1 && phase_busy == 0; })
      .look(r.sync("the main screen after a phase"))
      .click(kSystemButton)
      .look(r.sync("the system menu"))
      .menu(kMenuSave);
  s.expect(IDD_LOADGAME, "the save list")
      .look(r.sync("the save list"))
      .row(IDC_SHELL_LIST, 1)
      .look(r.sync("slot 01 chosen"))
      .click(IDOK);
  s.expect(IDD_UNION, "save here?").look(r.sync("save here?")).click(IDC_UNION_YES);
  main.look(r.sync("the main screen, saved")).click(kSystemButton).look(r.sync("the system menu, to load")).menu(kMenuLoad);
  s.expect(IDD_LOADGAME, "the load list")
      .look(r.sync("the load list", save_times))
      .row(IDC_SHELL_LIST, 0)  // the saved slots only
      .look(r.sync("slot 01 chosen to load", save_times))
      .click(IDOK);
  s.expect(IDD_UNION, "load this?").look(r.sync("load this?", save_times)).click(IDC_UNION_YES);
  main.look(r.sync("the main screen, loaded"))
      .click(kSystemButton)
      .look(r.sync("the system menu, to interrupt"))
      .menu(kMenuInterrupt);
  s.expect(IDD_UNION, "interrupt the game?").look(r.sync("interrupt the game?")).click(IDC_UNION_YES);

  s.title("the title picture again").look(r.sync("the title picture again")).click_at(512, 600);
  s.expect(IDD_SELECTGAME, "the title menu, tactics").look(r.sync("the title menu, tactics")).click(IDC_TITLE_TACTICS);
  s.expect(IDD_SCNSEL, "the tactical scenarios")
      .look(r.sync("the tactical scenarios"))
      .row(IDC_SHELL_LIST, 0)
      .look(r.sync("the first tactical scenario chosen"))
      .click(IDOK);
  s.expect(IDD_TACTICS, "the briefing").look(r.sync("the briefing")).right_click_at(512, 384);
  const tacwin::Point stop = tacwin::button_point(0);
  s.expect(IDD_TACTICS, "the tactical battle")
      // The window shows its first frame before its first tick and takes
      // input once that tick (with the combat effects it plays, on the
      // real clock) is over: a click during an effect is lost. Here the
      // click waits for the first ticks; the real window presses the
      // button again until the question shows.
      .look(r.sync("the tactical battle", tactical_clock, kTacticalRetryMs))
      .pause(2000)
      .click_at(stop.x, stop.y);
  s.expect(IDD_UNION, "suspend the battle?").look(r.sync("suspend the battle?", tactical_clock)).click(IDC_UNION_YES);

  s.title("the title picture, to close").look(r.sync("the title picture, to close")).close_window();
  s.expect(IDD_UNION, "end the program?").look(r.sync("end the program?")).click(IDC_UNION_YES);
}

int reference(const std::string& dir) {
  Recorder r(dir);
  if (!r.ok()) {
    std::fprintf(stderr, "realwindow: cannot write %s/steps.txt\n", dir.c_str());
    return 2;
  }
  play::Script s("the real-window run");
  script(s, r);
  play::Harness h;
  play::RunOptions options;
  options.seed = kSeed;
  options.record_input = true;
  const play::RunResult result = h.run(s, options);
  r.finish();
  if (!result.ok() || result.exit_code != 0) {
    std::fprintf(stderr, "realwindow: the headless run failed (exit code %d)\n%s\n", result.exit_code,
                 result.report().c_str());
    return 1;
  }
  return 0;
}

int game() {
  // The program folder of this run: the build's game folder linked in,
  // saves and tactical files of its own.
  play::Harness folder;
  platform::set_mutex_scope(play::instance_scope());
  game_main_seed_fix(kSeed);
  platform::install_front_end();
  return WinMain(nullptr, nullptr, nullptr, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "reference") == 0) return reference(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "game") == 0) return game();
  std::fprintf(stderr, "usage: realwindow reference <folder> | realwindow game\n");
  return 2;
}
