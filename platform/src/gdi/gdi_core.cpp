// Device contexts, the object table, stock objects, selection and deletion,
// attributes, regions and clipping, palettes, fonts and device capabilities.
#include "platform/rgb565.h"
#include <algorithm>
#include <cstring>

#include "gdi/gdi_objects.h"
#include "platform/handle_table.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "wm/wm_bridge.h"

namespace platform {
namespace {

// Never destroyed: pictures held by the program's own statics are deleted
// at exit, after a static table would be gone.
HandleTable<GdiObject>& table() {
  static auto* t = new HandleTable<GdiObject>(HandleKind::Gdi);
  return *t;
}

std::uintptr_t value_of(const void* h) { return reinterpret_cast<std::uintptr_t>(h); }
void* handle_of(std::uintptr_t v) { return reinterpret_cast<void*>(v); }

// One slot for each index up to and including DEFAULT_GUI_FONT; higher stock indices give null.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;
void* g_stock[kStockCount] = {};
void* g_default_bitmap = nullptr;  // the 1 x 1 monochrome bitmap of a fresh memory context

// A stock brush or pen (Obj): a style and a colour.
template <class Obj>
void* make_stock(UINT style, COLORREF c) {
  auto o = std::make_unique<Obj>();
  o->style = style;
  o->colour = c;
  // Set before the object gets a handle. The flag exempts it from the counting in reselect and
  // makes DeleteObject succeed without removing it.
  o->stock = true;
  return gdi_add(std::move(o));
}
void* make_stock_font(LONG height, BYTE pitch) {
  auto f = std::make_unique<FontObj>();
  f->lf.lfHeight = height;
  f->lf.lfWeight = FW_NORMAL;
  f->lf.lfCharSet = SHIFTJIS_CHARSET;
  f->lf.lfPitchAndFamily = pitch;
  f->stock = true;
  return gdi_add(std::move(f));
}

// Stock objects are made on first request and then kept, so an index gives the same handle each
// time. Indices without a case return null and leave their slot empty.
void* stock(int which) {
  if (which < 0 || which >= kStockCount) return nullptr;
  if (!g_stock[which]) {
    switch (which) {
      case WHITE_BRUSH: g_stock[which] = make_stock<BrushObj>(BS_SOLID, RGB(255, 255, 255)); break;
      case LTGRAY_BRUSH: g_stock[which] = make_stock<BrushObj>(BS_SOLID, RGB(192, 192, 192)); break;
      case GRAY_BRUSH: g_stock[which] = make_stock<BrushObj>(BS_SOLID, RGB(128, 128, 128)); break;
      case DKGRAY_BRUSH: g_stock[which] = make_stock<BrushObj>(BS_SOLID, RGB(64, 64, 64)); break;
      case BLACK_BRUSH: g_stock[which] = make_stock<BrushObj>(BS_SOLID, RGB(0, 0, 0)); break;
      case NULL_BRUSH: g_stock[which] = make_stock<BrushObj>(BS_NULL, 0); break;
      case WHITE_PEN: g_stock[which] = make_stock<PenObj>(PS_SOLID, RGB(255, 255, 255)); break;
      case BLACK_PEN: g_stock[which] = make_stock<PenObj>(PS_SOLID, RGB(0, 0, 0)); break;
      case NULL_PEN: g_stock[which] = make_stock<PenObj>(PS_NULL, 0); break;
      case OEM_FIXED_FONT:
      case ANSI_FIXED_FONT:
      case SYSTEM_FIXED_FONT: g_stock[which] = make_stock_font(16, FIXED_PITCH | FF_MODERN); break;
      case ANSI_VAR_FONT:
      case SYSTEM_FONT:
      case DEVICE_DEFAULT_FONT: g_stock[which] = make_stock_font(16, VARIABLE_PITCH); break;
      case DEFAULT_GUI_FONT: g_stock[which] = make_stock_font(12, VARIABLE_PITCH); break;
      case DEFAULT_PALETTE: {
        auto p = std::make_unique<PaletteObj>();
        p->stock = true;
        g_stock[which] = gdi_add(std::move(p));
        break;
      }
      default: return nullptr;
    }
  }
  return g_stock[which];
}

void* default_bitmap() {
  // Looked up rather than tested for null, so a handle that no longer names a bitmap is replaced
  // by a new one. The stock flag lets many memory contexts hold this bitmap at once.
  if (!gdi_bitmap(static_cast<HBITMAP>(g_default_bitmap))) {
    HBITMAP h = nullptr;
    BitmapObj* bm = gdi_new_bitmap(1, 1, true, h);
    if (bm) bm->stock = true;
    g_default_bitmap = h;
  }
  return g_default_bitmap;
}

// remove hands back the owning pointer, and dropping it here destroys the object. Pointers
// obtained from gdi_object for this handle are dead afterwards.
void really_delete(void* h) { table().remove(value_of(h)); }

// Moves one selection slot from `old_h` to `new_h`, keeping the counts.
// Stock objects are never deleted and may be in any number of contexts at
// once, so they keep none.
void reselect(void* old_h, void* new_h) {
  // The new object is counted before the old one is released. If both are the same object with a
  // deletion pending, the opposite order would take its count to 0 and destroy it while it is
  // being selected. A null handle stands for no object on that side.
  if (GdiObject* n = gdi_object(new_h); n && !n->stock) n->selected++;
  if (GdiObject* o = gdi_object(old_h); o && !o->stock) {
    if (o->selected > 0) o->selected--;
    // Completes a DeleteObject that came while the object was selected.
    if (o->selected == 0 && o->delete_pending) really_delete(old_h);
  }
}

// Gives the Win32 result code for a region: empty, a single rectangle, or more than one.
int complexity(const Region& r) {
  if (r.empty()) return NULLREGION;
  return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Puts corners given in either order the right way round: (10, 10, 0, 0) becomes (0, 0, 10, 10).
Rect norm_rect(int l, int t, int r, int b) {
  return Rect(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
}

// Points a memory context at its selected bitmap's pixels.
void attach_bitmap(DcState& s, BitmapObj* bm) {
  if (!bm) {
    s.surface = Surface16{};
    s.visible.clear();
    s.mono = false;
    s.foreign_section = false;
  } else {
    s.surface = bm->surface;
    s.visible.set_rect(Rect(0, 0, bm->width, bm->height));
    s.mono = bm->mono;
    // Marks a section whose bits are not RGB565. gdi_dc then pulls its bits before use, and
    // gdi_mark_dirty pushes the drawing back.
    s.foreign_section = bm->section && !bm->section_native;
  }
  s.origin_x = 0;
  s.origin_y = 0;
  // Needed because `visible` has just changed; a clip region chosen by the program still applies
  // to the new bitmap.
  gdi_update_clip(s);
}

// A fresh context's objects: stock ones, which keep no count (reselect).
void init_state(DcState& s) {
  s.pen = static_cast<HPEN>(stock(BLACK_PEN));
  s.brush = static_cast<HBRUSH>(stock(WHITE_BRUSH));
  s.font = static_cast<HFONT>(stock(SYSTEM_FONT));
  s.palette = static_cast<HPALETTE>(stock(DEFAULT_PALETTE));
}

void release_state(DcState& s) {
  // The stock defaults of init_state, which most contexts end with, keep no
  // count: nothing to look up for them.
  if (s.pen != g_stock[BLACK_PEN]) reselect(s.pen, nullptr);
  if (s.brush != g_stock[WHITE_BRUSH]) reselect(s.brush, nullptr);
  if (s.font != g_stock[SYSTEM_FONT]) reselect(s.font, nullptr);
  if (s.palette != g_stock[DEFAULT_PALETTE]) reselect(s.palette, nullptr);
  if (s.bitmap) reselect(s.bitmap, nullptr);
  // Cleared so that the state no longer names objects whose counts it has given up.
  s.pen = nullptr;
  s.brush = nullptr;
  s.font = nullptr;
  s.palette = nullptr;
  s.bitmap = nullptr;
}

HDC add_dc(std::unique_ptr<DcObj> obj) { return static_cast<HDC>(gdi_add(std::move(obj))); }

// A window context lives for one paint: its object is kept for the next
// one instead of being freed and allocated again.
std::vector<std::unique_ptr<DcObj>>& spare_window_dcs() {
  static std::vector<std::unique_ptr<DcObj>> spare;
  return spare;
}
// Limits the pool; contexts released while it is full are destroyed.
constexpr std::size_t kSpareWindowDcs = 8;

// A context on a window (or, for a null window, the whole screen). For
// BeginPaint `paint_area` is the update region in client coordinates: the
// context draws only there (the region is left in screen coordinates).
HDC make_window_dc(HWND hwnd, bool whole_window, Region* paint_area = nullptr) {
  PaintTarget t;
  if (hwnd) {
    // Asked before a spare object is taken, so that a failure leaves the pool untouched.
    if (!wm_paint_target(hwnd, whole_window, t) || !t.surface) return nullptr;
  }
  std::vector<std::unique_ptr<DcObj>>& spare = spare_window_dcs();
  std::unique_ptr<DcObj> obj;
  if (spare.empty()) {
    obj = std::make_unique<DcObj>();
  } else {
    obj = std::move(spare.back());
    spare.pop_back();
  }
  DcState& s = obj->state;
  init_state(s);
  s.window = hwnd;
  if (hwnd) {
    s.kind = DcKind::Window;
    s.surface = *t.surface;
    s.origin_x = t.origin_x;
    s.origin_y = t.origin_y;
    s.visible = std::move(t.clip);
    if (paint_area) {
      s.paint = true;
      // Changes the caller's region as well. BeginPaint therefore reads the client-coordinate
      // bounds before it calls this function.
      paint_area->offset(t.origin_x, t.origin_y);
      // Both regions are now in surface coordinates, so the context draws only where the window
      // shows and needs painting.
      s.visible.intersect(*paint_area);
    }
  } else {
    s.kind = DcKind::Screen;
    s.surface = screen();
    s.visible.set_rect(Rect(0, 0, s.surface.width, s.surface.height));
  }
  gdi_update_clip(s);
  return add_dc(std::move(obj));
}

// Ends a context of either sort: gives up its selections, takes it out of the table, and then
// pools window and screen contexts or destroys memory ones. The handle is invalid afterwards in
// both cases.
void delete_dc(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return;
  // Done while the context is still whole, since it reads the selected handles and may destroy
  // objects that waited for this release.
  release_state(d->state);
  const bool window = d->state.kind != DcKind::Memory;
  // `gone` keeps the object alive past its removal, so `d` can still be used below. On an early
  // return it destroys the object.
  std::unique_ptr<GdiObject> gone = table().remove(value_of(dc));
  std::vector<std::unique_ptr<DcObj>>& spare = spare_window_dcs();
  if (!window || spare.size() >= kSpareWindowDcs) return;
  // Back to a fresh context's state: copied from one, so that the regions
  // keep their storage.
  static const DcState fresh;
  d->state = fresh;
  // Saved states hold no counts, so they can be dropped without a reselect.
  d->saved.clear();
  d->selected = 0;
  d->delete_pending = false;
  spare.emplace_back(static_cast<DcObj*>(gone.release()));
}

// The window manager's default erase: the class brush over what the
// context may draw.
LRESULT erase_with_brush(HWND, HDC dc, HBRUSH brush) {
  // A result of 0 means that nothing was erased, the value BeginPaint turns into fErase when
  // WM_ERASEBKGND returns it.
  if (!brush) return 0;
  RECT box;
  // GetClipBox answers in the context's own coordinates, which FillRect expects. Pixels inside the
  // box but outside the clip are left to the clipping.
  if (GetClipBox(dc, &box) == ERROR) return 0;
  FillRect(dc, &box, brush);
  return 1;
}

// Draws nothing itself, but BeginPaint takes the window's update region and sends the erase
// message when one is due.
void paint_nothing(HWND hwnd) {
  PAINTSTRUCT ps;
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

bool region_pixels(HRGN region, Region& out) {
  RegionObj* r = gdi_region(region);
  if (!r) return false;
  // Hands out a copy, so the result does not depend on how long the handle lives.
  out = r->region;
  return true;
}

// The window manager reads region handles through this hook where it has it.
template <class Hooks>
void lend_region_of(Hooks& h) {
  // The test depends on the template parameter, so a Hooks type without region_of drops the
  // assignment instead of failing to compile.
  if constexpr (requires { h.region_of = &region_pixels; }) h.region_of = &region_pixels;
}

// The variable exists for its initialiser, which installs the drawing hooks during this file's
// static initialisation.
[[maybe_unused]] const bool g_hooks_lent = [] {
  WmDrawHooks& h = wm_draw_hooks();
  h.erase_background = &erase_with_brush;
  h.default_paint = &paint_nothing;
  lend_region_of(h);
  return true;
}();

}  // namespace

// ---- Table --------------------------------------------------------------------

GdiObject* gdi_object(const void* handle) { return table().get(value_of(handle)); }

// Passes ownership to the table and returns the handle by which the object is found from then on.
void* gdi_add(std::unique_ptr<GdiObject> object) { return handle_of(table().add(std::move(object))); }

// Fetches the context without touching its pixels, for calls that only read or change attributes.
// Code about to use the pixels goes through gdi_dc.
DcObj* gdi_dc_obj(HDC dc) { return gdi_get<DcObj>(dc, GdiKind::Dc); }

DcState* gdi_dc(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return nullptr;
  // The program may have written to the section's bits since the last call. Without this pull,
  // drawing would start from outdated pixels, and pushing them back could undo the program's
  // writes.
  if (d->state.kind == DcKind::Memory && d->state.foreign_section) {
    BitmapObj* bm = gdi_bitmap(d->state.bitmap);
    if (bm) gdi_section_pull(*bm);
  }
  return &d->state;
}

const LOGFONTA* gdi_font(HFONT font) {
  FontObj* f = gdi_get<FontObj>(font, GdiKind::Font);
  return f ? &f->lf : nullptr;
}

COLORREF gdi_colorref(std::uint16_t p) {
  // The unpacked value has red in bits 16 to 23, while a COLORREF has red in its lowest byte;
  // hence the rebuild through RGB.
  std::uint32_t v = rgb565_unpack(p);
  return RGB(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}

// Turns a colour into a pixel for this context. On a monochrome one, a channel sum of 384 or more
// is white: (200, 100, 84) becomes 0xFFFF and (200, 100, 83) becomes 0x0000.
std::uint16_t gdi_dc_pixel(const DcState& dc, COLORREF c) {
  if (!dc.mono) return gdi_rgb565(c);
  unsigned sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
  return sum >= 3u * 128u ? 0xFFFF : 0x0000;
}

// Reports drawing in surface coordinates. The area is cut to the clip's bounds, then pushed into
// the bits of a converted section or passed to the window manager for a window or the screen.
void gdi_mark_dirty(DcState& dc, const RECT& surface_rect) {
  // A plain bitmap keeps no record of what changed.
  if (dc.kind == DcKind::Memory && !dc.foreign_section) return;
  Rect r = Rect::from(surface_rect).intersect(dc.clip.bounds());
  if (r.empty()) return;
  if (dc.kind == DcKind::Memory) {
    BitmapObj* bm = gdi_bitmap(dc.bitmap);
    if (bm) gdi_section_push(*bm, r);
  } else {
    wm_mark_dirty(r);
  }
}

// `clip` is derived from the visible area and the optional user clip. It must be rebuilt here
// after either changes, because drawing limits and GetClipBox rely on it.
void gdi_update_clip(DcState& dc) {
  dc.clip = dc.visible;
  if (dc.user_clip) dc.clip.intersect(*dc.user_clip);
}

}  // namespace platform

using namespace platform;

// ---- Device contexts ----------------------------------------------------------

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !gdi_dc_obj(dc)) return nullptr;
  auto obj = std::make_unique<DcObj>();
  DcState& s = obj->state;
  init_state(s);
  s.kind = DcKind::Memory;
  // A new memory context starts on the shared 1 x 1 monochrome bitmap, so it is monochrome until
  // the program selects another.
  s.bitmap = static_cast<HBITMAP>(default_bitmap());
  reselect(nullptr, s.bitmap);
  attach_bitmap(s, gdi_bitmap(s.bitmap));
  return add_dc(std::move(obj));
}

BOOL DeleteDC(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return FALSE;
  delete_dc(dc);
  return TRUE;
}

HDC GetDC(HWND hwnd) { return make_window_dc(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return make_window_dc(hwnd, true); }

int ReleaseDC(HWND, HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  // Memory contexts are refused here and must go through DeleteDC, which accepts any context. The
  // window argument is not checked.
  if (!d || d->state.kind == DcKind::Memory) return 0;
  delete_dc(dc);
  return 1;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps) return nullptr;
  std::memset(ps, 0, sizeof(*ps));
  Region update;
  bool erase = false;
  if (!wm_take_update_region(hwnd, update, erase)) return nullptr;
  // Taken in client coordinates now, because make_window_dc moves `update` to surface coordinates.
  const RECT paint = update.bounds().to_win();
  HDC dc = make_window_dc(hwnd, false, &update);
  if (!dc) return nullptr;
  ps->hdc = dc;
  ps->rcPaint = paint;
  ps->fErase = FALSE;
  // Sent once the context exists, as the handler draws through it. A reply of 0 sets fErase, which
  // leaves the erasing to the program's paint code.
  if (erase) ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  DcObj* d = gdi_dc_obj(ps->hdc);
  // The flag is set only on contexts made for BeginPaint, so one from GetDC put into the structure
  // is not destroyed.
  if (d && d->state.paint) delete_dc(ps->hdc);
  return TRUE;
}

// Returns the new depth, so the first save is level 1. The saved copy does not count its objects
// as selected: they can be deleted meanwhile, and RestoreDC checks for that.
int SaveDC(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return FALSE;
  int n = static_cast<int>(d->saved.size());
  // Negative levels count back from the latest save: with 3 saved, -1 is level 3 and -3 is level
  // 1.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return FALSE;
  // Copied out first, because the resize destroys this entry along with the later ones.
  DcState s = d->saved[static_cast<std::size_t>(level - 1)];
  d->saved.resize(static_cast<std::size_t>(level - 1));
  // Objects deleted since the save fall back to the defaults.
  auto keep = [](void* h, GdiKind k, void* fallback) {
    GdiObject* o = gdi_object(h);
    return (o && o->kind == k && !o->delete_pending) ? h : fallback;
  };
  DcState& cur = d->state;
  void* pen = keep(s.pen, GdiKind::Pen, stock(BLACK_PEN));
  void* brush = keep(s.brush, GdiKind::Brush, stock(WHITE_BRUSH));
  void* font = keep(s.font, GdiKind::Font, stock(SYSTEM_FONT));
  void* pal = keep(s.palette, GdiKind::Palette, stock(DEFAULT_PALETTE));
  // The counts move from the objects now selected to the restored ones. This must come before
  // `cur` is overwritten, as it still names the old objects.
  reselect(cur.pen, pen);
  reselect(cur.brush, brush);
  reselect(cur.font, font);
  reselect(cur.palette, pal);
  s.pen = static_cast<HPEN>(pen);
  s.brush = static_cast<HBRUSH>(brush);
  s.font = static_cast<HFONT>(font);
  s.palette = static_cast<HPALETTE>(pal);
  if (cur.kind == DcKind::Memory) {
    void* bmp = keep(s.bitmap, GdiKind::Bitmap, default_bitmap());
    reselect(cur.bitmap, bmp);
    s.bitmap = static_cast<HBITMAP>(bmp);
    cur = s;
    // The pixels and the visible area are read from the bitmap again, not taken from the saved
    // state.
    attach_bitmap(cur, gdi_bitmap(cur.bitmap));
  } else {
    // The window's visible area is today's, not the saved one.
    Region vis = cur.visible;
    cur = s;
    cur.visible = vis;
    // The saved clip was computed for the old visible area, so it is worked out again from today's
    // area and the restored user clip.
    gdi_update_clip(cur);
  }
  return TRUE;
}

// Puts an object in the slot for its kind and returns the one it replaces. If DeleteObject was
// called on that one while it was selected, reselect destroys it here and the returned handle is
// already dead. Palettes are refused and go through SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DcObj* d = gdi_dc_obj(dc);
  GdiObject* o = gdi_object(object);
  if (!d || !o) return nullptr;
  DcState& s = d->state;
  void* old = nullptr;
  switch (o->kind) {
    case GdiKind::Pen: old = s.pen; s.pen = static_cast<HPEN>(object); break;
    case GdiKind::Brush: old = s.brush; s.brush = static_cast<HBRUSH>(object); break;
    case GdiKind::Font: old = s.font; s.font = static_cast<HFONT>(object); break;
    case GdiKind::Bitmap: {
      if (s.kind != DcKind::Memory) return nullptr;
      // Tested before the count, which would otherwise refuse a bitmap already selected in this
      // same context.
      if (object == s.bitmap) return object;
      // A bitmap lives in one memory context at a time (the stock one excepted).
      if (o->selected > 0 && !o->stock) return nullptr;
      old = s.bitmap;
      s.bitmap = static_cast<HBITMAP>(object);
      reselect(old, object);
      attach_bitmap(s, static_cast<BitmapObj*>(o));
      return old;
    }
    case GdiKind::Region: {
      // A region is copied into the clip, not held, so there is no previous object: the result is
      // the complexity code cast to a handle.
      int r = SelectClipRgn(dc, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(r));
    }
    default: return nullptr;
  }
  reselect(old, object);
  return old;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = gdi_object(object);
  // Contexts have their own release functions, DeleteDC and ReleaseDC.
  if (!o || o->kind == GdiKind::Dc) return FALSE;
  if (o->stock) return TRUE;
  if (o->selected > 0) {
    // A selected bitmap cannot go; other objects go when released.
    if (o->kind == GdiKind::Bitmap) return FALSE;
    o->delete_pending = true;
    return TRUE;
  }
  really_delete(object);
  return TRUE;
}

HGDIOBJ GetStockObject(int which) { return stock(which); }

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_PAL: return d->state.palette;
    case OBJ_BITMAP: return d->state.bitmap;
    default: return nullptr;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiObject* o = gdi_object(object);
  if (!o) return 0;
  switch (o->kind) {
    case GdiKind::Dc: return static_cast<GdiKind>(o->kind) == GdiKind::Dc &&
                              static_cast<DcObj*>(o)->state.kind == DcKind::Memory
                          ? OBJ_MEMDC
                          : OBJ_DC;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Region: return OBJ_REGION;
    case GdiKind::Palette: return OBJ_PAL;
  }
  return 0;
}

namespace {
template <class T>
int copy_out(const T& v, int size, LPVOID out) {
  // The GetObject convention: a null buffer asks for the size needed, and a short one receives
  // just the leading bytes, with the number copied as the result.
  if (!out) return static_cast<int>(sizeof(T));
  if (size <= 0) return 0;
  int n = std::min(size, static_cast<int>(sizeof(T)));
  std::memcpy(out, &v, static_cast<std::size_t>(n));
  return n;
}
}  // namespace

int GetObjectA(HANDLE object, int size, LPVOID out) {
  GdiObject* o = gdi_object(object);
  if (!o) return 0;
  switch (o->kind) {
    case GdiKind::Bitmap: {
      auto* b = static_cast<BitmapObj*>(o);
      BITMAP bm{};
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      bm.bmPlanes = 1;
      if (b->section) {
        bm.bmBitsPixel = static_cast<WORD>(b->dib.bpp);
        bm.bmWidthBytes = static_cast<LONG>(b->dib.stride);
        bm.bmBits = b->bits.get();
      } else {
        bm.bmBitsPixel = b->mono ? 1 : 16;
        // Monochrome rows are reported as padded to 16 bits: 17 pixels give (17 + 15) / 16 * 2 = 4
        // bytes.
        bm.bmWidthBytes = b->mono ? ((b->width + 15) / 16) * 2 : b->width * 2;
      }
      // The buffer size picks the structure: one large enough for a DIBSECTION gets it, a smaller
      // one just the BITMAP at its start. A null buffer still reports the size of BITMAP.
      if (b->section && (!out || size >= static_cast<int>(sizeof(DIBSECTION)))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        // A negative height reports a top-down section, the convention gdi_parse_dib reads.
        ds.dsBmih.biHeight = b->dib.top_down ? -b->height : b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(b->dib.bpp);
        ds.dsBmih.biCompression = b->dib.compression;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->dib.image_bytes());
        for (int i = 0; i < 3; ++i) ds.dsBitfields[i] = b->dib.masks[i];
        if (out) return copy_out(ds, size, out);
      }
      return copy_out(bm, size, out);
    }
    case GdiKind::Brush: {
      auto* b = static_cast<BrushObj*>(o);
      LOGBRUSH lb{b->style, b->colour, 0};
      return copy_out(lb, size, out);
    }
    case GdiKind::Pen: {
      auto* p = static_cast<PenObj*>(o);
      LOGPEN lp{p->style, POINT{p->width, 0}, p->colour};
      return copy_out(lp, size, out);
    }
    case GdiKind::Font: return copy_out(static_cast<FontObj*>(o)->lf, size, out);
    case GdiKind::Palette: {
      // For a palette the answer is just the number of entries, as a 16-bit value.
      WORD n = static_cast<WORD>(static_cast<PaletteObj*>(o)->entries.size());
      return copy_out(n, size, out);
    }
    default: return 0;
  }
}

// Describes one fixed 16-bit display; the context is not looked at, so even an invalid handle gets
// an answer.
int GetDeviceCaps(HDC, int index) {
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    // 254 / 960 is 25.4 mm per inch over 96 dots per inch, kept in integers: 640 pixels would give
    // 169.
    case HORZSIZE: return kScreenWidth * 254 / 960;  // millimetres at 96 dots per inch
    case VERTSIZE: return kScreenHeight * 254 / 960;
    case HORZRES:
    case DESKTOPHORZRES: return kScreenWidth;
    case VERTRES:
    case DESKTOPVERTRES: return kScreenHeight;
    case BITSPIXEL: return 16;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 16;
    case VREFRESH: return 60;
    default: return 0;
  }
}

// ---- Attributes ---------------------------------------------------------------

#define MORVEL_GDI_ATTR(SetName, GetName, Type, field, fail)   \
  Type SetName(HDC dc, Type v) {                             \
    DcObj* d = gdi_dc_obj(dc);                               \
    if (!d) return fail;                                     \
    Type old = d->state.field;                               \
    d->state.field = v;                                      \
    return old;                                              \
  }                                                          \
  Type GetName(HDC dc) {                                     \
    DcObj* d = gdi_dc_obj(dc);                               \
    return d ? d->state.field : fail;                        \
  }

// Each use defines a setter that returns the previous value and a getter; both return the last
// argument when the handle is no context. The value is stored without a range check.
MORVEL_GDI_ATTR(SetTextColor, GetTextColor, COLORREF, text_colour, CLR_INVALID)
MORVEL_GDI_ATTR(SetBkColor, GetBkColor, COLORREF, bk_colour, CLR_INVALID)
MORVEL_GDI_ATTR(SetTextAlign, GetTextAlign, UINT, text_align, GDI_ERROR)
MORVEL_GDI_ATTR(SetStretchBltMode, GetStretchBltMode, int, stretch_mode, 0)
#undef MORVEL_GDI_ATTR

int SetBkMode(HDC dc, int mode) {
  DcObj* d = gdi_dc_obj(dc);
  // An unknown mode changes nothing. 0 can signal failure because it is neither TRANSPARENT nor
  // OPAQUE.
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = d->state.bk_mode;
  d->state.bk_mode = mode;
  return old;
}
int GetBkMode(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  return d ? d->state.bk_mode : 0;
}

int SetROP2(HDC dc, int rop2) {
  DcObj* d = gdi_dc_obj(dc);
  // The raster operations run without gaps from R2_BLACK to R2_WHITE, so two comparisons cover
  // them.
  if (!d || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  int old = d->state.rop2;
  d->state.rop2 = rop2;
  return old;
}
int GetROP2(HDC dc) {
  DcObj* d = gdi_dc_obj(dc);
  return d ? d->state.rop2 : 0;
}

// ---- Brushes and pens ---------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_unique<PenObj>();
  p->style = static_cast<UINT>(style);
  // A width of 0, or a negative one, becomes a one-pixel pen.
  p->width = std::max(width, 1);
  p->colour = colour;
  return static_cast<HPEN>(gdi_add(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  // Only the x member of the width is used.
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto b = std::make_unique<BrushObj>();
  b->colour = colour;
  return static_cast<HBRUSH>(gdi_add(std::move(b)));
}

// Copies the bitmap's pixels into the brush, so the bitmap may be changed or deleted afterwards
// without affecting it.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObj* bm = gdi_bitmap(bitmap);
  if (!bm) return nullptr;
  // The surface is about to be read, so it must first take in what the program wrote to the bits.
  if (bm->section && !bm->section_native) gdi_section_pull(*bm);
  auto b = std::make_unique<BrushObj>();
  b->style = BS_PATTERN;
  b->pat_w = bm->width;
  b->pat_h = bm->height;
  b->pat_mono = bm->mono;
  // Stored without gaps between rows, whatever the bitmap's pitch; gdi_brush_pixel indexes it as y
  // * width + x.
  b->pattern.resize(static_cast<std::size_t>(bm->width) * static_cast<std::size_t>(bm->height));
  for (int y = 0; y < bm->height; ++y)
    std::copy_n(bm->surface.row(y), bm->width, b->pattern.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bm->width));
  return static_cast<HBRUSH>(gdi_add(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // Returns the shared stock brush; DeleteObject on it succeeds and leaves it in place.
    case BS_NULL: return static_cast<HBRUSH>(stock(NULL_BRUSH));
    // For this style the hatch member carries a bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

// Gives the brush's pixel for one surface position, already in the form the context stores.
std::uint16_t platform::gdi_brush_pixel(const DcState& dc, const BrushObj& b, int x, int y) {
  // A system colour is looked up on each use, so the brush follows a change in the colour scheme.
  if (b.sys_colour >= 0) {
    std::uint16_t c = wm_sys_color565(b.sys_colour);
    return dc.mono ? gdi_dc_pixel(dc, gdi_colorref(c)) : c;
  }
  if (b.style == BS_PATTERN && b.pat_w > 0 && b.pat_h > 0) {
    // The pattern is anchored to the context's origin, so it moves with the window. Left of the
    // origin the remainder is negative: x = 3 with origin 5 and width 8 gives -2, corrected below
    // to column 6.
    int px = (x - dc.origin_x) % b.pat_w;
    int py = (y - dc.origin_y) % b.pat_h;
    if (px < 0) px += b.pat_w;
    if (py < 0) py += b.pat_h;
    std::uint16_t v = b.pattern[static_cast<std::size_t>(py) * static_cast<std::size_t>(b.pat_w) + static_cast<std::size_t>(px)];
    // On a colour context a monochrome pattern takes the current colours: set pixels use the
    // background colour and clear ones the text colour.
    if (b.pat_mono && !dc.mono) return gdi_dc_pixel(dc, v ? dc.bk_colour : dc.text_colour);
    if (!b.pat_mono && dc.mono) return gdi_dc_pixel(dc, gdi_colorref(v));
    return v;
  }
  return gdi_dc_pixel(dc, b.colour);
}

// ---- Regions and clipping -------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto r = std::make_unique<RegionObj>();
  Rect rc = norm_rect(left, top, right, bottom);
  // An empty rectangle still yields a valid handle, to an empty region.
  if (!rc.empty()) r->region.set_rect(rc);
  return static_cast<HRGN>(gdi_add(std::move(r)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  RegionObj* d = gdi_region(dst);
  RegionObj* ra = gdi_region(a);
  if (!d || !ra) return ERROR;
  // The result is built in a copy, so `dst` may be the same region as `a` or `b`, and an error
  // leaves it unchanged.
  Region out = ra->region;
  if (mode != RGN_COPY) {
    RegionObj* rb = gdi_region(b);
    if (!rb) return ERROR;
    switch (mode) {
      case RGN_AND: out.intersect(rb->region); break;
      case RGN_OR: out.unite(rb->region); break;
      case RGN_DIFF: out.subtract(rb->region); break;
      // The union minus the overlap. For the spans 0..10 and 5..15 this leaves 0..5 and 10..15.
      // The overlap is computed from the untouched first region, since `out` changes on the way.
      case RGN_XOR: {
        Region both = ra->region;
        both.intersect(rb->region);
        out.unite(rb->region);
        out.subtract(both);
        break;
      }
      default: return ERROR;
    }
  }
  d->region = std::move(out);
  return complexity(d->region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionObj* r = gdi_region(region);
  if (!r) return FALSE;
  Rect rc = norm_rect(left, top, right, bottom);
  if (rc.empty()) r->region.clear();
  else r->region.set_rect(rc);
  return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObj* r = gdi_region(region);
  if (!r) return ERROR;
  r->region.offset(dx, dy);
  return complexity(r->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObj* r = gdi_region(region);
  return r && r->region.contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, LPRECT out) {
  RegionObj* r = gdi_region(region);
  if (!r || !out) return ERROR;
  *out = r->region.empty() ? RECT{0, 0, 0, 0} : r->region.bounds().to_win();
  return complexity(r->region);
}

// Replaces the user clip; it does not narrow the old one. The region is copied, so its handle may
// be deleted afterwards. A null region removes the restriction and leaves just the visible area.
int SelectClipRgn(HDC dc, HRGN region) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return ERROR;
  DcState& s = d->state;
  if (!region) {
    s.user_clip.reset();
  } else {
    RegionObj* r = gdi_region(region);
    if (!r) return ERROR;
    Region c = r->region;
    // Regions come in the context's coordinates, but the clip is kept in surface coordinates.
    c.offset(s.origin_x, s.origin_y);
    s.user_clip = std::move(c);
  }
  gdi_update_clip(s);
  // The code describes the resulting clip, not the region passed in: a simple region over a partly
  // covered window can give COMPLEXREGION.
  return complexity(s.clip);
}

namespace {
// Everything a context could ever address: the clip of "no clip region".
const Rect kEverything(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20);
}  // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return ERROR;
  DcState& s = d->state;
  Rect r = norm_rect(left, top, right, bottom).offset(s.origin_x, s.origin_y);
  // With no user clip there is nothing to intersect with, so a rectangle larger than any surface
  // stands in for it. Repeated calls keep narrowing the same clip.
  if (!s.user_clip) s.user_clip = Region(kEverything);
  s.user_clip->intersect(r);
  gdi_update_clip(s);
  return complexity(s.clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d) return ERROR;
  DcState& s = d->state;
  Rect r = norm_rect(left, top, right, bottom).offset(s.origin_x, s.origin_y);
  // Subtracting needs a starting area, so "no clip" first becomes the all-covering rectangle.
  if (!s.user_clip) s.user_clip = Region(kEverything);
  s.user_clip->subtract(r);
  gdi_update_clip(s);
  return complexity(s.clip);
}

// Returns the bounds of the effective clip, moved back from surface to context coordinates; an
// empty clip gives a zero rectangle and NULLREGION.
int GetClipBox(HDC dc, LPRECT out) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d || !out) return ERROR;
  const DcState& s = d->state;
  *out = s.clip.empty() ? RECT{0, 0, 0, 0} : s.clip.bounds().offset(-s.origin_x, -s.origin_y).to_win();
  return complexity(s.clip);
}

// ---- Palettes -------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries == 0) return nullptr;
  auto p = std::make_unique<PaletteObj>();
  // The entries are copied, so the caller may free its structure afterwards.
  p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(gdi_add(std::move(p)));
}

// Follows the counting of SelectObject, so a palette deleted while selected goes once it is
// replaced. The last argument has no effect.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DcObj* d = gdi_dc_obj(dc);
  if (!d || !gdi_get<PaletteObj>(palette, GdiKind::Palette)) return nullptr;
  HPALETTE old = d->state.palette;
  d->state.palette = palette;
  reselect(old, palette);
  return old;
}

// At 16 bits per pixel there is no hardware palette to realise.
UINT RealizePalette(HDC dc) { return gdi_dc_obj(dc) ? 0u : GDI_ERROR; }

// ---- Fonts ------------------------------------------------------------------------

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  auto f = std::make_unique<FontObj>();
  f->lf = *font;
  // The caller's face name may fill the whole array without a terminator; this guarantees one, at
  // the cost of the last character.
  f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(gdi_add(std::move(f)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strike_out);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long name
  // is cut but stays terminated. A null face leaves the name empty.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

