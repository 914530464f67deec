// AvClip::open in the program: loads the decoder module once, on the first
// clip, and asks it for the clip. The module is looked for beside the
// running program (the game folder), then where this build put it (tests and
// tools run from other folders).

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>
#include <vector>

#include "mci/av_clip.h"

namespace platform::mci {

namespace {

constexpr const char* kModuleName = "morvel4_av.so";

std::string running_program_dir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string p(buf, static_cast<std::size_t>(n));
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

struct Decoder {
  AvOpenFn open = nullptr;
  std::string failure;  // why the module could not be used
};

const Decoder& decoder() {
  static Decoder d;
  static std::once_flag once;
  std::call_once(once, [] {
    std::vector<std::string> places;
    const std::string here = running_program_dir();
    if (!here.empty()) places.push_back(here + kModuleName);
#ifdef MORVEL_AV_MODULE
    places.push_back(MORVEL_AV_MODULE);
#endif
    for (const std::string& p : places) {
      void* h = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!h) {
        if (d.failure.empty()) d.failure = dlerror();
        continue;
      }
      // Kept loaded for the life of the program: clips may live until exit.
      d.open = reinterpret_cast<AvOpenFn>(dlsym(h, kAvOpenSymbol));
      if (d.open) return;
      d.failure = p + ": no " + kAvOpenSymbol;
    }
    if (d.failure.empty()) d.failure = std::string("the movie decoder ") + kModuleName + " was not found";
  });
  return d;
}

}  // namespace

std::unique_ptr<AvClip> AvClip::open(const std::string& host_path, std::string* error) {
  const Decoder& d = decoder();
  if (!d.open) {
    if (error) *error = d.failure;
    return nullptr;
  }
  return std::unique_ptr<AvClip>(d.open(host_path.c_str(), error));
}

}  // namespace platform::mci
