// DirectDraw screens and surfaces of the tactical game. A kvCDirectDraw owns
// the DirectDraw interface, a kvCScreen holds the display surfaces of one
// window (primary surface and back buffer), and kvCSurface objects hold
// pictures in off-screen surfaces that are blitted onto the back buffer,
// which is then presented. Without DirectDraw (a null interface) the same
// operations run on GDI bitmaps, so callers need not know which path runs.
//
// Every DirectDraw call of the screens and surfaces goes through one retry
// loop: success and a busy surface (skipped for this frame) return; a lost
// surface is restored and the call repeated; a blit still drawing is
// repeated at once; anything else throws kvCDirectDrawError code 7. The loop
// gives up after a bound: a surface that stays lost after three restores
// throws code 8, one that stays "still drawing" for a second throws code 7.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kv_error.h"
#include "kv_gdi.h"
#include "kv_window.h"
#include "platform/ddraw.h"
#include "platform/win32.h"

class kvCSurface;
class kvCScreen;

// The process-wide full-screen flag, set by the kvCDirectDraw constructor.
extern std::uint8_t g_ddraw_fullscreen;

// kvCDirectDrawError codes.
enum {
  kDdErrStart = 0,         // DirectDraw failed to start
  kDdErrScreen = 2,        // the screen's surfaces could not be made
  kDdErrSurface = 3,       // an off-screen surface could not be made
  kDdErrCopyDC = 4,        // a surface's device context for copying was refused
  kDdErrCall = 7,          // a blit, colour key or device-context call failed
  kDdErrRestoreScreen = 8, // restoring the screen's surfaces failed
  kDdErrRestoreSurface = 9 // restoring a surface failed
};

class kvCDirectDraw {
 public:
  // Loads "ddraw.dll" and creates the DirectDraw interface; a missing
  // module, a missing export or a failure throws kvCDirectDrawError code 0.
  kvCDirectDraw(kvCWindow* window, int fullscreen);
  virtual ~kvCDirectDraw();
  kvCDirectDraw(const kvCDirectDraw&) = delete;
  kvCDirectDraw& operator=(const kvCDirectDraw&) = delete;

  IDirectDraw7* GetInterface() const { return dd_; }
  operator IDirectDraw7*() const { return dd_; }

  // Screens and surfaces handed over here are released and deleted with
  // this object.
  void AddSurface(kvCSurface* surface) { surfaces_.push_back(surface); }
  void AddScreen(kvCScreen* screen) { screens_.push_back(screen); }
  // The start of the surface list.
  virtual kvCSurface** GetSurfaceList() { return surfaces_.data(); }
  std::size_t SurfaceCount() const { return surfaces_.size(); }

 private:
  IDirectDraw7* dd_ = nullptr;
  std::vector<kvCSurface*> surfaces_;
  std::vector<kvCScreen*> screens_;
  IDirectDrawSurface7* further_ = nullptr;  // released at the end; never set
  kvCRect rect_;
  kvCWindow* window_ = nullptr;
  HMODULE module_ = nullptr;
};

class kvCScreen {
 public:
  kvCScreen() = default;
  virtual ~kvCScreen() { Release(); }
  kvCScreen(const kvCScreen&) = delete;
  kvCScreen& operator=(const kvCScreen&) = delete;

  // The display surfaces for the window: with the full-screen flag a
  // primary surface with one attached back buffer, otherwise a primary
  // surface with a clipper on the window and an off-screen back buffer of
  // the back-buffer size (-1: the screen's), retried once in system memory.
  // Failures throw code 2. Without DirectDraw (null `dd`) a GDI bitmap of
  // width x height stands in.
  void Create(IDirectDraw7* dd, kvCWindow* window, int word, int width, int height, int back_width = -1,
              int back_height = -1);
  // BltFast of the surface's rectangle onto the back buffer at `dst`; flags
  // DDBLTFAST_WAIT (16), with DDBLTFAST_SRCCOLORKEY (17) for keyed pictures.
  // A busy surface draws nothing and returns DDERR_SURFACEBUSY.
  HRESULT Blt(kvCSurface* surface, const kvCRect& src, POINT dst, DWORD flags);
  HRESULT Blt(POINT dst, kvCSurface* surface, const kvCRect& src, DWORD flags) { return Blt(surface, src, dst, flags); }
  // The back buffer onto the window.
  void Present();
  // A device context on the back buffer (null when none can be had), to be
  // given back with ReleaseDC.
  HDC GetDC();
  void ReleaseDC(HDC dc);
  // Restore of the primary surface and the back buffer; code 8 on failure.
  void RestoreSurfaces();
  void Release();

  IDirectDrawSurface7* GetPrimary() const { return primary_; }
  IDirectDrawSurface7* GetBackBuffer() const { return back_; }
  kvCBitmap* GetFallbackBitmap() const { return fallback_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const kvCRect& GetDestRect() const { return dest_; }
  // True when the back buffer had to be made in system memory.
  bool BackInSystemMemory() const { return back_system_; }

 private:
  kvCWindow* window_ = nullptr;
  IDirectDrawSurface7* primary_ = nullptr;
  IDirectDrawSurface7* back_ = nullptr;
  IDirectDrawClipper* clipper_ = nullptr;
  void* palette_ = nullptr;  // none at 16 bits per pixel
  int width_ = 0;
  int height_ = 0;
  int word_ = 0;
  kvCBitmap* fallback_ = nullptr;
  HGDIOBJ fallback_old_ = nullptr;
  kvCRect dest_;
  bool back_system_ = false;
  bool fullscreen_ = false;
};

class kvCSurface {
 public:
  // Makes the bitmap a picture is loaded into; null: a plain kvCBitmap.
  using Factory = kvCBitmap* (*)(void* user, int word);

  explicit kvCSurface(Factory factory = nullptr, void* user = nullptr, int word = 0)
      : factory_(factory), factory_user_(user), factory_word_(word) {}
  virtual ~kvCSurface() { Release(); }
  kvCSurface(const kvCSurface&) = delete;
  kvCSurface& operator=(const kvCSurface&) = delete;

  // A blank off-screen surface (tried twice; code 3). Without DirectDraw no
  // bitmap is made.
  void Create(IDirectDraw7* dd, int word, int width, int height);
  // The picture file in a surface of its size (code 3), or, without
  // DirectDraw, in a bitmap. Picture errors (kvCBitmapError, kvCFileError)
  // reach the caller.
  void Load(IDirectDraw7* dd, const char* path, int word);
  // Load, with `key` as the source colour key (code 7 when it cannot be set).
  void LoadKeyed(IDirectDraw7* dd, const char* path, int word, COLORREF key);
  // The bitmap's rectangle stretched over the whole surface (width or
  // height 0: the bitmap's); code 4 when the surface's context is refused.
  static void CopyBitmap(IDirectDrawSurface7* surface, HBITMAP bitmap, int x, int y, int width, int height);
  // The pixel value `colour` takes in the surface (-1: read pixel (0, 0)).
  // -1 when the surface cannot be locked.
  static DWORD MatchColour(IDirectDrawSurface7* surface, COLORREF colour);
  // As kvCScreen::Blt, onto this surface.
  HRESULT Blt(kvCSurface* src, const kvCRect& rect, POINT dst, DWORD flags);
  HRESULT Blt(POINT dst, kvCSurface* src, const kvCRect& rect, DWORD flags) { return Blt(src, rect, dst, flags); }
  HDC GetDC();
  void ReleaseDC(HDC dc);
  // A lost surface gets its memory back (code 9) and its picture again.
  void Restore();
  void Reload();
  void GetSize(RECT* out) const {
    out->left = width_;
    out->top = height_;
  }
  void GetSize(POINT* out) const {
    out->x = width_;
    out->y = height_;
  }
  HBITMAP GetBitmapHandle() const { return bitmap_ ? bitmap_->GetHandle() : nullptr; }
  COLORREF GetKeyColour() const { return key_; }
  // The off-screen surface; null when the picture is only a GDI bitmap.
  IDirectDrawSurface7* GetSurface() const { return surface_; }
  int GetKind() const { return kind_; }
  const std::string& GetName() const { return name_; }
  void Release();

 private:
  kvCBitmap* NewBitmap() const;
  void MakeSurface(IDirectDraw7* dd, int width, int height);

  std::string name_;
  IDirectDrawSurface7* surface_ = nullptr;
  kvCBitmap* bitmap_ = nullptr;
  COLORREF key_ = 0;
  int word_ = 0;
  int width_ = 0;
  int height_ = 0;
  int kind_ = 0;  // 0 blank, 1 loaded, 2 loaded with a colour key
  Factory factory_ = nullptr;
  void* factory_user_ = nullptr;
  int factory_word_ = 0;
};
