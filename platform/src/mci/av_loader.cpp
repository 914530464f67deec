// AvClip::open in the program: loads the decoder module when a clip opens
// and the module is not loaded, and asks it for the clip; the module (and
// with it those of FFmpeg's libraries that can go) is unloaded when no clip
// has been open for kLingerMs. Loading it costs some 0.1-0.3 s of CPU, so
// the clips of one battle screen, one after the other, share one load. The
// module is looked for beside the running program (the game folder), then
// where this build put it (tests and tools run from other folders).

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mci/av_clip.h"
#include "platform/win32.h"

namespace platform::mci {

namespace {

constexpr const char* kModuleName = "morvel4_av.so";
// How long the module stays after the last clip closed.
constexpr UINT kLingerMs = 10000;

// Under the address sanitizer the module stays for good: some of FFmpeg's
// libraries keep what they allocate when loaded in their own data, which
// unloading unmaps, and the leak checker would report it at exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnloads = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnloads = false;
#else
constexpr bool kUnloads = true;
#endif
#else
constexpr bool kUnloads = true;
#endif

std::string running_program_dir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string p(buf, static_cast<std::size_t>(n));
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// The loaded module, shared by the clips it made.
struct Module {
  void* handle = nullptr;
  AvOpenFn open = nullptr;
  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module() {
    if (handle) dlclose(handle);
  }
};

std::mutex& module_lock() {
  static std::mutex m;
  return m;
}

// The module while a clip or the linger holds it.
std::weak_ptr<Module>& module_now() {
  static std::weak_ptr<Module> m;
  return m;
}

// The hold on the module after its last clip closed, and the timer that
// lets go of it.
struct Linger {
  std::shared_ptr<Module> module;
  UINT_PTR timer = 0;
};
// Never destroyed: the module is not unloaded at exit either, where the
// layer that runs its timer may be gone.
Linger& linger() {
  static Linger* l = new Linger;
  return *l;
}

void CALLBACK linger_end(HWND, UINT, UINT_PTR, DWORD) {
  std::shared_ptr<Module> going;
  {
    std::lock_guard<std::mutex> hold(module_lock());
    Linger& l = linger();
    if (l.timer) KillTimer(nullptr, l.timer);
    l.timer = 0;
    going = std::move(l.module);
    // Unloaded here, unless a clip holds the module again.
  }
}

// The module, loaded now if no clip holds it; null with the reason when it
// cannot be loaded.
std::shared_ptr<Module> module_load(std::string* why) {
  if (auto held = module_now().lock()) return held;
  std::vector<std::string> places;
  const std::string here = running_program_dir();
  if (!here.empty()) places.push_back(here + kModuleName);
#ifdef MORVEL_AV_MODULE
  places.push_back(MORVEL_AV_MODULE);
#endif
  std::string failure;
  for (const std::string& p : places) {
    auto m = std::make_shared<Module>();
    m->handle = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m->handle) {
      if (failure.empty()) failure = dlerror();
      continue;
    }
    m->open = reinterpret_cast<AvOpenFn>(dlsym(m->handle, kAvOpenSymbol));
    if (m->open) {
      module_now() = m;
      return m;
    }
    failure = p + ": no " + kAvOpenSymbol;
  }
  if (failure.empty()) failure = std::string("the movie decoder ") + kModuleName + " was not found";
  if (why) *why = failure;
  return nullptr;
}

// A clip of the module with the module held: the clip is destroyed (by
// the module's code) before the module can be unloaded.
class HeldClip final : public AvClip {
 public:
  HeldClip(std::shared_ptr<Module> module, AvClip* clip) : module_(std::move(module)), clip_(clip) {}
  ~HeldClip() override {
    std::lock_guard<std::mutex> hold(module_lock());
    clip_.reset();
    Linger& l = linger();
    l.module = std::move(module_);
    if (!kUnloads) return;
    if (l.timer) KillTimer(nullptr, l.timer);
    l.timer = SetTimer(nullptr, 0, kLingerMs, linger_end);
    // Without a timer the module goes now.
    if (!l.timer) l.module.reset();
  }

  bool has_video() const override { return clip_->has_video(); }
  bool has_audio() const override { return clip_->has_audio(); }
  int width() const override { return clip_->width(); }
  int height() const override { return clip_->height(); }
  std::uint32_t length_ms() const override { return clip_->length_ms(); }
  bool frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch) override {
    return clip_->frame_at(ms, w, h, out, pitch);
  }
  bool video_ended() const override { return clip_->video_ended(); }
  bool rewind() override { return clip_->rewind(); }
  std::vector<std::int16_t> decode_audio(int rate) override { return clip_->decode_audio(rate); }

 private:
  std::shared_ptr<Module> module_;
  std::unique_ptr<AvClip> clip_;
};

}  // namespace

std::unique_ptr<AvClip> AvClip::open(const std::string& host_path, std::string* error) {
  std::lock_guard<std::mutex> hold(module_lock());
  std::shared_ptr<Module> module = module_load(error);
  if (!module) return nullptr;
  AvClip* clip = module->open(host_path.c_str(), error);
  // Without a clip the module goes again here, when nothing else holds it.
  if (!clip) return nullptr;
  return std::make_unique<HeldClip>(std::move(module), clip);
}

}  // namespace platform::mci
