// Battle clips, pictures and sinking reports: the clip tables by ship
// picture number, aircraft picture number and aircraft clip row, the
// routines that choose and play a clip for an event, the picture loaders of
// the battle panels and the one-line report of a sunk ship.
//
// Clips play as 640 x 480 "movie/<name>.mpg" through the movie player; a
// clip the player skips with the right button sets the battle's skip flag.
// The callers test the movies switch and the skip flag before they ask for
// a clip. An empty table entry (null) means there is no clip of that kind.
#pragma once

#include <cstdint>
#include <vector>

#include "air_ratings.h"

#include "platform/win32.h"

constexpr int kShipClipRows = 34;
constexpr int kAcClipRows = 39;
constexpr int kAcPictures = 19;
constexpr int kShipPictures = 31;

extern const char* const ac_loss_clips[kAcPictures];
extern const char* const ship_clips[kShipClipRows][5];
extern const char* const ac_clips[kAcClipRows][5];
extern const char* const aa_fire_clips[2];
extern const char* const occupy_clips[2][2];
extern const char* const sally_clips[4];
// The land battle's clips by unit code + 6 x event (0 firing, 1 hit).
extern const char* const land_clips[12];

// The clip sb_anime plays for kind and index; null for none (or for an
// invalid kind). Kinds: 1 aircraft loss; 2, 7, 13 ship column 0; 3, 8, 15
// column 1; 4, 9, 12 column 2; 5, 10 column 3; 6, 11 column 4; 0 and 14
// nothing.
const char* sb_anime_clip(int anm_type, int index);
// Plays one event clip centred in the window. Kinds outside 0-15 and kind 0
// with lr != 1 or ud != 0 show their error box and play nothing. Returns the
// player's result; a skipped clip sets *skip = 1.
int sb_anime(HWND window, int anm_type, int lr, int ud, int index, int* skip);
int aa_fire_movie_play(HWND window, int side, int* skip);
// The bomb drop at sea (column 4) of aircraft clip rows 0-35; returns 0.
int ship_bomb_clip_play(HWND window, int clip_row, int* skip);
// Returns 1 when the clip was skipped.
int land_clip_play(HWND window, int unit_code, int event);
// Variants 0 (Japan took the base) and 1 (the Allies did): one of two clips
// by rand() % 2; other variants nothing.
void occupy_movie_play(HWND window, int variant);
// The sortie clip after a formation is launched: mission kind 2 or 4 and a
// variant (0 or not 0).
void sally_movie_play(HWND window, int mission_kind, int variant);
const char* sally_clip(int mission_kind, int variant);

// Pictures into the work picture behind `background` (a memory context) at
// (x, y), the rectangle invalidated and the window updated. Numbers out of
// range draw nothing; a picture that cannot be loaded is reported.
void ac_picture_draw(HWND window, HDC background, int x, int y, int picture);
void ship_picture_draw(HWND window, HDC background, int picture, int x, int y);
// Unit icons of the land battle, transparent on the key (253, 0, 253):
// number + 10 when flag is 1 (landing forces).
void land_picture_draw(HWND window, HDC background, int x, int y, int number, int flag);

// ---- clip ranking -----------------------------------------------------------

// The main aircraft type of a side: the four largest (key, value) pairs in
// descending order of value (an equal value stays behind the pairs already
// there), and the sum of every value added.
struct ClipRank {
  std::int32_t sum;
  std::int32_t key[5];
  std::int32_t value[5];
};
void clip_rank_clear(ClipRank& r);
void clip_rank_add(ClipRank& r, int key, int value);

// One row of a strike's or interception's loss table as the clip picks
// read it: the type's aircraft clip row, the aircraft taking part and the
// aircraft lost.
struct ClipRow {
  int clip_row;
  int before;
  int lost;
};
// The strike clip of a base strike: the column 3 + variant clip of the
// top-ranked row that had aircraft; null when none (or an empty entry).
const char* strike_clip_pick(const ClipRow* rows, int n, int variant);
// The interception's clip sequence: up to three names (null-terminated
// list). rows[side] are the rows already kept for each side; side 0 of the
// arrays is the intercepting side's list when `intercepting` is 0.
struct InterceptClips {
  const char* clip[3];
  int count;
};
InterceptClips intercept_clip_pick(const ClipRow* const rows[2], const int n[2]);

// The strike clip over a base strike's loss table, at (0, 23): the rows of
// weapon carriers in member order; returns the player's result (0 when no
// clip plays).
int strike_aa_movie_play(HWND window, int side, const std::vector<AIR_LOSS_ROW>& table, int* skip, int variant);
// The interception's clips at (0, 23); a skip ends the sequence.
void intercept_movie_play(HWND window, const InterceptClips& clips, int* skip);

// ---- sinking report ---------------------------------------------------------

// The text of the report of entry `entry` of the side's own sunk list
// (per_side not 0) or of the single list; *narrated tells whether it is
// spoken as narration 35 (an Allied loss) or shown in the message window (a
// Japanese one). An empty text means no report.
void sink_report_text(int entry, int per_side, int side, char* buffer, int size, bool* narrated);
void sink_report(int entry, int per_side, int side);
