/*
 * Plays the whole program by turning a script of answers into simulated input, from WinMain to its
 * exit. When a dialog opens, it is matched to the script's next step or to a responder, and a copy
 * of that answer goes on a stack as the binding of its window. The idle hook then performs the top
 * binding's next action once earlier input has been taken, and drops bindings whose windows have
 * closed. The first failure posts a quit, and dialogs that open after it are ended unanswered. The
 * hooks, the logs and the pointer to the current run are process-wide, so runs in one process must
 * follow one another.
 */
#include "support/play_harness.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "battle_log.h"
#include "campaign_state.h"
#include "game_main.h"
#include "game_reset.h"
#include "phase_clock.h"
#include "resource_ids.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/wm_host.h"
#include "startup.h"
#include "stub_calls.h"

namespace play {

namespace fs = std::filesystem;

// ---- scripts ---------------------------------------------------------------

// One action of `kind` with its control (or list, key, command) and point.
static Action& push(Answer& s, Action::Kind kind, int id = 0, int x = 0, int y = 0) {
  // The reference returned points into the answer's vector, so it holds only until the next push
  // on the same answer; callers fill in the extra fields at once.
  Action a;
  a.kind = kind;
  a.id = id;
  a.x = x;
  a.y = y;
  s.actions.push_back(std::move(a));
  return s.actions.back();
}

Answer& Answer::click(int id) {
  push(*this, Action::Kind::Click, id);
  return *this;
}
Answer& Answer::click_in(int template_id, int id) {
  // The control takes `id`, so the window's template travels in `x`; act() reads it back from
  // there.
  push(*this, Action::Kind::ClickIn, id, template_id);
  return *this;
}
Answer& Answer::close_box(int template_id) {
  push(*this, Action::Kind::CloseBox, 0, template_id);
  return *this;
}
Answer& Answer::click_at(int x, int y) {
  push(*this, Action::Kind::ClickAt, 0, x, y);
  return *this;
}
Answer& Answer::click_at(std::function<POINT()> where) {
  push(*this, Action::Kind::ClickWhere).where = std::move(where);
  return *this;
}
Answer& Answer::right_click_at(int x, int y) {
  push(*this, Action::Kind::RightClickAt, 0, x, y);
  return *this;
}
Answer& Answer::double_click_at(int x, int y) {
  push(*this, Action::Kind::DoubleClickAt, 0, x, y);
  return *this;
}
Answer& Answer::click_until_closed(int x, int y, int most) {
  // For this kind `limit_ms` is no time but the number of clicks left, counted down by act().
  push(*this, Action::Kind::ClickUntilGone, 0, x, y).limit_ms = static_cast<std::uint32_t>(most);
  return *this;
}
Answer& Answer::repeat(std::string what, std::function<bool()> until, const Answer& body, int most) {
  Action& a = push(*this, Action::Kind::Repeat);
  a.text = std::move(what);
  a.until = std::move(until);
  // The body's actions are copied, so a later change to `body` has no effect on this repeat.
  a.body = body.actions;
  // As with the paging click, `limit_ms` holds a count here: the rounds left.
  a.limit_ms = static_cast<std::uint32_t>(most);
  return *this;
}
Answer& Answer::row(int list, int index) {
  // The row index travels in `x`, beside the list's control id.
  push(*this, Action::Kind::Row, list, index);
  return *this;
}
Answer& Answer::key(int vk) {
  push(*this, Action::Kind::Key, vk);
  return *this;
}
Answer& Answer::type(std::string cp932) {
  push(*this, Action::Kind::Type).text = std::move(cp932);
  return *this;
}
Answer& Answer::menu(unsigned command) {
  push(*this, Action::Kind::Menu, static_cast<int>(command));
  return *this;
}
Answer& Answer::wait(std::string what, std::function<bool()> until, std::uint32_t limit_ms) {
  Action& a = push(*this, Action::Kind::Wait);
  a.text = std::move(what);
  a.until = std::move(until);
  a.limit_ms = limit_ms;
  return *this;
}
Answer& Answer::pause(std::uint32_t ms) {
  push(*this, Action::Kind::Pause).limit_ms = ms;
  return *this;
}
Answer& Answer::close_window() {
  push(*this, Action::Kind::Close);
  return *this;
}
Answer& Answer::look(std::function<void(HWND)> f) {
  push(*this, Action::Kind::Look).look = std::move(f);
  return *this;
}

// Appends a rule and hands out the answer inside it. The caller goes on adding actions to that
// answer after more rules have been added, so the list must not move its elements when it grows at
// the end.
static Answer& add(std::deque<Rule>& list, Rule::Kind kind, int id, std::string caption, std::string name) {
  Rule r;
  r.kind = kind;
  r.template_id = id;
  r.caption = std::move(caption);
  r.name = std::move(name);
  list.push_back(std::move(r));
  return list.back().answer;
}
Answer& Script::title(std::string name) { return add(steps_, Rule::Kind::Title, 0, {}, std::move(name)); }
Answer& Script::expect(int id, std::string name) { return add(steps_, Rule::Kind::Dialog, id, {}, std::move(name)); }
Answer& Script::expect_box(std::string caption, std::string name) {
  return add(steps_, Rule::Kind::Box, 0, std::move(caption), std::move(name));
}
Answer& Script::respond(int id, std::string name) {
  return add(responders_, Rule::Kind::Dialog, id, {}, std::move(name));
}
Answer& Script::respond_box(std::string caption, std::string name) {
  return add(responders_, Rule::Kind::Box, 0, std::move(caption), std::move(name));
}
void Script::stand_in(std::string function, std::string until) {
  (void)until;
  stand_ins_.push_back(std::move(function));
}

// ---- results ---------------------------------------------------------------

std::string RunResult::report() const {
  std::ostringstream o;
  for (const auto& f : failures) o << "FAIL: " << f << "\n";
  o << "steps met " << steps_met << " of " << steps << "; exit code " << exit_code << "\n";
  // Only the last 12 dialogs are printed: with 30 seen, the loop starts at index 18; with 12 or
  // fewer, at 0.
  const std::size_t from = dialogs.size() > 12 ? dialogs.size() - 12 : 0;
  for (std::size_t i = from; i < dialogs.size(); ++i) {
    const DialogSeen& d = dialogs[i];
    o << "  dialog " << d.template_id << " \"" << d.caption << "\"";
    if (!d.text.empty()) o << " text \"" << d.text << "\"";
    o << " turn " << d.turn << "." << d.phase << " <- " << (d.answered_by.empty() ? "nothing" : d.answered_by) << "\n";
  }
  return o.str();
}

// Counts log entries by template id. Message boxes are logged with id 0 and title steps with -1,
// so neither adds to the count of a real dialog.
int RunResult::count(int template_id) const {
  int n = 0;
  for (const auto& d : dialogs) n += d.template_id == template_id ? 1 : 0;
  return n;
}

std::string RunResult::transcript_text() const {
  std::string out;
  for (const auto& l : transcript) out += l + "\n";
  return out;
}

// ---- the run ---------------------------------------------------------------

namespace {

// The progress of one answer on one window. The actions are the binding's own copy, because act()
// inserts repeat bodies and counts limits down in them; a responder therefore starts afresh the
// next time its dialog opens.
struct Binding {
  HWND window = nullptr;
  std::string what;
  std::vector<Action> actions;
  std::size_t next = 0;
  std::uint32_t wait_start = 0;
  bool waiting = false;
  int scrolls = 0;
  int template_id = 0;
};

// "file(line) : ..." at the start of a text: a name without blanks or
// brackets, the line number in brackets, then " : " (or ": ").
bool internal_error_text(const std::string& text) {
  // Traced on "map.cpp(120) : bad": `i` stops at 7 on the bracket, `j` runs from 8 to 11 over the
  // digits, then steps past the closing bracket and the blank to 13, where ':' and a blank must
  // follow. An empty name or empty brackets give false.
  std::size_t i = 0;
  while (i < text.size() && text[i] != '(' && text[i] != ')' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i == 0 || i >= text.size() || text[i] != '(') return false;
  std::size_t j = i + 1;
  while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
  if (j == i + 1 || j >= text.size() || text[j] != ')') return false;
  ++j;
  if (j < text.size() && text[j] == ' ') ++j;
  return j + 1 < text.size() && text[j] == ':' && text[j + 1] == ' ';
}

// One play of one script. The object lives on the stack of Harness::run, while the hooks installed
// by go() point back at it, so go() must take them out again before it returns.
class Run {
 public:
  Run(Script& script, const RunOptions& options, RunResult& result)
      : script_(script), options_(options), result_(result) {}

  int go() {
    backend_ = &platform::install_headless();
    backend_->record_input(options_.record_input);
    // The game's one-instance mutex in a scope of this test process: plays
    // in other processes, or a game a player runs, leave this one alone.
    platform::set_mutex_scope(options_.own_instance ? instance_scope() : std::string());
    platform::set_dialogs_interactive(false);
    platform::set_strict_message_boxes(false);
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    platform::message_box_log_clear();
    // These process-wide logs must be empty at the start, since the cursors `stand_ins_seen_` and
    // `layer_failures_` begin at 0 and would otherwise charge this run with an earlier run's
    // entries.
    stub_calls().clear();
    game_state_reset();
    game_main_seed_fix(options_.seed);
    // The battle text is gathered in this member; line() reads it and snapshot() empties it at
    // each phase.
    battle_transcript_sink(&battles_);
    g_run = this;
    phase_end_observer_set(&Run::phase_ended);
    platform::set_file_open_hook([this](const char* path, DWORD access, bool opened) {
      // The log stops growing at 20000 entries; files opened after that are not recorded.
      if (result_.files.size() < 20000) result_.files.push_back({path, (access & GENERIC_WRITE) != 0, opened});
    });
    platform::DialogResponder all;
    // The responder stays registered after its first use, so later dialogs reach opened() as well.
    all.once = false;
    all.on_open = [this](HWND dlg) { opened(dlg); };
    platform::add_dialog_responder(std::move(all));
    platform::set_idle_hook([this](HWND context) { return idle(context); });

    const int code = WinMain(nullptr, nullptr, nullptr, 1);
    ended_ = true;  // failures from here on post no quit to the next run
    // A program that ended from the main screen: its campaign's last line.
    if (line_open_) line(true);

    // These hooks hold `this` or the address of a member, so they go before the window is
    // destroyed and the object dies.
    platform::set_idle_hook(nullptr);
    platform::set_file_open_hook(nullptr);
    battle_transcript_sink(nullptr);
    phase_end_observer_set(nullptr);
    g_run = nullptr;
    if (HWND main = main_window()) DestroyWindow(main);
    // Collects reports that came in after the last idle. They are added directly, without fail(),
    // because the program has already ended. This must precede the clearing of the same list
    // below.
    for (; layer_failures_ < platform::dialog_failures().size(); ++layer_failures_)
      result_.failures.push_back("the layer: " + platform::cp932_to_utf8(platform::dialog_failures()[layer_failures_].message));
    result_.boxes = platform::message_box_log();
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    platform::wm_reset();
    game_main_seed_fix(-1);
    // Leftover steps are reported only for a run that did not fail already, where they would just
    // be a consequence. With 3 steps and 2 met, the message names step 3.
    if (!aborting_ && step_ < script_.steps().size())
      fail("the program ended before step " + std::to_string(step_ + 1) + " (" + script_.steps()[step_].name + ")");
    result_.steps_met = step_;
    result_.steps = script_.steps().size();
    return code;
  }

 private:
  // Records each reason, but only the first is printed and ends the program. From then on
  // `aborting_` makes idle() do nothing and opened() end whatever still opens.
  void fail(const std::string& why) {
    result_.failures.push_back(why);
    if (aborting_) return;
    std::fprintf(stderr, "play %s: %s\n", script_.name().c_str(), why.c_str());
    aborting_ = true;
    if (!ended_) PostQuitMessage(1);
  }

  // A modal dialog or box opens (its procedure has seen WM_INITDIALOG).
  void opened(HWND dlg) {
    const int id = platform::dialog_template_of(dlg);
    DialogSeen seen;
    seen.template_id = id;
    char caption[256] = {};
    GetWindowTextA(dlg, caption, sizeof caption);
    seen.caption = platform::cp932_to_utf8(caption);
    // A template id of 0 marks a message box; a dialog made from a template has its own number.
    const bool box = id == 0;
    if (box && !platform::message_box_log().empty())
      seen.text = platform::cp932_to_utf8(platform::message_box_log().back().text);
    seen.turn = campaign().date.turn;
    seen.phase = campaign().date.phase;
    if (aborting_) {
      // A program that reopens a dialog in a loop would hang here for good, so the 501st dialog
      // after a failure aborts the test process.
      if (++aborted_ > 500) {
        std::fprintf(stderr, "play %s: the program keeps opening dialogs after a failure\n", script_.name().c_str());
        std::abort();
      }
      result_.dialogs.push_back(seen);
      EndDialog(dlg, box ? IDCANCEL : -1);
      // The quit is posted again because a message loop that took the earlier one has used it up,
      // and outer loops still need to see it.
      PostQuitMessage(1);
      return;
    }
    // Comes before the matching so that a dialog opening over the main screen finds the
    // transcript's starting snapshot already taken.
    sample();
    const std::string what = box ? "message box \"" + seen.caption + "\" (\"" + seen.text + "\")"
                                 : "dialog " + std::to_string(id) + " (\"" + seen.caption + "\")";
    // Tested before steps and responders, so even a responder for boxes of any caption cannot
    // answer an internal error.
    if (box && (seen.caption == "ERROR" || internal_error_text(seen.text))) {
      result_.dialogs.push_back(seen);
      fail("internal error: " + what);
      EndDialog(dlg, IDCANCEL);
      return;
    }
    Rule* rule = nullptr;
    std::string by;
    // The box caption is compared as the raw bytes of the window text, not as the UTF-8 form kept
    // in the log, so a script must give a caption with Japanese text in CP932.
    auto matches = [&](const Rule& r) {
      if (r.kind == Rule::Kind::Title) return false;
      if (box != (r.kind == Rule::Kind::Box)) return false;
      if (box) return r.caption.empty() || r.caption == caption;
      return r.template_id == id;
    };
    auto& steps = script_.steps();
    // Only the next step is tried, never a later one, and it wins over a responder for the same
    // dialog.
    if (step_ < steps.size() && matches(steps[step_])) {
      rule = &steps[step_];
      by = "step " + std::to_string(step_ + 1) + ": " + rule->name;
      // The step counts as met when its dialog opens, not when its answer is done. A dialog opened
      // from inside this one can thus meet the following step.
      ++step_;
    } else {
      // The first responder added that matches wins, so a specific box caption has to be added
      // before the empty one that takes any box.
      for (Rule& r : script_.responders())
        if (matches(r)) {
          rule = &r;
          by = "responder: " + r.name;
          break;
        }
    }
    if (!rule) {
      result_.dialogs.push_back(seen);
      std::string next = step_ < steps.size() ? steps[step_].name : std::string("the end of the script");
      fail("unanswered " + what + " at turn " + std::to_string(seen.turn) + "." + std::to_string(seen.phase) +
           " (the script waits for: " + next + ")");
      // The dialog is ended even though the run has failed; its modal loop would otherwise wait
      // for an answer that never comes.
      EndDialog(dlg, box ? IDCANCEL : -1);
      return;
    }
    ++rule->used;
    seen.answered_by = by;
    if (trace_) std::fprintf(stderr, "play: %s opens <- %s\n", what.c_str(), by.c_str());
    result_.dialogs.push_back(seen);
    Binding b;
    b.window = dlg;
    b.what = by;
    b.actions = rule->answer.actions;
    b.template_id = id;
    stack_.push_back(std::move(b));
  }

  bool input_pending() const { return backend_->input_pending(); }

  // Drops the bindings of dialogs that closed; one closed with actions left
  // means the script and the game went different ways.
  void prune() {
    while (!stack_.empty() && !IsWindow(stack_.back().window)) {
      Binding& b = stack_.back();
      // A paging click ends by the dialog closing, so it counts as complete when it is the last
      // action.
      const bool paging = b.next + 1 == b.actions.size() && b.actions[b.next].kind == Action::Kind::ClickUntilGone;
      const Action* last = b.actions.empty() ? nullptr : &b.actions.back();
      // A repeat puts its body in front of itself and so remains the last action, however much of
      // a round is left. Its condition decides whether the dialog was meant to close now.
      const bool ended = last && last->kind == Action::Kind::Repeat && last->until();
      if (b.next < b.actions.size() && !paging && !ended && !aborting_)
        fail(b.what + ": the dialog closed with " + std::to_string(b.actions.size() - b.next) +
             " action(s) of its answer left");
      stack_.pop_back();
    }
    // A dialog below the top can close only after the ones above it.
    for (std::size_t i = 0; i + 1 < stack_.size(); ++i)
      if (!IsWindow(stack_[i].window)) {
        stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(i));
        // At index 0 this wraps round to the largest value, and the loop's increment brings it
        // back to 0. The entry that moved into the gap is therefore tested too.
        --i;
      }
  }

  void check_stand_ins() {
    auto& calls = stub_calls();
    // The cursor keeps its place between idles, so a call is reported once, however often this
    // runs.
    for (; stand_ins_seen_ < calls.size(); ++stand_ins_seen_) {
      const std::string& name = calls[stand_ins_seen_];
      result_.stand_ins.push_back(name);
      bool allowed = false;
      for (const auto& s : script_.stand_ins()) allowed = allowed || s == name;
      if (!allowed) fail("stand-in reached: " + name);
    }
  }

  // Called when the program waits. Checks for failures first, then gives at most one action its
  // turn. True means that input is queued or an action was handled; false means there is nothing
  // to do or the run has failed.
  bool idle(HWND context) {
    if (aborting_) return false;
    check_stand_ins();
    if (aborting_) return false;
    for (; layer_failures_ < platform::dialog_failures().size(); ++layer_failures_)
      fail("the layer: " + platform::cp932_to_utf8(platform::dialog_failures()[layer_failures_].message));
    if (aborting_) return false;
    // Measured on the virtual clock, so the limit does not depend on the speed of the machine.
    if (platform::clock_now() > options_.limit_ms) {
      fail("the run passed its time limit");
      return false;
    }
    sample();
    // Closed dialogs must go before an action is chosen, or the next one would be aimed at a
    // window that no longer exists.
    prune();
    if (aborting_) return false;
    // Holds back the next action until the queued events are taken. A click may open or close a
    // dialog, and the following action has to see the result.
    if (input_pending()) {
      if (trace_ && ++pending_idles_ % 1000 == 0)
        std::fprintf(stderr, "play: input still pending after %d idles (%zu events)\n", pending_idles_,
                     backend_->pending_count());
      return true;
    }
    pending_idles_ = 0;
    if (stack_.empty()) {
      // The top level: the title picture's steps.
      auto& steps = script_.steps();
      // A title step starts only at the top level, with no context window, and once the title
      // picture is shown. In other cases the idle passes and the step is tried again later.
      if (step_ >= steps.size() || steps[step_].kind != Rule::Kind::Title || !main_window() || !title_shown() ||
          context != nullptr)
        return false;
      Binding b;
      b.window = main_window();
      b.what = "step " + std::to_string(step_ + 1) + ": " + steps[step_].name;
      b.actions = steps[step_].answer.actions;
      // The title is no dialog; it is logged with template id -1 so that the report shows it in
      // sequence.
      result_.dialogs.push_back(DialogSeen{-1, "title", "", b.what, campaign().date.turn, campaign().date.phase});
      ++step_;
      stack_.push_back(std::move(b));
    }
    Binding& b = stack_.back();
    if (trace_ && b.next >= b.actions.size() && last_done_ != b.window) {
      last_done_ = b.window;
      std::fprintf(stderr, "play: idle with %zu binding(s), the top one done: %s\n", stack_.size(), b.what.c_str());
    }
    if (b.next >= b.actions.size()) {
      // The title's answer is done once its input is delivered.
      if (b.template_id == 0 && b.window == main_window()) stack_.pop_back();
      return false;
    }
    // A look types nothing: the action after it comes in the same idle (an
    // idle without input ends a popup menu, and twice the program's loop).
    for (;;) {
      // Read before act(), which moves `next` on to another action.
      const bool look = b.actions[b.next].kind == Action::Kind::Look;
      const bool acted = act(b);
      if (!look || !acted || aborting_ || b.next >= b.actions.size()) return acted;
    }
  }

  // The control `id` of the dialog or of a page inside it.
  static HWND control(HWND dialog, int id) {
    // A direct child is returned even when hidden, so that the caller can report it as hidden
    // rather than missing. Inside nested pages only a visible control counts, since pages may
    // share ids and the hidden ones must be passed over.
    if (HWND c = GetDlgItem(dialog, id)) return c;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (GetWindow(child, GW_CHILD))
        if (HWND c = control(child, id); c && IsWindowVisible(c)) return c;
    return nullptr;
  }

  // The open modeless window of a template, the topmost.
  static HWND modeless(int template_id) {
    HWND window = nullptr;
    // The loop does not stop at the first match: the last one in the list is kept.
    for (HWND w : platform::wm_z_order())
      if (IsWindowVisible(w) && platform::dialog_template_of(w) == template_id) window = w;
    return window;
  }

  POINT client_point(HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
  }

  // Performs the binding's current action. Most actions queue input and move `next` on; waits,
  // paging clicks, scrolling and repeat rounds return true without moving past themselves, so they
  // get another turn at a later idle. False means the run has just failed.
  bool act(Binding& b) {
    Action& a = b.actions[b.next];
    const std::string where = b.what + ", action " + std::to_string(b.next + 1);
    if (trace_ && a.kind != Action::Kind::Wait && a.kind != Action::Kind::Repeat && a.kind != Action::Kind::Pause)
      std::fprintf(stderr, "play: %s: kind %d id %d at turn %d.%d\n", where.c_str(), static_cast<int>(a.kind), a.id,
                   campaign().date.turn, campaign().date.phase);
    // "#32768" is the system's window class for popup menus. The result only chooses between the
    // two failure messages below.
    const bool menu_open = FindWindowA("#32768", nullptr) != nullptr;
    if (a.kind == Action::Kind::Menu) {
      RECT r{};
      if (!platform::tracked_menu_item_rect(static_cast<unsigned>(a.id), &r)) {
        if (!menu_open) {
          fail(where + ": no popup menu is open for item " + std::to_string(a.id));
          return false;
        }
        fail(where + ": the popup menu has no item " + std::to_string(a.id));
        return false;
      }
      // The click goes to the item's centre: a rectangle from 100,40 to 220,60 gives 160,50.
      const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      // A player could not reach an item outside the 1024 by 768 screen, so clicking it blindly
      // would hide a misplaced menu.
      if (x < 0 || y < 0 || x >= 1024 || y >= 768) {
        fail(where + ": item " + std::to_string(a.id) + " of the popup menu lies off the screen at " +
             std::to_string(x) + "," + std::to_string(y));
        return false;
      }
      backend_->click(x, y);
      ++b.next;
      return true;
    }
    switch (a.kind) {
      case Action::Kind::Click: {
        HWND c = control(b.window, a.id);
        // Input goes to a screen position, not to the control itself. On a hidden or disabled
        // control the click would miss silently, so that is made a failure here.
        if (!c || !IsWindowVisible(c) || !IsWindowEnabled(c)) {
          fail(where + ": control " + std::to_string(a.id) + (c ? " is hidden or disabled" : " is not there"));
          return false;
        }
        RECT r{};
        GetWindowRect(c, &r);
        backend_->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        break;
      }
      case Action::Kind::CloseBox: {
        HWND window = modeless(a.x);
        // Stays all zero when the window is not open, so the search below makes no pass and the
        // failure is reported.
        RECT r{};
        if (window) GetWindowRect(window, &r);
        // The point of the caption that the window takes for its close box.
        for (int y = r.top; y < r.top + 40 && y < r.bottom; ++y)
          for (int x = r.right - 1; x > r.right - 80 && x > r.left; --x)
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
              backend_->click(x, y);
              ++b.next;
              return true;
            }
        fail(where + ": window " + std::to_string(a.x) + (window ? " has no close box" : " is not open"));
        return false;
      }
      case Action::Kind::ClickIn: {
        HWND window = modeless(a.x);
        HWND c = window ? control(window, a.id) : nullptr;
        if (!c || !IsWindowVisible(c) || !IsWindowEnabled(c)) {
          fail(where + ": control " + std::to_string(a.id) + " of window " + std::to_string(a.x) +
               (window ? (c ? " is hidden or disabled" : " is not there") : ": the window is not open"));
          return false;
        }
        RECT r{};
        GetWindowRect(c, &r);
        backend_->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        break;
      }
      case Action::Kind::ClickAt:
      case Action::Kind::RightClickAt:
      case Action::Kind::DoubleClickAt: {
        const POINT p = client_point(b.window, a.x, a.y);
        if (a.kind == Action::Kind::ClickAt) backend_->click(p.x, p.y);
        else if (a.kind == Action::Kind::RightClickAt) backend_->right_click(p.x, p.y);
        else backend_->double_click(p.x, p.y);
        break;
      }
      case Action::Kind::ClickWhere: {
        // Asked for only now, so the point reflects where the view has scrolled by this time.
        const POINT at = a.where();
        const POINT p = client_point(b.window, at.x, at.y);
        backend_->click(p.x, p.y);
        break;
      }
      case Action::Kind::ClickUntilGone: {
        if (a.limit_ms == 0) {
          fail(where + ": the dialog did not close after its clicks");
          return false;
        }
        // `next` stays where it is, so the click comes again until prune() drops the binding. With
        // a limit of 64, the 65th turn fails.
        --a.limit_ms;
        const POINT p = client_point(b.window, a.x, a.y);
        backend_->click(p.x, p.y);
        return true;
      }
      case Action::Kind::Repeat: {
        // The condition is tested before a round, so a repeat whose goal already holds runs its
        // body no times at all.
        if (a.until()) {
          ++b.next;
          return true;
        }
        if (a.limit_ms == 0) {
          fail(where + ": " + a.text + " did not come about");
          return false;
        }
        --a.limit_ms;
        // The body runs next, then this action again.
        std::vector<Action> body = a.body;
        b.actions.insert(b.actions.begin() + static_cast<std::ptrdiff_t>(b.next), body.begin(), body.end());
        return true;
      }
      case Action::Kind::Row: {
        HWND list = GetDlgItem(b.window, a.id);
        RECT r{};
        if (!list || SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(a.x), reinterpret_cast<LPARAM>(&r)) ==
                         LB_ERR) {
          fail(where + ": list " + std::to_string(a.id) + " has no row " + std::to_string(a.x));
          return false;
        }
        RECT client{};
        GetClientRect(list, &client);
        // A row that is partly cut off counts as out of view: in a list 100 high, a row from 96 to
        // 112 still needs scrolling.
        if (r.top < 0 || r.bottom > client.bottom) {
          // Out of view: scrolled to as a player does.
          if (++b.scrolls > 64) {
            fail(where + ": row " + std::to_string(a.x) + " of list " + std::to_string(a.id) + " stays out of view");
            return false;
          }
          // The keys move the selection and the view with it, once the
          // list has the focus (a click on its first row in view).
          if (GetFocus() != list) {
            const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
            RECT t{};
            SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&t));
            const POINT c = client_point(list, (t.left + t.right) / 2, (t.top + t.bottom) / 2);
            backend_->click(c.x, c.y);
          } else {
            // A row above the view has a negative top and needs the up key; otherwise the row lies
            // below.
            backend_->key_press(r.top < 0 ? VK_UP : VK_DOWN);
          }
          return true;
        }
        // Reset so that a later row action of the same answer gets its full number of tries.
        b.scrolls = 0;
        const POINT p = client_point(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        backend_->click(p.x, p.y);
        break;
      }
      case Action::Kind::Key:
        backend_->key_press(a.id);
        break;
      case Action::Kind::Type:
        backend_->type_text(a.text);
        break;
      case Action::Kind::Wait: {
        // The start time is taken on the first turn only; taking it at every idle would put off
        // the limit for ever.
        if (!b.waiting) {
          b.waiting = true;
          b.wait_start = platform::clock_now();
        }
        // Tested before the limit, so a condition that comes true just as the time runs out still
        // passes.
        if (a.until()) {
          b.waiting = false;
          ++b.next;
          return true;
        }
        if (platform::clock_now() - b.wait_start > a.limit_ms) {
          fail(where + ": waited in vain for " + a.text);
          return false;
        }
        return true;
      }
      case Action::Kind::Pause: {
        if (!b.waiting) {
          b.waiting = true;
          b.wait_start = platform::clock_now();
        }
        // The action stays current until the time has passed. A pause of 0 ends on its first turn.
        if (platform::clock_now() - b.wait_start < a.limit_ms) return true;
        b.waiting = false;
        break;
      }
      case Action::Kind::Look:
        a.look(b.window);
        break;
      case Action::Kind::Close:
        backend_->close_window();
        break;
      // Not reached, since menu items are handled before the switch.
      case Action::Kind::Menu:
        break;
    }
    ++b.next;
    return true;
  }

  // ---- the transcript: a line per phase of the campaign ----

 public:
  // The phase clock's observer: the phase that ends gets its line.
  static void phase_ended() {
    // The observer is a static function without a context argument, so it finds the run through
    // `g_run`.
    if (g_run) g_run->line();
  }
  static bool open(int template_id) {
    if (!g_run) return false;
    // Looks through the whole stack, so a dialog covered by another one counts as open. Outside a
    // run the answer is false.
    for (const Binding& b : g_run->stack_)
      if (b.template_id == template_id && IsWindow(b.window)) return true;
    return false;
  }

 private:
  // While the main screen is open: the snapshot the next line compares with.
  void sample() {
    if (!game_main_window()) {
      // The main screen has gone, so the campaign is over and its last line is written. Clearing
      // the flag lets a later campaign in the same run begin with a new snapshot.
      if (line_open_) line(true);
      line_open_ = false;
      return;
    }
    // One snapshot serves until the next line; taking it again at each idle would lose the changes
    // made in between.
    if (line_open_) return;
    line_open_ = true;
    snapshot();
  }

  void snapshot() {
    // Sets the marks that line() measures from: the owner of each base, an empty battle text and
    // the number of tactical dialogs so far.
    for (int i = 0; i < BASE_MAX; ++i) nations_[i] = campaign().base[i].nation;
    battles_.clear();
    tac_seen_ = result_.count(IDD_TACTICS);
  }

  // The line of the phase now ending (or of the end of the campaign): the
  // date, the battles fought and the bases that changed hands since the
  // last line, and the end code once the campaign has ended.
  void line(bool last = false) {
    // A phase may end before any idle has sampled the main screen. sample() calls line() only when
    // a line is open, so this cannot recurse.
    if (!line_open_) sample();
    const GAME_DATE& d = campaign().date;
    char head[64];
    // Turn 7, phase 2 on day 9 of month 3 in year 45 gives "T007.2 45/03/09".
    std::snprintf(head, sizeof head, "T%03d.%d %02d/%02d/%02d", static_cast<int>(d.turn), static_cast<int>(d.phase),
                  static_cast<int>(d.year), static_cast<int>(d.month), static_cast<int>(d.day));
    std::string text = head;
    std::string fought;
    std::istringstream in(battles_);
    std::string l;
    while (std::getline(in, l)) {
      // A test for the start of the line; other lines of the battle text are left out.
      if (l.rfind("WindowBAT", 0) != 0) continue;
      const std::size_t sp = l.find(' ');
      // Drops the six letters of "Window" and whatever follows the first blank: "WindowBATx 12"
      // becomes "BATx".
      fought += " " + l.substr(6, sp == std::string::npos ? std::string::npos : sp - 6);
    }
    // Tactical battles are counted by the dialogs opened since the snapshot, so two of them add "
    // TAC TAC".
    const int tac = result_.count(IDD_TACTICS) - tac_seen_;
    for (int i = 0; i < tac; ++i) fought += " TAC";
    if (!fought.empty()) text += " battles:" + fought;
    std::string changed;
    for (int i = 0; i < BASE_MAX; ++i) {
      const int now = campaign().base[i].nation;
      // Only the ends of the phase are compared: base 4 going from nation 1 to nation 2 gives "
      // 4:1>2", while a base lost and regained in between shows nothing.
      if (now != nations_[i])
        changed += " " + std::to_string(i) + ":" + std::to_string(nations_[i]) + ">" + std::to_string(now);
    }
    if (!changed.empty()) text += " bases:" + changed;
    if (last || game_ended) text += " end " + std::to_string(end_code);
    result_.transcript.push_back(text);
    snapshot();
  }

  // MORVEL_PLAY_TRACE=1: every action and dialog on standard error.
  const bool trace_ = [] {
    const char* v = std::getenv("MORVEL_PLAY_TRACE");
    return v && *v == '1';
  }();
  // The script, the options and the result are held by reference and must outlive the run. The
  // script is changed as well: its rules count their uses.
  Script& script_;
  const RunOptions& options_;
  RunResult& result_;
  platform::HeadlessBackend* backend_ = nullptr;
  // The innermost dialog is at the back, and only that one receives actions.
  std::vector<Binding> stack_;
  std::size_t step_ = 0;
  bool aborting_ = false;
  bool ended_ = false;
  int aborted_ = 0;
  std::size_t stand_ins_seen_ = 0;
  std::size_t layer_failures_ = 0;
  std::string battles_;
  bool line_open_ = false;
  int nations_[BASE_MAX] = {};
  int tac_seen_ = 0;
  static Run* g_run;
  // The window whose finished answer was last traced, so that the trace does not repeat the same
  // line at every idle.
  HWND last_done_ = nullptr;
  int pending_idles_ = 0;
};

Run* Run::g_run = nullptr;

}  // namespace

bool open(int template_id) { return Run::open(template_id); }

namespace {

// The build's game folder linked into `dir`, but for the folders the game
// writes in: the tactical folder is made here with its files copied, and
// the save folder is left out (the harness makes it empty), as in a fresh
// install: the saves of a game played from the build's folder (`make run`)
// are not the tests' to find.
void link_game_folder(const fs::path& from, const fs::path& to, int depth) {
  // The filesystem calls here take no error code, so a failed link or copy throws and the harness
  // is not constructed.
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    // Compared in its exact case and at the top level only, unlike the two folder names below,
    // which match in any case.
    if (depth == 0 && name == "morvel4") continue;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const fs::path target = to / name;
    if (e.is_directory() && depth == 0 && lower == "save") {
      continue;  // made empty below
    } else if (e.is_directory() && depth == 0 && lower == "tactics") {
      fs::create_directories(target);
      link_game_folder(e.path(), target, depth + 1);
    } else if (depth > 0 && e.is_regular_file()) {
      // Inside the tactical folder plain files are copied; a link would let the game write through
      // to the build's own file.
      fs::copy_file(e.path(), target);
    } else {
      fs::create_symlink(e.path(), target);
    }
  }
}

}  // namespace

Harness::Harness() : prog_(std::make_unique<testsupport::TempProgram>()) {
  const fs::path dir(prog_->dir());
  link_game_folder(MORVEL_GAME_DIR, dir, 0);
  // Made only where the path lookup finds no such entry yet.
  if (!platform::resolve_path("SAVE").exists) fs::create_directories(dir / "SAVE");
}

Harness::~Harness() = default;

RunResult Harness::run(Script& script, const RunOptions& options) {
  RunResult result;
  // Empty text leaves the file as it is. That file is the link at first, but after a run with its
  // own settings it is that run's text, which a later run of the same harness then reads.
  if (!options.ini.empty()) {
    // The shipped settings file is a link into the build's game folder:
    // the run's own text replaces the link, never the file behind it.
    fs::remove(fs::path(prog_->dir()) / "Morvel.ini");
    prog_->write("Morvel.ini", options.ini);
  }
  Run run(script, options, result);
  result.exit_code = run.go();
  return result;
}

// The process id keeps plays that run side by side apart; runs within one process share the name.
std::string instance_scope() { return "play-" + std::to_string(getpid()); }

bool screenshot(const std::string& path) {
  std::string error;
  // The error text is dropped; the caller learns only whether the picture was written.
  return platform::write_png(path, platform::screen(), &error);
}

}  // namespace play
