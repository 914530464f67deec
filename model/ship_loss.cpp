#include "ship_loss.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "fleet_reset.h"
#include "model_error.h"
#include "ship_list.h"

namespace {

SHIP_DATA& ship_of(int side, int ship) { return ship_data_get(side, ship); }

// Adds to both records of the side: this month's and the whole war's.
template <class F>
void both_stats(int side, F f) {
  f(campaign().loss[side_of(side)][0]);
  f(campaign().loss[side_of(side)][1]);
}

// Counts the ship itself, troops aboard a sunk transport, and the aircraft
// aboard with one crew of the highest skill class lost per aircraft.
void loss_account_ship_and_aircraft(int ship, int side) {
  const SHIP_DATA& s = ship_of(side, ship);
  if (s.get_ship_type() == KIND_SUBMARINE) {
    both_stats(side, [](LOSS_STAT& st) { ++st.submarines; });
  } else {
    const unsigned type = ship_class_get(side, static_cast<int>(s.get_class())).get_ship_type();
    if (type < SHIP_TYPE_COUNT) both_stats(side, [&](LOSS_STAT& st) { ++st.ships[type]; });
    if (type == TYPE_TRANSPORT) {
      // Only troops are counted; goods go down with the ship unrecorded.
      const i32 n = s.cargo;
      switch (s.cargo_goods()) {
        case GOODS_COMBAT: both_stats(side, [&](LOSS_STAT& st) { st.combat += n; }); break;
        case GOODS_CONSTRUCTION: both_stats(side, [&](LOSS_STAT& st) { st.construction += n; }); break;
        case GOODS_MAINTENANCE: both_stats(side, [&](LOSS_STAT& st) { st.maintenance += n; }); break;
        default: break;
      }
    }
  }
  for (const AC_STACK& stack : s.ac) {
    if (stack.type == 255) continue;
    const int n = ac_stack_aircraft(stack);
    const AC_TYPE& t = ac_type_get(side, stack.type);
    const unsigned category = t.get_category();
    const bool bomber_crews = t.get_crew_group() != 0;
    both_stats(side, [&](LOSS_STAT& st) {
      if (category < 13) st.aircraft[category] += n;
      if (bomber_crews)
        st.bomber_crew[3] += n;
      else
        st.fighter_crew[3] += n;
    });
  }
}

void loss_account(int ship, int side) {
  loss_account_ship_and_aircraft(ship, side);
  ship_of(side, ship).set_STATE(ST_SUNK);
}

// Recounts a fleet after a loss: recomputed when ships are left, else the
// fleet stops existing and its slot is free again.
void tf_after_loss(int fleet, int side) {
  TF_DATA& f = campaign().tf[side_of(side)][fleet];
  int left = 0;
  for (int k = 0; k < 3; ++k) left += list_count(f.list_head[k], side);
  f.ships = static_cast<i16>(left);
  if (left > 0) {
    tf_values_calc(fleet, side);
  } else {
    f.exists = 0;
    tf_reset(fleet, side);
  }
}

void sf_after_loss(int fleet, int side) {
  SF_DATA& f = campaign().sf[side_of(side)][fleet];
  const int left = list_count(f.list_head, side);
  f.boats = static_cast<i16>(left);
  if (left > 0) {
    sf_values_calc(fleet, side);
  } else {
    f.exists = 0;
    sf_reset(fleet, side);
  }
}

}  // namespace

void merchant_count_down(int side) {
  MERCHANT_COUNT& m = campaign().merchant[side_of(side)];
  if (m.count > 0) m.count = static_cast<i16>(m.count - 1);
}

void tf_ship_dispose(int fleet, int ship, int side) {
  loss_account(ship, side);
  const unsigned kind = ship_of(side, ship).get_ship_type();
  TF_DATA& f = campaign().tf[side_of(side)][fleet];
  if (kind <= KIND_MERCHANT) list_renum(&f.list_head[kind], side);
  if (kind == KIND_MERCHANT) merchant_count_down(side);
  tf_after_loss(fleet, side);
}

void sf_ship_dispose(int fleet, int ship, int side) {
  loss_account(ship, side);
  list_renum(&campaign().sf[side_of(side)][fleet].list_head, side);
  sf_after_loss(fleet, side);
}

void dispose_btm2(int base, int ship, int side) {
  BS_DATA& b = bs_data_get(base);
  SHIP_DATA& s = ship_of(side, ship);
  b.ships_in_port = static_cast<i16>(b.ships_in_port - 1);
  s.set_STATE(ST_SUNK);
  loss_account_ship_and_aircraft(ship, side);
  const unsigned kind = s.get_ship_type();
  if (kind > KIND_SUBMARINE) {
    model_error_box(
        "%s(%d) : dispose_btm2() : [%s]Ship Type is Unknoun!!\n    ship_val[%d] ship_type[%u] "
        "side[%d]\n",
        MODEL_SRC, __LINE__, b.name, ship, kind, side);
    return;
  }
  list_renum(&b.list_head[kind], side);
  if (kind == KIND_MERCHANT) merchant_count_down(side);
  if (side_of(side) != 0) return;

  // Japanese fleets in port are attacked together with the base's ships:
  // the lost ship may have been one of theirs.
  if (kind == KIND_SUBMARINE) {
    for (int f = 0; f < SF_MAX; ++f) {
      SF_DATA& sf = campaign().sf[0][f];
      if (!sf.exists || sf.port != base) continue;
      list_renum(&sf.list_head, 0);
      sf_after_loss(f, 0);
    }
  } else {
    for (int f = 0; f < TF_MAX; ++f) {
      TF_DATA& tf = campaign().tf[0][f];
      if (!tf.exists || tf.port != base) continue;
      list_renum(&tf.list_head[kind], 0);
      tf_after_loss(f, 0);
    }
  }
}

void sunk_list_add(int ship, int per_side, int side) {
  i16* list = per_side == 0 ? campaign().sunk_list : campaign().sunk_side[side_of(side)];
  for (int i = 0; i < SUNK_LIST_MAX; ++i) {
    if (list[i] == -1) {
      list[i] = static_cast<i16>(ship);
      return;
    }
  }
}

void sunk_list_clear(int per_side, int side) {
  i16* list = per_side == 0 ? campaign().sunk_list : campaign().sunk_side[side_of(side)];
  for (int i = 0; i < SUNK_LIST_MAX; ++i) list[i] = -1;
}

int ship_sunk_text(const SHIP_CLASS& cls, const SHIP_DATA& ship, char* buffer, int by_player) {
  // The name is at most 20 bytes; copy it so that a name without its NUL
  // cannot run on into the rest of the record.
  char name[sizeof ship.name + 1];
  std::memcpy(name, ship.name, sizeof ship.name);
  name[sizeof ship.name] = '\0';
  // By who sank it (another side, the player), then by the ship's type
  // (tanker, transport, any other); the message numbers run 30-35 in the
  // same order.
  static const char* const kText[2][3] = {
      {"タンカー%sは撃沈されました！", "輸送船%sは撃沈されました！", "%sは撃沈されました！"},
      {"タンカー%sを撃沈しました！", "商船%sを撃沈しました！", "%sを撃沈しました！"}};
  const unsigned type = cls.get_ship_type();
  const int who = by_player == 0 ? 0 : 1;
  const int kind = type == TYPE_TANKER ? 0 : type == TYPE_TRANSPORT ? 1 : 2;
  std::snprintf(buffer, 64, kText[who][kind], name);
  return 30 + 3 * who + kind;
}

void btl_stat_clear(LOSS_STAT& stat) { std::memset(&stat, 0, sizeof stat); }
