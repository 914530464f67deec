// The one object through which the game plays background music and sound
// effects. Every sound has a fixed number: music tracks 0-24 (17-24 have no
// file) and effects 25-35, all in the folder "wave\". At most one music
// track is loaded at a time. Whether music may play at all is the callers'
// decision (the shell's music switch).
#pragma once

#include "kv_sound.h"
#include "platform/win32.h"

class ClsSoundMgr {
 public:
  enum {
    kMusicCount = 25,
    kFirstEffect = 25,
    kLastEffect = 35,
  };

  // Creates the player for the main window; true when a player exists (also
  // when it fell back to PlaySoundA or stays silent).
  bool Init(HWND main_window);
  // Unregisters everything and deletes the player; harmless when released.
  void Release();
  bool IsReady() const { return player_ != nullptr; }

  // Starts a music track (looping when `loop` is 1) after unloading the
  // current one; nothing when it is the current track already. A track
  // without a file, or one that cannot be loaded (the error is reported on
  // the main window), leaves no music current and returns false.
  bool PlayBgm(int id, int loop);
  // Unloads the current track, which stops it.
  void StopBgm();
  // Plays a registered sound once, or looping when `loop` is 1.
  bool Play(int id, int loop);
  bool PlayEffect(int id, int loop) { return Play(id, loop); }
  // Registers the eleven effects under 25-35; false without a player or
  // when one of them could not be loaded (reported; the others stay).
  bool LoadEffects();
  void FreeEffects();
  // Hundredths of a decibel, for one id or -1 for all (DirectSound only).
  int SetVolume(int id, LONG volume);
  // The current track: stopped, it stays loaded and current. Any other id:
  // the current track is unloaded.
  void Stop(int id);
  // The current track plays on looping from where it stands; another id is
  // started looping.
  void PlayLoop(int id);

  int CurrentBgm() const { return bgm_id_; }
  kvCSound* Player() const { return player_; }

  // The file of a sound id ("" for an id without one).
  static const char* FileOf(int id);

 private:
  // Registers the track's file under its id; false (reported) on failure.
  bool LoadBgm(int id);
  bool Register(int id);

  kvCSound* player_ = nullptr;
  int bgm_id_ = -1;
  int spare_id_ = -1;
  HWND owner_ = nullptr;
};

// The program's sound manager.
extern ClsSoundMgr g_sound_mgr;
