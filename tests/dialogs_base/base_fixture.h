// What the base dialog tests share: the common dialogs' headless program
// with its answers, the pictures of the base dialogs, an empty campaign
// with a few classes and types, and scripted answers for a dialog by its
// template.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "framework_dialogs/dlg_test_fixture.h"
#include "dlg_kit.h"
#include "resource_ids.h"
#include "ship_list.h"
#include "support/model_fixtures.h"

namespace bsfx {

inline const std::vector<dlgfx::DialogPicture>& base_pictures() {
  static const std::vector<dlgfx::DialogPicture> k = {
      {"bmp/back/base01.bmp", 580, 348},         {"bmp/back/base02.bmp", 476, 348},
      {"bmp/back/base03.bmp", 476, 348},         {"bmp/back/ship_carry.bmp", 472, 84},
      {"bmp/back/com53.bmp", 448, 350},          {"bmp/back/com52.bmp", 384, 396},
      {"bmp/back/com60.bmp", 416, 346},          {"bmp/back/com07.bmp", 192, 184},
      {"bmp/back/comnew1.bmp", 332, 384},        {"bmp/button/btn_end02.bmp", 576, 24},
      {"bmp/button/com53_btn01.bmp", 576, 24},   {"bmp/button/com07_btn01.bmp", 576, 24},
      {"bmp/button/btn_decision01.bmp", 384, 24}, {"bmp/button/btn_cancel01.bmp", 384, 24},
      {"bmp/button/btn_decision02.bmp", 576, 24}, {"bmp/button/btn_close01.bmp", 384, 24},
  };
  return k;
}

// The button strips of the base dialog and its ship page.
inline const std::vector<dlgfx::DialogPicture>& base_strips() {
  static const std::vector<std::string> kPaths = [] {
    std::vector<std::string> out;
    const auto add = [&out](const char* group, int first, int last) {
      char path[64];
      for (int n = first; n <= last; ++n)
        out.push_back((std::snprintf(path, sizeof path, "bmp/button/%s_BTN%02d.BMP", group, n), path));
    };
    add("BASE01", 1, 9);
    add("BASE02", 4, 8);
    add("BASE03", 1, 4);
    add("BASE03", 8, 9);
    add("BASE03", 11, 11);
    return out;
  }();
  static const std::vector<dlgfx::DialogPicture> k = [] {
    std::vector<dlgfx::DialogPicture> out;
    for (const std::string& p : kPaths) out.push_back({p.c_str(), 384, 24});
    return out;
  }();
  return k;
}

// Classes: 0 destroyer (size 20), 1 carrier (size 40, 30 aircraft),
// 2 transport (size 30), 4 aviation cruiser (6 aircraft); submarine class 0
// (2 aircraft). Types: 1 land fighter, 2 carrier fighter, 3 carrier bomber
// (bomber crews), 4 floatplane.
inline void classes() {
  for (int side = 0; side < SIDES; ++side) {
    fx::ship_class(side, 0, TYPE_DESTROYER, 20);
    fx::ship_class(side, 1, TYPE_CARRIER, 40, 30, 30);
    fx::ship_class(side, 2, TYPE_TRANSPORT, 30);
    fx::ship_class(side, 4, TYPE_AVIATION_CRUISER, 25, 30, 6);
    fx::subm_class(side, 0, 10, 20, 2);
  }
  campaign().first_merchant_class[0] = 2;
  const char* names[5] = {"", "零戦陸", "零戦", "九九艦爆", "零観"};
  const int cat[5] = {0, 0, 2, 5, 8};
  const int group[5] = {0, 0, 0, 1, 1};
  for (int t = 1; t < 5; ++t) {
    AC_TYPE& a = fx::ac_type(0, t, cat[t], group[t]);
    std::snprintf(a.name, sizeof a.name, "%s", names[t]);
    a.repair_work = 10;
  }
}

class BaseDialogTest : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    dialogs_.emplace();
    dlgfx::install_pictures(base_pictures());
    dlgfx::install_pictures(base_strips());
    fx::empty_campaign();
    dialogs_->clear();
    dialogs_->defaults();
    classes();
    campaign().level.supply = 1;
    campaign().level.aircrew = 1;
    campaign().level.fog = 1;
    open_main_screen();
  }
  void TearDown() override {
    dialogs_.reset();
    cell_log_on(false);
    CommonDialogTest::TearDown();
  }
  std::vector<std::string> told() const { return dialogs_->told(); }
  // `act` runs on dialog `id` once it has painted (the dialogs the common
  // answers already know through them).
  void on_screen(int id, std::function<void(HWND)> act) {
    if (id == IDD_SHIP_BOM || id == IDD_SHIP_ATK || id == IDD_BASE_BOM || id == IDD_COM53 || id == IDD_COMNEW1 ||
        id == IDD_COM07 || id == IDD_BASE) {
      dialogs_->shown_answer_once(id, std::move(act));
      return;
    }
    platform::DialogResponder r;
    r.template_id = id;
    r.once = true;
    r.on_shown = [act](HWND h) { act(h); };
    platform::add_dialog_responder(r);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static bool enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }
  static bool checked(HWND h, int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; }
  static std::string title(HWND h) {
    char buf[128] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  static std::string item_text(HWND h, int id) {
    char buf[256] = {};
    GetDlgItemTextA(h, id, buf, sizeof buf);
    return buf;
  }
  // The text last drawn at (x, y), and the same without its leading blanks.
  static std::string cell(int x, int y) {
    const auto& log = cell_log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->x == x && it->y == y) return it->text;
    return "(none)";
  }
  static std::string num(int x, int y) {
    const std::string t = cell(x, y);
    const auto first = t.find_first_not_of(' ');
    return first == std::string::npos ? t : t.substr(first);
  }
  static COLORREF cell_colour(int x, int y) {
    const auto& log = cell_log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->x == x && it->y == y) return it->colour;
    return 0xFFFFFFFF;
  }

  std::optional<dlgfx::CommonDialogs> dialogs_;
};

}  // namespace bsfx
