// The window manager: queue order, timers, nested loops, subclassing,
// destruction order, focus and capture, hit-testing, painting and the
// composition of the screen. Input comes from a small fake front end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/region.h"
#include "platform/win32.h"
#include "platform/wm_host.h"
#include "support/solid_painter.h"
#include "wm/wm_bridge.h"

using platform::InputEvent;
using platform::Rect;
using platform::Region;

namespace {

class FakeBackend final : public platform::NullBackend {
 public:
  std::deque<InputEvent> events;
  std::vector<std::string> titles;  // every title handed over, in order
  int presents = 0;
  int waits = 0;
  bool minimized = false;
  const char* name() const override { return "fake"; }
  void present(const platform::Surface16&) override { ++presents; }
  bool poll_event(InputEvent& out) override {
    if (events.empty()) return false;
    out = events.front();
    events.pop_front();
    return true;
  }
  void wait_event(std::uint32_t) override { ++waits; }
  void set_title(const char* t) override { titles.emplace_back(t); }
  bool is_minimized() const override { return minimized; }
};

struct Entry {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Entry> g_log;
// Messages a test wants to see in the log; others are not recorded.
std::vector<UINT> g_watch;

bool watched(UINT m) {
  for (UINT w : g_watch)
    if (w == m) return true;
  return false;
}

LRESULT CALLBACK logging_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (watched(m)) g_log.push_back({h, m, wp, lp});
  return DefWindowProcA(h, m, wp, lp);
}

InputEvent mouse(InputEvent::Type t, int x, int y, int button = 0) {
  InputEvent e;
  e.type = t;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

InputEvent key(InputEvent::Type t, int vk, unsigned mods = 0, std::uint16_t ch = 0) {
  InputEvent e;
  e.type = t;
  e.vk = vk;
  e.mods = mods;
  e.ch = ch;
  return e;
}

class WmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::use_virtual_clock(1000, 1);
    auto b = std::make_unique<FakeBackend>();
    fe = b.get();
    platform::set_backend(std::move(b));
    platform::wm_reset();
    g_log.clear();
    g_watch.clear();
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = logging_proc;
    wc.cbWndExtra = 24;
    wc.lpszClassName = "TestWnd";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.style = 0;
    wc.lpszClassName = "PlainWnd";
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
  void TearDown() override {
    platform::wm_reset();
    platform::set_backend(nullptr);
    platform::use_real_clock();
  }

  HWND popup(int x, int y, int w, int h, DWORD extra_style = 0, HWND owner = nullptr, const char* cls = "TestWnd") {
    return CreateWindowExA(0, cls, "t", WS_POPUP | WS_VISIBLE | extra_style, x, y, w, h, owner, nullptr, nullptr,
                           nullptr);
  }
  HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD extra_style = 0) {
    return CreateWindowExA(0, "TestWnd", "", WS_CHILD | WS_VISIBLE | extra_style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // Dispatches everything queued (paint included) without waiting.
  void drain() {
    MSG m;
    for (int guard = 0; guard < 10000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  std::vector<Entry> log_of(UINT m) {
    std::vector<Entry> out;
    for (const Entry& e : g_log)
      if (e.msg == m) out.push_back(e);
    return out;
  }

  FakeBackend* fe = nullptr;
};

// ---- regions ------------------------------------------------------------------

TEST(Region, OperationsKeepDisjointRectanglesAndTheRightPixels) {
  struct Case {
    const char* what;
    Region (*make)();
    long long area;
    std::vector<std::pair<int, int>> inside, outside;
  };
  const Case cases[] = {
      {"union of overlapping", [] { Region r(Rect(0, 0, 10, 10)); r.unite(Rect(5, 5, 15, 15)); return r; }, 175,
       {{0, 0}, {14, 14}, {9, 12}}, {{12, 2}, {2, 12}, {15, 15}}},
      {"hole punched", [] { Region r(Rect(0, 0, 10, 10)); r.subtract(Rect(3, 3, 6, 6)); return r; }, 91,
       {{0, 0}, {9, 9}, {2, 4}, {6, 4}}, {{3, 3}, {5, 5}}},
      {"intersection", [] { Region r(Rect(0, 0, 10, 10)); r.unite(Rect(20, 0, 30, 10)); r.intersect(Rect(5, 5, 25, 8)); return r; },
       5 * 3 + 5 * 3, {{5, 5}, {24, 7}}, {{10, 5}, {4, 5}, {5, 8}}},
      {"region by a region of the same rectangles", [] {
         Region r(Rect(0, 0, 10, 10));
         r.unite(Rect(20, 0, 30, 10));
         const Region same = r;
         r.intersect(same);
         return r;
       }, 200, {{0, 0}, {29, 9}}, {{10, 5}, {15, 5}}},
      {"region by a region of as many other rectangles", [] {
         Region r(Rect(0, 0, 10, 10));
         r.unite(Rect(20, 0, 30, 10));
         Region other(Rect(5, 0, 10, 10));
         other.unite(Rect(20, 0, 25, 10));
         r.intersect(other);
         return r;
       }, 100, {{5, 0}, {24, 9}}, {{4, 5}, {25, 5}}},
      {"region minus region", [] {
         Region r(Rect(0, 0, 4, 4));
         Region cut(Rect(0, 0, 2, 2));
         cut.unite(Rect(2, 2, 4, 4));
         r.subtract(cut);
         return r;
       }, 8, {{3, 0}, {0, 3}}, {{0, 0}, {3, 3}}},
      {"offset", [] { Region r(Rect(0, 0, 2, 2)); r.offset(10, 20); return r; }, 4, {{10, 20}, {11, 21}}, {{0, 0}}},
      {"empty rectangles ignored", [] { Region r(Rect(5, 5, 5, 9)); r.unite(Rect(0, 0, -1, 3)); return r; }, 0, {}, {{5, 5}}},
  };
  for (const Case& c : cases) {
    Region r = c.make();
    EXPECT_EQ(r.area(), c.area) << c.what;
    for (auto [x, y] : c.inside) EXPECT_TRUE(r.contains(x, y)) << c.what << " " << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_FALSE(r.contains(x, y)) << c.what << " " << x << "," << y;
    // Disjoint: the rectangles' areas add up to the region's pixels.
    const auto& rs = r.rects();
    for (std::size_t i = 0; i < rs.size(); ++i)
      for (std::size_t j = i + 1; j < rs.size(); ++j) EXPECT_TRUE(rs[i].intersect(rs[j]).empty()) << c.what;
  }
  Region a(Rect(0, 0, 10, 10));
  Region b(Rect(0, 0, 10, 5));
  b.unite(Rect(0, 5, 10, 10));
  EXPECT_TRUE(a.same_pixels(b));
  EXPECT_EQ(a.bounds(), Rect(0, 0, 10, 10));
}

// ---- the queue -------------------------------------------------------------------

TEST_F(WmTest, RetrievalTakesPostedThenInputThenPaintThenTimers) {
  HWND w = popup(100, 100, 200, 100);
  ASSERT_TRUE(w);
  ASSERT_TRUE(SetTimer(w, 7, 10, nullptr));
  platform::clock_advance(50);
  PostMessageA(w, WM_USER + 5, 1, 2);
  fe->events.push_back(mouse(InputEvent::Type::MouseMove, 150, 150));
  std::vector<UINT> order;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(m.message);
    DispatchMessageA(&m);
    if (m.message == WM_TIMER) break;
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 5, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
  // Nothing is left until the timer comes due again.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WmTest, TimersCoalesceAndFireOnlyWhenDue) {
  HWND w = popup(0, 0, 50, 50);
  drain();
  ASSERT_EQ(SetTimer(w, 3, 100, nullptr), 3u);
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  platform::clock_advance(1000);  // ten periods pass: still one tick
  ASSERT_TRUE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  // Peeking without removing leaves the tick pending.
  platform::clock_advance(150);
  EXPECT_TRUE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_TRUE(KillTimer(w, 3));
  EXPECT_FALSE(KillTimer(w, 3));
  platform::clock_advance(1000);
  EXPECT_FALSE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));

  // A timer without a window calls its procedure from DispatchMessageA.
  static int calls;
  calls = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 20, [](HWND, UINT msg, UINT_PTR, DWORD) { calls += msg == WM_TIMER; });
  ASSERT_NE(id, 0u);
  platform::clock_advance(30);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, id);
  DispatchMessageA(&m);
  EXPECT_EQ(calls, 1);
}

// A modal loop inside a handler keeps the owner's timer running, and the
// virtual clock jumps to each tick instead of spinning.
TEST_F(WmTest, NestedLoopInsideAHandlerStillDeliversTheOwnersTimer) {
  static int ticks;
  static bool in_loop;
  ticks = 0;
  in_loop = false;
  WNDCLASSA wc{};
  wc.lpszClassName = "Owner";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_TIMER && in_loop) ++ticks;
    if (m == WM_USER) {
      in_loop = true;
      MSG msg;
      while (ticks < 3 && GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      in_loop = false;
      return 42;
    }
    return DefWindowProcA(h, m, wp, lp);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND owner = popup(0, 0, 300, 300, 0, nullptr, "Owner");
  HWND dialog = popup(50, 50, 100, 100, 0, owner);
  EnableWindow(owner, FALSE);
  ASSERT_TRUE(SetTimer(owner, 1, 250, nullptr));
  DWORD before = GetTickCount();
  EXPECT_EQ(SendMessageA(owner, WM_USER, 0, 0), 42);
  EXPECT_EQ(ticks, 3);
  EXPECT_GE(GetTickCount() - before, 750u);
  EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(WmTest, GetMessageEndsTheLoopWhenNothingCanArrive) {
  HWND w = popup(0, 0, 10, 10);
  drain();
  MSG m;
  // WaitMessage returns when the timer is due; the virtual clock jumps there.
  SetTimer(w, 1, 500, nullptr);
  DWORD t0 = GetTickCount();
  EXPECT_TRUE(WaitMessage());
  EXPECT_GE(GetTickCount() - t0, 500u);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  KillTimer(w, 1);
  EXPECT_FALSE(platform::wm_idle_quit_happened());
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_TRUE(platform::wm_idle_quit_happened());
  EXPECT_TRUE(IsWindow(w));
  // A posted quit carries its code.
  PostQuitMessage(7);
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.wParam, 7u);
}

TEST_F(WmTest, PeekFiltersByWindowAndRange) {
  HWND a = popup(0, 0, 10, 10);
  HWND b = popup(20, 0, 10, 10);
  HWND a_child = child(a, 5, 0, 0, 5, 5);
  drain();
  PostMessageA(b, WM_USER, 0, 0);
  PostMessageA(a_child, WM_USER + 1, 0, 0);
  PostMessageA(nullptr, WM_USER + 2, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));  // a's child counts as a's
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

// ---- windows ------------------------------------------------------------------------

TEST_F(WmTest, SubclassingChainsThroughCallWindowProc) {
  static std::vector<std::string> calls;
  static WNDPROC previous;
  calls.clear();
  HWND w = popup(0, 0, 10, 10);
  WNDPROC sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER) calls.push_back("sub");
    LRESULT r = CallWindowProcA(previous, h, m, wp, lp);
    return m == WM_USER ? r + 1 : r;
  };
  g_watch = {WM_USER};
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub)));
  EXPECT_EQ(previous, logging_proc);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(sub));
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"sub"}));
  EXPECT_EQ(g_log.size(), 1u);  // the class procedure saw it too
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
  EXPECT_EQ(CallWindowProcA(nullptr, w, WM_USER, 0, 0), 0);

  // Extra bytes hold pointer-sized slots at 0, 8 and 16; beyond them is refused.
  for (int off : {0, 8, 16}) SetWindowLongPtrA(w, off, 0x1122334455667700LL + off);
  for (int off : {0, 8, 16}) EXPECT_EQ(GetWindowLongPtrA(w, off), 0x1122334455667700LL + off);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(w, 20), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(1413));
  EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, 77), 0);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 77);
  // Properties: names compare without letter case; removal hands the value back.
  int object = 0;
  EXPECT_TRUE(SetPropA(w, "w+", &object));
  EXPECT_EQ(GetPropA(w, "W+"), &object);
  EXPECT_EQ(RemovePropA(w, "w+"), &object);
  EXPECT_EQ(GetPropA(w, "w+"), nullptr);
}

TEST_F(WmTest, CreationMessagesAndTextAndClassInfo) {
  static std::vector<UINT> seen;
  static LPVOID param_seen;
  seen.clear();
  WNDCLASSA wc{};
  wc.lpszClassName = "Creation";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_NCCREATE || m == WM_CREATE || m == WM_SIZE || m == WM_MOVE || m == WM_SHOWWINDOW) seen.push_back(m);
    if (m == WM_CREATE) param_seen = reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams;
    if (m == WM_CREATE && reinterpret_cast<CREATESTRUCTA*>(lp)->cx == 13) return -1;
    return DefWindowProcA(h, m, wp, lp);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  WNDCLASSA info{};
  EXPECT_TRUE(GetClassInfoA(nullptr, "CREATION", &info));
  EXPECT_EQ(info.lpfnWndProc, wc.lpfnWndProc);
  EXPECT_FALSE(GetClassInfoA(nullptr, "Nothing", &info));
  EXPECT_EQ(RegisterClassA(&wc), 0);  // registered already

  int word = 0;
  HWND w = CreateWindowExA(0, "Creation", "モルベル４", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, &word);
  ASSERT_TRUE(w);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  EXPECT_EQ(param_seen, &word);
  char buf[32];
  EXPECT_EQ(GetWindowTextLengthA(w), static_cast<int>(std::strlen("モルベル４")));
  EXPECT_EQ(GetWindowTextA(w, buf, 5), 4);
  EXPECT_TRUE(SetWindowTextA(w, "abc"));
  EXPECT_EQ(GetWindowTextA(w, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(FindWindowA("creation", nullptr), w);
  EXPECT_EQ(FindWindowA(nullptr, "abc"), w);
  // WM_CREATE answering -1 fails the creation; the class stays while windows exist.
  EXPECT_EQ(CreateWindowExA(0, "Creation", "", WS_POPUP, 0, 0, 13, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_FALSE(UnregisterClassA("Creation", nullptr));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassA("Creation", nullptr));
  // A child needs a parent.
  EXPECT_EQ(CreateWindowExA(0, "TestWnd", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WmTest, DestroyWindowOwnedFirstThenDestroyParentFirstNcDestroyChildrenFirst) {
  HWND parent = popup(0, 0, 200, 200);
  HWND c1 = child(parent, 1, 0, 0, 50, 50);
  HWND grand = child(c1, 3, 0, 0, 10, 10);
  HWND c2 = child(parent, 2, 60, 0, 50, 50);
  HWND owned = popup(10, 10, 20, 20, 0, parent);
  g_watch = {WM_DESTROY, WM_NCDESTROY};
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> got;
  for (const Entry& e : g_log) got.push_back({e.hwnd, e.msg});
  // Children are listed frontmost first: c2 was created last, so it is on top.
  std::vector<std::pair<HWND, UINT>> want = {
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY},
      {parent, WM_DESTROY}, {c2, WM_DESTROY}, {c1, WM_DESTROY}, {grand, WM_DESTROY},
      {grand, WM_NCDESTROY}, {c1, WM_NCDESTROY}, {c2, WM_NCDESTROY}, {parent, WM_NCDESTROY},
  };
  EXPECT_EQ(got, want);
  for (HWND h : {parent, c1, grand, c2, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WmTest, StaleHandlesAreRefusedEverywhere) {
  HWND w = popup(0, 0, 10, 10);
  ASSERT_TRUE(SetTimer(w, 1, 10, nullptr));
  PostMessageA(w, WM_USER, 0, 0);
  ASSERT_TRUE(DestroyWindow(w));
  HWND fresh = popup(0, 0, 10, 10);  // may take the same slot
  EXPECT_NE(fresh, w);
  RECT r;
  POINT p{0, 0};
  char buf[8];
  MSG m;
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
  EXPECT_FALSE(SetWindowTextA(w, "x"));
  EXPECT_EQ(GetWindowTextA(w, buf, sizeof buf), 0);
  EXPECT_FALSE(GetWindowRect(w, &r));
  EXPECT_FALSE(GetClientRect(w, &r));
  EXPECT_FALSE(ClientToScreen(w, &p));
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_FALSE(MoveWindow(w, 0, 0, 1, 1, TRUE));
  EXPECT_FALSE(DestroyWindow(w));
  EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
  EXPECT_FALSE(UpdateWindow(w));
  EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
  EXPECT_EQ(SetFocus(w), nullptr);
  EXPECT_EQ(GetParent(w), nullptr);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 0);
  EXPECT_FALSE(SetPropA(w, "p", &r));
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_FALSE(EnableWindow(w, FALSE));
  EXPECT_EQ(GetMessageA(&m, w, 0, 0), -1);
  // Its posted message and its timer went with it.
  platform::clock_advance(100);
  drain();
  EXPECT_TRUE(IsWindow(fresh));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WmTest, TreeQueriesAndGeometry) {
  HWND top = CreateWindowExA(0, "TestWnd", "cap", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 50, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
  HWND a = child(top, 10, 5, 6, 40, 30);
  HWND b = child(top, 11, 50, 6, 40, 30);
  HWND owned = popup(0, 0, 5, 5, 0, top);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetParent(owned), top);  // a popup's owner
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);  // the newest child is on top
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
  EXPECT_TRUE(IsChild(top, a));
  EXPECT_FALSE(IsChild(top, owned));
  EXPECT_EQ(GetAncestor(a, GA_ROOT), top);
  EXPECT_EQ(GetWindowLongA(a, GWL_ID), 10);
  EXPECT_EQ(GetDesktopWindow(), GetAncestor(top, GA_PARENT));

  RECT wr, cr;
  GetWindowRect(top, &wr);
  GetClientRect(top, &cr);
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  EXPECT_EQ(wr.left, 100);
  EXPECT_EQ(cr.right, 300 - 2 * frame);
  EXPECT_EQ(cr.bottom, 200 - 2 * frame - GetSystemMetrics(SM_CYCAPTION));
  RECT adj = cr;
  AdjustWindowRectEx(&adj, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, 0);
  EXPECT_EQ(adj.right - adj.left, 300);
  EXPECT_EQ(adj.bottom - adj.top, 200);
  POINT p{0, 0};
  ClientToScreen(a, &p);
  EXPECT_EQ(p.x, 100 + frame + 5);
  EXPECT_EQ(p.y, 50 + frame + GetSystemMetrics(SM_CYCAPTION) + 6);
  ScreenToClient(b, &p);
  EXPECT_EQ(p.x, -45);
  POINT q{1, 2};
  MapWindowPoints(a, b, &q, 1);
  EXPECT_EQ(q.x, 1 - 45);
  EXPECT_EQ(q.y, 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);

  // Hiding the parent hides the children from view but keeps their style.
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(a));
  EXPECT_TRUE(GetWindowLongA(a, GWL_STYLE) & WS_VISIBLE);
  // Z-order: HWND_TOP raises, HWND_BOTTOM lowers, topmost windows stay ahead.
  HWND x = popup(0, 0, 5, 5);
  HWND y = popup(0, 0, 5, 5);
  SetWindowPos(x, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(platform::wm_z_order().front(), x);
  BringWindowToTop(y);
  EXPECT_EQ(platform::wm_z_order()[1], y);
  EXPECT_EQ(GetActiveWindow(), y);
  SetWindowPos(y, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(platform::wm_z_order().back(), y);
}

// ---- focus, activation, capture ---------------------------------------------------

TEST_F(WmTest, FocusAndCaptureMessages) {
  HWND top = popup(0, 0, 200, 200);
  HWND a = child(top, 1, 0, 0, 50, 50);
  HWND b = child(top, 2, 100, 100, 50, 50);
  drain();
  g_watch = {WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED, WM_ENABLE, WM_LBUTTONDOWN};
  SetFocus(a);
  g_log.clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].hwnd, a);
  EXPECT_EQ(g_log[0].msg, WM_KILLFOCUS);
  EXPECT_EQ(g_log[0].wp, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(g_log[1].hwnd, b);
  EXPECT_EQ(g_log[1].msg, WM_SETFOCUS);
  EXPECT_EQ(g_log[1].wp, reinterpret_cast<WPARAM>(a));
  EXPECT_EQ(GetFocus(), b);

  g_log.clear();
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_TRUE(ReleaseCapture());
  ASSERT_EQ(log_of(WM_CAPTURECHANGED).size(), 2u);
  EXPECT_EQ(g_log[0].hwnd, a);
  EXPECT_EQ(g_log[0].lp, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(g_log[1].hwnd, b);
  EXPECT_EQ(g_log[1].lp, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // With the capture, a click anywhere goes to the capturing window.
  SetCapture(a);
  g_log.clear();
  fe->events.push_back(mouse(InputEvent::Type::MouseDown, 120, 110));
  drain();
  auto downs = log_of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, a);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lp), 120);
  ReleaseCapture();

  // Disabling the focus window takes the focus away.
  g_log.clear();
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(b));
  EXPECT_EQ(log_of(WM_KILLFOCUS).size(), 1u);
  ASSERT_EQ(log_of(WM_ENABLE).size(), 1u);
  EXPECT_EQ(log_of(WM_ENABLE)[0].wp, static_cast<WPARAM>(FALSE));
}

// A window behind a modal popup (or one disabled itself) asks for the focus:
// the call fails, and the popup stays active with its focus.
TEST_F(WmTest, FocusIsRefusedInsideADisabledWindow) {
  enum class Off { Owner, Panel, Control };
  for (Off off : {Off::Owner, Off::Panel, Off::Control}) {
    SCOPED_TRACE(static_cast<int>(off));
    HWND owner = popup(0, 0, 400, 400);
    HWND panel = child(owner, 1, 0, 0, 200, 200);
    HWND control = child(panel, 2, 10, 10, 50, 50);
    HWND modal = popup(100, 100, 100, 100, 0, owner);
    HWND modal_control = child(modal, 3, 0, 0, 50, 50);
    SetFocus(modal_control);
    EnableWindow(off == Off::Owner ? owner : off == Off::Panel ? panel : control, FALSE);
    drain();
    g_watch = {WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_NCACTIVATE};
    g_log.clear();
    EXPECT_EQ(SetFocus(control), nullptr);
    EXPECT_EQ(GetFocus(), modal_control);
    EXPECT_EQ(GetActiveWindow(), modal);
    EXPECT_TRUE(g_log.empty());
    DestroyWindow(modal);
    DestroyWindow(owner);
  }
}

TEST_F(WmTest, ActivationMovesWithShowingAndDestroying) {
  g_watch = {WM_ACTIVATE, WM_ACTIVATEAPP};
  HWND main = popup(0, 0, 500, 500);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);  // WM_ACTIVATE's default
  ASSERT_GE(log_of(WM_ACTIVATEAPP).size(), 1u);
  HWND dlg = popup(100, 100, 100, 100, 0, main);
  EXPECT_EQ(GetActiveWindow(), dlg);
  auto acts = log_of(WM_ACTIVATE);
  ASSERT_GE(acts.size(), 3u);
  EXPECT_EQ(acts[acts.size() - 2].hwnd, main);
  EXPECT_EQ(LOWORD(acts[acts.size() - 2].wp), WA_INACTIVE);
  EXPECT_EQ(acts.back().hwnd, dlg);
  EXPECT_EQ(acts.back().lp, reinterpret_cast<LPARAM>(main));
  DestroyWindow(dlg);
  EXPECT_EQ(GetActiveWindow(), main);  // the owner takes over
  EXPECT_EQ(GetForegroundWindow(), main);
}

// ---- input ------------------------------------------------------------------------

TEST_F(WmTest, HitTestingFollowsTheZOrderAndSkipsDisabledWindows) {
  HWND back = popup(0, 0, 400, 400);
  HWND front = CreateWindowExA(0, "TestWnd", "front", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 200, nullptr,
                               nullptr, nullptr, nullptr);
  HWND button = child(front, 1, 10, 10, 50, 30);
  drain();
  RECT cr;
  GetWindowRect(front, &cr);
  POINT origin{0, 0};
  ClientToScreen(front, &origin);
  struct Case {
    const char* what;
    int x, y;
    HWND want;
    UINT msg;
  };
  const Case enabled[] = {
      {"child above its parent", origin.x + 20, origin.y + 20, button, WM_LBUTTONDOWN},
      {"front window's client", origin.x + 100, origin.y + 100, front, WM_LBUTTONDOWN},
      {"front window's caption", 150, 105, front, WM_NCLBUTTONDOWN},
      {"only the back window", 20, 20, back, WM_LBUTTONDOWN},
      {"outside every window", 600, 600, nullptr, 0},
  };
  auto click = [&](const Case& c) {
    g_watch = {WM_LBUTTONDOWN, WM_NCLBUTTONDOWN};
    g_log.clear();
    fe->events.push_back(mouse(InputEvent::Type::MouseDown, c.x, c.y));
    fe->events.push_back(mouse(InputEvent::Type::MouseUp, c.x, c.y));
    drain();
    // Clicking activates; keep the front window in front for the next case.
    SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    drain();
    platform::clock_advance(1000);  // no double clicks between cases
    if (!c.want) {
      EXPECT_TRUE(g_log.empty()) << c.what;
      return;
    }
    ASSERT_EQ(g_log.size(), 1u) << c.what;
    EXPECT_EQ(g_log[0].hwnd, c.want) << c.what;
    EXPECT_EQ(g_log[0].msg, c.msg) << c.what;
  };
  for (const Case& c : enabled) click(c);
  // A disabled child leaves the click to its parent.
  EnableWindow(button, FALSE);
  click({"disabled child", origin.x + 20, origin.y + 20, front, WM_LBUTTONDOWN});
  // A disabled top-level window gets nothing, not even through to the one behind.
  EnableWindow(front, FALSE);
  click({"disabled top-level", origin.x + 100, origin.y + 100, nullptr, 0});
  // Hidden windows are looked through.
  ShowWindow(front, SW_HIDE);
  click({"hidden front", origin.x + 100, origin.y + 100, back, WM_LBUTTONDOWN});
}

// A click on an owner disabled by its modal popup brings the popup up.
TEST_F(WmTest, ClickOnADisabledOwnerActivatesItsPopup) {
  HWND owner = popup(0, 0, 600, 600);
  HWND dlg = popup(400, 400, 100, 100, 0, owner);
  EnableWindow(owner, FALSE);
  SetActiveWindow(owner);
  ASSERT_EQ(GetActiveWindow(), owner);
  g_watch = {WM_LBUTTONDOWN};
  fe->events.push_back(mouse(InputEvent::Type::MouseDown, 10, 10));
  drain();
  EXPECT_EQ(GetActiveWindow(), dlg);
  EXPECT_EQ(platform::wm_z_order().front(), dlg);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(WmTest, DoubleClicksNeedTheClassStyle) {
  HWND with = popup(0, 0, 100, 100);
  HWND without = popup(200, 0, 100, 100, 0, nullptr, "PlainWnd");
  drain();
  g_watch = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
  for (int x : {50, 250})
    for (int i = 0; i < 2; ++i) {
      fe->events.push_back(mouse(InputEvent::Type::MouseDown, x, 50));
      fe->events.push_back(mouse(InputEvent::Type::MouseUp, x, 50));
    }
  drain();
  std::vector<std::pair<HWND, UINT>> got;
  for (const Entry& e : g_log) got.push_back({e.hwnd, e.msg});
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{with, WM_LBUTTONDOWN},
                                                     {with, WM_LBUTTONDBLCLK},
                                                     {without, WM_LBUTTONDOWN},
                                                     {without, WM_LBUTTONDOWN}}));
}

TEST_F(WmTest, CloseBoxClosesAndDestroysTheWindow) {
  HWND w = CreateWindowExA(0, "TestWnd", "box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 200, 100,
                           nullptr, nullptr, nullptr, nullptr);
  drain();
  g_watch = {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY};
  // The close box sits at the right end of the caption bar.
  int x = 100 + 200 - GetSystemMetrics(SM_CXDLGFRAME) - 8;
  int y = 100 + GetSystemMetrics(SM_CYDLGFRAME) + 8;
  EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCLOSE);
  EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(150, y)), HTCAPTION);
  fe->events.push_back(mouse(InputEvent::Type::MouseDown, x, y));
  fe->events.push_back(mouse(InputEvent::Type::MouseUp, x, y));
  drain();
  EXPECT_FALSE(IsWindow(w));
  ASSERT_EQ(g_log.size(), 3u);
  EXPECT_EQ(g_log[0].msg, WM_SYSCOMMAND);
  EXPECT_EQ(g_log[0].wp & 0xFFF0, SC_CLOSE);
  EXPECT_EQ(g_log[1].msg, WM_CLOSE);
  EXPECT_EQ(g_log[2].msg, WM_DESTROY);
}

TEST_F(WmTest, AGreyedCloseCommandDisablesTheCloseBoxUntilTheWindowMenuIsReverted) {
  HWND w = CreateWindowExA(0, "TestWnd", "box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 200, 100,
                           nullptr, nullptr, nullptr, nullptr);
  drain();
  HMENU menu = GetSystemMenu(w, FALSE);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetSystemMenu(w, FALSE), menu);  // one copy per window
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), 0);
  // The close box's cross, drawn again, is grey while the command is greyed
  // and black again once the menu is reverted: inside the box's edge, the
  // pixels of each colour.
  auto in_cross = [](int sys_colour) {
    const int b = GetSystemMetrics(SM_CXDLGFRAME), cap_h = GetSystemMetrics(SM_CYCAPTION);
    const int right = 100 + 200 - b - 2, left = right - (GetSystemMetrics(SM_CXSIZE) - 2);
    const int top = 100 + b + 2, bottom = top + std::max(4, cap_h - 5);
    const std::uint16_t c = platform::wm_sys_color565(sys_colour);
    int n = 0;
    for (int y = top + 1; y < bottom - 1; ++y)
      for (int x = left + 1; x < right - 1; ++x) n += platform::screen().row(y)[x] == c;
    return n;
  };
  InvalidateRect(nullptr, nullptr, TRUE);
  drain();
  EXPECT_GT(in_cross(COLOR_GRAYTEXT), 0);
  EXPECT_EQ(in_cross(COLOR_BTNTEXT), 0);
  const int x = 100 + 200 - GetSystemMetrics(SM_CXDLGFRAME) - 8;
  const int y = 100 + GetSystemMetrics(SM_CYDLGFRAME) + 8;
  fe->events.push_back(mouse(InputEvent::Type::MouseDown, x, y));
  fe->events.push_back(mouse(InputEvent::Type::MouseUp, x, y));
  drain();
  SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(w));
  EXPECT_EQ(GetSystemMenu(w, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(menu));
  InvalidateRect(nullptr, nullptr, TRUE);
  drain();
  EXPECT_GT(in_cross(COLOR_BTNTEXT), 0);
  EXPECT_EQ(in_cross(COLOR_GRAYTEXT), 0);
  SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(GetSystemMenu(w, FALSE), nullptr);  // a stale window has none
}

TEST_F(WmTest, DraggingTheCaptionMovesTheWindow) {
  HWND w = CreateWindowExA(0, "TestWnd", "drag", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
  drain();
  fe->events.push_back(mouse(InputEvent::Type::MouseDown, 150, 108));
  drain();
  fe->events.push_back(mouse(InputEvent::Type::MouseMove, 180, 128));
  fe->events.push_back(mouse(InputEvent::Type::MouseUp, 180, 128));
  fe->events.push_back(mouse(InputEvent::Type::MouseMove, 300, 300));
  drain();
  EXPECT_EQ(platform::wm_window_screen_rect(w), Rect(130, 120, 330, 220));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WmTest, KeysCharactersAndKeyState) {
  HWND w = popup(0, 0, 100, 100);
  drain();
  ASSERT_EQ(GetFocus(), w);
  g_watch = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN};
  fe->events.push_back(key(InputEvent::Type::KeyDown, VK_RETURN));
  fe->events.push_back(key(InputEvent::Type::Char, 0, 0, 0x0D));
  fe->events.push_back(key(InputEvent::Type::KeyUp, VK_RETURN));
  InputEvent kana = key(InputEvent::Type::Char, 0, 0, 0x82A0);  // from the input method, without a key
  fe->events.push_back(kana);
  fe->events.push_back(key(InputEvent::Type::KeyDown, 'X', platform::kModAlt));
  MSG m;
  std::vector<std::pair<UINT, WPARAM>> got;
  bool checked_state = false;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_KEYDOWN && !checked_state) {
      EXPECT_LT(GetKeyState(VK_RETURN), 0);  // down as far as the queue has got
      checked_state = true;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  for (const Entry& e : g_log) got.push_back({e.msg, e.wp});
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_RETURN},
                                                       {WM_CHAR, 0x0D},
                                                       {WM_KEYUP, VK_RETURN},
                                                       {WM_CHAR, 0x82},
                                                       {WM_CHAR, 0xA0},
                                                       {WM_SYSKEYDOWN, 'X'}}));
  EXPECT_GE(GetKeyState(VK_RETURN), 0);
  EXPECT_EQ(GetAsyncKeyState('X') & 0x8001, 0x8001);  // down, and pressed since the last question
  EXPECT_EQ(GetAsyncKeyState('X') & 0x0001, 0);
}

// GetKeyState answers as of the message being handled, even when the key was
// released before the message was taken from the queue.
TEST_F(WmTest, KeyStateFollowsTheQueueNotTheKeyboard) {
  popup(0, 0, 100, 100);
  drain();
  fe->events.push_back(key(InputEvent::Type::KeyDown, VK_SHIFT, platform::kModShift));
  fe->events.push_back(key(InputEvent::Type::KeyDown, VK_TAB, platform::kModShift));
  fe->events.push_back(key(InputEvent::Type::KeyUp, VK_TAB, platform::kModShift));
  fe->events.push_back(key(InputEvent::Type::KeyUp, VK_SHIFT, 0));
  fe->events.push_back(key(InputEvent::Type::KeyDown, VK_TAB, 0));
  std::vector<bool> shift_at_tab;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message == WM_KEYDOWN && m.wParam == VK_TAB) shift_at_tab.push_back(GetKeyState(VK_SHIFT) < 0);
  EXPECT_EQ(shift_at_tab, (std::vector<bool>{true, false}));
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(WmTest, MouseHooksSeeMessagesAtRetrievalAndCanSwallowThem) {
  static std::vector<UINT> hooked;
  static HHOOK first, second;
  hooked.clear();
  HWND w = popup(0, 0, 100, 100);
  drain();
  second = SetWindowsHookExA(WH_MOUSE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    if (code == HC_ACTION) hooked.push_back(static_cast<UINT>(wp));
    return CallNextHookEx(second, code, wp, lp);
  }, nullptr, GetCurrentThreadId());
  first = SetWindowsHookExA(WH_MOUSE, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    auto* mh = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp);
    if (code == HC_ACTION && wp == WM_LBUTTONUP && mh->wHitTestCode == HTCLIENT) return 1;  // swallowed
    return CallNextHookEx(first, code, wp, lp);
  }, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(first && second);
  g_watch = {WM_LBUTTONDOWN, WM_LBUTTONUP};
  fe->events.push_back(mouse(InputEvent::Type::MouseDown, 10, 10));
  fe->events.push_back(mouse(InputEvent::Type::MouseUp, 10, 10));
  drain();
  EXPECT_EQ(hooked, (std::vector<UINT>{WM_LBUTTONDOWN}));
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0].msg, WM_LBUTTONDOWN);
  EXPECT_EQ(g_log[0].hwnd, w);
  EXPECT_TRUE(UnhookWindowsHookEx(first));
  EXPECT_FALSE(UnhookWindowsHookEx(first));
  EXPECT_TRUE(UnhookWindowsHookEx(second));
}

// ---- painting and composition --------------------------------------------------------

TEST_F(WmTest, InvalidRectanglesUniteIntoOnePaint) {
  static Region taken;
  static int paints;
  paints = 0;
  WNDCLASSA wc{};
  wc.lpszClassName = "Painter";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_PAINT) {
      ++paints;
      bool erase = false;
      platform::wm_take_update_region(h, taken, erase);
      return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND w = popup(10, 10, 300, 200, 0, nullptr, "Painter");
  drain();
  EXPECT_EQ(paints, 1);
  RECT a{0, 0, 20, 20}, b{10, 10, 40, 30}, c{100, 100, 110, 105};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, TRUE);
  InvalidateRect(w, &c, FALSE);
  RECT box;
  EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
  EXPECT_EQ(box.right, 110);
  drain();
  EXPECT_EQ(paints, 2);
  Region want(Rect::from(a));
  want.unite(Rect::from(b)).unite(Rect::from(c));
  EXPECT_TRUE(taken.same_pixels(want));
  EXPECT_FALSE(GetUpdateRect(w, &box, FALSE));
  // Validated parts do not come back; UpdateWindow paints at once.
  InvalidateRect(w, nullptr, FALSE);
  ValidateRect(w, nullptr);
  drain();
  EXPECT_EQ(paints, 2);
  InvalidateRect(w, &a, FALSE);
  UpdateWindow(w);
  EXPECT_EQ(paints, 3);
}

// A full repaint goes front to back once; work that a paint gives to a
// window already passed, and a window raised ahead of the search with its
// work, are still painted.
TEST_F(WmTest, RepaintReachesWorkAddedOrMovedAheadOfTheSearch) {
  static std::vector<HWND> painted;
  static HWND poke_from, poke_to;
  painted.clear();
  poke_from = poke_to = nullptr;
  WNDCLASSA wc{};
  wc.lpszClassName = "OrderPainter";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_PAINT) {
      painted.push_back(h);
      Region r;
      bool erase = false;
      platform::wm_take_update_region(h, r, erase);
      if (h == poke_from && poke_to) {
        InvalidateRect(poke_to, nullptr, FALSE);
        poke_from = nullptr;
      }
      return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND w[4];
  for (int i = 0; i < 4; ++i) w[i] = popup(10 + i * 200, 10, 150, 100, 0, nullptr, "OrderPainter");
  drain();
  // Frontmost first: the last created is in front.
  painted.clear();
  InvalidateRect(nullptr, nullptr, FALSE);
  drain();
  EXPECT_EQ(painted, (std::vector<HWND>{w[3], w[2], w[1], w[0]}));

  // The second painted gives work to the first, which the search passed.
  painted.clear();
  poke_from = w[2];
  poke_to = w[3];
  InvalidateRect(nullptr, nullptr, FALSE);
  drain();
  EXPECT_EQ(painted, (std::vector<HWND>{w[3], w[2], w[3], w[1], w[0]}));

  // A window with work moved in front of the search's place.
  painted.clear();
  InvalidateRect(w[0], nullptr, FALSE);
  InvalidateRect(w[1], nullptr, FALSE);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, w[1]);
  SetWindowPos(w[0], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, w[0]);
  drain();
  EXPECT_EQ(painted, (std::vector<HWND>{w[0], w[1]}));
}

// A frame is drawn from the window's kept image of it while its parts stay
// the same; a change of activation or place draws the new parts.
TEST_F(WmTest, FramesFollowActivationAndMoves) {
  auto framed = [](const char* title, int x, int y) {
    return CreateWindowExA(0, "TestWnd", title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, 200, 150,
                           nullptr, nullptr, nullptr, nullptr);
  };
  HWND a = framed("a", 100, 100);
  HWND b = framed("b", 400, 100);
  drain();
  const platform::Surface16& s = platform::screen();
  const std::uint16_t active = platform::wm_sys_color565(COLOR_ACTIVECAPTION);
  const std::uint16_t inactive = platform::wm_sys_color565(COLOR_INACTIVECAPTION);
  ASSERT_NE(active, inactive);
  auto bar = [&](int x, int y) { return s.row(y + 5)[x + 50]; };
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(bar(100, 100), inactive);
  EXPECT_EQ(bar(400, 100), active);
  SetActiveWindow(a);
  drain();
  EXPECT_EQ(bar(100, 100), active);
  EXPECT_EQ(bar(400, 100), inactive);
  SetWindowPos(a, nullptr, 120, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  drain();
  EXPECT_EQ(bar(120, 300), active);
  EXPECT_EQ(bar(100, 100), platform::wm_sys_color565(COLOR_DESKTOP));
}

// The caption's text is kept in the frame's image with its parts: a new
// text, an activation or a move redraws it, and the text half under
// another window comes back whole when that window goes.
TEST_F(WmTest, CaptionTextFollowsItsTextActivationAndCover) {
  if (!platform::wm_draw_hooks().draw_caption_text) GTEST_SKIP() << "no text engine linked";
  HWND a = CreateWindowExA(0, "TestWnd", "AAAA", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 200, 150,
                           nullptr, nullptr, nullptr, nullptr);
  drain();
  const platform::Surface16& s = platform::screen();
  RECT wr;
  GetWindowRect(a, &wr);
  const Rect bar(wr.left + 3, wr.top + 3, wr.left + 120, wr.top + 3 + GetSystemMetrics(SM_CYCAPTION) - 1);
  auto pixels = [&](const Rect& at) {
    std::vector<std::uint16_t> out;
    for (int y = at.top; y < at.bottom; ++y) out.insert(out.end(), s.row(y) + at.left, s.row(y) + at.right);
    return out;
  };
  const std::vector<std::uint16_t> first = pixels(bar);
  const std::uint16_t face = platform::wm_sys_color565(COLOR_ACTIVECAPTION);
  ASSERT_NE(std::count(first.begin(), first.end(), face), static_cast<long>(first.size())) << "no text drawn";
  SetWindowTextA(a, "BBBB");
  drain();
  EXPECT_NE(pixels(bar), first);
  SetWindowTextA(a, "AAAA");
  drain();
  EXPECT_EQ(pixels(bar), first);
  // Inactive: the text in another colour; active again, as it was.
  HWND other = CreateWindowExA(0, "TestWnd", "", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
  drain();
  EXPECT_NE(pixels(bar), first);
  // Covering half of the caption and uncovering it again.
  SetWindowPos(other, HWND_TOP, bar.left + 20, bar.top - 10, 60, 40, SWP_NOACTIVATE);
  SetActiveWindow(a);
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  drain();
  SetWindowPos(other, nullptr, 600, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  drain();
  EXPECT_EQ(pixels(bar), first);
  // Moved: the same text at the new place.
  SetWindowPos(a, nullptr, 140, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  drain();
  EXPECT_EQ(pixels(bar.offset(40, 200)), first);
}

// A frame drawn again while other windows cover pieces of it comes out, in
// every piece that shows, as it was drawn whole: the pieces cut its rows at
// the covers' edges (at its sides, in the caption's text, at the close box),
// and a frame partly off the screen is cut by the screen's edges too.
TEST_F(WmTest, FramesDrawnInPiecesMatchTheWholeFrame) {
  if (!platform::wm_draw_hooks().draw_caption_text) GTEST_SKIP() << "no text engine linked";
  struct Case {
    const char* what;
    POINT at;    // the framed window's place
    Rect cover;  // relative to the window's top left
  };
  const Case cases[] = {
      {"a sliver over the left side", {100, 100}, Rect(1, -5, 2, 160)},
      {"over the left side and the caption's start", {100, 100}, Rect(-4, 2, 9, 40)},
      {"across the caption's text", {100, 100}, Rect(20, 5, 41, 12)},
      {"over the close box", {100, 100}, Rect(170, 4, 190, 18)},
      {"over the right side", {100, 100}, Rect(197, 10, 199, 140)},
      {"a corner", {100, 100}, Rect(-10, -10, 5, 5)},
      {"off the screen's right and bottom edges", {900, 680}, Rect(30, 6, 61, 120)},
  };
  const platform::Surface16& s = platform::screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND a = CreateWindowExA(0, "TestWnd", "AAAA", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, c.at.x, c.at.y,
                             200, 150, nullptr, nullptr, nullptr, nullptr);
    drain();
    RECT wr, cr;
    GetWindowRect(a, &wr);
    GetClientRect(a, &cr);
    POINT client{0, 0};
    ClientToScreen(a, &client);
    const Rect window = Rect::from(wr).intersect(Rect(0, 0, s.width, s.height));
    const Rect inside = Rect::from(cr).offset(client.x, client.y);
    const Rect cover = c.cover.offset(wr.left, wr.top);
    // The frame's pixels outside `skip`, row by row.
    auto frame = [&](const Rect& skip) {
      std::vector<std::uint16_t> out;
      for (int y = window.top; y < window.bottom; ++y)
        for (int x = window.left; x < window.right; ++x)
          if (!inside.contains(x, y) && !skip.contains(x, y)) out.push_back(s.row(y)[x]);
      return out;
    };
    const std::vector<std::uint16_t> whole = frame(cover);
    // Topmost, so that it stays over the window made active again.
    HWND over = CreateWindowExA(WS_EX_TOPMOST, "TestWnd", "", WS_POPUP | WS_VISIBLE, cover.left, cover.top,
                                cover.width(), cover.height(), nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(a);
    drain();
    // Another text and back, each drawn through the pieces that show.
    SetWindowTextA(a, "BBBB");
    drain();
    EXPECT_NE(frame(cover), whole);
    SetWindowTextA(a, "AAAA");
    drain();
    EXPECT_EQ(frame(cover), whole);
    DestroyWindow(over);
    DestroyWindow(a);
    drain();
  }
}

TEST_F(WmTest, VisibleRegionsFramesDesktopAndPresenting) {
  HWND lower = popup(0, 0, 300, 300);
  HWND upper = CreateWindowExA(0, "TestWnd", "up", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 200, 200,
                               150, nullptr, nullptr, nullptr, nullptr);
  drain();
  Region lower_vis = platform::wm_visible_client_region(lower);
  EXPECT_TRUE(lower_vis.contains(10, 10));
  EXPECT_FALSE(lower_vis.contains(250, 250));  // under the upper window
  EXPECT_EQ(lower_vis.area(), 300 * 300 - 100 * 100);

  // The layer drew the frame: caption colour in the bar, desktop black around.
  const platform::Surface16& s = platform::screen();
  EXPECT_EQ(s.row(205)[250], platform::wm_sys_color565(COLOR_ACTIVECAPTION));
  EXPECT_EQ(s.row(700)[700], platform::wm_sys_color565(COLOR_DESKTOP));
  EXPECT_GT(fe->presents, 0);

  // Moving the upper window away hands the uncovered part to the lower one.
  static Region got;
  WNDPROC sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_PAINT) {
      bool erase;
      platform::wm_take_update_region(h, got, erase);
      return 0;
    }
    return logging_proc(h, m, wp, lp);
  };
  SetWindowLongPtrA(lower, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub));
  int before = fe->presents;
  MoveWindow(upper, 600, 200, 200, 150, TRUE);
  drain();
  Region uncovered(Rect(200, 200, 300, 300));
  EXPECT_TRUE(got.same_pixels(uncovered));
  EXPECT_GT(fe->presents, before);
  EXPECT_EQ(platform::wm_dirty_rect(), Rect());
  // A full repaint of several windows is shown once, when it is complete.
  child(upper, 1, 0, 0, 20, 20);
  drain();
  before = fe->presents;
  InvalidateRect(nullptr, nullptr, TRUE);
  drain();
  EXPECT_EQ(fe->presents, before + 1);
  // The front end minimised: nothing is visible.
  fe->minimized = true;
  EXPECT_TRUE(IsIconic(lower));
  EXPECT_TRUE(platform::wm_visible_client_region(lower).empty());
  fe->minimized = false;
}

// The front end's window shows the text of the screen the player is on: the
// frontmost visible top-level window that covers the whole screen and has a
// text. Captioned windows in front of it keep their captions to their own
// frames; a title is handed over once per change, and a new text at once.
TEST_F(WmTest, TheFrontEndsTitleIsTheTextOfTheWholeScreenWindowInFront) {
  const DWORD plain = WS_POPUP | WS_VISIBLE;
  HWND main = CreateWindowExA(0, "TestWnd", "モルベル４", plain, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
  drain();
  ASSERT_FALSE(fe->titles.empty());
  EXPECT_EQ(fe->titles.back(), "モルベル４");
  const std::size_t first = fe->titles.size();

  struct Case {
    const char* what;
    const char* text;
    int x, y, w, h;
    DWORD style;
    const char* title;  // the title while the window is in front
  };
  const Case cases[] = {
      {"a captioned box in front", "ゲーム中断", 300, 300, 300, 120, plain | WS_CAPTION, "モルベル４"},
      {"a whole-screen window without a text", "", 0, 0, 1024, 768, plain, "モルベル４"},
      {"a window one pixel short of the screen", "short", 0, 0, 1024, 767, plain, "モルベル４"},
      {"a hidden whole-screen window", "hidden", 0, 0, 1024, 768, WS_POPUP, "モルベル４"},
      {"the campaign's screen", "モルベル４：開戦", 0, 0, 1024, 768, plain, "モルベル４：開戦"},
      {"a larger window over the screen", "larger", -4, -4, 1032, 776, plain | WS_CAPTION, "larger"},
  };
  for (const Case& c : cases) {
    HWND w = CreateWindowExA(0, "TestWnd", c.text, c.style, c.x, c.y, c.w, c.h, main, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr) << c.what;
    drain();
    EXPECT_EQ(fe->titles.back(), c.title) << c.what;
    DestroyWindow(w);
    drain();
    EXPECT_EQ(fe->titles.back(), "モルベル４") << c.what << ", gone";
  }

  // A new caption of the screen in front reaches the title without a paint;
  // the same text again hands nothing over.
  HWND screen = CreateWindowExA(0, "TestWnd", "モルベル４：開戦", plain, 0, 0, 1024, 768, main, nullptr, nullptr,
                                nullptr);
  drain();
  SetWindowTextA(screen, "モルベル４：南方作戦");
  EXPECT_EQ(fe->titles.back(), "モルベル４：南方作戦");
  const std::size_t count = fe->titles.size();
  SetWindowTextA(screen, "モルベル４：南方作戦");
  InvalidateRect(nullptr, nullptr, TRUE);
  drain();
  EXPECT_EQ(fe->titles.size(), count);
  ShowWindow(screen, SW_HIDE);
  drain();
  EXPECT_EQ(fe->titles.back(), "モルベル４");
  // Nothing but changes was handed over: no title twice in a row.
  for (std::size_t i = first; i < fe->titles.size(); ++i)
    EXPECT_NE(fe->titles[i], fe->titles[i - 1]) << "title " << i;
}

// Windows that fill what they are given with a colour of their own: after
// every change of place, size, order, visibility, parent or style, what the
// repaints left on the screen must be what painting every window afresh,
// back to front, gives. The window manager keeps each window's visible
// region between changes; a change that did not reach it shows here.
TEST_F(WmTest, RepaintsAfterEveryChangeMatchAFreshPainting) {
  WNDCLASSA wc{};
  wc.lpszClassName = "SolidPainter";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m != WM_PAINT) return DefWindowProcA(h, m, wp, lp);
    test_support::paint_solid(h, static_cast<std::uint16_t>(GetWindowLongPtrA(h, GWLP_USERDATA)));
    return 0;
  };
  ASSERT_TRUE(RegisterClassA(&wc));
  std::uint16_t next_colour = 0x0841;
  auto make = [&](HWND parent, int x, int y, int w, int h, DWORD style) {
    HWND hw = CreateWindowExA(0, "SolidPainter", "", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | style, x, y, w, h,
                              parent, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(hw, GWLP_USERDATA, next_colour);
    next_colour = static_cast<std::uint16_t>(next_colour + 0x1863);
    InvalidateRect(hw, nullptr, FALSE);
    return hw;
  };
  HWND back = make(nullptr, 0, 0, 700, 500, WS_CLIPCHILDREN);
  HWND panel = make(back, 20, 20, 200, 120, 0);
  HWND a = make(nullptr, 100, 80, 360, 260, 0);
  HWND a1 = make(a, 10, 10, 100, 100, WS_CLIPSIBLINGS);
  HWND a2 = make(a, 60, 60, 100, 100, WS_CLIPSIBLINGS);
  HWND a21 = make(a2, 50, 50, 80, 30, 0);
  HWND b = make(nullptr, 300, 200, 360, 260, WS_CLIPCHILDREN);
  HWND b1 = make(b, 200, 150, 100, 100, 0);
  drain();

  // Back to front: the desktop, then each top-level window and its children.
  auto painted_afresh = [&] {
    std::vector<std::uint16_t> f(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight,
                                 platform::wm_sys_color565(COLOR_DESKTOP));
    auto paint = [&](auto& self, HWND h, Rect within) -> void {
      if (!IsWindowVisible(h) || IsIconic(h)) return;
      RECT wr;
      GetWindowRect(h, &wr);
      Rect r = Rect::from(wr).intersect(within);
      auto colour = static_cast<std::uint16_t>(GetWindowLongPtrA(h, GWLP_USERDATA));
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) f[static_cast<std::size_t>(y) * platform::kScreenWidth + x] = colour;
      std::vector<HWND> kids;
      for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) self(self, *it, r);
    };
    std::vector<HWND> tops = platform::wm_z_order();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
      paint(paint, *it, Rect(0, 0, platform::kScreenWidth, platform::kScreenHeight));
    return f;
  };
  auto matches = [&](const char* step) {
    drain();
    std::vector<std::uint16_t> want = painted_afresh();
    const platform::Surface16& s = platform::screen();
    int wrong = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (s.row(y)[x] != want[static_cast<std::size_t>(y) * platform::kScreenWidth + x] && wrong++ == 0) {
          first_x = x;
          first_y = y;
        }
    EXPECT_EQ(wrong, 0) << step << ": first wrong pixel at " << first_x << "," << first_y;
  };
  matches("built");
  MoveWindow(a, 150, 120, 360, 260, TRUE);
  matches("moved");
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  matches("raised");
  MoveWindow(a2, 5, 5, 200, 150, TRUE);
  matches("child moved and grown");
  SetWindowPos(a1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  matches("child raised above its sibling");
  ShowWindow(b, SW_HIDE);
  matches("hidden");
  ShowWindow(b, SW_SHOWNA);
  matches("shown");
  SetParent(a21, b);
  matches("child moved to another parent");
  SetWindowLongA(b, GWL_STYLE, GetWindowLongA(b, GWL_STYLE) & ~static_cast<LONG>(WS_CLIPCHILDREN));
  InvalidateRect(b, nullptr, FALSE);
  matches("clip-children style dropped");
  ShowWindow(a, SW_MINIMIZE);
  matches("minimised");
  ShowWindow(a, SW_RESTORE);
  matches("restored");
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  matches("sent to the bottom");
  DestroyWindow(b1);
  matches("child destroyed");
  DestroyWindow(a);
  matches("window destroyed");
  ShowWindow(panel, SW_HIDE);
  matches("child of the back window hidden");
  (void)back;
}

TEST_F(WmTest, ClipChildrenAndClipSiblingsShapeThePaintTarget) {
  HWND parent = popup(0, 0, 200, 200, WS_CLIPCHILDREN);
  HWND a = child(parent, 1, 0, 0, 100, 100, WS_CLIPSIBLINGS);
  HWND b = child(parent, 2, 50, 50, 100, 100, WS_CLIPSIBLINGS);
  drain();
  platform::PaintTarget t;
  ASSERT_TRUE(platform::wm_paint_target(parent, false, t));
  EXPECT_FALSE(t.clip.contains(10, 10));  // a child's pixels are not the parent's
  EXPECT_TRUE(t.clip.contains(190, 10));
  ASSERT_TRUE(platform::wm_paint_target(a, false, t));
  EXPECT_FALSE(t.clip.contains(60, 60));  // b lies above a
  EXPECT_TRUE(t.clip.contains(10, 10));
  ASSERT_TRUE(platform::wm_paint_target(b, false, t));
  EXPECT_TRUE(t.clip.contains(60, 60));
  EXPECT_EQ(t.origin_x, 50);
  // Without WS_CLIPSIBLINGS the lower child may draw over the upper one.
  SetWindowLongA(a, GWL_STYLE, GetWindowLongA(a, GWL_STYLE) & ~static_cast<LONG>(WS_CLIPSIBLINGS));
  ASSERT_TRUE(platform::wm_paint_target(a, false, t));
  EXPECT_TRUE(t.clip.contains(60, 60));
  HWND stale = a;
  DestroyWindow(a);
  EXPECT_FALSE(platform::wm_paint_target(stale, false, t));
}

}  // namespace
