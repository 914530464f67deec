// The headless front end. Input comes from a script that tests fill in; the
// clock is virtual, so every gap a script leaves passes at once; sound goes
// to a sink that only remembers; frames are kept for pixel checks.

#include "platform/headless.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/frontend.h"
#include "platform/host.h"

namespace platform {

namespace {

// Virtual-key codes of the modifier keys, generic and left/right.
constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr int kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3, kVkLMenu = 0xA4,
              kVkRMenu = 0xA5;

// Other keys give 0, so key_down and key_up can apply the result to mods_ without asking which key
// it was.
unsigned mod_of_key(int vk) {
  switch (vk) {
    case kVkShift: case kVkLShift: case kVkRShift: return kModShift;
    case kVkControl: case kVkLControl: case kVkRControl: return kModCtrl;
    case kVkMenu: case kVkLMenu: case kVkRMenu: return kModAlt;
    default: return 0;
  }
}

// A wait without limit. wait_event must not put it on the clock: as milliseconds it would jump
// about 49 days ahead.
constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

// A variable that exists but is empty counts as not set.
bool env_set(const char* name) {
  const char* v = getenv(name);
  return v && *v;
}

}  // namespace

// ---- pictures ----------------------------------------------------------------

Image16::Image16(int w, int h, std::uint16_t fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)), fill) {}

// The surface borrows the pixels: it is valid only while this image lives and keeps its buffer.
// Rows lie one after the other without padding.
Surface16 Image16::surface() { return Surface16{pixels.data(), width, height, width}; }

// The rectangle is clipped to the surface, so the result can be smaller than asked: x = -5, w = 20
// gives columns 0 to 14, 15 wide. Nothing left, or a surface without pixels, gives an empty
// picture.
Image16 crop(const Surface16& s, int x, int y, int w, int h) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + std::max(w, 0), s.width), y1 = std::min(y + std::max(h, 0), s.height);
  if (x1 <= x0 || y1 <= y0 || !s.pixels) return Image16();
  Image16 out(x1 - x0, y1 - y0);
  for (int row = y0; row < y1; ++row) std::copy(s.row(row) + x0, s.row(row) + x1, &out.at(0, row - y0));
  return out;
}

// Going through crop gives an empty picture for a surface without pixels, and a copy that owns its
// rows.
Image16 copy_surface(const Surface16& s) { return crop(s, 0, 0, s.width, s.height); }

PixelCompare compare_pixels(const Image16& expected, const Image16& actual) {
  PixelCompare r;
  r.same_size = expected.width == actual.width && expected.height == actual.height;
  // No pixel is compared when the sizes differ, so the caller must look at same_size before it
  // trusts a differing count of none.
  if (!r.same_size) return r;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (expected.at(x, y) != actual.at(x, y)) {
        // The scan runs row by row, so the point kept is the leftmost difference of the topmost
        // differing row.
        if (r.differing++ == 0) {
          r.first_x = x;
          r.first_y = y;
        }
      }
  return r;
}

Image16 diff_image(const Image16& expected, const Image16& actual) {
  Image16 out(expected.width, expected.height);
  // With different sizes there is no pixel pairing; the result has the expected picture's size and
  // only its initial fill.
  if (expected.width != actual.width || expected.height != actual.height) return out;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      std::uint16_t e = expected.at(x, y);
      if (e != actual.at(x, y)) {
        // Full red in 565: the five top bits set, green and blue zero.
        out.at(x, y) = 0xF800;
        continue;
      }
      std::uint32_t c = rgb565_to_rgb888(e);
      // The weights add up to 100, so grey stays within 0-255. A third of it is kept below, at
      // most 85, so that the red marks stand out.
      std::uint32_t grey = (((c >> 16) & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + (c & 0xFF) * 11) / 100;
      auto dim = static_cast<std::uint8_t>(grey / 3);
      out.at(x, y) = rgb888_to_rgb565(dim, dim, dim);
    }
  return out;
}

// ---- the front end -------------------------------------------------------------

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::present(const Surface16& frame) {
  ++presents_;
  // An empty frame still counts as a present, but it drops the picture kept before.
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) {
    frame_ = Image16();
    return;
  }
  // The buffer is replaced only when the size changes; otherwise the loop below overwrites every
  // row of it.
  if (frame_.width != frame.width || frame_.height != frame.height) frame_ = Image16(frame.width, frame.height);
  // memcpy, not std::copy (a memmove): the sanitizers' memmove copies byte
  // by byte, and a play presents thousands of frames.
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(&frame_.at(0, y), frame.row(y), static_cast<std::size_t>(frame.width) * sizeof(std::uint16_t));
}

bool HeadlessBackend::poll_event(InputEvent& out) {
  if (queue_.empty()) return false;
  Scripted s = queue_.front();
  queue_.pop_front();
  // The gap passes when the event is taken, not when it was queued, so the game handles the event
  // at the scripted time.
  if (s.gap_ms) clock_advance(s.gap_ms);
  // The state follows the events the game has taken; one still in the queue has no effect yet.
  if (s.event.type == InputEvent::Type::Minimized) minimized_ = true;
  if (s.event.type == InputEvent::Type::Restored) minimized_ = false;
  out = s.event;
  if (recording_) taken_.push_back(out);
  return true;
}

// Nothing outside can wake the harness: an idle wait lets its time pass on
// the virtual clock at once, so timers that the loop waits for come due.
void HeadlessBackend::wait_event(std::uint32_t timeout_ms) {
  ++waits_;
  // With events queued the clock stands still here, because poll_event adds their own gaps and the
  // time would otherwise count twice.
  if (queue_.empty() && timeout_ms != kInfinite) clock_advance(timeout_ms);
}

bool HeadlessBackend::open_audio(int rate, int channels, AudioCallback callback) {
  // Logged before any check, so refused calls show in the log too.
  log_call("open_audio(" + std::to_string(rate) + "," + std::to_string(channels) + ")");
  // An open stream is closed first; if the new request is then refused, audio stays closed.
  if (audio_open_) {
    audio_open_ = false;
    callback_ = nullptr;
  }
  if (!audio_available_ || rate <= 0 || channels < 1 || channels > 2 || !callback) return false;
  audio_open_ = true;
  rate_ = rate;
  channels_ = channels;
  callback_ = std::move(callback);
  return true;
}

void HeadlessBackend::close_audio() {
  log_call("close_audio");
  audio_open_ = false;
  callback_ = nullptr;
}

void HeadlessBackend::lock_audio() {
  log_call("lock_audio");
  // Only the depth is counted; nothing blocks, and an unlock without a lock leaves it at 0.
  ++lock_depth_;
}

void HeadlessBackend::unlock_audio() {
  log_call("unlock_audio");
  if (lock_depth_ > 0) --lock_depth_;
}

void HeadlessBackend::set_title(const char* cp932_title) {
  // A null title becomes an empty one, since a std::string must not be built from null.
  title_ = cp932_title ? cp932_title : "";
  log_call("set_title(" + title_ + ")");
}

void HeadlessBackend::set_fullscreen(bool on) {
  fullscreen_ = on;
  log_call(on ? "set_fullscreen(1)" : "set_fullscreen(0)");
}

void HeadlessBackend::desktop_size(int& width, int& height) const {
  width = desktop_w_;
  height = desktop_h_;
}

void HeadlessBackend::set_desktop_size(int width, int height) {
  desktop_w_ = width;
  desktop_h_ = height;
}

// Stands in for the sound device: the callback runs at once on the caller's thread. The buffer
// starts as zeros, so whatever the callback leaves untouched is silence. 100 stereo frames give
// 200 samples.
std::vector<std::int16_t> HeadlessBackend::pull_audio(int frames) {
  if (!audio_open_ || frames <= 0) return {};
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_), 0);
  callback_(out.data(), frames);
  return out;
}

bool HeadlessBackend::dump_png(const std::string& path, std::string* error) const {
  if (has_frame()) {
    // surface() needs a picture it may modify, and this method is const, hence the copy.
    Image16 copy = frame_;
    return write_png(path, copy.surface(), error);
  }
  return write_png(path, screen(), error);
}

// ---- the script ------------------------------------------------------------------

void HeadlessBackend::queue(InputEvent::Type type, int x, int y, int button, std::uint32_t gap_ms) {
  Scripted s;
  s.event.type = type;
  s.event.x = x;
  s.event.y = y;
  s.event.button = button;
  // The modifiers are fixed at queueing time, so a later key_up in the script does not change
  // events already queued.
  s.event.mods = mods_;
  // A pause is charged to the next event queued and then used up: pause(100) before a click delays
  // the click's first move by 100 ms on top of the gesture gap.
  s.gap_ms = gap_ms + pending_gap_;
  pending_gap_ = 0;
  queue_.push_back(s);
  // Key, text and window events are queued at this last position, as they bring none of their own.
  last_x_ = x;
  last_y_ = y;
}

// The event goes in as given: it neither takes the script's modifiers nor updates them or the last
// position.
void HeadlessBackend::push(const InputEvent& e, std::uint32_t gap_ms) {
  queue_.push_back(Scripted{e, gap_ms + pending_gap_});
  pending_gap_ = 0;
}

// Pauses add up until an event follows; one at the very end of a script never reaches the clock.
void HeadlessBackend::pause(std::uint32_t ms) { pending_gap_ += ms; }

void HeadlessBackend::move(int x, int y) { queue(InputEvent::Type::MouseMove, x, y, 0, 0); }
void HeadlessBackend::mouse_down(int x, int y, int button) { queue(InputEvent::Type::MouseDown, x, y, button, 0); }
void HeadlessBackend::mouse_up(int x, int y, int button) { queue(InputEvent::Type::MouseUp, x, y, button, 0); }

void HeadlessBackend::click(int x, int y, int button) {
  // Only the leading move carries the gesture gap, which sets this click apart from the one
  // before; press and release follow at the same virtual time.
  queue(InputEvent::Type::MouseMove, x, y, 0, kGestureGapMs);
  mouse_down(x, y, button);
  mouse_up(x, y, button);
}

void HeadlessBackend::double_click(int x, int y) {
  click(x, y, 0);
  // The second press is queued without a gap or a move, so both presses share one virtual time and
  // one position.
  mouse_down(x, y, 0);
  mouse_up(x, y, 0);
}

void HeadlessBackend::drag(int x0, int y0, int x1, int y1, int steps) {
  steps = std::max(steps, 1);
  queue(InputEvent::Type::MouseMove, x0, y0, 0, kGestureGapMs);
  mouse_down(x0, y0, 0);
  // Multiplying before dividing makes the last step land exactly on the end point: 10 to 20 in 4
  // steps gives 12, 15, 17, 20.
  for (int i = 1; i <= steps; ++i) move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  mouse_up(x1, y1, 0);
}

void HeadlessBackend::wheel(int x, int y, int delta) {
  queue(InputEvent::Type::MouseWheel, x, y, 0, 0);
  // queue() has no parameter for the wheel, so the event just added is completed in place; the key
  // and text methods do the same.
  queue_.back().event.wheel = delta;
}

void HeadlessBackend::key_down(int vk) {
  // Set before queueing, so a modifier's own key-down already carries its bit; key_up clears it
  // first, so its key-up does not.
  mods_ |= mod_of_key(vk);
  queue(InputEvent::Type::KeyDown, last_x_, last_y_, 0, 0);
  queue_.back().event.vk = vk;
}

void HeadlessBackend::key_up(int vk) {
  mods_ &= ~mod_of_key(vk);
  queue(InputEvent::Type::KeyUp, last_x_, last_y_, 0, 0);
  queue_.back().event.vk = vk;
}

void HeadlessBackend::key_press(int vk) {
  key_down(vk);
  std::uint16_t ch = key_text_char(vk);
  // The character comes between key-down and key-up, and not at all under Ctrl or Alt. Letter keys
  // yield none here; type_text supplies those.
  if (ch && !(mods_ & (kModCtrl | kModAlt))) {
    queue(InputEvent::Type::Char, last_x_, last_y_, 0, 0);
    queue_.back().event.ch = ch;
  }
  key_up(vk);
}

void HeadlessBackend::type_text(std::string_view cp932) {
  // Only Char events are queued, without key events. A two-byte character is one event with its
  // lead byte in the high half.
  for (std::uint16_t ch : cp932_chars(cp932)) {
    queue(InputEvent::Type::Char, last_x_, last_y_, 0, 0);
    queue_.back().event.ch = ch;
  }
}

void HeadlessBackend::close_window() { queue(InputEvent::Type::Close, last_x_, last_y_, 0, 0); }
void HeadlessBackend::minimize() { queue(InputEvent::Type::Minimized, last_x_, last_y_, 0, 0); }
void HeadlessBackend::restore() { queue(InputEvent::Type::Restored, last_x_, last_y_, 0, 0); }

// ---- installing --------------------------------------------------------------------

HeadlessBackend& install_headless() {
  auto b = std::make_unique<HeadlessBackend>();
  // Moving the unique_ptr does not move the object, so the reference stays good for as long as the
  // backend itself lives.
  HeadlessBackend& ref = *b;
  use_virtual_clock();
  set_backend(std::move(b));
  return ref;
}

bool display_available() {
  // One of the three is enough to count as a display.
  return env_set("DISPLAY") || env_set("WAYLAND_DISPLAY") || env_set("SDL_VIDEODRIVER");
}

}  // namespace platform
