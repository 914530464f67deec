// Stand-in until the main screen's route input exists: the record's three
// operations, which the air-formation dialogs need for their local records.
#include <cstdlib>

#include "rute_set.h"

void rute_set_free(rute_set_st* record) {
  if (record == nullptr) return;
  std::free(record->osa);
  record->osa = nullptr;
  record->ship_num = 0;
}

void rute_set_reset(rute_set_st* record) {
  if (record == nullptr) return;
  rute_set_free(record);
  record->flag = 1;
  record->imp_hWnd = nullptr;
  record->order_kind = record->unit_kind = -1;
  record->organize_no = record->organize_kind = record->origin = -1;
  for (auto& leg : record->legs)
    for (auto& v : leg) v = -1;
  for (auto& p : record->saved_route) p = WAYPOINT{-1, -1};
  record->count = 0;
  record->saved_dest = -1;
  record->range_left = 0;
  record->mission = -1;
  record->flight_condition = -1;
  record->follow_side = record->follow_index = -1;
}

void rute_set_init(rute_set_st* record) {
  if (record == nullptr) return;
  record->osa = nullptr;
  record->saved_pursue_side = record->saved_pursue_index = -1;
  rute_set_reset(record);
}
