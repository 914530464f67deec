/*
 * Plays one MPEG clip through the media control interface (MCI) inside a modal dialog. play_movie
 * keeps a MoviePlayer on its stack and hands it to dlg_run_modal together with g_player, the
 * pointer through which DlgOPENING reaches it. WM_INITDIALOG only sets up the hook, the timer and
 * a posted start message; that message opens and plays the device, and WM_DESTROY takes everything
 * down again. The result is read from the player once the dialog is gone. The globals hold the
 * state of a single clip, so playback must not be nested.
 */
#include "movie.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dlg_modal.h"
#include "file_func.h"
#include "random.h"
#include "res_path.h"
#include "resource_ids.h"

namespace {

// The dialog posts itself this to start the clip once it runs.
constexpr UINT kMsgStart = 32662;
constexpr UINT_PTR kTimerId = 1;

// The battle clips with two takes: the first take's name, the second is
// the same with "_2" for "_1".
const char* const kVariantFirst[34] = {
    "99KANBAKU_BOMB_1",  "99KANBAKU_NOHIT_1", "AKAGI_BLAST_1",      "AOBA_FIRE_1",        "AOBA_GYORAIHIT_1",
    "AVENGER_BOMB_1",    "B29_BOMB_1",        "DAUN_BOMB_1",        "GATO_GYORAI_1",      "I_400_GYORAI_1",
    "INDIANA_FIRE_1",    "INDIANA_GYORAIHIT_1", "IOWA_BLAST_1",     "IOWA_BOMBNOHIT_1",   "IOWA_FIRE_1",
    "IOWA_GYORAIHIT_1",  "IOWA_GYORAINOHIT_1", "KANKO97_BLAST_1",   "M4SHERMAN_BLAST_1",  "M4SHERMAN_FIRE_1",
    "MITCHELL_BLAST_1",  "P38_NOHIT_1",       "SANDIEGO_FIRE_1",    "SANDIEGO_GYORAIHIT_1", "TANK97_BLAST_1",
    "TRANS_BLAST_1",     "TRANS_GYORAIHIT_1", "YAHAGI_FIRE_1",      "YAHAGI_GYORAIHIT_1", "YAMATO_FIRE_1",
    "YAMATO_GYORAIHIT_1", "YORKTOWN_BLAST_1", "ZEROSEN_BLAST_1",    "ZEROSEN_NOHIT_1",
};

struct VariantRow {
  // How many of the names are filled; the draw in movie_name_vary is taken modulo this, so it must
  // not be 0.
  int count;
  std::string names[5];
};

// Builds the table on the first call and returns the same static rows afterwards.
const VariantRow* variant_rows() {
  static VariantRow rows[34];
  static bool made = false;
  if (!made) {
    for (int i = 0; i < 34; ++i) {
      std::string first = kVariantFirst[i];
      // Drops the two-character ending and adds the other: "AOBA_FIRE_1" gives "AOBA_FIRE" and
      // then "AOBA_FIRE_2". A table name without such an ending would lose two real letters.
      std::string second = first.substr(0, first.size() - 2) + "_2";
      rows[i].count = 2;
      rows[i].names[0] = first;
      rows[i].names[1] = second;
    }
    made = true;
  }
  return rows;
}

std::int16_t g_own_switch = 1;
// Points at the player's own word until another is bound, so it can be read and written without a
// null check.
std::int16_t* g_switch = &g_own_switch;

// The player of the clip that runs (one at a time).
struct MoviePlayer {
  // Changed only by a missing file or a right button release over the movie. After an MCI error it
  // still reads kMovieEnded, and the cleared switch is what tells the difference.
  int result = kMovieEnded;
  int x = 0;
  int y = 0;
  int area_w = 1024;
  int area_h = 768;
  HWND owner = nullptr;
  char name[MAX_PATH] = {};
  MCIERROR last_error = 0;
  int device = -1;  // -1 closed, 0 open
  MCIDEVICEID id = 0;
  MCI_DGV_OPEN_PARMSA open{};
  MCI_DGV_WHERE_PARMS where{};
  MCI_DGV_WINDOW_PARMSA window{};
  MCI_DGV_PUT_PARMS put{};
  MCI_PLAY_PARMS play{};
  // The longest path fits: 243 characters of folder, 6 of "movie/", 259 of name and 4 of ".mpg"
  // make 512, plus the zero. The open block points into this buffer.
  char path[MAX_PATH * 2] = {};
};

MoviePlayer* g_player = nullptr;
HWND g_movie_dlg = nullptr;
HHOOK g_mouse_hook = nullptr;
UINT_PTR g_timer = 0;

// Sees the mouse messages of every window of this thread, so a button release outside the dialog's
// own client area ends the clip too. Closing is posted, not done here, so the release itself is
// still delivered first.
LRESULT CALLBACK movie_mouse_hook(int code, WPARAM wparam, LPARAM lparam) {
  if (code >= 0 && g_movie_dlg &&
      (wparam == WM_LBUTTONUP || wparam == WM_RBUTTONUP || wparam == WM_NCLBUTTONUP || wparam == WM_NCRBUTTONUP))
    PostMessageA(g_movie_dlg, WM_CLOSE, 0, 0);
  return CallNextHookEx(g_mouse_hook, code, wparam, lparam);
}

// Clears the word through g_switch, so a bound setting itself goes to 0; nothing here sets it
// back.
void mci_error_shown(HWND hwnd, MCIERROR error) {
  char text[256];
  mciGetErrorStringA(error, text, sizeof text);
  MessageBoxA(hwnd, text, "Error", MB_OK | MB_ICONERROR);
  *g_switch = 0;
}

// The clip's file: in the program folder, else in the second search folder.
bool movie_path(MoviePlayer& p) {
  // The folder keeps its trailing backslash, so no separator is added.
  std::snprintf(p.path, sizeof p.path, "%smovie/%s.mpg", g_prog_folder, p.name);
  if (file_exists(p.path)) return true;
  std::snprintf(p.path, sizeof p.path, "%smovie/%s.mpg", g_second_folder, p.name);
  // An empty second folder would turn the path into one relative to the current directory, hence
  // the test.
  if (g_second_folder[0] && file_exists(p.path)) return true;
  // Puts the first path back, so that the message about the missing file names the program folder.
  std::snprintf(p.path, sizeof p.path, "%smovie/%s.mpg", g_prog_folder, p.name);
  return false;
}

// Opens the device, asks for the clip's size, attaches the window, places the picture and plays.
// After the open, each step runs only while e is 0, and a single block below cleans up whichever
// one failed. On false the caller ends the dialog.
bool start_playback(HWND hwnd, MoviePlayer& p) {
  if (!movie_path(p)) {
    std::string text = std::string(p.path) + "が見つかりません\n";
    OutputDebugStringA(text.c_str());
    p.result = kMovieNotFound;
    return false;
  }
  // A second start message leaves the running clip alone.
  if (p.device == 0) return true;
  p.open = MCI_DGV_OPEN_PARMSA{};
  p.open.lpstrDeviceType = "MPEGVideo";
  p.open.lpstrElementName = p.path;
  p.open.lpstrAlias = "visual";
  p.open.hWndParent = hwnd;
  MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS | MCI_DGV_OPEN_PARENT,
                               reinterpret_cast<DWORD_PTR>(&p.open));
  if (e != 0) {
    p.last_error = e;
    mci_error_shown(hwnd, e);
    // A failed open gives no id to close, so every MCI device of the process is closed instead.
    mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, MCI_WAIT, 0);
    return false;
  }
  p.id = p.open.wDeviceID;
  int clip_w = 0;
  int clip_h = 0;
  p.where = MCI_DGV_WHERE_PARMS{};
  e = mciSendCommandA(p.id, MCI_WHERE, MCI_DGV_WHERE_SOURCE, reinterpret_cast<DWORD_PTR>(&p.where));
  if (e == 0) {
    // MCI keeps the extent, not the far corner, in right and bottom. The destination rectangle
    // below follows the same rule: a 640 x 480 clip centred in 1024 x 768 gets {192, 144, 640,
    // 480}.
    clip_w = static_cast<int>(p.where.rc.right);
    clip_h = static_cast<int>(p.where.rc.bottom);
    p.window = MCI_DGV_WINDOW_PARMSA{};
    p.window.hWnd = hwnd;
    e = mciSendCommandA(p.id, MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_ANIM_WINDOW_DISABLE_STRETCH,
                        reinterpret_cast<DWORD_PTR>(&p.window));
  }
  if (e == 0) {
    p.put = MCI_DGV_PUT_PARMS{};
    if (p.x == -1)
      p.put.rc = RECT{(p.area_w - clip_w) / 2, (p.area_h - clip_h) / 2, clip_w, clip_h};
    else
      p.put.rc = RECT{0, 0, clip_w, clip_h};
    e = mciSendCommandA(p.id, MCI_PUT, MCI_DGV_RECT | MCI_DGV_PUT_DESTINATION, reinterpret_cast<DWORD_PTR>(&p.put));
  }
  if (e == 0) {
    p.play = MCI_PLAY_PARMS{};
    p.play.dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
    // Returns at once; the end of the clip arrives later as MM_MCINOTIFY at the dialog.
    e = mciSendCommandA(p.id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&p.play));
  }
  if (e != 0) {
    p.last_error = e;
    mci_error_shown(hwnd, e);
    // The device is not marked open yet, so the window's end would not
    // close it; an alias left behind would make every later clip fail.
    mciSendCommandA(p.id, MCI_CLOSE, MCI_WAIT, 0);
    return false;
  }
  // The dialog has had no size since WM_INITDIALOG and becomes visible only here, after playback
  // has begun. A 640 x 480 clip on a 1920 x 1080 area goes to 640, 300.
  if (p.x == -1)
    MoveWindow(hwnd, 0, 0, 1024, 768, TRUE);
  else
    MoveWindow(hwnd, (p.area_w - clip_w) / 2, (p.area_h - clip_h) / 2, clip_w, clip_h, TRUE);
  SetForegroundWindow(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  // Set last, because the notification handler and close_device act only on a device marked open.
  p.device = 0;
  return true;
}

void close_device(MoviePlayer& p) {
  if (p.device != 0) return;
  // While the alias is known the clip is stopped and closed by its id; otherwise all devices are
  // closed.
  if (mciGetDeviceIDA("visual")) {
    mciSendCommandA(p.id, MCI_STOP, MCI_WAIT, 0);
    mciSendCommandA(p.id, MCI_CLOSE, 0, 0);
  } else {
    mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, MCI_WAIT, 0);
  }
  p.device = -1;
}

}  // namespace

void empty_handler(void*, HWND) {}

// The word is not copied: it must outlive the binding, as a later MCI error writes to it.
void movie_switch_bind(std::int16_t* word) { g_switch = word ? word : &g_own_switch; }
std::int16_t movie_switch() { return *g_switch; }

void movie_name_vary(char* name) {
  const VariantRow* rows = variant_rows();
  for (int i = 0; i < 34; ++i) {
    if (rows[i].names[0] != name) continue;
    // Only a matching name costs a draw, so the shared random sequence does not move for other
    // clips. A draw of 41 gives 41 % 2 = 1, the second take.
    const std::string& pick = rows[i].names[kv::rand() % rows[i].count];
    std::snprintf(name, MAX_PATH, "%s", pick.c_str());
    return;
  }
}

INT_PTR CALLBACK DlgOPENING(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  MoviePlayer* p = g_player;
  switch (msg) {
    case WM_INITDIALOG:
      MoveWindow(hwnd, 0, 0, 0, 0, FALSE);
      g_movie_dlg = hwnd;
      g_mouse_hook = SetWindowsHookExA(WH_MOUSE, movie_mouse_hook, nullptr, GetCurrentThreadId());
      g_timer = SetTimer(hwnd, kTimerId, 1000, nullptr);
      PostMessageA(hwnd, kMsgStart, 0, 0);
      return TRUE;
    case kMsgStart:
      if (!p || !start_playback(hwnd, *p)) EndDialog(hwnd, 0);
      return TRUE;
    case MM_MCINOTIFY:
      // Ignores notices of another device and those that arrive when no clip is open; lparam
      // carries the device id.
      if (!p || p->device != 0 || static_cast<MCIDEVICEID>(lparam) != p->id) return FALSE;
      // A superseded notice falls through both branches, since it only means that a newer request
      // replaced the old one.
      if (wparam == MCI_NOTIFY_SUCCESSFUL || wparam == MCI_NOTIFY_ABORTED) {
        EndDialog(hwnd, 0);
      } else if (wparam != MCI_NOTIFY_SUPERSEDED) {
        char text[64];
        std::snprintf(text, sizeof text, "MCI_ERROR  %i", static_cast<int>(wparam));
        MessageBoxA(hwnd, text, "Error", MB_OK);
        p->device = -1;
        EndDialog(hwnd, 0);
      }
      return TRUE;
    case WM_TIMER:
      // Once a second the movie is brought back to the front.
      SetForegroundWindow(hwnd);
      return TRUE;
    case WM_LBUTTONUP:
      EndDialog(hwnd, 0);
      return TRUE;
    case WM_RBUTTONUP:
      // Set before the close that the hook posts for the same click is handled, so the skip is not
      // lost.
      if (p) p->result = kMovieSkipped;
      EndDialog(hwnd, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) EndDialog(hwnd, 0);
      return TRUE;
    case WM_CLOSE:
      EndDialog(hwnd, 0);
      return TRUE;
    case WM_PAINT:
      // The clip draws itself; the window only marks itself painted, or
      // the paint message would come back before every timer.
      empty_handler(nullptr, hwnd);
      ValidateRect(hwnd, nullptr);
      return TRUE;
    case WM_DESTROY:
      KillTimer(hwnd, kTimerId);
      g_timer = 0;
      if (g_mouse_hook) UnhookWindowsHookEx(g_mouse_hook);
      g_mouse_hook = nullptr;
      g_movie_dlg = nullptr;
      if (p) close_device(*p);
      return TRUE;
    default:
      return FALSE;
  }
}

int play_movie(HWND owner, int x, int y, int width, int height, const char* name, int) {
  MoviePlayer player;
  player.x = x;
  player.y = y;
  player.owner = owner;
  std::snprintf(player.name, sizeof player.name, "%s", name ? name : "");
  // Needs the full MAX_PATH buffer of the player, as the name is rewritten in place.
  movie_name_vary(player.name);
  player.area_w = width < 0 ? GetSystemMetrics(SM_CXSCREEN) : 1024;
  player.area_h = height < 0 ? GetSystemMetrics(SM_CYSCREEN) : 768;
  if (player.name[0] == '\0') return kMovieNotFound;
  dlg_run_modal(g_player, player, IDD_OPENING, owner, DlgOPENING);
  return player.result;
}

// An x of 0 selects the window of the clip's own size, and the two -1 the desktop as the area.
int play_opening_movie(HWND main_window) { return play_movie(main_window, 0, 0, -1, -1, "opening", 0); }
