#include "fuzz_readers.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "campaign_state.h"
#include "diplomacy.h"
#include "dlg_situation_report.h"
#include "events.h"
#include "kv_error.h"
#include "kv_file.h"
#include "kv_gdi.h"
#include "kv_sound.h"
#include "land_mask.h"
#include "mci/av_clip.h"
#include "officer.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform/win_mm.h"
#include "res_path.h"
#include "save_game.h"
#include "save_slots.h"
#include "scn_load.h"
#include "shell_dialogs.h"
#include "tac_battle.h"
#include "tac_files.h"
#include "tac_fuzz.h"
#include "tac_game.h"
#include "tac_session.h"
#include "wav_join.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string g_dir;  // the program folder, ending in '/'
std::vector<std::string> g_side_files;
HWND g_owner = nullptr;

std::string read_host(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The host path of `rel` with every folder on the way a real folder of the
// program folder (a linked folder becomes a folder of links) and the file
// itself no link, so that writing it never reaches the game folder.
fs::path writable(const std::string& rel) {
  fs::path at(g_dir);
  const fs::path r(rel);
  std::vector<fs::path> parts(r.begin(), r.end());
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    at /= parts[i];
    if (fs::is_symlink(at)) {
      const fs::path target = fs::read_symlink(at);
      fs::remove(at);
      fs::create_directories(at);
      for (const auto& e : fs::directory_iterator(target)) fs::create_symlink(e.path(), at / e.path().filename());
    } else if (!fs::exists(at)) {
      fs::create_directories(at);
    }
  }
  at /= parts.back();
  if (fs::is_symlink(at)) {
    const std::string bytes = read_host(at);
    fs::remove(at);
    std::ofstream(at, std::ios::binary) << bytes;
  }
  return at;
}

void put(const std::string& rel, const std::uint8_t* data, std::size_t size) {
  std::ofstream(writable(rel), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  platform::forget_folder_listing(g_dir + rel);
}

// The file as the environment found it, written back after a reader that
// replaced it (the next input finds the real one again, or none where there
// was none).
struct Original {
  bool there = false;
  std::string bytes;
};
std::map<std::string, Original>& originals() {
  static std::map<std::string, Original> o;
  return o;
}
void original(const std::string& rel) {
  if (originals().count(rel)) return;
  std::error_code ec;
  Original& o = originals()[rel];
  o.there = fs::exists(g_dir + rel, ec);
  if (o.there) o.bytes = read_host(g_dir + rel);
}
struct Restore {
  std::vector<std::string> files;
  ~Restore() {
    for (const auto& f : files) {
      const Original& o = originals()[f];
      if (o.there) {
        put(f, reinterpret_cast<const std::uint8_t*>(o.bytes.data()), o.bytes.size());
      } else {
        std::error_code ec;
        fs::remove(g_dir + f, ec);
        platform::forget_folder_listing(g_dir + f);
      }
    }
  }
};
void replace(Restore& r, const std::string& rel, const std::uint8_t* data, std::size_t size) {
  original(rel);
  r.files.push_back(rel);
  put(rel, data, size);
}

template <typename F>
void guarded(F f) {
  try {
    f();
  } catch (kvCError* e) {
    delete e;
  }
}

// ---- the readers ---------------------------------------------------------

void scn_main(const std::uint8_t* d, std::size_t n) {
  put("scenario/FUZZ.DAT", d, n);
  scn_no_set(0);
  scn_load("scenario/FUZZ.DAT", 2);
}

void scn_side(const std::uint8_t* d, std::size_t n) {
  if (n < 1 || g_side_files.empty()) return;
  Restore r;
  replace(r, g_side_files[d[0] % g_side_files.size()], d + 1, n - 1);
  scn_no_set(0);
  scn_load("scenario/SC_00.DAT", 2);
}

void scn_head(const std::uint8_t* d, std::size_t n) {
  put("scenario/FUZZ.DAT", d, n);
  SCN_LIST_ENTRY row{};
  scn_header_read(row, "FUZZ.DAT");
}

void save_load(const std::uint8_t* d, std::size_t n) {
  put("SAVE/SAVE98.DAT", d, n);
  game_load("SAVE98.DAT");
}

void save_head(const std::uint8_t* d, std::size_t n) {
  put("SAVE/SAVE98.DAT", d, n);
  LS_ST row{};
  ls_header_read(&row, "SAVE98.DAT");
}

const char* const kEventFiles[] = {"battle/event/turnEvent00.dat", "battle/event/occupyEvent00.dat",
                                   "battle/event/dateEvent00.dat", "battle/event/diploEvent00.dat"};
const char* const kEventTexts[] = {"battle/event/TurnEvent.txt", "battle/event/OccupyEvent.txt",
                                   "battle/event/dateEvent.txt", "battle/event/DiploEvent.txt"};

void event_tables(const std::uint8_t* d, std::size_t n) {
  if (n < 1) return;
  const int k = d[0] % 4;
  Restore r;
  replace(r, kEventFiles[k], d + 1, n - 1);
  guarded([k] {
    switch (k) {
      case 0: turn_event_load(); break;
      case 1: occupy_event_load(); break;
      case 2: date_event_load(); break;
      default: diplo_event_load(); break;
    }
  });
}

void event_text(const std::uint8_t* d, std::size_t n) {
  if (n < 1) return;
  const int k = d[0] % 4;
  Restore r;
  original(kEventFiles[k]);
  r.files.push_back(kEventFiles[k]);
  writable(kEventFiles[k]);
  replace(r, kEventTexts[k], d + 1, n - 1);
  guarded([k] {
    switch (k) {
      case 0: turn_event_conv(); break;
      case 1: occupy_event_conv(); break;
      case 2: date_event_conv(); break;
      default: diplo_event_conv(); break;
    }
  });
}

void news(const std::uint8_t* d, std::size_t n) {
  if (n < 1) return;
  put("FUZZNEWS.DAT", d + 1, n - 1);
  NEWS_BLOCK& b = campaign().news;
  std::memset(b.file, 0, sizeof b.file);
  std::memcpy(b.file, "FUZZNEWS.DAT", 12);
  campaign().date.turn = 1;
  b.news[1] = static_cast<i16>(d[0] % 8);
  diplo_renewal();
  char page[301] = {};
  std::memcpy(page, d + 1, std::min<std::size_t>(n - 1, sizeof page - 1));
  news_page_lines(page);
}

void land_mask(const std::uint8_t* d, std::size_t n) {
  put("battle/landmap7.dat", d, n);
  ClsLandMap m;
  m.Load(7);
}

void bmp(const std::uint8_t* d, std::size_t n) {
  put("bmp/fuzz.bmp", d, n);
  if (HANDLE h = LoadImageA(nullptr, "bmp/fuzz.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
    DeleteObject(static_cast<HGDIOBJ>(h));
  guarded([] {
    kvCBitmap b;
    b.Load("bmp/fuzz.bmp", 0);
  });
}

void wav(const std::uint8_t* d, std::size_t n) {
  // The memory form has no length: the image's own header says how long it
  // is, as with the game's sounds, which are read whole from their files. So
  // the bytes are made such an image first: at least a header long, and a
  // RIFF length that stays inside them.
  std::vector<std::uint8_t> image(d, d + n);
  image.push_back(0);
  if (image.size() < 12) image.resize(12, 0);
  if (std::memcmp(image.data(), "RIFF", 4) == 0) {
    const std::uint32_t most = static_cast<std::uint32_t>(image.size() - 8);
    const std::uint32_t told = static_cast<std::uint32_t>(image[4]) | static_cast<std::uint32_t>(image[5]) << 8 |
                               static_cast<std::uint32_t>(image[6]) << 16 | static_cast<std::uint32_t>(image[7]) << 24;
    if (told > most)
      for (int k = 0; k < 4; ++k) image[4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(most >> (8 * k));
  }
  const char* sound = reinterpret_cast<const char*>(image.data());
  PlaySoundA(sound, nullptr, SND_MEMORY | SND_ASYNC);
  PlaySoundA(nullptr, nullptr, 0);
  sndPlaySoundA(sound, SND_MEMORY | SND_ASYNC);
  sndPlaySoundA(nullptr, 0);
}

void sound(const std::uint8_t* d, std::size_t n) {
  put("wave/fuzz.wav", d, n);
  guarded([] { kvCWave w("wave/fuzz.wav"); });
  static kvCSound* device = new kvCSound(g_owner);
  guarded([] {
    if (device->Register("wave/fuzz.wav", 99) == 0) {
      device->Play(99, kSoundOnce);
      device->Unregister(99);
    }
  });
}

// A movie clip as the movie window plays it (every frame at the clip's
// size, some scaled down) and its sound track.
void movie(const std::uint8_t* d, std::size_t n) {
  std::string why;
  auto clip = platform::mci::AvClip::open_image(d, n, &why);
  if (!clip) return;
  if (clip->has_video()) {
    const int w = clip->width(), h = clip->height();
    std::vector<std::uint16_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::uint32_t ms = 0; ms <= clip->length_ms() + 40; ms += 40)
      clip->frame_at(ms, (ms / 40) % 4 == 3 ? 80 : w, (ms / 40) % 4 == 3 ? 60 : h, px.data(), w);
    clip->rewind();
    clip->frame_at(0, w, h, px.data(), w);
  }
  clip->decode_audio(44100);
}

void wav_join(const std::uint8_t* d, std::size_t n) {
  put("wave/fuzzjoin/a.wav", d, n);
  ClsWavJoin j;
  j.SetFolder("wave\\fuzzjoin\\");
  const char* names[] = {"a", "a", nullptr};
  if (std::uint8_t* image = j.Load(names)) {
    j.LengthMs();
    ClsWavJoin::FreeImage(image);
  }
  j.wav_length_ms("a");
}

void archive(const std::uint8_t* d, std::size_t n) {
  put("fuzz.arc", d, n);
  guarded([] {
    kvCArchive a("fuzz.arc");
    a.Version();
    for (int i = 0; i < 4; ++i) {
      void* out = nullptr;
      guarded([&] { a.Extract(i, &out); });
    }
  });
}

void profile(const std::uint8_t* d, std::size_t n) {
  put("fuzz.ini", d, n);
  const ClsResPath path("fuzz.ini");
  for (const char* key : {"volume", "fullscreen_off", ""})
    GetPrivateProfileIntA("Environment", key, -1, path);
  GetPrivateProfileIntA("", "volume", 0, path);
}

void opening(const std::uint8_t* d, std::size_t n) {
  Restore r;
  replace(r, "scenario/SC_00_O/001.dat", d, n);
  WindowScnOpen(g_owner, "scenario/SC_00_O.dat");
}

void ending(const std::uint8_t* d, std::size_t n) {
  Restore r;
  replace(r, "scenario/sc_00_e/002.dat", d, n);
  WindowScnEnd(g_owner, 2);
}

// The tactical files, each read as the tactical game reads it: a scenario
// started (templates, one-ship table, progress and map files), or a
// suspended one resumed; a start that succeeds plays a few steps on what was
// read.
void tac_start(int kind) {
  TAC_LAUNCH l{};
  l.kind = kind;
  l.map_no = 0;
  l.map_switch = 3;
  if (!tac_setup(l)) return;
  TacSession& s = tac_session();
  for (int k = 0; k < 3; ++k) {
    for (int t = 0; t < 64 && !tac_clock_tick(); ++t) {
    }
    s.force_ratio = tac_force_ratio();
    s.ctl.Step();
  }
}
void tac_file(const char* rel, const std::uint8_t* d, std::size_t n, int kind) {
  Restore r;
  replace(r, rel, d, n);
  tac_start(kind);
}
void tac_map(const std::uint8_t* d, std::size_t n) { tac_file("tactics/scnmap/000.ddm", d, n, 0); }
void tac_suspend(const std::uint8_t* d, std::size_t n) { tac_file("SAVE/000.dat", d, n, 6); }
const char* const kTacTemplates[] = {"tactics/TacAir.dat", "tactics/TacShipClas.dat", "tactics/TacSubmClas.dat"};
void tac_unit(const std::uint8_t* d, std::size_t n) {
  if (n >= 1) tac_file(kTacTemplates[d[0] % 3], d + 1, n - 1, 0);
}
void tac_oneship(const std::uint8_t* d, std::size_t n) { tac_file("tactics/TacOneShip.dat", d, n, 0); }
void tac_progress(const std::uint8_t* d, std::size_t n) { tac_file("tactics/system.dat", d, n, 0); }
void tac_brief(const std::uint8_t* d, std::size_t n) { tac_fuzz_one(6, d, n); }

std::vector<Reader> make_readers() {
  std::vector<Reader> r = {
      {"scn_main", scn_main, {"scenario/SC_00.DAT", "scenario/SC_01.DAT", "scenario/SC_04.DAT"}},
      {"scn_side", scn_side, {}, true},
      {"scn_head", scn_head, {"scenario/SC_00.DAT", "scenario/SC_12.DAT"}},
      {"game_load", save_load, {"SAVE/SAVE00.DAT"}},
      {"ls_header", save_head, {"SAVE/SAVE00.DAT"}},
      {"event_tables", event_tables, {kEventFiles[0], kEventFiles[1], kEventFiles[2], kEventFiles[3]}, true},
      {"event_text", event_text, {kEventTexts[0], kEventTexts[1], kEventTexts[2], kEventTexts[3]}, true},
      {"news", news, {"NEWS_00.DAT"}, true},
      {"land_mask", land_mask, {"battle/landmap0.dat"}},
      {"bmp", bmp, {"bmp/title.bmp", "bmp/back/bg_dialog.bmp"}},
      {"wav", wav, {"wave/mv4_se01.wav"}},
      {"sound", sound, {"wave/mv4_se01.wav"}},
      {"wav_join", wav_join, {"wave/mv4_se01.wav"}},
      {"movie", movie, {"movie/YAMATO_SHOT.mpg", "movie/occupy/005a.mpg"}},
      {"archive", archive, {}, false, {std::string("VESKA Ver1.00\0\0\0", 16), std::string("VESKA2 ver.00\0\0\0", 16)}},
      {"profile", profile, {}, false, {"[Environment]\r\nvolume=80\r\nfullscreen_off=1\r\n"}},
      {"opening", opening, {"scenario/SC_00_O/001.dat"}},
      {"ending", ending, {"scenario/sc_00_e/002.dat"}},
      {"tac_map", tac_map, {"tactics/scnmap/000.ddm"}},
      {"tac_unit", tac_unit, {kTacTemplates[0], kTacTemplates[1], kTacTemplates[2]}, true},
      {"tac_oneship", tac_oneship, {"tactics/TacOneShip.dat"}},
      {"tac_suspend", tac_suspend, {"SAVE/000.dat"}},
      // The game writes the progress file at a scenario's first end: a
      // folder of a new build has none.
      {"tac_progress", tac_progress, {"tactics/system.dat"}, false, {std::string(1, '\0'), std::string(1, '\3')}},
      {"tac_brief", tac_brief, {"tactics/scnmap/scn/000.dat"}},
  };
  return r;
}

// What the readers' dialogs are answered with: a click on the dialog each
// time its loop waits for input, as a player clicks through pages, until
// the dialog ends; one still open after 64 clicks is ended. The clicks are
// posted one at a time, so that none reaches a dialog that has ended (a
// dialog that ends on a page it cannot read would read it again on every
// click of a burst).
std::map<HWND, int>& clicks_left() {
  static std::map<HWND, int> left;
  return left;
}
void answer_everything() {
  platform::set_message_box_responder([](const platform::MessageBoxRecord&) { return IDOK; });
  platform::DialogResponder all;
  all.once = false;
  all.on_shown = [](HWND h) { clicks_left()[h] = 64; };
  platform::add_dialog_responder(std::move(all));
  platform::set_idle_hook([](HWND h) {
    auto it = clicks_left().find(h);
    if (it == clicks_left().end()) return false;
    if (!IsWindow(h)) {
      clicks_left().erase(it);
      return false;
    }
    if (it->second-- > 0) {
      PostMessageA(h, WM_LBUTTONUP, 0, 0);
    } else {
      EndDialog(h, 0);
      clicks_left().erase(it);
    }
    return true;
  });
}

}  // namespace

const std::vector<Reader>& readers() {
  static const std::vector<Reader> r = make_readers();
  return r;
}

void run(const Reader& r, const std::uint8_t* data, std::size_t size) {
  r.run(data, size);
  // What the layer notes for the tests (every box, debug line and
  // unanswered dialog) would otherwise grow with every input.
  platform::message_box_log_clear();
  platform::debug_log_clear();
  platform::dialog_failures_clear();
  clicks_left().clear();
}

const Reader* reader(const std::string& name) {
  for (const Reader& r : readers())
    if (name == r.name) return &r;
  return nullptr;
}

bool environment(const std::string& game_dir) {
  if (!g_dir.empty()) return true;
  char tmpl[] = "/tmp/morvel-fuzz-XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (!made) return false;
  g_dir = std::string(made) + "/";
  // The folder goes when the process ends (a target that found something
  // leaves it: the input that did it is kept apart).
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_dir, ec);
  });
  std::error_code ec;
  if (!fs::is_directory(game_dir, ec)) return false;
  for (const auto& e : fs::directory_iterator(game_dir)) {
    if (e.path().filename() == "morvel4") continue;
    fs::create_symlink(e.path(), fs::path(g_dir) / e.path().filename());
  }
  platform::set_program_path(g_dir + "morvel4");
  platform::install_headless();
  platform::set_dialogs_interactive(false);
  answer_everything();
  prog_folder_init();
  second_folder_init();
  g_owner = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                            nullptr);
  // Scenario 00 loaded once: the side files it opens are the side files
  // the scenario names.
  std::set<std::string> opened;
  platform::set_file_open_hook([&opened](const char* path, DWORD, bool ok) {
    if (ok) opened.insert(path);
  });
  scn_no_set(0);
  const bool loaded = scn_load("scenario/SC_00.DAT", 2);
  platform::set_file_open_hook(nullptr);
  for (const auto& p : opened) {
    std::string rel = p;
    if (rel.rfind(platform::to_game_path(g_dir), 0) == 0) rel = rel.substr(g_dir.size());
    for (char& c : rel)
      if (c == '\\') c = '/';
    if (rel != "scenario/SC_00.DAT") g_side_files.push_back(rel);
  }
  // A save of it, as the game writes one.
  writable("SAVE/SAVE00.DAT");
  event_files_load();
  if (loaded) game_save("SAVE00.DAT");
  // A suspend file as the tactical game writes one: scenario 0 started and
  // suspended. The progress file, which the game writes on the first end,
  // is given to each start as the folder has it (none at first).
  writable("SAVE/000.dat");
  tac_start(0);
  tac_suspend_save();
  return loaded;
}

std::vector<std::string> seeds(const Reader& r) {
  std::vector<std::string> out;
  const std::vector<std::string>& files = r.name == std::string("scn_side") ? g_side_files : r.seed_files;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code ec;
    const fs::path p = fs::path(g_dir) / files[i];
    if (!fs::exists(p, ec)) continue;
    std::string bytes = read_host(p);
    if (r.chooser) bytes.insert(bytes.begin(), static_cast<char>(i));
    out.push_back(std::move(bytes));
  }
  for (const auto& s : r.inline_seeds) out.push_back(s);
  if (out.empty()) out.push_back(r.chooser ? std::string(1, '\0') : std::string());
  return out;
}

}  // namespace fuzz
