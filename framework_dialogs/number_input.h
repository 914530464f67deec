// The number input INPUT_NUM: a whole number from 0 to a maximum, set with
// a trackbar, step buttons of six decimal places, a digit keypad, a clear
// key and a maximum key, shown in full-width digits on "SUUJI_IN.bmp". The
// one open dialog object takes every message through a static pointer.
#pragma once

#include <memory>

#include "dlg_back.h"
#include "kv_control.h"
#include "kv_gdi.h"
#include "platform/win32.h"

class ClsDlgSuujiInp {
 public:
  ClsDlgSuujiInp();
  ~ClsDlgSuujiInp();
  ClsDlgSuujiInp(const ClsDlgSuujiInp&) = delete;
  ClsDlgSuujiInp& operator=(const ClsDlgSuujiInp&) = delete;

  // The value being edited, the largest allowed, trackbar units per
  // position (tests read them while the dialog is open).
  unsigned Value() const { return value_; }
  unsigned Maximum() const { return maximum_; }
  unsigned Scale() const { return scale_; }

  static INT_PTR CALLBACK DlgSuujiInp(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
  // The dialog that is open, or null.
  static ClsDlgSuujiInp* Instance() { return instance_; }

 private:
  friend int WindowSuujiInp(ClsDlgSuujiInp* instance, HWND owner, int* value, unsigned maximum);

  BOOL OnInit(HWND dialog);
  bool SuujiInpButGrpInit();
  void OnCommand(int id);
  void OnTrack();
  void TrackSet();
  void DrawNumber();

  static ClsDlgSuujiInp* instance_;

  HWND hwnd_ = nullptr;
  int result_ = 0;
  int fresh_ = 1;
  unsigned value_ = 0;
  int* target_ = nullptr;
  unsigned maximum_ = 0;
  HWND trackbar_ = nullptr;
  unsigned scale_ = 1;
  kvCRect number_area_;
  kvCBitmapButton* up_[6] = {};
  kvCBitmapButton* down_[6] = {};
  ClsDlgBack back_;
  std::unique_ptr<kvCWindowRef> ref_;
};

// Runs INPUT_NUM modally on the owner with *value as the starting value,
// held to 0 ... maximum (a maximum above the largest int is taken as that).
// Returns 1 after OK with the edited value stored in *value, 0 after cancel
// or close with *value unchanged.
int WindowSuujiInp(ClsDlgSuujiInp* instance, HWND owner, int* value, unsigned maximum);
