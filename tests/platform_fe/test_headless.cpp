// The headless front end: scripted input in order, the virtual clock, the
// null audio sink and the kept frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"

namespace {

using platform::HeadlessBackend;
using platform::InputEvent;
using T = InputEvent::Type;

// Windows virtual-key codes, the form in which InputEvent carries keys.
constexpr int kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11, kVkA = 0x41;

// One row of an expected event list, in the order the braces below fill it. The wheel delta is not
// part of it and needs its own check.
struct Expected {
  T type;
  int x, y, button, vk;
  unsigned mods;
  std::uint16_t ch;
};

// Takes events until the queue reports empty. Taking them has effects beyond the list: scripted
// gaps pass on the clock, window state changes, and a running recording grows.
std::vector<InputEvent> drain(HeadlessBackend& b) {
  std::vector<InputEvent> out;
  InputEvent e;
  while (b.poll_event(e)) out.push_back(e);
  return out;
}

void expect_events(const std::vector<InputEvent>& got, const std::vector<Expected>& want) {
  // Stops before got[i] could run past a shorter list. A failed ASSERT returns from this helper
  // alone, so the calling test carries on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(got[i].type, want[i].type);
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
    EXPECT_EQ(got[i].button, want[i].button);
    EXPECT_EQ(got[i].vk, want[i].vk);
    EXPECT_EQ(got[i].mods, want[i].mods);
    EXPECT_EQ(got[i].ch, want[i].ch);
  }
}

class Headless : public ::testing::Test {
 protected:
  // A pointer rather than a reference, so that a test which installs a second harness can repoint
  // b().
  void SetUp() override { b_ = &platform::install_headless(); }
  void TearDown() override {
    // Backend and clock are shared by the whole process, so each test gives both back.
    platform::set_backend(nullptr);
    platform::use_real_clock();
  }
  HeadlessBackend& b() { return *b_; }
  HeadlessBackend* b_ = nullptr;
};

TEST_F(Headless, InstallsItselfAndTheVirtualClock) {
  EXPECT_STREQ(platform::backend().name(), "headless");
  EXPECT_EQ(&platform::backend(), b_);
  EXPECT_TRUE(platform::clock_is_virtual());
  std::uint32_t t0 = platform::clock_now();
  // Reading the virtual clock moves it on by one millisecond, which is why the time checks further
  // down leave a few milliseconds of slack.
  EXPECT_EQ(platform::clock_now(), t0 + 1);
  // Installing again starts a fresh harness and a fresh clock.
  platform::clock_advance(5000);
  HeadlessBackend& again = platform::install_headless();
  EXPECT_NE(&again, b_);
  // The fixture must follow the new harness, because the old one is no longer the installed
  // backend.
  b_ = &again;
  // The first reading is 0, so neither the earlier readings nor the 5000 ms advance carried over.
  EXPECT_EQ(platform::clock_now(), 0u);
}

TEST_F(Headless, GesturesArriveInOrderWithTheirCoordinates) {
  b().move(5, 6);
  b().click(10, 20);
  b().right_click(30, 40);
  b().double_click(50, 60);
  // Two steps split the way from (100,100) to (200,140) into moves to (150,120) and (200,140),
  // between the press at the start and the release at the end.
  b().drag(100, 100, 200, 140, 2);
  b().wheel(7, 8, -120);
  EXPECT_TRUE(b().input_pending());
  // Move 1, click 3, right click 3, double click 5, drag 5 and wheel 1 make 18.
  EXPECT_EQ(b().pending_count(), 18u);

  std::vector<InputEvent> got = drain(b());
  EXPECT_FALSE(b().input_pending());
  expect_events(got, {
      {T::MouseMove, 5, 6, 0, 0, 0, 0},
      {T::MouseMove, 10, 20, 0, 0, 0, 0}, {T::MouseDown, 10, 20, 0, 0, 0, 0}, {T::MouseUp, 10, 20, 0, 0, 0, 0},
      {T::MouseMove, 30, 40, 0, 0, 0, 0}, {T::MouseDown, 30, 40, 1, 0, 0, 0}, {T::MouseUp, 30, 40, 1, 0, 0, 0},
      {T::MouseMove, 50, 60, 0, 0, 0, 0}, {T::MouseDown, 50, 60, 0, 0, 0, 0}, {T::MouseUp, 50, 60, 0, 0, 0, 0},
      {T::MouseDown, 50, 60, 0, 0, 0, 0}, {T::MouseUp, 50, 60, 0, 0, 0, 0},
      {T::MouseMove, 100, 100, 0, 0, 0, 0}, {T::MouseDown, 100, 100, 0, 0, 0, 0},
      {T::MouseMove, 150, 120, 0, 0, 0, 0}, {T::MouseMove, 200, 140, 0, 0, 0, 0},
      {T::MouseUp, 200, 140, 0, 0, 0, 0},
      {T::MouseWheel, 7, 8, 0, 0, 0, 0},
  });
  // expect_events does not compare the delta, so the sign and size of the scroll are checked here.
  EXPECT_EQ(got.back().wheel, -120);
}

// A recording keeps what was handed out, in order, from the moment it
// starts: events taken before are not in it, events still queued are not
// yet, and starting again forgets the last recording.
TEST_F(Headless, ARecordingKeepsTheEventsHandedOut) {
  b().click(1, 2);
  // These events leave the queue before recording starts, so they must not turn up in the list.
  drain(b());
  b().record_input(true);
  b().click(10, 20, 1);
  b().key_press(kVkReturn);
  b().close_window();
  InputEvent e;
  ASSERT_TRUE(b().poll_event(e));
  // Seven events were queued and one was taken, so the recording holds one.
  EXPECT_EQ(b().input_taken().size(), 1u);
  drain(b());
  // Key, character and close events carry the last pointer position, here (10,20) from the click.
  expect_events(b().input_taken(), {
      {T::MouseMove, 10, 20, 0, 0, 0, 0}, {T::MouseDown, 10, 20, 1, 0, 0, 0}, {T::MouseUp, 10, 20, 1, 0, 0, 0},
      {T::KeyDown, 10, 20, 0, kVkReturn, 0, 0}, {T::Char, 10, 20, 0, 0, 0, '\r'},
      {T::KeyUp, 10, 20, 0, kVkReturn, 0, 0},
      {T::Close, 10, 20, 0, 0, 0, 0},
  });
  b().record_input(true);
  EXPECT_TRUE(b().input_taken().empty());
  // Starting again emptied the list and stopping adds nothing to it, so the click below leaves it
  // empty.
  b().record_input(false);
  b().click(3, 4);
  drain(b());
  EXPECT_TRUE(b().input_taken().empty());
}

TEST_F(Headless, KeysTextAndHeldModifiers) {
  b().move(3, 4);
  // A letter key gives just down and up; characters for letters come from type_text. Enter also
  // gives a Char event between the two.
  b().key_press(kVkA);
  b().key_press(kVkReturn);
  b().key_down(kVkShift);
  b().click(9, 9);
  b().key_up(kVkShift);
  b().key_down(kVkControl);
  b().key_press(kVkReturn);  // Ctrl+Enter types nothing
  b().key_up(kVkControl);
  b().type_text("aソ｢");
  constexpr unsigned S = platform::kModShift, C = platform::kModCtrl;
  // A modifier is already set in its own key-down event and already gone in its key-up event, and
  // events in between carry it, mouse events included. The two bytes of 0x835C arrive as a single
  // Char event.
  expect_events(drain(b()), {
      {T::MouseMove, 3, 4, 0, 0, 0, 0},
      {T::KeyDown, 3, 4, 0, kVkA, 0, 0}, {T::KeyUp, 3, 4, 0, kVkA, 0, 0},
      {T::KeyDown, 3, 4, 0, kVkReturn, 0, 0}, {T::Char, 3, 4, 0, 0, 0, 0x0D}, {T::KeyUp, 3, 4, 0, kVkReturn, 0, 0},
      {T::KeyDown, 3, 4, 0, kVkShift, S, 0},
      {T::MouseMove, 9, 9, 0, 0, S, 0}, {T::MouseDown, 9, 9, 0, 0, S, 0}, {T::MouseUp, 9, 9, 0, 0, S, 0},
      {T::KeyUp, 9, 9, 0, kVkShift, 0, 0},
      {T::KeyDown, 9, 9, 0, kVkControl, C, 0},
      {T::KeyDown, 9, 9, 0, kVkReturn, C, 0}, {T::KeyUp, 9, 9, 0, kVkReturn, C, 0},
      {T::KeyUp, 9, 9, 0, kVkControl, 0, 0},
      {T::Char, 9, 9, 0, 0, 0, 'a'}, {T::Char, 9, 9, 0, 0, 0, 0x835C}, {T::Char, 9, 9, 0, 0, 0, 0xA2},
  });
}

// Separate clicks are a gesture gap apart on the clock, so they never make
// a double click; the two presses of a double click come with no gap.
TEST_F(Headless, ClicksAreSpacedOnTheClockDoubleClicksAreNot) {
  b().click(1, 1);
  b().click(1, 1);
  b().double_click(1, 1);
  std::vector<std::uint32_t> down_times;
  InputEvent e;
  // The time is read as each press is taken, because the gaps pass on the clock during polling and
  // not while the gestures are queued.
  while (b().poll_event(e))
    if (e.type == T::MouseDown) down_times.push_back(platform::clock_now());
  ASSERT_EQ(down_times.size(), 4u);
  EXPECT_GE(down_times[1] - down_times[0], HeadlessBackend::kGestureGapMs);
  EXPECT_GE(down_times[2] - down_times[1], HeadlessBackend::kGestureGapMs);
  // The last two presses belong to the double click. The margin of 10 covers the millisecond that
  // each clock reading costs.
  EXPECT_LT(down_times[3] - down_times[2], 10u);

  // A scripted pause passes before the next event.
  b().pause(300);
  b().key_press(kVkA);
  std::uint32_t before = platform::clock_now();
  // The 300 ms are queued ahead of the key, so one poll passes the pause and still returns the
  // key-down event.
  ASSERT_TRUE(b().poll_event(e));
  EXPECT_GE(platform::clock_now() - before, 300u);
}

TEST_F(Headless, IdleWaitsLetTheirTimePassOnTheClock) {
  std::uint32_t t0 = platform::clock_now();
  b().wait_event(250);
  EXPECT_GE(platform::clock_now() - t0, 250u);
  // The upper bound shows that the wait adds its own time and nothing more, apart from the
  // readings.
  EXPECT_LT(platform::clock_now() - t0, 260u);
  // With input pending, or waiting without end, the clock stays put.
  b().key_press(kVkA);
  t0 = platform::clock_now();
  b().wait_event(250);
  // The queue is emptied so that the next wait is an idle one; otherwise the pending key would end
  // it at once.
  b().clear_input();
  // 0xFFFFFFFF stands for waiting without end. Adding it to a 32-bit clock would wrap it round, so
  // it must not count as a length of time.
  b().wait_event(0xFFFFFFFFu);
  EXPECT_LT(platform::clock_now() - t0, 10u);
  // Waits are counted even when they let no time pass: one idle, one with input pending, one
  // without end.
  EXPECT_EQ(b().wait_count(), 3u);
}

TEST_F(Headless, WindowStateChangesWhenItsEventIsTaken) {
  b().minimize();
  b().restore();
  b().close_window();
  InputEvent e;
  // The minimize is queued but not taken. State and event change together, so the game never sees
  // a minimized window before it has read the event.
  EXPECT_FALSE(b().is_minimized());
  ASSERT_TRUE(b().poll_event(e));
  EXPECT_EQ(e.type, T::Minimized);
  EXPECT_TRUE(b().is_minimized());
  ASSERT_TRUE(b().poll_event(e));
  EXPECT_EQ(e.type, T::Restored);
  EXPECT_FALSE(b().is_minimized());
  ASSERT_TRUE(b().poll_event(e));
  EXPECT_EQ(e.type, T::Close);
  EXPECT_FALSE(b().poll_event(e));
}

TEST_F(Headless, AudioSinkKeepsStateRecordsCallsAndMixesOnRequest) {
  int calls = 0;
  ASSERT_TRUE(b().open_audio(22050, 2, [&](std::int16_t* out, int frames) {
    ++calls;
    // Samples are interleaved and the callback counts in frames, so a stereo buffer holds two
    // samples for each frame.
    for (int i = 0; i < frames; ++i) {
      out[2 * i] = static_cast<std::int16_t>(i);
      out[2 * i + 1] = static_cast<std::int16_t>(-i);
    }
  }));
  EXPECT_TRUE(b().audio_open());
  EXPECT_EQ(b().audio_rate(), 22050);
  EXPECT_EQ(b().audio_channels(), 2);

  b().lock_audio();
  EXPECT_EQ(b().audio_lock_depth(), 1);
  b().unlock_audio();
  EXPECT_EQ(b().audio_lock_depth(), 0);

  std::vector<std::int16_t> mixed = b().pull_audio(3);
  // Three frames of two channels give six samples; frame 2 holds 2 and -2.
  EXPECT_EQ(mixed, (std::vector<std::int16_t>{0, 0, 1, -1, 2, -2}));
  EXPECT_EQ(calls, 1);

  b().close_audio();
  EXPECT_FALSE(b().audio_open());
  // With the device closed the callback must not run, so the call count below stays at 1.
  EXPECT_TRUE(b().pull_audio(3).empty());
  EXPECT_EQ(calls, 1);

  // A machine without a sound device, and requests no device takes.
  b().set_audio_available(false);
  EXPECT_FALSE(b().open_audio(44100, 1, [](std::int16_t*, int) {}));
  // Sound is made available again first, so that the next two refusals come from the channel count
  // and the rate themselves.
  b().set_audio_available(true);
  EXPECT_FALSE(b().open_audio(44100, 3, [](std::int16_t*, int) {}));
  EXPECT_FALSE(b().open_audio(0, 1, [](std::int16_t*, int) {}));
  EXPECT_FALSE(b().audio_open());

  b().set_title("モルベル４");
  b().set_fullscreen(true);
  EXPECT_EQ(b().title(), "モルベル４");
  EXPECT_TRUE(b().fullscreen());
  // Refused open_audio calls are logged like accepted ones. The harness's own controls, such as
  // pull_audio and set_audio_available, leave no entry.
  EXPECT_EQ(b().calls(), (std::vector<std::string>{"open_audio(22050,2)", "lock_audio", "unlock_audio",
                                                   "close_audio", "open_audio(44100,1)", "open_audio(44100,3)",
                                                   "open_audio(0,1)", "set_title(モルベル４)",
                                                   "set_fullscreen(1)"}));
}

TEST_F(Headless, CallLogStaysBoundedInALongRun) {
  b().clear_calls();
  // This makes 20000 calls. The log has to stay within its limit and still end with the newest
  // call, so older entries are the ones to go.
  for (int i = 0; i < 10000; ++i) {
    b().lock_audio();
    b().unlock_audio();
  }
  EXPECT_LE(b().calls().size(), platform::HeadlessBackend::kCallLogLimit);
  ASSERT_FALSE(b().calls().empty());
  EXPECT_EQ(b().calls().back(), "unlock_audio");
}

TEST_F(Headless, KeepsACopyOfTheLastFrameAndTheDesktopSize) {
  platform::Image16 img(4, 3, 0x1234);
  // The last pixel of the last row, so a copy that stops short would show.
  img.at(3, 2) = 0xFFFF;
  EXPECT_FALSE(b().has_frame());
  b().present(img.surface());
  img.at(0, 0) = 0;  // the frame was copied, not kept by reference
  EXPECT_EQ(b().present_count(), 1u);
  ASSERT_EQ(b().last_frame().width, 4);
  ASSERT_EQ(b().last_frame().height, 3);
  EXPECT_EQ(b().last_frame().at(0, 0), 0x1234);
  EXPECT_EQ(b().last_frame().at(3, 2), 0xFFFF);

  int w = 0, h = 0;
  b().desktop_size(w, h);
  // The harness reports 1024x768 until a test sets another size.
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  b().set_desktop_size(800, 600);
  b().desktop_size(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

}  // namespace
