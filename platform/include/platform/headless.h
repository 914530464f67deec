// The headless front end: no display, the virtual clock, scripted input, a
// null audio sink that keeps what the game can observe, and the last frame
// kept for pixel checks and PNG dumps. For tests and tools only.
#pragma once

#include "platform/rgb565.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace platform {

// A picture of RGB565 pixels with its own storage (a crop, a frame, a PNG).
struct Image16 {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;  // rows top to bottom, no padding

  Image16() = default;
  Image16(int w, int h, std::uint16_t fill = 0);
  std::uint16_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  std::uint16_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  // A view of the pixels as a surface (valid while the image lives).
  Surface16 surface();
};

// The rectangle (x, y, w, h) of `s`, clipped to the surface.
Image16 crop(const Surface16& s, int x, int y, int w, int h);
Image16 copy_surface(const Surface16& s);

// RGB565 and 8-bit RGB, by the layer's one colour rule (rgb565.h).
constexpr std::uint32_t rgb565_to_rgb888(std::uint16_t p) { return rgb565_unpack(p); }
constexpr std::uint16_t rgb888_to_rgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return rgb565_pack(r, g, b); }

// Writes `s` as an 8-bit RGB PNG. False (with a reason) when the file
// cannot be written.
bool write_png(const std::string& path, const Surface16& s, std::string* error = nullptr);
// Reads a PNG (8-bit grey, grey-alpha, RGB, RGBA or palette; not
// interlaced) into RGB565; alpha is dropped. A missing, short or corrupt file
// is refused with a reason and leaves `out` untouched.
bool read_png(const std::string& path, Image16& out, std::string* error = nullptr);
// The same reader at full depth: every pixel as 0x00RRGGBB, rows top to
// bottom (the content tools convert rendered pictures with it).
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
bool read_png_rgb(const std::string& path, RgbPicture& out, std::string* error = nullptr);

// Pixel comparison of two pictures of the same size.
struct PixelCompare {
  bool same_size = false;
  long differing = 0;      // pixels that differ (0 when the sizes differ)
  int first_x = -1;        // the first differing pixel in reading order
  int first_y = -1;
  bool equal() const { return same_size && differing == 0; }
};
PixelCompare compare_pixels(const Image16& expected, const Image16& actual);
// A picture of the differences: equal pixels as a dimmed grey of the
// expected picture, differing ones bright red. Both must have the same size.
Image16 diff_image(const Image16& expected, const Image16& actual);

class HeadlessBackend final : public Backend {
 public:
  // The gap a new click or key press leaves after the input before it, in
  // clock milliseconds: longer than any double-click time, so that two
  // scripted clicks never join into a double click. A double click leaves
  // none between its two presses.
  static constexpr std::uint32_t kGestureGapMs = 1000;

  HeadlessBackend();

  // ---- Backend ----
  const char* name() const override { return "headless"; }
  void present(const Surface16& frame) override;
  // Takes the next scripted event; the gap scripted before it passes on
  // the clock first.
  bool poll_event(InputEvent& out) override;
  // Returns at once. With nothing scripted, the wait's time passes on the
  // virtual clock (all of `timeout_ms`; none for an endless wait), so a
  // loop waiting for its next timer finds it due.
  void wait_event(std::uint32_t timeout_ms) override;
  bool open_audio(int rate, int channels, AudioCallback callback) override;
  void close_audio() override;
  void lock_audio() override;
  void unlock_audio() override;
  void set_title(const char* cp932_title) override;
  void set_fullscreen(bool on) override;
  bool is_minimized() const override { return minimized_; }
  void desktop_size(int& width, int& height) const override;

  // ---- scripted input, delivered in order through poll_event ----
  // Modifier state follows the scripted Shift, Ctrl and Alt keys (key_down
  // to key_up) and is stamped on every event queued meanwhile.
  void move(int x, int y);
  void mouse_down(int x, int y, int button = 0);
  void mouse_up(int x, int y, int button = 0);
  void click(int x, int y, int button = 0);
  void right_click(int x, int y) { click(x, y, 1); }
  void double_click(int x, int y);
  // Press at the start, `steps` moves along the line, release at the end.
  void drag(int x0, int y0, int x1, int y1, int steps = 4);
  void wheel(int x, int y, int delta);
  void key_down(int vk);
  void key_up(int vk);
  // Key down, the key's own character (Enter, Backspace, Tab, Escape) when
  // neither Ctrl nor Alt is held, key up.
  void key_press(int vk);
  // Each CP932 character of `cp932` as one Char event.
  void type_text(std::string_view cp932);
  // The user closes, minimises or restores the window.
  void close_window();
  void minimize();
  void restore();
  // Any event as it is.
  void push(const InputEvent& e, std::uint32_t gap_ms = 0);
  // Moves the virtual clock on by `ms` before the next scripted event.
  void pause(std::uint32_t ms);

  // Keeps a copy of every event poll_event hands out from now on (or stops
  // and forgets them): what a scripted run typed, to replay elsewhere.
  void record_input(bool on) {
    recording_ = on;
    taken_.clear();
  }
  const std::vector<InputEvent>& input_taken() const { return taken_; }

  bool input_pending() const { return !queue_.empty(); }
  std::size_t pending_count() const { return queue_.size(); }
  void clear_input() { queue_.clear(); }
  unsigned held_mods() const { return mods_; }

  // ---- display ----
  std::size_t present_count() const { return presents_; }
  bool has_frame() const { return presents_ > 0; }
  // The last frame presented (empty before the first present).
  const Image16& last_frame() const { return frame_; }
  // Writes the last frame, or the screen when nothing was presented yet.
  bool dump_png(const std::string& path, std::string* error = nullptr) const;
  const std::string& title() const { return title_; }
  bool fullscreen() const { return fullscreen_; }
  void set_desktop_size(int width, int height);
  std::size_t wait_count() const { return waits_; }

  // ---- null audio sink ----
  bool audio_open() const { return audio_open_; }
  int audio_rate() const { return rate_; }
  int audio_channels() const { return channels_; }
  int audio_lock_depth() const { return lock_depth_; }
  // Runs the mixing callback for `frames` frames, as the device would, and
  // returns the interleaved samples; empty when no device is open.
  std::vector<std::int16_t> pull_audio(int frames);
  // Refuse (or accept again) the next open_audio calls, as a machine
  // without a sound device would.
  void set_audio_available(bool available) { audio_available_ = available; }

  // Every call of the audio, title and display-mode parts of the interface,
  // in order, e.g. "open_audio(22050,2)", "lock_audio", "set_fullscreen(1)".
  // The mixer locks at every buffer call, so a long run keeps only the most
  // recent kCallLogLimit entries.
  static constexpr std::size_t kCallLogLimit = 4096;
  const std::vector<std::string>& calls() const { return calls_; }
  void clear_calls() { calls_.clear(); }

 private:
  void log_call(std::string call) {
    if (calls_.size() >= kCallLogLimit) calls_.erase(calls_.begin(), calls_.begin() + kCallLogLimit / 2);
    calls_.push_back(std::move(call));
  }

  struct Scripted {
    InputEvent event;
    std::uint32_t gap_ms = 0;
  };
  void queue(InputEvent::Type type, int x, int y, int button, std::uint32_t gap_ms);

  std::deque<Scripted> queue_;
  bool recording_ = false;
  std::vector<InputEvent> taken_;
  std::uint32_t pending_gap_ = 0;
  unsigned mods_ = 0;
  int last_x_ = 0;
  int last_y_ = 0;

  Image16 frame_;
  std::size_t presents_ = 0;
  std::size_t waits_ = 0;
  std::string title_;
  bool fullscreen_ = false;
  bool minimized_ = false;
  int desktop_w_ = kScreenWidth;
  int desktop_h_ = kScreenHeight;

  bool audio_available_ = true;
  bool audio_open_ = false;
  int rate_ = 0;
  int channels_ = 0;
  int lock_depth_ = 0;
  AudioCallback callback_;
  std::vector<std::string> calls_;
};

}  // namespace platform
