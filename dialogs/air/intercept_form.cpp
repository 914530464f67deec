/*
 * Reserves a formation slot for the base or task force that detected a raid, lets the player fill
 * it in a dialog, and marks it as existing only when that dialog returns 1. Both kinds share one
 * route record, initialised before the dialog and freed after it whatever the player chose.
 */
#include "intercept_form.h"

#include "af_form_rules.h"
#include "air_formation.h"
#include "dlg_fleet_sortie.h"
#include "dlg_base_formation.h"
#include "game_main.h"
#include "weather.h"

int intercept_form_open(int detector, int kind, int percent) {
  int slot = -1;
  // Any kind other than 0 or 1 leaves this at -1 and is refused below.
  if (kind == 0) {
    if (detector < 0 || detector >= BASE_MAX) return -1;
    slot = af_new_at_base(detector, 0);
  } else if (kind == 1) {
    if (detector < 0 || detector >= TF_MAX) return -1;
    slot = af_alloc(0);
  }
  // The inning checks for a free slot first; a full table still refuses.
  if (slot < 0) return -1;
  rute_set_st rs;
  rute_set_init(&rs);
  rs.unit_kind = 0;
  rs.organize_no = slot;
  rs.origin = detector;
  rs.mission = MIS_INTERCEPT;
  int result = -1;
  AF_DATA& af = af_data_get(0, slot);
  if (kind == 0) {
    rs.organize_kind = 0;
    // WindowMFB sets the flight condition from the base's weather again.
    rs.flight_condition = weather_air_level(bs_weather_get(detector)) + 1;
    if (WindowMFB(game_main_window(), percent, &rs) == 1) {
      af.home_kind = 0;
      af.exists = 1;
      result = slot;
    }
  } else {
    rs.organize_kind = 1;
    rs.ship_num = 0;
    rs.osa = nullptr;
    if (WindowCOM46(game_main_window(), &rs, percent) == 1) {
      af.home_kind = 1;
      af.exists = 1;
      result = slot;
    }
  }
  rute_set_free(&rs);
  return result;
}
