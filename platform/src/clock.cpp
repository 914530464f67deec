// The one clock of the layer. The real clock reads the host's monotonic
// time; the virtual clock moves on at every read, so that a busy wait on
// GetTickCount ends at once and every run sees the same times.

#include <time.h>

#include <memory>

#include "platform/host.h"
#include "platform/win_kernel.h"

namespace platform {

namespace {

class RealClock final : public Clock {
 public:
  std::uint32_t now_ms() override {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
  }
  void sleep_ms(std::uint32_t ms) override {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
  }
};

class VirtualClock final : public Clock {
 public:
  VirtualClock(std::uint32_t start, std::uint32_t step) : now_(start), step_(step) {}
  std::uint32_t now_ms() override {
    std::uint32_t t = now_;
    now_ += step_;
    return t;
  }
  void sleep_ms(std::uint32_t ms) override { now_ += ms; }
  void advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::uint32_t now_;
  std::uint32_t step_;
};

std::unique_ptr<Clock> g_clock = std::make_unique<RealClock>();
VirtualClock* g_virtual = nullptr;

}  // namespace

void use_real_clock() {
  g_clock = std::make_unique<RealClock>();
  g_virtual = nullptr;
}

void use_virtual_clock(std::uint32_t start, std::uint32_t step) {
  auto v = std::make_unique<VirtualClock>(start, step);
  g_virtual = v.get();
  g_clock = std::move(v);
}

bool clock_is_virtual() { return g_virtual != nullptr; }
std::uint32_t clock_now() { return g_clock->now_ms(); }
void clock_sleep(std::uint32_t ms) { g_clock->sleep_ms(ms); }
void clock_advance(std::uint32_t ms) {
  if (g_virtual) g_virtual->advance(ms);
}

}  // namespace platform

DWORD GetTickCount() { return platform::clock_now(); }
DWORD timeGetTime() { return platform::clock_now(); }
void Sleep(DWORD ms) { platform::clock_sleep(ms); }
