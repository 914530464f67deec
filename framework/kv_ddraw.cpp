/*
 * Draws pictures from off-screen surfaces onto a back buffer and copies that buffer to a window,
 * through DirectDraw 7 or through GDI bitmaps. Create decides the path: a non-null interface gives
 * a screen DirectDraw surfaces, a null one a bitmap, and later calls look at which pointer is set.
 * Blits, presenting and device contexts run through a shared retry loop, and the caller supplies
 * the step that restores a lost surface. A picture loaded from a file remembers its path, because
 * restoring a surface means reading that file again.
 */
#include "kv_ddraw.h"

#include <cstring>
#include <memory>

std::uint8_t g_ddraw_fullscreen = 0;

namespace {

// A surface that is lost again after this many restores, or a call that is
// still drawing after this long, is given up.
constexpr int kMaxRestores = 3;
// Elapsed time and number of tries both bound the wait; whichever runs out first ends it.
constexpr DWORD kStillDrawingMs = 1000;
constexpr int kStillDrawingTries = 100000;

// DirectDraw's result for a device context that is already out, which the
// loops treat like success.
constexpr HRESULT kDcAlreadyOut = static_cast<HRESULT>(0x88760249u);

// Throws a pointer to a new object, so a handler has to catch kvCDirectDrawError* and becomes
// responsible for the object.
[[noreturn]] void dd_throw(int code) { throw new kvCDirectDrawError(code, nullptr); }

// The retry loop of every DirectDraw call of the screens and surfaces.
template <class Call, class Restore>
HRESULT dd_retry(Call call, Restore restore, bool dc_call = false) {
  // Neither counter is reset inside the loop. With a limit of 3, the fourth lost result throws
  // before another restore is tried.
  int restores = 0;
  int tries = 0;
  DWORD drawing_since = 0;
  for (;;) {
    HRESULT hr = call();
    if (hr == DD_OK || hr == DDERR_SURFACEBUSY) return hr;
    if (dc_call && hr == kDcAlreadyOut) return DD_OK;
    if (hr == DDERR_SURFACELOST) {
      if (++restores > kMaxRestores) dd_throw(kDdErrRestoreScreen);
      restore();
      continue;
    }
    if (hr == DDERR_WASSTILLDRAWING) {
      // The clock starts at the first "still drawing" result, not at the first call. The unsigned
      // difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 0x20, or 32
      // ms.
      const DWORD now = GetTickCount();
      if (tries == 0) drawing_since = now;
      if (++tries > kStillDrawingTries || now - drawing_since > kStillDrawingMs) dd_throw(kDdErrCall);
      continue;
    }
    dd_throw(kDdErrCall);
  }
}

// DirectDraw rejects a description whose dwSize is not set, so descriptions start from here.
DDSURFACEDESC2 blank_desc() {
  DDSURFACEDESC2 d;
  std::memset(&d, 0, sizeof d);
  d.dwSize = sizeof d;
  return d;
}

// Bit 0 is DDBLTFAST_SRCCOLORKEY: flags 17 (16 + 1) ask for a keyed blit, 16 alone for a plain
// one.
bool wants_key(DWORD flags) { return (flags & 1u) != 0 || (flags & 0x8000u) != 0; }

// A blit of `rect` of `src` to `dst` of a target: onto its DirectDraw
// surface `target` when it has one (a lost surface has `restore_target`
// and then `src` restored, and the blit tried again), else onto the bitmap
// `fallback` it draws on without DirectDraw (keyed when the flags ask for
// it), else nothing.
template <class RestoreTarget>
HRESULT surface_blt(IDirectDrawSurface7* target, kvCBitmap* fallback, kvCSurface* src, const kvCRect& rect, POINT dst,
                    DWORD flags, RestoreTarget restore_target) {
  if (!src) return DDERR_INVALIDPARAMS;
  if (target) {
    // Both sides must be on the same path: a source that holds just a GDI bitmap cannot be blitted
    // to a DirectDraw target and is refused.
    IDirectDrawSurface7* from = src->GetSurface();
    if (!from) return DDERR_INVALIDPARAMS;
    RECT r = rect;
    return dd_retry(
        [&] { return target->BltFast(static_cast<DWORD>(dst.x), static_cast<DWORD>(dst.y), from, &r, flags); },
        [&] {
          // Either surface may be the lost one, so both are restored before the blit is repeated.
          // For a source loaded from a file this reads the file again and may throw its errors.
          restore_target();
          src->Restore();
        });
  }
  // A blank surface created without DirectDraw has no bitmap, so blitting from it draws nothing
  // and still reports success.
  if (!fallback || !src->GetBitmapHandle()) return DD_OK;
  if (wants_key(flags))
    fallback->PasteTransparent(dst.x, dst.y, src->GetBitmapHandle(), rect, src->GetKeyColour());
  else
    fallback->Paste(dst.x, dst.y, src->GetBitmapHandle(), rect);
  return DD_OK;
}

}  // namespace

// ---- kvCDirectDraw ------------------------------------------------------------------

kvCDirectDraw::kvCDirectDraw(kvCWindow* window, int fullscreen) : window_(window) {
  // Set before any screen exists, because kvCScreen::Create reads the flag to choose its kind of
  // surfaces.
  g_ddraw_fullscreen = static_cast<std::uint8_t>(fullscreen);
  module_ = LoadLibraryA("ddraw.dll");
  if (!module_) dd_throw(kDdErrStart);
  auto create = reinterpret_cast<LPDIRECTDRAWCREATEEX>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_, "DirectDrawCreateEx")));
  void* dd = nullptr;
  if (!create || FAILED(create(nullptr, &dd, IID_IDirectDraw7, nullptr)) || !dd) {
    // The destructor does not run for an object whose constructor throws, so the module has to be
    // freed here.
    FreeLibrary(module_);
    module_ = nullptr;
    dd_throw(kDdErrStart);
  }
  dd_ = static_cast<IDirectDraw7*>(dd);
}

kvCDirectDraw::~kvCDirectDraw() {
  // Screens and surfaces go first, while the interface and the module holding their code are still
  // loaded. Whoever handed them over must not delete them as well.
  for (kvCScreen* s : screens_) {
    s->Release();
    delete s;
  }
  for (kvCSurface* s : surfaces_) {
    s->Release();
    delete s;
  }
  if (further_) further_->Release();
  // Needs the window object to be still alive in full-screen mode.
  if (g_ddraw_fullscreen && dd_ && window_) dd_->SetCooperativeLevel(window_->GetHwnd(), DDSCL_NORMAL);
  if (dd_) dd_->Release();
  if (module_) FreeLibrary(module_);
}

// ---- kvCScreen -----------------------------------------------------------------------

void kvCScreen::Create(IDirectDraw7* dd, kvCWindow* window, int word, int width, int height, int back_width,
                       int back_height) {
  // Allows Create on a screen already in use. If a later step throws, what was made so far stays
  // in the members and is freed by the next Release.
  Release();
  HWND hwnd = window ? window->GetHwnd() : nullptr;
  if (back_width < 0) back_width = width;
  if (back_height < 0) back_height = height;
  if (dd) {
    fullscreen_ = g_ddraw_fullscreen != 0;
    DDSURFACEDESC2 d = blank_desc();
    if (fullscreen_) {
      // No size is given here: in full-screen mode the surfaces follow the display mode, and
      // back_width and back_height have no effect.
      d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
      d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
      d.dwBackBufferCount = 1;
      if (FAILED(dd->CreateSurface(&d, &primary_, nullptr))) dd_throw(kDdErrScreen);
      DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
      // GetAttachedSurface adds a reference, which is why Release gives back_ back separately from
      // the primary surface.
      if (FAILED(primary_->GetAttachedSurface(&caps, &back_))) dd_throw(kDdErrScreen);
    } else {
      d.dwFlags = DDSD_CAPS;
      d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
      if (FAILED(dd->CreateSurface(&d, &primary_, nullptr))) dd_throw(kDdErrScreen);
      DDSURFACEDESC2 b = blank_desc();
      b.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
      b.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
      b.dwWidth = static_cast<DWORD>(back_width);
      b.dwHeight = static_cast<DWORD>(back_height);
      if (FAILED(dd->CreateSurface(&b, &back_, nullptr))) {
        // Video memory may be short; system memory does as well.
        b.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
        if (FAILED(dd->CreateSurface(&b, &back_, nullptr))) dd_throw(kDdErrScreen);
        back_system_ = true;
      }
      // The windowed primary surface covers the whole desktop; the clipper keeps Present from
      // painting over other windows.
      if (FAILED(dd->CreateClipper(0, &clipper_, nullptr))) dd_throw(kDdErrScreen);
      if (FAILED(clipper_->SetHWnd(0, hwnd))) dd_throw(kDdErrScreen);
      if (FAILED(primary_->SetClipper(clipper_))) dd_throw(kDdErrScreen);
    }
  } else {
    HDC dc = ::GetDC(hwnd);
    fallback_ = new kvCBitmap(dc, width, height);
    ::ReleaseDC(hwnd, dc);
  }
  window_ = window;
  width_ = width;
  height_ = height;
  word_ = word;
  RECT client{0, 0, 0, 0};
  if (hwnd) GetClientRect(hwnd, &client);
  dest_.SetRect(client.left, client.top, client.right, client.bottom);
  // The primary surface is addressed in screen coordinates, while the GDI path draws in client
  // coordinates. An 800 x 600 client area at screen position (100, 50) gives (100, 50, 900, 650)
  // here and (0, 0, 800, 600) without DirectDraw.
  if (dd && hwnd) {
    POINT tl{client.left, client.top};
    ClientToScreen(hwnd, &tl);
    dest_.Offset(tl.x - client.left, tl.y - client.top);
  }
}

HRESULT kvCScreen::Blt(kvCSurface* surface, const kvCRect& src, POINT dst, DWORD flags) {
  return surface_blt(back_, fallback_, surface, src, dst, flags, [this] { RestoreSurfaces(); });
}

void kvCScreen::Present() {
  if (primary_ && back_) {
    RECT whole{0, 0, width_, height_};
    RECT to = dest_;
    // Full-screen mode copies too instead of flipping, so the back buffer keeps its contents for
    // the next frame. A busy result is ignored and that frame is not shown.
    dd_retry([&] { return primary_->Blt(&to, back_, &whole, DDBLT_WAIT, nullptr); }, [&] { RestoreSurfaces(); });
    return;
  }
  if (!fallback_ || !window_) return;
  HWND hwnd = window_->GetHwnd();
  HDC to = ::GetDC(hwnd);
  kvCMemDC from(to);
  // GDI allows a bitmap in one device context at a time, so a context from GetDC must be released
  // before Present is called.
  HGDIOBJ old = from.SelectObject(fallback_->GetHandle());
  StretchBlt(to, dest_.left, dest_.top, dest_.Width(), dest_.Height(), from, 0, 0, width_, height_, SRCCOPY);
  from.SelectObject(old);
  ::ReleaseDC(hwnd, to);
}

HDC kvCScreen::GetDC() {
  if (back_) {
    HDC dc = nullptr;
    // A busy surface ends the loop without a context, so callers must be ready for null.
    HRESULT hr = dd_retry([&] { return back_->GetDC(&dc); }, [&] { RestoreSurfaces(); }, true);
    return hr == DD_OK ? dc : nullptr;
  }
  if (!fallback_) return nullptr;
  HWND hwnd = window_ ? window_->GetHwnd() : nullptr;
  HDC wdc = ::GetDC(hwnd);
  HDC dc = CreateCompatibleDC(wdc);
  ::ReleaseDC(hwnd, wdc);
  // There is one slot for the displaced bitmap, so take one context at a time.
  if (dc) fallback_old_ = SelectObject(dc, fallback_->GetHandle());
  return dc;
}

void kvCScreen::ReleaseDC(HDC dc) {
  if (!dc) return;
  if (back_) {
    dd_retry([&] { return back_->ReleaseDC(dc); }, [&] { RestoreSurfaces(); });
    return;
  }
  // The bitmap has to be selected out before the context is deleted, or it would not be free for
  // Present.
  SelectObject(dc, fallback_old_);
  fallback_old_ = nullptr;
  DeleteDC(dc);
}

// Restoring returns the memory, not the image: what had been drawn into the frame is lost and has
// to be drawn again.
void kvCScreen::RestoreSurfaces() {
  if (primary_ && FAILED(primary_->Restore())) dd_throw(kDdErrRestoreScreen);
  if (back_ && FAILED(back_->Restore())) dd_throw(kDdErrRestoreScreen);
}

// Pointers are cleared as they are released, so a second call, such as the one from the
// destructor, finds nothing to do.
void kvCScreen::Release() {
  if (back_) back_->Release();
  back_ = nullptr;
  palette_ = nullptr;
  if (primary_) primary_->Release();
  primary_ = nullptr;
  if (clipper_ && !fullscreen_) clipper_->Release();
  clipper_ = nullptr;
  delete fallback_;
  fallback_ = nullptr;
  back_system_ = false;
}

// ---- kvCSurface ------------------------------------------------------------------------

kvCBitmap* kvCSurface::NewBitmap() const {
  // The caller owns the result and frees it with delete, so a factory must return an object made
  // with new.
  return factory_ ? factory_(factory_user_, factory_word_) : new kvCBitmap;
}

void kvCSurface::MakeSurface(IDirectDraw7* dd, int width, int height) {
  DDSURFACEDESC2 d = blank_desc();
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  d.dwWidth = static_cast<DWORD>(width);
  d.dwHeight = static_cast<DWORD>(height);
  // The second attempt uses the same description and is made after the first has failed.
  if (FAILED(dd->CreateSurface(&d, &surface_, nullptr)) && FAILED(dd->CreateSurface(&d, &surface_, nullptr)))
    dd_throw(kDdErrSurface);
}

void kvCSurface::Create(IDirectDraw7* dd, int word, int width, int height) {
  Release();
  if (dd) MakeSurface(dd, width, height);
  // An empty name marks a surface with no file behind it, which Reload then leaves alone.
  name_.clear();
  width_ = width;
  height_ = height;
  word_ = word;
  kind_ = 0;
}

void kvCSurface::Load(IDirectDraw7* dd, const char* path, int word) {
  // The old picture goes before the new one is read, so a failed load does not keep it.
  Release();
  std::unique_ptr<kvCBitmap> picture(NewBitmap());
  SIZE size{0, 0};
  if (dd) {
    // The picture is drawn into the surface as it is decoded: no bitmap of
    // its own is held beside the surface.
    HDC dc = nullptr;
    try {
      picture->LoadInto(path, 0, [&](int w, int h) {
        MakeSurface(dd, w, h);
        size = SIZE{w, h};
        if (FAILED(surface_->GetDC(&dc)) || !dc) dd_throw(kDdErrCopyDC);
        return dc;
      });
      if (!surface_) MakeSurface(dd, 0, 0);  // a picture that is not drawn: refused as before
    } catch (...) {
      // The context must go back while surface_ is still set; Release clears that pointer.
      if (dc) surface_->ReleaseDC(dc);
      Release();
      throw;
    }
    surface_->ReleaseDC(dc);
  } else {
    picture->Load(path, 0);
    size = picture->GetSize();
    // Ownership passes to the surface once loading has succeeded; until then the unique_ptr frees
    // the picture on an exception.
    bitmap_ = picture.release();
  }
  name_ = path ? path : "";
  width_ = static_cast<int>(size.cx);
  height_ = static_cast<int>(size.cy);
  word_ = word;
  kind_ = 1;
}

void kvCSurface::LoadKeyed(IDirectDraw7* dd, const char* path, int word, COLORREF key) {
  Load(dd, path, word);
  kind_ = 2;
  key_ = key;
  // Without a surface, key_ alone is enough: surface_blt passes it to PasteTransparent.
  if (!surface_) return;
  // The colour key must be in the surface's own pixel format. In a 5-6-5 surface RGB(255, 0, 255)
  // becomes 0xF81F; equal low and high values make exactly that colour transparent.
  const DWORD pixel = MatchColour(surface_, key);
  DDCOLORKEY ck{pixel, pixel};
  if (FAILED(surface_->SetColorKey(DDCKEY_SRCBLT, &ck))) dd_throw(kDdErrCall);
}

void kvCSurface::CopyBitmap(IDirectDrawSurface7* surface, HBITMAP bitmap, int x, int y, int width, int height) {
  if (!surface || !bitmap) return;
  // The result is not checked: if the surface stays lost, GetDC below fails and throws code 4.
  surface->Restore();
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  if (width == 0) width = info.bmWidth;
  if (height == 0) height = info.bmHeight;
  DDSURFACEDESC2 d = blank_desc();
  surface->GetSurfaceDesc(&d);
  HDC to = nullptr;
  if (FAILED(surface->GetDC(&to)) || !to) dd_throw(kDdErrCopyDC);
  HDC from = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(from, bitmap);
  StretchBlt(to, 0, 0, static_cast<int>(d.dwWidth), static_cast<int>(d.dwHeight), from, x, y, width, height,
             SRCCOPY);
  // Deselecting frees the bitmap for deletion, which Reload does right after this call.
  SelectObject(from, old);
  DeleteDC(from);
  surface->ReleaseDC(to);
}

DWORD kvCSurface::MatchColour(IDirectDrawSurface7* surface, COLORREF colour) {
  const DWORD none = static_cast<DWORD>(-1);
  if (!surface) return none;
  COLORREF old = 0;
  HDC dc = nullptr;
  // GDI does the conversion: the colour is written to pixel (0, 0) and read back raw below. The
  // context is released first because a surface cannot be locked while one is out.
  if (colour != none && SUCCEEDED(surface->GetDC(&dc))) {
    old = GetPixel(dc, 0, 0);
    SetPixel(dc, 0, 0, colour);
    surface->ReleaseDC(dc);
  }
  DDSURFACEDESC2 d = blank_desc();
  HRESULT hr = DDERR_WASSTILLDRAWING;
  const DWORD since = GetTickCount();
  // Has its own loop instead of dd_retry because failure here is answered with -1, not an
  // exception.
  for (int tries = 0; hr == DDERR_WASSTILLDRAWING && tries < kStillDrawingTries; ++tries) {
    hr = surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    if (GetTickCount() - since > kStillDrawingMs) break;
  }
  DWORD result = none;
  if (hr == DD_OK) {
    // Only the bytes of one pixel are read: a 16-bit surface of one pixel
    // has no second half-word to read.
    DWORD word = 0;
    // At 16 bits per pixel, 2 bytes are copied into the low half of word: bytes 1F F8 give 0xF81F.
    // The masks then drop bits that carry no colour, such as the top byte of a 32-bit pixel.
    const DWORD bytes = d.ddpfPixelFormat.dwRGBBitCount / 8;
    std::memcpy(&word, d.lpSurface, bytes < 4 ? bytes : 4);
    const DWORD masks = d.ddpfPixelFormat.dwRBitMask | d.ddpfPixelFormat.dwGBitMask | d.ddpfPixelFormat.dwBBitMask;
    result = word & masks;
    surface->Unlock(nullptr);
  }
  if (colour != none && SUCCEEDED(surface->GetDC(&dc))) {
    SetPixel(dc, 0, 0, old);
    surface->ReleaseDC(dc);
  }
  return result;
}

HRESULT kvCSurface::Blt(kvCSurface* src, const kvCRect& rect, POINT dst, DWORD flags) {
  // If this surface is lost, Restore brings back the picture from its file, not what was blitted
  // onto it since.
  return surface_blt(surface_, bitmap_, src, rect, dst, flags, [this] { Restore(); });
}

HDC kvCSurface::GetDC() {
  // Unlike kvCScreen::GetDC, there is no GDI substitute here, so the result is null without
  // DirectDraw.
  if (!surface_) return nullptr;
  HDC dc = nullptr;
  HRESULT hr = dd_retry([&] { return surface_->GetDC(&dc); }, [&] { Restore(); }, true);
  return hr == DD_OK ? dc : nullptr;
}

void kvCSurface::ReleaseDC(HDC dc) {
  if (!surface_ || !dc) return;
  dd_retry([&] { return surface_->ReleaseDC(dc); }, [&] { Restore(); });
}

void kvCSurface::Restore() {
  if (surface_ && surface_->IsLost() == DDERR_SURFACELOST && FAILED(surface_->Restore()))
    dd_throw(kDdErrRestoreSurface);
  // Runs even when this surface was not lost, so each Restore of a loaded picture costs a file
  // read.
  Reload();
}

void kvCSurface::Reload() {
  if (name_.empty()) return;
  kvCBitmap* picture = NewBitmap();
  try {
    picture->Load(name_.c_str(), 0);
  } catch (...) {
    delete picture;
    throw;
  }
  if (surface_) {
    try {
      // The bitmap is just a carrier on this path: the surface keeps the pixels and the bitmap is
      // deleted whether or not the copy succeeds.
      CopyBitmap(surface_, picture->GetHandle(), 0, 0, 0, 0);
    } catch (...) {
      delete picture;
      throw;
    }
    delete picture;
    return;
  }
  // The old bitmap is dropped after the new one has loaded, so a failed load leaves it in place.
  delete bitmap_;
  bitmap_ = picture;
}

// Frees the storage but leaves name, size, key and kind as they were.
void kvCSurface::Release() {
  if (surface_) surface_->Release();
  surface_ = nullptr;
  delete bitmap_;
  bitmap_ = nullptr;
}
