// The movie player: short MPEG clips ("movie/<name>.mpg") played modally in
// the borderless dialog IDD_OPENING through the media control interface,
// until the clip ends or the player clicks. Battle clips that exist in two
// takes are picked at random.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Results of play_movie.
enum {
  kMovieEnded = 0,     // played to its end, or ended by a left click, Enter or closing
  kMovieSkipped = 1,   // ended by releasing the right button over the movie
  kMovieNotFound = -1  // no clip file (or an empty name)
};

// Plays one clip and returns its result. `x` = -1 centres the clip in a
// full-screen 1024 x 768 window; any other x shows a window of the clip's
// size centred in the area (the desktop's size for a negative width or
// height, else 1024 x 768). `flag` is not read.
int play_movie(HWND owner, int x, int y, int width, int height, const char* name, int flag);
// The opening movie of the start-up: "opening", centred on the desktop.
int play_opening_movie(HWND main_window);
// Replaces the first take of a clip that exists in two takes by one of its
// takes, chosen by one draw of kv::rand; other names stay. `name` holds at
// least MAX_PATH bytes.
void movie_name_vary(char* name);

// The word of the movies switch (ENV_SETTING +10): an error of the media
// control interface sets it to 0, so that no further clip is tried. Null
// (the default) keeps a word of the player's own.
void movie_switch_bind(std::int16_t* word);
std::int16_t movie_switch();

// The dialog procedure of IDD_OPENING.
INT_PTR CALLBACK DlgOPENING(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The movie window paints nothing itself.
void empty_handler(void* object, HWND window);
