// The start-up choice of front end: a window when there is a display to show
// it on, the headless harness otherwise.

#include <cstdio>

#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "sdl_backend.h"

namespace platform {

Backend& install_front_end() {
  if (display_available()) {
    std::string error;
    if (std::unique_ptr<Backend> b = sdl::create_backend(error)) {
      Backend& ref = *b;
      use_real_clock();
      set_backend(std::move(b));
      return ref;
    }
    std::fprintf(stderr, "morvel4: cannot open a window (%s); running without a display\n", error.c_str());
  }
  return install_headless();
}

}  // namespace platform
