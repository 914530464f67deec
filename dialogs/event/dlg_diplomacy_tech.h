// The technology grant of a diplomacy event (IDD_KAI02, "外交イベント"):
// the seven technologies with the research switches and both sides'
// levels, the one the German mission asks for marked; a click on its row
// asks how many points (at most 10) to grant. Deciding trades them for the
// event's offered gains (diplo_grant_apply); stopping puts every level back.
#pragma once

#include <memory>

#include "dlg_picture.h"
#include "events.h"
#include "kv_gdi.h"
#include "records.h"

class ClsDlgKAI02 {
 public:
  explicit ClsDlgKAI02(const DIPLO_EVENT& ev);
  ClsDlgKAI02(const ClsDlgKAI02&) = delete;
  ClsDlgKAI02& operator=(const ClsDlgKAI02&) = delete;

  // Runs the dialog modally on the owner; the result: 1 decided with a
  // grant, else 0.
  int Run(HWND owner);

  int Result() const { return result_; }
  int Asked() const { return asked_; }
  int Points() const { return points_; }
  int Greatest() const { return greatest_; }
  HWND Hwnd() const { return picture_.Hwnd(); }
  // Technology i's row as the player sees it (client coordinates).
  static kvCRect RowRect(int i);

  static INT_PTR CALLBACK DlgKAI02(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
  // The open dialog, or null.
  static ClsDlgKAI02* Instance() { return instance_; }

 private:
  BOOL OnInit(HWND dialog);
  void Draw();
  void OnRelease(POINT p);
  void Decide();
  void Stop();
  void EnableDecide();

  static ClsDlgKAI02* instance_;

  ClsPictureDlg picture_;
  kvCBitmapButton* decide_ = nullptr;
  int result_ = 0;
  int asked_ = 0;
  DIPLO_EVENT event_{};
  int points_ = 0;
  int greatest_ = 0;
  TECH_LEVEL saved_{};
};
