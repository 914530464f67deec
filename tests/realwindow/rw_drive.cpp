// The driver of the real-window run: plays the steps the headless reference
// wrote (realwindow reference) into the game's SDL window on the X display
// of $DISPLAY, and compares the screen with the reference at every sync.
//
//   rw_drive <reference folder> <output folder>
//
// For each sync it takes screenshots of the root window until one matches
// the reference frame (no more than kTolerance pixels differ, outside the
// parts the sync leaves out: what each run's own clock writes, such as the
// time of a save) or the sync's time is up, then reads the window's title (WM_NAME and _NET_WM_NAME) and
// compares it with the one the headless front end was given, then sends the
// sync's input events: pointer moves, presses and keys through xdotool (the
// XTest extension), the desktop's close as a WM_DELETE_WINDOW message. Every
// screenshot that matched is kept as <output>/NNN.png; a failure keeps the
// last one beside the reference's name and a picture of the differences
// (NNN_diff.png), names the sync and exits 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"

extern char** environ;

namespace {

// The time in milliseconds on the monotonic clock, and sleeps.
// (<chrono> cannot be compiled with the CP932 execution character set.)
long long now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
void sleep_ms(long long ms) {
  if (ms <= 0) return;
  timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// At 16 bits per pixel on a 1024 x 768 display the SDL window shows the
// game's RGB565 frame one to one, so the same state gives the same pixels;
// the screenshots are exact. The allowance is for what only the real clock
// drives, and it is small: a text caret's blink (a 1 x 16 bar) or a cursor
// of a few rows, never a changed word, control or picture.
constexpr long kTolerance = 64;
// How long a sync may take to come: the opening movie, a phase with its
// battle screens at the fastest speed, a load, on a loaded machine.
// (MORVEL_RW_TIMEOUT=<seconds> sets another, to look at a failure sooner.)
const long long kSyncTimeoutMs = [] {
  const char* v = std::getenv("MORVEL_RW_TIMEOUT");
  return v && std::atoi(v) > 0 ? std::atoll(v) * 1000 : 120000LL;
}();
constexpr long long kTitleTimeoutMs = 10000;
constexpr long long kPollMs = 100;
// Two presses at one point sooner than the double-click time (500 ms) would
// join into a double click, which the reference's gestures never are.
constexpr long long kPressGapMs = 650;
// After the gestures of a sync whose next frame is the same picture, the
// next match says nothing about the game having taken them: it gets this
// long first.
constexpr long long kSettleMs = 800;

struct Event {
  std::string kind;
  int a = 0, b = 0, c = 0;
};

struct Area {
  int left, top, right, bottom;
};

struct Sync {
  std::string file, name, title;
  std::vector<Area> masks;  // left out of the comparison
  // Where the window may not take the gestures yet when its screen shows
  // (nothing on the screen tells), they are sent again every retry_ms
  // until the next sync's screen comes; they must be harmless twice.
  int retry_ms = 0;
  std::vector<Event> events;
};

bool read_steps(const std::string& path, std::vector<Sync>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  bool ended = false;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string word;
    l >> word;
    if (word == "sync") {
      Sync s;
      l >> s.file;
      std::getline(l >> std::ws, s.name);
      out.push_back(s);
    } else if (word == "title") {
      if (out.empty()) break;
      out.back().title = line.size() > 6 ? line.substr(6) : std::string();
    } else if (word == "mask") {
      if (out.empty()) break;
      Area m{};
      l >> m.left >> m.top >> m.right >> m.bottom;
      out.back().masks.push_back(m);
    } else if (word == "retry") {
      if (out.empty()) break;
      l >> out.back().retry_ms;
    } else if (word == "end") {
      ended = true;
    } else if (!word.empty()) {
      if (out.empty()) {
        error = "an event before the first sync: " + line;
        return false;
      }
      Event e;
      e.kind = word;
      l >> e.a >> e.b >> e.c;
      if (word != "move" && word != "down" && word != "up" && word != "keydown" && word != "keyup" &&
          word != "close") {
        error = "an event the driver cannot send: " + line;
        return false;
      }
      out.back().events.push_back(e);
    }
  }
  if (!ended || out.empty()) {
    error = path + " is incomplete (the reference run did not finish)";
    return false;
  }
  return true;
}

// The X key name of a Windows virtual key the scripts press.
const char* key_name(int vk) {
  switch (vk) {
    case 0x08: return "BackSpace";
    case 0x09: return "Tab";
    case 0x0D: return "Return";
    case 0x1B: return "Escape";
    case 0x20: return "space";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    default: return nullptr;
  }
}

class Display_ {
 public:
  bool open() {
    d_ = XOpenDisplay(nullptr);
    if (!d_) return false;
    root_ = DefaultRootWindow(d_);
    return true;
  }
  ~Display_() {
    if (d_) XCloseDisplay(d_);
  }

  // The root window's pixels as RGB565.
  bool shot(platform::Image16& out) {
    XImage* img = XGetImage(d_, root_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!img) return false;
    out = platform::Image16(kWidth, kHeight);
    const unsigned long rm = img->red_mask, gm = img->green_mask, bm = img->blue_mask;
    const bool rgb565 = img->bits_per_pixel == 16 && rm == 0xF800 && gm == 0x07E0 && bm == 0x001F;
    for (int y = 0; y < kHeight; ++y) {
      const char* row = img->data + static_cast<std::ptrdiff_t>(y) * img->bytes_per_line;
      for (int x = 0; x < kWidth; ++x) {
        if (rgb565) {
          std::uint16_t p;
          std::memcpy(&p, row + x * 2, 2);
          out.at(x, y) = p;
          continue;
        }
        const unsigned long p = XGetPixel(img, x, y);
        auto channel = [p](unsigned long mask) {
          if (!mask) return 0u;
          int shift = 0;
          while (!((mask >> shift) & 1)) ++shift;
          const unsigned long m = mask >> shift;
          return static_cast<unsigned>(((p >> shift) & m) * 255 / m);
        };
        out.at(x, y) = platform::rgb888_to_rgb565(static_cast<std::uint8_t>(channel(rm)),
                                                  static_cast<std::uint8_t>(channel(gm)),
                                                  static_cast<std::uint8_t>(channel(bm)));
      }
    }
    XDestroyImage(img);
    return true;
  }

  // The game's window: the largest viewable child of the root.
  Window game_window() {
    Window root_ret = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    Window best = 0;
    long best_area = 0;
    if (!XQueryTree(d_, root_, &root_ret, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d_, kids[i], &a) || a.map_state != IsViewable) continue;
      const long area = static_cast<long>(a.width) * a.height;
      if (area > best_area) {
        best_area = area;
        best = kids[i];
      }
    }
    if (kids) XFree(kids);
    return best;
  }

  // A text property's bytes as they are (SDL writes both as UTF-8).
  std::string property(Window w, const char* name) {
    const Atom atom = XInternAtom(d_, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(d_, w, atom, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      if (format == 8) out.assign(reinterpret_cast<const char*>(data), count);
      XFree(data);
    }
    return out;
  }

  // The desktop's close: the window manager's WM_DELETE_WINDOW message.
  bool close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool ok = XSendEvent(d_, w, False, NoEventMask, &e) != 0;
    XFlush(d_);
    return ok;
  }

 private:
  ::Display* d_ = nullptr;
  Window root_ = 0;
};

bool xdotool(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string prog = "xdotool";
  argv.push_back(prog.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "rw_drive: %s\n", why.c_str());
  return 1;
}

}  // namespace

// Sends a sync's gestures.
class Gestures {
 public:
  explicit Gestures(Display_& x) : x_(x) {}

  bool send(const Sync& s, Window w, std::string& error) {
    for (const Event& e : s.events) {
      if (e.kind == "move") {
        args_.insert(args_.end(), {"mousemove", std::to_string(e.a), std::to_string(e.b)});
      } else if (e.kind == "down" || e.kind == "up") {
        // X buttons: 1 left, 2 middle, 3 right.
        const int button = e.c == 1 ? 3 : e.c == 2 ? 2 : 1;
        if (e.kind == "down") {
          if (!flush(error)) return false;
          sleep_ms(kPressGapMs - (now_ms() - last_press_));
          last_press_ = now_ms();
        }
        args_.insert(args_.end(), {e.kind == "down" ? "mousedown" : "mouseup", std::to_string(button)});
      } else if (e.kind == "keydown" || e.kind == "keyup") {
        const char* name = key_name(e.a);
        if (!name) {
          error = "no X key for virtual key " + std::to_string(e.a);
          return false;
        }
        args_.insert(args_.end(), {e.kind, name});
      } else if (e.kind == "close") {
        if (!flush(error)) return false;
        if (!x_.close(w)) {
          error = "the close message could not be sent";
          return false;
        }
      }
    }
    return flush(error);
  }

 private:
  bool flush(std::string& error) {
    if (args_.empty()) return true;
    const bool ok = xdotool(args_);
    args_.clear();
    if (!ok) error = "xdotool failed";
    return ok;
  }

  Display_& x_;
  std::vector<std::string> args_;
  long long last_press_ = now_ms() - kPressGapMs;
};

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rw_drive <reference folder> <output folder>\n");
    return 2;
  }
  const std::string ref = argv[1], out = argv[2];
  std::vector<Sync> syncs;
  std::string error;
  if (!read_steps(ref + "/steps.txt", syncs, error)) return fail(error);
  Display_ x;
  if (!x.open()) return fail("cannot open the X display");
  Gestures gestures(x);

  platform::Image16 previous;
  const Sync* last = nullptr;  // the sync whose gestures went last
  Window last_window = 0;
  long long last_sent = 0;
  const long long run_start = now_ms();
  for (std::size_t k = 0; k < syncs.size(); ++k) {
    const Sync& s = syncs[k];
    const std::string where = "sync " + s.file + " (" + s.name + ")";
    platform::Image16 expected;
    if (!platform::read_png(ref + "/" + s.file, expected, &error)) return fail(where + ": " + error);
    if (k > 0 && platform::compare_pixels(previous, expected).equal()) sleep_ms(kSettleMs);

    // The screen: polled until it shows the reference's frame.
    const long long start = now_ms();
    platform::Image16 real;
    platform::PixelCompare cmp;
    for (;;) {
      if (!x.shot(real)) return fail(where + ": no screenshot of the display");
      for (const Area& m : s.masks)
        for (int y = std::max(m.top, 0); y < std::min(m.bottom, kHeight); ++y)
          for (int px = std::max(m.left, 0); px < std::min(m.right, kWidth); ++px) real.at(px, y) = expected.at(px, y);
      cmp = platform::compare_pixels(expected, real);
      if (cmp.same_size && cmp.differing <= kTolerance) break;
      if (now_ms() - start > kSyncTimeoutMs) {
        const std::string stem = out + "/" + s.file.substr(0, s.file.size() - 4);
        platform::write_png(stem + "_real.png", real.surface());
        platform::write_png(stem + "_headless.png", expected.surface());
        platform::write_png(stem + "_diff.png", platform::diff_image(expected, real).surface());
        return fail(where + ": the window did not show the headless frame within " +
                    std::to_string(kSyncTimeoutMs / 1000) + " s: " + std::to_string(cmp.differing) +
                    " pixels differ, the first at (" + std::to_string(cmp.first_x) + ", " +
                    std::to_string(cmp.first_y) + "); see " + stem + "_{real,headless,diff}.png");
      }
      if (last && last->retry_ms > 0 && now_ms() - last_sent >= last->retry_ms) {
        if (!gestures.send(*last, last_window, error)) return fail("sync " + last->file + " again: " + error);
        last_sent = now_ms();
      }
      sleep_ms(kPollMs);
    }
    platform::write_png(out + "/" + s.file, real.surface());
    const double at = static_cast<double>(now_ms() - run_start) / 1000.0;
    std::printf("%6.1f s  %s  %s  (%ld pixels differ)\n", at, s.file.c_str(), s.name.c_str(), cmp.differing);
    std::fflush(stdout);

    // The window's title, both properties.
    const Window w = x.game_window();
    if (!w) return fail(where + ": the game's window is not on the display");
    const long long title_start = now_ms();
    for (;;) {
      const std::string name = x.property(w, "WM_NAME"), net = x.property(w, "_NET_WM_NAME");
      if (name == s.title && net == s.title) break;
      if (now_ms() - title_start > kTitleTimeoutMs)
        return fail(where + ": the window's title is \"" + name + "\" (WM_NAME) / \"" + net +
                    "\" (_NET_WM_NAME), not \"" + s.title + "\"");
      sleep_ms(kPollMs);
    }

    if (!gestures.send(s, w, error)) return fail(where + ": " + error);
    last = &s;
    last_window = w;
    last_sent = now_ms();
    previous = std::move(expected);
  }
  std::printf("rw_drive: %zu syncs matched\n", syncs.size());
  return 0;
}
