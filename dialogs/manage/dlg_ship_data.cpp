/*
 * Shows the data sheet of one ship class, drawn onto a background picture, and lets the player
 * step through the side's classes. ship_sheet_open works out the kind, WindowShipData checks the
 * numbers and fills a ShipSheetState, and DlgShipData reaches that state through g_sheet while the
 * modal dialog runs. A change of class goes through show_class, which loads the description first
 * because the picture, caption and painting all read it. Kind 3 selects the submarine tables and
 * background; other kinds use the surface ones.
 */
#include "dlg_ship_data.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "file_func.h"
#include "helpers.h"
#include "names.h"
#include "res_path.h"
#include "resource_ids.h"
#include "sheet_rules.h"

namespace {

// One sheet at a time: the class shown, a private copy of its
// description, the side's class list and the place in it.
struct ShipSheetState {
  int side = 0;
  int kind = 0;
  // -1 means a class view; otherwise the caption names this ship and the step buttons are hidden.
  int ship = -1;
  int cls = 0;
  CLASS_DOC doc{};
  std::vector<CLASS_ENTRY> list;
  // pos indexes this list, and step takes both kind and cls from the entry it lands on, so the
  // three change together.
  int pos = 0;
  ClsPictureDlg picture;
  std::unique_ptr<kvCBitmap> class_picture;
  std::string movie;  // "unit/ship/NNN", empty without a movie
};
ShipSheetState* g_sheet = nullptr;
DlgPlaceMemory g_place;

// Reads a value at a byte offset in the description record. Offsets such as 27, 31 and 33 are odd,
// so the bytes are copied out instead of being read through a cast pointer, which could be
// misaligned.
template <typename T>
T doc_field(const CLASS_DOC& d, int offset) {
  T v{};
  std::memcpy(&v, reinterpret_cast<const char*>(&d) + offset, sizeof v);
  return v;
}

const char* back_name(int kind) { return kind == 3 ? "DAT01SNN.bmp" : "DAT02N.bmp"; }

void take_class(ShipSheetState& st) {
  st.doc = class_doc_get(st.side, st.kind, st.cls);
}

// Reads doc.used, so take_class must already have run for the class being shown.
void load_class_picture(HWND h, ShipSheetState& st) {
  sheet_media_load(h, ClsResPath::kShipSheet, "unit/ship", st.doc.used, st.class_picture, st.movie);
}

void set_caption(HWND h, const ShipSheetState& st) {
  char caption[80];
  if (st.ship < 0) {
    std::snprintf(caption, sizeof caption, "「%s」級データ", field_text(st.doc.name).c_str());
  } else {
    std::snprintf(caption, sizeof caption, "「%s」データ",
                  field_text(ship_data_get(st.side, st.ship).name).c_str());
  }
  SetWindowTextA(h, caption);
}

// At pos 0 Back is disabled, at the last entry Next is. With an empty list both are, since 0 + 1
// is not below 0.
void enable_steps(HWND h, const ShipSheetState& st) {
  EnableWindow(GetDlgItem(h, IDC_DATA_BACK), st.pos > 0 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(h, IDC_DATA_NEXT), st.pos + 1 < static_cast<int>(st.list.size()) ? TRUE : FALSE);
}

void draw_surface(HDC dc, const ShipSheetState& st) {
  const SHIP_CLASS& c = ship_class_get(st.side, st.cls);
  const int y = 234;
  // Integer division drops the remainder: 12,500 is shown as 12.
  dlg_num(dc, c.oil_capacity / 1000, 5, 20, y);
  dlg_num(dc, c.consumption, 5, 68, y);
  dlg_num(dc, c.full_range, 5, 116, y);
  dlg_num(dc, c.size, 3, 172, y);
  dlg_num(dc, c.knots, 3, 212, y);
  // The cast makes the byte print as 0 to 255, whatever the sign of the field's type.
  dlg_num(dc, static_cast<u8>(c.battle_speed), 3, 252, y);
  dlg_num(dc, c.firepower, 3, 300, y);
  dlg_num(dc, c.armour_word & 0xFF, 3, 348, y);
  dlg_num(dc, c.get_aa(), 3, 396, y);
  dlg_num(dc, c.get_bomb_armour(), 3, 444, y);
  const unsigned type = c.get_ship_type();
  // Kind 0 and ship types 5 and 8 get an asterisk in this column in place of the anti-submarine
  // figure.
  if (c.get_kind() == 0 || type == 5 || type == 8) {
    dlg_text(dc, " *", 2, 484, y);
  } else {
    char asw[8];
    std::snprintf(asw, sizeof asw, "%2u", static_cast<unsigned>(c.get_asw()));
    dlg_text(dc, asw, 2, 484, y);
  }
  dlg_num(dc, c.get_torpedo(), 3, 524, y);
  dlg_num(dc, c.get_ac_capacity(), 3, 574, y);
  static const char* const kKinds[3] = {"空母", "戦闘艦", "商船"};
  dlg_text(dc, c.get_kind() < 3 ? kKinds[c.get_kind()] : "", 6, 84, 261);
  dlg_text(dc, type < 13 ? ship_type_names[type] : "", 8, 204, 261);
  // Merchants (kind 2) show dashes here; the other kinds show the 16-bit figure at offset 31 of
  // the description.
  if (c.get_kind() == 2) {
    dlg_text(dc, "---", 3, 308, 281);
  } else {
    dlg_num(dc, doc_field<i16>(st.doc, 31), 3, 308, 281);
  }
  const unsigned variant = c.get_variant();
  // Type and variant are checked against the length of their name tables; a number beyond the end
  // leaves the cell blank.
  dlg_text(dc, variant < 6 ? ship_variant_names[variant] : "", 14, 148, 301);
  dlg_num(dc, c.repair_capacity, 6, 556, 359, kDlgWhite, 14);
  dlg_num(dc, c.gas_capacity, 6, 556, 374, kDlgWhite, 14);
}

// Fills the same columns as draw_surface from the submarine record. Evasion stands where battle
// speed does, and concealment where the anti-submarine figure does.
void draw_submarine(HDC dc, const ShipSheetState& st) {
  const SUBM_CLASS& c = subm_class_get(st.side, st.cls);
  const int y = 234;
  dlg_num(dc, c.oil_capacity / 1000, 5, 20, y);
  dlg_num(dc, c.consumption, 5, 68, y);
  dlg_num(dc, c.full_range, 5, 116, y);
  dlg_num(dc, c.size, 3, 172, y);
  dlg_num(dc, c.knots, 3, 212, y);
  dlg_num(dc, static_cast<u8>(c.evasion), 3, 252, y);
  // Firepower, armour, anti-air and bomb armour have no submarine figure here, so their four
  // columns are drawn as 0.
  for (int x : {300, 348, 396, 444}) dlg_num(dc, 0, 3, x, y);
  char hide[8];
  std::snprintf(hide, sizeof hide, "%2u", static_cast<unsigned>(c.get_concealment()));
  dlg_text(dc, hide, 2, 484, y);
  dlg_num(dc, c.get_torpedo(), 3, 524, y);
  dlg_num(dc, c.get_ac_capacity(), 3, 574, y);
  dlg_text(dc, "潜水艦", 6, 84, 261);
  dlg_text(dc, "潜水艦", 8, 204, 261);
  dlg_num(dc, doc_field<i16>(st.doc, 31), 3, 308, 281);
  dlg_text(dc, "なし", 14, 148, 301);
  i16 fig18 = 0;
  // carried18 is copied bytewise into an i16, which avoids any alignment demand on the field.
  std::memcpy(&fig18, c.carried18, sizeof fig18);
  dlg_num(dc, fig18, 6, 556, 359, kDlgWhite, 14);
  dlg_num(dc, c.gas_capacity, 6, 556, 374, kDlgWhite, 14);
}

// Rebuilds the whole sheet in the back picture: the clean background first, so the previous
// class's text disappears, then the class picture, then the text.
void paint_sheet(ShipSheetState& st) {
  ClsDlgBack& back = st.picture.Back();
  if (back.IsEmpty()) return;
  back.Restore(kvCRect());
  if (st.class_picture) back.DrawBitmap(4, 4, st.class_picture.get(), kvCRect());
  {
    // The inner block ends the canvas's life before Invalidate asks for the window to be redrawn.
    DlgBackCanvas canvas(st.picture, false);
    if (st.kind == 3) {
      draw_submarine(canvas, st);
    } else {
      draw_surface(canvas, st);
    }
    dlg_text(canvas, field_text(st.doc.name).c_str(), 14, 332, 261);
    dlg_text(canvas, sheet_nation_name(static_cast<i8>(st.doc.nation)), 8, 68, 281);
    dlg_num(canvas, doc_field<i32>(st.doc, 27), 5, 204, 281);
    for (int i = 0; i < 3; ++i) dlg_text(canvas, doc_line(st.doc.text[i]).c_str(), 52, 28, 337 + 17 * i);
    // Five armament rows: a 16-bit calibre code from offset 33 on, and a one-byte count from
    // offset 43 on. Row 2 reads its code at 37 and its count at 45, and is drawn at y 305.
    for (int i = 0; i < 5; ++i) {
      const int y = 275 + 15 * i;
      for (const SHEET_CELL& c : calibre_cells(doc_field<i16>(st.doc, 33 + 2 * i)))
        dlg_text(canvas, c.text.c_str(), static_cast<int>(c.text.size()), c.x, y, kDlgWhite, 14);
      dlg_num(canvas, doc_field<u8>(st.doc, 43 + i), 3, 580, y, kDlgWhite, 14);
    }
  }
  st.picture.Invalidate();
}

// The order matters: the description is fetched before the picture, caption and painting use it,
// and the class picture is loaded before the sheet is painted.
void show_class(HWND h, ShipSheetState& st) {
  take_class(st);
  load_class_picture(h, st);
  set_caption(h, st);
  paint_sheet(st);
  enable_steps(h, st);
}

// Moves by delta entries; a step past either end of the list is ignored and leaves the sheet as it
// is.
void step(HWND h, ShipSheetState& st, int delta) {
  const int next = st.pos + delta;
  if (next < 0 || next >= static_cast<int>(st.list.size())) return;
  st.pos = next;
  st.kind = st.list[static_cast<std::size_t>(next)].kind;
  st.cls = st.list[static_cast<std::size_t>(next)].cls;
  // The window keeps its place and takes the new picture's size.
  st.picture.Back().Load(ClsResPath(ClsResPath::kBack, back_name(st.kind)));
  const SIZE pic = st.picture.PictureSize();
  const SIZE frame = dlg_frame_extra(h);
  // The picture size covers the client area, so the frame's extra size is added to get the outer
  // window size.
  SetWindowPos(h, nullptr, 0, 0, pic.cx + frame.cx, pic.cy + frame.cy, SWP_NOMOVE | SWP_NOZORDER);
  show_class(h, st);
}

BOOL sheet_init(HWND h, ShipSheetState& st) {
  const SIZE size = st.picture.Open(h, back_name(st.kind));
  g_place.Place(h, size);
  st.picture.Button(IDC_DATA_BACK, "btn_back.bmp", 544, 182, 40, 24);
  st.picture.Button(IDC_DATA_NEXT, "btn_next.bmp", 584, 182, 40, 24);
  st.picture.Button(IDC_DATA_MOVIE, "btn_douga.bmp", 480, 182, 64, 24);
  st.picture.Button(IDC_DATA_CLOSE, "BTN_CLOSE01.BMP", 534, 394, 96, 24);
  ShowWindow(GetDlgItem(h, IDC_DATA_EQUIP), SW_HIDE);
  ShowWindow(GetDlgItem(h, IDC_DATA_SHOW), SW_HIDE);
  // A sheet opened for a ship stays on that ship's class, so the step buttons are hidden.
  if (st.ship >= 0) {
    ShowWindow(GetDlgItem(h, IDC_DATA_BACK), SW_HIDE);
    ShowWindow(GetDlgItem(h, IDC_DATA_NEXT), SW_HIDE);
  }
  show_class(h, st);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK DlgShipData(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // The state comes from g_sheet and not from lparam, so g_sheet must be set before the dialog
    // is created.
    if (!g_sheet) return dlg_param_missing(h, "DlgShipData():WM_INITDIALOG");
    return sheet_init(h, *g_sheet);
  }
  if (!g_sheet) return FALSE;
  ShipSheetState& st = *g_sheet;
  return sheet_message(h, msg, wparam, lparam, st.picture, g_place, st.class_picture, st.movie,
                       [&](int delta) { step(h, st, delta); })
             ? TRUE
             : FALSE;
}

void WindowShipData(HWND owner, int side, int cls, int ship, int kind) {
  // The class limit depends on kind, because submarines and surface ships have separate class
  // tables. Bad numbers return without opening a window.
  if (side < 0 || side >= SIDES || cls < 0 || cls >= (kind == 3 ? SUBM_CLASS_MAX : SHIP_CLASS_MAX)) return;
  ShipSheetState st;
  st.side = side;
  st.kind = kind;
  // A ship number out of range becomes -1, which turns the sheet into a class view.
  st.ship = ship >= 0 && ship < SHIP_MAX ? ship : -1;
  st.cls = cls;
  st.list = class_list_build(side);
  // Finds the starting place for stepping. Kind and class must both match, since a submarine and a
  // surface class can share a number. Without a match pos stays 0.
  for (std::size_t i = 0; i < st.list.size(); ++i)
    if (st.list[i].kind == kind && st.list[i].cls == cls) {
      st.pos = static_cast<int>(i);
      break;
    }
  dlg_run_modal(g_sheet, st, IDD_DATA, owner, DlgShipData, 1);
}

void ship_sheet_open(HWND owner, int side, int submarine, int cls, int ship) {
  if (side < 0 || side >= SIDES || cls < 0) return;
  int kind = 3;
  if (!submarine) {
    // The surface limit is checked here because the class record is read on the next line; for
    // submarines WindowShipData checks the upper limit.
    if (cls >= SHIP_CLASS_MAX) return;
    kind = static_cast<int>(ship_class_get(side, cls).get_kind());
  }
  WindowShipData(owner, side, cls, ship, kind);
}
