/*
 * Brings the aircraft of a formation down and clears the formation afterwards. af_return_home
 * packs the member list, then goes by the kind of home: a base takes the members into its stacks
 * and crew pools, a fleet is left to the landing hook or the computer's routine, and a vanished
 * fleet turns the members into losses. af_ship_land works member by member instead and leaves in
 * the formation what found no room. The functions change the campaign's records in place.
 */
#include "formation_landing.h"

#include <algorithm>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "main_window.h"
#include "map_hooks.h"
#include "decisions.h"
#include "combat_screens.h"
#include "window_message.h"
#include "sighting.h"

namespace {

// Index in a stack's count array where landed aircraft are entered: 3 plus the type's offset, so
// an offset of 2 gives 5.
int ready_slot(int side, int type) {
  return 3 + static_cast<int>(ac_type_get(side, type).get_ready_offset());
}

// Held at the 16-bit limits instead of wrapping: 32760 + 20 gives 32767.
i16 add16(int a, int b) { return static_cast<i16>(std::clamp(a + b, -32768, 32767)); }

// The player's landing on the fleet's ships (combat_screens.h); unset,
// nothing lands.
void fleet_landing(int formation, int kind, int fleet) {
  if (combat_screens().fleet_landing != nullptr)
    combat_screens().fleet_landing(game_main_window(), formation, kind, fleet);
}

}  // namespace

// Both loss records get the same figures. The member's whole total goes to crew entry 3 without
// regard to its skill classes, and a category of 13 or more is counted among the crews but not
// among the aircraft.
void af_member_lost(int side, const AF_MEMBER& m) {
  if (m.type < 0 || m.type >= AC_TYPE_MAX || m.total <= 0) return;
  const AC_TYPE& t = ac_type_get(side, m.type);
  const int cat = static_cast<int>(t.get_category());
  for (int r = 0; r < 2; ++r) {
    LOSS_STAT& l = campaign().loss[side_of(side)][r];
    if (t.get_crew_group() != 0)
      l.bomber_crew[3] += m.total;
    else
      l.fighter_crew[3] += m.total;
    if (cat < 13) l.aircraft[cat] += m.total;
  }
}

int af_ship_land(int side, int formation) {
  AF_DATA& af = af_data_get(side, formation);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  if (m == nullptr) return 0;
  for (int i = 0; i < n; ++i) {
    const int ship = m[i].belong_ship_val;
    if (ship < 0 || ship >= SHIP_MAX) continue;
    if (m[i].total <= 0) {
      // Type -1 marks an entry as used up; af_entry_pack at the end works on these marks and gives
      // the new member count.
      m[i].type = -1;
      continue;
    }
    if (m[i].type < 0 || m[i].type >= AC_TYPE_MAX) continue;
    SHIP_DATA& s = ship_data_get(side, ship);
    // A ship at ST_MEDIUM or above takes nothing; its aircraft stay in the formation, and the
    // result 1 tells the caller so.
    if (s.get_STATE() >= ST_MEDIUM) continue;
    const int cls = static_cast<int>(s.get_class());
    const int cap = s.get_ship_type() == KIND_SUBMARINE
                        ? static_cast<int>(subm_class_get(side, cls).get_ac_capacity())
                        : static_cast<int>(ship_class_get(side, cls).get_ac_capacity());
    // Counted afresh for each member, so aircraft landed earlier in this loop already take up
    // room.
    const int room = cap - ac_stack_total(s.ac);
    if (room <= 0) continue;
    int e = ac_stack_find(m[i].type, s.ac);
    if (e < 0) {
      e = ac_stack_free_slot(s.ac);
      if (e < 0) continue;
      // Cleared before the type is set, so that counts left in a free slot do not become aircraft
      // of the new type.
      ac_stack_clear(s.ac[e]);
      s.ac[e].type = static_cast<u8>(m[i].type);
    }
    // A member may land in part: with a capacity of 20, 15 aboard and a member of 8, 5 land and 3
    // stay in the formation.
    const int put = std::min(room, static_cast<int>(m[i].total));
    const int k = ready_slot(side, m[i].type);
    s.ac[e].count[k] = add16(s.ac[e].count[k], put);
    if (put >= m[i].total)
      m[i].type = -1;
    else
      m[i].total -= put;
  }
  const int left = af_entry_pack(n, m);
  af.member_count = static_cast<u16>(left);
  return left > 0 ? 1 : 0;
}

int af_land_at_base(int side, int formation) {
  AF_DATA& af = af_data_get(side, formation);
  const int base = af.home_index;
  if (base < 0 || base >= BASE_MAX) return 0;
  BS_DATA& b = bs_data_get(base);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  ac_stack_pack(b.ac);
  AC_STACK work[AC_STACK_MAX];
  for (int i = 0; i < AC_STACK_MAX; ++i) ac_stack_clear(work[i]), work[i].type = 255;
  // The work list takes copies: a member the full list drops must still
  // return its crews and land below.
  int types = 0;
  if (m != nullptr && n > 0) {
    std::vector<AF_MEMBER> copy(m, m + n);
    types = ac_stack_add_members(side, work, n, copy.data());
  }
  // Adds the base's types that the formation does not bring. With 4 types arriving and 14 at the
  // base, 2 of them shared, the sum is 4 + 12 = 16 and the plain landing below still does; one
  // more type leads to the merge.
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (b.ac[i].type != 255 && ac_stack_find(b.ac[i].type, work) < 0) ++types;
  for (int i = 0; i < n; ++i) bs_pilot_return(side, &m[i], base);
  if (types > AC_STACK_MAX) {
    AC_STACK out[AC_STACK_MAX];
    ac_stack_merge_prune(work, b.ac, out, side, 1, game_main_window());
    for (int i = 0; i < AC_STACK_MAX; ++i) b.ac[i] = out[i];
  } else {
    for (int i = 0; i < n; ++i) ac_stack_add_landed(side, b.ac, &m[i]);
    for (int i = 0; i < AC_STACK_MAX; ++i) ac_stack_trim(b.ac[i], AC_STACK_CAP);
  }
  if (campaign().level.aircrew == 1) {
    for (int c = 0; c < 4; ++c) {
      // Added in 64 bits, so the sum cannot overflow before it is held to CREW_CAP.
      b.fighter_crew[c] = static_cast<i32>(
          std::min<long long>(CREW_CAP, static_cast<long long>(b.fighter_crew[c]) + af.fighter_crew[c]));
      b.bomber_crew[c] = static_cast<i32>(
          std::min<long long>(CREW_CAP, static_cast<long long>(b.bomber_crew[c]) + af.bomber_crew[c]));
    }
  }
  return 1;
}

void af_return_home(int side, int formation) {
  AF_DATA& af = af_data_get(side, formation);
  if (side == 0 && af.recon_target >= 0 && af.recon_target < BASE_MAX) bs_seen_mark(af.recon_target);
  int n = 0;
  AF_MEMBER* m = af_member_array(af, &n);
  // Packed first, so the count stored in the formation and the n used for the losses below match
  // the array.
  af.member_count = static_cast<u16>(af_entry_pack(n, m));
  n = af.member_count;
  const int home = af.home_index;
  if (af.home_kind == 0) {
    af_land_at_base(side, formation);
  } else if (af.home_kind == 1) {
    const bool alive = home < TF_MAX && campaign().tf[side_of(side)][home].exists != 0;
    if (alive) {
      if (side == 0)
        fleet_landing(formation, 0, home);
      else
        af_tf_landing_think(formation, home);
    } else {
      if (side == 0) {
        map_center_on_hooked(af.x, af.y);
        WindowMessage("艦隊が存在しません。航空機は全て失われます。", 0, 1, nullptr, nullptr);
      }
      for (int i = 0; m != nullptr && i < n; ++i) af_member_lost(side, m[i]);
    }
  } else if (af.home_kind == 2 && side == 0) {
    fleet_landing(formation, 1, home);
  }
  // Comes last, because the landing and loss branches still read the formation.
  af_reset(formation, side);
}
