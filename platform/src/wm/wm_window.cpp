// Window classes, the window tree, window data and properties, creation and
// destruction, and the geometry calls.

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/backend.h"
#include "platform/win_ctl.h"
#include "platform/win_kernel.h"
#include "platform/wm_host.h"
#include "wm/wm_bridge.h"
#include "wm/wm_internal.h"

namespace platform::wm {

namespace {

// The desktop paints itself at retrieval and takes no other part.
LRESULT CALLBACK desktop_proc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_PAINT) {
    Wnd* w = get(hwnd);
    // Emptying the update region is all the painting the desktop does; returning without it would
    // leave the area still marked as needing paint.
    if (w) w->update.clear();
    return 0;
  }
  if (msg == WM_NCHITTEST) return HTCLIENT;
  return 0;
}

// Builds the root of the window tree. It gets no class, parent or owner, so code that walks up
// parents stops here and code that reads cls has to allow for null.
void make_desktop(State& s) {
  auto d = std::make_unique<Wnd>();
  d->style = WS_VISIBLE | WS_CLIPCHILDREN;
  d->proc = desktop_proc;
  d->rect = Rect(0, 0, kScreenWidth, kScreenHeight);
  d->text = "";
  // The raw pointer stays good after the move below, because moving a unique_ptr hands over the
  // object without relocating it. The handle exists only once add() returns, so self is filled in
  // afterwards.
  Wnd* raw = d.get();
  s.desktop = as_hwnd(s.windows.add(std::move(d)));
  raw->self = s.desktop;
  raw->update.set_rect(raw->rect);
  paint_due();
  raw->erase = true;
}

}  // namespace

// Created on first use by make_state() and swapped as a whole by reset_state(). A State reference
// or Wnd pointer held across a reset dangles.
State* g_state = nullptr;
// Moves on with every new state and every class unregistered.
std::uint64_t g_classes_epoch = 1;

// g_state is assigned before make_desktop() runs, so whatever that reaches through g_state finds
// the new state and does not create a second one.
State& make_state() {
  if (!g_state) {
    g_state = new State();
    make_desktop(*g_state);
  }
  return *g_state;
}

// Swaps in a fresh state with its own desktop and deletes the old one last. The old windows go
// with it without passing through DestroyWindow, so their procedures get no WM_DESTROY from here.
void reset_state() {
  ++g_classes_epoch;
  State* old = g_state;
  g_state = new State();
  make_desktop(*g_state);
  delete old;
}

// Gives the form in which class names and property names are compared. "Button" becomes "button",
// the integer name 5 becomes "#5", and null becomes an empty string.
std::string class_key(LPCSTR name) {
  if (!name) return std::string();
  if (IS_INTRESOURCE(name)) {
    // Built in place: GCC at -O3 warns of overlapping copies in the
    // concatenation of a literal and a temporary string.
    std::string k(1, '#');
    k += std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    return k;
  }
  std::string k(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// Looks a class up by atom or by caseless name. A class of the same instance wins at once; failing
// that, the last match that is global or has no instance is used.
WndClass* find_class(LPCSTR name, HINSTANCE instance) {
  State& s = st();
  if (!s.system_classes_done) {
    // Set before the hook is called. register_class() calls back into this function while the flag
    // is false, so setting it later would recurse without end when the hook registers a class.
    s.system_classes_done = true;
    if (wm_draw_hooks().register_system_classes) wm_draw_hooks().register_system_classes();
  }
  if (!name) return nullptr;
  bool by_atom = IS_INTRESOURCE(name);
  ATOM atom = by_atom ? static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)) : 0;
  const std::string key = by_atom ? std::string() : class_key(name);
  WndClass* any = nullptr;
  for (auto& c : s.classes) {
    bool match = by_atom ? c->atom == atom : c->key == key;
    if (!match) continue;
    // An exact instance match ends the search, so a program's own class hides a global one of the
    // same name even when the global one comes earlier in the list.
    if (c->instance == instance) return c.get();
    if (c->global || c->instance == nullptr) any = c.get();
  }
  return any;
}

bool is_top_level(const Wnd& w) { return w.parent == st().desktop; }

// Climbs to the ancestor directly under the desktop: a button in a panel in a dialog gives the
// dialog, and a top-level window gives itself. The desktop and unknown handles give null.
HWND top_level_of(HWND hwnd) {
  Wnd* w = get(hwnd);
  while (w && w->self != st().desktop && !is_top_level(*w)) w = get(w->parent);
  return (w && w->self != st().desktop) ? w->self : nullptr;
}

// Returns four border widths packed into a Rect, not a rectangle. A captioned, sizable window
// gives left 4, top 4 + 19 = 23, right 4, bottom 4.
Rect frame_insets(DWORD style, DWORD exstyle) {
  int b = 0;
  // The kinds of border exclude each other and the thickest is tested first. WS_CAPTION contains
  // the WS_DLGFRAME bit, so a captioned window without a sizing frame gets the dialog frame of 3.
  if (style & WS_THICKFRAME)
    b = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exstyle & WS_EX_DLGMODALFRAME))
    b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    b = GetSystemMetrics(SM_CXBORDER);
  // The edge styles add to the border chosen above: a WS_BORDER window with WS_EX_CLIENTEDGE comes
  // to 1 + 2 = 3 on each side.
  if (exstyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (exstyle & WS_EX_STATICEDGE) b += GetSystemMetrics(SM_CXBORDER);
  int top = b;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A plain
  // non-zero test would give a caption to a window that has just a border.
  if ((style & WS_CAPTION) == WS_CAPTION)
    top += (exstyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  return Rect(b, top, b, b);
}

namespace {

// Works out a window's outer and client rectangles in screen coordinates and keeps them on the
// window until geom_epoch moves on. The fields are written through a const reference, so reading a
// rectangle can update the cache.
void place(const Wnd& w) {
  const std::uint64_t epoch = st().geom_epoch;
  if (w.rects_epoch == epoch) return;
  const Wnd* p = get(w.parent);
  Rect r = w.rect;
  // A child's rect is relative to its parent's client area, so the parent is placed first,
  // recursively up the chain. With the parent's client origin at (104, 123), a child at (10, 5)
  // lands at (114, 128). A top-level rect is already in screen coordinates.
  if (p && p->self != st().desktop) {
    Rect pc = client_screen_rect(*p);
    r = w.rect.offset(pc.left, pc.top);
  }
  Rect c = r;
  if (w.self != st().desktop) {
    Rect in = frame_insets(w.style, w.exstyle);
    c = Rect(r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom);
    // A window smaller than its frame gets an empty client area instead of an inverted one: 5 wide
    // with borders of 4 would put the right edge at 1 and the left at 4.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
  }
  w.screen = r;
  w.client_screen = c;
  w.rects_epoch = epoch;
}

}  // namespace

Rect screen_rect(const Wnd& w) {
  place(w);
  return w.screen;
}

Rect client_screen_rect(const Wnd& w) {
  place(w);
  return w.client_screen;
}

// Tells whether a window could appear on screen: it and its ancestors must have WS_VISIBLE, and
// the top-level one must not be minimized. Being covered by other windows is not considered.
bool shows(const Wnd& w) {
  const Wnd* p = &w;
  while (p && p->self != st().desktop) {
    if (!(p->style & WS_VISIBLE)) return false;
    if (is_top_level(*p) && (p->style & WS_MINIMIZE)) return false;
    p = get(p->parent);
  }
  // A null pointer here means the chain of parents broke off before the desktop was reached; such
  // a window does not show.
  return p != nullptr;
}

// Returns a copy, so the caller can go on looping over it while windows are created or destroyed.
// Handles in it may have gone stale by then and need checking.
std::vector<HWND> all_windows() { return *walk_order(); }

// Lists the windows below the desktop depth first, each parent before its children and front
// siblings first. With A in front of B and C inside A, the order is A, C, B.
const std::shared_ptr<const std::vector<HWND>>& walk_order() {
  State& s = st();
  // The list is reused until tree_epoch moves. A rebuild makes a new vector and leaves the old one
  // untouched, so a caller that copies the shared pointer keeps a steady snapshot; the returned
  // reference itself follows the state.
  if (s.walk && s.walk_tree == s.tree_epoch) return s.walk;
  auto out = std::make_shared<std::vector<HWND>>();
  std::vector<HWND> stack;
  Wnd* d = get(s.desktop);
  // Children are pushed back to front so that the front one is popped first.
  for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    HWND h = stack.back();
    stack.pop_back();
    Wnd* w = get(h);
    if (!w) continue;
    out->push_back(h);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
  }
  s.walk = std::move(out);
  s.walk_tree = s.tree_epoch;
  return s.walk;
}

// Takes the window out of its parent's list but leaves w.parent and its own children as they are.
// The caller then links it elsewhere or removes it.
void unlink(Wnd& w) {
  tree_changed();
  Wnd* p = get(w.parent);
  if (!p) return;
  auto& v = p->children;
  v.erase(std::remove(v.begin(), v.end(), w.self), v.end());
}

// Puts a window into its parent's list: topmost windows ahead of the rest.
void link_front(Wnd& w) {
  tree_changed();
  Wnd* p = get(w.parent);
  if (!p) return;
  auto& v = p->children;
  // Removing the window first makes the call usable both for a new window and for one already in
  // the list, without ever listing it twice.
  v.erase(std::remove(v.begin(), v.end(), w.self), v.end());
  std::size_t at = 0;
  // Among top-level windows an ordinary one stops behind the leading topmost group: with T1, T2,
  // A, B in order, bringing B forward gives T1, T2, B, A. Topmost windows and children go to the
  // very front.
  if (p->self == st().desktop && !(w.exstyle & WS_EX_TOPMOST)) {
    while (at < v.size()) {
      Wnd* o = get(v[at]);
      if (!o || !(o->exstyle & WS_EX_TOPMOST)) break;
      ++at;
    }
  }
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), w.self);
}

void link_back(Wnd& w) {
  tree_changed();
  Wnd* p = get(w.parent);
  if (!p) return;
  auto& v = p->children;
  v.erase(std::remove(v.begin(), v.end(), w.self), v.end());
  // A topmost window sinks only to the end of the topmost group: sending T1 back in T1, T2, A
  // gives T2, T1, A. Any other window goes to the end of the list.
  if (p->self == st().desktop && (w.exstyle & WS_EX_TOPMOST)) {
    std::size_t at = 0;
    while (at < v.size()) {
      Wnd* o = get(v[at]);
      if (!o || !(o->exstyle & WS_EX_TOPMOST)) break;
      ++at;
    }
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), w.self);
    return;
  }
  v.push_back(w.self);
}

// Places the window directly behind the given sibling, or at the front when that one is not in the
// list. Topmost grouping is not applied here.
void link_after(Wnd& w, HWND after) {
  tree_changed();
  Wnd* p = get(w.parent);
  if (!p) return;
  auto& v = p->children;
  v.erase(std::remove(v.begin(), v.end(), w.self), v.end());
  // The search has to come after the erase, which invalidates iterators into the vector.
  auto it = std::find(v.begin(), v.end(), after);
  if (it == v.end())
    v.insert(v.begin(), w.self);
  else
    v.insert(it + 1, w.self);
}

// Raises a top-level window and the windows it owns (owned ones stay above).
void raise_with_owned(HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!w) return;
  link_front(*w);
  Wnd* d = get(st().desktop);
  // The owned windows are gathered first because link_front() rearranges the very list being
  // walked.
  std::vector<HWND> owned;
  for (HWND h : d->children) {
    Wnd* o = get(h);
    if (o && o->owner == hwnd) owned.push_back(h);
  }
  // Going backwards keeps the owned windows in their present order. With O1 ahead of O2, O2 is
  // brought forward first and then O1, which leaves O1, O2 and then the owner.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    Wnd* o = get(*it);
    if (o) link_front(*o);
  }
}

}  // namespace platform::wm

using namespace platform;
using namespace platform::wm;

// ---- classes ---------------------------------------------------------------

static ATOM register_class(const WNDCLASSEXA& wc) {
  State& s = st();
  // A class has to be registered under a non-empty string. An atom in place of the name is refused
  // here, though lookups accept one.
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Makes sure the system classes are in the list before the first class of a program, so that the
  // duplicate check below sees them.
  if (!s.system_classes_done) find_class("", nullptr);
  bool global = (wc.style & CS_GLOBALCLASS) != 0;
  std::string key = class_key(wc.lpszClassName);
  for (auto& c : s.classes) {
    // A name may be used again by another instance. It clashes only within one instance or between
    // two global classes.
    if (c->key == key && (c->instance == wc.hInstance || (global && c->global))) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_unique<WndClass>();
  c->name = wc.lpszClassName;
  c->key = std::move(key);
  c->atom = s.next_atom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->cls_extra = std::max(0, wc.cbClsExtra);
  c->wnd_extra = std::max(0, wc.cbWndExtra);
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->icon_small = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->brush = wc.hbrBackground;
  // Only a menu given by name is kept. A numeric resource id is stored as an empty string, which
  // the class info calls report as null.
  c->menu = (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) ? wc.lpszMenuName : "";
  c->global = global;
  // The atom is read before the move, after which c is null.
  ATOM a = c->atom;
  // The list holds pointers, so growing it does not move the WndClass objects that windows refer
  // to through cls.
  s.classes.push_back(std::move(c));
  return a;
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Widens the older structure and registers through the same path. The small icon, which
  // WNDCLASSA lacks, stays null from the zero initialization.
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return register_class(ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return register_class(*wc);
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE instance) {
  State& s = st();
  const std::string key = IS_INTRESOURCE(class_name) ? std::string() : class_key(class_name);
  for (auto it = s.classes.begin(); it != s.classes.end(); ++it) {
    WndClass& c = **it;
    bool match = IS_INTRESOURCE(class_name)
                     ? c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(class_name))
                     : (class_name && c.key == key);
    // The instance has to match exactly. Unlike find_class(), there is no fallback to global
    // classes, so one that was found by that route may not be removable with the same arguments.
    if (!match || c.instance != instance) continue;
    // Windows keep a bare pointer to their class, so it must stay until the count kept by
    // CreateWindowExA and DestroyWindow is back to zero.
    if (c.windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    s.classes.erase(it);
    // Tells holders of anything derived from a class that it may be out of date;
    // wm_classes_epoch() passes the number on.
    ++g_classes_epoch;
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

static void fill_class_info(const WndClass& c, WNDCLASSEXA& out) {
  out.style = c.style;
  out.lpfnWndProc = c.proc;
  out.cbClsExtra = c.cls_extra;
  out.cbWndExtra = c.wnd_extra;
  out.hInstance = c.instance;
  out.hIcon = c.icon;
  out.hCursor = c.cursor;
  out.hbrBackground = c.brush;
  // The name and menu pointers lead into the class record itself. They are good only as long as
  // the class stays registered.
  out.lpszMenuName = c.menu.empty() ? nullptr : c.menu.c_str();
  out.lpszClassName = c.name.c_str();
  out.hIconSm = c.icon_small;
}

BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSEXA out) {
  WndClass* c = find_class(class_name, instance);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A null out is allowed and turns the call into a test for existence. The result is the class's
  // atom, which serves as the true value.
  if (out) {
    UINT size = out->cbSize;
    fill_class_info(*c, *out);
    out->cbSize = size;
  }
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA out) {
  WNDCLASSEXA ex{};
  BOOL r = GetClassInfoExA(instance, class_name, &ex);
  if (r && out) {
    out->style = ex.style;
    out->lpfnWndProc = ex.lpfnWndProc;
    out->cbClsExtra = ex.cbClsExtra;
    out->cbWndExtra = ex.cbWndExtra;
    out->hInstance = ex.hInstance;
    out->hIcon = ex.hIcon;
    out->hCursor = ex.hCursor;
    out->hbrBackground = ex.hbrBackground;
    out->lpszMenuName = ex.lpszMenuName;
    out->lpszClassName = ex.lpszClassName;
  }
  return r;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  Wnd* w = get(hwnd);
  if (!w || !buffer || size <= 0) {
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The desktop is the window without a class, so it answers with the name Windows itself uses for
  // the desktop class.
  std::string name = w->cls ? w->cls->name : std::string("#32769");
  // One byte is kept for the terminator: a buffer of 4 receives "But" for "Button" and the result
  // is 3.
  int n = std::min(static_cast<int>(name.size()), size - 1);
  std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  Wnd* w = get(hwnd);
  if (!w || !w->cls) return 0;
  WndClass& c = *w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.brush);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wnd_extra);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// Changes the class shared by its windows and returns the earlier value. The extra byte count can
// be read but not set, since each window's storage is sized from it at creation.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Wnd* w = get(hwnd);
  if (!w || !w->cls) return 0;
  WndClass& c = *w->cls;
  ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: c.brush = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    // Each window copies the procedure when it is created, so a new one here affects only windows
    // made afterwards.
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

// ---- creation and destruction ---------------------------------------------------

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  State& s = st();
  WndClass* cls = find_class(class_name, instance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  bool child = (style & WS_CHILD) != 0;
  HWND parent_hwnd = s.desktop;
  HWND owner = nullptr;
  if (child) {
    // The desktop is accepted as a child's parent. A null parent and a stale handle both fail,
    // each with its own error code.
    if (!get(parent) || parent == s.desktop) {
      if (parent != s.desktop || !parent) {
        SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
        return nullptr;
      }
    }
    parent_hwnd = parent;
  } else if (parent) {
    if (!get(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // An owner is always a top-level window.
    owner = parent == s.desktop ? nullptr : top_level_of(parent);
  }

  // Popups and children take CW_USEDEFAULT as 0; overlapped windows get a
  // default place and size.
  if (x == CW_USEDEFAULT) x = 0, y = (y == CW_USEDEFAULT || child || (style & WS_POPUP)) ? 0 : y;
  if (y == CW_USEDEFAULT) y = 0;
  // A default width decides both dimensions, and the height passed in is then ignored. Overlapped
  // windows get three quarters of the screen, which on a 640 by 480 one would be 480 by 360.
  if (width == CW_USEDEFAULT) {
    if (child || (style & WS_POPUP)) {
      width = 0;
      height = 0;
    } else {
      width = kScreenWidth * 3 / 4;
      height = kScreenHeight * 3 / 4;
    }
  }
  if (height == CW_USEDEFAULT) height = 0;
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  auto wnd = std::make_unique<Wnd>();
  Wnd* w = wnd.get();
  w->cls = cls;
  // The window stays hidden while the creation messages run. ShowWindow at the end sets the bit,
  // so that its handling of a first showing takes place.
  w->style = style & ~WS_VISIBLE;
  // Top-level windows always clip their siblings.
  if (!child) w->style |= WS_CLIPSIBLINGS;
  // The local ex_style is changed, not just the window's, so the CREATESTRUCTA below reports the
  // added bit as well.
  if (!child && (style & WS_CAPTION) == WS_CAPTION) ex_style |= WS_EX_WINDOWEDGE;
  w->exstyle = ex_style;
  w->proc = cls->proc;
  w->instance = instance;
  w->parent = parent_hwnd;
  w->owner = owner;
  // The menu argument doubles as the control id for child windows; GWLP_ID reads it back.
  w->id = reinterpret_cast<LONG_PTR>(menu);
  w->rect = Rect::sized(x, y, width, height);
  w->extra.assign(static_cast<std::size_t>(cls->wnd_extra), 0);
  // The table takes ownership here, while w still points at the same object. Zero means that no
  // handle could be given out.
  std::uintptr_t value = s.windows.add(std::move(wnd));
  if (!value) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HWND hwnd = as_hwnd(value);
  w->self = hwnd;
  // Counted before any message is sent, so that a failed creation, which goes through
  // DestroyWindow, takes off exactly what was added.
  cls->windows++;
  // Needs self, parent and exstyle to be set already. Linking before WM_NCCREATE lets the handlers
  // find the window in the tree.
  link_front(*w);

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = child ? parent_hwnd : owner;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  // Reports the style as the caller asked for it, with WS_VISIBLE, although the window does not
  // carry that bit yet.
  cs.style = static_cast<LONG>(style);
  cs.lpszName = window_name;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;

  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // The handler may have destroyed the window itself, so the handle is checked before it is
    // destroyed here.
    if (get(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  if (!get(hwnd)) return nullptr;
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (get(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  // A message handler can destroy the window, which would leave w dangling. The pointer is fetched
  // again from the handle after each send before it is used.
  if (!(w = get(hwnd))) return nullptr;
  Rect c = client_screen_rect(*w);
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())));
  if (!(w = get(hwnd))) return nullptr;
  {
    Rect cl = client_screen_rect(*w);
    // WM_MOVE carries the client area's origin, relative to the parent's client area or, for a
    // top-level window, the screen. A top-level window at (100, 100) with insets of 4 and 23
    // reports (104, 123).
    int cx = cl.left, cy = cl.top;
    if (Wnd* p = get(w->parent); p && p->self != s.desktop) {
      Rect pc = client_screen_rect(*p);
      cx -= pc.left;
      cy -= pc.top;
    }
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
  }
  if (!get(hwnd)) return nullptr;
  if (style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOW);
    if (!get(hwnd)) return nullptr;
  }
  return hwnd;
}

// Appends a window and its descendants with parents ahead of children, so DestroyWindow can walk
// the list forwards for WM_DESTROY and backwards for teardown.
static void collect_subtree(HWND hwnd, std::vector<HWND>& pre) {
  Wnd* w = get(hwnd);
  if (!w) return;
  pre.push_back(hwnd);
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) collect_subtree(k, pre);
}

BOOL DestroyWindow(HWND hwnd) {
  State& s = st();
  Wnd* w = get(hwnd);
  if (!w || hwnd == s.desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Calling DestroyWindow again from a handler during the teardown ends here, so the messages and
  // the cleanup are not started twice.
  if (w->destroying) return TRUE;

  // Owned windows go first.
  if (is_top_level(*w)) {
    // Collected before destroying any, because each DestroyWindow call changes the desktop's list
    // of children.
    std::vector<HWND> owned;
    for (HWND h : get(s.desktop)->children) {
      Wnd* o = get(h);
      if (o && o->owner == hwnd) owned.push_back(h);
    }
    for (HWND h : owned) DestroyWindow(h);
    // The handlers of the owned windows may have destroyed this one too, so it is looked up again.
    w = get(hwnd);
    if (!w || w->destroying) return TRUE;
  }

  std::vector<HWND> tree;
  collect_subtree(hwnd, tree);
  for (HWND h : tree)
    if (Wnd* t = get(h)) t->destroying = true;

  // Hide: what it covered is repainted.
  if (really_visible(*w)) {
    // The area is noted while the window still shows, and the bit is cleared before invalidating,
    // so that the repaint falls on what lies beneath.
    Region exposed(screen_rect(*w));
    w->style &= ~WS_VISIBLE;
    geometry_changed();
    invalidate_screen(exposed, true);
  }
  // Done a second time for a window that had the bit but was not showing, for instance inside a
  // hidden parent.
  w->style &= ~WS_VISIBLE;
  geometry_changed();
  for (HWND h : tree) window_going_away(h);

  // WM_DESTROY: the window first, then its children.
  for (HWND h : tree) {
    if (get(h)) SendMessageA(h, WM_DESTROY, 0, 0);
  }
  // Windows created while it was going down go with it.
  std::vector<HWND> late;
  // Collected again because a WM_DESTROY handler may have created more children. If the window
  // itself has gone, the list comes back empty.
  collect_subtree(hwnd, late);
  for (HWND h : late) {
    if (std::find(tree.begin(), tree.end(), h) == tree.end()) {
      if (Wnd* t = get(h)) t->destroying = true;
      // Late windows join at the end, so the backward loops below reach them before their parents.
      tree.push_back(h);
    }
  }
  // WM_NCDESTROY: children first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    if (get(*it)) SendMessageA(*it, WM_NCDESTROY, 0, 0);
  }
  // Removal is a separate pass after the last WM_NCDESTROY, so each handler can still reach the
  // other windows of the tree.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    Wnd* t = get(*it);
    if (!t) continue;
    // For windows found late this is the first such call; the rest had one before their handlers
    // ran.
    window_going_away(*it);
    kill_window_timers(*it);
    purge_window(*it);
    // Needs the parent still in the table, which the children-first order provides.
    unlink(*t);
    if (t->cls) t->cls->windows--;
    if (t->sys_menu) DestroyMenu(t->sys_menu);
    // Owners that vanish leave their owned windows unowned.
    for (HWND h : get(s.desktop)->children)
      if (Wnd* o = get(h); o && o->owner == *it) o->owner = nullptr;
    // Comes last, because removing the entry ends the window's lifetime and t must not be used
    // afterwards.
    s.windows.remove(hv(*it));
  }
  return TRUE;
}

// The menu is made on the first request and belongs to the window, which frees it on destruction.
// Reverting drops it, so that the next request builds a fresh one with the close item enabled.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  Wnd* w = get(hwnd);
  if (!w) return nullptr;
  if (revert) {
    if (w->sys_menu) DestroyMenu(w->sys_menu);
    w->sys_menu = nullptr;
    return nullptr;
  }
  if (!w->sys_menu) {
    w->sys_menu = CreatePopupMenu();
    AppendMenuA(w->sys_menu, MF_STRING, SC_CLOSE, "閉じる(&C)");
  }
  return w->sys_menu;
}

bool platform::wm::wm_close_allowed(HWND hwnd) {
  Wnd* w = get(hwnd);
  // With no system menu ever requested, nothing can have greyed its close item, so closing is
  // allowed.
  if (!w || !w->sys_menu) return true;
  const UINT state = GetMenuState(w->sys_menu, SC_CLOSE, MF_BYCOMMAND);
  // GetMenuState gives -1 when the item is not there. That has to be tested first, because -1 has
  // the greyed and disabled bits set as well.
  return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

// ---- the tree ------------------------------------------------------------------

BOOL IsWindow(HWND hwnd) { return get(hwnd) != nullptr; }

BOOL IsChild(HWND parent, HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!get(parent)) return FALSE;
  // The climb stops at the first window without WS_CHILD, so an owned popup and the controls in it
  // do not count as children of the owner. A window is not its own child.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = get(w->parent);
  }
  return FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!w) return FALSE;
  const Wnd* p = w;
  // Looks at the visible bits alone. A minimized window still counts as visible here, in contrast
  // to shows().
  while (p && p->self != st().desktop) {
    if (!(p->style & WS_VISIBLE)) return FALSE;
    p = get(p->parent);
  }
  return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Wnd* w = get(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!w) return FALSE;
  if (w->style & WS_MINIMIZE) return TRUE;
  // When the host's own window is minimized, each top-level window reports itself iconic, whatever
  // its style says.
  return is_top_level(*w) && backend().is_minimized();
}

BOOL IsZoomed(HWND hwnd) {
  Wnd* w = get(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// Returns whether the window was disabled before, not whether the call worked. WM_ENABLE goes out
// only on a real change.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    SendMessageA(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    w->style |= WS_DISABLED;
    State& s = st();
    // Focus and capture are taken away from the window and its descendants before it hears of the
    // change. Handlers run on the way, hence the check of the handle before WM_ENABLE.
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(nullptr);
    if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) ReleaseCapture();
    if (get(hwnd)) SendMessageA(hwnd, WM_ENABLE, FALSE, 0);
  }
  return was_disabled;
}

HWND GetDesktopWindow() { return st().desktop; }

HWND GetParent(HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A child reports its parent and a popup its owner. An overlapped window reports null even when
  // it has an owner; GetWindow with GW_OWNER shows that one.
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND SetParent(HWND child, HWND new_parent) {
  State& s = st();
  Wnd* w = get(child);
  if (!w || child == s.desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (!new_parent) new_parent = s.desktop;
  Wnd* p = get(new_parent);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A window cannot go under itself or one of its descendants.
  for (Wnd* a = p; a; a = get(a->parent))
    if (a->self == child) {
      // The walk begins at the new parent itself, so naming the window as its own parent is caught
      // too. Accepting a loop would make the climbs through parents endless.
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  HWND old = w->parent;
  bool vis = really_visible(*w);
  // The old area is taken before the move, as the window's place depends on its parent. The stored
  // rect keeps its numbers and is then read against the new parent.
  Region before(screen_rect(*w));
  // unlink() finds the list through w.parent, so it has to run before that field changes.
  unlink(*w);
  w->parent = new_parent;
  if (new_parent == s.desktop) w->style |= WS_CLIPSIBLINGS;
  link_front(*w);
  if (vis) {
    invalidate_screen(before, true);
    invalidate_whole(child, true);
  }
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Wnd* w = get(hwnd);
  if (!w || hwnd == st().desktop) return nullptr;
  switch (flags) {
    // Gives the real tree parent, which for a top-level window is the desktop, where GetParent
    // gives the owner or null.
    case GA_PARENT: return w->parent;
    case GA_ROOT: return top_level_of(hwnd);
    case GA_ROOTOWNER: {
      HWND r = top_level_of(hwnd);
      // Follows owner links upwards: a message box owned by a dialog that is owned by the main
      // window gives the main window.
      while (Wnd* t = get(r)) {
        if (!t->owner) break;
        r = t->owner;
      }
      return r;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return is_top_level(*w) ? w->owner : nullptr;
  if (cmd == GW_ENABLEDPOPUP) {
    // Children are listed front first, so this picks the frontmost owned window that is both
    // visible and enabled. With none, the result is null and not the window itself.
    for (HWND h : get(st().desktop)->children) {
      Wnd* o = get(h);
      if (o && o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return h;
    }
    return nullptr;
  }
  Wnd* p = get(w->parent);
  if (!p) return nullptr;
  const auto& v = p->children;
  // The remaining commands deal with siblings. The front of the list is the top of the z-order, so
  // next means further back and previous means nearer the viewer.
  auto it = std::find(v.begin(), v.end(), hwnd);
  if (it == v.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return v.front();
    case GW_HWNDLAST: return v.back();
    case GW_HWNDNEXT: return (it + 1 == v.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == v.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  Wnd* w = get(parent ? parent : st().desktop);
  return (w && !w->children.empty()) ? w->children.front() : nullptr;
}

HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

// Returns the frontmost top-level window that matches. A null argument matches anything, class
// names compare without case, and titles have to be equal byte for byte.
HWND FindWindowA(LPCSTR class_name, LPCSTR window_name) {
  const std::string key = class_name && !IS_INTRESOURCE(class_name) ? class_key(class_name) : std::string();
  for (HWND h : get(st().desktop)->children) {
    Wnd* w = get(h);
    if (!w) continue;
    if (class_name) {
      if (!w->cls) continue;
      if (IS_INTRESOURCE(class_name)) {
        if (w->cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(class_name))) continue;
      } else if (w->cls->key != key) {
        continue;
      }
    }
    // Reads the stored text directly, without sending WM_GETTEXT, so no window procedure runs
    // during the search.
    if (window_name && w->text != window_name) continue;
    return h;
  }
  return nullptr;
}

// ---- window data -------------------------------------------------------------

// The bytes of a value of `size` at `index` of the class's extra bytes, or
// null with the error set when they do not lie wholly inside them.
static std::uint8_t* extra_at(Wnd& w, int index, std::size_t size) {
  // The sign is tested before the cast, which would turn a negative index into a huge number. With
  // 8 extra bytes, 4 bytes at index 4 fit, but 8 bytes at index 4 would need 12 and fail.
  if (index < 0 || static_cast<std::size_t>(index) + size > w.extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return w.extra.data() + index;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exstyle);
    case GWLP_ID: return w->id;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    case GWLP_USERDATA: return w->user_data;
    default: {
      LONG_PTR v = 0;
      // Copied with memcpy because an index need not be aligned for the type. A failed range check
      // leaves v at 0.
      if (const std::uint8_t* at = extra_at(*w, index, sizeof(v))) std::memcpy(&v, at, sizeof(v));
      return v;
    }
  }
}

static void style_changed(HWND hwnd, DWORD old_style, DWORD old_ex) {
  Wnd* w = get(hwnd);
  if (!w) return;
  const DWORD frame_bits = WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU;
  const DWORD frame_ex = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_TOOLWINDOW;
  // XOR leaves just the bits that differ. A changed frame matters only while the window shows, and
  // then the whole of it is repainted.
  if (((old_style ^ w->style) & frame_bits) || ((old_ex ^ w->exstyle) & frame_ex)) {
    if (really_visible(*w)) invalidate_whole(hwnd, true);
  }
  // Covers both directions: after showing, the area is the window's own to paint; after hiding, it
  // falls to what is beneath.
  if ((old_style ^ w->style) & WS_VISIBLE) {
    Region area(screen_rect(*w));
    invalidate_screen(area, true);
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWL_STYLE: {
      DWORD os = w->style, oe = w->exstyle;
      old = static_cast<LONG>(w->style);
      w->style = static_cast<DWORD>(value);
      // A top-level window keeps this bit whatever the caller passes, as it does at creation.
      if (is_top_level(*w)) w->style |= WS_CLIPSIBLINGS;
      // The styles decide the frame insets, so the cached client rectangles have to be dropped
      // before anything is repainted.
      geometry_changed();
      style_changed(hwnd, os, oe);
      return old;
    }
    case GWL_EXSTYLE: {
      DWORD os = w->style, oe = w->exstyle;
      old = static_cast<LONG>(w->exstyle);
      w->exstyle = static_cast<DWORD>(value);
      geometry_changed();
      style_changed(hwnd, os, oe);
      return old;
    }
    case GWLP_ID: old = w->id; w->id = value; return old;
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(GetParent(hwnd));
      // The owner is raised to its top-level window, as at creation. For a child window nothing is
      // changed, and only the current parent is returned.
      if (is_top_level(*w)) w->owner = top_level_of(reinterpret_cast<HWND>(value));
      return old;
    case GWLP_USERDATA: old = w->user_data; w->user_data = value; return old;
    default:
      if (std::uint8_t* at = extra_at(*w, index, sizeof(old))) {
        // The old bytes are copied out before being overwritten. An index out of range writes
        // nothing and returns 0.
        std::memcpy(&old, at, sizeof(old));
        std::memcpy(at, &value, sizeof(value));
      }
      return old;
  }
}

// The window for a 32-bit or 16-bit access by index, or null with the error
// set: a stale handle, or the procedure, which only the Ptr form can hold.
static Wnd* long_window(HWND hwnd, int index) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (index == GWLP_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return w;
}

LONG GetWindowLongA(HWND hwnd, int index) {
  Wnd* w = long_window(hwnd, index);
  if (!w) return 0;
  // Extra bytes are accessed 4 at a time here. Going through the Ptr form would touch the next
  // slot too, and would fail for a class with only 4 extra bytes.
  if (index >= 0) {
    LONG v = 0;
    if (const std::uint8_t* at = extra_at(*w, index, sizeof(v))) std::memcpy(&v, at, sizeof(v));
    return v;
  }
  // The named, negative indices share the Ptr version, and the low 32 bits of its result are
  // returned.
  return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  Wnd* w = long_window(hwnd, index);
  if (!w) return 0;
  if (index >= 0) {
    LONG old = 0;
    if (std::uint8_t* at = extra_at(*w, index, sizeof(old))) {
      std::memcpy(&old, at, sizeof(old));
      std::memcpy(at, &value, sizeof(value));
    }
    return old;
  }
  // Styles are sets of bits and are widened without a sign. Other values keep theirs, so -1 stored
  // as user data also reads as -1 through the Ptr form.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

WORD GetWindowWord(HWND hwnd, int index) {
  Wnd* w = get(hwnd);
  if (!w) return 0;
  WORD v = 0;
  // Reaches the extra bytes only; a negative index fails the range check, so the named fields
  // cannot be read as words.
  if (const std::uint8_t* at = extra_at(*w, index, sizeof(v))) std::memcpy(&v, at, sizeof(v));
  return v;
}

// Calls the procedure directly, so a subclassing procedure can pass a message on to the one it
// replaced.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wparam, lparam);
}

// ---- properties ----------------------------------------------------------------

static std::string prop_key(LPCSTR name) { return class_key(name); }

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  Wnd* w = get(hwnd);
  if (!w || !name) return FALSE;
  // Property names follow the rules for class names: case is ignored and integer names work.
  // Setting a name again replaces its data and adds no second entry.
  std::string k = prop_key(name);
  for (Prop& p : w->props)
    if (p.key == k) {
      p.data = data;
      return TRUE;
    }
  w->props.push_back(Prop{k, data});
  return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
  Wnd* w = get(hwnd);
  if (!w || !name) return nullptr;
  std::string k = prop_key(name);
  for (const Prop& p : w->props)
    if (p.key == k) return p.data;
  return nullptr;
}

// Hands the stored handle back and forgets it. Nothing is freed here, so releasing the data is up
// to the caller.
HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
  Wnd* w = get(hwnd);
  if (!w || !name) return nullptr;
  std::string k = prop_key(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->key == k) {
      HANDLE d = it->data;
      w->props.erase(it);
      return d;
    }
  return nullptr;
}

// ---- text ------------------------------------------------------------------------

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Sent as a message so that the window's procedure decides what setting its text means. Null is
  // passed on as an empty string.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Emptied first, so the caller has a terminated string even when the handle turns out to be
  // stale.
  buffer[0] = 0;
  if (!get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// ---- geometry ----------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Wnd* w = get(hwnd);
  if (!w || !rect) {
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = screen_rect(*w).to_win();
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Wnd* w = get(hwnd);
  if (!w || !rect) {
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only the size is of interest, since client coordinates start at (0, 0). A 200 by 100 window
  // with insets 4, 23, 4, 4 gives 192 by 73.
  Rect c = client_screen_rect(*w);
  *rect = RECT{0, 0, c.width(), c.height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  Wnd* w = get(hwnd);
  if (!w || !pt) return FALSE;
  Rect c = client_screen_rect(*w);
  pt->x += c.left;
  pt->y += c.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  Wnd* w = get(hwnd);
  if (!w || !pt) return FALSE;
  Rect c = client_screen_rect(*w);
  pt->x -= c.left;
  pt->y -= c.top;
  return TRUE;
}

// Moves points from one client area to another; a null window stands for the screen. With client
// origins (104, 123) and (54, 23) the shift is (50, 100), so (10, 10) becomes (60, 110).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  int fx = 0, fy = 0, tx = 0, ty = 0;
  if (from) {
    Wnd* w = get(from);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    Rect c = client_screen_rect(*w);
    fx = c.left;
    fy = c.top;
  }
  if (to) {
    Wnd* w = get(to);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    Rect c = client_screen_rect(*w);
    tx = c.left;
    ty = c.top;
  }
  int dx = fx - tx, dy = fy - ty;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift comes back packed as two 16-bit halves. Equal origins give 0, the same value as a
  // failure, so only the last error tells them apart.
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// The reverse of what place() does: it grows a wanted client area to the outer window. With a
// caption and sizing frame, (0, 0, 640, 480) becomes (-4, -23, 644, 484), and a menu moves the top
// up 19 more.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  Rect in = frame_insets(style, ex_style);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// Fixed numbers, not the host's. frame_insets() reads the border, edge and caption values, so
// changing one shifts the client area of the windows that use it.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return kScreenWidth;
    case SM_CYSCREEN: return kScreenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return kScreenWidth;
    // The 19 taken off is the caption height given above for SM_CYCAPTION; the two belong
    // together.
    case SM_CYFULLSCREEN: return kScreenHeight - 19;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    default: return 0;
  }
}

// ---- position, size, z-order ------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  State& s = st();
  Wnd* w = get(hwnd);
  if (!w || hwnd == s.desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WINDOWPOS wp{hwnd, insert_after, x, y, cx, cy, flags};
  // A part the caller does not want changed is filled in with its present value, so
  // WM_WINDOWPOSCHANGING shows real numbers.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.width();
    wp.cy = w->rect.height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = get(hwnd))) return FALSE;
  }
  // The handler may have edited wp. From here on the flags and numbers are the ones it left, and
  // sizes are clamped only after it has run.
  flags = wp.flags;
  if (wp.cx < 0) wp.cx = 0;
  if (wp.cy < 0) wp.cy = 0;

  // Visibility and place are recorded before anything changes, to know later what has to be
  // repainted.
  bool was_visible = really_visible(*w);
  Rect before = screen_rect(*w);
  Rect new_rect = Rect::sized(wp.x, wp.y, wp.cx, wp.cy);
  // Taken by comparison and not from the flags, so asking for the place a window already has
  // counts as no change.
  bool moved = new_rect.left != w->rect.left || new_rect.top != w->rect.top;
  bool sized = new_rect.width() != w->rect.width() || new_rect.height() != w->rect.height();
  w->rect = new_rect;
  geometry_changed();

  bool z_changed = false;
  if (!(flags & SWP_NOZORDER)) {
    HWND after = wp.hwndInsertAfter;
    Wnd* p = get(w->parent);
    // A copy of the sibling order, compared afterwards. Raising a window that is already in front
    // then causes neither a repaint nor a message.
    std::vector<HWND> order_before = p ? p->children : std::vector<HWND>{};
    bool top = is_top_level(*w);
    if (after == HWND_TOPMOST) {
      if (top) {
        // Has to be set before link_front(), which reads the bit to choose the group. A child has
        // no such group and simply goes to the front.
        w->exstyle |= WS_EX_TOPMOST;
        geometry_changed();
      }
      link_front(*w);
    } else if (after == HWND_NOTOPMOST) {
      if (top) {
        w->exstyle &= ~WS_EX_TOPMOST;
        geometry_changed();
      }
      link_front(*w);
    } else if (after == HWND_TOP) {
      // HWND_TOP is null, so a caller that passes no window and omits SWP_NOZORDER asks for the
      // top.
      if (top && !(flags & SWP_NOOWNERZORDER))
        raise_with_owned(hwnd);
      else
        link_front(*w);
    } else if (after == HWND_BOTTOM) {
      if (top) {
        w->exstyle &= ~WS_EX_TOPMOST;
        geometry_changed();
      }
      link_back(*w);
    } else if (Wnd* a = get(after); a && a->parent == w->parent && after != hwnd) {
      // Reached only for another window with the same parent. For any other handle the order stays
      // as it was and the rest of the call goes on.
      link_after(*w, after);
    }
    if (p) z_changed = p->children != order_before;
  }

  bool shown = false, hidden = false;
  if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    geometry_changed();
    shown = true;
  } else if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    geometry_changed();
    hidden = true;
  }
  bool now_visible = really_visible(*w);
  Rect after_rect = screen_rect(*w);

  if (!(flags & SWP_NOREDRAW)) {
    Region area;
    // The old place is repainted if the window showed there, the new one if it shows now. A move
    // adds both, hiding adds only the old and showing only the new.
    if (was_visible && (moved || sized || hidden || z_changed || (flags & SWP_FRAMECHANGED))) area.unite(before);
    if (now_visible && (moved || sized || shown || z_changed || (flags & SWP_FRAMECHANGED))) area.unite(after_rect);
    if (!area.empty()) invalidate_screen(area, true);
  } else if (flags & SWP_FRAMECHANGED) {
    // With redrawing turned off, a frame change still marks the window's frame for painting,
    // though nothing else is invalidated.
    w->nc_dirty = true;
    paint_due();
  }
  if (hidden) window_going_away(hwnd);
  // The window may have gone during the calls above. The change itself was made, so the result is
  // still success.
  if (!(w = get(hwnd))) return TRUE;

  // Only a visible top-level window is activated, and only if the call touched the z-order or has
  // just shown it. A plain move with SWP_NOZORDER leaves activation alone.
  if (is_top_level(*w) && now_visible && !(flags & SWP_NOACTIVATE) && !(flags & SWP_HIDEWINDOW) &&
      (!(flags & SWP_NOZORDER) || shown))
    activate(hwnd, WA_ACTIVE);
  if (!(w = get(hwnd))) return TRUE;

  if (moved || sized || shown || hidden || z_changed) {
    WINDOWPOS done = wp;
    // Adds the flags for whatever stayed the same, so a handler can tell from them whether the
    // window was moved or sized.
    done.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // As SWP_NOACTIVATE is not passed, a visible top-level window is activated as well as raised.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  Wnd* w = get(hwnd);
  if (!w || hwnd == st().desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The result of each path below is the window's own earlier visible bit, not success. A hidden
  // parent does not count.
  BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool top = is_top_level(*w);
  switch (cmd) {
    case SW_HIDE:
      if (!was_visible) return FALSE;
      SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
      if (!get(hwnd)) return was_visible;
      // SetWindowPos does the hiding, so repainting and the position message follow the usual
      // path.
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return was_visible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      DWORD os = w->style;
      w->style |= WS_MINIMIZE;
      w->style &= ~WS_MAXIMIZE;
      geometry_changed();
      if (!was_visible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = get(hwnd))) return was_visible;
        w->style |= WS_VISIBLE;
        geometry_changed();
      }
      // Minimizing a window that was already minimized and visible changes no bits, and so
      // repaints nothing.
      if (os != w->style) {
        Region area(screen_rect(*w));
        invalidate_screen(area, true);
        window_going_away(hwnd);
      }
      return was_visible;
    }
    default: {
      // Child windows are shown without being activated, as are top-level ones when the command
      // asks for that.
      bool activate_it = top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE;
      DWORD os = w->style;
      if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || cmd == SW_SHOWDEFAULT) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        geometry_changed();
      }
      if (cmd == SW_SHOWMAXIMIZED) {
        w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        geometry_changed();
      }
      if (!was_visible) {
        SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = get(hwnd))) return was_visible;
        // A first showing goes through SetWindowPos, which sets the bit, repaints and activates.
        // SWP_NOZORDER does not stop the activation, because the window counts as just shown.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate_it ? 0u : SWP_NOACTIVATE));
      } else {
        // An already visible window is repainted only if restoring or maximizing altered its
        // style, but it can still be activated.
        if (os != w->style) invalidate_whole(hwnd, true);
        if (activate_it) activate(hwnd, WA_ACTIVE);
      }
      return was_visible;
    }
  }
}

// ---- system colours, cursors, icons ---------------------------------------------------

DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(192, 192, 192);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION: return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(192, 192, 192);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_MENUTEXT: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_INACTIVEBORDER: return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(192, 192, 192);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(0, 0, 0);
    case COLOR_3DLIGHT: return RGB(223, 223, 223);
    default: return 0;
  }
}

namespace platform {
std::uint16_t wm_sys_color565(int index) {
  DWORD c = GetSysColor(index);
  // Adding 127 before dividing rounds to the nearest step. The grey 192 gives 23, 47 and 23,
  // packed as 0xBDF7, and 255 reaches the full 31 or 63.
  unsigned r = (GetRValue(c) * 31u + 127u) / 255u;
  unsigned g = (GetGValue(c) * 63u + 127u) / 255u;
  unsigned b = (GetBValue(c) * 31u + 127u) / 255u;
  return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}
}  // namespace platform

// Cursor and icon handles are numbers: the shape's id for the system's own,
// a counter for named ones. Nothing is drawn for them.
static HICON shape_handle(LPCSTR name) {
  // Lives as long as the process and is not cleared by wm_reset(), so a name keeps its handle
  // across resets.
  static std::vector<std::string> names;
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name))
    return reinterpret_cast<HICON>((static_cast<ULONG_PTR>(HandleKind::Other) << 28) |
                                   static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(name)));
  std::string k = class_key(name);
  std::size_t i = 0;
  while (i < names.size() && names[i] != k) ++i;
  if (i == names.size()) names.push_back(k);
  // Counting starts at 0x10000, above the range of integer ids, so a named shape cannot share a
  // handle with a numbered one. The second distinct name gets 0x10001 in the low part.
  return reinterpret_cast<HICON>((static_cast<ULONG_PTR>(HandleKind::Other) << 28) | (0x10000u + i));
}

// The instance plays no part, and cursors and icons share one list of names, so equal names give
// equal handles.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) { return shape_handle(name); }
HICON LoadIconA(HINSTANCE, LPCSTR name) { return shape_handle(name); }

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = st().current_cursor;
  st().current_cursor = cursor;
  return old;
}
HCURSOR GetCursor() { return st().current_cursor; }
// Showing and hiding add up, so each hide needs a matching show. The new count is returned.
int ShowCursor(BOOL show) { return show ? ++st().cursor_count : --st().cursor_count; }

BOOL MessageBeep(UINT) { return TRUE; }

// ---- rectangles ------------------------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}
BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }
// The right and bottom edges lie outside: a rectangle from 0 to 10 contains 9 but not 10.
BOOL PtInRect(const RECT* rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}
BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}
// Moves each side by the given amount, so the width grows by twice dx. Negative amounts shrink it,
// and too large a one crosses the edges: 0 to 10 by -6 gives 6 to 4.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Worked out in a local first, so dst may be the same rectangle as a or b. It is written even
  // when nothing overlaps, and the result then is FALSE.
  Rect r = Rect::from(*a).intersect(Rect::from(*b));
  *dst = r.to_win();
  return r.empty() ? FALSE : TRUE;
}
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Gives the smallest rectangle around both, which can take in area that belongs to neither.
  Rect r = Rect::from(*a).bound(Rect::from(*b));
  *dst = r.to_win();
  return r.empty() ? FALSE : TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// ---- host controls ---------------------------------------------------------------------

namespace platform {

// A copy of the top-level windows, front first, which later changes of order do not touch.
std::vector<HWND> wm_z_order() { return get(st().desktop)->children; }

Rect wm_window_screen_rect(HWND hwnd) {
  Wnd* w = get(hwnd);
  // An unknown handle gives a default Rect and sets no error, unlike GetWindowRect.
  return w ? screen_rect(*w) : Rect();
}

Region wm_visible_client_region(HWND hwnd) {
  Wnd* w = get(hwnd);
  return w ? visible_region(*w, false) : Region();
}

void wm_reset() { reset_state(); }
std::uint64_t wm_classes_epoch() { return wm::g_classes_epoch; }

HBRUSH wm_class_brush(HWND hwnd) {
  Wnd* w = get(hwnd);
  // Read from the class at the time of the call, so a brush set through SetClassLongPtrA shows at
  // once. The desktop has no class and gives null.
  return (w && w->cls) ? w->cls->brush : nullptr;
}

}  // namespace platform
