// Dialog templates: our own definitions of the dialogs the game opens, in
// C++ tables (resources/). The dialog manager finds a template by its
// numeric id, which game code passes as MAKEINTRESOURCEA(id) like a Windows
// resource name.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// One control of a dialog. The rectangle is in pixels of the dialog's client
// area; WS_CHILD is always added to the style.
struct DialogItemTemplate {
  const char* class_name;  // "Button", "Static", "Edit", "ListBox", "ScrollBar", ...
  int id;
  const char* text;        // initial window text (CP932), may be null
  DWORD style;
  int x, y, cx, cy;
  DWORD ex_style = 0;
};

// One dialog. x and y place the dialog's window relative to its owner's
// client area (to the screen with DS_ABSALIGN; DS_CENTER centres it on the
// screen); cx and cy are the size of its client area.
struct DialogTemplate {
  int id;
  const char* caption;     // CP932
  DWORD style;
  int x, y, cx, cy;
  const char* font_face;   // null: the system font
  int font_height;         // character height in pixels
  const DialogItemTemplate* items;
  std::size_t item_count;
  DWORD ex_style = 0;
};

// Builds a template over a static array of items, counting them.
template <std::size_t N>
constexpr DialogTemplate dialog_template(int id, const char* caption, DWORD style, int x, int y, int cx, int cy,
                                         const char* font_face, int font_height,
                                         const DialogItemTemplate (&items)[N]) {
  return DialogTemplate{id, caption, style, x, y, cx, cy, font_face, font_height, items, N};
}
// A template without controls.
constexpr DialogTemplate dialog_template(int id, const char* caption, DWORD style, int x, int y, int cx, int cy,
                                         const char* font_face, int font_height) {
  return DialogTemplate{id, caption, style, x, y, cx, cy, font_face, font_height, nullptr, 0};
}

// The registry. Registering an id that is already present replaces it
// (tests put their own templates in). The table must outlive its entry.
void register_dialog_template(const DialogTemplate& t);
void unregister_dialog_template(int id);
const DialogTemplate* find_dialog_template(int id);
// A resource name as Windows takes it: MAKEINTRESOURCEA(id), or "#id".
const DialogTemplate* find_dialog_template(const char* name);
// Every registered template, in ascending id order.
std::vector<const DialogTemplate*> dialog_templates();

// Registers a template during static initialisation (the resources library
// holds one of these per table). Two program templates under one id would
// open the wrong dialog: the second is noted in the clashes.
struct DialogTemplateRegistrar {
  explicit DialogTemplateRegistrar(const DialogTemplate& t);
};
// The ids that two of the program's own templates claimed.
const std::vector<int>& dialog_template_clashes();

}  // namespace platform
