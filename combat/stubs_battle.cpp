// Stand-ins for the battle screens and clips: nothing is drawn or played,
// so the bombing rules run headless.
#include "stubs_battle.h"

#include "campaign_state.h"
#include "ship_list.h"

int ship_pair_largest(const std::vector<SHIP_PAIR>& pairs, int side) {
  int best = -1;
  int best_size = 0;
  for (const SHIP_PAIR& p : pairs) {
    const int size = ship_size_key(side, p.ship, ship_data_get(side, p.ship).get_ship_type() == KIND_SUBMARINE);
    if (best < 0 || size > best_size) {
      best = p.ship;
      best_size = size;
    }
  }
  return best;
}

int sb_anime(HWND window, int anm_type, int lr, int ud, int index, int* skip) {
  (void)window; (void)anm_type; (void)lr; (void)ud; (void)index; (void)skip;
  return 0;
}

int ship_bomb_clip_play(HWND window, int clip_row, int* skip) {
  (void)window; (void)clip_row; (void)skip;
  return 0;
}

void ship_picture_draw(HWND window, HDC background, int picture, int x, int y) {
  (void)window; (void)background; (void)picture; (void)x; (void)y;
}

void sink_report(int entry, int per_side, int side) {
  (void)entry; (void)per_side; (void)side;
}

void bat_tf_state_draw(HWND window, HDC background, int tf, int side) {
  (void)window; (void)background; (void)tf; (void)side;
}

void bat20_sf_draw(HWND window, HDC background, int fleet, int side) {
  (void)window; (void)background; (void)fleet; (void)side;
}

void WindowBAT20(int, int, AF_MEMBER*, int) {}
