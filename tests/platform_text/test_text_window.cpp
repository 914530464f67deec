// Text on a window's device context: the window's place on the screen is the
// context's origin, its visible area the clip, and what is drawn is reported
// to the window manager as changed.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/win32.h"
#include "platform/wm_host.h"

namespace {

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

class TextWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::wm_reset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = plain_proc;
    wc.lpszClassName = "TextWnd";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  void TearDown() override { platform::wm_reset(); }
};

TEST_F(TextWindowTest, DrawsAtTheWindowsPlaceAndMarksItChanged) {
  HWND w = CreateWindowExA(0, "TextWnd", "", WS_POPUP | WS_VISIBLE, 100, 50, 60, 30, nullptr, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(w, nullptr);
  platform::Surface16& screen = platform::screen();
  HDC dc = GetDC(w);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  RECT all{0, 0, 60, 30};
  FillRect(dc, &all, black);
  DeleteObject(black);
  platform::wm_present();
  ASSERT_TRUE(platform::wm_dirty_rect().empty());

  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  // Half of the second character lies outside the window.
  ASSERT_TRUE(TextOutA(dc, 36, 4, "田田", 4));
  ReleaseDC(w, dc);

  // The default font is 16 pixels: 田 has a stroke at (2, 1) of its cell.
  EXPECT_EQ(screen.row(50 + 4 + 1)[100 + 36 + 2], 0xFFFF);
  int outside = 0;
  for (int y = 50; y < 50 + 30; ++y) outside += screen.row(y)[160] == 0xFFFF || screen.row(y)[161] == 0xFFFF;
  EXPECT_EQ(outside, 0);  // nothing past the window's right edge (x = 160)
  const platform::Rect dirty = platform::wm_dirty_rect();
  EXPECT_FALSE(dirty.empty());
  EXPECT_GE(dirty.left, 100 + 36);
  EXPECT_LE(dirty.right, 160);
  EXPECT_GE(dirty.top, 54);
  EXPECT_LE(dirty.bottom, 54 + 16);
  DestroyWindow(w);
}

}  // namespace
