// What the battle screens share beyond the frame: the panel's text and
// numbers, the view through which an engine's presentation calls reach a
// screen, and the one screen procedure the screens run on (the frame's
// opening, the screen's set-up and panel, BAT_RUN with the engine, the
// closing summary where the screen has one, clicks, paint and closing).
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "battle_frame.h"
#include "battle_view.h"
#include "platform/win32.h"
#include "records.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(213, 204, 187);

// The 13 ship-type rows of the fleet tables (a fleet's ships by type and
// damage state), in the order they are shown.
inline constexpr int kFleetTableTypes[13] = {
    TYPE_BATTLESHIP,          TYPE_HEAVY_CRUISER,    TYPE_LIGHT_CRUISER, TYPE_DESTROYER,
    TYPE_AVIATION_CRUISER,    TYPE_ESCORT,           TYPE_AVIATION_BATTLESHIP,
    TYPE_ARMOURED_CARRIER,    TYPE_CARRIER,          TYPE_LIGHT_CARRIER,
    TYPE_ESCORT_CARRIER,      TYPE_TRANSPORT,        TYPE_TANKER};

// Labels and numbers of the panels, white over the button face, in 8-pixel
// cells; a null context draws nothing, a negative number shows 0.
void screen_text(HDC dc, const char* s, int cells, int x, int y, int height = 16);
void screen_num(HDC dc, int v, int cells, int x, int y);

// One drawing of a panel whose texts lie in `strips` of the work picture,
// which the panel puts back to the clean picture before it writes them:
// the texts are compared as they come with the last pass's, and at the end
// of the pass only those that differ are put back and drawn, and only their
// boxes are counted as changed (frame_changed). The first pass of a screen,
// a pass whose boxes are not the last pass's, and every pass of a panel
// whose boxes overlap or leave the strips restore the strips and draw every
// text.
class PanelPass {
 public:
  // At most four strips.
  PanelPass(BattleFrame& f, std::initializer_list<kvCRect> strips);
  ~PanelPass();
  PanelPass(const PanelPass&) = delete;
  PanelPass& operator=(const PanelPass&) = delete;
  // As screen_text and screen_num.
  void text(const char* s, int cells, int x, int y, int height = 16);
  void num(int v, int cells, int x, int y);

 private:
  // A text of the pass, with the number it shows (-1 for none).
  void put(const char* s, int cells, int x, int y, int height, int value);
  bool layout_sound() const;
  BattleFrame& f_;
  kvCRect strips_[4];
  std::size_t strip_count_ = 0;
  // The texts of this pass go into the frame's list in place: n_ of them
  // so far; while every box is the last pass's (same_), the places of the
  // texts that changed.
  std::size_t n_ = 0;
  bool same_;
  std::vector<std::size_t> redo_;
};

// The view of a screen: the engine's presentation calls on its frame.
struct ScreenView : BattleView {
  BattleFrame& f;
  std::function<void()> redraw;
  std::function<void()> explode;
  explicit ScreenView(BattleFrame& frame) : f(frame) {}
  bool shown() const { return f.picture_ok; }
  bool clips_on() override;
  void skip_clear() override { f.skip = 0; }
  void clip(int kind, int picture) override;
  void land_clip(int code, int event) override;
  void occupy_clip(int variant) override;
  void narrate(int n, const char* s) override;
  void message(const char* s) override;
  void sink_report(int entry, int per_side, int side) override;
  void panel() override;
  void ship_picture(int place, int picture) override;
  int land_command(int round) override;
  void aa_fire_clip(int side) override;
  void bomb_clip(int clip_row) override;
  void target_picture(int picture) override;
  void explosions() override {
    if (shown() && explode) explode();
  }
  HWND screen() override { return f.hwnd; }
  HDC background() override { return f.held; }
  int* skip_flag() override { return &f.skip; }
};

// WM_LBUTTONUP / WM_RBUTTONUP, WM_PAINT, WM_ERASEBKGND (nothing erased
// under a picture that covers the client) and WM_DESTROY on the frame.
INT_PTR frame_common(BattleFrame& f, UINT msg);
// A screen whose picture failed fights its battle unseen and closes.
void run_or_close(BattleFrame& f);

struct ScreenDef {
  BattleFrame& frame;
  const char* proc;
  const char* picture;
  // The screen's own set-up at WM_INITDIALOG: its music track, -1 when the
  // battle cannot be fought.
  int (*setup)(HWND hwnd, LPARAM block);
  void (*fight)(ScreenView& view);
  void (*draw)();
  // The loss summary of both sides after the fight.
  bool summary;
  // Instead of the summary: the screen's own closing after the fight.
  void (*finish)(HWND hwnd) = nullptr;
  // A fixed client area (0: the picture's size).
  int client_w = 0, client_h = 0;
  // The panel and the music come with the fight, not at initialisation.
  bool late = false;
};

INT_PTR screen_proc(const ScreenDef& d, HWND hwnd, UINT msg, LPARAM lparam);

// A screen run modally on IDD_BAT06 over the main window with its block.
void screen_open(DLGPROC proc, const void* block);
// Offers a battle to the tactical game: the launch record is built (its map
// drawn) whatever the switch says; true when the battle was fought there.
bool tactical_fought(int kind, int side, int a, int b, int code = 0);
