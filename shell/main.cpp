// The program's entry: the layer's front end (the SDL window, or the
// headless harness without a display), then the game's WinMain.

#include "platform/frontend.h"
#include "startup.h"

int main() {
  platform::install_front_end();
  return WinMain(nullptr, nullptr, nullptr, 1);
}
