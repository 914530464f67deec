// The gallery: every production screen opened once on scenario 00 as the
// build compiled it, each written as one PNG into
// <build>/gallery/ for a person to look at, and
// measured as drawn (support/screen_check.h).

#include <filesystem>
#include <string>

#include "officer.h"
#include "platform/headless.h"
#include "production_dialogs.h"
#include "production_fixture.h"
#include "production_rules.h"
#include "resource_ids.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/screen_check.h"

namespace {

// Loads a whole scenario over the fixture's empty campaign and sends each screen through shoot,
// which scripts the dialog, calls its opener and draws it before closing.
class Gallery : public prodfx::ProductionScreens {
 protected:
  void SetUp() override {
    ProductionScreens::SetUp();
    // No test here reads the cell log; the screens are measured from their pixels.
    cell_log_on(false);
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    // The scenario's files have to be in place before the load reads them, and a failed assertion
    // ends the setup there.
    ASSERT_TRUE(scnfx::install_scenario00(prog_, game));
    scn_no_set(0);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  }
  static void dump(HWND h, const char* name) { screens::look(h, name); }
  // Opens `id` through `open`, writes "<name>.png" once it has painted and
  // closes it (by `close_id`, else WM_CLOSE).
  void shoot(int id, const char* name, const std::function<void()>& open, int close_id = 0,
             const std::function<void(HWND)>& before = nullptr) {
    // An opener that returns without showing its dialog would otherwise pass unnoticed, with no
    // picture written.
    bool shown = false;
    on_screen(id, [&](HWND h) {
      shown = true;
      // Runs ahead of the picture, so a row selected or a tab pressed here is part of it.
      if (before) before(h);
      dump(h, name);
      if (close_id)
        SendMessageA(h, WM_COMMAND, close_id, 0);
      else
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    // Returns only after the script has closed the dialog, so the locals it captured are still
    // alive.
    open();
    EXPECT_TRUE(shown) << name;
  }
};

TEST_F(Gallery, EachScreenOnScenario00) {
  CampaignState& c = campaign();
  c.level.aircrew = 1;
  shoot(IDD_AC_PLANT, "ac_plant", [] { WindowAcPlant(nullptr, 0, 0); }, IDOK);
  int line = -1;
  // There is no break, so the last line with both a type and candidates is taken. If none has
  // them, line stays -1 and the two screens below are left out.
  for (int i = 0; i < c.plant[0].lines; ++i)
    if (c.plant[0].line[i].type != 255 && !acp04_candidates(0, i).empty()) line = i;
  if (line >= 0) {
    // The list, then the comparison from its first row.
    on_screen(IDD_ABILITY_CHECK, [&](HWND h) {
      // The click on the list's first row opens this comparison inside it. It is drawn first, then
      // cancelled, and only then is the list itself drawn.
      dump(h, "ability_check");
      SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
    });
    shoot(IDD_ACP04, "acp04", [&] { WindowACP04(nullptr, 0, line); }, IDC_ACP04_CLOSE,
          [](HWND h) { dlgfx::DialogInput(h).click(100, 30); });
  }
  shoot(IDD_ACP06, "acp06_navy", [] { WindowACP06(nullptr, 0); });
  shoot(IDD_ACP06, "acp06_army", [] { WindowACP06(nullptr, 1); });
  shoot(IDD_DOCK, "dock", [] { WindowDock(nullptr, 0); }, IDC_DOCK_CLOSE,
        [](HWND h) { dlgfx::DialogInput(h).click(100, 50); });
  shoot(IDD_DOCK, "dock_yard4", [] { WindowDock(nullptr, 4); }, IDC_DOCK_CLOSE);
  shoot(IDD_DOC08, "doc08", [] { WindowDOC08(nullptr); }, IDC_DOC08_CLOSE);
  // Switched on for the new construction screens that follow.
  c.level.yard_list = 1;
  shoot(IDD_DOC05, "doc05_new", [] { WindowDOC05(nullptr, kDockNew, 0, 0); }, IDC_DOC05_CANCEL);
  shoot(IDD_DOC09, "doc09", [] { WindowDOC09(nullptr, 0, 0); }, IDC_DOC09_CANCEL);
  shoot(IDD_DOC07, "doc07", [] { WindowDOC07(nullptr, 0, 0); }, IDC_DOC07_CLOSE);
  shoot(IDD_KAI02, "research", [] { WindowKAI02(nullptr); }, IDC_KAI02_STOP);
  shoot(IDD_AIR_DEV, "air_dev_navy", [] { WindowAirDev(nullptr); });
  shoot(IDD_AIR_DEV, "air_dev_army", [] { WindowAirDev(nullptr); }, 0,
        [](HWND h) { SendMessageA(h, WM_COMMAND, IDC_DEV_TAB_ARMY, 0); });
  shoot(IDD_PIL02, "pil02", [] { WindowPIL02(nullptr, 1); }, IDC_PIL_CLOSE);
  shoot(IDD_PILOT, "pilot", [] { WindowPilot(nullptr); }, IDC_PIL_CLOSE);
  EXPECT_TRUE(platform::dialog_failures().empty());
  // A picture or file that cannot be opened raises a message box, so an empty log means that every
  // screen found what it loads.
  EXPECT_TRUE(platform::message_box_log().empty());
}

}  // namespace
