// What the screen tests of the production screens share: the headless
// program with the pictures these screens load, an empty campaign with two
// plants, and answers to the common dialogs that keep what each was told
// (the message texts, the questions, the number input's maximum).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework_dialogs/dlg_test_fixture.h"
#include "number_input.h"
#include "manage_fixture.h"
#include "support/model_fixtures.h"
#include "support/production_pictures.h"

namespace prodfx {

class ProductionScreens : public mgfx::ManageTest {
 protected:
  static constexpr int kNavyHome = 10;
  static constexpr int kArmyHome = 11;

  void SetUp() override {
    ManageTest::SetUp();
    install_production_pictures();
    fx::idle_production();
    CampaignState& c = campaign();
    fx::base(kNavyHome, 0, "横須賀").factory_cap = 100;
    fx::base(kArmyHome, 0, "立川").factory_cap = 60;
    c.plant[0].home_base = kNavyHome;
    c.plant[1].home_base = kArmyHome;
    for (int p = 0; p < 2; ++p) {
      c.plant[p].lines = 0;
      for (int e = 0; e < 13; ++e) c.plant[p].maker[e].maker = 255;
      for (int i = 0; i < 24; ++i) c.plant[p].line[i].maker = 0xFFFF;
    }
    answer(IDD_WIN_MSG, [this](HWND h) {
      const char* t = common_dialog_text(h);
      told_.push_back(t ? t : "");
      EndDialog(h, 1);
    });
    answer(IDD_UNION, [this](HWND h) {
      const char* t = common_dialog_text(h);
      told_.push_back(t ? t : "");
      press(h, yes_ ? IDC_UNION_YES : IDC_UNION_NO);
    });
    answer(INPUT_NUM, [this](HWND h) {
      ClsDlgSuujiInp* in = ClsDlgSuujiInp::Instance();
      maxima_.push_back(in ? static_cast<long long>(in->Maximum()) : -1);
      const int v = numbers_.empty() ? -1 : numbers_.front();
      if (!numbers_.empty()) numbers_.pop_front();
      if (v < 0) {
        press(h, IDCANCEL);
        return;
      }
      press(h, IDC_NUM_CLEAR);
      for (char ch : std::to_string(v)) press(h, IDC_NUM_DIGIT0 + (ch - '0'));
      press(h, IDOK);
    });
  }
  void answer(int id, std::function<void(HWND)> f) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = false;
    r.on_open = std::move(f);
    platform::add_dialog_responder(r);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static PROD_LINE& line(int plant, int i) { return campaign().plant[plant].line[i]; }
  static AC_TYPE& type(int t, int maker, int family, const char* name) {
    AC_TYPE& a = fx::ac_type(0, t, 1, 0);
    a.maker = static_cast<u16>(maker);
    a.family = static_cast<i16>(family);
    std::snprintf(a.name, sizeof a.name, "%s", name);
    return a;
  }

  std::vector<std::string> told_;
  std::vector<long long> maxima_;
  std::deque<int> numbers_;  // typed into the number inputs in turn; -1 cancels
  bool yes_ = true;
};

}  // namespace prodfx
