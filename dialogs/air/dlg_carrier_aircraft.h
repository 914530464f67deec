// The carrier aircraft setting IDD_COM60 ("艦載機設定"): aircraft moved
// between a ship lying in a base and that base, on copies written back only
// when the player confirms. Its MoveWindow places a control by a CTRL_RECT
// through the common dialogs' ctrl_rect_move, as the number input does.
#pragma once

#include <memory>

#include "dlg_common.h"
#include "platform/win32.h"

struct BS_DATA;
struct SHIP_DATA;
struct Com60Work;

class ClsDlgCOM60 {
 public:
  ClsDlgCOM60(BS_DATA* base, SHIP_DATA* ship);
  ~ClsDlgCOM60();
  ClsDlgCOM60(const ClsDlgCOM60&) = delete;
  ClsDlgCOM60& operator=(const ClsDlgCOM60&) = delete;

  // Runs the dialog on the owner; 1 when the player confirmed.
  int Run(HWND owner);
  static INT_PTR CALLBACK DlgCOM60(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
  // The open dialog, or null (tests read the copies through it).
  static ClsDlgCOM60* Instance() { return instance_; }
  const Com60Work& Work() const { return *work_; }

  // MoveWindow with the rectangle's four values (ctrl_rect_move).
  static void MoveWindow(HWND window, const CTRL_RECT& rect, BOOL repaint);
  // Result 0 and the dialog ends.
  void Close(HWND window);

 private:
  BOOL OnInit(HWND dialog);
  void Bars();
  void Draw();
  void DrawPane(HDC dc, int pane);
  void DrawInfo(HDC dc);
  bool Hit(POINT p, int* pane, int* column, int* row) const;
  void Click(POINT p);
  void Scroll(int pane, WPARAM wparam);

  static ClsDlgCOM60* instance_;

  BS_DATA* base_;
  SHIP_DATA* ship_;
  int result_ = 0;
  HWND hwnd_ = nullptr;
  std::unique_ptr<Com60Work> work_;
  int top_[2] = {0, 0};
  struct Picture;
  std::unique_ptr<Picture> picture_;
  int hover_pane_ = -1, hover_column_ = 0, hover_row_ = 0;
};

// The opener: 1 when the player confirmed, otherwise 0.
int WindowCOM60(HWND owner, BS_DATA* base, SHIP_DATA* ship);
