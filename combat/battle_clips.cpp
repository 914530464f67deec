/*
 * Chooses and plays the short films of a battle, draws its still pictures and words the report of
 * a sunk ship. An event is turned into a row and column of a name table, where a null name means
 * there is nothing to play. Loss-table rows first pass through a ranking that finds the aircraft
 * row with the largest count, and that row supplies the film. Pictures go into a background
 * context before the window is told to repaint. The sinking text is built separately from its
 * display, so it can be had without a screen.
 */
#include "battle_clips.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "kv_error.h"
#include "kv_gdi.h"
#include "movie.h"
#include "names.h"
#include "narration.h"
#include "random.h"
#include "res_path.h"
#include "window_message.h"

// Indexed by aircraft picture number, unlike ac_clips, which goes by clip row. Pictures may share
// a film: 0 and 3 both give ZEROSEN_BLAST_1.
const char* const ac_loss_clips[kAcPictures] = {
    "ZEROSEN_BLAST_1", "KANKO97_BLAST_1", "1SHIKI_BLAST_1",   "ZEROSEN_BLAST_1", "KANKO97_BLAST_1",
    "2SHIKI_BLAST_1",  "P51_BLAST_1",     "P38_BLAST_1",      "MITCHELL_BLAST_1", "B29_BLAST_1",
    "P51_BLAST_1",     "DAUN_BLAST_1",    "MITCHELL_BLAST_1", "P38_BLAST_1",     "MITCHELL_BLAST_1",
    "B29_BLAST_1",     "DAUN_BLAST_1",    "AVENGER_BLAST_1",  "DAUN_BLAST_1",
};

namespace {

using Row5 = const char* const[5];
constexpr const char* N = nullptr;

// Each macro is a whole row of five. The columns are reached by number, so an event without a film
// needs N in its place; otherwise the later names would answer to the wrong kind of event.
#define CARRIER_J {N, "AKAGI_BLAST_1", N, N, "AKAGI_BLAST_1"}
#define YAMATO {"YAMATO_FIRE_1", "YAMATO_BLAST_1", N, N, "YAMATO_GYORAIHIT_1"}
#define TRANS {N, "TRANS_BLAST_1", N, N, "TRANS_GYORAIHIT_1"}
#define TANKER {N, "TUNKER_BLAST_1", N, N, "TANKER_GYORAIHIT_1"}
#define YORKTOWN {N, "YORKTOWN_BLAST_1", N, N, "YORKTOWN_GYORAIHIT_1"}
#define IOWA {"IOWA_FIRE_1", "IOWA_BLAST_1", N, N, "IOWA_GYORAIHIT_1"}
#define SANDIEGO {"SANDIEGO_FIRE_1", "SANDIEGO_BLAST_1", N, N, "SANDIEGO_BLAST_1"}
#define HEYWOOD {N, "HEYWOOD_BLAST_1", N, N, "HEYWOOD_BLAST_1"}
#define EMPTY5 {N, N, N, N, N}

}  // namespace

// Position is the row number, so a row inserted in the middle shifts all that follow. Rows 31-33
// hold no names: an index there passes the range check and still plays nothing.
const char* const ship_clips[kShipClipRows][5] = {
    CARRIER_J, CARRIER_J, CARRIER_J, CARRIER_J, YAMATO, YAMATO,
    {"AOBA_FIRE_1", "AOBA_BLAST_1", "AOBA_BOMBNOHIT_1", N, "AOBA_GYORAIHIT_1"},
    {"YAHAGI_FIRE_1", "YAHAGI_BLAST_1", "YAHAGI_BOMBNOHIT_1", N, "YAHAGI_GYORAIHIT_1"},
    {N, "AYANAMI_BLAST_1", N, N, "AYANAMI_GYORAIHIT_1"},
    TRANS, TANKER,
    YORKTOWN,                                                   // 11
    {N, "YORKTOWN_BLAS_1", N, N, "YORKTOWN_GYORAIHIT_1"},       // 12
    YORKTOWN, YORKTOWN, YORKTOWN,                               // 13-15
    IOWA, IOWA, IOWA,                                           // 16-18
    {"INDIANA_FIRE_1", "INDIANA_BLAST_1", "INDIANA_BOMBNOHIT_1", N, "INDIANA_BLAST_1"},  // 19
    SANDIEGO, HEYWOOD, IOWA, SANDIEGO, SANDIEGO, HEYWOOD,       // 20-25
    {"INDIANA_FIRE_1", "INDIANA_BLAST_1", "INDIANA_BOMBNOHIT_1", N, "INDIANA_GYORAIHIT_1"},  // 26
    TRANS, TANKER,                                              // 27, 28
    {"I_400_GYORAI_1", "I_400_BAKUDEN_HIT_1", "I_400_BAKUDEN_1", N, N},  // 29
    {"GATO_GYORAI_1", "GATO_BAKUDEN_HIT_1", "GATO_BAKUDEN_1", N, N},     // 30
    EMPTY5, EMPTY5, EMPTY5,
};

namespace {
// For aircraft, the interception takes column 0 for the attack and column 1 for the loss. A base
// strike takes 3 or 4 by its variant, and the bomb drop at sea takes 4.
#define ZERO {"ZEROSEN_ATTACK_1", "ZEROSEN_BLAST_1", "ZEROSEN_NOHIT_1", N, N}
#define KANBAKU {"99kanbaku_attack_1", "99KANBAKU_BLAST_1", "99KANBAKU_NOHIT_1", "99KANBAKU_BOMB_1", "99KANBAKU_BOMB_1"}
#define ISHIKI {"1shiki_attack_1", "1SHIKI_BLAST_1", "1SHIKI_NOHIT_1", "1SHIKI_BOMB_1", "1SHIKI_BOMB_1"}
#define P51 {"P51_ATTACK_1", "P51_BLAST_1", "P51_BLAST_1", N, N}
#define P38 {"P38_ATTACK_1", "P38_BLAST_1", "P38_NOHIT_1", N, N}
#define MITCHELL {"Mitchell_attack_1", "MITCHELL_BLAST_1", "MITCHELL_NOHIT_1", "MITCHELL_BOMB_1", "MITCHELL_BOMB_1"}
#define DAUN {"daun_attack_1", "DAUN_BLAST_1", "DAUN_NOHIT_1", "DAUN_BOMB_1", "DAUN_BOMB_1"}
#define B29BOMB {"b29_attack_1", "B29_BLAST_1", "B29_NOHIT_1", "B29_BOMB_1", "B29_BOMB_1"}
// Differs from B29BOMB in having no bomb films: row 16 can show a strike, rows 25 and 35 cannot.
#define B29 {"b29_attack_1", "B29_BLAST_1", "B29_NOHIT_1", N, N}
}  // namespace

const char* const ac_clips[kAcClipRows][5] = {
    ZERO, ZERO, KANBAKU, ZERO,                                            // 0-3
    {"kanko97_attack_1", "KANKO97_BLAST_1", "KANKO97_NOHIT_1", N, "KANKO97_BOMB_1"},  // 4
    KANBAKU, ISHIKI, ISHIKI,                                              // 5-7
    {"2shiki_attack_1", "2SHIKI_BLAST_1", "2SHIKI_NOHIT_1", "2SHIKI_BOMB_1", "2SHIKI_BOMB_1"},  // 8
    ISHIKI, P51, P38, MITCHELL, DAUN, DAUN, DAUN,                         // 9-15
    B29BOMB, MITCHELL, MITCHELL, P38, P38, MITCHELL, DAUN,                // 16-22
    {"AVENGER_ATTACK_1", "AVENGER_BLAST_1", "AVENGER_NOHIT_1", N, "AVENGER_BOMB_1"},  // 23
    DAUN, B29, P38, MITCHELL,                                             // 24-27
    {"KARYU_ATTACK_1", "KARYU_BLAST_1", "KARYU_NOHIT_1", N, N},           // 28
    {"SEIRAN_ATTACK_1", "SEIRAN_BLAST_1", "SEIRAN_NOHIT_1", N, N},        // 29
    {"SHINDEN_ATTACK_1", "SHINDEN_BLAST_1", "SHINDEN_NOHIT_1", N, N},     // 30
    P51,                                                                  // 31
    {"fugaku_attack_1", "FUGAKU_BLAST_1", "FUGAKU_NOHIT_1", "FUGAKU_BOMB_1", "FUGAKU_BOMB_1"},  // 32
    ISHIKI, ISHIKI, B29,                                                  // 33-35
    EMPTY5, EMPTY5, EMPTY5,
};

const char* const aa_fire_clips[2] = {"YAMATO_SHOT", "IOWA_SHOT"};
const char* const occupy_clips[2][2] = {{"occupy/005a", "occupy/005b"}, {"occupy/040a", "occupy/042a"}};
const char* const sally_clips[4] = {"sally/020a", "sally/020b", "sally/045a", "sally/045b"};
// The first six entries are for firing, the last six for a hit. Unit code 4 with event 1 gives 4 +
// 6 = 10, M4SHERMAN_BLAST_1; codes 0 and 1 have no film for either event.
const char* const land_clips[12] = {N, N, "TANK97_FIRE_1", "TANK97_FIRE_1", "M4SHERMAN_FIRE_1", "M4SHERMAN_FIRE_1",
                                    N, N, "TANK97_BLAST_1", "TANK97_BLAST_1", "M4SHERMAN_BLAST_1", "M4SHERMAN_BLAST_1"};

namespace {

// Plays a 640 x 480 clip; a skip by the right button sets *skip.
int clip_play(HWND window, const char* name, int* skip) {
  if (name == nullptr) return 0;
  const int result = play_movie(window, 0, 0, 640, 480, name, 0);
  // The flag is set here but never cleared, so one skip holds until the owner of the flag resets
  // it.
  if (result == kMovieSkipped && skip != nullptr) *skip = 1;
  return result;
}

}  // namespace

// The index has two meanings: an aircraft picture (0-18) for kind 1, a ship_clips row (0-33) for
// the other kinds. Kind 8 with index 6, for example, selects column 1 of row 6, AOBA_BLAST_1.
const char* sb_anime_clip(int anm_type, int index) {
  if (anm_type == 1) return index >= 0 && index < kAcPictures ? ac_loss_clips[index] : nullptr;
  int column = -1;
  switch (anm_type) {
    case 2: case 7: case 13: column = 0; break;
    case 3: case 8: case 15: column = 1; break;
    case 4: case 9: case 12: column = 2; break;
    case 5: case 10: column = 3; break;
    case 6: case 11: column = 4; break;
    default: return nullptr;
  }
  return index >= 0 && index < kShipClipRows ? ship_clips[index][column] : nullptr;
}

int sb_anime(HWND window, int anm_type, int lr, int ud, int index, int* skip) {
  char text[128];
  if (anm_type < 0 || anm_type > 15) {
    std::snprintf(text, sizeof text, " sb_anime() : PARAM ERROR !! anm_type = %d \n", anm_type);
    MessageBoxA(GetActiveWindow(), text, "ERROR", MB_OK);
    return 0;
  }
  if (anm_type == 0) {
    if (lr != 1 || ud != 0) {
      std::snprintf(text, sizeof text, "sb_anime(anm_type:%d,lr:%d, ud:%d) : param error !!  \n", 0, lr, ud);
      MessageBoxA(GetActiveWindow(), text, "ERROR", MB_OK);
    }
    return 0;
  }
  // Kind 14 passes the range check above but has no column, so it arrives here as a null name and
  // returns 0 without a message. For the kinds that play, lr and ud have no effect.
  return clip_play(window, sb_anime_clip(anm_type, index), skip);
}

int aa_fire_movie_play(HWND window, int side, int* skip) {
  return clip_play(window, aa_fire_clips[side == 0 ? 0 : 1], skip);
}

int ship_bomb_clip_play(HWND window, int clip_row, int* skip) {
  // The limit of 36 leaves out the last three rows, which are empty. The player's result is
  // dropped, so a caller learns of a skip through *skip alone.
  if (clip_row >= 0 && clip_row < 36) clip_play(window, ac_clips[clip_row][4], skip);
  return 0;
}

int land_clip_play(HWND window, int unit_code, int event) {
  const int row = unit_code + 6 * event;
  if (unit_code < 0 || unit_code > 5 || event < 0 || event > 1) return 0;
  // No skip flag is passed down; the return value is the caller's sole notice of a skip. The range
  // check above must come before this table access, because a bad code could still add up to a
  // valid row: code 6 with event 0 would read entry 6.
  return clip_play(window, land_clips[row], nullptr) == kMovieSkipped ? 1 : 0;
}

void occupy_movie_play(HWND window, int variant) {
  if (variant != 0 && variant != 1) return;
  // The random number is drawn after the variant check, so a call with another variant does not
  // advance the generator.
  play_movie(window, 0, 0, 640, 480, occupy_clips[variant][kv::rand() % 2], 0);
}

const char* sally_clip(int mission_kind, int variant) {
  // The two kinds order their pairs in opposite ways: a nonzero variant takes the first entry of
  // the pair for kind 2 (020a) but the second for kind 4 (045b).
  if (mission_kind == 2) return variant != 0 ? sally_clips[0] : sally_clips[1];
  if (mission_kind == 4) return variant != 0 ? sally_clips[3] : sally_clips[2];
  return nullptr;
}

void sally_movie_play(HWND window, int mission_kind, int variant) {
  const char* name = sally_clip(mission_kind, variant);
  if (name != nullptr) play_movie(window, 23, 23, 640, 480, name, 0);
}

// ---- pictures -----------------------------------------------------------------

namespace {

// Loads "%03d.bmp" of the folder kind and puts it into the background
// context; the rectangle is invalidated either way.
void picture_put(HWND window, HDC background, int kind, int number, int x, int y, bool keyed, int w, int h) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.bmp", number);
  const ClsResPath path(kind, name);
  try {
    // Only blitted from: the picture the cache keeps, not a copy.
    const auto pic = kvCBitmap().LoadShared(path.c_str(), 0);
    const SIZE s = pic ? pic->GetSize() : SIZE{0, 0};
    // The real picture size replaces the size passed in. The passed values count when loading
    // throws before this point: the usual area is then still repainted. A null picture gives 0 x
    // 0, an empty rectangle.
    w = s.cx;
    h = s.cy;
    if (background != nullptr && pic) {
      HDC src = CreateCompatibleDC(background);
      HGDIOBJ old = SelectObject(src, pic->GetHandle());
      if (keyed)
        TransparentBlt(background, x, y, w, h, src, 0, 0, w, h, RGB(253, 0, 253));
      else
        BitBlt(background, x, y, w, h, src, 0, 0, SRCCOPY);
      // The shared bitmap must be deselected before the context goes, since GDI lets a bitmap be
      // selected into one memory context at a time and later draws use the same cached picture.
      SelectObject(src, old);
      DeleteDC(src);
    }
  } catch (kvCError* e) {
    // The error is thrown as a pointer, so this handler owns it and must delete it after
    // reporting.
    e->Report(window, nullptr);
    delete e;
  }
  if (window != nullptr) {
    RECT r{x, y, x + w, y + h};
    InvalidateRect(window, &r, FALSE);
    // Forces the paint now instead of waiting for the message loop, so the picture is visible
    // before the caller goes on. With a null window the background alone is changed.
    UpdateWindow(window);
  }
}

}  // namespace

void ac_picture_draw(HWND window, HDC background, int x, int y, int picture) {
  if (picture < 0 || picture >= kAcPictures) return;
  picture_put(window, background, ClsResPath::kBattleAircraft, picture, x, y, false, 320, 240);
}

void ship_picture_draw(HWND window, HDC background, int picture, int x, int y) {
  if (picture < 0 || picture >= kShipPictures) return;
  picture_put(window, background, ClsResPath::kBattleShip, picture, x, y, false, 320, 240);
}

void land_picture_draw(HWND window, HDC background, int x, int y, int number, int flag) {
  const int n = flag == 1 ? number + 10 : number;
  // Tested after the shift by 10, so the file number stays within the three digits of the name.
  if (n < 0 || n > 999) return;
  picture_put(window, background, ClsResPath::kLandBattle, n, x, y, true, 40, 40);
}

// ---- clip ranking -----------------------------------------------------------

void clip_rank_clear(ClipRank& r) {
  r.sum = 0;
  // Key -1 marks a free slot, so a caller must not add -1 as a real key.
  for (int i = 0; i < 5; ++i) r.key[i] = r.value[i] = -1;
}

void clip_rank_add(ClipRank& r, int key, int value) {
  // Added before a place is sought, so values that miss the top four still count in the sum.
  r.sum += value;
  int at = 0;
  while (at < 4 && r.key[at] != -1 && r.value[at] >= value) ++at;
  if (at >= 4) return;
  // Moves the smaller entries down from the back so none is overwritten; the fourth falls out.
  // With 20, 12, 8, 5 held, adding 10 finds place 2, moves 8 to place 3 and drops 5.
  for (int i = 3; i > at; --i) {
    r.key[i] = r.key[i - 1];
    r.value[i] = r.value[i - 1];
  }
  r.key[at] = key;
  r.value[at] = value;
}

// Ranks by aircraft taking part, not by losses; on a tie the earlier row wins. With 12 aircraft of
// row 4 and 20 of row 13, variant 0 reads row 13, column 3: DAUN_BOMB_1. Had row 4 led, its empty
// column 3 would give null, with no fall back to the second type.
const char* strike_clip_pick(const ClipRow* rows, int n, int variant) {
  ClipRank rank;
  clip_rank_clear(rank);
  for (int i = 0; i < n; ++i)
    if (rows[i].before > 0) clip_rank_add(rank, rows[i].clip_row, rows[i].before);
  const int row = rank.key[0];
  const int column = 3 + variant;
  // When no row had aircraft, the top key is still -1 and is stopped here.
  if (row < 0 || row >= kAcClipRows || column < 0 || column > 4) return nullptr;
  return ac_clips[row][column];
}

// Builds the order of films: the attack of the side that lost less, the attack of the side that
// lost more, then the latter's loss. With losses of 3 and 5, side 0 attacks, side 1 attacks, and
// side 1 is shown shot down.
InterceptClips intercept_clip_pick(const ClipRow* const rows[2], const int n[2]) {
  ClipRank taking[2];
  ClipRank lost[2];
  for (int s = 0; s < 2; ++s) {
    clip_rank_clear(taking[s]);
    clip_rank_clear(lost[s]);
    for (int i = 0; i < n[s]; ++i) {
      // Rows with no aircraft are added too, which is why a positive top value is tested before a
      // film is listed.
      clip_rank_add(taking[s], rows[s][i].clip_row, rows[s][i].before);
      clip_rank_add(lost[s], rows[s][i].clip_row, rows[s][i].lost);
    }
  }
  // S lost more (side 1 on equal losses) and is shown shot down last.
  const int s = lost[0].sum > lost[1].sum ? 0 : 1;
  const int t = 1 - s;
  InterceptClips out{{nullptr, nullptr, nullptr}, 0};
  // A row out of range or an empty entry yields null but still takes a place in the list, so
  // anyone reading it must pass over nulls.
  auto column = [](int row, int c) -> const char* {
    return row >= 0 && row < kAcClipRows ? ac_clips[row][c] : nullptr;
  };
  if (taking[t].key[0] != -1 && taking[t].value[0] > 0) out.clip[out.count++] = column(taking[t].key[0], 0);
  if (taking[s].key[0] != -1 && taking[s].value[0] > 0) {
    out.clip[out.count++] = column(taking[s].key[0], 0);
    out.clip[out.count++] = column(lost[s].key[0], 1);
  }
  return out;
}

int strike_aa_movie_play(HWND window, int side, const std::vector<AIR_LOSS_ROW>& table, int* skip, int variant) {
  std::vector<ClipRow> rows;
  for (const AIR_LOSS_ROW& r : table) {
    // Both numbers index the type's tables below, so a row outside them is dropped before any
    // lookup.
    if (r.type < 0 || r.type >= AC_TYPE_MAX || r.equip < 0 || r.equip > 4) continue;
    const AC_TYPE& t = ac_type_get(side, r.type);
    // Aircraft without a weapon do not compete: a large escort cannot take the film from the few
    // bombers it covers.
    if (t.eqd[r.equip].weapon == 0) continue;
    rows.push_back({t.movie_row, r.before, r.lost});
  }
  const char* name = strike_clip_pick(rows.data(), static_cast<int>(rows.size()), variant);
  if (name == nullptr) return 0;
  const int result = play_movie(window, 0, 23, 640, 480, name, 0);
  if (result == kMovieSkipped && skip != nullptr) *skip = 1;
  return result;
}

void intercept_movie_play(HWND window, const InterceptClips& clips, int* skip) {
  for (int i = 0; i < clips.count; ++i) {
    if (clips.clip[i] == nullptr) continue;
    if (play_movie(window, 0, 23, 640, 480, clips.clip[i], 0) == kMovieSkipped) {
      if (skip != nullptr) *skip = 1;
      return;
    }
  }
}

// ---- sinking report -----------------------------------------------------------

namespace {

// Copies a fixed-width name field that need not end in a zero byte; `out` must have room for n + 1
// bytes.
void copy_name(char* out, const char* in, std::size_t n) {
  std::memcpy(out, in, n);
  out[n] = '\0';
}

}  // namespace

void sink_report_text(int entry, int per_side, int side, char* buffer, int size, bool* narrated) {
  // Set before any check, so each early return below leaves an empty text, which means no report.
  buffer[0] = '\0';
  *narrated = false;
  side = side_of(side);
  if (entry < 0 || entry >= SUNK_LIST_MAX) return;
  const i16* list = per_side != 0 ? campaign().sunk_side[side] : campaign().sunk_list;
  const int ship = list[entry];
  if (ship < 0 || ship >= SHIP_MAX) return;
  const SHIP_DATA& s = ship_data_get(side, ship);
  char name[sizeof s.name + 1];
  copy_name(name, s.name, sizeof s.name);
  const bool sub = s.get_ship_type() == KIND_SUBMARINE;
  const int cls = static_cast<int>(s.get_class());
  // A class number past the table falls back to class 0 to keep the lookup in bounds.
  const unsigned type = sub ? 13u : ship_class_get(side, cls < SHIP_CLASS_MAX ? cls : 0).get_ship_type();
  const auto n = static_cast<std::size_t>(size);
  if (side == 0) {
    if (sub)
      std::snprintf(buffer, n, "%sは沈没！", name);
    else if (type == TYPE_TANKER)
      std::snprintf(buffer, n, "タンカー%sより入電！「ワレ沈没セリ。」", name);
    else if (type == TYPE_TRANSPORT)
      std::snprintf(buffer, n, "輸送船%sより入電！「ワレ沈没セリ。」", name);
    else
      std::snprintf(buffer, n, "%sより入電！「ワレ沈没セリ。」", name);
    return;
  }
  *narrated = true;
  // Decided ahead of the knowledge level, so a sunk enemy submarine is reported at every level,
  // and never by name.
  if (sub) {
    std::snprintf(buffer, n, "敵潜水艦を撃沈！");
    return;
  }
  // The report level says how much of an enemy ship the player learns:
  // 1 (and 0) class, type and name, 2 class and type, 3 the type only;
  // above 3 nothing is reported.
  i32 level = campaign().level.enemy_knowledge;
  if (level <= 1) level = 1;
  if (level > 3) {
    *narrated = false;
    return;
  }
  const CLASS_DOC& sheet = campaign().ship_doc[1][cls < SHIP_CLASS_MAX ? cls : 0];
  char doc[sizeof sheet.name + 1];
  copy_name(doc, sheet.name, sizeof sheet.name);
  const char* type_name = type < SHIP_TYPE_COUNT ? ship_type_names[type] : "";
  const bool merchant = s.get_ship_type() == KIND_MERCHANT;
  // Merchant ships leave out the type word at levels 1 and 2; level 3 gives the type for them as
  // well.
  if (level == 1) {
    if (merchant)
      std::snprintf(buffer, n, "%s%sを撃沈", doc, name);
    else
      std::snprintf(buffer, n, "%s型%s%sを撃沈", doc, type_name, name);
  } else if (level == 2) {
    if (merchant)
      std::snprintf(buffer, n, "%sを撃沈", doc);
    else
      std::snprintf(buffer, n, "%s型%sを撃沈", doc, type_name);
  } else {
    std::snprintf(buffer, n, "敵%sを撃沈", type_name);
  }
}

void sink_report(int entry, int per_side, int side) {
  char text[160];
  bool narrated = false;
  sink_report_text(entry, per_side, side, text, sizeof text, &narrated);
  // Covers a bad entry, an empty slot and a knowledge level above 3 alike.
  if (text[0] == '\0') return;
  if (narrated)
    narration(35, text, nullptr);
  else
    WindowMessage(text, 0, 1, nullptr, nullptr);
}
