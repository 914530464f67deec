// The installed front end and the frame buffer of the screen.

#include "platform/backend.h"

#include <vector>

namespace platform {

namespace {

class NullBackend final : public Backend {
 public:
  const char* name() const override { return "null"; }
  void present(const Surface16&) override {}
  bool poll_event(InputEvent&) override { return false; }
  void wait_event(std::uint32_t) override {}
  bool open_audio(int, int, AudioCallback) override { return false; }
  void close_audio() override {}
  void lock_audio() override {}
  void unlock_audio() override {}
  void set_title(const char*) override {}
  void set_fullscreen(bool) override {}
  bool is_minimized() const override { return false; }
  void desktop_size(int& width, int& height) const override {
    width = kScreenWidth;
    height = kScreenHeight;
  }
};

std::unique_ptr<Backend>& slot() {
  static std::unique_ptr<Backend> b = std::make_unique<NullBackend>();
  return b;
}

}  // namespace

void set_backend(std::unique_ptr<Backend> b) { slot() = b ? std::move(b) : std::make_unique<NullBackend>(); }

Backend& backend() { return *slot(); }

Surface16& screen() {
  static std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  static Surface16 s{pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth};
  return s;
}

}  // namespace platform
