// Stand-ins for the battle screens and clips: nothing is drawn or played,
// so the bombing rules run headless.
#include "stubs_battle.h"

#include "campaign_state.h"
#include "ship_list.h"

void bat_tf_state_draw(HWND window, HDC background, int tf, int side) {
  (void)window; (void)background; (void)tf; (void)side;
}

void bat20_sf_draw(HWND window, HDC background, int fleet, int side) {
  (void)window; (void)background; (void)fleet; (void)side;
}

void WindowBAT20(int, int, AF_MEMBER*, int) {}
