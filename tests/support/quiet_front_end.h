// A front end for runs that show nothing and wait for nothing: no input, no
// sound, a wait passes on the virtual clock at once. Every frame presented
// is handed to the callback, if there is one (the window manager counts
// the presents either way). For the benchmarks and tests of what the
// screens draw, where the headless front end's copy of each frame would be
// in the way.
#pragma once

#include <functional>
#include <utility>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/win_kernel.h"

namespace testsupport {

class QuietFrontEnd final : public platform::NullBackend {
 public:
  using Present = std::function<void(const platform::Surface16&)>;
  explicit QuietFrontEnd(Present on_present = nullptr) : on_present_(std::move(on_present)) {}
  const char* name() const override { return "quiet"; }
  void present(const platform::Surface16& frame) override {
    if (on_present_) on_present_(frame);
  }
  void wait_event(std::uint32_t timeout_ms) override {
    if (timeout_ms != INFINITE) platform::clock_advance(timeout_ms);
  }

 private:
  Present on_present_;
};

}  // namespace testsupport
