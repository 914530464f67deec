/*
 * Shows one aircraft type as a modal sheet that is drawn into a back picture and then invalidated.
 * WindowDAT03 reads the description first and hands the record to DlgDAT03, which attaches it to
 * the state behind g_dat03; until then other messages are refused. A step to another type reads
 * the new record, picture and movie and repaints, while a page change loads another background
 * before the same repaint. Both paths meet in paint_page, which relies on param->ac and param->doc
 * describing the same type.
 */
#include "dlg_aircraft_data.h"

#include <cstdio>
#include <memory>
#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "file_func.h"
#include "helpers.h"
#include "names.h"
#include "res_path.h"
#include "resource_ids.h"

namespace {

// Lives on WindowDAT03's stack for one modal run, as does the record that param points to.
// type_picture is owned here; show and equip are plain pointers obtained from picture.Button and
// are tested for null before use.
struct Dat03State {
  AC_SHEET_PARAM* param = nullptr;
  int page = 0;  // 0 display data, 1 equipment data
  ClsPictureDlg picture;
  std::unique_ptr<kvCBitmap> type_picture;
  std::string movie;  // "unit/air/NNN", empty without a movie
  kvCBitmapButton* show = nullptr;
  kvCBitmapButton* equip = nullptr;
};
Dat03State* g_dat03 = nullptr;
DlgPlaceMemory g_place;

constexpr const char* kPageBack[2] = {"DAT03D.bmp", "DAT03E.bmp"};

void load_type_picture(HWND h, Dat03State& st) {
  sheet_media_load(h, ClsResPath::kAircraftSheet, "unit/air", st.param->doc.picture, st.type_picture, st.movie);
}

// Type numbers run from 0 to ac_sheet_last_type(side) inclusive, the same bounds that step()
// checks: back is greyed at type 0, next at the last type.
void enable_steps(HWND h, const Dat03State& st) {
  const AC_SHEET_PARAM& p = *st.param;
  EnableWindow(GetDlgItem(h, IDC_DATA_BACK), p.type > 0 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(h, IDC_DATA_NEXT), p.type < ac_sheet_last_type(p.side) ? TRUE : FALSE);
}

void draw_header(HDC dc, const AC_SHEET_PARAM& p) {
  const AC_TYPE& a = *p.ac;
  // Maker and category are written for side 0 alone. A number outside the name tables (10 makers,
  // 13 categories) gives an empty text instead of reading past the table.
  if (p.side == 0) {
    dlg_text(dc, a.maker < 10 ? maker_names[a.maker] : "", 4, 7, 192, kDlgBlack);
    const unsigned cat = a.get_category();
    dlg_text(dc, cat < 13 ? ac_category_names[cat] : "", 14, 55, 192, kDlgBlack);
  }
  dlg_text(dc, a.get_crew_group() != 0 ? "爆撃機" : "戦闘機", 6, 28, 234);
  dlg_num(dc, a.get_atk_fighter(), 2, 92, 234);
  dlg_num(dc, a.get_atk_bomber(), 2, 124, 234);
  dlg_num(dc, a.get_defence1(), 2, 156, 234);
  dlg_num(dc, a.get_defence2(), 2, 188, 234);
  // Counted from zero in the record but from one on the sheet: an offset of 0 prints as 1.
  dlg_num(dc, a.get_ready_offset() + 1, 2, 220, 234);
  dlg_num(dc, a.repair_work, 3, 252, 234);
  dlg_num(dc, a.iron, 3, 291, 234);
  dlg_num(dc, a.aluminium, 3, 323, 234);
  dlg_num(dc, a.effort, 3, 355, 234);
  dlg_num(dc, a.dev_work, 4, 387, 234);
}

void draw_display(HDC dc, const AC_SHEET_PARAM& p) {
  const AC_DOC& d = p.doc;
  const AC_TYPE& a = *p.ac;
  dlg_text(dc, field_text(d.name).c_str(), 22, 68, 261);
  dlg_text(dc, field_text(a.name).c_str(), 12, 308, 261);
  dlg_text(dc, sheet_nation_name(d.nation), 8, 460, 261);
  dlg_text(dc, d.service == 0 ? "海軍" : d.service == 1 ? "陸軍" : "", 4, 580, 261);
  dlg_text(dc, dimension_text(d.dim1).c_str(), 5, 68, 281);
  dlg_text(dc, dimension_text(d.dim2).c_str(), 5, 180, 281);
  dlg_num(dc, d.fig51, 6, 324, 281);
  dlg_num(dc, d.fig55, 5, 499, 281);
  dlg_num(dc, d.engine, 5, 132, 301);
  dlg_text(dc, d.engine_unit == 0 ? "hp" : "kg", 2, 174, 305, kDlgWhite, 14);
  dlg_num(dc, a.speed, 3, 244, 301);
  dlg_num(dc, d.fig46, 2, 357, 301);
  // The description line, calibre cells and gun count with the same index share one line, at y
  // 337, 354 and 371.
  for (int i = 0; i < 3; ++i) {
    const int y = 337 + 17 * i;
    dlg_text(dc, doc_line(d.text[i]).c_str(), 52, 28, y);
    for (const SHEET_CELL& c : calibre_cells(d.calibre[i]))
      dlg_text(dc, c.text.c_str(), static_cast<int>(c.text.size()), c.x, y, kDlgWhite, 14);
    dlg_num(dc, d.guns[i], 3, 588, y, kDlgWhite, 14);
  }
}

void draw_equipment(HDC dc, const AC_SHEET_PARAM& p) {
  static const int kRows[5] = {282, 303, 324, 345, 366};
  for (int i = 0; i < 5; ++i) {
    const EQD& e = p.ac->eqd[i];
    const int y = kRows[i];
    dlg_num(dc, e.weapon, 2, 100, y);
    dlg_num(dc, e.weapon_count, 2, 140, y);
    dlg_num(dc, e.attack3, 2, 180, y);
    dlg_num(dc, e.range, 5, 204, y);
    dlg_num(dc, e.gas, 2, 268, y);
    dlg_num(dc, e.grade, 1, 364, y);
  }
}

void paint_page(Dat03State& st) {
  if (st.picture.Back().IsEmpty()) return;
  // The order matters: the background goes back first, otherwise the previous type's text would
  // stay under the new one; then comes the picture, and the text last.
  st.picture.Back().Restore(kvCRect());
  if (st.type_picture) st.picture.Back().DrawBitmap(4, 4, st.type_picture.get(), kvCRect());
  {
    // The inner block ends the canvas's life before Invalidate asks for the repaint.
    DlgBackCanvas canvas(st.picture, false);
    draw_header(canvas, *st.param);
    if (st.page == 0) {
      draw_display(canvas, *st.param);
    } else {
      draw_equipment(canvas, *st.param);
    }
  }
  st.picture.Invalidate();
}

// st.page has to be set before paint_page, which picks the figures by it, and the matching
// background has to be loaded before they are drawn on it.
void show_page(HWND h, Dat03State& st, int page) {
  st.page = page;
  if (st.show) st.show->SetPressed(page == 0 ? 1 : 0);
  if (st.equip) st.equip->SetPressed(page == 1 ? 1 : 0);
  st.picture.Back().Load(ClsResPath(ClsResPath::kBack, kPageBack[page]));
  paint_page(st);
  InvalidateRect(GetDlgItem(h, IDC_DATA_SHOW), nullptr, FALSE);
  InvalidateRect(GetDlgItem(h, IDC_DATA_EQUIP), nullptr, FALSE);
}

// A step that cannot read its description goes back to the type shown, so
// the number always names the type on the sheet.
void step(HWND h, Dat03State& st, int delta) {
  AC_SHEET_PARAM& p = *st.param;
  const int next = p.type + delta;
  if (next < 0 || next > ac_sheet_last_type(p.side)) return;
  const int old_type = p.type;
  // Saved together with the number because the read also supplies ac: WindowDAT03 starts with it
  // null, and the drawing code dereferences it after the read.
  const AC_TYPE* old_ac = p.ac;
  p.type = next;
  if (!ac_doc_read(p)) {
    p.type = old_type;
    p.ac = old_ac;
    return;
  }
  // The picture is loaded before the repaint that draws it; doc.picture already belongs to the new
  // type here.
  load_type_picture(h, st);
  paint_page(st);
  enable_steps(h, st);
}

BOOL dat03_init(HWND h, Dat03State& st) {
  const SIZE size = st.picture.Open(h, kPageBack[0]);
  g_place.Place(h, size);
  SetWindowTextA(h, "航空機データ");
  st.picture.Button(IDC_DATA_CLOSE, "BTN_CLOSE01.BMP", 534, 394, 96, 24);
  st.picture.Button(IDC_DATA_MOVIE, "btn_douga.bmp", 480, 182, 64, 24);
  st.picture.Button(IDC_DATA_BACK, "btn_back.bmp", 544, 182, 40, 24);
  st.picture.Button(IDC_DATA_NEXT, "btn_next.bmp", 584, 182, 40, 24);
  st.show = st.picture.Button(IDC_DATA_SHOW, "btn_hyoji.bmp", 440, 220, 88, 24);
  st.equip = st.picture.Button(IDC_DATA_EQUIP, "btn_soubi.bmp", 536, 220, 88, 24);
  if (st.show) st.show->SetPressed(1);
  // Without browse the step buttons are hidden; enable_steps below still sets their state, which
  // then has no visible effect.
  if (!st.param->browse) {
    ShowWindow(GetDlgItem(h, IDC_DATA_BACK), SW_HIDE);
    ShowWindow(GetDlgItem(h, IDC_DATA_NEXT), SW_HIDE);
  }
  load_type_picture(h, st);
  paint_page(st);
  enable_steps(h, st);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK DlgDAT03(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dat03) return dlg_param_missing(h, "DlgDAT03():WM_INITDIALOG");
    g_dat03->param = reinterpret_cast<AC_SHEET_PARAM*>(lparam);
    return dat03_init(h, *g_dat03);
  }
  // A dialog receives messages before WM_INITDIALOG, while param is still null, and the code below
  // dereferences it.
  if (!g_dat03 || !g_dat03->param) return FALSE;
  Dat03State& st = *g_dat03;
  // The shared sheet handler sees a message first and calls the lambda with the step to take; what
  // it leaves unhandled reaches the two page buttons.
  if (sheet_message(h, msg, wparam, lparam, st.picture, g_place, st.type_picture, st.movie,
                    [&](int delta) { step(h, st, delta); }))
    return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDC_DATA_SHOW: show_page(h, st, 0); return TRUE;
    case IDC_DATA_EQUIP: show_page(h, st, 1); return TRUE;
    default: return FALSE;
  }
}

int WindowDAT03(HWND owner, int side, int type, int browse) {
  AC_SHEET_PARAM param{};
  param.side = side;
  param.type = type;
  param.browse = browse ? 1 : 0;
  // Reading before the window exists means that the first paint, in dat03_init, already has its
  // type record and description.
  if (!ac_doc_read(param)) return 0;
  Dat03State st;
  const INT_PTR r = dlg_run_modal(g_dat03, st, IDD_DATA, owner, DlgDAT03, reinterpret_cast<LPARAM>(&param));
  return static_cast<int>(r);
}
