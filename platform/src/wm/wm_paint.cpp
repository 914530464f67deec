// Painting bookkeeping and composition. Windows draw straight into the one
// screen frame buffer, each clipped to its visible region; what a change of
// place, size, z-order or visibility uncovers is added to the update regions
// of the windows that now show there, and WM_PAINT asks them to draw it.
// The layer draws the frames (border, caption bar, close box) and the
// desktop itself.

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/backend.h"
#include "platform/pixel_fill.h"
#include "platform/win_kernel.h"
#include "platform/wm_host.h"
#include "wm/wm_bridge.h"
#include "wm/wm_internal.h"

namespace platform {

WmDrawHooks& wm_draw_hooks() {
  static WmDrawHooks hooks;
  return hooks;
}

namespace wm {

namespace {

const Rect kScreen(0, 0, kScreenWidth, kScreenHeight);

void fill(const Rect& r, const Region& clip, std::uint16_t colour) {
  Surface16& s = screen();
  for (const Rect& c : clip.rects()) {
    Rect f = r.intersect(c).intersect(kScreen);
    if (f.empty()) continue;
    fill_pixel_rows(s.row(f.top) + f.left, s.pitch, static_cast<std::size_t>(f.width()), f.height(), colour);
    mark_dirty(f);
  }
}

}  // namespace

void mark_dirty(const Rect& r) { st().dirty = st().dirty.bound(r.intersect(kScreen)); }

// The front end's one window stands for the whole screen, so its title is
// the text of the screen the player is on: the frontmost visible top-level
// window that covers the whole screen and has a text (the program's main
// window, the campaign's main screen with the caption it sets). The
// smaller windows in front of it draw their captions in their own frames.
void sync_title() {
  State& s = st();
  const std::string* title = nullptr;
  if (Wnd* d = get(s.desktop))
    for (HWND h : d->children) {  // frontmost first
      const Wnd* w = get(h);
      if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || w->text.empty()) continue;
      const Rect r = screen_rect(*w);
      if (r.left > 0 || r.top > 0 || r.right < kScreenWidth || r.bottom < kScreenHeight) continue;
      title = &w->text;
      break;
    }
  static const std::string none;
  const std::string& text = title ? *title : none;
  if (s.title_sent && text == s.title) return;
  s.title = text;
  s.title_sent = true;
  backend().set_title(s.title.c_str());
}

void present_if_dirty() {
  State& s = st();
  sync_title();
  if (s.dirty.empty()) return;
  s.dirty = Rect();
  s.presents++;
  backend().present(screen());
}

namespace {

// What shows of a window, worked out from the tree.
Region compute_visible(const Wnd& w, bool whole_window) {
  State& s = st();
  if (w.self == s.desktop) {
    Region r(kScreen);
    for (HWND h : w.children) {
      Wnd* t = get(h);
      if (t && (t->style & WS_VISIBLE) && !(t->style & WS_MINIMIZE)) r.subtract(screen_rect(*t));
    }
    return r;
  }
  if (!really_visible(w)) return Region();
  Rect base = (whole_window ? screen_rect(w) : client_screen_rect(w)).intersect(kScreen);
  Region r(base);
  const Wnd* cur = &w;
  while (!r.empty() && cur && !is_top_level(*cur)) {
    const Wnd* p = get(cur->parent);
    if (!p) return Region();
    r.intersect(client_screen_rect(*p));
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND h : p->children) {
        if (h == cur->self) break;
        Wnd* sib = get(h);
        if (sib && (sib->style & WS_VISIBLE)) r.subtract(screen_rect(*sib));
      }
    }
    cur = p;
  }
  if (cur && !r.empty()) {
    for (HWND h : get(s.desktop)->children) {
      if (h == cur->self) break;
      Wnd* t = get(h);
      if (t && (t->style & WS_VISIBLE) && !(t->style & WS_MINIMIZE)) r.subtract(screen_rect(*t));
    }
  }
  if ((w.style & WS_CLIPCHILDREN) && !r.empty()) {
    for (HWND h : w.children) {
      Wnd* c = get(h);
      if (c && (c->style & WS_VISIBLE)) r.subtract(screen_rect(*c));
    }
  }
  return r;
}

// Part 0 the client area, 1 the whole window, 2 the frame.
const Region& kept_visible(const Wnd& w, int part) {
  static const Region nothing;
  if (backend().is_minimized()) return nothing;
  const std::uint64_t epoch = st().geom_epoch;
  if (w.vis_epoch[part] != epoch) {
    if (part == 2) {
      Region frame = visible_region(w, true);
      frame.subtract(client_screen_rect(w));
      w.vis[2] = std::move(frame);
    } else {
      w.vis[part] = compute_visible(w, part == 1);
    }
    w.vis_epoch[part] = epoch;
  }
#ifndef NDEBUG
  // A geometry change that did not move the epoch would leave a stale copy.
  if (part != 2) assert(w.vis[part].same_pixels(compute_visible(w, part == 1)));
#endif
  return w.vis[part];
}

}  // namespace

const Region& visible_region(const Wnd& w, bool whole_window) { return kept_visible(w, whole_window ? 1 : 0); }

const Region& visible_frame(const Wnd& w) { return kept_visible(w, 2); }

void invalidate_client(HWND hwnd, const Region& client_rgn, bool erase, Kids kids) {
  Wnd* w = get(hwnd);
  if (!w) return;
  Rect cs = client_screen_rect(*w);
  Region r = client_rgn;
  r.intersect(Rect(0, 0, cs.width(), cs.height()));
  if (!r.empty()) {
    w->update.unite(r);
    paint_due();
    if (erase) w->erase = true;
  }
  bool recurse = kids == Kids::All || (kids == Kids::ByStyle && !(w->style & WS_CLIPCHILDREN));
  if (!recurse) return;
  std::vector<HWND> kids_list = w->children;
  for (HWND h : kids_list) {
    Wnd* c = get(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    Region part = client_rgn;
    part.intersect(c->rect);
    if (part.empty()) continue;
    Rect in = frame_insets(c->style, c->exstyle);
    Rect cc(c->rect.left + in.left, c->rect.top + in.top, c->rect.right - in.right, c->rect.bottom - in.bottom);
    Region frame = part;
    frame.subtract(cc);
    if (!frame.empty()) {
      c->nc_dirty = true;
      paint_due();
    }
    part.offset(-cc.left, -cc.top);
    invalidate_client(h, part, erase, kids == Kids::All ? Kids::All : Kids::ByStyle);
  }
}

void invalidate_screen(const Region& screen_rgn, bool erase) {
  State& s = st();
  if (screen_rgn.empty()) return;
  Wnd* d = get(s.desktop);
  Region dv = visible_region(*d, false);
  dv.intersect(screen_rgn);
  if (!dv.empty()) {
    d->update.unite(dv);
    paint_due();
    d->erase = true;
  }
  // One rectangle (the whole screen, most often) is met without building
  // a region for every window.
  const bool one = screen_rgn.rects().size() == 1;
  const Rect only = screen_rgn.rects()[0];
  const bool whole = one && only.intersect(kScreen) == kScreen;
  // Held: the walk is replaced when the tree changes.
  const std::shared_ptr<const std::vector<HWND>> order = walk_order();
  for (HWND h : *order) {
    Wnd* w = get(h);
    if (!w || !really_visible(*w)) continue;
    const Region& frame = visible_frame(*w);
    if (!frame.empty()) {
      bool shown = whole || (one && frame.intersects(only));
      if (!one) {
        Region part = frame;
        shown = !part.intersect(screen_rgn).empty();
      }
      if (shown) {
        w->nc_dirty = true;
        paint_due();
      }
    }
    Region part = visible_region(*w, false);
    if (!whole) part.intersect(screen_rgn);
    if (part.empty()) continue;
    Rect cs = client_screen_rect(*w);
    part.offset(-cs.left, -cs.top);
    if (w->update.empty())
      w->update = std::move(part);
    else
      w->update.unite(part);
    paint_due();
    if (erase) w->erase = true;
  }
}

void invalidate_whole(HWND hwnd, bool erase) {
  Wnd* w = get(hwnd);
  if (!w) return;
  w->nc_dirty = true;
  paint_due();
  Rect cs = client_screen_rect(*w);
  invalidate_client(hwnd, Region(Rect(0, 0, cs.width(), cs.height())), erase, Kids::None);
  for (HWND h : std::vector<HWND>(w->children)) invalidate_whole(h, erase);
}

void paint_desktop() {
  Wnd* d = get(st().desktop);
  if (!d || d->update.empty()) return;
  Region vis = visible_region(*d, false);
  vis.intersect(d->update);
  d->update.clear();
  d->erase = false;
  fill(kScreen, vis, wm_sys_color565(COLOR_DESKTOP));
}

namespace {

// What a frame's caption says: its text, where and in which colours.
struct CaptionText {
  const std::string* text = nullptr;  // null: none
  Rect area;
  bool active = false;
};

// Keeps a band's row of n pixels as runs (FrameImage). A row's first and
// last pixels up to kLongFillPixels - 1 are always copied: the sides of a
// frame are drawn from them alone, one short copy a row.
void encode_band(FrameImage& img, const std::uint16_t* row, int n) {
  img.first_run.push_back(static_cast<std::uint32_t>(img.runs.size()));
  constexpr int kSolid = static_cast<int>(kLongFillPixels);
  const int edge = std::min(kSolid - 1, n / 2);
  auto copy = [&](int from, int to) {
    if (to <= from) return;
    img.runs.push_back(FrameRun{from, to, false, 0, static_cast<std::uint32_t>(img.pixels.size())});
    img.pixels.insert(img.pixels.end(), row + from, row + to);
  };
  int copied_to = 0;
  for (int x = 0; x < n;) {
    int e = x + 1;
    while (e < n && row[e] == row[x]) ++e;
    // The stretch of one colour x .. e, away from the ends of the row.
    const int s0 = std::max(x, edge), s1 = std::min(e, n - edge);
    if (s1 - s0 >= kSolid) {
      copy(copied_to, s0);
      img.runs.push_back(FrameRun{s0, s1, true, row[x], 0});
      copied_to = s1;
    }
    x = e;
  }
  copy(copied_to, n);
}

// Puts the frame of `parts` and its caption's text together in `img`,
// unless it holds these already: the rows are cut into bands at every
// part's top and bottom and at every row of the text, each band's row is
// built once from the parts that cover it whole, the text is drawn into the
// rows of its own, and every band's row is kept as runs.
void build_frame(FrameImage& img, const Rect& bounds, const std::vector<FramePart>& parts, const CaptionText& caption) {
  const Rect area = bounds.intersect(kScreen);
  static const std::string none;
  const std::string& text = caption.text ? *caption.text : none;
  const Rect text_area = text.empty() ? Rect() : caption.area;
  if (area == img.area && parts == img.parts && text_area == img.text_area && caption.active == img.active &&
      text == img.text)
    return;
  img.parts = parts;
  img.area = area;
  img.text = text;
  img.text_area = text_area;
  // The rows of the text that are on the screen.
  const Rect text_rows = text_area.intersect(area);
  img.active = caption.active;
  img.cuts.clear();
  img.first_run.clear();
  img.runs.clear();
  img.pixels.clear();
  if (area.empty()) return;
  for (const FramePart& p : parts) {
    img.cuts.push_back(std::clamp(p.r.top, area.top, area.bottom));
    img.cuts.push_back(std::clamp(p.r.bottom, area.top, area.bottom));
  }
  for (int y = text_rows.top; y < text_rows.bottom + (text_rows.empty() ? 0 : 1); ++y) img.cuts.push_back(y);
  std::sort(img.cuts.begin(), img.cuts.end());
  img.cuts.erase(std::unique(img.cuts.begin(), img.cuts.end()), img.cuts.end());
  if (img.cuts.size() < 2) return;
  const auto w = static_cast<std::size_t>(area.width());
  const std::size_t bands = img.cuts.size() - 1;
  thread_local std::vector<std::uint16_t> rows;
  rows.assign(bands * w, 0);
  for (std::size_t k = 0; k < bands; ++k) {
    const int y0 = img.cuts[k], y1 = img.cuts[k + 1];
    std::uint16_t* row = rows.data() + k * w;
    for (const FramePart& p : parts) {
      if (p.r.top > y0 || p.r.bottom < y1) continue;
      const int l = std::max(p.r.left, area.left), r = std::min(p.r.right, area.right);
      if (l < r) std::fill(row + (l - area.left), row + (r - area.left), p.colour);
    }
  }
  if (!text_rows.empty() && wm_draw_hooks().draw_caption_text) {
    // The text's rows are bands of one row each, one after the other.
    const auto k = static_cast<std::size_t>(std::lower_bound(img.cuts.begin(), img.cuts.end(), text_rows.top) -
                                            img.cuts.begin());
    Surface16 text_target;
    text_target.pixels = rows.data() + k * w;
    text_target.width = area.width();
    text_target.height = text_rows.height();
    text_target.pitch = area.width();
    wm_draw_hooks().draw_caption_text(text_target, area.left, text_rows.top, img.text.c_str(), text_area, img.active);
  }
  for (std::size_t k = 0; k < bands; ++k) encode_band(img, rows.data() + k * w, area.width());
  img.first_run.push_back(static_cast<std::uint32_t>(img.runs.size()));
}

// Copies the n < kLongFillPixels pixels at `from` into `rows` rows from
// `to` down (the side of a frame in one band), a pixel at a time, as the
// short fills are.
void copy_short_down(std::uint16_t* to, std::ptrdiff_t pitch, const std::uint16_t* from, std::size_t n, int rows) {
  for (int y = 0; y < rows; ++y, to += pitch)
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

// Paints the frame of `parts` within `bounds`, clipped to `clip`, from the
// window's kept image of it: every pixel is written once, from its band's
// runs.
void draw_kept_frame(const FrameImage& img, const Region& clip);

void paint_parts(Wnd& w, const Rect& bounds, const std::vector<FramePart>& parts, const CaptionText& caption,
                 const Region& clip) {
  if (parts.empty()) return;
  build_frame(w.frame, bounds, parts, caption);
  draw_kept_frame(w.frame, clip);
}

// Draws the kept image of a frame into `clip`.
void draw_kept_frame(const FrameImage& img, const Region& clip) {
  const Rect& area = img.area;
  if (area.empty() || img.cuts.size() < 2) return;
  Surface16& s = screen();
  Rect dirty;
  for (const Rect& c : clip.rects()) {
    const Rect f = c.intersect(area);
    if (f.empty()) continue;
    // The first band that reaches below f.top.
    std::size_t k = static_cast<std::size_t>(std::upper_bound(img.cuts.begin(), img.cuts.end(), f.top) - img.cuts.begin());
    k = k == 0 ? 0 : k - 1;
    const int lo = f.left - area.left, hi = f.right - area.left;
    for (int y = f.top; k + 1 < img.cuts.size() && img.cuts[k] < f.bottom; ++k) {
      const int y1 = std::min(img.cuts[k + 1], f.bottom);
      for (std::uint32_t i = img.first_run[k]; i < img.first_run[k + 1]; ++i) {
        const FrameRun& run = img.runs[i];
        if (run.x0 >= hi) break;
        const int l = std::max(run.x0, lo), r = std::min(run.x1, hi);
        if (l >= r) continue;
        std::uint16_t* to = s.row(y) + area.left + l;
        const auto n = static_cast<std::size_t>(r - l);
        if (run.solid) {
          fill_pixel_rows(to, s.pitch, n, y1 - y, run.colour);
          continue;
        }
        const std::uint16_t* from = img.pixels.data() + run.at + (l - run.x0);
        if (n >= kLongFillPixels) {
          for (int row = y; row < y1; ++row, to += s.pitch) std::memcpy(to, from, n * sizeof(std::uint16_t));
        } else {
          copy_short_down(to, s.pitch, from, n, y1 - y);
        }
      }
      y = y1;
    }
    dirty = dirty.bound(f);
  }
  if (!dirty.empty()) mark_dirty(dirty);
}

}  // namespace

void draw_frame(HWND hwnd) {
  State& s = st();
  Wnd* w = get(hwnd);
  if (!w || hwnd == s.desktop) return;
  Rect in = frame_insets(w->style, w->exstyle);
  if (in.left == 0 && in.top == 0) return;
  const Region& clip = visible_frame(*w);
  if (clip.empty()) return;
  Rect r = screen_rect(*w);
  bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
  int b = in.left;
  // Made from the same as last time, with the same title: the kept image.
  HWND top = caption ? top_level_of(hwnd) : nullptr;
  bool active = top && top == s.active;
  const FrameKey key{r, w->style, w->exstyle, active,
                     caption && (w->style & WS_SYSMENU) && wm_close_allowed(hwnd)};
  if (w->frame.keyed && w->frame.key == key && (!caption || w->frame.text == w->text)) {
    draw_kept_frame(w->frame, clip);
    if (caption) mark_dirty(r);
    return;
  }
  w->frame.keyed = false;
  std::uint16_t face = wm_sys_color565(COLOR_BTNFACE);
  std::uint16_t light = wm_sys_color565(COLOR_3DLIGHT);
  std::uint16_t white = wm_sys_color565(COLOR_BTNHIGHLIGHT);
  std::uint16_t shadow = wm_sys_color565(COLOR_BTNSHADOW);
  std::uint16_t dark = wm_sys_color565(COLOR_3DDKSHADOW);
  if (b == 1 && !caption) {
    fill(r, clip, wm_sys_color565(COLOR_WINDOWFRAME));
    return;
  }
  thread_local std::vector<FramePart> parts;
  parts.clear();
  Wnd& frame_of = *w;
  auto part = [&](const Rect& at, std::uint16_t colour) {
    if (!at.empty()) parts.push_back(FramePart{at, colour});
  };
  part(r, face);
  if (b >= 2) {
    // A raised edge: light outside top-left, dark outside bottom-right.
    part(Rect(r.left, r.top, r.right, r.top + 1), light);
    part(Rect(r.left, r.top, r.left + 1, r.bottom), light);
    part(Rect(r.left, r.bottom - 1, r.right, r.bottom), dark);
    part(Rect(r.right - 1, r.top, r.right, r.bottom), dark);
    part(Rect(r.left + 1, r.top + 1, r.right - 1, r.top + 2), white);
    part(Rect(r.left + 1, r.top + 1, r.left + 2, r.bottom - 1), white);
    part(Rect(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1), shadow);
    part(Rect(r.right - 2, r.top + 1, r.right - 1, r.bottom - 1), shadow);
  }
  // Kept with the image it is made from (none when there are no parts).
  w->frame.keyed = !parts.empty();
  w->frame.key = key;
  if (!caption) {
    paint_parts(frame_of, r, parts, CaptionText{}, clip);
    return;
  }
  int cap_h = in.top - b;
  Rect bar(r.left + b, r.top + b, r.right - b, r.top + b + cap_h - 1);
  part(bar, wm_sys_color565(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  Rect text_area = bar;
  if (w->style & WS_SYSMENU) {
    int bw = GetSystemMetrics(SM_CXSIZE) - 2;
    int bh = std::max(4, cap_h - 5);
    Rect box(bar.right - 2 - bw, bar.top + 2, bar.right - 2, bar.top + 2 + bh);
    part(box, face);
    part(Rect(box.left, box.top, box.right, box.top + 1), white);
    part(Rect(box.left, box.top, box.left + 1, box.bottom), white);
    part(Rect(box.left, box.bottom - 1, box.right, box.bottom), dark);
    part(Rect(box.right - 1, box.top, box.right, box.bottom), dark);
    // The cross, two pixels wide.
    int n = std::min(box.width(), box.height()) - 6;
    // A disabled Close command greys the cross.
    std::uint16_t ink = wm_sys_color565(key.close_allowed ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    int x0 = box.left + (box.width() - n) / 2 - 1, y0 = box.top + (box.height() - n) / 2;
    for (int i = 0; i < n; ++i) {
      part(Rect(x0 + i, y0 + i, x0 + i + 2, y0 + i + 1), ink);
      part(Rect(x0 + n - 1 - i, y0 + i, x0 + n - i + 1, y0 + i + 1), ink);
    }
    text_area.right = box.left - 2;
  }
  text_area.left += 4;
  paint_parts(frame_of, r, parts, CaptionText{&w->text, text_area, active}, clip);
  mark_dirty(r);
}

// The close box of a framed window, in screen coordinates (empty when none).
Rect close_box(const Wnd& w) {
  if ((w.style & WS_CAPTION) != WS_CAPTION || !(w.style & WS_SYSMENU)) return Rect();
  Rect in = frame_insets(w.style, w.exstyle);
  Rect r = screen_rect(w);
  int b = in.left;
  int cap_h = in.top - b;
  Rect bar(r.left + b, r.top + b, r.right - b, r.top + b + cap_h - 1);
  int bw = GetSystemMetrics(SM_CXSIZE) - 2;
  int bh = std::max(4, cap_h - 5);
  return Rect(bar.right - 2 - bw, bar.top + 2, bar.right - 2, bar.top + 2 + bh);
}

bool hwnd_matches(HWND msg_hwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return msg_hwnd == nullptr;
  return msg_hwnd == filter || (msg_hwnd && IsChild(filter, msg_hwnd));
}

HWND find_paint_window(HWND filter) {
  paint_desktop_if_needed();
  State& s = st();
  if (s.paint_epoch == s.idle_epoch) return nullptr;
  const std::uint64_t epoch = s.paint_epoch;
  const std::uint64_t tree = s.tree_epoch;
  // The messages sent on the way may change the tree and so replace the
  // kept walk: it is held (its pointer copied) before the first of them.
  const std::vector<HWND>* order = walk_order().get();
  std::shared_ptr<const std::vector<HWND>> held;
  std::size_t at = s.paint_from_epoch == epoch && s.paint_from_tree == tree ? s.paint_from : 0;
  std::size_t first_work = order->size();
  // The windows ahead of the first one with work had none: the next search
  // starts there while no window gains any and the tree keeps its shape.
  auto keep_start = [&] {
    if (s.paint_epoch != epoch || s.tree_epoch != tree) return;
    s.paint_from = first_work;
    s.paint_from_epoch = epoch;
    s.paint_from_tree = tree;
  };
  bool work_left = false;
  for (; at < order->size(); ++at) {
    const HWND h = (*order)[at];
    Wnd* w = get(h);
    if (!w) continue;
    if (!really_visible(*w)) {
      // Its work waits until it shows.
      if (w->nc_dirty || !w->update.empty() || w->internal_paint) {
        work_left = true;
        first_work = std::min(first_work, at);
      }
      continue;
    }
    if (w->nc_dirty) {
      first_work = std::min(first_work, at);
      w->nc_dirty = false;
      if (!held) {
        // Nothing sent before this one: the kept walk is still the one read.
        assert(walk_order().get() == order);
        held = walk_order();
      }
      SendMessageA(h, WM_NCPAINT, 1, 0);
      if (!(w = get(h))) continue;
    }
    if (!w->update.empty() || w->internal_paint) {
      work_left = true;
      first_work = std::min(first_work, at);
      if (hwnd_matches(h, filter)) {
        keep_start();
        return h;
      }
    }
  }
  // Nothing waits, unless the frames drawn on the way asked for more.
  if (!work_left && s.paint_epoch == epoch) s.idle_epoch = epoch;
  keep_start();
  return nullptr;
}

}  // namespace wm

// ---- the bridge -----------------------------------------------------------------

bool wm_paint_target(HWND hwnd, bool whole_window, PaintTarget& out) {
  wm::Wnd* w = wm::get(hwnd);
  out = PaintTarget();
  if (!w) return false;
  Rect b = whole_window ? wm::screen_rect(*w) : wm::client_screen_rect(*w);
  out.surface = &screen();
  out.origin_x = b.left;
  out.origin_y = b.top;
  out.bounds = b;
  out.clip = wm::visible_region(*w, whole_window);
  return true;
}

bool wm_take_update_region(HWND hwnd, Region& out_client, bool& erase) {
  out_client.clear();
  erase = false;
  wm::Wnd* w = wm::get(hwnd);
  if (!w) return false;
  if (w->nc_dirty) {
    w->nc_dirty = false;
    SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = wm::get(hwnd))) return false;
  }
  Rect cs = wm::client_screen_rect(*w);
  // Moved out: the window keeps no update region after this.
  out_client = std::move(w->update);
  out_client.intersect(Rect(0, 0, cs.width(), cs.height()));
  erase = w->erase;
  w->update.clear();
  w->erase = false;
  w->internal_paint = false;
  return true;
}

bool wm_paint_solid(HWND hwnd, std::uint16_t pixel) {
  Region update;
  bool erase = false;
  if (!wm_take_update_region(hwnd, update, erase)) return false;
  // Looked up again: the frame drawn on the way may have ended the window.
  const wm::Wnd* w = wm::get(hwnd);
  if (!w) return false;
  const Rect c = wm::client_screen_rect(*w);
  update.offset(c.left, c.top);
  update.intersect(wm::visible_region(*w, false));
  wm::fill(c, update, pixel);
  return true;
}

void wm_mark_dirty(const Rect& screen_rect) { wm::mark_dirty(screen_rect); }

void wm_present() {
  wm::paint_desktop_if_needed();
  wm::present_if_dirty();
}

void wm_present_all() {
  wm::sync_title();
  wm::st().dirty = Rect();
  wm::st().presents++;
  backend().present(screen());
}

Rect wm_dirty_rect() { return wm::st().dirty; }
std::uint64_t wm_present_count() { return wm::st().presents; }

}  // namespace platform

using namespace platform;
using namespace platform::wm;

// ---- user32 -----------------------------------------------------------------------

static Region client_area_region(HWND hwnd, const RECT* rect) {
  Wnd* w = get(hwnd);
  if (!w) return Region();
  if (rect) return Region(Rect::from(*rect));
  Rect cs = client_screen_rect(*w);
  return Region(Rect(0, 0, cs.width(), cs.height()));
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    // Every window: the whole screen, or the rectangle of it.
    invalidate_screen(Region(rect ? Rect::from(*rect) : Rect(0, 0, kScreenWidth, kScreenHeight)), erase != 0);
    return TRUE;
  }
  if (!get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  invalidate_client(hwnd, client_area_region(hwnd, rect), erase != 0, Kids::ByStyle);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Wnd* w = get(hwnd);
  if (!w) {
    if (hwnd) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!rect) {
    w->update.clear();
    w->erase = false;
    w->internal_paint = false;
  } else {
    w->update.subtract(Rect::from(*rect));
  }
  return TRUE;
}

static bool region_pixels(HRGN region, Region& out) {
  auto f = wm_draw_hooks().region_of;
  return f && f(region, out);
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  Region r;
  if (!region_pixels(region, r)) return FALSE;
  if (!hwnd) {
    invalidate_screen(r, erase != 0);
    return TRUE;
  }
  if (!get(hwnd)) return FALSE;
  invalidate_client(hwnd, r, erase != 0, Kids::ByStyle);
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  Wnd* w = get(hwnd);
  if (!w) return FALSE;
  if (!region) return ValidateRect(hwnd, nullptr);
  Region r;
  if (!region_pixels(region, r)) return FALSE;
  w->update.subtract(r);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  paint_desktop_if_needed();
  std::vector<HWND> tree{hwnd};
  for (std::size_t i = 0; i < tree.size(); ++i)
    if (Wnd* t = get(tree[i])) tree.insert(tree.end(), t->children.begin(), t->children.end());
  for (HWND h : tree) {
    Wnd* t = get(h);
    if (!t || !really_visible(*t)) continue;
    if (t->nc_dirty) {
      t->nc_dirty = false;
      SendMessageA(h, WM_NCPAINT, 1, 0);
      if (!(t = get(h))) continue;
    }
    if (!t->update.empty() || t->internal_paint) {
      SendMessageA(h, WM_PAINT, 0, 0);
      if ((t = get(h))) t->internal_paint = false;
    }
  }
  present_if_dirty();
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Rect b = w->update.bounds();
  if (rect) *rect = b.to_win();
  return b.empty() ? FALSE : TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (hwnd && !get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Region area;
  if (region) {
    if (!region_pixels(region, area)) return FALSE;
  } else if (hwnd) {
    area = client_area_region(hwnd, rect);
  } else {
    area = Region(rect ? Rect::from(*rect) : Rect(0, 0, kScreenWidth, kScreenHeight));
  }
  if (!hwnd) {
    if (flags & RDW_INVALIDATE) invalidate_screen(area, (flags & RDW_ERASE) != 0);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
      for (HWND h : wm_z_order()) UpdateWindow(h);
      wm_present();
    }
    return TRUE;
  }
  Kids kids = (flags & RDW_ALLCHILDREN) ? Kids::All : (flags & RDW_NOCHILDREN) ? Kids::None : Kids::ByStyle;
  Wnd* w = get(hwnd);
  if (flags & RDW_INVALIDATE) {
    invalidate_client(hwnd, area, (flags & RDW_ERASE) != 0, kids);
    if (flags & RDW_FRAME) {
      w->nc_dirty = true;
      paint_due();
    }
  }
  if (flags & RDW_INTERNALPAINT) {
    w->internal_paint = true;
    paint_due();
  }
  if (flags & RDW_VALIDATE) {
    w->update.subtract(area);
    if (flags & RDW_NOERASE) w->erase = false;
    if (flags & RDW_NOFRAME) w->nc_dirty = false;
  }
  if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
  return TRUE;
}
