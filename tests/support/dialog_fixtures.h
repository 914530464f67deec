// The common dialogs in a run without a player: CommonDialogs answers the
// message window, the narrations, the yes/no question and the number and
// name inputs through the headless responders (OK, yes, the value or name
// as proposed, unless told otherwise), closes the event screens, and
// records what each showed. The
// pictures the dialogs load are put into the program folder first, so that
// no missing-picture box joins the message-box log.
//
//   dlgfx::CommonDialogs dialogs;          // in the fixture
//   ... run the rule ...
//   EXPECT_EQ(dialogs.told(), (std::vector<std::string>{"..."}));
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "dlg_common.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "resource_ids.h"

namespace dlgfx {

// One common dialog that opened.
struct Shown {
  int template_id = 0;
  std::string caption;  // the window's title as it opened
  std::string text;     // message, question, or the proposed name
  std::size_t boxes_before = 0;  // message boxes logged before it opened
};

// The pictures the common dialogs load, with their sizes.
struct DialogPicture {
  const char* path;  // below the program folder
  int width;
  int height;
};
inline const std::vector<DialogPicture>& dialog_pictures() {
  // The battle pictures of ship classes, aircraft and land units by number.
  static const std::vector<std::string> kNumbered = [] {
    std::vector<std::string> out;
    char name[48];
    for (int i = 0; i <= 30; ++i) out.push_back((std::snprintf(name, sizeof name, "bmp/Sb_ship/%03d.bmp", i), name));
    for (int i = 0; i <= 18; ++i) out.push_back((std::snprintf(name, sizeof name, "bmp/Sb_ap/%03d.bmp", i), name));
    for (const char* t : {"j_sb_butai", "j_sb_base", "u_sb_butai", "u_sb_base"})
      out.push_back((std::snprintf(name, sizeof name, "bmp/Sb_ship/%s.bmp", t), name));
    for (int i : {0, 1, 2, 3, 10, 12}) out.push_back((std::snprintf(name, sizeof name, "bmp/Land_btl/%03d.bmp", i), name));
    return out;
  }();
  static const std::vector<DialogPicture> kPictures = [] {
    std::vector<DialogPicture> out = {
      {"bmp/back/bg_dialog.bmp", 346, 98},       {"bmp/back/bg_name.bmp", 232, 80},
      {"bmp/back/SUUJI_IN.bmp", 184, 174},       {"bmp/button/btn_ok.bmp", 576, 28},
      {"bmp/button/btn_yes.bmp", 416, 28},       {"bmp/button/btn_no.bmp", 416, 28},
      {"bmp/button/btn_decision01.bmp", 384, 24}, {"bmp/button/btn_cancel01.bmp", 384, 24},
      {"bmp/button/s_but1.bmp", 64, 16},         {"bmp/button/s_but2.bmp", 64, 16},
      // The scenario-event screens.
      {"bmp/back/evtdlg.bmp", 280, 200},         {"bmp/back/kai02.bmp", 272, 232},
      {"bmp/back/OCCUPY_INFO.bmp", 464, 282},    {"bmp/button/btn_close01.bmp", 384, 24},
      {"bmp/button/btn_close02.bmp", 576, 24},   {"bmp/button/BTN_STOP01.bmp", 384, 24},
      // The orders on the map and the popup menus.
      {"bmp/button/btn_decision.bmp", 416, 28},  {"bmp/button/btn_clear.bmp", 416, 28},
      {"bmp/button/btn_cancel.bmp", 416, 28},    {"bmp/button/btn_cancel02.bmp", 576, 24},
      {"bmp/back/com47.bmp", 276, 137},          {"bmp/menu_air.bmp", 360, 40},
      {"bmp/menu_gai.bmp", 360, 80},             {"bmp/menu_dev.bmp", 360, 40},
      {"bmp/menu_ich.bmp", 360, 120},            {"bmp/menu_sys.bmp", 360, 120},
      // The damage report the month change opens.
      {"bmp/back/sonngai.bmp", 552, 284},        {"bmp/button/SONNGAI_BTN01.bmp", 384, 24},
      // The battle screens, the loss summary and the land battle's command.
      {"bmp/back/bat05.bmp", 640, 480},          {"bmp/back/bat07.bmp", 640, 540},
      {"bmp/back/bat08.bmp", 640, 540},          {"bmp/back/bat17.bmp", 640, 540},
      {"bmp/back/bat09.bmp", 192, 248},          {"bmp/back/RIKUSEN.BMP", 300, 36},
      {"bmp/button/rikusen_btn01.bmp", 576, 28}, {"bmp/button/rikusen_btn02.bmp", 576, 28},
      // The air battles' screens and the explosion strips.
      {"bmp/back/bat06.bmp", 640, 540},          {"bmp/back/bat20.bmp", 640, 540},
      {"bmp/back/m_sea.bmp", 640, 526},          {"bmp/back/U_HIKOU.BMP", 640, 526},
      {"bmp/back/J_HIKOU.BMP", 640, 526},        {"bmp/back/U_BUTAI.BMP", 640, 526},
      {"bmp/back/J_BUTAI.BMP", 640, 526},        {"bmp/back/U_MINATO.BMP", 640, 526},
      {"bmp/back/J_MINATO.BMP", 640, 526},       {"bmp/back/U_KOJO.BMP", 640, 526},
      {"bmp/back/J_KOJO.BMP", 640, 526},         {"bmp/back/U_BOUGYO.bmp", 640, 526},
      {"bmp/back/J_BOUGYO.bmp", 640, 526},       {"tactics/effect/explode_4.bmp", 64, 512},
      {"tactics/effect/explode_2.bmp", 48, 384},
      // The plant screen and the instructor screen the turn engine opens.
      {"bmp/back/ACP02.bmp", 700, 412},          {"bmp/button/BTN_DECISION02.BMP", 576, 24},
      {"bmp/back/PIL02N.bmp", 336, 146},         {"bmp/button/pilot_close.bmp", 320, 24},
      // The air-formation dialogs.
      {"bmp/back/COM03B.bmp", 552, 420},         {"bmp/back/COM03F.bmp", 552, 420},
      {"bmp/back/COM03E1.bmp", 404, 272},        {"bmp/back/COM03FO.bmp", 520, 216},
      {"bmp/back/com46.bmp", 476, 318},          {"bmp/button/COM03F_BTN01.bmp", 384, 24},
      {"bmp/button/COM03F_BTN02.bmp", 384, 24},  {"bmp/button/COM03F_BTN03.bmp", 384, 24},
      {"bmp/button/COM03F_BTN04.bmp", 384, 24},  {"bmp/button/COM03F_BTN05.bmp", 384, 24},
      {"bmp/button/COM03F_BTN06.bmp", 384, 24},  {"bmp/button/com03e1_btn01.bmp", 384, 24},
      {"bmp/button/btn_clear01.bmp", 384, 24},   {"bmp/button/com46_btn01.bmp", 576, 24},
      {"bmp/button/com46_btn02.bmp", 576, 24},   {"bmp/button/com46_btn03.bmp", 576, 24},
      // The retreat choice of a beaten garrison.
      {"bmp/back/comnew2.bmp", 164, 50},
      // Landing on ships and the deletion of aircraft types.
      {"bmp/back/com53.bmp", 448, 350},          {"bmp/back/com52.bmp", 384, 396},
      {"bmp/back/comnew1.bmp", 332, 384},        {"bmp/button/btn_end02.bmp", 576, 24},
      {"bmp/button/com53_btn01.bmp", 576, 24},
    };
    for (const std::string& n : kNumbered) {
      const bool small = n.find("Land_btl/001") != std::string::npos || n.find("Land_btl/003") != std::string::npos;
      const bool land = n.find("Land_btl") != std::string::npos;
      out.push_back({n.c_str(), small ? 12 : land ? 40 : 320, small ? 12 : land ? 40 : 240});
    }
    return out;
  }();
  return kPictures;
}

// Writes the pictures the game folder has into the current program folder,
// or plain ones of the same size where the game folder lacks them. Files
// that are there already stay. install_dialog_pictures: the common
// dialogs' pictures.
inline void install_pictures(const std::vector<DialogPicture>& pictures) {
  namespace fs = std::filesystem;
  const fs::path dir = platform::program_dir();
  for (const DialogPicture& p : pictures) {
    const fs::path target = dir / p.path;
    std::error_code ec;
    if (fs::exists(target, ec)) continue;
#ifdef MORVEL_GAME_DIR
    const fs::path made = fs::path(MORVEL_GAME_DIR) / p.path;
    if (fs::exists(made, ec)) {
      fs::create_directories(target.parent_path(), ec);
      fs::copy_file(made, target, ec);
      // The build's time stays, so the picture cache keeps the copy.
      if (!ec) fs::last_write_time(target, fs::last_write_time(made, ec), ec);
      if (!ec) continue;
    }
#endif
    std::vector<tools::Rgb> pixels(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height),
                                   0x102840);
    std::string error;
    tools::write_file_atomic(target.string(), tools::bmp24_bytes(p.width, p.height, pixels), &error);
  }
}
inline void install_dialog_pictures() { install_pictures(dialog_pictures()); }

class CommonDialogs {
 public:
  // How the message windows and narrations end: OK at once, or by their
  // own timer (timed messages must then be on and a main screen open, else
  // the dialog manager reports them after a virtual minute).
  enum class Close { Ok, Timed };

  CommonDialogs() {
    install_dialog_pictures();
    register_answers();
  }
  ~CommonDialogs() { platform::clear_dialog_responders(); }
  CommonDialogs(const CommonDialogs&) = delete;
  CommonDialogs& operator=(const CommonDialogs&) = delete;

  // Registers the answers below afresh, dropping every responder registered
  // before (a test's own, or another CommonDialogs' answers).
  void register_answers() {
    platform::clear_dialog_responders();
    respond(IDD_WIN_MSG, [this](HWND h) {
      if (close_ == Close::Ok) EndDialog(h, 1);
    });
    respond(IDD_UNION, [this](HWND h) { press(h, yes_ ? IDC_UNION_YES : IDC_UNION_NO); });
    respond(IDD_MOJIINP, [this](HWND h) {
      if (!name_accept_) {
        press(h, IDCANCEL);
        return;
      }
      if (!name_.empty()) SetDlgItemTextA(h, IDC_MOJI_EDIT, name_.c_str());
      press(h, IDOK);
    });
    respond(INPUT_NUM, [this](HWND h) {
      if (number_ok_ && number_value_ >= 0) {
        // As a player types it: clear, then the digits.
        press(h, IDC_NUM_CLEAR);
        for (char c : std::to_string(number_value_)) press(h, IDC_NUM_DIGIT0 + (c - '0'));
      }
      press(h, number_ok_ ? IDOK : IDCANCEL);
    });
    // The event screens: the event dialog is closed (its changes applied),
    // the technology grant stopped (nothing granted), the request list closed.
    respond(IDD_EVENT, [](HWND h) { press(h, IDC_EVENT_CLOSE); });
    respond(IDD_KAI02, [this](HWND h) {
      if (kai02_act_)
        kai02_act_(h);
      else
        press(h, IDC_KAI02_STOP);
    });
    respond(IDD_OCCUPY_INFO, [](HWND h) { press(h, IDC_OCCUPY_CLOSE); });
    // The lists, sheets and reports: closed as they opened (the damage
    // report by its OK, the situation report by its close button).
    // They tell the player nothing, so they are not recorded.
    quiet(IDD_SONNGAI, IDC_SONNGAI_OK);
    quiet(IDD_JYOUSEI, IDOK);
    // The air inning's interception order: the player launches nobody.
    for (int id : {IDD_AIR_FORMATION, IDD_COM46}) quiet(id, IDCANCEL);
    for (int id : {IDD_DATA, IDD_BASE_LIST, IDD_ICH03, IDD_ICH04, IDD_ICH05, IDD_ICH07, IDD_ICH08}) quiet(id, IDCANCEL);
    // The battle screens on IDD_BAT06 fight and close by themselves; the
    // land battle's command goes on (or stops, as told), the loss summary
    // is clicked shut. They are not counted among the dialogs shown.
    battle_responder(IDD_BAT06, [this](HWND h) {
      if (battle_open_) battle_open_(IDD_BAT06, h);
    });
    // Movie clips end at once, as if played through.
    battle_responder(IDD_OPENING, [](HWND h) { EndDialog(h, 0); });
    battle_responder(IDD_BTLCOM, [this](HWND h) {
      ++land_commands_;
      press(h, land_stop_ ? IDC_BTLCOM_STOP : IDC_BTLCOM_GO);
    });
    // The plant screen of every tenth turn is decided as it stands, the
    // instructor screen of every sixtieth closed; both are counted.
    // A test may act on them instead (plant_screen, crew_screen).
    shown_responder(IDD_AC_PLANT, [this](HWND h) {
      ++plant_screens_;
      if (plant_act_)
        plant_act_(h);
      else
        press(h, IDOK);
    });
    shown_responder(IDD_PIL02, [this](HWND h) {
      ++crew_screens_;
      if (crew_act_)
        crew_act_(h);
      else
        press(h, IDC_PIL_CLOSE);
    });
    battle_responder(IDD_BAT09, [this](HWND h) {
      ++summaries_;
      if (battle_open_) battle_open_(IDD_BAT09, h);
      SendMessageA(h, WM_LBUTTONUP, 0, 0);
    });
    // The innings' questions: the ship target cancelled (Esc), the base
    // target decided as bomb_target set it (the airfield unless told; 0
    // cancels), a task force's stance decided as it opens. Not recorded.
    // A test may act on any of them once it shows (shown_answer_once).
    overridable(IDD_SHIP_BOM, [](HWND h) { press(h, IDCANCEL); });
    overridable(IDD_SHIP_ATK, [](HWND h) { press(h, IDOK); });
    overridable(IDD_BASE_BOM, [this](HWND h) {
      static const int kRadio[6] = {0, 1028, 1024, 1027, 1025, 1026};
      if (bomb_target_ == 0) {
        press(h, IDCANCEL);
        return;
      }
      if (bomb_target_ >= 1 && bomb_target_ <= 5) press(h, kRadio[bomb_target_]);
      press(h, IDOK);
    });
    // A formation home over its fleet lands each entry on its own ship; the
    // rest is left in the air without a question. Merged stacks of more
    // than 16 types keep the first 16.
    overridable(IDD_COM53, [](HWND h) {
      press(h, 1107);
      EndDialog(h, 1);
    });
    // The aircrew a formation carries is decided as it stands.
    overridable(IDD_COM07, [](HWND h) { press(h, 1105); });
    // The base command dialog (a click on an own base, the base list, an
    // input from a base that ended) is closed as it opens; its captions
    // are recorded.
    overridable(IDD_BASE, [this](HWND h) {
      char caption[128] = {};
      GetWindowTextA(h, caption, sizeof caption);
      base_dialogs_.push_back(caption);
      press(h, IDOK);
    });
    overridable(IDD_COMNEW1, [](HWND h) {
      for (int j = 16; j < 32; ++j) SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(177, 70 + 18 * (j - 16)));
      press(h, 1105);
    });
  }

  void close_by(Close how) { close_ = how; }
  // The land battle's command: stop (1106) instead of going on (1105).
  void land_stop(bool stop) { land_stop_ = stop; }
  int land_commands() const { return land_commands_; }
  int summaries() const { return summaries_; }
  int plant_screens() const { return plant_screens_; }
  int crew_screens() const { return crew_screens_; }
  // Runs on the plant screen / the instructor screen once it shows, in
  // place of deciding / closing it (null: the default answer); the action
  // must end the screen.
  void plant_screen(std::function<void(HWND)> act) { plant_act_ = std::move(act); }
  void crew_screen(std::function<void(HWND)> act) { crew_act_ = std::move(act); }
  // Runs on IDD_KAI02 as it opens (the research screen shares it with the
  // diplomacy grant) in place of stopping it; the action must end it.
  void kai02_screen(std::function<void(HWND)> act) { kai02_act_ = std::move(act); }
  // The next dialog `id` among the innings' questions, the interception
  // orders, the landing and the type deletion is answered by `act` once it
  // has painted; `act` must end it.
  void shown_answer_once(int id, std::function<void(HWND)> act) { shown_answers_[id] = std::move(act); }
  // The captions of the base dialogs the common answer closed, in order.
  const std::vector<std::string>& base_dialogs() const { return base_dialogs_; }
  // The base target a formation's bombing dialog is answered with: 1-5
  // that target, 0 cancel, -1 (default) the dialog's own, the airfield.
  void bomb_target(int target) { bomb_target_ = target; }
  // The yes/no question's answer (default yes).
  void answer_yes(bool yes) { yes_ = yes; }
  // The name input: accept (with `name` typed over the proposal when it is
  // not empty) or cancel.
  void name_answer(bool accept, std::string name = {}) {
    name_accept_ = accept;
    name_ = std::move(name);
  }
  // The number input: OK with the value as it stands, or cancel.
  void number_answer(bool ok) {
    number_ok_ = ok;
    number_value_ = -1;
  }
  // The number input: `value` typed in (held to its maximum as the keypad
  // holds it), then OK.
  void number_answer_value(int value) {
    number_ok_ = true;
    number_value_ = value;
  }
  // Runs as a battle screen (IDD_BAT06) or the loss summary (IDD_BAT09)
  // opens, before it goes on (null: nothing).
  void battle_open(std::function<void(int, HWND)> f) { battle_open_ = std::move(f); }
  // Runs while a dialog is open, before it is answered (null: nothing).
  void before_answer(std::function<void(const Shown&)> f) { before_ = std::move(f); }
  // The next list or sheet `id` that opens is answered by `f` (a row
  // picked, say) instead of being closed.
  void list_answer_once(int id, std::function<void(HWND)> f) { list_answers_[id] = std::move(f); }
  // Back to OK, yes, the proposals, nothing run before answering.
  void defaults() {
    close_ = Close::Ok;
    yes_ = true;
    name_accept_ = true;
    name_.clear();
    number_ok_ = true;
    number_value_ = -1;
    land_stop_ = false;
    before_ = nullptr;
    battle_open_ = nullptr;
    plant_act_ = nullptr;
    crew_act_ = nullptr;
    kai02_act_ = nullptr;
    bomb_target_ = -1;
    shown_answers_.clear();
    list_answers_.clear();
  }

  const std::vector<Shown>& shown() const { return shown_; }
  // The texts of the common dialogs, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Shown& s : shown_) out.push_back(s.text);
    return out;
  }
  // Everything the player was told or asked: message boxes and common
  // dialogs in the order they opened.
  std::vector<std::string> told() const {
    const auto& boxes = platform::message_box_log();
    std::vector<std::string> out;
    std::size_t box = 0;
    for (const Shown& s : shown_) {
      for (; box < s.boxes_before && box < boxes.size(); ++box) out.push_back(boxes[box].text);
      out.push_back(s.text);
    }
    for (; box < boxes.size(); ++box) out.push_back(boxes[box].text);
    return out;
  }
  // The titles of the same, in the same order.
  std::vector<std::string> told_captions() const {
    const auto& boxes = platform::message_box_log();
    std::vector<std::string> out;
    std::size_t box = 0;
    for (const Shown& s : shown_) {
      for (; box < s.boxes_before && box < boxes.size(); ++box) out.push_back(boxes[box].caption);
      out.push_back(s.caption);
    }
    for (; box < boxes.size(); ++box) out.push_back(boxes[box].caption);
    return out;
  }
  // Forgets the dialogs and the message-box log; puts the pictures into the
  // program folder of the moment.
  void clear() {
    install_dialog_pictures();
    shown_.clear();
    base_dialogs_.clear();
    platform::message_box_log_clear();
  }

 private:
  template <typename F>
  void respond(int id, F answer) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = false;
    r.on_open = [this, id, answer](HWND h) {
      Shown s;
      s.template_id = id;
      char caption[256] = {};
      GetWindowTextA(h, caption, sizeof caption);
      s.caption = caption;
      const char* text = common_dialog_text(h);
      s.text = text ? text : "";
      s.boxes_before = platform::message_box_log().size();
      shown_.push_back(s);
      if (before_) before_(s);
      answer(h);
    };
    platform::add_dialog_responder(std::move(r));
  }
  template <typename F>
  void battle_responder(int id, F answer) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = false;
    r.on_open = answer;
    platform::add_dialog_responder(std::move(r));
  }
  template <typename F>
  void shown_responder(int id, F answer) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = false;
    r.on_shown = answer;
    platform::add_dialog_responder(std::move(r));
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Answered by `answer` as it opens, unless a test asked to act on it once
  // it shows.
  template <typename F>
  void overridable(int id, F answer) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = false;
    r.on_open = [this, id, answer](HWND h) {
      if (shown_answers_.count(id) == 0) answer(h);
    };
    r.on_shown = [this, id](HWND h) { run_shown_answer(id, h); };
    platform::add_dialog_responder(std::move(r));
  }
  // Closed by `button` as it opens, unless a test answers it (as it opens:
  // list_answer_once; once it shows: shown_answer_once).
  void quiet(int id, int button) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = false;
    r.on_open = [this, id, button](HWND h) {
      if (auto it = list_answers_.find(id); it != list_answers_.end()) {
        const std::function<void(HWND)> answer = std::move(it->second);
        list_answers_.erase(it);
        answer(h);
        return;
      }
      if (shown_answers_.count(id) == 0) press(h, button);
    };
    r.on_shown = [this, id](HWND h) { run_shown_answer(id, h); };
    platform::add_dialog_responder(std::move(r));
  }
  void run_shown_answer(int id, HWND h) {
    auto it = shown_answers_.find(id);
    if (it == shown_answers_.end()) return;
    const std::function<void(HWND)> act = std::move(it->second);
    shown_answers_.erase(it);
    act(h);
  }

  bool land_stop_ = false;
  int bomb_target_ = -1;
  std::map<int, std::function<void(HWND)>> shown_answers_;
  int land_commands_ = 0;
  int summaries_ = 0;
  int plant_screens_ = 0;
  int crew_screens_ = 0;
  std::function<void(HWND)> plant_act_;
  std::function<void(HWND)> crew_act_;
  std::function<void(HWND)> kai02_act_;
  std::function<void(int, HWND)> battle_open_;
  std::vector<Shown> shown_;
  std::vector<std::string> base_dialogs_;
  Close close_ = Close::Ok;
  bool yes_ = true;
  bool name_accept_ = true;
  std::string name_;
  bool number_ok_ = true;
  int number_value_ = -1;
  std::function<void(const Shown&)> before_;
  std::map<int, std::function<void(HWND)>> list_answers_;
};

// Input to an open dialog at its client coordinates, as the player gives
// it, with Shift, Ctrl and Alt held or not. Each call queues the input and
// pumps it through at once, so the dialog has handled it on return (call it
// from a responder's on_shown, while the dialog runs).
class DialogInput {
 public:
  explicit DialogInput(HWND dialog) : dialog_(dialog) {}
  ~DialogInput() { mods(false, false, false); }
  DialogInput(const DialogInput&) = delete;
  DialogInput& operator=(const DialogInput&) = delete;

  void mods(bool shift, bool ctrl, bool alt) {
    set(VK_SHIFT, shift, shift_);
    set(VK_CONTROL, ctrl, ctrl_);
    set(VK_MENU, alt, alt_);
    pump();
  }
  void move(int x, int y) {
    const POINT p = screen(x, y);
    backend().move(p.x, p.y);
    pump();
  }
  void click(int x, int y) {
    const POINT p = screen(x, y);
    backend().click(p.x, p.y);
    pump();
  }
  void right_click(int x, int y) {
    const POINT p = screen(x, y);
    backend().right_click(p.x, p.y);
    pump();
  }
  void double_click(int x, int y) {
    const POINT p = screen(x, y);
    backend().double_click(p.x, p.y);
    pump();
  }
  // One notch is 120; positive turns the wheel away from the player.
  void wheel(int x, int y, int delta) {
    const POINT p = screen(x, y);
    backend().wheel(p.x, p.y, delta);
    pump();
  }
  void press(int id) { SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  // Everything queued, and the messages it made, handled.
  static void pump() {
    for (int guard = 0; guard < 100000; ++guard) {
      MSG m;
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (!backend().input_pending()) return;
        continue;
      }
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }

 private:
  static platform::HeadlessBackend& backend() {
    return static_cast<platform::HeadlessBackend&>(platform::backend());
  }
  POINT screen(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(dialog_, &p);
    return p;
  }
  void set(int vk, bool on, bool& held) {
    if (on == held) return;
    if (on) {
      backend().key_down(vk);
    } else {
      backend().key_up(vk);
    }
    held = on;
  }

  HWND dialog_;
  bool shift_ = false;
  bool ctrl_ = false;
  bool alt_ = false;
};

}  // namespace dlgfx
