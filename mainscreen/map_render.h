// Map rendering of the main screen.
#pragma once

// Composes the map into the map surface and shows it: whole = 1
// invalidates the whole window, anything else the map area.
void map_redraw(int whole);
