/*
 * Forwards centring requests through a replaceable pointer that starts null.
 */
#include "map_hooks.h"

void (*g_map_center_on_hook)(int x, int y) = nullptr;

void map_center_on_hooked(int x, int y) {
  if (g_map_center_on_hook != nullptr) g_map_center_on_hook(x, y);
}
