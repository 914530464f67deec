// The tactical battle window TacDialog on template 122: set-up by launch
// kind, the 33 ms tick with its three run modes, the drawing of both map
// views with units, marks, animations and strength bars, the status panel,
// the unit list and the button bar on the DirectDraw back buffer, the
// mouse, the button events and the close-down. tac_game_run (tac_game.h)
// sets the battle up headless first and opens the window only on success.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kv_ddraw.h"
#include "kv_dialog.h"
#include "tac_animation.h"
#include "tac_buttons.h"
#include "tac_command.h"
#include "tac_list.h"
#include "tac_panel.h"
#include "tac_session.h"

// ---- sprites -------------------------------------------------------------------------

constexpr int TAC_SPRITES = 230;
// The sprite number of a unit: 0 combat marker, 1-100 Japanese and 101-200
// Allied aircraft types, 201-214 and 215-228 ship types, 229 torpedoes; -1
// for a unit without one (an aircraft type of 100 or more, a ship type
// above 13).
int tac_sprite_number(const TAC_UNIT& u);
// "tactics/unitbmp/..." of a sprite number; empty for none.
std::string tac_sprite_path(int n);
struct TacSprite {
  kvCSurface* surface = nullptr;
  int width = 0, height = 0;  // of one frame
};
TacSprite& tac_sprite(int n);
// Loads the unit's sprite on first use; frames := width / height, at least 1.
void tac_sprite_load(TAC_UNIT& u, IDirectDraw7* dd);
void tac_sprites_free();
// The frame column by facing 1-6.
int tac_sprite_column(int facing);

// Every picture the battle window loads, below the program folder: the
// layout, the buttons, the hex tiles, the effects and every sprite number.
std::vector<std::string> tac_picture_paths();

// ---- one map view's pictures ------------------------------------------------------------

class TacViewPaint {
 public:
  ~TacViewPaint() { Release(); }
  // Hex picture, work surface of the map's size filled grey, whole repaint.
  void SetUp(IDirectDraw7* dd, TacMapView* view, TacMap* map, const char* hex_file);
  void LoadBack(const char* path);
  void Repaint(bool whole);
  void DrawCell(int x, int y);
  void Release();
  kvCSurface* work() { return work_ok_ ? &work_ : nullptr; }

 private:
  void tile(int col, int row, int px, int py);
  IDirectDraw7* dd_ = nullptr;
  TacMapView* view_ = nullptr;
  TacMap* map_ = nullptr;
  kvCSurface hex_, back_, work_;
  bool hex_ok_ = false, back_ok_ = false, work_ok_ = false;
};

// ---- the window ---------------------------------------------------------------------------

class TacDialog : public kvCModalDialog, public TacEffectHost, public TacEvents {
 public:
  TacDialog(HWND parent, const TAC_LAUNCH& launch);
  ~TacDialog() override;

  int OnInitDialog() override;
  int OnMessage(kvCMsg& m) override;

  // TacEffectHost
  int run_mode() const override { return run_mode_; }
  void set_run_mode(int mode) override { run_mode_ = mode; }
  void show_unit(int slot) override;
  void highlight(int slot) override;
  void frame() override;
  void pump(int ms) override;
  void sound(int id) override;
  bool effects_on() const override;
  // TacEvents
  void combat(const TacCombatSide& a, const TacCombatSide& d) override;

  // The parts, for tests and the demo.
  TacButtonBar& bar() { return bar_; }
  TacUnitList& list() { return list_; }
  TacCommand& command() { return cmd_; }
  TAC_UNIT* shown() const { return selected_; }
  bool paused() const { return paused_ != 0; }
  int ticks() const { return ticks_; }
  kvCScreen& screen() { return screen_; }
  int music() const { return music_; }
  // Select for the marker (null stops it) and deselect.
  void Select(TAC_UNIT* u);
  void Deselect();
  void Redraw();

 private:
  void Tick();
  void NormalStep();
  void FastStep();
  bool EndTest();
  void EndCheck();
  void CloseBattle();
  void CloseDown();
  void ButtonEvent(int id);
  void DrawAll(bool present);
  void DrawMain();
  void DrawMini();
  void RepaintViews();
  void MoveMarker();
  void UpdateButtons();
  void StrengthBars(kvCSurface* work);
  void DrawUnits(kvCSurface* work);
  void MouseLeftDown(int x, int y);
  void MouseLeftUp(int x, int y);
  void MouseRightDown(int x, int y);
  void MouseRightUp(int x, int y);
  void MouseMove(int x, int y);
  void Capture(bool on);
  bool own_kind() const { return s_.launch.kind == 0 || s_.launch.kind == 6; }
  bool no_escape() const;

  TacSession& s_;
  std::uint8_t busy_ = 0, mini_drag_ = 0, active_ = 1, full_redraw_ = 1, paused_ = 0, ready_ = 0;
  std::uint8_t question_open_ = 0, in_tick_ = 0, closing_ = 0, close_pending_ = 0, closed_ = 0;
  UINT_PTR timer_ = 0;
  int run_mode_ = 0;
  int ticks_ = 0;
  int music_ = -1;
  kvCDirectDraw* dd_ = nullptr;
  kvCScreen screen_;
  kvCSurface layout_;
  bool layout_ok_ = false;
  TacViewPaint main_paint_, mini_paint_;
  TacButtonBar bar_;
  TacUnitList list_;
  TacCommand cmd_;
  TAC_UNIT* selected_ = nullptr;
  int marker_ = -1;
  int pending_x_ = -1, pending_y_ = -1;  // a map click kept while an effect plays
  TacHighlight highlight_;
  // The right-button drag of the main view.
  bool right_drag_ = false;
  int drag_origin_x_ = 0, drag_origin_y_ = 0;
  bool captured_ = false;
  HCURSOR kept_cursor_ = nullptr;
};

// The battle window open now, or null.
TacDialog* tac_dialog();

// The end message "戦闘終了！　..." by result code, on the window; 1.
int tac_end_message(HWND window, int code);

// Every launch offered to the tactical game is kept: the last record and
// the count (the campaign's battle openers are tested by them).
const TAC_LAUNCH& tac_last_launch();
int tac_launch_calls();
void tac_launch_record_reset();

// The briefing of a scenario before its battle (kind 0).
int tac_intro_show(HWND parent, TAC_LAUNCH* launch);
