// Rectangle statics: what a paint leaves on the screen, with the control
// partly covered, repainted in part, or subclassed by the program.

#include "ctl_fixture.h"

using namespace ctltest;

namespace {

class StaticTest : public CtlTest {
 protected:
  // Paints the static's client rectangle (screen coordinates, since the host
  // is at the origin) with a colour no system colour has, so that what a
  // repaint rewrites shows.
  void mark(HWND h, std::uint16_t marker) {
    RECT rc;
    GetWindowRect(h, &rc);
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) platform::screen().row(y)[x] = marker;
  }
};

constexpr std::uint16_t kMarker = 0x1234;

int g_erases = 0;
WNDPROC g_static_proc = nullptr;
LRESULT CALLBACK counting_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) ++g_erases;
  return CallWindowProcA(g_static_proc, h, msg, wp, lp);
}

// Each kind fills its whole client area with its colour, but only where it
// shows and only what was invalidated; a sunken one keeps its edge; one the
// program has subclassed still gets WM_ERASEBKGND and paints the same.
TEST_F(StaticTest, RectanglesFillWhatShowsOfTheirUpdateArea) {
  struct Case {
    const char* name;
    DWORD style;
    int colour;
    bool subclassed;
  };
  const Case cases[] = {
      {"black", SS_BLACKRECT, COLOR_WINDOWFRAME, false},
      {"grey", SS_GRAYRECT, COLOR_BTNSHADOW, false},
      {"white", SS_WHITERECT, COLOR_WINDOW, false},
      {"white, sunken", SS_WHITERECT | SS_SUNKEN, COLOR_WINDOW, false},
      {"white, subclassed", SS_WHITERECT, COLOR_WINDOW, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND s = child("Static", 1, c.style, 40, 30, 100, 80);
    ASSERT_NE(s, nullptr);
    if (c.subclassed)
      g_static_proc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(s, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&counting_proc)));
    // A window over its right-hand part.
    HWND over = CreateWindowExA(0, "CtlTestHost", "", WS_POPUP | WS_VISIBLE, 110, 10, 100, 60, host_, nullptr,
                                nullptr, nullptr);
    pump();
    g_erases = 0;
    mark(s, kMarker);
    InvalidateRect(s, nullptr, TRUE);
    pump();
    const bool sunken = (c.style & SS_SUNKEN) != 0;
    // Inside the edge a sunken one has; its top-left corner is the edge's.
    EXPECT_EQ(pixel(45, 100), sys(c.colour));
    EXPECT_EQ(pixel(105, 35), sys(c.colour));
    EXPECT_EQ(pixel(130, 100), sys(c.colour));
    EXPECT_EQ(pixel(40, 30), sys(sunken ? COLOR_BTNSHADOW : c.colour));
    // Under the window above, the static drew nothing.
    EXPECT_EQ(pixel(115, 35), kMarker);
    EXPECT_EQ(pixel(139, 69), kMarker);
    if (c.subclassed) {
      EXPECT_EQ(g_erases, 1);
    }

    // Part of it again: only that part is painted.
    mark(s, kMarker);
    RECT part{10, 40, 50, 60};
    InvalidateRect(s, &part, TRUE);
    pump();
    EXPECT_EQ(pixel(50 + 1, 30 + 41), sys(c.colour));
    EXPECT_EQ(pixel(40 + 49, 30 + 59), sys(c.colour));
    EXPECT_EQ(pixel(40 + 9, 30 + 45), kMarker);
    EXPECT_EQ(pixel(40 + 50, 30 + 45), kMarker);
    EXPECT_EQ(pixel(40 + 20, 30 + 39), kMarker);
    EXPECT_EQ(pixel(40 + 20, 30 + 60), kMarker);
    if (c.subclassed) {
      EXPECT_EQ(g_erases, 2);
    }
    DestroyWindow(over);
    DestroyWindow(s);
    pump();
  }
}

}  // namespace
