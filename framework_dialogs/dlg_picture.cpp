/*
 * Holds a dialog's background picture and lends its work copy out for drawing. Open comes first,
 * as it sets the window and the button parent that later calls use; Close clears both. A
 * DlgPlaceMemory carries the last position over to the next opening.
 */
#include "dlg_picture.h"

#include "dlg_common.h"

// 1024 x 768 at 16 bits gives 102400000 + 76800 + 16 = 102476816.
long dlg_display_mode() {
  HDC screen = GetDC(nullptr);
  const long mode = static_cast<long>(GetDeviceCaps(screen, HORZRES)) * 100000L +
                    static_cast<long>(GetDeviceCaps(screen, VERTRES)) * 100L + GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return mode;
}

void DlgPlaceMemory::Place(HWND dialog, SIZE size) const {
  if (shown_ && mode_ == dlg_display_mode()) {
    MoveWindow(dialog, pos_.x, pos_.y, size.cx, size.cy, TRUE);
  } else {
    dlg_centre(dialog, size.cx, size.cy);
  }
}

void DlgPlaceMemory::Remember(HWND dialog) {
  RECT r{};
  if (!GetWindowRect(dialog, &r)) return;
  pos_ = POINT{r.left, r.top};
  shown_ = true;
  mode_ = dlg_display_mode();
}

SIZE ClsPictureDlg::Open(HWND dialog, const char* picture, kvCWindow* owner) {
  hwnd_ = dialog;
  owner_ = owner;
  if (!owner_) {
    ref_ = std::make_unique<kvCWindowRef>(dialog);
    owner_ = ref_.get();
  }
  fonts_create();
  return dlg_back_load(dialog, back_, picture);
}

kvCBitmapButton* ClsPictureDlg::Button(int id, const char* strip, int x, int y, int w, int h) {
  if (!owner_) return nullptr;
  return dlg_bitmap_button(owner_, id, strip, x, y, w, h);
}

void ClsPictureDlg::Paint() { back_.Paint(hwnd_, 0, 0); }

void ClsPictureDlg::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ClsPictureDlg::Close(DlgPlaceMemory* place) {
  // The place is read first, while the window handle is still held.
  if (place && hwnd_) place->Remember(hwnd_);
  back_.Free();
  ref_.reset();
  owner_ = nullptr;
  hwnd_ = nullptr;
}

DlgBackCanvas::DlgBackCanvas(ClsPictureDlg& dialog, bool restore) {
  ClsDlgBack& back = dialog.Back();
  kvCBitmap* work = back.GetWork();
  if (!work || !work->IsValid()) return;
  if (restore) back.Restore(kvCRect());
  client_ = std::make_unique<kvCClientDC>(dialog.Hwnd());
  mem_ = std::make_unique<kvCMemDC>(*client_);
  // The previous bitmap is kept so the destructor can put it back, which frees the work copy for
  // other device contexts.
  old_ = mem_->SelectObject(work->GetHandle());
}

DlgBackCanvas::~DlgBackCanvas() {
  if (mem_) mem_->SelectObject(old_);
}
