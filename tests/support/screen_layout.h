// The layout check of every dialog as drawn, and the gallery's pictures
// (support/screen_check.h runs them in the tests; the demo programs use
// them as they are). A dialog's controls are measured with the layer's own
// text metrics:
//   - every visible control lies inside the dialog's client area;
//   - no two overlap, unless one is a group box, a picture or a frame that
//     holds the other;
//   - every static text, button and list row is wide and tall enough for
//     its text in its font; a drop-down combo is one row high when closed;
//   - a page of the dialog made from a template of its own is measured
//     the same way in its own client area.
// Each fault is one line naming the dialog, the controls and the pixels.
// A fault that waits for a mend elsewhere is listed in kAwaited with what it
// waits for; it is reported, not failed, and an entry that no longer
// happens says so, so that it can be taken out. A picture of the screen is
// <folder>/<template id>_<what>.png, or <what>.png for a message box or a
// window that is no dialog; a page it shows is pictured under the page's
// id as well.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace screens {

// A known fault: in template `dialog`, the fault of control `control` (and
// `other`, for an overlap; 0 for none), and what mends it.
struct Awaited {
  int dialog;
  int control;
  int other;
  const char* waits_for;
};
inline constexpr Awaited kAwaited[] = {
    {0, 0, 0, nullptr},  // (none: every entry above this line)
};

struct Control {
  HWND h = nullptr;
  int id = 0;
  std::string cls;
  std::string text;
  DWORD style = 0;
  RECT rc{};  // in the dialog's client coordinates
};

inline std::string class_of(HWND h) {
  char buf[64] = {};
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

inline std::string text_of(HWND h) {
  char buf[512] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

inline bool same_class(const std::string& a, const char* b) {
  if (a.size() != std::char_traits<char>::length(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The visible controls of the dialog, in its client coordinates.
inline std::vector<Control> controls_of(HWND dialog) {
  std::vector<Control> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    Control k;
    k.h = c;
    k.id = GetDlgCtrlID(c);
    k.cls = class_of(c);
    k.text = text_of(c);
    k.style = static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE));
    GetWindowRect(c, &k.rc);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&k.rc), 2);
    if (k.rc.right - k.rc.left <= 1 || k.rc.bottom - k.rc.top <= 1) continue;  // a focus keeper
    out.push_back(k);
  }
  return out;
}

// A control that is meant to hold others: a group box, a picture, a frame
// or a drawn panel.
inline bool holds_others(const Control& c) {
  if (same_class(c.cls, "Button")) return (c.style & BS_TYPEMASK) == BS_GROUPBOX;
  if (same_class(c.cls, "Static")) {
    const DWORD k = c.style & SS_TYPEMASK;
    return k == SS_BITMAP || k == SS_ICON || k == SS_OWNERDRAW || k == SS_ETCHEDFRAME ||
           (k >= SS_BLACKRECT && k <= SS_WHITEFRAME);
  }
  return false;
}

inline std::string rect_text(const RECT& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
  return buf;
}

inline std::string name_of(const Control& c) {
  std::string s = c.cls + " " + std::to_string(c.id);
  if (!c.text.empty()) s += " \"" + c.text + "\"";
  return s + " " + rect_text(c.rc);
}

// The size `text` takes in the control's font, broken at `width` when
// `wrap`.
inline SIZE text_size(HWND control, const std::string& text, int width, bool wrap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = nullptr;
  if (auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))) old = SelectObject(dc, font);
  RECT r{0, 0, wrap ? width : 0x7FFF, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

inline int font_line(HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = nullptr;
  if (auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))) old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return tm.tmHeight;
}

// What the control lacks for its text, or "" when it fits.
inline std::string text_fault(const Control& c) {
  const int w = c.rc.right - c.rc.left, h = c.rc.bottom - c.rc.top;
  char buf[160];
  auto too_small = [&](int need_w, int need_h) -> std::string {
    if (need_w <= w && need_h <= h) return "";
    std::snprintf(buf, sizeof buf, "is %dx%d, its text needs %dx%d", w, h, need_w, need_h);
    return buf;
  };
  if (same_class(c.cls, "Static") && !c.text.empty()) {
    const DWORD k = c.style & SS_TYPEMASK;
    if (k == SS_LEFT || k == SS_CENTER || k == SS_RIGHT) {
      const SIZE s = text_size(c.h, c.text, w, !(c.style & SS_CENTERIMAGE));
      return too_small(s.cx, s.cy);
    }
    if (k == SS_SIMPLE || k == SS_LEFTNOWORDWRAP) {
      const SIZE s = text_size(c.h, c.text, w, false);
      return too_small(s.cx, s.cy);
    }
    return "";
  }
  if (same_class(c.cls, "Button") && !c.text.empty() && !(c.style & BS_BITMAP)) {
    const DWORD k = c.style & BS_TYPEMASK;
    const SIZE s = text_size(c.h, c.text, w, false);
    if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON) return too_small(s.cx + 6, s.cy + 4);
    if (k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON ||
        k == BS_3STATE || k == BS_AUTO3STATE)
      return too_small(13 + 4 + s.cx, std::max(13, static_cast<int>(s.cy)));
    return "";
  }
  if (same_class(c.cls, "ListBox")) {
    const int row = static_cast<int>(SendMessageA(c.h, LB_GETITEMHEIGHT, 0, 0));
    const int line = font_line(c.h) + 2;
    if (row >= line) return "";
    std::snprintf(buf, sizeof buf, "has rows of %d pixels, a line of its font needs %d", row, line);
    return buf;
  }
  if (same_class(c.cls, "ComboBox")) {
    const int most = font_line(c.h) + 8;
    if (h <= most) return "";
    std::snprintf(buf, sizeof buf, "is %d pixels high closed, one row of its font is at most %d", h, most);
    return buf;
  }
  return "";
}

struct Fault {
  int control;
  int other;
  std::string line;
};

inline bool inside(const RECT& in, const RECT& out) {
  return in.left >= out.left && in.top >= out.top && in.right <= out.right && in.bottom <= out.bottom;
}

// Every fault of the dialog's layout as it is now.
inline std::vector<Fault> layout_faults(HWND dialog, const std::string& name) {
  std::vector<Fault> out;
  RECT client{};
  GetClientRect(dialog, &client);
  const std::vector<Control> cs = controls_of(dialog);
  for (const Control& c : cs) {
    if (!inside(c.rc, client))
      out.push_back({c.id, 0, name + ": " + name_of(c) + " lies outside the client area " + rect_text(client)});
    const std::string t = text_fault(c);
    if (!t.empty()) out.push_back({c.id, 0, name + ": " + name_of(c) + " " + t});
  }
  // A page made from a template of its own (the base dialog's aircraft
  // and ship pages, say) is measured in its own client area too.
  for (const Control& c : cs) {
    if (const int page = platform::dialog_template_of(c.h)) {
      const std::vector<Fault> inner = layout_faults(c.h, name + ", page " + std::to_string(page));
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  for (std::size_t i = 0; i < cs.size(); ++i) {
    for (std::size_t j = i + 1; j < cs.size(); ++j) {
      const Control& a = cs[i];
      const Control& b = cs[j];
      RECT both{};
      if (!IntersectRect(&both, &a.rc, &b.rc)) continue;
      if ((holds_others(a) && inside(b.rc, a.rc)) || (holds_others(b) && inside(a.rc, b.rc))) continue;
      out.push_back({a.id, b.id, name + ": " + name_of(a) + " and " + name_of(b) + " overlap in " + rect_text(both)});
    }
  }
  return out;
}

inline const Awaited* awaited(int dialog, const Fault& f) {
  for (const Awaited& a : kAwaited)
    if (a.waits_for && a.dialog == dialog &&
        ((a.control == f.control && a.other == f.other) || (a.control == f.other && a.other == f.control)))
      return &a;
  return nullptr;
}

// The name the layout faults give the window: its template, what it is
// showing and its caption.
inline std::string window_name(HWND dialog, const std::string& what) {
  const int template_id = platform::dialog_template_of(dialog);
  char caption[128] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  return (template_id ? "dialog " + std::to_string(template_id) + " " : std::string("window ")) + what +
         (caption[0] ? std::string(" (") + caption + ")" : std::string());
}

// Paints the window and writes the screen as its picture into `folder`;
// the file's path, or "" with `error` set. A page the window shows, made
// from a template of its own, gets the same picture under its own id.
inline std::string write_picture(const std::string& folder, HWND dialog, const std::string& what, std::string* error) {
  namespace fs = std::filesystem;
  UpdateWindow(dialog);
  std::error_code ec;
  fs::create_directories(folder, ec);
  const int template_id = platform::dialog_template_of(dialog);
  const std::string file =
      (fs::path(folder) / ((template_id ? std::to_string(template_id) + "_" : std::string()) + what + ".png")).string();
  if (!platform::write_png(file, platform::screen(), error)) return std::string();
  for (const Control& c : controls_of(dialog)) {
    if (const int page = platform::dialog_template_of(c.h)) {
      const fs::path copy = fs::path(folder) / (std::to_string(page) + "_" + what + ".png");
      fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        if (error) *error = copy.string() + ": " + ec.message();
        return std::string();
      }
    }
  }
  return file;
}

// The faults of the window's layout that no entry of kAwaited waits for;
// the awaited ones, and entries of this dialog no longer seen, are printed.
inline std::vector<std::string> unawaited_faults(HWND dialog, const std::string& what) {
  const int template_id = platform::dialog_template_of(dialog);
  std::set<const Awaited*> seen;
  std::vector<std::string> out;
  for (const Fault& f : layout_faults(dialog, window_name(dialog, what))) {
    if (const Awaited* a = awaited(template_id, f)) {
      seen.insert(a);
      std::printf("awaited (%s): %s\n", a->waits_for, f.line.c_str());
      continue;
    }
    out.push_back(f.line);
  }
  for (const Awaited& a : kAwaited)
    if (a.waits_for && a.dialog == template_id && !seen.count(&a))
      std::printf("awaited fault of dialog %d, control %d, no longer seen in %s (%s): take its entry out\n", a.dialog,
                  a.control, what.c_str(), a.waits_for);
  return out;
}

// For the demo programs: writes the window's picture into `folder` and
// prints where, then prints each fault not awaited as "layout: ..."; the
// number of those faults.
inline int picture_and_faults(const std::string& folder, HWND dialog, const std::string& what) {
  std::string error;
  const std::string path = write_picture(folder, dialog, what, &error);
  if (path.empty())
    std::fprintf(stderr, "%s\n", error.c_str());
  else
    std::printf("wrote %s\n", path.c_str());
  const std::vector<std::string> faults = unawaited_faults(dialog, what);
  for (const std::string& f : faults) std::printf("layout: %s\n", f.c_str());
  return static_cast<int>(faults.size());
}

}  // namespace screens
