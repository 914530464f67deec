// What the data sheets and the performance tables read and how they write
// it: the aircraft description record and its file, the class and type
// lists of a side, and the formatting of calibres, dimensions and nations.
#pragma once

#include <string>
#include <vector>

#include <functional>
#include <memory>

#include "dlg_kit.h"
#include "kv_gdi.h"
#include "platform/win32.h"
#include "records.h"

#pragma pack(push, 1)
// The description of one aircraft type, 232 bytes; the description file
// holds 100 of side 0, then 100 of side 1, and no header.
struct AC_DOC {
  char name[41];      // full name, NUL-ended
  i16 picture;        // picture and movie number
  i16 engine;         // engine output
  u8 engine_unit;     // 0 horsepower, else thrust in kilograms
  u8 fig46;           // the two-digit figure after the speed
  i16 dim1;           // hundredths
  i16 dim2;           // hundredths
  i32 fig51;
  i16 fig55;
  i16 calibre[3];     // hundredths
  u8 guns[3];
  char text[3][52];   // a full line runs into the next and is cut at 52
  u8 zero222;
  i8 nation;          // 0-8
  u8 service;         // 0 navy, 1 army
  u8 carried225[7];
};
#pragma pack(pop)
static_assert(sizeof(AC_DOC) == 232);
static_assert(offsetof(AC_DOC, picture) == 41);
static_assert(offsetof(AC_DOC, engine_unit) == 45);
static_assert(offsetof(AC_DOC, dim1) == 47);
static_assert(offsetof(AC_DOC, fig51) == 51);
static_assert(offsetof(AC_DOC, calibre) == 57);
static_assert(offsetof(AC_DOC, guns) == 63);
static_assert(offsetof(AC_DOC, text) == 66);
static_assert(offsetof(AC_DOC, nation) == 223);
static_assert(offsetof(AC_DOC, service) == 224);

// The parameter block of the aircraft sheet.
struct AC_SHEET_PARAM {
  int side;
  int type;
  const AC_TYPE* ac;  // the type's record
  AC_DOC doc;         // read into the block
  u8 browse;          // 1: previous and next shown
};

// Reads the description of (side, type) from the scenario's description
// file into the block and points `ac` at the type's record. True only when
// all 232 bytes were read; a file that cannot be opened is reported by the
// file opener. A type outside 0-99 reads nothing.
bool ac_doc_read(AC_SHEET_PARAM& param);

// The last type number the aircraft sheet steps to: 80 Japanese, 82 Allied.
int ac_sheet_last_type(int side);

// One entry of a side's class list: kind (0 carrier, 1 warship, 2
// merchant, 3 submarine), ship type (the submarine class's type bit for
// kind 3) and class number.
struct CLASS_ENTRY {
  int kind;
  int type;
  int cls;
};
// The surface classes in order up to the first whose exists bit is clear,
// then the submarine classes the same way.
std::vector<CLASS_ENTRY> class_list_build(int side);

// One entry of a side's aircraft list.
struct AC_ENTRY {
  int category;
  int type;
};
// The aircraft types in order up to the first not in use.
std::vector<AC_ENTRY> ac_list_build(int side);

// The class description of a surface (kind 0-2) or submarine class.
const CLASS_DOC& class_doc_get(int side, int kind, int cls);
// A description line, cut at 52 bytes.
std::string doc_line(const char (&line)[52]);

// Nations 0-8 as the sheets write them, "国籍不明" for any other code.
const char* sheet_nation_name(int code);

// One cell run of a figure on a sheet: its text, x and cell count.
struct SHEET_CELL {
  int x;
  std::string text;
  bool operator==(const SHEET_CELL& o) const { return x == o.x && text == o.text; }
};
// An armament calibre in hundredths at its places: whole (4600 -> "46" in
// 5 cells at 524), two places (1205 -> "12" at 524, "." 540, "0" 548, "5"
// 556) or one place (1270 -> "12" in 2 cells at 532, "." 548, "7" 556).
std::vector<SHEET_CELL> calibre_cells(int value);
// A dimension in hundredths as "%2d.%02d", cut to 5 characters.
std::string dimension_text(int value);

// The picture "NNN.bmp" of a sheet from its folder (ClsResPath kind) and
// its movie "movie/<movie folder>/NNN.mpg": the movie name is set when the
// file exists, else cleared, and the movie button of `dialog` follows. A
// picture that cannot be loaded is reported and left out.
void sheet_media_load(HWND dialog, int picture_kind, const char* movie_folder, int number,
                      std::unique_ptr<kvCBitmap>& picture, std::string& movie);

// The messages both data sheets answer alike: owner-drawn buttons, WM_PAINT,
// previous and next (`step` gets -1 or 1), the movie played when `movie`
// names one, the right button, the close button and the cancel key ending
// the sheet with 1, and on WM_DESTROY the dialog picture kept in `place`
// and the sheet's own picture freed. True when the message was one of them.
bool sheet_message(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam, ClsPictureDlg& picture,
                   DlgPlaceMemory& place, std::unique_ptr<kvCBitmap>& sheet_picture, const std::string& movie,
                   const std::function<void(int)>& step);
