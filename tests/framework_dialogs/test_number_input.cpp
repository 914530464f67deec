// The number input: command sequences over the keypad, C, MAX, the step
// buttons and the trackbar, the bounds, the start value held to the range,
// and cancel.

#include <map>
#include <string>
#include <vector>

#include "number_input.h"
#include "dlg_test_fixture.h"

#ifndef TBM_GETPOS
#define TBM_GETPOS (WM_USER)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#endif

namespace {

using dlgtest::CommonDialogTest;

// A trackbar that keeps its range and position, for as long as the layer
// has only a placeholder of that class (a full one registered first wins).
std::map<HWND, std::pair<LPARAM, LPARAM>> g_track;  // window -> (max, pos)
// TBM_SETRANGE packs the limits as two 16-bit halves with the maximum in the upper one:
// MAKELPARAM(0, 100) stores 100. The position is kept as given, not held to that range, and a
// window that was never set answers 0.
LRESULT CALLBACK test_trackbar(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case TBM_SETRANGE: g_track[h].first = HIWORD(static_cast<DWORD>(lp)); return 0;
    case TBM_SETPOS: g_track[h].second = lp; return 0;
    case TBM_GETPOS: return g_track[h].second;
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}
void register_test_trackbar() {
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, "msctls_trackbar32", &wc)) {
    // A trackbar that keeps its position stays; a placeholder goes.
    HWND probe = CreateWindowExA(0, "msctls_trackbar32", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                                 nullptr);
    // Sets 5 and reads it back; a class that gives another answer keeps no position. Once
    // test_trackbar is registered it passes this probe too, so later tests leave it in place.
    SendMessageA(probe, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageA(probe, TBM_SETPOS, TRUE, 5);
    const bool keeps = SendMessageA(probe, TBM_GETPOS, 0, 0) == 5;
    // Has to go before UnregisterClassA, which fails while a window of the class exists.
    DestroyWindow(probe);
    if (keeps) return;
    UnregisterClassA("msctls_trackbar32", nullptr);
  }
  wc = WNDCLASSA{};
  wc.lpfnWndProc = test_trackbar;
  wc.lpszClassName = "msctls_trackbar32";
  // Global, so the class is found whatever module instance creates the control.
  wc.style = CS_GLOBALCLASS;
  RegisterClassA(&wc);
}

// One step of a sequence: a command id, or a trackbar position (Track(p)).
constexpr int kTrackBase = 1000000;
// Command ids fit in 16 bits, so a step of 1000000 or more can only be a trackbar position.
constexpr int Track(int p) { return kTrackBase + p; }

struct Seen {
  std::vector<unsigned> values;  // after each step
  bool up_enabled[6] = {};
  unsigned scale = 0;
  LRESULT track_pos = -1;  // after the last step
};

class SuujiInpTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    // Done before a dialog is created, since its trackbar takes the class registered at that
    // moment.
    register_test_trackbar();
  }
  // Opens the dialog with *value, runs the steps, ends with `end_id`.
  int run(int* value, unsigned maximum, const std::vector<int>& steps, int end_id, Seen* seen) {
    platform::DialogResponder r;
    r.template_id = INPUT_NUM;
    r.on_open = [&](HWND h) {
      ClsDlgSuujiInp* d = ClsDlgSuujiInp::Instance();
      ASSERT_NE(d, nullptr);
      seen->scale = d->Scale();
      for (int k = 0; k < 6; ++k) seen->up_enabled[k] = IsWindowEnabled(GetDlgItem(h, IDC_NUM_UP_FIRST + k)) != 0;
      HWND track = GetDlgItem(h, IDC_NUM_TRACK);
      for (int s : steps) {
        if (s >= kTrackBase) {
          // Moves first and then tells the parent, as a real trackbar does, so the dialog finds
          // the new position in the message and in the control alike.
          SendMessageA(track, TBM_SETPOS, TRUE, s - kTrackBase);
          SendMessageA(h, WM_HSCROLL, MAKEWPARAM(4, s - kTrackBase), reinterpret_cast<LPARAM>(track));
        } else {
          SendMessageA(h, WM_COMMAND, MAKEWPARAM(s, BN_CLICKED), 0);
        }
        seen->values.push_back(d->Value());
      }
      seen->track_pos = SendMessageA(track, TBM_GETPOS, 0, 0);
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(end_id, BN_CLICKED), 0);
    };
    platform::add_dialog_responder(r);
    ClsDlgSuujiInp dlg;
    return WindowSuujiInp(&dlg, nullptr, value, maximum);
  }
};

constexpr int D(int d) { return IDC_NUM_DIGIT0 + d; }
constexpr int Up(int k) { return IDC_NUM_UP_FIRST + k; }    // 0: +100000 ... 5: +1
constexpr int Down(int k) { return IDC_NUM_DOWN_FIRST + k; }

// 120 followed by 5 gives 5, not 1205. With a maximum of 500 the digits 6, 0, 0 stop at 60, since
// 600 is refused, and +100 leaves 406 alone. A maximum above the int range is held to 2147483647.
// For 100000 the scale is 4, so position 24999 stands for 99996.
TEST_F(SuujiInpTest, CommandSequences) {
  struct Case {
    const char* what;
    int start;
    unsigned maximum;
    std::vector<int> steps;
    std::vector<unsigned> values;
  } cases[] = {
      {"first digit replaces", 120, 500, {D(5)}, {5}},
      {"digits refused past the maximum", 0, 500, {D(6), D(0), D(0)}, {6, 60, 60}},
      {"clear and maximum", 42, 500, {IDC_NUM_CLEAR, IDC_NUM_MAX, D(3)}, {0, 500, 3}},
      {"steps within bounds", 5, 500, {Down(4), Up(5), Up(3), Up(3), Up(3), Up(3), Up(3)},
       {5, 6, 106, 206, 306, 406, 406}},
      {"steps down", 999, 999, {Down(3), Down(5), Down(3), Down(3), Down(3)}, {899, 898, 798, 698, 598}},
      {"largest values cannot wrap", 0, 4294967295u, {IDC_NUM_MAX, Up(0), D(9)}, {2147483647u, 2147483647u, 9}},
      {"trackbar scaled", 0, 100000, {Track(25000), Track(24999), Track(1)}, {100000, 99996, 4}},
      {"trackbar unscaled", 0, 300, {Track(300), Track(7)}, {300, 7}},
      {"keys move the trackbar", 0, 100000, {IDC_NUM_MAX, D(8)}, {100000, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int value = c.start;
    Seen seen;
    EXPECT_EQ(run(&value, c.maximum, c.steps, IDOK, &seen), 1);
    EXPECT_EQ(seen.values, c.values);
    EXPECT_EQ(value, static_cast<int>(c.values.back()));
    // Whole division: after the 8 of the last case, the scale of 4 puts the trackbar at 2.
    EXPECT_EQ(seen.track_pos, static_cast<LRESULT>(c.values.back() / seen.scale));
  }
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// The scale keeps positions within 32767: 32768 needs 2, and 100000 needs 4, for a last position
// of 25000. A column is enabled when its step is no more than the maximum: 500 allows +100, column
// 3, but not +1000.
TEST_F(SuujiInpTest, ScaleAndDisabledColumns) {
  struct Case {
    unsigned maximum;
    unsigned scale;
    int enabled_from;  // first enabled column
  } cases[] = {{500, 1, 3}, {9, 1, 5}, {10, 1, 4}, {32767, 1, 1}, {32768, 2, 1}, {100000, 4, 0}, {999999, 31, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    int value = 0;
    Seen seen;
    run(&value, c.maximum, {}, IDOK, &seen);
    EXPECT_EQ(seen.scale, c.scale);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(seen.up_enabled[k], k >= c.enabled_from) << k;
  }
}

TEST_F(SuujiInpTest, StartValueIsHeldToTheRangeAndCancelKeepsTheCallers) {
  struct Case {
    int start;
    unsigned maximum;
    unsigned shown;
  } cases[] = {{700, 500, 500}, {-3, 500, 0}, {250, 500, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    int value = c.start;
    Seen seen;
    // The idle command gives run() one step to record, so values holds the start value as the
    // dialog took it: 700 becomes 500 and -3 becomes 0.
    EXPECT_EQ(run(&value, c.maximum, {IDC_NUM_DIGIT0 + 100}, IDOK, &seen), 1);  // an id that does nothing
    EXPECT_EQ(seen.values, std::vector<unsigned>{c.shown});
    EXPECT_EQ(value, static_cast<int>(c.shown));
  }
  int value = 77;
  Seen seen;
  // The 3 is entered before the cancel, so the 77 below shows that cancelling drops it and leaves
  // the caller's int alone.
  EXPECT_EQ(run(&value, 500, {D(3)}, IDCANCEL, &seen), 0);
  EXPECT_EQ(value, 77);
}

}  // namespace
