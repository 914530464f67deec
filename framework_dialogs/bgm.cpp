/*
 * Passes music requests to g_sound_mgr, reading the switch at each call.
 */
#include "bgm.h"

#include "dlg_settings.h"
#include "records.h"
#include "sound_mgr.h"

void bgm_play(int track) {
  if (dlg_settings().music == 1)
    g_sound_mgr.PlayBgm(track, 1);
  else
    bgm_stop();
}

void bgm_stop() { g_sound_mgr.StopBgm(); }
