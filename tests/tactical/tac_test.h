// The common frame of the tactical tests: a program folder with the unit
// files, clean campaign tables and a fresh battle session with its blocks.
#pragma once

#include <gtest/gtest.h>

#include "campaign_state.h"
#include "air_formation.h"
#include "support/model_fixtures.h"
#include "scn_load.h"
#include "ship_list.h"
#include "tac_game.h"
#include "platform/host.h"
#include "tac_battle.h"
#include "tac_data.h"
#include "support/tac_fixtures.h"
#include "tac_session.h"
#include "tac_unit.h"

class TacTest : public ::testing::Test {
 protected:
  testsupport::TempProgram prog;
  void SetUp() override {
    fx::empty_campaign();
    tac_session_reset();
    tac_program().reset();
    platform::message_box_log_clear();
    tacfx::write_unit_files(prog);
  }
  void TearDown() override { tac_session_reset(); }

  // Blocks allocated and a blank map of the size built, with the views.
  void blank_map(int size_index = 0) {
    ASSERT_EQ(tac_data_alloc(), 1) << tac_data_error();
    tac_units_attach();
    TacSession& s = tac_session();
    s.map.reset();
    tac_header()->size_index = static_cast<u8>(size_index);
    for (int i = 0; i < TAC_CELLS; ++i) tac_cells()[i].sea = 1;
    s.view.set_geometry(TacMapView::kMain, size_index, 28, 204, 968, 552);
    s.mini.view.set_geometry(TacMapView::kMini, size_index, 4, 4, 192, 192);
    s.ctl.reset();
    s.ctl.SetUp(false);
  }
  // A unit from a template at a cell: ships take the ship template of
  // class `cls`, air groups the aircraft template of type `cls` times n.
  TAC_UNIT& put(int slot, unsigned type, int side, int x, int y, int cls = 0, int n = 1, int ships = 1) {
    TAC_UNIT& u = *tac_unit(slot);
    tac_unit_clear(u);
    u.self = static_cast<u16>(slot);
    u.type = static_cast<u16>(type);
    u.set_side(side);
    u.set_facing(1);
    u.set_move_type(1);
    u.crew = static_cast<u8>(cls == 1 && (type >> 8) == TK_AIR ? 1 : 0);
    const TAC_SLOT* t = tac_template(type >> 8, side, cls);
    for (int j = 0; j < ships; ++j) {
      TAC_SLOT& s = u.slot[j];
      std::memcpy(&s, t, sizeof s);
      s.index = static_cast<i16>(j);
      s.unit = 0;
      s.member = 0;
      s.one = t->strength;
      s.strength = s.full = static_cast<u16>(t->strength * n);
      u.start_strength[j] = s.strength;
    }
    tac_move_interval_calc(u);
    tac_place_unit(u, tac_pack(x, y));
    return u;
  }
};
