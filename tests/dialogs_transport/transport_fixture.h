// What the transport tests share: the common dialogs' headless program
// with its answers, an empty campaign with a home port and its ships, and
// the cell log read as texts at places.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "framework_dialogs/dlg_test_fixture.h"
#include "dlg_kit.h"
#include "fleet_rules.h"
#include "land_trans.h"
#include "ship_list.h"
#include "platform/dialog_responders.h"
#include "resource_ids.h"
#include "support/model_fixtures.h"
#include "support/dialog_fixtures.h"

namespace tpfx {

// The pictures the transport dialogs load, with their sizes.
inline const std::vector<dlgfx::DialogPicture>& transport_pictures() {
  static const std::vector<dlgfx::DialogPicture> k = {
      {"bmp/back/com28.bmp", 542, 292},          {"bmp/back/com34.bmp", 552, 320},
      {"bmp/back/com31.bmp", 536, 292},          {"bmp/back/com29.bmp", 476, 336},
      {"bmp/back/BG_KEIRO.bmp", 276, 134},       {"bmp/back/com41.bmp", 304, 74},
      {"bmp/button/COM34_BTN01.bmp", 384, 24},   {"bmp/button/COM34_BTN02.bmp", 384, 24},
      {"bmp/button/COM29_BTN01.bmp", 384, 24},   {"bmp/button/COM29_BTN02.bmp", 384, 24},
      {"bmp/button/COM29_BTN03.bmp", 384, 24},   {"bmp/button/com41_btn01.bmp", 576, 24},
      {"bmp/button/btn_clear01.bmp", 384, 24},   {"bmp/button/btn_practice01.bmp", 384, 24},
      {"bmp/button/btn_decision01.bmp", 384, 24}, {"bmp/button/btn_cancel01.bmp", 384, 24},
      {"bmp/button/btn_close01.bmp", 384, 24},
      // The cargo of one ship, which the organisation and the legs open.
      {"bmp/back/com27.bmp", 150, 180},          {"bmp/back/com30.bmp", 118, 76},
  };
  return k;
}

// Puts them into the program folder of the moment: the build's, else plain
// pictures of the same size.
inline void install_transport_pictures() { dlgfx::install_pictures(transport_pictures()); }

// Classes of the fixture: a destroyer, a transport, a tanker (heavy oil
// 1,500: not a multiple of 1,000), a carrier, a submarine class.
constexpr int kDestroyerClass = 10;
constexpr int kTransportClass = 50;
constexpr int kTankerClass = 52;
constexpr int kCarrierClass = 2;
constexpr int kSubClass = 3;

inline void classes() {
  SHIP_CLASS& dd = fx::ship_class(0, kDestroyerClass, TYPE_DESTROYER, 20);
  dd.oil_capacity = 1500;
  dd.gas_capacity = 0;
  dd.full_range = 3000;
  SHIP_CLASS& cv = fx::ship_class(0, kCarrierClass, TYPE_CARRIER, 100);
  cv.oil_capacity = 4000;
  cv.gas_capacity = 300;
  cv.full_range = 5000;
  SHIP_CLASS& ap = fx::ship_class(0, kTransportClass, TYPE_TRANSPORT, 30);
  ap.oil_capacity = 2000;
  ap.full_range = 4000;
  SHIP_CLASS& ao = fx::ship_class(0, kTankerClass, TYPE_TANKER, 30);
  ao.oil_capacity = 2500;
  ao.full_range = 4000;
  campaign().first_merchant_class[0] = kTransportClass;
  SUBM_CLASS& ss = fx::subm_class(0, kSubClass, 10);
  ss.full_range = 6000;
  ss.oil_capacity = 1200;
  ss.gas_capacity = 20;
}

// A ship lying in a base's port.
inline SHIP_DATA& port_ship(int base, int ship, int kind, int cls, const char* name, int state = ST_INTACT) {
  SHIP_DATA& s = fx::ship(0, ship, kind, cls, state, name);
  s.set_BELONG(BEL_BASE);
  s.BEL_VAL = static_cast<u8>(base);
  bs_ins(base, ship, 0);
  return s;
}

// A base with stocks and crews, joined by road to the given bases.
inline BS_DATA& home(int idx, const char* name, std::initializer_list<int> roads = {}) {
  BS_DATA& b = fx::base(idx, 0, name);
  b.port_cap = -1;
  for (int k = 0; k < STOCK_KINDS; ++k) b.stock[k] = 50000;
  for (int k = 0; k < 3; ++k) b.troops[k] = 20;
  for (int k = 0; k < 4; ++k) {
    b.fighter_crew[k] = 40;
    b.bomber_crew[k] = 30;
  }
  int k = 0;
  for (int r : roads) b.road[k++] = static_cast<u8>(r);
  return b;
}

// Stocks of a base, troops included, by goods code 0-12.
inline std::vector<long long> stocks(int base) {
  std::vector<long long> out;
  for (int k = 0; k <= GOODS_MAINTENANCE; ++k) out.push_back(bs_stock_get(bs_data_get(base), k));
  return out;
}

// Names of the ships of a list, in order.
inline std::vector<int> ships_of(int head) { return list_ships(head, 0); }

// The player's answer to a ship's cargo dialog (IDD_COM27, a transport's or
// a tanker's): the row of `kind` clicked and `amount` typed into the number
// input (held to the row's maximum there). `calls` counts the dialogs met.
struct CargoAnswer {
  int calls = 0;
  int kind = GOODS_FOOD;
  int amount = 0;
};
inline CargoAnswer& cargo_answer() {
  static CargoAnswer answer;
  return answer;
}
// Top of each row of the two cargo pictures (transport, tanker).
inline int cargo_row_y(bool tanker, int row) {
  static const int kTransport[11] = {9, 24, 39, 56, 71, 86, 101, 116, 131, 146, 161};
  static const int kTanker[4] = {9, 25, 40, 55};
  return (tanker ? kTanker : kTransport)[row] + 6;
}
// Answers every cargo dialog of the test with cargo_answer().
inline void cargo_answer_install(dlgfx::CommonDialogs& dialogs) {
  cargo_answer() = CargoAnswer{};
  platform::DialogResponder r;
  r.template_id = IDD_COM27;
  r.once = false;
  dlgfx::CommonDialogs* common = &dialogs;
  r.on_shown = [common](HWND h) {
    CargoAnswer& a = cargo_answer();
    ++a.calls;
    const bool tanker = a.kind == GOODS_CRUDE || a.kind == GOODS_HEAVY_OIL || a.kind == GOODS_GASOLINE;
    const std::vector<int>& rows = cargo_rows(tanker);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row] != a.kind) continue;
      common->number_answer_value(a.amount);
      dlgfx::DialogInput(h).click(50, cargo_row_y(tanker, static_cast<int>(row)));
      return;
    }
    SendMessageA(h, WM_CLOSE, 0, 0);
  };
  platform::add_dialog_responder(r);
}

class TransportTest : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    // After the base set-up, which clears every responder.
    dialogs_.emplace();
    install_transport_pictures();
    fresh();
  }
  // An empty campaign with the fixture's classes, both options on, then the
  // test's own scene; a table of cases calls it once per case.
  void fresh() {
    fx::empty_campaign();
    land_trans_clear();
    dialogs_->clear();
    dialogs_->defaults();
    classes();
    campaign().level.supply = 1;
    campaign().level.aircrew = 1;
    cargo_answer_install(*dialogs_);
    scene();
  }
  virtual void scene() {}
  void TearDown() override {
    land_trans_clear();
    dialogs_.reset();
    cell_log_on(false);
    CommonDialogTest::TearDown();
  }
  std::vector<std::string> told() const { return dialogs_->told(); }

  std::optional<dlgfx::CommonDialogs> dialogs_;
};

}  // namespace tpfx
