// The player's settings that the common dialogs and the music follow: the
// campaign's ENV_SETTING (music, effects, voice, closing reports by
// themselves). They live in the campaign tables, which stand above these
// dialogs: the records name them through a source they set when the program
// starts (model/campaign_state.cpp), so the dialogs never call the records.
#pragma once

struct ENV_SETTING;

using DlgSettingsSource = ENV_SETTING& (*)();
void dlg_settings_source_set(DlgSettingsSource source);
// The settings of the source; without one, settings that are all off.
ENV_SETTING& dlg_settings();
