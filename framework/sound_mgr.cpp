/*
 * Maps sound numbers to wave files and passes requests on to one kvCSound player. Without a
 * player, requests do nothing and report failure or 0. Music is registered when it is started and
 * unregistered when it is replaced, with bgm_id_ naming the loaded track; effects are registered
 * together and stay until FreeEffects or Release.
 */
#include "sound_mgr.h"

#include "res_path.h"

ClsSoundMgr g_sound_mgr;

namespace {

// Indexed by sound number; the empty names hold the places 17-24, so that the effects begin at 25.
const char* const kFiles[ClsSoundMgr::kLastEffect + 1] = {
    "bgm01.wav",    "bgm02.wav",    "bgm03.wav",    "bgm04.wav",    "bgm05.wav",
    "bgm06.wav",    "bgm07.wav",    "bgm08.wav",    "Abtl_jpn.wav", "Abtl_usa.wav",
    "Lbtl_jpn.wav", "Lbtl_usa.wav", "Sbtl_jpn.wav", "Sbtl_usa.wav", "Losebgm.wav",
    "Winbgm.wav",   "Narabgm.wav",  "",             "",             "",
    "",             "",             "",             "",             "",
    "mv4_se01.wav", "mv4_se02.wav", "mv4_se03.wav", "mv4_se04.wav", "mv4_se05.wav",
    "mv4_se06.wav", "mv4_se07.wav", "mv4_seb01.wav", "mv4_seb02.wav", "mv4_seb03.wav",
    "mv4_seb04.wav",
};

}  // namespace

const char* ClsSoundMgr::FileOf(int id) {
  if (id < 0 || id > kLastEffect) return "";
  return kFiles[id];
}

bool ClsSoundMgr::Init(HWND main_window) {
  // A repeated Init would otherwise leak the earlier player and its sounds.
  Release();
  owner_ = main_window;
  player_ = new kvCSound(main_window);
  return player_ != nullptr;
}

void ClsSoundMgr::Release() {
  if (player_) {
    player_->UnregisterAll();
    delete player_;
    player_ = nullptr;
  }
  bgm_id_ = -1;
  spare_id_ = -1;
}

bool ClsSoundMgr::Register(int id) {
  const char* name = FileOf(id);
  if (!player_ || !*name) return false;
  try {
    player_->Register(ClsResPath(ClsResPath::kWave, name), id);
  } catch (kvCError* e) {
    // A sound that cannot be loaded is reported and left out; the game
    // plays on without it.
    e->Report(owner_, nullptr);
    delete e;
    return false;
  }
  return true;
}

bool ClsSoundMgr::LoadBgm(int id) { return id >= 0 && id < kMusicCount && Register(id); }

bool ClsSoundMgr::PlayBgm(int id, int loop) {
  if (!player_) return false;
  // Also true for a track that Stop has halted, since it stays current; PlayLoop is the call that
  // sets it going again.
  if (id == bgm_id_) return true;
  StopBgm();
  // The current id follows what is loaded: it is set only once the track is.
  if (!LoadBgm(id)) return false;
  bgm_id_ = id;
  player_->Play(id, loop == 1 ? kSoundLoop : kSoundOnce);
  return true;
}

void ClsSoundMgr::StopBgm() {
  if (!player_ || bgm_id_ == -1) return;
  player_->Unregister(bgm_id_);
  bgm_id_ = -1;
}

bool ClsSoundMgr::Play(int id, int loop) {
  if (!player_) return false;
  return player_->Play(id, loop == 1 ? kSoundLoop : kSoundOnce) == 0;
}

bool ClsSoundMgr::LoadEffects() {
  if (!player_) return false;
  bool all = true;
  // Register stands before the &&, so one failure does not keep the remaining effects from
  // loading.
  for (int id = kFirstEffect; id <= kLastEffect; ++id) all = Register(id) && all;
  return all;
}

void ClsSoundMgr::FreeEffects() {
  if (!player_) return;
  for (int id = kFirstEffect; id <= kLastEffect; ++id) player_->Unregister(id);
}

int ClsSoundMgr::SetVolume(int id, LONG volume) {
  if (!player_) return 0;
  return player_->SetVolume(id, volume);
}

void ClsSoundMgr::Stop(int id) {
  if (!player_) return;
  // Without a current track bgm_id_ is -1, and the second test keeps Stop(-1) from playing that as
  // an id.
  if (id == bgm_id_ && id != -1) {
    player_->Play(id, kSoundStop);
  } else {
    StopBgm();
  }
}

void ClsSoundMgr::PlayLoop(int id) {
  if (!player_) return;
  if (id == bgm_id_ && id != -1) {
    player_->Play(id, kSoundLoop);
  } else {
    PlayBgm(id, 1);
  }
}
