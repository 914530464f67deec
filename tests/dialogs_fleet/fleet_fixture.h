// What the tests of the fleet and ship command dialogs share: the common
// dialogs' headless program, an empty campaign with a few builders for
// fleets and bases, and the cell log.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "framework_dialogs/dlg_test_fixture.h"
#include "dlg_kit.h"
#include "records.h"
#include "route_record.h"
#include "ship_list.h"
#include "support/temp_program.h"
#include "platform/host.h"
#include "support/model_fixtures.h"

namespace flfx {

// Classes: 0 destroyer (size 20), 1 carrier (size 40, 30 aircraft),
// 2 transport, 3 tanker, 4 aviation cruiser; submarine class 0.
inline void classes() {
  SHIP_CLASS& dd = fx::ship_class(0, 0, TYPE_DESTROYER, 20);
  dd.firepower = 10;
  dd.set_aa(4);
  dd.set_asw(3);
  dd.set_torpedo(8);
  dd.oil_capacity = 500000;
  dd.gas_capacity = 0;
  SHIP_CLASS& cv = fx::ship_class(0, 1, TYPE_CARRIER, 40, 30, 30);
  cv.oil_capacity = 2000000;
  cv.gas_capacity = 300;
  fx::ship_class(0, 2, TYPE_TRANSPORT, 10);
  fx::ship_class(0, 3, TYPE_TANKER, 12);
  fx::ship_class(0, 4, TYPE_AVIATION_CRUISER, 30, 30, 6).gas_capacity = 5000;
  fx::subm_class(0, 0, 8);
  campaign().first_merchant_class[0] = 2;
}

// A ship put into a task force (its list by kind).
inline SHIP_DATA& tf_ship(int fleet, int ship, int kind, int cls, const char* name = "ship") {
  SHIP_DATA& s = fx::ship(0, ship, kind, cls, ST_INTACT, name);
  s.set_BELONG(fleet >= 15 ? BEL_TRANSPORT : BEL_TF);
  s.BEL_VAL = static_cast<u8>(fleet);
  tf_ins(fleet, ship, 0);
  return s;
}
inline SHIP_DATA& sf_ship(int fleet, int ship, int cls = 0) {
  SHIP_DATA& s = fx::ship(0, ship, KIND_SUBMARINE, cls);
  s.set_BELONG(BEL_SF);
  s.BEL_VAL = static_cast<u8>(fleet);
  sf_ins(fleet, ship, 0);
  return s;
}
inline SHIP_DATA& base_ship(int base, int ship, int kind, int cls) {
  SHIP_DATA& s = fx::ship(0, ship, kind, cls);
  bs_ins(base, ship, 0);
  return s;
}

// The pictures of the dialogs as the build drew them, into the program
// folder of the moment.
inline void install_fleet_pictures() {
  testsupport::copy_game_folders(platform::program_dir(), {"bmp/back", "bmp/button"}, true);
}

class FleetTest : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    fx::empty_campaign();
    classes();
    campaign().level.weather = 1;
    campaign().level.supply = 1;
    campaign().level.fog = 1;
    for (int i = 0; i < AF_MAX; ++i) campaign().af[0][i].exists = 0;
    for (int i = 0; i < LAND_ORDER_MAX; ++i) campaign().land_order[0][i] = LAND_ORDER{};
    rute_set_init(&rs_);
  }
  void TearDown() override {
    rute_set_free(&rs_);
    CommonDialogTest::TearDown();
  }
  rute_set_st rs_{};
};

}  // namespace flfx
