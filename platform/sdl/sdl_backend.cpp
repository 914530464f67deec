// The SDL front end: one window that shows the 1024 x 768 frame buffer,
// scaled to the window with its aspect kept (black bars fill the rest),
// windowed or on the whole desktop; mouse, keyboard and text input turned
// into the layer's input events; the sound device running the mixer.

#include "sdl_backend.h"

#include <SDL.h>

#include <glob.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/frontend.h"
#include "sdl_mapping.h"

namespace platform::sdl {

namespace {

class SdlBackend final : public Backend {
 public:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  ~SdlBackend() override {
    close_audio();
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_StopTextInput();
    SDL_Quit();
  }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  const char* name() const override { return "sdl"; }

  void present(const Surface16& frame) override {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    if (!texture_ || tex_w_ != frame.width || tex_h_ != frame.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                   frame.height);
      tex_w_ = texture_ ? frame.width : 0;
      tex_h_ = texture_ ? frame.height : 0;
      if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch * static_cast<int>(sizeof(std::uint16_t)));
    if (!shown_) {
      SDL_ShowWindow(window_);
      shown_ = true;
    }
    render();
    // The start-up benchmark (bench/startup.py) times the program to here.
    if (exit_at_first_frame_) {
      std::fflush(nullptr);
      std::_Exit(0);
    }
  }

  bool poll_event(InputEvent& out) override {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) translate(e);
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
  }

  void wait_event(std::uint32_t timeout_ms) override {
    if (!pending_.empty()) return;
    if (timeout_ms > static_cast<std::uint32_t>(INT_MAX))
      SDL_WaitEvent(nullptr);
    else
      SDL_WaitEventTimeout(nullptr, static_cast<int>(timeout_ms));
  }

  bool open_audio(int rate, int channels, AudioCallback callback) override {
    close_audio();
    if (rate <= 0 || channels < 1 || channels > 2 || !callback) return false;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    callback_ = std::move(callback);
    channels_ = channels;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = &SdlBackend::audio_thunk;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_ == 0) {
      callback_ = nullptr;
      return false;
    }
    SDL_PauseAudioDevice(audio_, 0);
    return true;
  }

  void close_audio() override {
    if (audio_ == 0) return;
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    callback_ = nullptr;
  }

  void lock_audio() override {
    if (audio_) SDL_LockAudioDevice(audio_);
  }
  void unlock_audio() override {
    if (audio_) SDL_UnlockAudioDevice(audio_);
  }

  void set_title(const char* cp932_title) override {
    SDL_SetWindowTitle(window_, cp932_to_utf8(cp932_title ? cp932_title : "").c_str());
  }

  void set_fullscreen(bool on) override {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
    if (!on) size_windowed();
    if (shown_) render();
  }

  bool is_minimized() const override { return minimized_; }

  void desktop_size(int& width, int& height) const override {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      width = mode.w;
      height = mode.h;
    } else {
      width = kScreenWidth;
      height = kScreenHeight;
    }
  }

  // The window's first size: the frame's own, or what the desktop holds.
  void size_windowed() {
    SDL_Rect usable{0, 0, 0, 0};
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable);
    int w = 0, h = 0;
    windowed_size(usable.w, usable.h, kScreenWidth, kScreenHeight, w, h);
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
  }

 private:
  static void audio_thunk(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlBackend*>(user);
    SDL_memset(stream, 0, static_cast<size_t>(len));
    int frames = len / (static_cast<int>(sizeof(std::int16_t)) * self->channels_);
    if (self->callback_ && frames > 0) self->callback_(reinterpret_cast<std::int16_t*>(stream), frames);
  }

  void render() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
      Viewport v = letterbox(ow, oh, tex_w_, tex_h_);
      SDL_Rect dst{v.x, v.y, v.w, v.h};
      SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  void to_frame(int wx, int wy, int& fx, int& fy) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    window_to_frame(wx, wy, ww, wh, ow, oh, kScreenWidth, kScreenHeight, fx, fy);
  }

  InputEvent mouse_event(InputEvent::Type type, int wx, int wy) {
    InputEvent ev;
    ev.type = type;
    to_frame(wx, wy, ev.x, ev.y);
    last_x_ = ev.x;
    last_y_ = ev.y;
    ev.mods = mods_from_sdl(SDL_GetModState());
    return ev;
  }

  InputEvent plain_event(InputEvent::Type type, unsigned mods) const {
    InputEvent ev;
    ev.type = type;
    ev.x = last_x_;
    ev.y = last_y_;
    ev.mods = mods;
    return ev;
  }

  static int button_of(Uint8 b) {
    switch (b) {
      case SDL_BUTTON_LEFT: return 0;
      case SDL_BUTTON_RIGHT: return 1;
      case SDL_BUTTON_MIDDLE: return 2;
      default: return -1;
    }
  }

  void translate(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        pending_.push_back(mouse_event(InputEvent::Type::MouseMove, e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = button_of(e.button.button);
        if (b < 0) break;
        InputEvent ev = mouse_event(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                                   : InputEvent::Type::MouseUp,
                                    e.button.x, e.button.y);
        ev.button = b;
        pending_.push_back(ev);
        break;
      }
      case SDL_MOUSEWHEEL: {
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (steps == 0) break;
        InputEvent ev = plain_event(InputEvent::Type::MouseWheel, mods_from_sdl(SDL_GetModState()));
        ev.wheel = steps * 120;
        pending_.push_back(ev);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int vk = vk_from_sdl_key(e.key.keysym.sym, e.key.keysym.scancode);
        if (vk == 0) break;
        unsigned mods = mods_from_sdl(e.key.keysym.mod);
        bool down = e.type == SDL_KEYDOWN;
        InputEvent ev = plain_event(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, mods);
        ev.vk = vk;
        pending_.push_back(ev);
        // Text input brings printable characters only; Enter, Backspace,
        // Tab and Escape type their control characters here.
        std::uint16_t ch = down ? key_text_char(vk) : 0;
        if (ch && !(mods & (kModCtrl | kModAlt))) {
          InputEvent c = plain_event(InputEvent::Type::Char, mods);
          c.ch = ch;
          pending_.push_back(c);
        }
        break;
      }
      case SDL_TEXTINPUT:
        for (std::uint16_t ch : utf8_to_cp932_chars(e.text.text)) {
          InputEvent c = plain_event(InputEvent::Type::Char, mods_from_sdl(SDL_GetModState()));
          c.ch = ch;
          pending_.push_back(c);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) {
              minimized_ = true;
              pending_.push_back(plain_event(InputEvent::Type::Minimized, 0));
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimized_) {
              minimized_ = false;
              pending_.push_back(plain_event(InputEvent::Type::Restored, 0));
            }
            if (shown_) render();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (shown_) render();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            pending_.push_back(plain_event(InputEvent::Type::Close, 0));
            break;
          default:
            break;
        }
        break;
      case SDL_QUIT:
        // The session ending: ask the game to close as the close box would.
        pending_.push_back(plain_event(InputEvent::Type::Close, 0));
        break;
      default:
        break;
    }
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int tex_w_ = 0;
  int tex_h_ = 0;
  bool shown_ = false;
  const bool exit_at_first_frame_ = [] {
    const char* v = SDL_getenv("MORVEL_EXIT_AT_FIRST_FRAME");
    return v && *v == '1';
  }();
  bool fullscreen_ = false;
  bool minimized_ = false;
  int last_x_ = 0;
  int last_y_ = 0;
  std::deque<InputEvent> pending_;

  SDL_AudioDeviceID audio_ = 0;
  AudioCallback callback_;
  int channels_ = 2;
};

// True when the machine shows a graphics device a GL driver could use: a
// render node of the kernel's direct rendering manager or NVIDIA's device.
// Without one, OpenGL can only be Mesa's software rasteriser.
bool has_gpu_device() {
  for (const char* pattern : {"/dev/dri/renderD*", "/dev/nvidia[0-9]*"}) {
    glob_t g{};
    const bool found = ::glob(pattern, 0, nullptr, &g) == 0 && g.gl_pathc > 0;
    globfree(&g);
    if (found) return true;
  }
  return false;
}

// True when the renderer draws through OpenGL that Mesa rasterises in
// software (llvmpipe, softpipe, swrast): slower to open and far heavier than
// SDL's own software renderer, for a frame that is only copied and scaled.
bool is_software_gl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  const char* name = reinterpret_cast<const char*>(get_string(0x1F01 /* GL_RENDERER */));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

std::unique_ptr<Backend> create_backend(std::string& error) {
  // The close box sends its window event, and SIGINT/SIGTERM keep their
  // default action (the game's main window ignores the close command, so a
  // signal turned into a close request would not stop it).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // No graphics device: SDL's software renderer from the start, and no GL
  // behind the window surface either (a renderer named in the environment
  // still wins over these hints).
  const bool gpu = has_gpu_device();
  if (!gpu) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                                        kScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, gpu ? 0 : SDL_RENDERER_SOFTWARE);
  if (renderer && gpu && !SDL_getenv("SDL_RENDER_DRIVER") && is_software_gl(renderer)) {
    // A device, but GL rasterised in software all the same (a virtual X
    // server, a driver without acceleration).
    SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kScreenWidth / 4, kScreenHeight / 4);
  auto backend = std::make_unique<SdlBackend>(window, renderer);
  backend->size_windowed();
  SDL_StartTextInput();
  return backend;
}

}  // namespace platform::sdl
