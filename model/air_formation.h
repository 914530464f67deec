// Air formations: allocation and reset of the 64 records per side, their
// member arrays (one AF_MEMBER per type, loadout and origin, aircraft by
// crew skill class), the computer side's automatic compositions, sending a
// formation out from a base or a fleet and bringing it home, the loadout
// choice and the transport capacity.
//
// Member arrays live in the campaign state's pool; a formation's `oad`
// names its array and `member_count` how many entries are in use (never
// read beyond the array itself).
#pragma once

#include "records.h"

// The formation record of a side, and its member array with the number of
// entries that may be read (0 and null when it has none).
AF_DATA& af_data_get(int side, int formation);
AF_MEMBER* af_member_array(const AF_DATA& af, int* n);

void af_reset(int formation, int side);
int af_alloc(int side);
int af_new_at_base(int base, int side);
int af_empty_reset(int formation, int side);
void af_member_init(AF_MEMBER& member);
int af_member_total(int n, const AF_MEMBER* members);
int af_entry_pack(int n, AF_MEMBER* members);
int af_members_pack(int formation);
int af_member_find(int type, int n, const AF_MEMBER* members, int equip, int origin);
bool af_type_room_chk(int type, const AF_MEMBER* members, int n);
// The loadout 0-4 of the type for a mission over the distance; -1 when
// none fits (mission 0 transfer, 2 and 3 strikes, 5 interception).
int ac_eqd_select(int side, int type, int mission, int distance);
void af_transport_cap(int formation);

// The computer side's compositions: members appended to the formation from
// the base's or one ship's ready aircraft; nothing leaves yet.
void af_auto_form_base(int side, int formation, int base, int distance, int min_class,
                       int mission, int pct, int limit);
void af_auto_form_tf(int side, int formation, int ship, int mission, int distance, int pct,
                     int limit);

void af_set_base(int formation, int base, int side);
void af_set_intercept_base(int formation, int base, int side);
void af_set_intercept_tf(int formation, int fleet, int side);
// kind 1 a task force, 2 a submarine fleet.
void af_launch_fleet(int formation, int fleet, int side, int kind);
void af_take_from_ships(int side, int formation);
void af_back_to_ships(int side, int formation);
void af_dissolve_base(int formation, int base, int side);
