// The DirectDraw interfaces the game uses, in COM shape: abstract classes
// whose objects count their references and delete themselves on the last
// Release. The game reaches DirectDrawCreateEx through
// LoadLibraryA("ddraw.dll") and GetProcAddress, as it would on Windows; the
// layer registers that module when it starts.
//
// Behind the interfaces every surface is one of the layer's 16-bit bitmaps
// (RGB565): off-screen plain surfaces and back buffers hold their own, the
// primary surface is the screen's frame buffer, reached through the GDI so
// that a clipper bound to a window keeps drawing inside that window's
// visible client area. Blits are done at once, so DDERR_WASSTILLDRAWING is
// never returned unless a test asks for it (platform/ddraw_host.h).
#pragma once

#include "platform/win_types.h"

using LPGUID = GUID*;
using IID = GUID;
using REFIID = const IID&;

#define MAKE_DDHRESULT(code) (static_cast<HRESULT>(0x88760000u | static_cast<unsigned>(code)))

#define DD_OK (static_cast<HRESULT>(0))
#define DDERR_GENERIC (static_cast<HRESULT>(0x80004005u))
#define DDERR_UNSUPPORTED (static_cast<HRESULT>(0x80004001u))
#define DDERR_INVALIDPARAMS (static_cast<HRESULT>(0x80070057u))
#define DDERR_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define DDERR_NOINTERFACE (static_cast<HRESULT>(0x80004002u))
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_NOCLIPPERATTACHED MAKE_DDHRESULT(205)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
#define DDERR_OUTOFVIDEOMEMORY MAKE_DDHRESULT(380)
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_NOTFLIPPABLE MAKE_DDHRESULT(582)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_CANTCREATEDC MAKE_DDHRESULT(581)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)

// Cooperative levels.
#define DDSCL_FULLSCREEN 0x00000001u
#define DDSCL_ALLOWREBOOT 0x00000002u
#define DDSCL_NOWINDOWCHANGES 0x00000004u
#define DDSCL_NORMAL 0x00000008u
#define DDSCL_EXCLUSIVE 0x00000010u

// Surface description flags: which fields of DDSURFACEDESC2 are valid.
#define DDSD_CAPS 0x00000001u
#define DDSD_HEIGHT 0x00000002u
#define DDSD_WIDTH 0x00000004u
#define DDSD_PITCH 0x00000008u
#define DDSD_BACKBUFFERCOUNT 0x00000020u
#define DDSD_LPSURFACE 0x00000800u
#define DDSD_PIXELFORMAT 0x00001000u
#define DDSD_CKSRCBLT 0x00010000u

// Surface capabilities.
#define DDSCAPS_BACKBUFFER 0x00000004u
#define DDSCAPS_COMPLEX 0x00000008u
#define DDSCAPS_FLIP 0x00000010u
#define DDSCAPS_FRONTBUFFER 0x00000020u
#define DDSCAPS_OFFSCREENPLAIN 0x00000040u
#define DDSCAPS_PRIMARYSURFACE 0x00000200u
#define DDSCAPS_SYSTEMMEMORY 0x00000800u
#define DDSCAPS_VIDEOMEMORY 0x00004000u
#define DDSCAPS_LOCALVIDMEM 0x10000000u

// BltFast transfer flags.
#define DDBLTFAST_NOCOLORKEY 0x00000000u
#define DDBLTFAST_SRCCOLORKEY 0x00000001u
#define DDBLTFAST_DESTCOLORKEY 0x00000002u
#define DDBLTFAST_WAIT 0x00000010u
#define DDBLTFAST_DONOTWAIT 0x00000020u

// Blt flags.
#define DDBLT_ASYNC 0x00000200u
#define DDBLT_COLORFILL 0x00000400u
#define DDBLT_KEYSRC 0x00008000u
#define DDBLT_WAIT 0x01000000u
#define DDBLT_DONOTWAIT 0x08000000u

// Colour keys.
#define DDCKEY_COLORSPACE 0x00000001u
#define DDCKEY_DESTBLT 0x00000002u
#define DDCKEY_SRCBLT 0x00000008u

// Lock flags.
#define DDLOCK_SURFACEMEMORYPTR 0x00000000u
#define DDLOCK_WAIT 0x00000001u
#define DDLOCK_READONLY 0x00000010u
#define DDLOCK_WRITEONLY 0x00000020u
#define DDLOCK_NOSYSLOCK 0x00000800u

#define DDFLIP_WAIT 0x00000001u

// Pixel format flags.
#define DDPF_RGB 0x00000040u

#pragma pack(push, 4)
struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};
using LPDDCOLORKEY = DDCOLORKEY*;

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};
using LPDDPIXELFORMAT = DDPIXELFORMAT*;

struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};
using LPDDSCAPS2 = DDSCAPS2*;

// dwSize must be sizeof(DDSURFACEDESC2); dwFlags names the valid fields.
// Lock fills lpSurface and lPitch (bytes per row).
struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  union {
    LONG lPitch;
    DWORD dwLinearSize;
  };
  union {
    DWORD dwBackBufferCount;
    DWORD dwDepth;
  };
  union {
    DWORD dwMipMapCount;
    DWORD dwRefreshRate;
  };
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  LPVOID lpSurface;
  DDCOLORKEY ddckCKDestOverlay;
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS2 ddsCaps;
  DWORD dwTextureStage;
};
using LPDDSURFACEDESC2 = DDSURFACEDESC2*;

// The effects block of Blt; the layer reads dwSize, dwFillColor (with
// DDBLT_COLORFILL) and nothing else.
struct DDBLTFX {
  DWORD dwSize;
  DWORD dwDDFX;
  DWORD dwROP;
  DWORD dwDDROP;
  DWORD dwRotationAngle;
  DWORD dwZBufferOpCode;
  DWORD dwZBufferLow;
  DWORD dwZBufferHigh;
  DWORD dwZBufferBaseDest;
  DWORD dwZDestConstBitDepth;
  DWORD dwZDestConst;
  DWORD dwZSrcConstBitDepth;
  DWORD dwZSrcConst;
  DWORD dwAlphaEdgeBlendBitDepth;
  DWORD dwAlphaEdgeBlend;
  DWORD dwReserved;
  DWORD dwAlphaDestConstBitDepth;
  DWORD dwAlphaDestConst;
  DWORD dwAlphaSrcConstBitDepth;
  DWORD dwAlphaSrcConst;
  DWORD dwFillColor;
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
};
using LPDDBLTFX = DDBLTFX*;
#pragma pack(pop)

class IDirectDrawClipper {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Clips to the window's visible client area from now on (flags 0).
  virtual HRESULT SetHWnd(DWORD flags, HWND window) = 0;
  virtual HRESULT GetHWnd(HWND* window) = 0;

 protected:
  virtual ~IDirectDrawClipper() = default;
};
using LPDIRECTDRAWCLIPPER = IDirectDrawClipper*;

class IDirectDrawSurface7 {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Copies (stretching to the destination rectangle when the sizes differ;
  // null rectangles mean the whole surface). With DDBLT_KEYSRC the source's
  // colour key is left out; with DDBLT_COLORFILL the rectangle is filled
  // with fx->dwFillColor. Onto the primary surface the destination is in
  // screen coordinates and the clipper's window bounds it.
  virtual HRESULT Blt(LPRECT dst_rect, IDirectDrawSurface7* src, LPRECT src_rect, DWORD flags,
                      LPDDBLTFX fx) = 0;
  // Copies the source rectangle to (x, y) without stretching; parts outside
  // the destination are cut off.
  virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src, LPRECT src_rect, DWORD trans) = 0;
  virtual HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) = 0;
  virtual HRESULT GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7** out) = 0;
  virtual HRESULT GetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
  // A device context drawing into the surface, until ReleaseDC; the
  // surface refuses blits and locks meanwhile (DDERR_SURFACEBUSY).
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT GetPixelFormat(LPDDPIXELFORMAT format) = 0;
  virtual HRESULT GetSurfaceDesc(LPDDSURFACEDESC2 desc) = 0;
  // DD_OK, or DDERR_SURFACELOST until Restore.
  virtual HRESULT IsLost() = 0;
  virtual HRESULT Lock(LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags, HANDLE event) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;
  // Gives a lost surface its memory back (its pixels are black then).
  virtual HRESULT Restore() = 0;
  virtual HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
  // DDCKEY_SRCBLT: source pixels whose value lies in [low, high] are left
  // out of keyed blits. A null key removes it.
  virtual HRESULT SetColorKey(DWORD flags, LPDDCOLORKEY key) = 0;
  virtual HRESULT Unlock(LPRECT rect) = 0;

 protected:
  virtual ~IDirectDrawSurface7() = default;
};
using LPDIRECTDRAWSURFACE7 = IDirectDrawSurface7*;

class IDirectDraw7 {
 public:
  virtual ULONG AddRef() = 0;
  // The last release frees nothing the game still holds: surfaces and
  // clippers live until their own last Release.
  virtual ULONG Release() = 0;
  virtual HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* out, IUnknown* outer) = 0;
  // A primary surface (DDSCAPS_PRIMARYSURFACE; with DDSCAPS_FLIP |
  // DDSCAPS_COMPLEX and a back-buffer count of 1 a flip chain) or an
  // off-screen plain surface of DDSD_WIDTH x DDSD_HEIGHT, always RGB565.
  // One primary surface at a time.
  virtual HRESULT CreateSurface(LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE7* out, IUnknown* outer) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // Only 1024 x 768 at 16 bits per pixel exists.
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags) = 0;
  virtual HRESULT RestoreDisplayMode() = 0;

 protected:
  virtual ~IDirectDraw7() = default;
};
using LPDIRECTDRAW7 = IDirectDraw7*;

inline constexpr IID IID_IDirectDraw7 = {0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

// The default device only (null `guid`) and IID_IDirectDraw7 only.
HRESULT DirectDrawCreateEx(LPGUID guid, LPVOID* out, REFIID iid, IUnknown* outer);
using LPDIRECTDRAWCREATEEX = HRESULT (*)(LPGUID, LPVOID*, REFIID, IUnknown*);
