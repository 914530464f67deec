// The play harness: the whole program run in-process on the headless front
// end, from WinMain and its real start-up, on the virtual clock, with the
// main screen's reseed fixed, and played by a script of input at the
// screens' real control positions (clicks on buttons, list rows, popup-menu
// items and points of a screen; keys; typed text). It never calls a game
// function: what the game does comes from the input alone.
//
//   play::Script s("scenario 01");
//   s.expect(IDD_OPENING, "the opening movie");            // plays out
//   s.title("the title picture").click_at(512, 384);
//   s.expect(IDD_SELECTGAME, "title menu").click(IDC_TITLE_NEW);
//   ...
//   s.respond(IDD_WIN_MSG, "messages").click(IDOK);      // whenever one opens
//   play::Harness h;
//   play::RunResult r = h.run(s, 2024);
//   EXPECT_TRUE(r.ok()) << r.report();
//
// Every modal dialog and message box must be met: by the script's next step
// (steps are met in order) or by one of its responders (any time, as often
// as it comes). Anything else fails the run with the dialog's template id or
// the box's caption and text. So do an internal error box (caption "ERROR",
// among them the file routine's missing-file box, or a text of the form
// "file(line) : ..."), a dialog the layer reports as left unanswered, a
// stand-in of an unfinished screen (model/stub_calls.h) unless the script
// names it, a wait that times out, and steps left when the program ends.
// A failing run ends the program at once: every loop gets the quit message
// and every dialog that still opens is ended unanswered.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/win32.h"
#include "support/temp_program.h"

namespace play {

// One gesture, wait or look of a script.
struct Action {
  enum class Kind { Click, ClickIn, CloseBox, ClickAt, ClickWhere, RightClickAt, DoubleClickAt, ClickUntilGone, Row, Key, Type, Menu, Wait, Look, Repeat, Close, Pause };
  Kind kind = Kind::Click;
  int id = 0;                 // control, list, key or menu command
  int x = 0, y = 0;           // client coordinates of the dialog (ClickAt...)
  std::string text;           // typed text; what a wait waits for
  std::function<bool()> until;
  std::uint32_t limit_ms = 0;  // of a wait, on the virtual clock
  std::function<void(HWND)> look;
  std::function<POINT()> where;  // the point of a ClickWhere, found when it comes
  std::vector<Action> body;    // of a repeat
};

// The answer to one dialog: its actions, run one at a time whenever the
// dialog is the innermost one open and the program waits for input.
class Answer {
 public:
  // The control `id` of the dialog, clicked at its centre.
  Answer& click(int id);
  // The control `id` of the open modeless window of template
  // `template_id` (a route or target input beside the map).
  Answer& click_in(int template_id, int id);
  // The close box in the caption of the open modeless window of template
  // `template_id`.
  Answer& close_box(int template_id);
  // A point of the dialog's client area.
  Answer& click_at(int x, int y);
  // The point `where` gives when the action comes (a base on the map,
  // wherever the view has scrolled), in the dialog's client area.
  Answer& click_at(std::function<POINT()> where);
  Answer& right_click_at(int x, int y);
  Answer& double_click_at(int x, int y);
  // The point, clicked again whenever the program waits, until the dialog
  // closes (at most `most` times): pages that a click turns.
  Answer& click_until_closed(int x, int y, int most = 64);
  // Row `index` of the list box `list` (it must be in view).
  Answer& row(int list, int index);
  Answer& key(int vk);
  // CP932 text, character by character, to the focus.
  Answer& type(std::string cp932);
  // The item of the popup menu that the previous click opened.
  Answer& menu(unsigned command);
  // Waits (the program's timers run) until `until` holds; fails the run
  // after `limit_ms` virtual milliseconds.
  Answer& wait(std::string what, std::function<bool()> until, std::uint32_t limit_ms = 24u * 3600u * 1000u);
  // Lets `ms` virtual milliseconds pass (the program's timers run) before
  // the next action: a player watching a battle.
  Answer& pause(std::uint32_t ms);
  // The player closes the program's window from the desktop.
  Answer& close_window();
  // Looks at the dialog without input (a picture, a check).
  Answer& look(std::function<void(HWND)> f);
  // The actions of `body` again and again until `until` holds before a
  // round (at most `most` rounds): "1T until turn 40". As the last action
  // of an answer it may also end with the dialog: when the dialog closes
  // while `until` holds, the answer is complete ("1T until the campaign
  // ends").
  Answer& repeat(std::string what, std::function<bool()> until, const Answer& body, int most = 1000);

  std::vector<Action> actions;
};

// A step or a responder.
struct Rule {
  enum class Kind { Title, Dialog, Box };
  Kind kind = Kind::Dialog;
  int template_id = 0;
  std::string caption;  // a box's caption (empty: any box)
  std::string name;     // what the step is, or the responder's name
  Answer answer;
  int used = 0;
};

class Script {
 public:
  explicit Script(std::string name) : name_(std::move(name)) {}
  // The next step: the title picture (the main window, at the top level).
  Answer& title(std::string name);
  // The next step: the modal dialog `template_id` opens.
  Answer& expect(int template_id, std::string name);
  // The next step: a message box (with `caption`; empty: any).
  Answer& expect_box(std::string caption, std::string name);
  // Answers every dialog `template_id` that opens where no step meets it.
  Answer& respond(int template_id, std::string name);
  Answer& respond_box(std::string caption, std::string name);
  // A stand-in the run may reach without failing; remove the line when the
  // real screen lands (its dialog then needs a step or a responder).
  void stand_in(std::string function, std::string until);

  const std::string& name() const { return name_; }
  // Deques: the answers handed out stay where they are while more are added.
  std::deque<Rule>& steps() { return steps_; }
  std::deque<Rule>& responders() { return responders_; }
  const std::vector<std::string>& stand_ins() const { return stand_ins_; }

 private:
  std::string name_;
  std::deque<Rule> steps_;
  std::deque<Rule> responders_;
  std::vector<std::string> stand_ins_;
};

// One modal dialog or message box that opened.
struct DialogSeen {
  int template_id = 0;
  std::string caption;
  std::string text;         // a box's text
  std::string answered_by;  // "step N: name", "responder: name", or empty
  int turn = 0, phase = 0;
};

struct FileOpened {
  std::string path;
  bool write = false;
  bool opened = false;
};

struct RunResult {
  int exit_code = -1;
  std::vector<std::string> failures;
  std::vector<DialogSeen> dialogs;                   // the dialog log
  std::vector<platform::MessageBoxRecord> boxes;    // the message-box log
  std::vector<FileOpened> files;                     // the file-open log
  std::vector<std::string> transcript;               // a line per phase
  std::vector<std::string> stand_ins;                // stand-ins reached
  std::size_t steps_met = 0, steps = 0;

  bool ok() const { return failures.empty(); }
  // The failures, then the last dialogs seen.
  std::string report() const;
  // How often dialog `template_id` opened.
  int count(int template_id) const;
  std::string transcript_text() const;
};

struct RunOptions {
  int seed = 1;
  // The whole run, on the virtual clock.
  std::uint32_t limit_ms = 400u * 3600u * 1000u;
  // Settings file text written into the program folder (empty: none).
  std::string ini;
  // The program's named mutexes in the scope of this process
  // (instance_scope()), so that plays run side by side; false: the user's
  // machine-wide names, as a player's game has them.
  bool own_instance = true;
  // The headless front end keeps every input event it hands out
  // (HeadlessBackend::input_taken), for a replay elsewhere.
  bool record_input = false;
};

// A program folder: the build's game folder linked in (nothing of it is
// written), with folders of its own for what the game writes (saves, the
// tactical suspend and progress files).
class Harness {
 public:
  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  RunResult run(Script& script, const RunOptions& options);
  RunResult run(Script& script, int seed) {
    RunOptions o;
    o.seed = seed;
    return run(script, o);
  }

  const testsupport::TempProgram& program() const { return *prog_; }
  // A file of the program folder (a save, say); empty when missing.
  std::string read(const std::string& rel) const { return prog_->read(rel); }
  void write(const std::string& rel, const std::string& bytes) const { prog_->write(rel, bytes); }

 private:
  std::unique_ptr<testsupport::TempProgram> prog_;
};

// Whether a dialog of `template_id` is open in the run (for the conditions
// of waits and repeats).
bool open(int template_id);

// The mutex scope of the plays of this process.
std::string instance_scope();

// The screen's last frame as a PNG (for the looks of a script).
bool screenshot(const std::string& path);

}  // namespace play
