// The window manager's state, shared by its source files.
//
// Windows live in a checked handle table; every callback into a window
// procedure may destroy any window, so code that calls out looks windows up
// again by handle afterwards instead of keeping pointers.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/handle_table.h"
#include "platform/region.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

#ifndef ERROR_INVALID_WINDOW_HANDLE
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#endif
#ifndef ERROR_INVALID_HOOK_HANDLE
#define ERROR_INVALID_HOOK_HANDLE 1404L
#endif
#ifndef ERROR_TLW_WITH_WSCHILD
#define ERROR_TLW_WITH_WSCHILD 1406L
#endif
#ifndef ERROR_CANNOT_FIND_WND_CLASS
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#endif
#ifndef ERROR_CLASS_ALREADY_EXISTS
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#endif
#ifndef ERROR_CLASS_DOES_NOT_EXIST
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#endif
#ifndef ERROR_CLASS_HAS_WINDOWS
#define ERROR_CLASS_HAS_WINDOWS 1412L
#endif
#ifndef ERROR_INVALID_INDEX
#define ERROR_INVALID_INDEX 1413L
#endif

namespace platform::wm {

struct WndClass {
  std::string name;
  std::string key;  // the name lower-cased (class_key), what look-ups compare
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cls_extra = 0;
  int wnd_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON icon_small = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH brush = nullptr;
  std::string menu;
  bool global = false;
  int windows = 0;  // windows of this class alive
};

struct Prop {
  std::string key;  // lower-case name, or "#<atom>"
  HANDLE data = nullptr;
};

// One solid rectangle of a frame, in screen coordinates; later parts paint
// over earlier ones.
struct FramePart {
  Rect r;
  std::uint16_t colour;
  bool operator==(const FramePart& o) const { return r == o.r && colour == o.colour; }
};

// A piece of a band's row in a kept frame: columns x0 .. x1 from the
// frame's left, either one colour (solid) or pixels kept at `at`.
struct FrameRun {
  int x0 = 0;
  int x1 = 0;
  bool solid = false;
  std::uint16_t colour = 0;
  std::uint32_t at = 0;
};

// A frame put together: its rows cut into bands at every part's top and
// bottom (within a band every row looks the same) and at every row of the
// caption's text, one row of pixels a band, the text drawn into its rows;
// kept while the window's frame is drawn from the same parts and text.
// A band's row is kept as runs: the stretches of kLongFillPixels or more
// pixels of one colour are filled, the pixels between them copied, so that
// drawing a frame again reads a few kept pixels rather than whole rows.
// What a frame's parts come from (the system colours and metrics are
// fixed): while a window's are the same and so is its title, the frame is
// drawn from the kept image without its parts being made again.
struct FrameKey {
  Rect rect;  // the window rectangle on the screen
  DWORD style = 0;
  DWORD exstyle = 0;
  bool active = false;
  bool close_allowed = false;
  bool operator==(const FrameKey&) const = default;
};

struct FrameImage {
  bool keyed = false;  // key holds what the image was last made from
  FrameKey key;
  std::vector<FramePart> parts;
  std::string text;        // the caption's text, drawn in text_area
  Rect text_area;
  bool active = false;     // the text in the active caption's colour
  Rect area;               // the parts' bounds on the screen
  std::vector<int> cuts;   // band k is rows cuts[k] .. cuts[k + 1]
  // Band k's runs are runs[first_run[k]] .. runs[first_run[k + 1]], left
  // to right; the pixels of the copied runs.
  std::vector<std::uint32_t> first_run;
  std::vector<FrameRun> runs;
  std::vector<std::uint16_t> pixels;
};

struct Wnd {
  HWND self = nullptr;
  WndClass* cls = nullptr;
  DWORD style = 0;
  DWORD exstyle = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // the desktop for top-level windows
  HWND owner = nullptr;   // top-level windows only
  LONG_PTR id = 0;        // child id, or the menu handle of a top-level window
  std::string text;
  Rect rect;              // window rectangle in the parent's client coordinates
  std::vector<std::uint8_t> extra;
  LONG_PTR user_data = 0;
  std::vector<HWND> children;  // frontmost first
  std::vector<Prop> props;
  Region update;          // client coordinates
  bool erase = false;
  bool internal_paint = false;
  bool nc_dirty = false;
  bool destroying = false;
  bool close_pressed = false;  // the close box went down and waits for its release
  HMENU sys_menu = nullptr;    // the window's own system menu (GetSystemMenu)
  // Where the window is, whether it shows and what of it shows, kept while
  // the geometry of the tree stays (State::geom_epoch): screen_rect,
  // client_screen_rect, really_visible and visible_region answer from here.
  // The parts of vis: client area, whole window, frame.
  mutable std::uint64_t rects_epoch = 0;
  mutable Rect screen, client_screen;
  mutable std::uint64_t shown_epoch = 0;
  mutable bool shown = false;
  mutable std::uint64_t vis_epoch[3] = {};
  mutable Region vis[3];
  FrameImage frame;
};

struct QueuedMsg {
  MSG msg{};
  std::vector<std::uint16_t> chars;  // characters typed with a key-down
  UINT hit = HTCLIENT;               // mouse messages: the hit-test code
  int mods = -1;                     // input: the modifier keys held then (kMod* bits)
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  DWORD due = 0;
  TIMERPROC proc = nullptr;
};

struct Hook {
  HHOOK handle = nullptr;
  int type = 0;
  HOOKPROC proc = nullptr;
};

struct State {
  HandleTable<Wnd> windows{HandleKind::Window};
  std::vector<std::unique_ptr<WndClass>> classes;
  ATOM next_atom = 0xC000;
  bool system_classes_done = false;
  HWND desktop = nullptr;

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool app_active = false;

  std::deque<QueuedMsg> posted;
  std::deque<QueuedMsg> input;
  bool last_input_was_keydown = false;
  bool quit_pending = false;
  int quit_code = 0;
  bool idle_quit = false;
  // The characters of the key-down most recently retrieved, for TranslateMessage.
  MSG last_key{};
  std::vector<std::uint16_t> last_key_chars;

  std::vector<Timer> timers;
  UINT_PTR next_thread_timer = 0x7000;

  // Painting work: paint_epoch moves on whenever a window gains an update
  // area, an internal paint or a frame to draw (paint_due()); idle_epoch is
  // the epoch at which a walk of every window found none of these left, so
  // while the two are equal no window waits to paint and none is walked.
  std::uint64_t paint_epoch = 1;
  std::uint64_t idle_epoch = 0;
  // The tree's shape: moves on whenever a window is linked into or out of
  // its parent's list (tree_changed()). The pre-order walk of the tree is
  // kept while it stays (walk_order()).
  std::uint64_t tree_epoch = 1;
  // The geometry of the tree: moves on whenever a window's rectangle, styles
  // or place in the tree change (geometry_changed()); the visibility each
  // window keeps holds while it stays.
  std::uint64_t geom_epoch = 1;
  std::shared_ptr<const std::vector<HWND>> walk;
  std::uint64_t walk_tree = 0;
  // Where the search for WM_PAINT starts: every window ahead of paint_from
  // in the walk had no painting work when paint_epoch was paint_from_epoch
  // and the tree tree_epoch; while both stay, none has gained any.
  std::size_t paint_from = 0;
  std::uint64_t paint_from_epoch = 0;
  std::uint64_t paint_from_tree = 0;

  std::vector<Hook> hooks;  // most recently installed first
  std::uintptr_t next_hook = 1;

  BYTE async_keys[256] = {};
  bool async_pressed[256] = {};
  BYTE sync_keys[256] = {};
  POINT cursor{0, 0};
  bool cursor_clipped = false;
  Rect cursor_clip;
  HCURSOR current_cursor = nullptr;
  int cursor_count = 0;

  // Double clicks: the last button-down.
  UINT last_down_msg = 0;
  HWND last_down_hwnd = nullptr;
  DWORD last_down_time = 0;
  POINT last_down_pt{0, 0};
  // Moving a window by its caption.
  HWND drag_window = nullptr;
  POINT drag_offset{0, 0};

  DWORD msg_time = 0;
  POINT msg_pt{0, 0};

  Rect dirty;
  std::uint64_t presents = 0;
  // The desktop window's title as last handed to the front end.
  std::string title;
  bool title_sent = false;
};

extern State* g_state;
State& make_state();
inline State& st() { return g_state ? *g_state : make_state(); }
// Some window may now wait to paint (see State::paint_epoch).
inline void paint_due() { ++st().paint_epoch; }
// A window entered or left its parent's list, or moved in it.
inline void geometry_changed() { ++st().geom_epoch; }
inline void tree_changed() {
  ++st().tree_epoch;
  geometry_changed();
}
void reset_state();
// Hands the front end the title its window shows, when it changed.
void sync_title();

inline HWND as_hwnd(std::uintptr_t v) { return reinterpret_cast<HWND>(v); }
inline std::uintptr_t hv(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }
// The window behind a handle (null for null, stale or foreign handles).
// Inline: the paint path looks windows up at every step.
inline Wnd* get(HWND hwnd) { return st().windows.get(hv(hwnd)); }

bool is_top_level(const Wnd& w);
HWND top_level_of(HWND hwnd);
// The window rectangle and client rectangle in screen coordinates.
Rect screen_rect(const Wnd& w);
Rect client_screen_rect(const Wnd& w);
// Frame thickness on each side, as AdjustWindowRectEx adds it.
Rect frame_insets(DWORD style, DWORD exstyle);
// The window and its ancestors all have WS_VISIBLE (and no minimised top),
// worked out afresh (shows) or kept while the geometry epoch stays.
bool shows(const Wnd& w);
inline bool really_visible(const Wnd& w) {
  if (w.shown_epoch != st().geom_epoch) {
    w.shown = shows(w);
    w.shown_epoch = st().geom_epoch;
  }
  return w.shown;
}
// Pre-order walk of the window tree below the desktop, frontmost first.
std::vector<HWND> all_windows();
// The same walk, kept while the tree keeps its shape: the kept one itself,
// which a change of the tree replaces, so code that may change the tree on
// the way (by sending a message) copies the pointer to hold the walk.
const std::shared_ptr<const std::vector<HWND>>& walk_order();

// Painting bookkeeping (wm_paint.cpp).
// The window's pixels that show, in screen coordinates: its client area, or
// its whole window; empty while the front end is minimised.
const Region& visible_region(const Wnd& w, bool whole_window);
// The part of the frame that shows (the whole window's visible region
// without the client area).
const Region& visible_frame(const Wnd& w);
enum class Kids { ByStyle, All, None };
void invalidate_client(HWND hwnd, const Region& client_rgn, bool erase, Kids kids);
void invalidate_screen(const Region& screen_rgn, bool erase);
void invalidate_whole(HWND hwnd, bool erase);
// Fills what the desktop has to show again with its colour; the check is
// inline, since every retrieval and dispatch makes it.
void paint_desktop();
inline void paint_desktop_if_needed() {
  if (const Wnd* d = get(st().desktop); d && !d->update.empty()) paint_desktop();
}
void draw_frame(HWND hwnd);
// The close box of a framed window, in screen coordinates (empty when none).
Rect close_box(const Wnd& w);
bool hwnd_matches(HWND msg_hwnd, HWND filter);
// Finds a window that needs WM_PAINT (after sending due WM_NCPAINTs).
HWND find_paint_window(HWND filter);
void present_if_dirty();
void mark_dirty(const Rect& r);

// Focus and activation (wm_focus.cpp).
void activate(HWND hwnd, WORD how);
void window_going_away(HWND hwnd);  // focus, capture, activation leave it

// The queue (wm_queue.cpp).
void purge_window(HWND hwnd);
void kill_window_timers(HWND hwnd);
void begin_drag(HWND hwnd);
// False while the window's system menu has SC_CLOSE grayed or disabled.
bool wm_close_allowed(HWND hwnd);

// Class lookup (wm_window.cpp).
WndClass* find_class(LPCSTR name, HINSTANCE instance);
std::string class_key(LPCSTR name);
void raise_with_owned(HWND hwnd);
// Z-order placement within the parent's list.
void link_front(Wnd& w);
void link_back(Wnd& w);
void link_after(Wnd& w, HWND after);
void unlink(Wnd& w);

}  // namespace platform::wm
