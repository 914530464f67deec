// DirectDraw screens and surfaces: the facade's surfaces, clipper and
// colour keys, the framework classes on it and on the GDI fallback, and the
// retry loops under the results a display driver gives (busy, lost, still
// drawing, out of memory).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ctl_fixtures.h"
#include "kv_ddraw.h"
#include "platform/ddraw_host.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "support/temp_program.h"

namespace {

// Runs the DirectDraw wrapper classes and the facade beneath them on a headless platform and
// checks the results as 16-bit pixel values. The fixture gives each test a window at (100, 50),
// two small bitmap files and a facade with its faults cleared. Most tests then build a device, a
// screen and surfaces, blit into the back buffer, and read pixels there or, after Present, on the
// simulated desktop. Driver trouble is injected by arming a fault on a named operation before the
// call under test. Faults, module availability and the full-screen flag are program-wide, so
// TearDown resets them for the next test.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);
// Pixels are read back as 5-6-5 words: full red is 31 << 11 = 0xF800, full blue is 31 = 0x001F,
// and the key colour, being both at once, reads as 0xF81F.
constexpr std::uint16_t kRed565 = 0xF800;
constexpr std::uint16_t kBlue565 = 0x001F;

class DirectDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::ddraw_clear_faults();
    platform::ddraw_clear_counts();
    platform::set_module_available("ddraw.dll", true);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DdTest";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, "DdTest", "", WS_POPUP | WS_VISIBLE, 100, 50, 320, 200, nullptr, nullptr, nullptr,
                            nullptr);
    // The window reference can only be built once the handle exists, hence the optional member
    // filled here and not in a constructor.
    window_.emplace(hwnd_);
    // 48 x 32: red with a key-coloured left half.
    prog_.write("pic.bmp", ctlfix::bmp24(48, 32, [](int x, int) { return x < 24 ? kKey : kRed; }));
    prog_.write("blue.bmp", ctlfix::bmp24(8, 8, [](int, int) { return kBlue; }));
  }
  void TearDown() override {
    // The wrapper goes before wm_reset, so it does not outlive the window it refers to.
    window_.reset();
    platform::ddraw_clear_faults();
    // One test makes ddraw.dll unavailable and another enters full-screen mode; without these
    // resets the tests that follow would start in that state.
    platform::set_module_available("ddraw.dll", true);
    platform::wm_reset();
    g_ddraw_fullscreen = 0;
  }

  // The pixel of an off-screen surface, read through a lock.
  static std::uint16_t pixel(IDirectDrawSurface7* s, int x, int y) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    // 0xDEAD marks a failed lock. It equals none of the colours the tests draw, so a lost or busy
    // surface cannot pass for a drawn pixel.
    if (FAILED(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr))) return 0xDEAD;
    // lPitch counts bytes, so the row offset is added to a byte pointer before the cast to 16-bit
    // pixels.
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(d.lpSurface) + y * d.lPitch);
    std::uint16_t v = row[x];
    s->Unlock(nullptr);
    return v;
  }
  static std::uint16_t screen_at(int x, int y) { return platform::screen().row(y)[x]; }

  testsupport::TempProgram prog_;
  HWND hwnd_ = nullptr;
  std::optional<kvCWindowRef> window_;
  kvCWindow* win() { return &*window_; }
};

// Follows one picture from file to desktop: loaded with a key, blitted keyed and unkeyed into the
// back buffer, then presented at the window's position. The screen and the picture are handed to
// dd and not deleted here; the other tests keep theirs on the stack and do not register them.
TEST_F(DirectDrawTest, SurfacesLoadKeyAndBlitOntoTheBackBufferThatPresentsInTheWindow) {
  kvCDirectDraw dd(win(), 0);
  auto* screen = new kvCScreen;
  dd.AddScreen(screen);
  screen->Create(dd, win(), 0, 320, 200);
  EXPECT_FALSE(screen->BackInSystemMemory());
  // The destination is the client area in screen coordinates.
  EXPECT_EQ(screen->GetDestRect().left, 100);
  EXPECT_EQ(screen->GetDestRect().top, 50);

  auto* pic = new kvCSurface;
  dd.AddSurface(pic);
  pic->LoadKeyed(dd, "pic.bmp", 0, kKey);
  POINT size{};
  pic->GetSize(&size);
  EXPECT_EQ(size.x, 48);
  EXPECT_EQ(size.y, 32);
  EXPECT_EQ(pic->GetKind(), 2);
  ASSERT_NE(pic->GetSurface(), nullptr);
  DDCOLORKEY ck{};
  ASSERT_EQ(pic->GetSurface()->GetColorKey(DDCKEY_SRCBLT, &ck), DD_OK);
  // The key is stored in the surface's own pixel format, not as a COLORREF: RGB(255, 0, 255)
  // becomes 0xF81F.
  EXPECT_EQ(ck.dwColorSpaceLowValue, 0xF81Fu);

  // Fill the back buffer blue through its device context, then blit keyed.
  HDC dc = screen->GetDC();
  ASSERT_NE(dc, nullptr);
  RECT all{0, 0, 320, 200};
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(dc, &all, blue);
  DeleteObject(blue);
  screen->ReleaseDC(dc);
  // With 17 the key colour is left out, with 16 it is copied. The picture lands at (10, 10), so
  // back buffer x 15 is source column 5, in the keyed half, and x 40 is column 30, in the red
  // half.
  EXPECT_EQ(screen->Blt(pic, kvCRect(0, 0, 48, 32), POINT{10, 10}, 17), DD_OK);
  EXPECT_EQ(pixel(screen->GetBackBuffer(), 10 + 5, 15), kBlue565);  // key left out
  EXPECT_EQ(pixel(screen->GetBackBuffer(), 10 + 30, 15), kRed565);
  // Unkeyed, the key colour is copied.
  EXPECT_EQ(screen->Blt(POINT{100, 10}, pic, kvCRect(0, 0, 48, 32), 16), DD_OK);
  EXPECT_EQ(pixel(screen->GetBackBuffer(), 105, 15), 0xF81F);
  // Parts past the edge are cut off, not refused.
  EXPECT_EQ(screen->Blt(pic, kvCRect(0, 0, 48, 32), POINT{300, 190}, 16), DD_OK);

  screen->Present();
  // Back buffer (40, 15) shows at desktop (140, 65), since the client area starts at (100, 50).
  EXPECT_EQ(screen_at(100 + 40, 50 + 15), kRed565);
  EXPECT_EQ(screen_at(100 + 15, 50 + 15), kBlue565);
  // The primary, the back buffer and the picture.
  EXPECT_EQ(platform::ddraw_live_surfaces(), 3);
}

// The window spans x 100 to 419 and the cover 300 to 499, so x 150 is visible, x 350 lies under
// the cover and x 90 is outside. The cover must exist before Present, because that is when the
// clipping takes effect.
TEST_F(DirectDrawTest, ThePrimarySurfaceDrawsOnlyInsideItsClipperWindow) {
  kvCDirectDraw dd(win(), 0);
  kvCScreen screen;
  screen.Create(dd, win(), 0, 320, 200);
  // A window on top of the right part covers it.
  HWND cover = CreateWindowExA(0, "DdTest", "", WS_POPUP | WS_VISIBLE, 300, 50, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  HDC dc = screen.GetDC();
  RECT all{0, 0, 320, 200};
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(dc, &all, red);
  DeleteObject(red);
  screen.ReleaseDC(dc);
  screen.Present();
  EXPECT_EQ(screen_at(150, 100), kRed565);
  EXPECT_NE(screen_at(350, 100), kRed565);  // under the cover
  EXPECT_NE(screen_at(90, 100), kRed565);   // outside the window
  DestroyWindow(cover);
}

// The second constructor argument selects full-screen mode. The primary is then expected to be a
// flipping surface with one attached back buffer, in place of the clipped window copy.
TEST_F(DirectDrawTest, AFlipChainInFullScreenMode) {
  kvCDirectDraw dd(win(), 1);
  ASSERT_EQ(g_ddraw_fullscreen, 1);
  kvCScreen screen;
  screen.Create(dd, win(), 0, 1024, 768);
  ASSERT_NE(screen.GetBackBuffer(), nullptr);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  screen.GetPrimary()->GetSurfaceDesc(&d);
  EXPECT_EQ(d.dwBackBufferCount, 1u);
  EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_FLIP);
}

// Errors are thrown as pointers, so each handler deletes what it catches. The second half passes a
// null interface, which makes the same screen and surface classes work through GDI bitmaps.
TEST_F(DirectDrawTest, WithoutDdrawTheConstructorThrowsAndANullInterfaceDrawsWithTheGdi) {
  platform::set_module_available("ddraw.dll", false);
  try {
    kvCDirectDraw dd(win(), 0);
    FAIL() << "no error";
  } catch (kvCError* e) {
    EXPECT_NE(dynamic_cast<kvCDirectDrawError*>(e), nullptr);
    EXPECT_EQ(e->GetCode(), kDdErrStart);
    delete e;
  }
  kvCScreen screen;
  screen.Create(nullptr, win(), 0, 320, 200);
  ASSERT_NE(screen.GetFallbackBitmap(), nullptr);
  EXPECT_EQ(screen.GetDestRect().left, 0);  // client coordinates without DirectDraw
  kvCSurface pic;
  pic.LoadKeyed(nullptr, "pic.bmp", 0, kKey);
  EXPECT_EQ(pic.GetSurface(), nullptr);
  ASSERT_NE(pic.GetBitmapHandle(), nullptr);
  kvCSurface blue;
  blue.Load(nullptr, "blue.bmp", 0);
  EXPECT_EQ(screen.Blt(&blue, kvCRect(0, 0, 8, 8), POINT{0, 0}, 16), DD_OK);
  // The blue square goes down first and the keyed picture over it: (3, 3) falls in the keyed half
  // and stays blue, (30, 3) is red.
  EXPECT_EQ(screen.Blt(&pic, kvCRect(0, 0, 48, 32), POINT{0, 0}, 17), DD_OK);
  HDC dc = screen.GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 3, 3) & 0xFFFFFF, kBlue);  // keyed part kept the blue
  EXPECT_EQ(GetPixel(dc, 30, 3) & 0xFFFFFF, kRed);
  screen.ReleaseDC(dc);
  screen.Present();
  // The destination rectangle is now relative to the client area, yet the picture still reaches
  // the same desktop position.
  EXPECT_EQ(screen_at(100 + 30, 50 + 3), kRed565);
  // A blank surface without DirectDraw has no bitmap and blits nothing.
  kvCSurface blank;
  blank.Create(nullptr, 0, 16, 16);
  EXPECT_EQ(blank.GetBitmapHandle(), nullptr);
  EXPECT_EQ(screen.Blt(&blank, kvCRect(0, 0, 16, 16), POINT{0, 0}, 16), DD_OK);
}

TEST_F(DirectDrawTest, AVideoMemoryBackBufferThatFailsIsMadeInSystemMemory) {
  kvCDirectDraw dd(win(), 0);
  platform::ddraw_set_video_memory_full(true);
  kvCScreen screen;
  screen.Create(dd, win(), 0, 320, 200);
  EXPECT_TRUE(screen.BackInSystemMemory());
  ASSERT_NE(screen.GetBackBuffer(), nullptr);
  // Surfaces that cannot be made at all throw their codes.
  platform::ddraw_fail_next(platform::DdOp::CreateSurface, DDERR_OUTOFMEMORY, 2);
  // Load makes two tries at a surface. Two armed failures use up both and it throws; with one
  // armed, the second try succeeds, and on the same object, so a failed Load leaves it usable.
  kvCSurface pic;
  try {
    pic.Load(dd, "pic.bmp", 0);
    FAIL() << "no error";
  } catch (kvCError* e) {
    EXPECT_EQ(e->GetCode(), kDdErrSurface);
    delete e;
  }
  platform::ddraw_fail_next(platform::DdOp::CreateSurface, DDERR_OUTOFMEMORY, 1);
  pic.Load(dd, "pic.bmp", 0);  // the second try succeeds
  EXPECT_NE(pic.GetSurface(), nullptr);
  kvCScreen second;
  // A failure while the screen is being set up is reported with the screen's code, not the
  // surface's.
  platform::ddraw_fail_next(platform::DdOp::CreateClipper, DDERR_OUTOFMEMORY, 1);
  try {
    second.Create(dd, win(), 0, 320, 200);
    FAIL() << "no error";
  } catch (kvCError* e) {
    EXPECT_EQ(e->GetCode(), kDdErrScreen);
    delete e;
  }
}

// The retry loop under each result a driver gives.
TEST_F(DirectDrawTest, RetryLoopOutcomes) {
  kvCDirectDraw dd(win(), 0);
  kvCScreen screen;
  screen.Create(dd, win(), 0, 320, 200);
  kvCSurface pic;
  pic.Load(dd, "pic.bmp", 0);
  const kvCRect r(0, 0, 48, 32);
  using platform::DdOp;

  // One row per driver result. A times of -1 keeps the fault armed for good, and a calls of -1
  // means that no exact count is fixed, only that the loop tried more than ten times. The result
  // is compared only where nothing is thrown. Five "still drawing" answers take six calls: five
  // refused and one that succeeds.
  struct Case {
    const char* what;
    HRESULT injected;
    int times;
    HRESULT result;  // returned, or
    int thrown;      // the code thrown (-1: none)
    int calls;       // BltFast calls made
  } cases[] = {
      {"busy is skipped for this frame", DDERR_SURFACEBUSY, 1, DDERR_SURFACEBUSY, -1, 1},
      {"still drawing is repeated", DDERR_WASSTILLDRAWING, 5, DD_OK, -1, 6},
      {"lost is restored and repeated", DDERR_SURFACELOST, 1, DD_OK, -1, 2},
      {"other errors throw code 7", DDERR_GENERIC, 1, DD_OK, kDdErrCall, 1},
      {"still drawing for ever gives up with code 7", DDERR_WASSTILLDRAWING, -1, DD_OK, kDdErrCall, -1},
      {"lost for ever gives up with code 8", DDERR_SURFACELOST, -1, DD_OK, kDdErrRestoreScreen, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fault armed for good would carry over into the next row, and the call counts would add up
    // across rows, so both are cleared before arming.
    platform::ddraw_clear_faults();
    platform::ddraw_clear_counts();
    platform::ddraw_fail_next(DdOp::BltFast, c.injected, c.times);
    int thrown = -1;
    HRESULT hr = DD_OK;
    try {
      hr = screen.Blt(&pic, r, POINT{0, 0}, 16);
    } catch (kvCError* e) {
      thrown = e->GetCode();
      delete e;
    }
    EXPECT_EQ(thrown, c.thrown);
    if (c.thrown < 0) {
      EXPECT_EQ(hr, c.result);
    }
    if (c.calls >= 0) {
      EXPECT_EQ(platform::ddraw_call_count(DdOp::BltFast), c.calls);
    } else {
      EXPECT_GT(platform::ddraw_call_count(DdOp::BltFast), 10);
    }
  }
  // The last row leaves its endless fault armed; it has to go before the restore is tested by
  // itself.
  platform::ddraw_clear_faults();
  // A restore that fails is code 8 for the screen.
  platform::ddraw_lose_surfaces();
  platform::ddraw_fail_next(DdOp::Restore, DDERR_GENERIC, 1);
  try {
    screen.Blt(&pic, r, POINT{0, 0}, 16);
    FAIL() << "no error";
  } catch (kvCError* e) {
    EXPECT_EQ(e->GetCode(), kDdErrRestoreScreen);
    delete e;
  }
  // A device context that cannot be had is null, not an error.
  platform::ddraw_fail_next(DdOp::GetDC, DDERR_SURFACEBUSY, 1);
  EXPECT_EQ(screen.GetDC(), nullptr);
}

// The colour changes at x 320 and y 150, and the pixels read lie at the picture's corners and
// right beside those borders, so a row or column out of place between two reads would show.
TEST_F(DirectDrawTest, ALargePictureIsDecodedIntoItsSurfaceAndACutOneLeavesNone) {
  // More rows than one read of the file takes: each quarter keeps its colour.
  auto quarter = [](int x, int y) { return RGB(y < 150 ? 255 : 0, 0, x < 320 ? 255 : 0); };
  prog_.write("big.bmp", ctlfix::bmp24(640, 300, quarter));
  kvCDirectDraw dd(win(), 0);
  kvCSurface pic;
  pic.Load(dd, "big.bmp", 0);
  POINT size{};
  pic.GetSize(&size);
  EXPECT_EQ(size.x, 640);
  EXPECT_EQ(size.y, 300);
  ASSERT_NE(pic.GetSurface(), nullptr);
  EXPECT_EQ(pixel(pic.GetSurface(), 0, 0), 0xF81F);
  EXPECT_EQ(pixel(pic.GetSurface(), 639, 149), kRed565);
  EXPECT_EQ(pixel(pic.GetSurface(), 319, 150), kBlue565);
  EXPECT_EQ(pixel(pic.GetSurface(), 639, 299), 0x0000);
  // Counted with the whole picture loaded, so that the failed load below must bring the number
  // back to exactly this.
  const int live = platform::ddraw_live_surfaces();
  const std::string whole = ctlfix::bmp24(640, 300, quarter);
  // 100 bytes is less than one row of 640 * 3 = 1920 bytes, so the file breaks off only near the
  // end of its pixels.
  prog_.write("cut.bmp", whole.substr(0, whole.size() - 100));
  kvCSurface cut;
  try {
    cut.Load(dd, "cut.bmp", 0);
    // ADD_FAILURE lets the test go on to the surface checks below, where FAIL would return at
    // once.
    ADD_FAILURE() << "no error";
  } catch (kvCBitmapError* e) {
    EXPECT_EQ(e->GetCode(), kvCBitmapError::kCreate);
    delete e;
  }
  EXPECT_EQ(cut.GetSurface(), nullptr);
  EXPECT_EQ(platform::ddraw_live_surfaces(), live);
}

// Restoring a lost surface gives back its memory but not its contents, so the red pixel after the
// blit shows that the picture was read from its file again.
TEST_F(DirectDrawTest, ALostPictureIsRestoredAndReloadedFromItsFile) {
  kvCDirectDraw dd(win(), 0);
  kvCScreen screen;
  screen.Create(dd, win(), 0, 320, 200);
  kvCSurface pic;
  pic.LoadKeyed(dd, "pic.bmp", 0, kKey);
  platform::ddraw_lose_surfaces();
  EXPECT_EQ(pic.GetSurface()->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(pixel(pic.GetSurface(), 30, 5), 0xDEAD);  // locked out while lost
  EXPECT_EQ(screen.Blt(&pic, kvCRect(0, 0, 48, 32), POINT{0, 0}, 17), DD_OK);
  EXPECT_EQ(pic.GetSurface()->IsLost(), DD_OK);
  EXPECT_EQ(pixel(pic.GetSurface(), 30, 5), kRed565);
  EXPECT_EQ(pixel(screen.GetBackBuffer(), 30, 5), kRed565);
  // Surface onto surface: the destination is restored as well.
  kvCSurface canvas;
  canvas.Create(dd, 0, 64, 64);
  // Loses both surfaces again, so this one blit has to recover its source and its destination.
  // Source (30, 5) then arrives at (34, 9).
  platform::ddraw_lose_surfaces();
  EXPECT_EQ(canvas.Blt(&pic, kvCRect(0, 0, 48, 32), POINT{4, 4}, 16), DD_OK);
  EXPECT_EQ(pixel(canvas.GetSurface(), 4 + 30, 4 + 5), kRed565);
}

// MatchColour finds the surface's value for a colour by way of its first pixel. Passing -1 only
// reads that pixel, and the 0 it returns shows that the blue was taken out again. A failed lock
// gives -1 as a DWORD.
TEST_F(DirectDrawTest, MatchColourReadsOnePixelAndPutsItBack) {
  kvCDirectDraw dd(win(), 0);
  kvCSurface one;
  one.Create(dd, 0, 1, 1);  // one pixel: nothing past it may be read
  EXPECT_EQ(kvCSurface::MatchColour(one.GetSurface(), kBlue), 0x001Fu);
  EXPECT_EQ(kvCSurface::MatchColour(one.GetSurface(), static_cast<COLORREF>(-1)), 0u);  // old pixel back
  platform::ddraw_fail_next(platform::DdOp::Lock, DDERR_GENERIC, 1);
  EXPECT_EQ(kvCSurface::MatchColour(one.GetSurface(), kBlue), static_cast<DWORD>(-1));
  // A key that cannot be set is code 7.
  kvCSurface pic;
  platform::ddraw_fail_next(platform::DdOp::SetColorKey, DDERR_GENERIC, 1);
  try {
    pic.LoadKeyed(dd, "pic.bmp", 0, kKey);
    FAIL() << "no error";
  } catch (kvCError* e) {
    EXPECT_EQ(e->GetCode(), kDdErrCall);
    delete e;
  }
}

// Calls the facade's interfaces directly, without the wrapper classes, and checks the error code
// for each misuse. One surface description is reused throughout, so every step changes only the
// fields it needs.
TEST_F(DirectDrawTest, FacadeChecksItsCalls) {
  void* p = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr), DD_OK);
  auto* dd = static_cast<IDirectDraw7*>(p);
  GUID other{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  void* q = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &q, other, nullptr), DDERR_NOINTERFACE);
  EXPECT_EQ(dd->SetCooperativeLevel(hwnd_, DDSCL_NORMAL), DD_OK);
  // The mode can be changed only at the exclusive cooperative level, and the line above asked for
  // the normal one.
  EXPECT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);

  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* primary = nullptr;
  IDirectDrawSurface7* second = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), DD_OK);
  EXPECT_EQ(dd->CreateSurface(&d, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.dwWidth = 0;
  d.dwHeight = 10;
  EXPECT_EQ(dd->CreateSurface(&d, &second, nullptr), DDERR_INVALIDPARAMS);
  // The height of 10 is still set from the refused call, so the surface is 10 x 10. The fill check
  // at (9, 9) and the rectangle 11 wide below depend on that size.
  d.dwWidth = 10;
  ASSERT_EQ(dd->CreateSurface(&d, &second, nullptr), DD_OK);

  // A surface with its device context out refuses blits and locks.
  HDC dc = nullptr;
  ASSERT_EQ(second->GetDC(&dc), DD_OK);
  HDC dc2 = nullptr;
  EXPECT_EQ(second->GetDC(&dc2), DDERR_DCALREADYCREATED);
  // The wait flag does not help here: the call returns busy at once, because the device context is
  // held by this same test.
  EXPECT_EQ(primary->BltFast(0, 0, second, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
  DDSURFACEDESC2 l{};
  l.dwSize = sizeof l;
  EXPECT_EQ(second->Lock(nullptr, &l, 0, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(second->ReleaseDC(dc), DD_OK);
  EXPECT_EQ(second->ReleaseDC(dc), DDERR_NODC);
  // A keyed blit needs a key; a colour fill needs its block.
  EXPECT_EQ(second->BltFast(0, 0, second, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
  DDBLTFX fx{};
  fx.dwSize = sizeof fx;
  fx.dwFillColor = kBlue565;
  EXPECT_EQ(second->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  EXPECT_EQ(pixel(second, 9, 9), kBlue565);
  RECT bad{0, 0, 11, 10};
  EXPECT_EQ(primary->Blt(nullptr, second, &bad, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  // pixel() has already closed its own lock, so none is open at this point.
  EXPECT_EQ(second->Unlock(nullptr), DDERR_NOTLOCKED);

  const int before = platform::ddraw_live_surfaces();
  second->Release();
  primary->Release();
  EXPECT_EQ(platform::ddraw_live_surfaces(), before - 2);
  // With only the caps flag set, the width and height left over from the off-screen surface are
  // not taken into account.
  d.dwFlags = DDSD_CAPS;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), DD_OK);  // a new primary once the old one is gone
  primary->Release();
  dd->Release();
}

}  // namespace
