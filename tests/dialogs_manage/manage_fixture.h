// What the tests of the lists, sheets and reports share: the common
// dialogs' headless program, the pictures these screens load (the game
// folder's, else plain ones of the same size), an empty campaign, a
// responder that records each screen, and the cell log read as texts at
// places.
#pragma once

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework_dialogs/dlg_test_fixture.h"
#include "dlg_kit.h"
#include "scn_load.h"
#include "support/manage_pictures.h"
#include "support/model_fixtures.h"

namespace mgfx {

// Puts the pictures (and plain unit pictures 000-`units`) into the program
// folder of the moment.
inline void install_manage_pictures(int units = 8) {
  std::vector<dlgfx::DialogPicture> all = manage_pictures();
  std::vector<std::string> names;
  for (int n = 0; n < units; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "bmp/shp_wb/%03d.bmp", n);
    names.push_back(name);
    std::snprintf(name, sizeof name, "bmp/Ap_grp/%03d.bmp", n);
    names.push_back(name);
  }
  for (const std::string& n : names) all.push_back({n.c_str(), 464, 174});
  dlgfx::install_pictures(all);
}

// One text drawn, as "text@x,y".
inline std::string at(const CellLogEntry& e) { return e.text + "@" + std::to_string(e.x) + "," + std::to_string(e.y); }
inline std::vector<std::string> cells_at_y(const std::vector<CellLogEntry>& log, int y) {
  std::vector<std::string> out;
  for (const CellLogEntry& e : log)
    if (e.y == y) out.push_back(at(e));
  return out;
}
// The text drawn last at (x, y), or "(none)".
inline std::string cell(const std::vector<CellLogEntry>& log, int x, int y) {
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (it->x == x && it->y == y) return it->text;
  return "(none)";
}
inline COLORREF cell_colour(const std::vector<CellLogEntry>& log, int x, int y) {
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (it->x == x && it->y == y) return it->colour;
  return 0xFFFFFFFF;
}

// A snapshot of every table, to see that a screen changed nothing.
inline std::vector<unsigned char> tables_snapshot() {
  const CampaignTables& t = campaign();
  const auto* p = reinterpret_cast<const unsigned char*>(&t);
  return std::vector<unsigned char>(p, p + sizeof(CampaignTables));
}

class ManageTest : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    install_manage_pictures();
    fx::empty_campaign();
    cell_log_on(true);
  }
  void TearDown() override {
    cell_log_on(false);
    CommonDialogTest::TearDown();
  }
  // `act` runs on the screen `id` once it has painted; the cell log is
  // emptied just before, so it holds what the screen drew since.
  void on_screen(int id, std::function<void(HWND)> act, bool once = true) {
    platform::DialogResponder r;
    r.template_id = id;
    r.once = once;
    r.on_shown = [act](HWND h) { act(h); };
    platform::add_dialog_responder(r);
  }
  static std::string title(HWND h) {
    char buf[96] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  static bool enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }
  static bool visible(HWND h, int id) { return IsWindowVisible(GetDlgItem(h, id)) != FALSE; }
  static std::vector<unsigned char> tables() { return tables_snapshot(); }
};

}  // namespace mgfx
