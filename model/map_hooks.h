// Map services the campaign rules call without linking the main screen:
// the main screen sets the hooks when it starts. A null hook does nothing,
// so headless runs and tests see no map at all.
#pragma once

// Centres the map on a world point.
extern void (*g_map_center_on_hook)(int x, int y);

void map_center_on_hooked(int x, int y);
