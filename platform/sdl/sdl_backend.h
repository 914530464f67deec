// The SDL front end's factory. The class itself stays in its source file so
// that no SDL type shows here.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform::sdl {

// Opens SDL's video (the window stays hidden until the first frame is
// presented). Null, with the reason in `error`, when SDL cannot start.
std::unique_ptr<Backend> create_backend(std::string& error);

}  // namespace platform::sdl
