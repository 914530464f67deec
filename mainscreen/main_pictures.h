// The pictures of the main screen, loaded by its layout and drawn by the
// map rendering: the screen bitmap the paint handler shows whole, the map
// surface the map is composed on, the untouched layout for restoring panels
// (shared with the picture cache: only read), the symbol strips, the button pictures and the two map
// pictures.
#pragma once

#include <memory>

#include "kv_gdi.h"

constexpr int MAIN_BUTTON_FIRST = 1105;
constexpr int MAIN_BUTTON_PICTURES = 19;  // 1105-1123; 1122 and 1123 have no button of their own

struct MainPictures {
  kvCBitmap screen;
  kvCBitmap surface;
  std::shared_ptr<const kvCPicture> clean;
  kvCBitmap flag;
  kvCBitmap marker;
  kvCBitmap weather;
  kvCBitmap button[MAIN_BUTTON_PICTURES];
  kvCBitmap map_wide;
  kvCBitmap map_mag;
};

MainPictures& main_pictures();
// Every picture of the screen freed (teardown).
void main_pictures_free();
// The wide and the magnified world map decoded where they are not yet. The
// opening of a new campaign asks for them while its first page is read, so
// the main screen that follows opens without decoding them.
void world_maps_prepare();
// The world maps are the largest pictures of the screen and only drawn
// from: they are freed while the tactical battle covers the screen and
// decoded again when it closes (if the main screen is still open).
void world_maps_release();
void world_maps_restore();
// The screen class for which the map pictures were loaded (2: 1024 x 768).
extern int g_map_loaded_class;

// A memory context on a bitmap, released at the end of the scope.
class BitmapDC {
 public:
  explicit BitmapDC(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_) old_ = SelectObject(dc_, bitmap);
  }
  ~BitmapDC() {
    if (dc_) {
      SelectObject(dc_, old_);
      DeleteDC(dc_);
    }
  }
  BitmapDC(const BitmapDC&) = delete;
  BitmapDC& operator=(const BitmapDC&) = delete;
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};
