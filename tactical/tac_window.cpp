/*
 * Runs one tactical battle in a modal 1024 x 768 dialog, from set-up to the write-back of its
 * results. tac_game_run prepares the shared session and executes the dialog; a 33 ms timer then
 * drives Tick, which advances the battle, a skipped battle or a combat effect according to
 * run_mode_. Each view owns a work surface: Repaint restores background and hexes, DrawMain adds
 * units, animations and bars, and DrawAll assembles everything on screen_. Buttons and the
 * battle's rules leave bits in end_flags, which EndCheck acts on after drawing. CloseDown saves,
 * writes back and releases everything once.
 */
#include "tac_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bgm.h"
#include "campaign_state.h"
#include "dlg_back.h"
#include "kv_error.h"
#include "resource_ids.h"
#include "sound_mgr.h"
#include "startup.h"
#include "tac_battle.h"
#include "tac_data.h"
#include "tac_files.h"
#include "tac_game.h"
#include "tac_map.h"
#include "tac_unit.h"
#include "window_message.h"
#include "question.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Copy of the last launch record that was not null. The call counter beside it also counts calls
// without a record.
TAC_LAUNCH g_last_launch{};
int g_launch_calls = 0;
// The dialog now executing, or null. tac_game_run puts the previous value back afterwards, so a
// nested run does not lose the outer one.
TacDialog* g_dialog = nullptr;

// Both tables are indexed by the ship type, 0 to 13, which tac_sprite_number adds to 201 or 215.
// Entry 13 is the submarine.
const char* const kShipJ[14] = {"KUBO_J", "KUBO_J", "KUBO_J", "KUBO_J", "SEN_J",  "SEN_J",  "JUN_J",
                                 "JUN_J",  "JUN_J",  "KUCHI_J", "KAI_J", "YUSO_J", "YUSO_J", "SS_J"};
const char* const kShipR[14] = {"KUBO_R", "KUBO_R", "KUBO_R", "KUBO_R", "SEN_R",  "SEN_R",  "JUN_R",
                                 "JUN_R",  "JUN_R",  "KUCHI_R", "KUCHI_R", "YUSO_R", "YUSO_R", "SS_R"};

// One button of the bar. A null file means that the picture depends on the kind of battle and is
// chosen in OnInitDialog.
struct ButtonDef {
  int id;
  const char* file;
  int sticky, group, x, y;
};
const ButtonDef kButtons[] = {
    {0, nullptr, 1, 4, 208, 136},          {1, "hex.bmp", 1, -1, 312, 136},
    {2, "hpbar.bmp", 1, -1, 312, 168},     {3, "pause.bmp", 1, -1, 208, 24},
    {4, "speed1.bmp", 1, 1, 256, 24},      {5, "speed2.bmp", 1, 1, 304, 24},
    {6, "speed3.bmp", 1, 1, 352, 24},      {8, "com_wait.bmp", 1, 0, 552, 152},
    {9, "com_move.bmp", 1, 0, 424, 152},   {10, "com_atk.bmp", 1, 0, 456, 152},
    {11, "com_bomb.bmp", 1, 0, 488, 152},  {12, "com_esc.bmp", 1, 0, 520, 152},
    {13, "com_auto.bmp", 1, -1, 408, 87},  {14, "moveType1.bmp", 1, 2, 457, 120},
    {15, "moveType2.bmp", 1, 2, 497, 120}, {16, "moveType3.bmp", 1, 2, 537, 120},
    {17, "info_air.bmp", 1, 3, 676, 172},  {18, "info_ship.bmp", 1, 3, 760, 172},
    {19, "info_combat.bmp", 1, 3, 844, 172}, {20, "info_site.bmp", 1, 3, 928, 172},
    {21, "scroll_up.bmp", 0, -1, 993, 25}, {22, "scroll_down.bmp", 0, -1, 993, 146},
};

// Client areas for the mouse: 0 is the mini map, 1 the main view, -1 anything else. The limits
// belong to the areas.
int zone(int x, int y) {
  if (x >= 4 && x <= 196 && y >= 4 && y <= 196) return 0;
  if (x >= 28 && x <= 996 && y >= 204 && y <= 756) return 1;
  return -1;
}

void fill_surface(kvCSurface& s, int w, int h, COLORREF c) {
  HDC h_dc = s.GetDC();
  if (!h_dc) return;
  kvCDC dc;
  // The handle belongs to the surface, so dc gives it up before ReleaseDC. The other drawing
  // methods here follow the same order.
  dc.Attach(h_dc);
  dc.FillBox(0, 0, w - 1, h - 1, c);
  dc.Detach();
  s.ReleaseDC(h_dc);
}

}  // namespace

// ---- launch record -------------------------------------------------------------------------

const TAC_LAUNCH& tac_last_launch() { return g_last_launch; }
int tac_launch_calls() { return g_launch_calls; }
void tac_launch_record_reset() {
  g_last_launch = TAC_LAUNCH{};
  g_launch_calls = 0;
}
TacDialog* tac_dialog() { return g_dialog; }

// ---- sprites ---------------------------------------------------------------------------------

int tac_sprite_number(const TAC_UNIT& u) {
  // Sprite numbers: 0 the marker, 1-100 and 101-200 aircraft of side 0 and the other side, 201-214
  // and 215-228 ships likewise, 229 a torpedo, -1 no picture. For ships the crew field holds the
  // type. An Allied aircraft with index 105 becomes 5, then number 106, whose file is
  // af_air/005.bmp.
  switch (u.kind()) {
    case TK_MARKER: return 0;
    case TK_AIR: {
      // A map file holds an Allied type by its template index, 100 on.
      int t = u.slot[0].index;
      if (u.side() && t >= 100) t -= 100;
      if (t < 0 || t >= 100) return -1;
      return (u.side() ? 101 : 1) + t;
    }
    case TK_SHIP:
    case TK_SUBM: {
      const int t = u.kind() == TK_SUBM ? 13 : u.crew;
      if (t < 0 || t > 13) return -1;
      return (u.side() ? 215 : 201) + t;
    }
    case TK_TORPEDO: return 229;
    default: return -1;
  }
}

// The reverse of the numbering above. A number outside 0-229 gives an empty path.
std::string tac_sprite_path(int n) {
  char b[64];
  if (n == 0) return "tactics/unitbmp/combat/000.bmp";
  if (n >= 1 && n <= 100) std::snprintf(b, sizeof b, "tactics/unitbmp/air/jp_air/%03d.bmp", n - 1);
  else if (n >= 101 && n <= 200) std::snprintf(b, sizeof b, "tactics/unitbmp/air/af_air/%03d.bmp", n - 101);
  else if (n >= 201 && n <= 214) std::snprintf(b, sizeof b, "tactics/unitbmp/ship/%s.bmp", kShipJ[n - 201]);
  else if (n >= 215 && n <= 228) std::snprintf(b, sizeof b, "tactics/unitbmp/ship/%s.bmp", kShipR[n - 215]);
  else if (n == 229) return "tactics/unitbmp/torpedo/000.bmp";
  else return "";
  return b;
}

// The clamp keeps the access inside the cache, but a wrong number then yields the first or last
// entry, so callers check the number beforehand.
TacSprite& tac_sprite(int n) {
  static TacSprite* cache = new TacSprite[TAC_SPRITES];  // lives as long as the program
  return cache[std::clamp(n, 0, TAC_SPRITES - 1)];
}

// Six facings share four columns: 1 uses column 0, 2 and 3 column 1, 4 column 2, 5 and 6 column 3.
// A facing outside 1-6 uses column 0.
int tac_sprite_column(int facing) {
  static const int col[6] = {0, 1, 1, 2, 3, 3};
  return facing >= 1 && facing <= 6 ? col[facing - 1] : 0;
}

void tac_sprite_load(TAC_UNIT& u, IDirectDraw7* dd) {
  const int n = tac_sprite_number(u);
  // 0xFFFF marks a unit without a picture; DrawUnits passes over it.
  u.sprite = static_cast<u16>(n < 0 ? 0xFFFF : n);
  if (n < 0) return;
  TacSprite& sp = tac_sprite(n);
  // Units with the same number share one surface. After a failed load the entry stays empty, so
  // the next unit with that number tries again.
  if (sp.surface) return;
  auto* s = new kvCSurface;
  try {
    s->LoadKeyed(dd, tac_sprite_path(n).c_str(), 0, kKey);
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
    delete s;
    return;
  }
  POINT size{};
  s->GetSize(&size);
  // Square frames side by side; a picture narrower than tall is one frame.
  const int frames = size.y > 0 ? std::max(1, static_cast<int>(size.x / size.y)) : 1;
  sp.surface = s;
  // A 192 x 48 picture gives four frames 48 wide; a 30 x 48 one divides to 0 frames, is raised to
  // one and keeps its width of 30.
  sp.width = static_cast<int>(size.x) / frames;
  sp.height = static_cast<int>(size.y);
}

void tac_sprites_free() {
  for (int n = 0; n < TAC_SPRITES; ++n) {
    TacSprite& sp = tac_sprite(n);
    delete sp.surface;
    // The emptied entry makes a later battle load the picture again instead of using a deleted
    // surface.
    sp = TacSprite{};
  }
}

// Collects the fixed picture files of the window. The map backgrounds are not among them, as their
// names depend on the launch record.
std::vector<std::string> tac_picture_paths() {
  std::vector<std::string> out = {"tactics/layout.bmp", "tactics/hexBig.bmp", "tactics/hexMini_s.bmp",
                                  "tactics/hexMini_l.bmp"};
  for (const ButtonDef& b : kButtons) {
    if (b.file) out.push_back(std::string("tactics/button/") + b.file);
  }
  // Button 0 has no file in the table, so both pictures it can take are added by hand.
  out.push_back("tactics/button/INTERRUPTION.bmp");
  out.push_back("tactics/button/skip.bmp");
  for (const TacAnimDef& d : tac_anime().def) out.push_back(std::string("tactics/") + d.file);
  for (int n = 0; n < TAC_SPRITES; ++n) out.push_back(tac_sprite_path(n));
  return out;
}

// ---- map view pictures ---------------------------------------------------------------------

void TacViewPaint::SetUp(IDirectDraw7* dd, TacMapView* view, TacMap* map, const char* hex_file) {
  // Releasing first lets SetUp run again on the same object. The hex picture and the work surface
  // fail separately: without hexes the background still shows, without a work surface nothing is
  // drawn.
  Release();
  dd_ = dd;
  view_ = view;
  map_ = map;
  char path[64];
  std::snprintf(path, sizeof path, "tactics/%s", hex_file);
  try {
    hex_.LoadKeyed(dd, path, 0, kKey);
    hex_ok_ = true;
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
    hex_ok_ = false;
  }
  try {
    work_.Create(dd, 0, view->map_w(), view->map_h());
    work_ok_ = work_.GetSurface() != nullptr;
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
    work_ok_ = false;
  }
  if (work_ok_) fill_surface(work_, view->map_w(), view->map_h(), RGB(128, 128, 128));
  // No background is loaded yet, so this paints grey until LoadBack has run and the caller
  // repaints.
  Repaint(true);
}

void TacViewPaint::LoadBack(const char* path) {
  // The old picture and its flag go first, so a failed load leaves Repaint with the grey fill
  // rather than the previous map.
  back_.Release();
  back_ok_ = false;
  try {
    back_.Load(dd_, path, 0);
    back_ok_ = true;
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
  }
}

void TacViewPaint::tile(int col, int row, int px, int py) {
  const int w = view_->hex_w(), h = view_->hex_h();
  // The hex file is a grid of pictures of the view's hex size. The key colour leaves what lies
  // below visible, so the order of tile calls decides what ends on top.
  work_.Blt(&hex_, kvCRect(col * w, row * h, (col + 1) * w, (row + 1) * h), POINT{px, py},
            DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
}

void TacViewPaint::DrawCell(int x, int y) {
  if (!work_ok_ || !hex_ok_ || !map_->on_map(x, y)) return;
  int px, py;
  view_->cell_to_pixel(x, y, &px, &py);
  const TAC_OCC* o = map_->occ(x, y);
  if (o->install >= 0 && o->install < TAC_INSTALL_MAX) {
    const TAC_INSTALL& in = tac_install()[o->install];
    // An installation nobody owns is not drawn: row 0 holds the marks.
    if (in.kind <= 3 && (in.owner == 1 || in.owner == 2)) tile(in.kind, in.owner, px, py);
  }
  // The mini map ends here: it shows a hex in the colour of the occupant's side, without grid or
  // marks. Torpedoes and units without an alive slot are left out.
  if (view_->hex_w() < 48) {
    const int occ = map_->occupant(x, y);
    if (occ >= 0 && occ < TAC_UNIT_PLAY) {
      const TAC_UNIT& u = *tac_unit(occ);
      if (u.kind() != TK_TORPEDO && tac_has_alive_slot(u)) tile(u.side(), 0, px, py);
    }
    return;
  }
  // Row 0 of the large picture holds the overlays: column 1 the optional hex grid, column 2 for
  // mark bit 1 and column 0 for mark bit 2. The marks come after the grid and so lie over it.
  if (tac_program().option[2]) tile(1, 0, px, py);
  if (o->marks & 1) tile(2, 0, px, py);
  if (o->marks & 2) tile(0, 0, px, py);
}

void TacViewPaint::Repaint(bool whole) {
  if (!work_ok_ || !view_) return;
  const int mw = view_->map_w(), mh = view_->map_h();
  TacRect r = whole ? TacRect{0, 0, mw, mh} : view_->visible();
  // The view may reach past the map, while the copy must stay within the surface.
  r.right = std::min(r.right, mw);
  r.bottom = std::min(r.bottom, mh);
  // The background has to come back first: DrawMain paints units, animations and bars into this
  // same surface, and they would otherwise leave trails.
  if (back_ok_) {
    work_.Blt(&back_, kvCRect(r.left, r.top, r.right, r.bottom), POINT{r.left, r.top}, DDBLTFAST_WAIT);
  } else {
    HDC h = work_.GetDC();
    if (h) {
      kvCDC dc;
      dc.Attach(h);
      dc.FillBox(r.left, r.top, r.right - 1, r.bottom - 1, RGB(128, 128, 128));
      dc.Detach();
      work_.ReleaseDC(h);
    }
  }
  const int pitch = std::max(1, view_->hex_h() - view_->overlap());
  const int n = view_->cols();
  int c0 = 0, c1 = n - 1, r0 = 0, r1 = n - 1;
  if (!whole) {
    // One extra cell on each side covers the half-hex shift and the row overlap. With left at 100
    // in the main view, 100 / 48 - 1 starts at column 1, although column 2 holds that pixel in
    // even rows.
    c0 = std::max(0, r.left / view_->hex_w() - 1);
    c1 = std::min(n - 1, r.right / view_->hex_w() + 1);
    r0 = std::max(0, r.top / pitch - 1);
    r1 = std::min(n - 1, r.bottom / pitch + 1);
  }
  for (int y = r0; y <= r1; ++y)
    for (int x = c0; x <= c1; ++x) DrawCell(x, y);
}

void TacViewPaint::Release() {
  hex_.Release();
  back_.Release();
  work_.Release();
  hex_ok_ = back_ok_ = work_ok_ = false;
}

// ---- the end message and the briefing -------------------------------------------------------

int tac_end_message(HWND window, int code) {
  char b[64];
  // Codes outside 1-4 use the result word 0.
  std::snprintf(b, sizeof b, "戦闘終了！　%s", tac_result_word(code >= 1 && code <= 4 ? code : 0));
  WindowMessage(b, 0, 0, nullptr, window);
  return 1;
}

// ---- the window --------------------------------------------------------------------------------

TacDialog::TacDialog(HWND parent, const TAC_LAUNCH&) : kvCModalDialog(IDD_TACTICS, nullptr, nullptr), s_(tac_session()) {
  // The launch argument is not read: the dialog works on the shared session, which tac_setup has
  // filled before the dialog is made.
  SetOwnerWindow(parent);
  cmd_.Attach(&s_.ctl, &s_.view, &s_.map);
  tac_anime().ResetAll();
}

TacDialog::~TacDialog() {
  // Both pointers are cleared only if they still name this dialog, so a newer owner is left alone.
  if (g_dialog == this) g_dialog = nullptr;
  if (s_.events == this) s_.events = nullptr;
}

bool TacDialog::no_escape() const { return s_.launch.kind == 5 && s_.launch.force_b.side == 0; }

int TacDialog::OnInitDialog() {
  // Client area 1024 x 768, centred on the screen.
  RECT wr{}, cr{};
  ::GetWindowRect(hwnd_, &wr);
  ::GetClientRect(hwnd_, &cr);
  // The borders and the title are added to the wanted client size. If they take 6 pixels across, w
  // is 1030 and the window starts at x = -3.
  const int w = (wr.right - wr.left) - (cr.right - cr.left) + 1024;
  const int h = (wr.bottom - wr.top) - (cr.bottom - cr.top) + 768;
  ::MoveWindow(hwnd_, (1024 - w) / 2, (768 - h) / 2, w, h, TRUE);

  g_sound_mgr.LoadEffects();
  try {
    // A failure here or in a picture load does not stop the set-up. Flags and null pointers record
    // what is lacking, and the drawing code tests them.
    dd_ = new kvCDirectDraw(this, 0);
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
    dd_ = nullptr;
  }
  IDirectDraw7* dd = dd_ ? dd_->GetInterface() : nullptr;
  try {
    screen_.Create(dd, this, 0, 1024, 768, 1024, 768);
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
  }
  try {
    layout_.Load(dd, "tactics/layout.bmp", 0);
    layout_ok_ = true;
  } catch (kvCError* e) {
    delete e;  // thrown by pointer
    layout_ok_ = false;
  }
  if (layout_ok_) screen_.Blt(&layout_, kvCRect(0, 0, 1024, 768), POINT{0, 0}, DDBLTFAST_WAIT);

  // The buttons.
  bar_.Attach(hwnd_, &screen_, dd);
  const TAC_LAUNCH& l = s_.launch;
  for (const ButtonDef& b : kButtons) {
    char path[64];
    const char* file = b.file ? b.file : own_kind() ? "INTERRUPTION.bmp" : "skip.bmp";
    std::snprintf(path, sizeof path, "tactics/button/%s", file);
    bar_.Add(b.id, b.sticky, path, b.group);
    if (TacButton* btn = bar_.Find(b.id)) btn->SetPosition(b.x, b.y);
  }
  TacProgram& prog = tac_program();
  // The stored speed is limited to the three buttons 4-6. ButtonEvent is called as well, so that
  // the clock's ticks per step match the pressed button.
  const int speed = std::min<int>(prog.option[1], 2);
  bar_.SetState(4 + speed, TBS_PRESSED);
  ButtonEvent(4 + speed);
  bar_.SetState(3, TBS_PRESSED);
  // The battle opens paused. In battles where button 0 means skipping it stays disabled until the
  // pause ends; see ButtonEvent.
  paused_ = 1;
  if (!own_kind()) bar_.SetState(0, TBS_DISABLED);
  if (prog.option[2]) bar_.SetState(1, TBS_PRESSED);
  if (prog.option[3]) bar_.SetState(2, TBS_PRESSED);
  list_.Attach(hwnd_, &screen_, layout_ok_ ? &layout_ : nullptr);
  if (no_escape()) bar_.SetState(12, TBS_DISABLED);

  // Music by kind.
  if (l.kind == 1 || l.kind == 5) music_ = l.force_a.side == 0 ? 8 : 9;
  else if (l.kind == 2 || l.kind == 3) music_ = l.force_a.side == 0 ? 12 : 13;
  else music_ = tac_scn_music[std::clamp<int>(l.map_no, 0, 15)];
  bgm_play(music_);

  // The views' pictures over the map the set-up loaded.
  const bool own = own_kind();
  // Outside the own kinds the launch's map number counts only when map_switch is set; otherwise
  // the pictures of map 000 are used.
  const int map_no = own || l.map_switch ? l.map_no : 0;
  const char* folder = own ? "tactics/scnmap/" : "tactics/map/";
  char path[64];
  main_paint_.SetUp(dd, &s_.view, &s_.map, "hexBig.bmp");
  std::snprintf(path, sizeof path, "%sback/%03d.bmp", folder, map_no);
  main_paint_.LoadBack(path);
  mini_paint_.SetUp(dd, &s_.mini.view, &s_.map, s_.map.size_index() ? "hexMini_l.bmp" : "hexMini_s.bmp");
  std::snprintf(path, sizeof path, "%shq/%03d.bmp", folder, map_no);
  mini_paint_.LoadBack(path);
  main_paint_.Repaint(true);
  mini_paint_.Repaint(true);
  // The range search needs the map before it can prepare its terrain.
  s_.ctl.range.set_map(&s_.map);
  s_.ctl.range.PrepareTerrain();

  // Animations, sprites, the marker.
  tac_anime().LoadBitmaps(dd);
  tac_effect().Init();
  for (int i = 0; i < TAC_UNIT_PLAY; ++i)
    if (tac_unit(i)->type) tac_sprite_load(*tac_unit(i), dd);
  list_.SetFilter(-1);
  s_.mini.update_from(s_.view);
  // A reserved animation slot belongs to the selection marker for the whole battle. A negative
  // marker_ means there is none.
  tac_anime().Reserve(&marker_, 1);
  // Registered only now, when the surfaces and sprites that the event methods draw with are in
  // place.
  s_.events = this;
  cmd_.refresh_panel = [this] { DrawAll(false); };
  cmd_.redraw = [this] { main_paint_.Repaint(false); };
  cmd_.ask_follow = [this] {
    // While the question is open, DrawAll does not present, so frames cannot cover the message
    // box, and a close request waits.
    question_open_ = 1;
    const bool yes = WindowUNION(hwnd_, "この部隊に追従しますか？", "確認", 1) == kUnionYes;
    question_open_ = 0;
    return yes;
  };
  Capture(false);
  UpdateButtons();
  DrawAll(true);
  // About 30 ticks a second. Mouse input is still ignored until the first Tick has finished and
  // set ready_.
  timer_ = SetTimer(2, 33);
  ShowWindow(SW_SHOW);
  return 0;
}

// Keeps SB_SELECTED on at most the one unit in selected_: the old unit loses the bit before the
// new one gets it. A slot outside the play range just clears the selection. The marker is not
// touched; callers use Select for that.
void TacDialog::show_unit(int slot) {
  if (slot < 0 || slot >= TAC_UNIT_PLAY) {
    if (selected_) selected_->state = static_cast<u8>(selected_->state & ~SB_SELECTED);
    selected_ = nullptr;
    return;
  }
  if (selected_) selected_->state = static_cast<u8>(selected_->state & ~SB_SELECTED);
  selected_ = tac_unit(slot);
  selected_->state = static_cast<u8>(selected_->state | SB_SELECTED);
}

// Adds a unit to those whose strength bar shows even with the bars switched off; -1 empties the
// set.
void TacDialog::highlight(int slot) {
  if (slot == -1) highlight_.clear();
  else highlight_.add(slot);
}

// Shows one new picture without advancing the battle. The views are repainted first to remove the
// last frame's sprites.
void TacDialog::frame() {
  RepaintViews();
  s_.mini.update_from(s_.view);
  DrawAll(true);
}

void TacDialog::pump(int ms) {
  // The signed difference survives the tick counter's wrap: with until at 5 and the counter at
  // 0xFFFFFFFB it is 10, so the wait goes on.
  const DWORD until = GetTickCount() + static_cast<DWORD>(ms);
  MSG m;
  while (static_cast<int>(until - GetTickCount()) > 0) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        // The quit message has been taken from the queue, so it is posted again for the outer
        // message loop.
        PostQuitMessage(static_cast<int>(m.wParam));
        return;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(1);
  }
}

void TacDialog::sound(int id) { g_sound_mgr.PlayEffect(id, 0); }
bool TacDialog::effects_on() const { return campaign().env.effects != 0; }

void TacDialog::combat(const TacCombatSide& a, const TacCombatSide& d) {
  // Skipped battles run without their effects.
  if (run_mode_ != 0 || closed_) return;
  tac_effect().Start(*this, a, d);
}

// Puts only the marker on a unit's cell, or stops it for null. show_unit keeps the selected unit
// and its state bit.
void TacDialog::Select(TAC_UNIT* u) {
  if (marker_ < 0) return;
  if (!u) {
    tac_anime().Stop(marker_);
    return;
  }
  int px, py;
  const std::uint16_t c = tac_unit_cell(*u);
  s_.view.cell_to_pixel(tac_cx(c), tac_cy(c), &px, &py);
  tac_anime().StartIn(marker_, TAN_SELECT, tac_seq_marker, px, py);
}

void TacDialog::Deselect() {
  if (!selected_) return;
  selected_->state = static_cast<u8>(selected_->state & ~SB_SELECTED);
  selected_ = nullptr;
  if (marker_ >= 0) tac_anime().Stop(marker_);
}

void TacDialog::MoveMarker() {
  if (marker_ < 0) return;
  // A selected unit that has died loses its marker but stays in selected_.
  if (!selected_ || !tac_alive(*selected_)) {
    tac_anime().Stop(marker_);
    return;
  }
  if (tac_anime().slot(marker_).def == TAN_FREE) {
    Select(selected_);
    return;
  }
  int px, py;
  const std::uint16_t c = tac_unit_cell(*selected_);
  s_.view.cell_to_pixel(tac_cx(c), tac_cy(c), &px, &py);
  // Only the position changes, so the running marker animation goes on; Select would start it
  // afresh.
  tac_anime().slot(marker_).x = static_cast<std::int16_t>(px);
  tac_anime().slot(marker_).y = static_cast<std::int16_t>(py);
}

void TacDialog::RepaintViews() {
  main_paint_.Repaint(false);
  mini_paint_.Repaint(false);
}

void TacDialog::DrawUnits(kvCSurface* work) {
  const TacRect r = s_.view.visible();
  // Lower layers are drawn first and end up beneath. Within a layer the slots run downwards, so
  // the lowest slot lies on top.
  for (int layer = 0; layer < 6; ++layer)
    for (int i = TAC_UNIT_PLAY - 1; i >= 0; --i) {
      const TAC_UNIT& u = *tac_unit(i);
      if (!tac_alive(u) || static_cast<int>(u.get_layer()) != layer || u.sprite >= TAC_SPRITES) continue;
      const TacSprite& sp = tac_sprite(u.sprite);
      if (!sp.surface) continue;
      // Centres the sprite in its 48-pixel hex: a width of 32 shifts it 8 to the right, a width of
      // 64 shifts it 8 to the left.
      const int x = u.x + (48 - sp.width) / 2, y = u.y + (48 - sp.height) / 2;
      if (x + sp.width <= r.left || y + sp.height <= r.top || x >= r.right || y >= r.bottom) continue;
      const int col = tac_sprite_column(static_cast<int>(u.get_facing()));
      work->Blt(sp.surface, kvCRect(col * sp.width, 0, (col + 1) * sp.width, sp.height), POINT{x, y},
                DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
    }
}

void TacDialog::StrengthBars(kvCSurface* work) {
  HDC h = work->GetDC();
  if (!h) return;
  kvCDC dc;
  dc.Attach(h);
  const bool all = tac_program().option[3] != 0;
  for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
    const TAC_UNIT& u = *tac_unit(i);
    if (!tac_alive(u) || u.kind() == TK_TORPEDO || !(all || highlight_.has(i))) continue;
    const std::uint16_t c = tac_unit_cell(u);
    int px, py;
    s_.view.cell_to_pixel(tac_cx(c), tac_cy(c), &px, &py);
    const int full = tac_strength_full(u);
    // A unit without strength at full shows as undamaged.
    const int len = full ? tac_strength_now(u) * 24 / full : 24;
    // The rectangles' right and bottom edges are outside them.
    dc.FrameBox(px, py + 6, px + 25, py + 11, kWhite);
    dc.FillBox(px + 1, py + 7, px + 24, py + 10, RGB(0, 0, 0));
    // At 30 of 40 strength len is 18; at 1 of 40 the division gives 0 and the bar stays black.
    // Side 0 is red, the other blue.
    if (len > 0) dc.FillBox(px + 1, py + 7, px + len, py + 10, u.side() ? RGB(0, 0, 255) : RGB(255, 0, 0));
  }
  dc.Detach();
  work->ReleaseDC(h);
}

void TacDialog::DrawMain() {
  kvCSurface* work = main_paint_.work();
  if (!work) return;
  // Units, then animations, then bars, so that the bars stay readable on top. StepAndDrawAll also
  // advances the animations, which makes every call of DrawMain one animation step.
  DrawUnits(work);
  tac_anime().StepAndDrawAll(work);
  StrengthBars(work);
  const TacRect r = s_.view.visible();
  screen_.Blt(work, kvCRect(r.left, r.top, r.right, r.bottom), POINT{s_.view.screen_x(), s_.view.screen_y()},
              DDBLTFAST_WAIT);
}

void TacDialog::DrawMini() {
  kvCSurface* work = mini_paint_.work();
  if (!work) return;
  screen_.Blt(work, kvCRect(0, 0, s_.mini.view.map_w(), s_.mini.view.map_h()), POINT{4, 4}, DDBLTFAST_WAIT);
  HDC h = screen_.GetDC();
  if (!h) return;
  kvCDC dc;
  dc.Attach(h);
  const TacRect f = s_.mini.frame();
  // The frame goes straight onto screen_, offset by the mini map's corner at (4, 4), so it never
  // has to be erased from the work surface.
  dc.FrameBox(f.left + 4, f.top + 4, f.right - 1 + 4, f.bottom - 1 + 4, kWhite);
  dc.Detach();
  screen_.ReleaseDC(h);
}

// With present false the picture is only put together on screen_ and appears with a later Present.
void TacDialog::DrawAll(bool present) {
  DrawMini();
  DrawMain();
  const TAC_LAUNCH& l = s_.launch;
  tac_panel_draw(&screen_, layout_ok_ ? &layout_ : nullptr,
                 tac_panel_texts(selected_, s_.clock.step_count, s_.clock.step_limit, l.force_a.name, l.force_b.name));
  list_.Draw();
  bar_.DrawAll(&screen_);
  if (present && !question_open_) screen_.Present();
}

void TacDialog::Redraw() {
  if (!active_ || ::IsIconic(hwnd_)) return;
  RepaintViews();
  s_.mini.update_from(s_.view);
  MoveMarker();
  DrawAll(true);
}

void TacDialog::UpdateButtons() {
  tac_update_command_buttons(bar_, cmd_, selected_, (s_.ctl.PauseBits() & 4) != 0, no_escape());
  tac_update_move_type_buttons(bar_, cmd_);
}

bool TacDialog::EndTest() { return tac_end_test(); }

void TacDialog::NormalStep() {
  // A map click made during a combat effect was kept by MouseLeftUp and is carried out here,
  // before the battle moves on.
  if (pending_x_ >= 0 && run_mode_ == 0) {
    cmd_.OnMapClick(pending_x_, pending_y_);
    pending_x_ = pending_y_ = -1;
  }
  // The clock is asked last, so it does not advance while the player or a pause bit holds the
  // battle. A step follows only when enough ticks have passed.
  if (!paused_ && s_.ctl.PauseBits() == 0 && tac_clock_tick()) {
    s_.force_ratio = tac_force_ratio();
    s_.ctl.Step();
    MoveMarker();
  }
  // If the window was closed during the step, its surfaces are gone and nothing may be drawn.
  if (closed_) return;
  RepaintViews();
  s_.mini.update_from(s_.view);
  EndTest();
  UpdateButtons();
}

void TacDialog::FastStep() {
  if (!paused_ && s_.ctl.PauseBits() == 0) {
    // Ten steps a tick, whatever the clock answers. The panel is shown after each step, while the
    // views are repainted once at the end. The end test stops the run early, so no step follows a
    // decided battle.
    for (int n = 0; n < 10; ++n) {
      tac_clock_tick();
      s_.force_ratio = tac_force_ratio();
      s_.ctl.Step();
      const TAC_LAUNCH& l = s_.launch;
      tac_panel_draw(&screen_, layout_ok_ ? &layout_ : nullptr,
                     tac_panel_texts(selected_, s_.clock.step_count, s_.clock.step_limit, l.force_a.name, l.force_b.name));
      if (!question_open_) screen_.Present();
      if (EndTest()) break;
    }
  }
  MoveMarker();
  RepaintViews();
  s_.mini.update_from(s_.view);
}

void TacDialog::Tick() {
  if (!active_ || ::IsIconic(hwnd_) || busy_) return;
  // Message boxes and pump dispatch timer messages, which would enter Tick again; busy_ turns
  // those away. in_tick_ makes a close request wait.
  busy_ = 1;
  in_tick_ = 1;
  ++ticks_;
  // Set on return to the program: the layout behind panels and buttons is copied again before the
  // rest is drawn over it.
  if (full_redraw_) {
    full_redraw_ = 0;
    if (layout_ok_) screen_.Blt(&layout_, kvCRect(0, 0, 1024, 768), POINT{0, 0}, DDBLTFAST_WAIT);
    s_.mini.update_from(s_.view);
  }
  if (run_mode_ == 0) NormalStep();
  else if (run_mode_ == 1) FastStep();
  else if (s_.ctl.PauseBits() == 0) {
    // In the remaining mode a combat effect plays: the battle does not step and no end is judged.
    tac_effect().StepBoth(this);
    RepaintViews();
    s_.mini.update_from(s_.view);
  }
  if (!closed_) {
    DrawAll(true);
    if (run_mode_ == 0 || run_mode_ == 1) EndCheck();
  }
  in_tick_ = 0;
  // busy_ stays set on a closed dialog, so no later timer message gets past the first test.
  if (closed_) return;
  busy_ = 0;
  ready_ = 1;
  // A close asked for during the tick happens now, with nothing of the tick left to use the
  // released surfaces.
  if (close_pending_) {
    close_pending_ = 0;
    CloseDown();
  }
}

void TacDialog::EndCheck() {
  std::uint16_t& f = s_.end_flags;
  // The end of the battle comes before an interruption, and that before skipping; one tick handles
  // at most one of them.
  if (f & (EF_JP_GONE | EF_AL_GONE | EF_TIME | EF_STALEMATE)) {
    // Nothing is judged while the game waits.
    if (paused_) return;
    const int code = tac_end_evaluate();
    tac_end_message(::GetActiveWindow() ? ::GetActiveWindow() : hwnd_, code);
    CloseBattle();
  } else if (f & EF_INTERRUPT) {
    // The earlier pause state is kept, so answering no lets a running battle run on.
    const std::uint8_t was = paused_;
    paused_ = 1;
    question_open_ = 1;
    const bool yes = WindowUNION(hwnd_, "中断しますか？", "中断", 1) == kUnionYes;
    // EF_INTERRUPT stays set on this path, because CloseBattle reads it to decide whether the
    // suspend file is kept.
    if (yes && tac_suspend_save()) {
      active_ = 0;
      CloseBattle();
      return;
    }
    if (yes) MessageBoxA(hwnd_, tac_last_file_error().c_str(), "中断", MB_OK | MB_ICONERROR);
    f = static_cast<std::uint16_t>(f & ~EF_INTERRUPT);
    bar_.SetState(0, TBS_UP);
    // A suspend file that could not be written leaves the battle waiting.
    paused_ = yes ? 1 : was;
    if (yes) bar_.SetState(3, TBS_PRESSED);
    question_open_ = 0;
  } else if ((f & EF_SKIP) && run_mode_ != 1) {
    // A skipped battle takes no more speed or pause input, and an open command and the selection
    // are dropped. The flag may stay set: run_mode_ 1 keeps this branch from running twice.
    for (int id : {4, 5, 6, 3}) bar_.SetState(id, TBS_DISABLED);
    tac_skip_start();
    run_mode_ = 1;
    cmd_.Cancel();
    Deselect();
  }
}

void TacDialog::CloseBattle() {
  active_ = 0;
  busy_ = 1;
  // EndCheck runs inside a tick, where WM_CLOSE would be put off; closing_ lets it through.
  // SendMessage returns only after CloseDown, so both conditions for the suspend file are read
  // beforehand.
  closing_ = 1;
  const bool keep = (s_.end_flags & EF_INTERRUPT) != 0;
  const bool own = s_.launch.kind == 0;
  ::SendMessageA(hwnd_, WM_CLOSE, 0, 0);
  if (own && !keep) tac_suspend_delete();
}

void TacDialog::CloseDown() {
  if (closed_) return;
  // Set before anything is released, so messages arriving during the shutdown are ignored and a
  // second call does nothing.
  closed_ = 1;
  Capture(false);
  ::ClipCursor(nullptr);
  if (timer_) KillTimer(2);
  timer_ = 0;
  tac_system_save();
  tac_write_back();
  tac_effect().Release();
  bar_.ReleaseAll();
  if (marker_ >= 0) {
    // The marker leaves its reserved slot before the animations are reset and their pictures
    // freed.
    tac_anime().Unreserve(&marker_, 1);
    tac_anime().Stop(marker_);
    marker_ = -1;
  }
  tac_anime().ResetAll();
  tac_anime().FreeBitmaps();
  main_paint_.Release();
  tac_sprites_free();
  mini_paint_.Release();
  layout_.Release();
  screen_.Release();
  g_sound_mgr.FreeEffects();
  // DirectDraw goes last, after the surfaces made from it.
  delete dd_;
  dd_ = nullptr;
  s_.events = nullptr;
  // Ends the modal loop, so Execute returns in tac_game_run.
  End(0);
}

void TacDialog::ButtonEvent(int id) {
  TacProgram& prog = tac_program();
  switch (id) {
    // Only leaves a flag; EndCheck asks the question or starts the skipping at the end of a tick.
    case 0: s_.end_flags = own_kind() ? EF_INTERRUPT : EF_SKIP; break;
    case 1:
      prog.option[2] = prog.option[2] ? 0 : 1;
      main_paint_.Repaint(false);
      break;
    case 2:
      prog.option[3] = prog.option[3] ? 0 : 1;
      main_paint_.Repaint(false);
      break;
    case 3:
      paused_ = paused_ ? 0 : 1;
      // Skipping can be chosen only while the battle runs.
      if (!own_kind()) bar_.SetState(0, paused_ ? TBS_DISABLED : TBS_UP);
      break;
    case 4:
    case 5:
    case 6:
      prog.option[1] = static_cast<std::uint8_t>(id - 4);
      s_.clock.ticks_per_step = static_cast<i16>(tac_speed_limit[id - 4]);
      break;
    case 8: case 9: case 10: case 11: case 12: cmd_.ChooseCommand(id - 8); break;
    case 13: {
      TAC_UNIT* u = cmd_.ToggleAuto();
      // A unit handed to automatic control gives up the selection and gets its first decision at
      // once.
      if (u && tac_alive(*u) && (u->state & SB_AUTO)) {
        if (selected_ == u) Deselect();
        s_.ctl.Decide(*u);
      }
      break;
    }
    case 14: case 15: case 16: cmd_.SetMoveType(id - 14); break;
    case 17: case 18: case 19: case 20: list_.SetFilter(id - 17); break;
    case 21: list_.LineUp(); break;
    case 22: list_.LineDown(); break;
    default: break;
  }
  // Commands, the automatic switch and move types change which buttons make sense; the other
  // buttons do not.
  if (id >= 8 && id <= 16) UpdateButtons();
}

void TacDialog::Capture(bool on) {
  if (!on) {
    if (captured_) {
      ::SetCursor(kept_cursor_);
      ::ReleaseCapture();
    }
    captured_ = false;
    ::ClipCursor(nullptr);
    return;
  }
  // The old cursor is kept only on the first call; a repeated one would store the hand itself and
  // never bring the arrow back.
  if (!captured_) kept_cursor_ = ::SetCursor(::LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_CUR_HAND)));
  captured_ = true;
  ::SetCapture(hwnd_);
  POINT tl{s_.view.screen_x(), s_.view.screen_y()};
  ::ClientToScreen(hwnd_, &tl);
  // ClipCursor takes screen coordinates, hence the conversion of the view's corner.
  RECT clip{tl.x, tl.y, tl.x + s_.view.view_w() - 22, tl.y + s_.view.view_h() - 22};
  ::ClipCursor(&clip);
}

void TacDialog::MouseLeftDown(int x, int y) {
  if (zone(x, y) == 0) {
    s_.mini.centre_frame(x - 4, y - 4);
    s_.mini.scroll_main(s_.view);
    mini_drag_ = 1;
    // Holding the mini map pauses the battle under bit 2 until the button is released.
    s_.ctl.SetPause(2, true);
    Redraw();
    return;
  }
  bar_.MouseDown(x, y);
  list_.MouseDown(x, y);
  // A click on a unit in the list selects it and has the view follow its cell.
  if (TAC_UNIT* u = list_.UnitAt(x, y)) {
    show_unit(u->self);
    s_.ctl.ViewFollow(tac_unit_cell(*u));
    Select(u);
    Redraw();
  }
}

void TacDialog::MouseLeftUp(int x, int y) {
  if (zone(x, y) == 1) {
    // With command 0 active, a click on the map is turned into a move order before OnMapClick
    // handles it.
    if (cmd_.IsActive() && cmd_.GetCommand() == 0) {
      cmd_.set_phase(2);
      cmd_.set_order(OS_MOVE);
    }
    const int vx = x - s_.view.screen_x(), vy = y - s_.view.screen_y();
    if (!(s_.ctl.PauseBits() & 4)) {
      const std::uint16_t c = s_.view.view_point_cell(vx, vy);
      const int occ = c == TAC_NO_CELL ? -1 : s_.map.occupant(tac_cx(c), tac_cy(c));
      if (occ >= 0 && occ < TAC_UNIT_PLAY && tac_unit(occ)->kind() != TK_TORPEDO) {
        show_unit(occ);
        Select(tac_unit(occ));
      }
    }
    // During an effect the click is only stored, in view coordinates; NormalStep carries it out
    // later. A second click replaces the first.
    if (run_mode_ == 2) {
      pending_x_ = vx;
      pending_y_ = vy;
    } else {
      cmd_.OnMapClick(vx, vy);
    }
    UpdateButtons();
  }
  // Done wherever the button comes up, so a drag that ends outside the mini map does not leave the
  // battle paused.
  mini_drag_ = 0;
  s_.ctl.SetPause(2, false);
  bar_.MouseUp();
  if (closed_) return;
  list_.MouseUp();
  // The battle cannot be interrupted while a command is being given.
  if (own_kind()) bar_.SetState(0, cmd_.IsActive() ? TBS_DISABLED : TBS_UP);
}

void TacDialog::MouseRightDown(int x, int y) {
  if (zone(x, y) != 1) return;
  // MouseRightUp compares the origin with these values to tell a click from a drag. A drag against
  // the map's edge that moves nothing therefore counts as a click.
  drag_origin_x_ = s_.view.origin_x();
  drag_origin_y_ = s_.view.origin_y();
  s_.view.drag_start(x, y);
  right_drag_ = true;
  s_.ctl.SetPause(2, true);
  Capture(true);
}

void TacDialog::MouseRightUp(int x, int y) {
  if (right_drag_) {
    if (s_.view.origin_x() == drag_origin_x_ && s_.view.origin_y() == drag_origin_y_) {
      // A plain right click, not a drag: the selection is cancelled.
      if (cmd_.Cancel()) Deselect();
      UpdateButtons();
    }
    right_drag_ = false;
    s_.ctl.SetPause(2, false);
    Capture(false);
  }
  if (own_kind() && zone(x, y) == 1 && !cmd_.IsActive()) bar_.SetState(0, TBS_UP);
}

void TacDialog::MouseMove(int x, int y) {
  if (right_drag_) {
    // Changes only the origin; the next Tick draws it, since views are repainted during a pause
    // too.
    s_.view.drag_to(x, y);
    s_.mini.update_from(s_.view);
    return;
  }
  bar_.MouseMove(x, y);
  list_.MouseMove(x, y);
  if (mini_drag_ && zone(x, y) == 0) {
    s_.mini.centre_frame(x - 4, y - 4);
    s_.mini.scroll_main(s_.view);
  }
}

int TacDialog::OnMessage(kvCMsg& m) {
  // The casts keep the sign: with the mouse captured, positions left of or above the client area
  // are negative.
  const int x = static_cast<short>(LOWORD(m.lParam)), y = static_cast<short>(HIWORD(m.lParam));
  const bool input = ready_ && !closed_;
  switch (m.msg) {
    case WM_TIMER:
      if (m.wParam == 2) Tick();
      m.result = 1;
      return 1;
    case WM_CLOSE:
      // A close from outside waits until the tick, the effect or the question
      // that runs now has returned.
      if (!closing_ && (in_tick_ || run_mode_ == 2 || question_open_)) {
        close_pending_ = 1;
        return 1;
      }
      CloseDown();
      return 1;
    // In the background the timer is off and the battle stands still. On return it starts again,
    // and the next tick redraws the whole screen.
    case WM_ACTIVATEAPP:
      if (closed_) return 0;
      if (m.wParam) {
        timer_ = SetTimer(2, 33);
        active_ = 1;
        full_redraw_ = 1;
      } else {
        KillTimer(2);
        active_ = 0;
      }
      return 0;
    case WM_MOUSEMOVE:
      if (input) MouseMove(x, y);
      return 1;
    case WM_LBUTTONDOWN:
      if (input) MouseLeftDown(x, y);
      return 1;
    case WM_LBUTTONUP:
      if (input) MouseLeftUp(x, y);
      return 1;
    case WM_LBUTTONDBLCLK:
      return 1;
    case WM_RBUTTONDOWN:
      if (input) MouseRightDown(x, y);
      return 1;
    case WM_RBUTTONUP:
      if (input) MouseRightUp(x, y);
      return 1;
    case WM_MOUSEWHEEL:
      if (input) {
        // Wheel messages carry screen coordinates, unlike the other mouse messages here, so the
        // point is converted first.
        POINT p{x, y};
        ::ScreenToClient(hwnd_, &p);
        list_.Wheel(p.x, p.y, static_cast<short>(HIWORD(m.wParam)));
      }
      return 1;
    case TAC_MSG_BUTTON:
      if (!closed_) ButtonEvent(static_cast<int>(m.wParam));
      return 1;
    case TAC_MSG_REDRAW:
      if (!closed_) Redraw();
      return 1;
    case WM_PAINT: {
      // The screen as the last frame left it, at once: the window shows
      // before its first tick (and is repainted whenever it is uncovered).
      PAINTSTRUCT ps;
      ::BeginPaint(hwnd_, &ps);
      ::EndPaint(hwnd_, &ps);
      if (!closed_ && !question_open_) screen_.Present();
      m.result = 0;
      return 1;
    }
    default:
      return 0;
  }
}

// ---- the entry ------------------------------------------------------------------------------

int tac_game_run(HWND owner, TAC_LAUNCH* launch) {
  // Returns 1 when the battle was played in the window and 0 when it was not: no record, kind 4 or
  // a failed set-up. The call is recorded in every case.
  ++g_launch_calls;
  if (launch) std::memcpy(&g_last_launch, launch, sizeof g_last_launch);
  if (!launch || launch->kind == 4) return 0;
  // The program's window must be usable, not minimised and its client area
  // the whole screen; the wait goes on handling the window's messages.
  wait_window_ready();
  HWND main = owner ? owner : ::GetActiveWindow();
  if (launch->kind == 0) tac_intro_show(main, launch);
  if (!tac_setup(*launch)) {
    // The campaign opener fights the battle on its own screen.
    MessageBoxA(owner, tac_setup_error().c_str(), "戦術ゲーム", MB_OK | MB_ICONERROR);
    tac_session_reset();
    return 0;
  }
  // Kinds 0 and 6 go back to track 0, the others to the campaign's own track.
  const int restore = launch->kind == 0 || launch->kind == 6 ? 0 : static_cast<int>(campaign().env.track);
  {
    // On the stack: a window object made with new deletes itself with its window.
    TacDialog dlg(owner, *launch);
    TacDialog* outer = g_dialog;
    g_dialog = &dlg;
    dlg.Execute();
    g_dialog = outer;
  }
  // Only after the dialog is destroyed, since its destructor still uses the session.
  tac_session_reset();
  MSG m;
  // Handles messages for 30 ms more, so those left by the closed window are gone before the caller
  // goes on.
  const DWORD until = GetTickCount() + 30;
  while (static_cast<int>(until - GetTickCount()) > 0) {
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    ::Sleep(1);
  }
  bgm_play(restore);
  return 1;
}
