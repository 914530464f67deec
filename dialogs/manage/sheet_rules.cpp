/*
 * Gathers what the data sheets and performance tables show: it reads one fixed-size aircraft
 * record from the scenario's file, builds lists from the campaign tables, formats figures and
 * loads a sheet's media. The list builders stop at the first unused slot, so list positions follow
 * the table order. sheet_message then handles the messages both sheets share and leaves the move
 * to another entry to the caller's step function.
 */
#include "sheet_rules.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dlg_common.h"
#include "file_func.h"
#include "helpers.h"
#include "kv_error.h"
#include "movie.h"
#include "res_path.h"
#include "resource_ids.h"
#include "scn_load.h"

bool ac_doc_read(AC_SHEET_PARAM& param) {
  param.ac = nullptr;
  if (param.side < 0 || param.side >= SIDES || param.type < 0 || param.type >= AC_TYPE_MAX) return false;
  // Set before the file is touched, so a false return from a later step still leaves `ac` pointing
  // at the type's record.
  param.ac = &ac_type_get(param.side, param.type);
  const char* name = scn_kept().ac_doc;
  if (!scn_side_name_safe(name)) return false;
  HANDLE file = file_open(name, "rb");
  if (file == INVALID_HANDLE_VALUE) return false;
  AC_DOC doc{};
  DWORD got = 0;
  // Side 1, type 5 is record 105, so with 232-byte records it starts at byte 24360.
  const LONG at = (param.side * AC_TYPE_MAX + param.type) * static_cast<LONG>(sizeof(AC_DOC));
  // The read goes to a local block and must deliver the full size; reading past the end of a file
  // succeeds with fewer bytes, hence the check of `got`.
  const bool ok = SetFilePointer(file, at, nullptr, FILE_BEGIN) == static_cast<DWORD>(at) &&
                  ReadFile(file, &doc, sizeof doc, &got, nullptr) && got == sizeof doc;
  CloseHandle(file);
  if (!ok) {
    char box[160];
    std::snprintf(box, sizeof box, "%s(%d) : ac_doc_read() : %s is too short\n", "sheet_rules.cpp", __LINE__, name);
    MessageBoxA(GetActiveWindow(), box, "ERROR", MB_OK);
  }
  // A short read leaves the block as it was: the sheet keeps what it shows.
  if (ok) param.doc = doc;
  return ok;
}

int ac_sheet_last_type(int side) { return side == 0 ? 80 : 82; }

std::vector<CLASS_ENTRY> class_list_build(int side) {
  std::vector<CLASS_ENTRY> out;
  for (int c = 0; c < SHIP_CLASS_MAX; ++c) {
    const SHIP_CLASS& k = ship_class_get(side, c);
    // A gap ends the surface list: classes after the first empty slot are not listed even if they
    // exist.
    if (!k.get_exists()) break;
    out.push_back(CLASS_ENTRY{static_cast<int>(k.get_kind()), static_cast<int>(k.get_ship_type()), c});
  }
  for (int c = 0; c < SUBM_CLASS_MAX; ++c) {
    const SUBM_CLASS& k = subm_class_get(side, c);
    // Bit 0 of the flags marks an existing class and bit 1 is its type; flags of 3 give an entry
    // of type 1.
    if (!(k.flags & 1u)) break;
    out.push_back(CLASS_ENTRY{3, static_cast<int>((k.flags >> 1) & 1u), c});
  }
  return out;
}

std::vector<AC_ENTRY> ac_list_build(int side) {
  std::vector<AC_ENTRY> out;
  for (int t = 0; t < AC_TYPE_MAX; ++t) {
    const AC_TYPE& a = ac_type_get(side, t);
    if (!a.get_in_use()) break;
    out.push_back(AC_ENTRY{static_cast<int>(a.get_category()), t});
  }
  return out;
}

// A class number out of range falls back to description 0, but `side` indexes unchecked and must
// be valid.
const CLASS_DOC& class_doc_get(int side, int kind, int cls) {
  CampaignState& c = campaign();
  if (kind == 3) return c.subm_doc[side][cls < 0 || cls >= SUBM_CLASS_MAX ? 0 : cls];
  return c.ship_doc[side][cls < 0 || cls >= SHIP_CLASS_MAX ? 0 : cls];
}

std::string doc_line(const char (&line)[52]) { return field_text(line); }

const char* sheet_nation_name(int code) {
  static const char* const kNations[9] = {"日本", "連合", "米海", "米陸", "英国",
                                          "ソ連", "中国", "オランダ", "アメリカ"};
  return code >= 0 && code <= 8 ? kNations[code] : "国籍不明";
}

std::vector<SHEET_CELL> calibre_cells(int v) {
  char buf[16];
  if (v % 100 == 0) {
    std::snprintf(buf, sizeof buf, "%5d", v / 100);
    return {{524, buf}};
  }
  std::vector<SHEET_CELL> out;
  // A non-zero hundredths digit needs two places, so the whole part moves left: 1205 starts at x
  // 524, while 1270 starts at 532 and ends in the same last cell, 556.
  if (v % 10 != 0) {
    std::snprintf(buf, sizeof buf, "%2d", v / 100);
    out.push_back({524, buf});
    out.push_back({540, "."});
    out.push_back({548, std::to_string((v % 100) / 10)});
    out.push_back({556, std::to_string(v % 10)});
    return out;
  }
  // One place: two cells for the whole part, so that 12.7 fits.
  std::snprintf(buf, sizeof buf, "%2d", v / 100);
  out.push_back({532, buf});
  out.push_back({548, "."});
  out.push_back({556, std::to_string((v % 100) / 10)});
  return out;
}

std::string dimension_text(int value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%2d.%02d", value / 100, value % 100);
  // Three whole digits lose the last decimal: 12345 prints as "123.45" and becomes "123.4", while
  // 5 stays " 0.05".
  return std::string(buf).substr(0, 5);
}

void sheet_media_load(HWND dialog, int picture_kind, const char* movie_folder, int number,
                      std::unique_ptr<kvCBitmap>& picture, std::string& movie) {
  char name[48];
  std::snprintf(name, sizeof name, "%03d.bmp", number);
  // The old picture goes first, so a failed load leaves none rather than the previous entry's.
  picture.reset();
  try {
    picture = std::make_unique<kvCBitmap>(ClsResPath(picture_kind, name));
  } catch (kvCError* e) {
    e->Report(dialog, nullptr);
    // The error is thrown as a pointer, and the handler that catches it frees it.
    delete e;
  }
  std::snprintf(name, sizeof name, "movie/%s/%03d.mpg", movie_folder, number);
  movie.clear();
  if (file_exists(name)) {
    // The existence test uses the full path, but the stored name drops the "movie/" prefix and the
    // extension: number 7 gives "<folder>/007", the form handed to play_movie.
    std::snprintf(name, sizeof name, "%s/%03d", movie_folder, number);
    movie = name;
  }
  EnableWindow(GetDlgItem(dialog, IDC_DATA_MOVIE), movie.empty() ? FALSE : TRUE);
}

bool sheet_message(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam, ClsPictureDlg& picture,
                   DlgPlaceMemory& place, std::unique_ptr<kvCBitmap>& sheet_picture, const std::string& movie,
                   const std::function<void(int)>& step) {
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(dialog, lparam) != FALSE;
    case WM_PAINT: picture.Paint(); return true;
    case WM_RBUTTONUP: EndDialog(dialog, 1); return true;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_DATA_BACK: step(-1); return true;
        case IDC_DATA_NEXT: step(1); return true;
        case IDC_DATA_MOVIE:
          if (!movie.empty()) play_movie(dialog, 0, 0, 640, 480, movie.c_str(), 0);
          return true;
        case IDC_DATA_CLOSE:
        case IDCANCEL: EndDialog(dialog, 1); return true;
        default: return false;
      }
    case WM_DESTROY:
      picture.Close(&place);
      // Frees the sheet's own picture with the window; the dialog picture has just been closed
      // into `place`.
      sheet_picture.reset();
      return true;
    default: return false;
  }
}
