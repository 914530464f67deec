// The DirectDraw facade: a device object per DirectDrawCreateEx, clippers
// bound to windows, and surfaces that are the layer's 16-bit bitmaps. The
// primary surface is the screen: blits onto it go through a window (or
// screen) device context, so clipping and the presenting of changed pixels
// are the GDI's and the window manager's as for any other drawing.

#include "platform/ddraw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi/gdi_objects.h"
#include "platform/backend.h"
#include "platform/ddraw_host.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "wm/wm_bridge.h"

namespace platform {

namespace {

// Sizes the fault and count arrays, which are indexed by the operation's number. An operation
// numbered after SetColorKey would index past their end, so this must follow the last one.
constexpr int kOpCount = static_cast<int>(DdOp::SetColorKey) + 1;
constexpr int kMaxSide = 16384;
// Goes up only in blt_to_screen, so blits and flips to the primary surface count, while colour
// fills and locks of it do not.
std::uint64_t g_frames_presented = 0;

struct Fault {
  HRESULT result = DD_OK;
  int times = 0;  // < 0: always
};

// One set for the whole process, shared by every device; the ddraw_ functions at the end of the
// file set and read it.
struct DdHost {
  std::array<Fault, kOpCount> faults{};
  std::array<int, kOpCount> counts{};
  bool video_full = false;
};

DdHost& host() {
  static DdHost h;
  return h;
}

// Counts the call and gives the injected result, or DD_OK to go on.
HRESULT enter(DdOp op) {
  DdHost& h = host();
  const auto i = static_cast<std::size_t>(op);
  // Counted before the fault is looked up, so calls made to fail are in the count as well.
  ++h.counts[i];
  Fault& f = h.faults[i];
  if (f.times == 0) return DD_OK;
  // With times at 2 the next two calls fail and the third goes on. A negative value is not counted
  // down, so that fault stays until it is replaced or cleared.
  if (f.times > 0) --f.times;
  return f.result;
}

class DdSurface;
// Every surface in existence, back buffers included. The pointers own nothing: the constructor
// adds a surface and the destructor takes it out.
std::vector<DdSurface*>& live() {
  static std::vector<DdSurface*> v;
  return v;
}

// What a device object and its surfaces share.
struct DeviceState {
  // Allows one primary surface per device at a time; CreateSurface sets it and the surface's
  // destructor clears it. The state is held by shared_ptr, so that still works when the device was
  // released first.
  bool primary_exists = false;
  HWND window = nullptr;
  DWORD level = 0;
};

// Counted by hand from 1, the creator's reference. The private destructor leaves Release as the
// way to end it, so a clipper cannot sit on the stack.
class DdClipper final : public IDirectDrawClipper {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    delete this;
    return 0;
  }
  HRESULT SetHWnd(DWORD, HWND window) override {
    // Null is accepted and unbinds the clipper; blits then go to the screen context.
    if (window && !IsWindow(window)) return DDERR_INVALIDPARAMS;
    window_ = window;
    return DD_OK;
  }
  HRESULT GetHWnd(HWND* window) override {
    if (!window) return DDERR_INVALIDPARAMS;
    *window = window_;
    return DD_OK;
  }
  HWND window() const { return window_; }

 private:
  ~DdClipper() override = default;
  ULONG refs_ = 1;
  HWND window_ = nullptr;
};

// A rectangle clipped to a surface; false when nothing is left.
bool clip_to(RECT& r, int width, int height) {
  // On an 8 x 8 surface {-5, 0, 10, 20} becomes {0, 0, 8, 8}. The rectangle is changed even when
  // the answer is false, so callers must not use it then.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, width);
  r.bottom = std::min<LONG>(r.bottom, height);
  return r.left < r.right && r.top < r.bottom;
}

// Comes in two kinds: the primary has no bitmap and stands for the screen, and any other owns a
// 16-bit GDI bitmap. A lost surface refuses blits, locks and contexts until Restore, and a lock or
// an open context keeps out blits and the other kind of access.
class DdSurface final : public IDirectDrawSurface7 {
 public:
  DdSurface(std::shared_ptr<DeviceState> device, DWORD caps, int width, int height, HBITMAP bitmap)
      : device_(std::move(device)), caps_(caps), width_(width), height_(height), bitmap_(bitmap) {
    live().push_back(this);
  }

  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    delete this;
    return 0;
  }

  bool primary() const { return (caps_ & DDSCAPS_PRIMARYSURFACE) != 0; }
  bool busy() const { return locked_ || dc_ != nullptr; }
  bool lost() const { return lost_; }
  void lose() {
    // Clearing the pixels means a caller that restores a surface without redrawing it sees black.
    // The primary is left alone because its pixels are the screen itself.
    lost_ = true;
    if (!primary()) fill_pixels(0);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  HBITMAP bitmap() const { return bitmap_; }

  // The pixels of the surface (the frame buffer for the primary one).
  Surface16 pixels() const {
    if (primary()) return screen();
    BitmapObj* bm = gdi_bitmap(bitmap_);
    return bm ? bm->surface : Surface16{};
  }

  HRESULT Blt(LPRECT dst_rect, IDirectDrawSurface7* src_if, LPRECT src_rect, DWORD flags, LPDDBLTFX fx) override {
    // The injected result comes before every check, so a fault shows even on a call that would
    // have been refused for its arguments.
    if (HRESULT hr = enter(DdOp::Blt); hr != DD_OK) return hr;
    // The cast is unchecked: the source has to be a surface made by this facade.
    auto* src = static_cast<DdSurface*>(src_if);
    if (lost_ || (src && src->lost_)) return DDERR_SURFACELOST;
    if (busy() || (src && src->busy())) return DDERR_SURFACEBUSY;
    RECT dst = dst_rect ? *dst_rect : RECT{0, 0, width_, height_};
    // Empty or reversed targets are refused, which also keeps stretch from dividing by zero. A
    // target that hangs over the edge is fine and gets cut later.
    if (dst.right <= dst.left || dst.bottom <= dst.top) return DDERR_INVALIDRECT;
    if (flags & DDBLT_COLORFILL) {
      if (!fx || fx->dwSize != sizeof(DDBLTFX)) return DDERR_INVALIDPARAMS;
      // The low 16 bits are the pixel value itself, in the surface's 5-6-5 format.
      fill(dst, static_cast<std::uint16_t>(fx->dwFillColor));
      return DD_OK;
    }
    if (!src) return DDERR_INVALIDPARAMS;
    // The primary has no bitmap to select into a source context, so it can be drawn to but not
    // copied from.
    if (src->primary()) return DDERR_UNSUPPORTED;
    RECT s = src_rect ? *src_rect : RECT{0, 0, src->width_, src->height_};
    // Unlike the target, the source must lie wholly inside its surface, since stretch reads from
    // it without further bounds checks.
    if (s.left < 0 || s.top < 0 || s.right > src->width_ || s.bottom > src->height_ || s.right <= s.left ||
        s.bottom <= s.top)
      return DDERR_INVALIDRECT;
    const bool keyed = (flags & DDBLT_KEYSRC) != 0;
    if (keyed && !src->has_key_) return DDERR_NOCOLORKEY;
    if (primary()) return blt_to_screen(dst, *src, s, keyed);
    stretch(dst, *src, s, keyed);
    return DD_OK;
  }

  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src_if, LPRECT src_rect, DWORD trans) override {
    if (HRESULT hr = enter(DdOp::BltFast); hr != DD_OK) return hr;
    auto* src = static_cast<DdSurface*>(src_if);
    if (!src) return DDERR_INVALIDPARAMS;
    if (lost_ || src->lost_) return DDERR_SURFACELOST;
    if (busy() || src->busy()) return DDERR_SURFACEBUSY;
    if (src->primary()) return DDERR_UNSUPPORTED;
    RECT s = src_rect ? *src_rect : RECT{0, 0, src->width_, src->height_};
    // Here an oversized source is cut and not refused, and one with nothing left counts as
    // success. The target takes its size from what remains, so the copy never scales: {50, 0, 80,
    // 10} on a surface 64 wide is drawn 14 wide.
    if (!clip_to(s, src->width_, src->height_)) return DD_OK;
    const bool keyed = (trans & DDBLTFAST_SRCCOLORKEY) != 0;
    if (keyed && !src->has_key_) return DDERR_NOCOLORKEY;
    // The unsigned coordinates are read as signed, so a caller can pass -8 as a DWORD; stretch
    // then drops the first 8 columns.
    RECT dst{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x) + (s.right - s.left),
             static_cast<LONG>(y) + (s.bottom - s.top)};
    if (primary()) return blt_to_screen(dst, *src, s, keyed);
    stretch(dst, *src, s, keyed);
    return DD_OK;
  }

  HRESULT Flip(IDirectDrawSurface7*, DWORD) override {
    // Only a primary surface created with a back buffer has back_ set.
    if (!primary() || !back_) return DDERR_NOTFLIPPABLE;
    if (lost_ || back_->lost_) return DDERR_SURFACELOST;
    if (busy() || back_->busy()) return DDERR_SURFACEBUSY;
    RECT all{0, 0, width_, height_};
    // The flip is a copy, not an exchange: the back buffer keeps its pixels and both surface
    // pointers go on meaning the same surfaces. It passes through the clipper like any blit to the
    // screen.
    return blt_to_screen(all, *back_, all, false);
  }

  HRESULT GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7** out) override {
    if (!caps || !out) return DDERR_INVALIDPARAMS;
    if (!back_ || !(caps->dwCaps & DDSCAPS_BACKBUFFER)) return DDERR_NOTFOUND;
    // The caller gets a reference of its own and must release it; this surface keeps the one it
    // holds.
    back_->AddRef();
    *out = back_;
    return DD_OK;
  }

  HRESULT GetColorKey(DWORD flags, LPDDCOLORKEY key) override {
    if (!key || !(flags & DDCKEY_SRCBLT)) return DDERR_INVALIDPARAMS;
    if (!has_key_) return DDERR_NOCOLORKEY;
    *key = key_;
    return DD_OK;
  }

  HRESULT GetDC(HDC* out) override {
    if (HRESULT hr = enter(DdOp::GetDC); hr != DD_OK) return hr;
    if (!out) return DDERR_INVALIDPARAMS;
    if (lost_) return DDERR_SURFACELOST;
    // One context at a time, and it keeps the surface busy until ReleaseDC.
    if (dc_) return DDERR_DCALREADYCREATED;
    if (locked_) return DDERR_SURFACEBUSY;
    if (primary()) {
      dc_ = ::GetDC(nullptr);
    } else {
      dc_ = CreateCompatibleDC(nullptr);
      // The bitmap that was in the context is kept so it can go back in later: GDI will not delete
      // a bitmap that is still selected, which would block the destructor.
      if (dc_) old_bitmap_ = SelectObject(dc_, bitmap_);
    }
    if (!dc_) return DDERR_CANTCREATEDC;
    *out = dc_;
    return DD_OK;
  }

  HRESULT ReleaseDC(HDC dc) override {
    // A failure injected here leaves the context open and the surface busy, so the caller can try
    // again with the same handle.
    if (HRESULT hr = enter(DdOp::ReleaseDC); hr != DD_OK) return hr;
    if (!dc_ || dc != dc_) return DDERR_NODC;
    if (primary()) {
      ::ReleaseDC(nullptr, dc_);
    } else {
      // The surface's bitmap has to leave the context before the context is deleted.
      SelectObject(dc_, old_bitmap_);
      DeleteDC(dc_);
    }
    dc_ = nullptr;
    old_bitmap_ = nullptr;
    return DD_OK;
  }

  HRESULT GetPixelFormat(LPDDPIXELFORMAT f) override {
    // The caller fills in dwSize beforehand; a wrong size is refused before anything is written.
    if (!f || f->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
    f->dwFlags = DDPF_RGB;
    f->dwFourCC = 0;
    f->dwRGBBitCount = 16;
    // Five bits of red, six of green and five of blue: full green alone is 0x07E0 and white is
    // 0xFFFF.
    f->dwRBitMask = 0xF800;
    f->dwGBitMask = 0x07E0;
    f->dwBBitMask = 0x001F;
    f->dwRGBAlphaBitMask = 0;
    return DD_OK;
  }

  HRESULT GetSurfaceDesc(LPDDSURFACEDESC2 d) override {
    if (!d || d->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    describe(*d);
    return DD_OK;
  }

  HRESULT IsLost() override { return lost_ ? DDERR_SURFACELOST : DD_OK; }

  HRESULT Lock(LPRECT rect, LPDDSURFACEDESC2 d, DWORD, HANDLE) override {
    if (HRESULT hr = enter(DdOp::Lock); hr != DD_OK) return hr;
    if (!d || d->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    if (lost_) return DDERR_SURFACELOST;
    if (busy()) return DDERR_SURFACEBUSY;
    RECT r = rect ? *rect : RECT{0, 0, width_, height_};
    // The locked part must lie inside the surface, because the caller gets a bare pointer and
    // nothing checks its writes.
    if (r.left < 0 || r.top < 0 || r.right > width_ || r.bottom > height_ || r.left >= r.right ||
        r.top >= r.bottom)
      return DDERR_INVALIDRECT;
    Surface16 px = pixels();
    // Must come before the pointer is stored, as describe zeroes the whole structure.
    describe(*d);
    d->dwFlags |= DDSD_LPSURFACE;
    // Rows are 16-bit pixels, so r.left counts pixels here, while lPitch in the description counts
    // bytes. The pitch is that of the whole surface even when only a part is locked.
    d->lpSurface = px.row(r.top) + r.left;
    locked_ = true;
    return DD_OK;
  }

  HRESULT Unlock(LPRECT) override {
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    // What the caller wrote into the frame buffer is shown like any drawing.
    if (primary()) wm_mark_dirty(Rect{0, 0, width_, height_});
    return DD_OK;
  }

  HRESULT Restore() override {
    if (HRESULT hr = enter(DdOp::Restore); hr != DD_OK) return hr;
    // Brings back the use of the surface, not its contents: the caller has to draw them again.
    // Restoring a primary restores its back buffer too.
    lost_ = false;
    if (back_) back_->lost_ = false;
    return DD_OK;
  }

  HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) override {
    // The new clipper is referenced before the old one is released, so setting the same clipper
    // again cannot destroy it on the way. Null just detaches the old one.
    if (clipper) clipper->AddRef();
    if (clipper_) clipper_->Release();
    clipper_ = static_cast<DdClipper*>(clipper);
    return DD_OK;
  }

  HRESULT SetColorKey(DWORD flags, LPDDCOLORKEY key) override {
    if (HRESULT hr = enter(DdOp::SetColorKey); hr != DD_OK) return hr;
    // Keys are supported on the source side only.
    if (!(flags & DDCKEY_SRCBLT) || (flags & DDCKEY_DESTBLT)) return DDERR_UNSUPPORTED;
    if (lost_) return DDERR_SURFACELOST;
    // A null key removes the one that was set; keyed blits from this surface then give
    // DDERR_NOCOLORKEY.
    if (!key) {
      has_key_ = false;
      return DD_OK;
    }
    key_ = *key;
    // Without DDCKEY_COLORSPACE the key is a single colour, so the high value is made equal to the
    // low one and is_key needs just one range test.
    if (!(flags & DDCKEY_COLORSPACE)) key_.dwColorSpaceHighValue = key_.dwColorSpaceLowValue;
    has_key_ = true;
    return DD_OK;
  }

  // Takes over the reference the back buffer was created with, so no AddRef is made; the
  // destructor gives it up.
  void attach_back(DdSurface* back) { back_ = back; }

 private:
  ~DdSurface() override {
    // A context that was never given back is closed first, since the bitmap cannot be deleted
    // while selected in it.
    if (dc_ && primary()) {
      ::ReleaseDC(nullptr, dc_);
    } else if (dc_) {
      SelectObject(dc_, old_bitmap_);
      DeleteDC(dc_);
    }
    // Gives up only this surface's reference; a caller that got the back buffer from
    // GetAttachedSurface can go on holding it.
    if (back_) back_->Release();
    if (clipper_) clipper_->Release();
    // Lets the device create a new primary surface.
    if (primary()) device_->primary_exists = false;
    if (bitmap_) DeleteObject(bitmap_);
    auto& v = live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }

  void describe(DDSURFACEDESC2& d) const {
    std::memset(&d, 0, sizeof d);
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    d.dwWidth = static_cast<DWORD>(width_);
    d.dwHeight = static_cast<DWORD>(height_);
    // The pitch is kept in pixels and reported in bytes, two to a pixel: 640 becomes 1280.
    d.lPitch = pixels().pitch * 2;
    d.ddsCaps.dwCaps = caps_;
    if (back_) {
      d.dwFlags |= DDSD_BACKBUFFERCOUNT;
      d.dwBackBufferCount = 1;
    }
    if (has_key_) {
      d.dwFlags |= DDSD_CKSRCBLT;
      d.ddckCKSrcBlt = key_;
    }
    // Set first because GetPixelFormat refuses a structure of the wrong size. The cast below drops
    // const only to call it; it changes nothing in the surface.
    d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    const_cast<DdSurface*>(this)->GetPixelFormat(&d.ddpfPixelFormat);
  }

  // Both ends of the key range are included.
  bool is_key(std::uint16_t p) const { return p >= key_.dwColorSpaceLowValue && p <= key_.dwColorSpaceHighValue; }

  void fill_pixels(std::uint16_t value) {
    Surface16 px = pixels();
    // Filled row by row, since the pitch can be larger than the width.
    for (int y = 0; y < px.height; ++y) std::fill(px.row(y), px.row(y) + px.width, value);
  }

  void fill(RECT r, std::uint16_t value) {
    if (primary()) {
      // Through the GDI, so that the clipper's window bounds it.
      HBRUSH b = CreateSolidBrush(gdi_colorref(value));
      // With no clipper, or one with no window, the null handle gives the context of the whole
      // screen.
      HWND w = clipper_ ? clipper_->window() : nullptr;
      HDC dc = ::GetDC(w);
      POINT tl{r.left, r.top};
      // Target rectangles on the primary are in screen coordinates, but a window context counts
      // from its client area. With the client origin at (100, 50), a left edge of 120 becomes 20.
      if (w) ScreenToClient(w, &tl);
      RECT c{tl.x, tl.y, tl.x + (r.right - r.left), tl.y + (r.bottom - r.top)};
      FillRect(dc, &c, b);
      ::ReleaseDC(w, dc);
      DeleteObject(b);
      return;
    }
    if (!clip_to(r, width_, height_)) return;
    Surface16 px = pixels();
    for (int y = r.top; y < r.bottom; ++y) std::fill(px.row(y) + r.left, px.row(y) + r.right, value);
  }

  // Nearest-pixel copy of `s` of the source onto `d` of this surface (sizes
  // equal for BltFast), cut to this surface.
  void stretch(const RECT& d, const DdSurface& src, const RECT& s, bool keyed) {
    Surface16 to = pixels();
    Surface16 from = src.pixels();
    const int dw = d.right - d.left;
    const int dh = d.bottom - d.top;
    const int sw = s.right - s.left;
    const int sh = s.bottom - s.top;
    // Only this copy is cut to the surface. The scaling below still uses d, so a target that hangs
    // over the edge shows the right part of the picture and not a squeezed one.
    RECT c = d;
    if (!clip_to(c, width_, height_)) return;
    for (int y = c.top; y < c.bottom; ++y) {
      const int sy = s.top + static_cast<int>((static_cast<long long>(y - d.top) * sh) / dh);
      const std::uint16_t* in = from.row(sy);
      std::uint16_t* out = to.row(y);
      for (int x = c.left; x < c.right; ++x) {
        // For a target from -10 to 90 and a source 50 wide from 0, the first visible column, x =
        // 0, reads 10 * 50 / 100 = 5 and the last, x = 89, reads 99 * 50 / 100 = 49. Rounding down
        // keeps the index inside the source.
        const int sx = s.left + static_cast<int>((static_cast<long long>(x - d.left) * sw) / dw);
        const std::uint16_t p = in[sx];
        // The key belongs to the source; pixels that match it leave the target as it was.
        if (keyed && src.is_key(p)) continue;
        out[x] = p;
      }
    }
  }

  // The primary surface: through the clipper's window context (client
  // coordinates) or the screen context.
  HRESULT blt_to_screen(const RECT& d, DdSurface& src, const RECT& s, bool keyed) {
    HWND w = clipper_ ? clipper_->window() : nullptr;
    // The window may have been destroyed since SetHWnd accepted it, so it is checked again at each
    // blit.
    if (clipper_ && w && !IsWindow(w)) return DDERR_INVALIDOBJECT;
    HDC to = ::GetDC(w);
    HDC from = CreateCompatibleDC(nullptr);
    // Either context may be missing, so only the one that was obtained is given back.
    if (!to || !from) {
      if (from) DeleteDC(from);
      if (to) ::ReleaseDC(w, to);
      return DDERR_GENERIC;
    }
    HGDIOBJ old = SelectObject(from, src.bitmap_);
    POINT tl{d.left, d.top};
    if (w) ScreenToClient(w, &tl);
    const int dw = d.right - d.left;
    const int dh = d.bottom - d.top;
    if (keyed)
      TransparentBlt(to, tl.x, tl.y, dw, dh, from, s.left, s.top, s.right - s.left, s.bottom - s.top,
                     gdi_colorref(static_cast<std::uint16_t>(src.key_.dwColorSpaceLowValue)));
    else
      StretchBlt(to, tl.x, tl.y, dw, dh, from, s.left, s.top, s.right - s.left, s.bottom - s.top, SRCCOPY);
    // The source's bitmap must be free again before the context goes, so that later blits and
    // GetDC can select it.
    SelectObject(from, old);
    DeleteDC(from);
    ::ReleaseDC(w, to);
    ++g_frames_presented;
    return DD_OK;
  }

  std::shared_ptr<DeviceState> device_;
  ULONG refs_ = 1;
  DWORD caps_ = 0;
  int width_ = 0;
  int height_ = 0;
  HBITMAP bitmap_ = nullptr;  // null for the primary surface
  // Owns one reference; set only on a primary made with DDSCAPS_FLIP.
  DdSurface* back_ = nullptr;
  DdClipper* clipper_ = nullptr;
  bool has_key_ = false;
  DDCOLORKEY key_{0, 0};
  bool lost_ = false;
  bool locked_ = false;
  HDC dc_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
};

// Creates clippers and surfaces and hands its shared state to each surface. It keeps no list of
// them, and releasing it does not release them.
class DdDevice final : public IDirectDraw7 {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    delete this;
    return 0;
  }

  HRESULT CreateClipper(DWORD, LPDIRECTDRAWCLIPPER* out, IUnknown* outer) override {
    if (HRESULT hr = enter(DdOp::CreateClipper); hr != DD_OK) return hr;
    if (!out || outer) return DDERR_INVALIDPARAMS;
    *out = new DdClipper;
    return DD_OK;
  }

  HRESULT CreateSurface(LPDDSURFACEDESC2 d, LPDIRECTDRAWSURFACE7* out, IUnknown* outer) override {
    if (!out || !d || outer || d->dwSize != sizeof(DDSURFACEDESC2) || !(d->dwFlags & DDSD_CAPS))
      return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // The output is already null here, so a caller never finds a stale pointer after an injected
    // failure.
    if (HRESULT hr = enter(DdOp::CreateSurface); hr != DD_OK) return hr;
    const DWORD caps = d->ddsCaps.dwCaps;
    if (caps & DDSCAPS_PRIMARYSURFACE) {
      if (state_->primary_exists) return DDERR_PRIMARYSURFACEALREADYEXISTS;
      const bool chain = (caps & DDSCAPS_FLIP) != 0;
      // A flipping chain must be marked complex and have exactly one back buffer.
      if (chain && (!(caps & DDSCAPS_COMPLEX) || !(d->dwFlags & DDSD_BACKBUFFERCOUNT) || d->dwBackBufferCount != 1))
        return DDERR_INVALIDPARAMS;
      DdSurface* back = nullptr;
      if (chain) {
        // Made before the primary, so a failure here leaves nothing to undo. Both surfaces take
        // the screen's size; a size in the description is ignored.
        HBITMAP bm = CreateBitmap(kScreenWidth, kScreenHeight, 1, 16, nullptr);
        if (!bm) return DDERR_OUTOFMEMORY;
        back = new DdSurface(state_, DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX, kScreenWidth,
                             kScreenHeight, bm);
      }
      // The null bitmap is right for the primary, whose pixels are the screen.
      auto* s = new DdSurface(state_, caps | (chain ? DDSCAPS_FRONTBUFFER : 0u), kScreenWidth, kScreenHeight,
                              nullptr);
      s->attach_back(back);
      state_->primary_exists = true;
      *out = s;
      return DD_OK;
    }
    // Any other surface must give both sides, each from 1 to kMaxSide.
    if (!(d->dwFlags & DDSD_WIDTH) || !(d->dwFlags & DDSD_HEIGHT) || d->dwWidth == 0 || d->dwHeight == 0 ||
        d->dwWidth > kMaxSide || d->dwHeight > kMaxSide)
      return DDERR_INVALIDPARAMS;
    // System memory surfaces still succeed in this state, so a caller can fall back to them by
    // adding DDSCAPS_SYSTEMMEMORY.
    if (host().video_full && !(caps & DDSCAPS_SYSTEMMEMORY)) return DDERR_OUTOFVIDEOMEMORY;
    const int w = static_cast<int>(d->dwWidth);
    const int h = static_cast<int>(d->dwHeight);
    HBITMAP bm = CreateBitmap(w, h, 1, 16, nullptr);
    if (!bm) return DDERR_OUTOFMEMORY;
    *out = new DdSurface(state_, caps | DDSCAPS_OFFSCREENPLAIN, w, h, bm);
    return DD_OK;
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    if (window && !IsWindow(window)) return DDERR_INVALIDPARAMS;
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    // Exclusive and full screen have to come together; either one alone is refused, and without
    // them DDSCL_NORMAL is required.
    if (exclusive != ((flags & DDSCL_FULLSCREEN) != 0)) return DDERR_INVALIDPARAMS;
    if (!exclusive && !(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
    state_->window = window;
    state_->level = flags;
    return DD_OK;
  }

  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD, DWORD) override {
    if (!(state_->level & DDSCL_EXCLUSIVE)) return DDERR_NOEXCLUSIVEMODE;
    // No mode is ever switched: the call succeeds only for the size and depth the screen already
    // has, which is why RestoreDisplayMode has nothing to do.
    if (width != kScreenWidth || height != kScreenHeight || bpp != 16) return DDERR_UNSUPPORTED;
    return DD_OK;
  }

  HRESULT RestoreDisplayMode() override { return DD_OK; }

 private:
  ~DdDevice() override = default;
  ULONG refs_ = 1;
  std::shared_ptr<DeviceState> state_ = std::make_shared<DeviceState>();
};

bool same_iid(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

}  // namespace

// Replaces a fault already set for the operation; a times of 0 cancels it.
void ddraw_fail_next(DdOp op, HRESULT result, int times) {
  host().faults[static_cast<std::size_t>(op)] = Fault{result, times};
}

// Ends the faults and the full video memory but keeps the call counts, which ddraw_clear_counts
// resets.
void ddraw_clear_faults() {
  host().faults = {};
  host().video_full = false;
}

void ddraw_set_video_memory_full(bool full) { host().video_full = full; }

void ddraw_lose_surfaces() {
  // Marking a surface lost neither creates nor destroys one, so the list stays unchanged during
  // the loop.
  for (DdSurface* s : live()) s->lose();
}

int ddraw_call_count(DdOp op) { return host().counts[static_cast<std::size_t>(op)]; }
void ddraw_clear_counts() { host().counts = {}; }
int ddraw_live_surfaces() { return static_cast<int>(live().size()); }
std::uint64_t ddraw_frames_presented() { return g_frames_presented; }

}  // namespace platform

HRESULT DirectDrawCreateEx(LPGUID guid, LPVOID* out, REFIID iid, IUnknown* outer) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  // Only the default device, asked for with a null guid, can be created, and aggregation is
  // refused. The new object starts with one reference, which belongs to the caller.
  if (guid || outer) return DDERR_INVALIDPARAMS;
  if (!platform::same_iid(iid, IID_IDirectDraw7)) return DDERR_NOINTERFACE;
  *out = static_cast<IDirectDraw7*>(new platform::DdDevice);
  return DD_OK;
}
