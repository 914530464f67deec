// The registry of dialog templates, keyed by numeric id.

#include <cstdlib>
#include <map>

#include "platform/dlg_template.h"

namespace platform {

namespace {
// Maps numeric ids to dialog templates and finds them by id or by Win32 resource name. The map
// stores pointers, not copies, so a template must outlive its registration. Registering an id
// twice replaces the earlier pointer; DialogTemplateRegistrar also notes such ids in a clash list.
std::map<int, const DialogTemplate*>& registry() {
  static std::map<int, const DialogTemplate*> r;
  return r;
}
}  // namespace

void register_dialog_template(const DialogTemplate& t) { registry()[t.id] = &t; }

void unregister_dialog_template(int id) { registry().erase(id); }

namespace {
std::vector<int>& clashes() {
  static std::vector<int> c;
  return c;
}
}  // namespace

DialogTemplateRegistrar::DialogTemplateRegistrar(const DialogTemplate& t) {
  // Must come before the registration, after which the id would be found every time.
  if (find_dialog_template(t.id)) clashes().push_back(t.id);
  register_dialog_template(t);
}

const std::vector<int>& dialog_template_clashes() { return clashes(); }

const DialogTemplate* find_dialog_template(int id) {
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : it->second;
}

const DialogTemplate* find_dialog_template(const char* name) {
  auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value == 0) return nullptr;
  // An integer resource name: the id in the low word, nothing above it.
  if ((value >> 16) == 0) return find_dialog_template(static_cast<int>(value));
  // The text form "#123" means id 123; trailing characters, 0 and values above 65535 find nothing.
  if (name[0] == '#') {
    char* end = nullptr;
    long id = std::strtol(name + 1, &end, 10);
    if (end != name + 1 && *end == '\0' && id > 0 && id <= 0xFFFF) return find_dialog_template(static_cast<int>(id));
  }
  return nullptr;
}

std::vector<const DialogTemplate*> dialog_templates() {
  std::vector<const DialogTemplate*> out;
  // The map is ordered, so the templates come out by ascending id.
  for (const auto& [id, t] : registry()) out.push_back(t);
  return out;
}

}  // namespace platform
