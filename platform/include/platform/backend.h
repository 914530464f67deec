// The front-end interface: what the layer needs of a display, input and
// sound device. Two complete implementations stand behind it: the SDL front
// end (platform/sdl/) and the headless harness (platform/headless/). Nothing
// above the layer asks which one runs. Game code does not include this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A 16-bit RGB565 pixel surface. `pitch` counts pixels, not bytes, and may
// be more than `width` (the screen's rows are).
struct Surface16 {
  std::uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  std::uint16_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// The one 1024 x 768 frame buffer of the screen, owned by the layer.
Surface16& screen();

// Modifier bits of an input event.
enum : unsigned {
  kModShift = 1u << 0,
  kModCtrl = 1u << 1,
  kModAlt = 1u << 2,
};

// One input event in screen coordinates (scaling already undone).
struct InputEvent {
  enum class Type {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Char,       // one character of text input, in CP932
    Close,      // the user closed the window
    Minimized,  // the window was iconified
    Restored,   // ... and brought back
  };
  Type type = Type::MouseMove;
  int x = 0;
  int y = 0;
  int button = 0;      // 0 left, 1 right, 2 middle
  int wheel = 0;       // in multiples of 120 (WHEEL_DELTA), positive away from the user
  int vk = 0;          // Windows virtual-key code of a key event
  unsigned mods = 0;   // kMod* bits held at the time of the event
  std::uint16_t ch = 0;  // Char: a single byte, or lead << 8 | trail of a double-byte character
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;

  // Shows the frame buffer.
  virtual void present(const Surface16& frame) = 0;
  // Takes the next pending input event; false when there is none.
  virtual bool poll_event(InputEvent& out) = 0;
  // Waits until input may be pending or `timeout_ms` passed; the message
  // loop calls this when it is idle. The headless harness returns at once.
  virtual void wait_event(std::uint32_t timeout_ms) = 0;

  // Sound: the mixer fills `frames` interleaved 16-bit frames of `channels`
  // channels at `rate` Hz, called from the audio device's thread.
  using AudioCallback = std::function<void(std::int16_t* out, int frames)>;
  virtual bool open_audio(int rate, int channels, AudioCallback callback) = 0;
  virtual void close_audio() = 0;
  // Holds the audio callback off while the game changes what it mixes.
  virtual void lock_audio() = 0;
  virtual void unlock_audio() = 0;

  virtual void set_title(const char* cp932_title) = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual bool is_minimized() const = 0;
  // The desktop's size in pixels (what the display-mode checks read).
  virtual void desktop_size(int& width, int& height) const = 0;
};

// The front end of no display, no input and no sound: a wait returns at
// once, audio does not open. What answers before any other is installed;
// a test's front end derives from it and overrides what it needs.
class NullBackend : public Backend {
 public:
  const char* name() const override;
  void present(const Surface16& frame) override;
  bool poll_event(InputEvent& out) override;
  void wait_event(std::uint32_t timeout_ms) override;
  bool open_audio(int rate, int channels, AudioCallback callback) override;
  void close_audio() override;
  void lock_audio() override;
  void unlock_audio() override;
  void set_title(const char* cp932_title) override;
  void set_fullscreen(bool on) override;
  bool is_minimized() const override;
  void desktop_size(int& width, int& height) const override;
};

// Installs the front end; the layer owns it from then on.
void set_backend(std::unique_ptr<Backend> backend);
// The installed front end. Before any is installed, a silent null front end
// answers (no display, no input, no sound).
Backend& backend();

}  // namespace platform
