// Control objects on a window's child items: binding, keyboard and focus
// handling, the edit's character filter, the number edit, and the bitmap
// button's frames per state.

#include <gtest/gtest.h>

#include <string>

#include "ctl_fixtures.h"
#include "kv_control.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "support/temp_program.h"

namespace {

// All the colours here differ from each other, so counting the pixels of one colour tells which
// frame was drawn and how much background is left.
constexpr COLORREF kBg = RGB(0, 0, 0);
constexpr COLORREF kNormalC = RGB(255, 0, 0);
constexpr COLORREF kFocusC = RGB(0, 255, 0);
constexpr COLORREF kPressedC = RGB(0, 0, 255);
constexpr COLORREF kDisabledC = RGB(255, 255, 255);
// Fills the first column of each frame, which makes a cut that is off by one column visible.
constexpr COLORREF kMarker = RGB(255, 255, 0);
// Fills the spare columns after the fourth frame, which belong to no frame.
constexpr COLORREF kTail = RGB(255, 0, 255);

// A plain window to hold the control items. Style and size are set in the constructor because
// Create is called later, in SetUp. At 300 wide it has room for two items of 100, the second at x
// = 120.
class Parent : public kvCWindow {
 public:
  Parent() : kvCWindow("KvCtlParent", nullptr, 0) {
    style_ = WS_POPUP | WS_VISIBLE;
    x_ = y_ = 0;
    width_ = 300;
    height_ = 200;
  }
};

// Shared by all CountingButton objects, so a test sets it to 0 before the drawing it wants to
// count.
int g_draws = 0;
class CountingButton : public kvCBitmapButton {
 public:
  using kvCBitmapButton::kvCBitmapButton;
  // Counts the call, then draws as usual.
  void OnDrawItem(DRAWITEMSTRUCT* item) override {
    ++g_draws;
    kvCBitmapButton::OnDrawItem(item);
  }
};

class KvControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless platform must be in place before the parent window is created below.
    platform::install_headless();
    platform::clear_dialog_responders();
    // Failures left by earlier tests are dropped, so that TearDown judges this test alone.
    platform::dialog_failures_clear();
    // The control windows the objects sit on are the layer's standard
    // classes, there from the first class lookup; these tests make the
    // items by hand.
    ASSERT_TRUE(parent_.Create());
  }
  void TearDown() override {
    // Destroying the parent destroys its items, and the control objects bound to them delete
    // themselves. That is why the tests create controls with `new` and never delete them.
    parent_.Destroy();
    // Checked after Destroy, so that a dialog failure while the windows close counts as well.
    EXPECT_TRUE(platform::dialog_failures().empty());
    platform::clear_dialog_responders();
  }
  // Makes an item by hand. For a child window the menu parameter carries the control id, and the
  // control objects find their item by that id, so call this before constructing the object.
  HWND child(const char* cls, int id, DWORD style, int x = 0) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, 0, 100, 20, parent_.GetHwnd(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // 4 frames of 100 x 6 plus 2 spare columns: each frame's first column is
  // the marker, the rest its own colour.
  std::string write_strip(int width) {
    // Indexed by x / 100: column 250 gives 2, the pressed colour, while column 200 is a marker.
    // Columns from 400 on are handled first, because 400 / 100 = 4 would read past the array.
    const COLORREF order[4] = {kNormalC, kFocusC, kPressedC, kDisabledC};
    prog_.write("bmp/button/b.bmp", ctlfix::bmp24(width, 6, [&](int x, int) {
      if (x >= 400) return kTail;
      return x % 100 == 0 ? kMarker : order[x / 100];
    }));
    return prog_.dir() + "bmp/button/b.bmp";
  }
  testsupport::TempProgram prog_;
  Parent parent_;
};

TEST_F(KvControlTest, ControlsBindToTheParentsItemAndDeleteThemselves) {
  HWND item = child("Button", 10, BS_OWNERDRAW);
  // The constructor already binds the object to the item, so the item has to exist by now.
  auto* button = new kvCBitmapButton(&parent_, 10, 0x1000B);
  EXPECT_EQ(button->GetHwnd(), item);
  EXPECT_EQ(kvCWindow::FromHandle(item), button);
  // Attaching again while bound still reports success.
  EXPECT_EQ(button->AttachToItem(), 1);
  EXPECT_EQ(button->GetStyle(), static_cast<DWORD>(0x1000B | WS_CHILD | WS_VISIBLE));
  // No item of that id: the object stays unbound.
  kvCButton unbound(&parent_, 99);
  // This object sits on the stack, which works only because it has no window: nothing else will
  // delete it.
  EXPECT_EQ(unbound.GetHwnd(), nullptr);
  EXPECT_EQ(unbound.AttachToItem(), 0);
  // Destroying the window deletes the object with its frames (the leak
  // checker of the sanitizer build sees the rest).
  button->SetBitmap(write_strip(400).c_str());
  // `button` is deleted by this call and must not be used afterwards; only the handle is looked up
  // below.
  DestroyWindow(item);
  EXPECT_EQ(kvCWindow::FromHandle(item), nullptr);
}

TEST_F(KvControlTest, StripIsCutIntoFourFrames) {
  // 400 divides evenly into four frames of 100. With 402 the two columns left over must not widen
  // or shift a frame.
  for (int width : {400, 402}) {
    child("Button", 11, BS_OWNERDRAW);
    auto* b = new kvCBitmapButton(&parent_, 11, 0x1000B);
    b->SetBitmap(write_strip(width).c_str());
    EXPECT_EQ(b->GetFrameRect().Width(), 100) << width;
    EXPECT_EQ(b->GetFrameRect().Height(), 6);
    const struct {
      int frame;
      COLORREF colour;
    } frames[] = {{kvCBitmapButton::kNormal, kNormalC},
                  {kvCBitmapButton::kFocus, kFocusC},
                  {kvCBitmapButton::kPressed, kPressedC},
                  {kvCBitmapButton::kDisabled, kDisabledC}};
    // The pixel checks below read from the strip, so there is no point in going on without it.
    ASSERT_NE(b->GetStrip(), nullptr);
    for (const auto& f : frames) {
      const kvCRect r = b->GetFrameRect(f.frame);
      EXPECT_EQ(r.Width(), 100);
      // The first column must be the marker and column 99 the frame's own colour. A cut one column
      // too far right would show the frame colour here and the next marker or a spare column
      // there.
      EXPECT_EQ(ctlfix::pixel_of(b->GetStrip(), r.left, 0), kMarker) << width << " " << f.frame;
      EXPECT_EQ(ctlfix::pixel_of(b->GetStrip(), r.left + 99, 5), f.colour) << width << " " << f.frame;
    }
    // Removes item 11, and the object with it, so that the next width can use the same id.
    b->Destroy();
  }
}

// Builds the request that an owner-drawn button's parent normally receives from the system. The
// rectangle is 100 x 6, the same size as a frame, so pixel counts can be compared directly.
DRAWITEMSTRUCT item_for(HDC dc, UINT state) {
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_BUTTON;
  d.itemState = state;
  d.hDC = dc;
  d.rcItem = RECT{0, 0, 100, 6};
  return d;
}

TEST_F(KvControlTest, FourFrameButtonDrawsTheFrameOfItsState) {
  child("Button", 12, BS_OWNERDRAW);
  auto* b = new kvCBitmapButton(&parent_, 12, 0x1000B);
  b->SetBitmap(write_strip(402).c_str());
  // `state` is the item state from the system, while `pressed` is the flag set on the object by
  // SetPressed.
  struct Case {
    UINT state;
    BYTE pressed;
    COLORREF colour;
  };
  // The order of precedence is the pressed flag, then disabled, then selected, then focus, then
  // normal.
  const Case cases[] = {
      {0, 0, kNormalC},
      {ODS_FOCUS, 0, kFocusC},
      {ODS_SELECTED, 0, kPressedC},
      {ODS_SELECTED | ODS_FOCUS, 0, kPressedC},
      {ODS_DISABLED, 0, kDisabledC},
      {ODS_DISABLED | ODS_FOCUS, 0, kDisabledC},  // disabled wins over focus
      {0, 1, kPressedC},                          // chosen by the dialog
      {ODS_DISABLED, 1, kPressedC},
  };
  for (const auto& c : cases) {
    b->SetPressed(c.pressed);
    // A new canvas for each case, so that pixels of the previous one are not counted.
    ctlfix::Canvas canvas(110, 10, kBg);
    DRAWITEMSTRUCT d = item_for(canvas.dc(), c.state);
    b->OnDrawItem(&d);
    EXPECT_EQ(canvas.at(0, 0), kMarker) << c.state << " " << int(c.pressed);
    EXPECT_EQ(canvas.count(kMarker), 6);
    // A frame has 6 marker pixels and 99 * 6 = 594 of its own colour. With the 500 background
    // pixels checked next, that accounts for all 1100, so nothing else was drawn.
    EXPECT_EQ(canvas.count(c.colour), 99 * 6) << c.state << " " << int(c.pressed);
    EXPECT_EQ(canvas.count(kBg), 110 * 10 - 600);
  }
  // Without its disabled frame's use, a disabled button shows the normal one.
  b->SetPressed(0);
  b->SetNoDisabledFrame(1);
  ctlfix::Canvas canvas(110, 10, kBg);
  DRAWITEMSTRUCT d = item_for(canvas.dc(), ODS_DISABLED);
  b->OnDrawItem(&d);
  EXPECT_EQ(canvas.count(kNormalC), 99 * 6);
}

TEST_F(KvControlTest, OwnerDrawReachesTheButtonThroughItsParent) {
  HWND h = child("Button", 13, BS_OWNERDRAW);
  auto* b = new CountingButton(&parent_, 13, 0x1000B);
  b->SetBitmap(write_strip(400).c_str());
  // Reset only now, so that drawing caused by creating the button or setting its bitmap is not
  // counted.
  g_draws = 0;
  InvalidateRect(h, nullptr, TRUE);
  // Paints at once instead of waiting for a message loop. The system sends the draw request to the
  // parent window, which has to pass it on to the button object.
  UpdateWindow(h);
  EXPECT_EQ(g_draws, 1);
}

TEST_F(KvControlTest, AStripThatFailsToLoadIsReportedAndOnlyTheEdgeIsDrawn) {
  child("Button", 14, BS_OWNERDRAW);
  auto* b = new kvCBitmapButton(&parent_, 14, 0x1000B);
  const std::string missing = prog_.dir() + "bmp/button/none.bmp";
  // The box appears inside SetBitmap, so its answer must be registered beforehand. No responder
  // left afterwards proves that the box was shown.
  platform::add_dialog_responder(platform::respond_box(missing, IDOK));
  b->SetBitmap(missing.c_str());
  EXPECT_EQ(platform::dialog_responders_left(), 0u);
  EXPECT_EQ(b->GetStrip(), nullptr);

  const UINT states[] = {0, ODS_FOCUS, ODS_SELECTED};
  for (UINT state : states) {
    ctlfix::Canvas got(110, 10, kBg);
    DRAWITEMSTRUCT d = item_for(got.dc(), state);
    b->OnDrawItem(&d);
    ctlfix::Canvas want(110, 10, kBg);
    RECT r{0, 0, 100, 6};
    // The expected picture is drawn with the system call itself and compared pixel by pixel:
    // sunken when selected, raised otherwise.
    DrawEdge(want.dc(), &r, state == ODS_SELECTED ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    EXPECT_EQ(got.diff(want), 0) << state;
    // Makes sure that the button's inside was left alone and not filled.
    EXPECT_GT(got.count(kBg), 0);
  }
  ctlfix::Canvas disabled(110, 10, kBg);
  DRAWITEMSTRUCT d = item_for(disabled.dc(), ODS_DISABLED);
  b->OnDrawItem(&d);
  // A disabled button without a strip draws nothing at all, not even the edge: all 1100 pixels
  // stay background.
  EXPECT_EQ(disabled.count(kBg), 110 * 10);
}

TEST_F(KvControlTest, EditFiltersTypedCharacters) {
  HWND h = child("Edit", 20, 0);
  auto* edit = new kvCNumEdit(&parent_, 20);
  SetWindowTextA(h, "12");
  SendMessageA(h, EM_SETSEL, 2, 2);  // new text leaves the caret at its start
  struct Step {
    WPARAM ch;
    const char* after;
  };
  // The steps build on each other. Letters and spaces are dropped; digits, '.' and '-' pass, even
  // in places where they make no valid number, because the filter looks at single characters.
  // Backspace (8) must pass too, and here removes the '-'.
  const Step steps[] = {{'a', "12"}, {'5', "125"}, {'.', "125."}, {'-', "125.-"}, {8, "125."}, {' ', "125."}};
  for (const auto& s : steps) {
    SendMessageA(h, WM_CHAR, s.ch, 0);
    EXPECT_EQ(edit->GetText(), s.after) << static_cast<int>(s.ch);
  }
  HWND h2 = child("Edit", 21, 0, 120);
  auto* plain = new kvCEdit(&parent_, 21);
  // The plain edit blocks only the characters it is given, so 'y' gets through.
  plain->SetForbiddenChars("x");
  SendMessageA(h2, WM_CHAR, 'x', 0);
  SendMessageA(h2, WM_CHAR, 'y', 0);
  EXPECT_EQ(plain->GetText(), "y");
}

TEST_F(KvControlTest, NumberEditKeepsTheSignOfSmallNegativeValues) {
  child("Edit", 22, 0);
  auto* edit = new kvCNumEdit(&parent_, 22);
  // The scale sets the number of decimals: 100 gives two, 1000 gives three, and 1 gives no point
  // at all. For -5 / 100 the whole part is 0, which has no sign, so the minus must be written
  // separately.
  const struct {
    int value, scale;
    const char* text;
  } cases[] = {{-5, 100, "-0.05"}, {1234, 100, "12.34"}, {-1234, 1000, "-1.234"}, {7, 1, "7"}};
  for (const auto& c : cases) {
    edit->SetValue(c.value, c.scale);
    EXPECT_EQ(edit->GetText(), c.text);
    // Reading back with the same scale must return the exact integer, for example "12.34" with 100
    // gives 1234.
    EXPECT_EQ(edit->GetValue(c.scale), c.value) << c.text;
  }
}

// Takes one message of exactly this kind from the window's queue without waiting, and returns
// false if there is none. It finds posted messages only, not sent ones.
bool take_posted(HWND to, UINT msg, MSG* out) { return PeekMessageA(out, to, msg, msg, PM_REMOVE) != 0; }

TEST_F(KvControlTest, KeysMoveTheFocusBetweenLinkedControls) {
  HWND ha = child("Button", 30, 0);
  HWND hb = child("Button", 31, 0, 120);
  auto* a = new kvCButton(&parent_, 30);
  auto* b = new kvCButton(&parent_, 31);
  // The links work in one direction each, so both are set: Tab and Down follow the next link, Up
  // the previous one.
  a->SetNextControl(b);
  b->SetPrevControl(a);
  SetFocus(ha);
  SendMessageA(ha, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(GetFocus(), hb);
  SendMessageA(hb, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(GetFocus(), ha);
  SendMessageA(ha, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetFocus(), hb);

  // No next control: Tab goes on to the control, and with key notification
  // the parent hears of it.
  MSG msg;
  b->SetKeyNotify(1);
  // 0x55 is an arbitrary lParam that has to arrive unchanged in the notification.
  SendMessageA(hb, WM_KEYDOWN, VK_TAB, 0x55);
  EXPECT_EQ(GetFocus(), hb);
  ASSERT_TRUE(take_posted(parent_.GetHwnd(), kCtlNotifyKey, &msg));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_TAB));
  EXPECT_EQ(msg.lParam, 0x55);

  // Escape notification only when key notification is off.
  b->SetKeyNotify(0);
  b->SetEscapeNotify(1);
  SendMessageA(hb, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(take_posted(parent_.GetHwnd(), kCtlNotifyEscape, &msg));
  SendMessageA(hb, WM_KEYDOWN, 'A', 0);
  // The earlier notification was removed from the queue, so one found here would come from the 'A'
  // key.
  EXPECT_FALSE(take_posted(parent_.GetHwnd(), kCtlNotifyEscape, &msg));

  // Enter clicks the control itself.
  b->SetEnterClicks(1);
  SendMessageA(hb, WM_KEYDOWN, VK_RETURN, 0);
  // The click is posted and not sent, so it waits in the button's own queue and is removed here
  // without being carried out.
  EXPECT_TRUE(take_posted(hb, BM_CLICK, &msg));

  // Focus notifications carry the control object.
  b->SetFocusNotify(1);
  // `b` has the focus at this point, so moving it to the other button makes `b` report the loss.
  SetFocus(ha);
  ASSERT_TRUE(take_posted(parent_.GetHwnd(), kCtlNotifyKillFocus, &msg));
  EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(b));
}

TEST_F(KvControlTest, FocusFollowsTheMouseWhenAsked) {
  HWND ha = child("Button", 40, 0);
  HWND hb = child("Button", 41, 0, 120);
  // No pointer is kept; the object is deleted together with its window.
  new kvCButton(&parent_, 40);
  auto* b = new kvCButton(&parent_, 41);
  SetFocus(ha);
  SendMessageA(hb, WM_MOUSEMOVE, 0, 0);
  // Without the option a mouse move leaves the focus where it was.
  EXPECT_EQ(GetFocus(), ha);
  b->SetMouseFocus(1);
  SendMessageA(hb, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(GetFocus(), hb);
  MSG msg;
  SendMessageA(hb, WM_CAPTURECHANGED, 0, 0);
  ASSERT_TRUE(take_posted(hb, WM_KILLFOCUS, &msg));
  // Losing the capture posts a focus loss to the control itself. Its wParam holds the control
  // object, not the window handle that the system's own WM_KILLFOCUS carries.
  EXPECT_EQ(msg.wParam, reinterpret_cast<WPARAM>(b));
}

}  // namespace
