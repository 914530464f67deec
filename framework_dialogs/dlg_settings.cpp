/*
 * Hands out the settings through a registered function, or one shared zeroed record without it.
 */
#include "dlg_settings.h"

#include "records.h"

namespace {
DlgSettingsSource g_source = nullptr;
}  // namespace

void dlg_settings_source_set(DlgSettingsSource source) { g_source = source; }

ENV_SETTING& dlg_settings() {
  if (g_source != nullptr) return g_source();
  static ENV_SETTING none{};
  return none;
}
