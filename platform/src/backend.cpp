// The installed front end and the frame buffer of the screen.

#include "platform/backend.h"

#include <malloc.h>

#include <cstdint>
#include <vector>

namespace platform {

const char* NullBackend::name() const { return "null"; }
void NullBackend::present(const Surface16&) {}
bool NullBackend::poll_event(InputEvent&) { return false; }
void NullBackend::wait_event(std::uint32_t) {}
bool NullBackend::open_audio(int, int, AudioCallback) { return false; }
void NullBackend::close_audio() {}
void NullBackend::lock_audio() {}
void NullBackend::unlock_audio() {}
void NullBackend::set_title(const char*) {}
void NullBackend::set_fullscreen(bool) {}
bool NullBackend::is_minimized() const { return false; }
void NullBackend::desktop_size(int& width, int& height) const {
  width = kScreenWidth;
  height = kScreenHeight;
}

namespace {

std::unique_ptr<Backend>& slot() {
  static std::unique_ptr<Backend> b = std::make_unique<NullBackend>();
  return b;
}

// Blocks of 2 MiB and more (the pixels of the world maps, the tactical
// maps and other large pictures) are mapped on their own and go back to the
// system when freed. Left to itself the C library raises that threshold
// past every large block freed (up to 32 MiB), after which the pictures of
// a closed screen stay in the heap, which seldom shrinks: a campaign with a
// tactical battle and a load kept some 20 MB it no longer used. Blocks the
// size of a frame (a battle screen's 600 KB) stay in the heap, so a battle
// clip's frames do not map and fault in their memory afresh each time. A
// fixed threshold also fixes the C library's trim threshold at 128 KiB,
// which gave the top of the heap back at every free of such a block: the
// next picture or work copy of a battle screen then faulted in its pages
// afresh, most of a screen's time on a virtual machine. Up to 4 MiB free at
// the top now stay (the peak was reached when they were in use).
void large_blocks_mapped() {
  static const bool set = [] {
    return mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024) == 1;
  }();
  (void)set;
}

}  // namespace

void set_backend(std::unique_ptr<Backend> b) {
  // Every front end is installed here before the program runs.
  large_blocks_mapped();
  slot() = b ? std::move(b) : std::make_unique<NullBackend>();
}

Backend& backend() { return *slot(); }

// A row of the frame buffer is a cache line longer than the screen is wide,
// and the first row starts on a line. At 2048 bytes a row, the same column
// of every row fell in the same few sets of the first-level cache: the
// narrow rows of a repaint (the sides of frames, the parts of windows that
// show beside the ones over them, controls) evicted one another, and a full
// repaint took a quarter longer.
constexpr int kScreenPitch = kScreenWidth + 32;

Surface16& screen() {
  static std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kScreenPitch) * kScreenHeight + 32, 0);
  static Surface16 s = [] {
    const auto misaligned = reinterpret_cast<std::uintptr_t>(pixels.data()) % 64;
    const std::size_t skip = misaligned ? (64 - misaligned) / sizeof(std::uint16_t) : 0;
    return Surface16{pixels.data() + skip, kScreenWidth, kScreenHeight, kScreenPitch};
  }();
  return s;
}

}  // namespace platform
