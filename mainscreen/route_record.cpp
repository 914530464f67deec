/*
 * Keeps the route being entered on the map as a chain of legs in one record, where each leg starts
 * at the end of the one before and an end x of -1 closes the chain. Entering, removing and
 * refusing points all move the same pair, the count and the end of leg 9, because the tenth point
 * leaves the count at 9. The length check walks the same chain and writes its result to the record
 * or to the air formation. A record must go through init before its first reset, since reset frees
 * the candidate list.
 */
#include "route_record.h"

#include <cstdlib>

#include "campaign_state.h"
#include "game_main.h"
#include "geometry.h"
#include "narration.h"
#include "window_message.h"
#include "question.h"

rute_set_st g_rute_set = [] {
  rute_set_st rs{};
  rute_set_init(&rs);
  return rs;
}();

POINT g_rute_marker = {-1, -1};

namespace {

// A formation's route may be at most this long.
constexpr int AF_ROUTE_MAX = 20000;

// Frees the record's list at exit.
struct RuteSetAtExit {
  // The record itself has no destructor, so this object, defined after it in the same file,
  // releases the list.
  ~RuteSetAtExit() { rute_set_free(&g_rute_set); }
} rute_set_at_exit;

void legs_clear(rute_set_st* rs) {
  for (auto& leg : rs->leg)
    for (auto& v : leg) v = -1;
}

// Only the end x is tested, so -1 can't serve as a real x coordinate here.
bool leg9_set(const rute_set_st* rs) { return rs->leg[9][2] != -1; }

}  // namespace

void rute_set_init(rute_set_st* rs) {
  if (!rs) return;
  // Must precede the reset, which hands this pointer to std::free; an indeterminate value would be
  // freed.
  rs->osa = nullptr;
  rs->saved_pursue_side = -1;
  rs->saved_pursue_index = -1;
  rute_set_reset(rs);
}

void rute_set_reset(rute_set_st* rs) {
  if (!rs) return;
  rute_set_free(rs);
  rs->flag = 1;
  rs->hWndInput = nullptr;
  rs->order_kind = -1;
  rs->unit_kind = -1;
  rs->organize_no = -1;
  rs->organize_kind = -1;
  rs->origin = -1;
  legs_clear(rs);
  for (auto& p : rs->saved_route) p = WAYPOINT{-1, -1};
  rs->count = 0;
  rs->saved_dest = -1;
  rs->range_left = 0;
  rs->mission = -1;
  rs->ship_num = 0;
  rs->flight_condition = -1;
  rs->follow_side = -1;
  rs->follow_index = -1;
}

void rute_set_free(rute_set_st* rs) {
  if (!rs) return;
  std::free(rs->osa);
  rs->osa = nullptr;
  rs->ship_num = 0;
}

void rute_set_game_reset() {
  rute_set_reset(&g_rute_set);
  g_rute_marker = POINT{-1, -1};
}

int rute_points_left(const rute_set_st* rs) {
  if (leg9_set(rs) || rs->count >= RUTE_POINTS) return 0;
  return RUTE_POINTS - rs->count;
}

int rute_point_enter(rute_set_st* rs, int x, int y) {
  const int n = rs->count;
  // A reopened route of ten waypoints (and a pursuit) fills every leg the
  // unit can keep: a further point has nowhere to go.
  if (n < 0 || n >= RUTE_POINTS) return 0;
  rs->leg[n][2] = static_cast<std::int16_t>(x);
  rs->leg[n][3] = static_cast<std::int16_t>(y);
  // With count 8, leg 8 gets its end, leg 9 its start, and the count becomes 9. The next point
  // fills only leg 9, and another one after that overwrites the same end.
  if (n <= 8) {
    rs->count = n + 1;
    rs->leg[n + 1][0] = static_cast<std::int16_t>(x);
    rs->leg[n + 1][1] = static_cast<std::int16_t>(y);
    rs->leg[n + 1][2] = -1;
    rs->leg[n + 1][3] = -1;
  }
  return 1;
}

int rute_point_add(rute_set_st* rs, CLICK_UNIT* unit) {
  if (!unit) return 0;
  int x, y;
  switch (unit->kind) {
    case CLICK_BASE:
      if (unit->index < 0 || unit->index >= BASE_MAX) return 0;
      x = bs_data_get(unit->index).x;
      y = bs_data_get(unit->index).y;
      break;
    case CLICK_TF:
      if (unit->index < 0 || unit->index >= TF_MAX) return 0;
      x = campaign().tf[side_of(unit->side)][unit->index].x;
      y = campaign().tf[side_of(unit->side)][unit->index].y;
      break;
    case CLICK_SF:
      if (unit->index < 0 || unit->index >= SF_MAX) return 0;
      x = campaign().sf[0][unit->index].x;
      y = campaign().sf[0][unit->index].y;
      break;
    default:
      return 0;
  }
  // Tested before the follow question, so the player isn't asked about a point that can't be
  // entered.
  if (rs->count < 0 || rs->count >= RUTE_POINTS) return 0;
  if (unit->kind == CLICK_TF) {
    const bool already = rs->follow_side == unit->side && rs->follow_index == unit->index;
    bool follow = true;
    if (rs->unit_kind != RUTE_UNIT_AF && !already) {
      rute_input_enable(rs, false);
      follow = WindowUNION(game_main_window(), "この部隊に追従しますか？", "追従確認", 1) == kUnionYes;
      rute_input_enable(rs, true);
    }
    if (follow) {
      rs->follow_side = static_cast<std::int16_t>(unit->side);
      rs->follow_index = static_cast<std::int16_t>(unit->index);
    } else {
      // Changes the caller's unit; x and y were already copied, so the waypoint is still entered
      // below.
      unit->kind = -1;
      unit->index = -1;
    }
  }
  return rute_point_enter(rs, x, y);
}

void rute_point_remove_last(rute_set_st* rs) {
  // Right click: the tenth point goes alone; otherwise the count steps back
  // and its leg loses its end.
  if (rs->count == 9 && leg9_set(rs)) {
    rs->leg[9][2] = rs->leg[9][3] = -1;
    return;
  }
  // From count 3, the count becomes 2 and leg 2 loses its end; the stale start of leg 3 is
  // rewritten when leg 2 is filled again.
  if (rs->count > 0) {
    rs->count -= 1;
    if (rs->count < RUTE_LEGS) rs->leg[rs->count][2] = rs->leg[rs->count][3] = -1;
  }
}

void rute_error_msg(rute_set_st* rs, int kind) {
  rute_input_enable(rs, false);
  switch (kind) {
    case 1: narration(10, "航続距離が足りません。", game_main_window()); break;
    case 2: WindowMessage("海上につき通過不可。", 0, 0, nullptr, game_main_window()); break;
    case 3: narration(16, "陸上につき通過不可。", game_main_window()); break;
    default: break;
  }
  rute_input_enable(rs, true);
  if (leg9_set(rs)) {
    rs->leg[9][2] = rs->leg[9][3] = -1;
    return;
  }
  // The count names the open leg, so the refused point is the end of the leg before it: with count
  // 3, leg 2 is cleared and the count becomes 2.
  int n = rs->count;
  if (n < 0 || n >= RUTE_LEGS) return;
  rs->leg[n][2] = rs->leg[n][3] = -1;
  if (n > 0) {
    n -= 1;
    rs->leg[n][2] = rs->leg[n][3] = -1;
    rs->count = n;
  }
}

void rute_point_give_back(rute_set_st* rs, const std::int16_t leg9_to[2]) {
  if (leg9_set(rs)) {
    // If leg 9 had no end before the click, the remembered pair is -1 and this empties it again.
    rs->leg[9][2] = leg9_to[0];
    rs->leg[9][3] = leg9_to[1];
  } else {
    rute_error_msg(rs, 0);
  }
}

int rute_dist_check(rute_set_st* rs) {
  const int unit = rs->organize_no;
  int limit;
  switch (rs->unit_kind) {
    case RUTE_UNIT_AF:
      if (unit < 0 || unit >= AF_MAX) return 0;
      limit = AF_ROUTE_MAX;
      break;
    case RUTE_UNIT_TF:
      if (unit < 0 || unit >= TF_MAX) return 0;
      limit = campaign().tf[0][unit].range;
      break;
    case RUTE_UNIT_SF:
      if (unit < 0 || unit >= SF_MAX) return 0;
      limit = campaign().sf[0][unit].range;
      break;
    default:
      return 0;
  }
  int sum = 0;
  int fits = 1;
  for (const auto& leg : rs->leg) {
    if (leg[2] == -1) break;
    const int d = dist_get(leg[0], leg[1], leg[2], leg[3]);
    // A total equal to the limit still fits. With limit 1000 and legs 600, 300 and 200, the sum
    // stays 900, the result is 0 and a fleet has 100 left.
    if (sum + d > limit) {
      fits = 0;
      break;
    }
    sum += d;
  }
  if (rs->unit_kind == RUTE_UNIT_AF) {
    rs->range_left = 0;
    // The sum never exceeds 20000 here, so it fits in 16 bits. It is stored even when a leg didn't
    // fit.
    campaign().af[0][unit].full_range = static_cast<std::int16_t>(sum);
  } else {
    rs->range_left = limit - sum;
  }
  return fits;
}

void rute_input_enable(const rute_set_st* rs, bool enable) {
  if (HWND main = game_main_window()) EnableWindow(main, enable ? TRUE : FALSE);
  if (rs && rs->hWndInput) EnableWindow(rs->hWndInput, enable ? TRUE : FALSE);
}
