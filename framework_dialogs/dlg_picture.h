// The shape most of the game's screens share: a dialog drawn on one
// background picture from the picture folder, as large as the picture plus
// its frame, with bitmap buttons from the button folder, painted from the
// picture's work copy; many reopen where they were last closed while the
// display mode stays the same.
#pragma once

#include <memory>

#include "dlg_back.h"
#include "kv_control.h"
#include "kv_gdi.h"
#include "platform/win32.h"

// The display mode as one number (width, height, bits per pixel), to tell
// whether a remembered place still fits the screen.
long dlg_display_mode();

// Where a dialog was last closed and in which display mode. One object per
// dialog kind, kept for the whole run.
class DlgPlaceMemory {
 public:
  // Moves the window to the remembered place when the dialog was shown
  // before in this display mode, else to the middle of the screen; either
  // way it takes the given size.
  void Place(HWND dialog, SIZE size) const;
  // The window's place now, and the display mode.
  void Remember(HWND dialog);
  bool Shown() const { return shown_; }
  POINT Position() const { return pos_; }

 private:
  POINT pos_{0, 0};
  bool shown_ = false;
  long mode_ = 0;
};

// A dialog's background and buttons: Open at WM_INITDIALOG, Paint at
// WM_PAINT, Close at WM_DESTROY.
class ClsPictureDlg {
 public:
  ClsPictureDlg() = default;
  ClsPictureDlg(const ClsPictureDlg&) = delete;
  ClsPictureDlg& operator=(const ClsPictureDlg&) = delete;

  // Loads "<picture>" of the picture folder twice (work and clean copy) and
  // gives back the window size it asks for: the picture plus the frame.
  // The buttons' parent is `owner` when the dialog is a window object of
  // its own, else a window reference made for the dialog.
  SIZE Open(HWND dialog, const char* picture, kvCWindow* owner = nullptr);
  // A bitmap button on item `id` with the strip of the button folder, at
  // (x, y, w, h); null when the template has no such item.
  kvCBitmapButton* Button(int id, const char* strip, int x, int y, int w, int h);
  // The work copy to the window.
  void Paint();
  // Asks for the whole window to be painted again.
  void Invalidate();
  // Remembers the place (when given one), frees the pictures and the
  // window reference.
  void Close(DlgPlaceMemory* place);

  HWND Hwnd() const { return hwnd_; }
  ClsDlgBack& Back() { return back_; }
  SIZE PictureSize() const { return back_.GetSize(); }

 private:
  HWND hwnd_ = nullptr;
  kvCWindow* owner_ = nullptr;
  std::unique_ptr<kvCWindowRef> ref_;
  ClsDlgBack back_;
};

// A memory context on the background's work copy for drawing into it; the
// clean copy restored first when asked. Converts to the HDC; empty (null)
// when the background holds no picture.
class DlgBackCanvas {
 public:
  DlgBackCanvas(ClsPictureDlg& dialog, bool restore);
  ~DlgBackCanvas();
  DlgBackCanvas(const DlgBackCanvas&) = delete;
  DlgBackCanvas& operator=(const DlgBackCanvas&) = delete;

  operator HDC() const { return mem_ ? mem_->GetHandle() : nullptr; }
  kvCDC* Dc() { return mem_.get(); }

 private:
  std::unique_ptr<kvCClientDC> client_;
  std::unique_ptr<kvCMemDC> mem_;
  HGDIOBJ old_ = nullptr;
};
