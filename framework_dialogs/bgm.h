// Background music as every screen asks for it: a track plays only while
// the music switch of the settings is on.
#pragma once

// Starts music track `track` looping when the music switch is 1; with the
// switch off the music stops instead.
void bgm_play(int track);
// Stops the music (the current track is unloaded).
void bgm_stop();
