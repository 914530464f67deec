// The gallery: every list, sheet and report opened once on scenario 00 as
// the build compiled it, each written as one PNG into
// <build>/gallery/ for a person to look at, and
// measured as drawn (support/screen_check.h).

#include <filesystem>
#include <string>
#include <vector>

#include "dlg_base_list.h"
#include "dlg_situation_report.h"
#include "dlg_aircraft_data.h"
#include "dlg_ship_data.h"
#include "dlg_damage_report.h"
#include "fleet_lists.h"
#include "manage_fixture.h"
#include "officer.h"
#include "perf_tables.h"
#include "platform/headless.h"
#include "resource_ids.h"
#include "support/scn_fixtures.h"
#include "support/screen_check.h"

namespace {

class Gallery : public mgfx::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    cell_log_on(false);
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    ASSERT_TRUE(scnfx::install_scenario00(prog_, game));
    namespace fs = std::filesystem;
    for (const char* folder : {"bmp/shp_wb", "bmp/Ap_grp"}) {
      std::error_code ec;
      fs::copy(game + folder, prog_.dir() + folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    scn_no_set(0);
    ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  }
  // Opens `id` through `open`, writes "<name>.png" once it has painted and
  // closes it.
  void shoot(int id, const char* name, const std::function<void()>& open, int close_id = 0) {
    bool shown = false;
    on_screen(id, [&](HWND h) {
      shown = true;
      screens::look(h, name);
      if (close_id) {
        SendMessageA(h, WM_COMMAND, close_id, 0);
      } else {
        SendMessageA(h, WM_CLOSE, 0, 0);
      }
    });
    open();
    EXPECT_TRUE(shown) << name;
  }
};

TEST_F(Gallery, EachScreenOnScenario00) {
  campaign().loss[0][0].ships[9] = 2;
  campaign().loss[1][0].aircraft[0] = 12;
  on_screen(IDD_BASE_LIST, [&](HWND h) {
    dlgfx::DialogInput(h).click(100, 60);  // a selected base fills the panes
    screens::look(h, "base_list");
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  WindowBaseList(nullptr);
  shoot(IDD_ICH03, "fleet_list", [] { WindowICH03(nullptr); });
  shoot(IDD_ICH04, "ship_list", [] { WindowICH04(nullptr); });
  shoot(IDD_ICH05, "transport_list", [] { WindowICH05(nullptr); });
  shoot(IDD_ICH07, "ship_table", [] { WindowICH07(nullptr); });
  shoot(IDD_ICH08, "aircraft_table", [] { WindowICH08(nullptr); });
  shoot(IDD_DATA, "ship_sheet", [] { ship_sheet_open(nullptr, 0, 0, 0, -1); });
  shoot(IDD_DATA, "submarine_sheet", [] { ship_sheet_open(nullptr, 0, 1, 0, -1); });
  shoot(IDD_DATA, "aircraft_sheet", [] { WindowDAT03(nullptr, 0, 1, 1); });
  shoot(IDD_SONNGAI, "damage_report", [] { WindowSonngai(nullptr); });
  shoot(IDD_JYOUSEI, "situation_report", [] { WindowCOM06(nullptr); });
  EXPECT_TRUE(platform::dialog_failures().empty());
  EXPECT_TRUE(platform::message_box_log().empty());
}

}  // namespace
