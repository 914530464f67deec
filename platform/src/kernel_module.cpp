// Modules: the game loads "ddraw.dll" and "dsound.dll" at run time. Here
// those are the layer's own facades, registered under their names; any
// other library is not found.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/handle_table.h"
#include "platform/host.h"
#include "platform/win_kernel.h"

namespace platform {

namespace {

struct ModuleEntry {
  std::vector<ModuleExport> exports;
  bool available = true;
};

struct ModuleHandle {
  std::string key;
};

std::string key_of(const std::string& name) {
  std::string base = name;
  std::size_t cut = base.find_last_of("\\/");
  if (cut != std::string::npos) base = base.substr(cut + 1);
  for (char& c : base)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (base.find('.') == std::string::npos) base += ".dll";
  return base;
}

// "ddraw.dll" is known from the start. It is registered here rather than
// beside the facade, so that every program that can call LoadLibraryA also
// carries the DirectDraw code it would find.
std::map<std::string, ModuleEntry> builtin_modules() {
  std::map<std::string, ModuleEntry> m;
  m["ddraw.dll"].exports = {
      {"DirectDrawCreateEx", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&DirectDrawCreateEx))}};
  return m;
}

std::map<std::string, ModuleEntry>& modules() {
  static std::map<std::string, ModuleEntry> m = builtin_modules();
  return m;
}

HandleTable<ModuleHandle>& handles() {
  static HandleTable<ModuleHandle> t(HandleKind::Module);
  return t;
}

}  // namespace

void register_module(const std::string& name, std::vector<ModuleExport> exports) {
  modules()[key_of(name)].exports = std::move(exports);
}

void set_module_available(const std::string& name, bool available) {
  modules()[key_of(name)].available = available;
}

}  // namespace platform

using namespace platform;

HMODULE LoadLibraryA(LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string key = key_of(name);
  auto it = modules().find(key);
  if (it == modules().end() || !it->second.available || it->second.exports.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto h = std::make_unique<ModuleHandle>();
  h->key = key;
  return reinterpret_cast<HMODULE>(handles().add(std::move(h)));
}

FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name) {
  ModuleHandle* h = handles().get(reinterpret_cast<std::uintptr_t>(module));
  if (!h || !proc_name) {
    SetLastError(h ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  for (const ModuleExport& e : modules()[h->key].exports)
    if (e.name == proc_name) return e.proc;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  if (!handles().remove(reinterpret_cast<std::uintptr_t>(module))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
