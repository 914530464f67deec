/*
 * Runs the program from the single-instance check through the main window's message loop to the
 * shutdown. The window is created hidden; its WM_CREATE posts WM_TITLE_SHOW, which plays the
 * opening movie and then shows the title, and a click there posts WM_TITLE_MENU, whose dialogs run
 * nested inside the window procedure. A close asked by the desktop goes through
 * desktop_close_request, which puts the question off while the game is busy. Sound, volume and
 * fonts are given back in WM_DESTROY, the display mode after the loop has ended.
 */
#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bgm.h"
#include "campaign_state.h"
#include "dlg_back.h"
#include "game_hooks.h"
#include "kv_ddraw.h"
#include "kv_error.h"
#include "kv_gdi.h"
#include "kv_window.h"
#include "main_window.h"
#include "media_flags.h"
#include "movie.h"
#include "phase_clock.h"
#include "platform/win_mci.h"
#include "platform/win_mm.h"
#include "platform/wm_host.h"
#include "random.h"
#include "res_path.h"
#include "sound_mgr.h"
#include "title.h"
#include "question.h"

namespace {

constexpr const char* kMutexName = "モルベル４";
constexpr const char* kClassName = "Morvel4";
constexpr const char* kTitle = "モルベル４";
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
// The desktop's close request, handed to the main window by the layer.
constexpr UINT WM_DESKTOP_CLOSE = WM_APP + 0x321;
// The main window's timer that asks a deferred desktop close again.
constexpr UINT_PTR kCloseRetryTimer = 0x4D43;
constexpr UINT kCloseRetryMs = 250;

HINSTANCE g_instance = nullptr;
HWND g_main = nullptr;
kvCWindowRef* g_main_ref = nullptr;
// While set, the main loop offers each message to this dialog first, which gives it its keyboard
// handling.
HWND g_modeless = nullptr;
unsigned char g_title_enabled = 0;
unsigned char g_title_shown = 0;
unsigned char g_fullscreen = 1;
// 1 once a mode change has succeeded; restoring and reapplying do nothing without it.
// display_mode_restore leaves it at 1, so that display_mode_reapply can still go back to g_mode.
unsigned char g_switched = 0;
DEVMODEA g_mode{};
kvCBitmap* g_title_bmp = nullptr;
kvCDirectDraw* g_ddraw = nullptr;

// Master volume.
HMIXER g_mixer = nullptr;
DWORD g_volume_control = 0;
DWORD g_volume_saved = 0;

// A close asked while the game could not take the question.
bool g_close_pending = false;
// Depth of the title menu pass (the question waits while one runs).
int g_title_pass = 0;

const char* ini_path() {
  // Static, so that the pointer returned stays valid after the call.
  static ClsResPath path;
  path.Build("Morvel.ini", ClsResPath::kProgram);
  return path;
}

bool volume_control_find(HMIXER mixer, DWORD* control, DWORD* minimum) {
  MIXERLINEA line{};
  line.cbStruct = sizeof line;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (mixerGetLineInfoA(reinterpret_cast<HMIXEROBJ>(mixer), &line,
                        MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR)
    return false;
  MIXERCONTROLA ctl{};
  MIXERLINECONTROLSA lc{};
  lc.cbStruct = sizeof lc;
  lc.dwLineID = line.dwLineID;
  lc.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  lc.cControls = 1;
  lc.cbmxctrl = sizeof ctl;
  lc.pamxctrl = &ctl;
  if (mixerGetLineControlsA(reinterpret_cast<HMIXEROBJ>(mixer), &lc,
                            MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) != MMSYSERR_NOERROR)
    return false;
  *control = ctl.dwControlID;
  *minimum = ctl.Bounds.dwMinimum;
  return true;
}

// Reads or writes the control through g_mixer, which must be open. One channel stands for all of
// them, so a write sets every channel to the same value.
bool volume_rw(DWORD control, DWORD* value, bool write) {
  MIXERCONTROLDETAILS_UNSIGNED v{*value};
  MIXERCONTROLDETAILS d{};
  d.cbStruct = sizeof d;
  d.dwControlID = control;
  d.cChannels = 1;
  d.cbDetails = sizeof v;
  d.paDetails = &v;
  const HMIXEROBJ obj = reinterpret_cast<HMIXEROBJ>(g_mixer);
  const MMRESULT r = write ? mixerSetControlDetails(obj, &d, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE)
                           : mixerGetControlDetailsA(obj, &d, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE);
  if (!write) *value = v.dwValue;
  return r == MMSYSERR_NOERROR;
}

void exit_question() {
  // Cleared before asking, so neither the timer nor the end of the menu pass asks a second time.
  // Answering no drops the request altogether.
  g_close_pending = false;
  if (WindowUNION(GetActiveWindow() ? GetActiveWindow() : g_main, "モルベル４を終了しますか？", "ゲーム終了", 1) !=
      kUnionYes)
    return;
  if (g_title_pass > 0) {
    // In a campaign the close acts as the interruption of the main screen
    // (the save question after an unsaved run); the title flow then ends
    // the program instead of coming back to the title.
    title_exit_after_campaign();
    return;
  }
  DestroyWindow(g_main);
}

LRESULT CALLBACK main_wnd_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      // Set already here, because CreateWindowExA has not returned yet while WM_CREATE runs.
      g_main = hwnd;
      second_folder_init();
      fonts_create();
      mixer_volume_init();
      title_bmp_load();
      g_title_enabled = 1;
      // Posted, not called, so the movie and the title wait until WinMain has reached its message
      // loop.
      PostMessageA(hwnd, WM_TITLE_SHOW, 0, 0);
      return 0;
    case WM_TITLE_SHOW:
      if (g_title_enabled != 1 || g_title_shown != 0) return 0;
      // On XP WinMain has already switched the display mode, so the window takes its full size
      // before the movie. Elsewhere the switch comes only after the movie, once g_title_shown is
      // 1.
      if (!os_not_xp()) SetWindowPos(hwnd, nullptr, 0, 0, kScreenW, kScreenH, SWP_NOZORDER | SWP_NOREDRAW);
      ShowWindow(hwnd, SW_SHOW);
      InvalidateRect(hwnd, nullptr, FALSE);
      UpdateWindow(hwnd);
      play_opening_movie(hwnd);
      MoveWindow(hwnd, 0, 0, kScreenW, kScreenH, FALSE);
      g_title_shown = 1;
      if (os_not_xp()) fullscreen_apply();
      title_bmp_load();
      InvalidateRect(hwnd, nullptr, TRUE);
      UpdateWindow(hwnd);
      g_sound_mgr.PlayBgm(0, 1);
      // A value that begins with 1 closes the program as soon as the title is up.
      if (const char* v = std::getenv("MORVEL_EXIT_AT_TITLE"); v && *v == '1') PostMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (g_title_shown == 1) {
        title_bmp_paint(dc);
      } else {
        RECT r{0, 0, kScreenW, kScreenH};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // WM_PAINT covers the whole area itself, so nothing is erased beforehand, which would
      // flicker.
      return 1;
    case WM_LBUTTONUP:
      if (g_title_enabled == 1 && g_title_shown == 1) PostMessageA(hwnd, WM_TITLE_MENU, 0, 0);
      return 0;
    case WM_TITLE_MENU: {
      // The menu runs its own message loop, so a desktop close can be handled while this call is
      // still on the stack; the count tells exit_question not to destroy the window then.
      ++g_title_pass;
      const int code = WindowSelectGame(hwnd);
      --g_title_pass;
      if (code == 0) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
      } else if (g_close_pending) {
        // The count is back down here, so outside any outer pass a yes destroys the window
        // directly.
        exit_question();
      }
      return 0;
    }
    case WM_DESKTOP_CLOSE:
      desktop_close_request();
      return 0;
    case WM_TIMER:
      if (wparam == kCloseRetryTimer) {
        // desktop_close_request stops the timer and starts it again if the question still has to
        // wait. Once the campaign screen has closed, the end of the menu pass asks instead.
        if (g_close_pending && game_main_window()) desktop_close_request();
        else KillTimer(hwnd, kCloseRetryTimer);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      bgm_stop();
      g_sound_mgr.Release();
      mixer_volume_restore();
      title_bmp_free();
      font_16.Free();
      font_16b.Free();
      font_14.Free();
      font_12.Free();
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // From here on main_window() returns null and window_too_small(nullptr) answers false.
      g_main = nullptr;
      delete g_main_ref;
      g_main_ref = nullptr;
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    // System commands are swallowed, so Alt+F4 and minimising through the system menu have no
    // effect.
    case WM_SYSCOMMAND:
    case 11024:
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

bool register_window_classes(HINSTANCE instance) {
  WNDCLASSA known{};
  if (GetClassInfoA(instance, kClassName, &known)) return true;  // a second run in one process
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = main_wnd_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  return RegisterClassExA(&wc) != 0;
}

bool create_main_window(HINSTANCE instance) {
  g_instance = instance;
  prog_folder_init();
  if (!display_mode_find(nullptr)) {
    MessageBoxA(GetActiveWindow(), "ハイカラー1024×768ドット以上の環境が必要です", "ERROR", MB_OK | MB_ICONWARNING);
    std::fputs("morvel4: the display has no 1024 x 768 mode at 16 bits per pixel\n", stderr);
    return false;
  }
  RECT desk{};
  GetClientRect(GetDesktopWindow(), &desk);
  // Centres the window: on a 1920 x 1080 desktop it starts at x 448, y 156.
  const int x = (desk.right - kScreenW) / 2;
  const int y = (desk.bottom - kScreenH) / 2;
  HWND w = CreateWindowExA(0, kClassName, kTitle, WS_POPUP, x, y, kScreenW, kScreenH, nullptr, nullptr, instance,
                           nullptr);
  if (!w) {
    std::fputs("morvel4: the main window could not be created\n", stderr);
    return false;
  }
  g_main = w;
  g_main_ref = new kvCWindowRef(w);
  return true;
}

}  // namespace

HWND main_window() { return g_main; }
void modeless_dialog_set(HWND dialog) { g_modeless = dialog; }
HWND modeless_dialog_get() { return g_modeless; }
bool title_shown() { return g_title_shown == 1; }

bool os_not_xp() {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  // A failed query counts as not XP. Only NT version 5.1 gives false; 6.1, for example, gives
  // true.
  if (!GetVersionExA(&v)) return true;
  return !(v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion == 5 && v.dwMinorVersion == 1);
}

bool display_mode_find(DEVMODEA* mode) {
  DEVMODEA m{};
  m.dmSize = sizeof m;
  // Walks the modes until Windows has no more and takes the first that fits; a null pointer only
  // asks whether there is one.
  for (DWORD n = 0; EnumDisplaySettingsA(nullptr, n, &m); ++n) {
    if (m.dmBitsPerPel == 16 && m.dmPelsWidth == 1024 && m.dmPelsHeight == 768) {
      if (mode) *mode = m;
      return true;
    }
  }
  return false;
}

bool display_mode_set() {
  DEVMODEA m{};
  // Cleared first, so after a failure nothing is restored or reapplied; g_mode is filled only
  // after a successful switch.
  g_switched = 0;
  if (!display_mode_find(&m)) return false;
  if (ChangeDisplaySettingsA(&m, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return false;
  g_mode = m;
  g_switched = 1;
  return true;
}

bool display_mode_restore() {
  if (g_switched != 1) return false;
  return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL;
}

bool display_mode_reapply() {
  if (g_switched != 1) return false;
  return ChangeDisplaySettingsA(&g_mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void fullscreen_apply() {
  if (g_fullscreen != 1) return;
  display_mode_set();
  display_mode_reapply();
}

void display_shutdown() {
  // The restore tests g_switched, so it must come before the flag is cleared.
  display_mode_restore();
  g_switched = 0;
  ddraw_free();
}

bool ddraw_create(kvCWindow* window) {
  ddraw_free();
  try {
    g_ddraw = new kvCDirectDraw(window, 0);
  } catch (kvCError* e) {
    e->Report(window ? window->GetHwnd() : g_main, nullptr);
    delete e;
    g_ddraw = nullptr;
    return true;
  }
  g_ddraw_fullscreen = 0;
  if (window && g_ddraw->GetInterface())
    g_ddraw->GetInterface()->SetCooperativeLevel(window->GetHwnd(), DDSCL_NORMAL);
  return true;
}

void ddraw_free() {
  delete g_ddraw;
  g_ddraw = nullptr;
}

void msg_wait(DWORD ms) {
  const DWORD start = timeGetTime();
  MSG m;
  // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFF00 to
  // 0x00000100 it gives 512.
  while (timeGetTime() - start <= ms) {
    if (GetMessageA(&m, nullptr, 0, 0) <= 0) {
      // The quit message belongs to the main loop.
      if (m.message == WM_QUIT) PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

bool window_too_small(HWND window) {
  HWND w = window ? window : g_main;
  // With no window left there is nothing to wait for, so wait_window_ready ends.
  if (!w) return false;
  if (IsIconic(w)) return true;
  RECT r{};
  GetClientRect(w, &r);
  return r.right - r.left < kScreenW || r.bottom - r.top < kScreenH;
}

void wait_window_ready() {
  // A quit asked meanwhile ends the wait: the caller's loop takes it.
  MSG m;
  while (window_too_small(nullptr) && !PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) msg_wait(1000);
}

void title_bmp_load() {
  title_bmp_free();
  g_title_bmp = new kvCBitmap;
  try {
    g_title_bmp->Load(ClsResPath(ClsResPath::kProgram, "bmp/title.bmp"), 0);
  } catch (kvCError* e) {
    // A missing picture is not reported; title_bmp_paint then leaves the screen black.
    delete e;
    delete g_title_bmp;
    g_title_bmp = nullptr;
  }
}

void title_bmp_free() {
  delete g_title_bmp;
  g_title_bmp = nullptr;
}

void title_bmp_paint(HDC dc) {
  RECT r{0, 0, kScreenW, kScreenH};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!g_title_bmp || !g_title_bmp->IsValid()) return;
  const int w = g_title_bmp->GetWidth();
  const int h = g_title_bmp->GetHeight();
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, g_title_bmp->GetHandle());
  // Black pixels of the picture count as transparent, which does not show on the black fill
  // beneath.
  TransparentBlt(dc, (kScreenW - w) / 2, (kScreenH - h) / 2, w, h, mem, 0, 0, w, h, RGB(0, 0, 0));
  // The bitmap must be out of the memory DC before the DC is deleted, since g_title_bmp goes on
  // using it.
  SelectObject(mem, old);
  DeleteDC(mem);
}

// Needs the main window, whose handle the sound manager takes. One result sets both device flags
// and overwrites the three sound switches of the settings.
void sound_init() {
  const unsigned char ok = g_sound_mgr.Init(g_main) ? 1 : 0;
  sound_available = ok;
  music_available = ok;
  ENV_SETTING& env = campaign().env;
  env.music = ok;
  env.effects = ok;
  env.voice = ok;
}

void mixer_volume_init() {
  const int missing = -1;
  const int volume = static_cast<int>(GetPrivateProfileIntA("Environment", "volume", missing, ini_path()));
  if (mixerOpen(&g_mixer, 0, 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR) {
    g_mixer = nullptr;
    return;
  }
  DWORD minimum = 0;
  // The volume is read before any change, so mixer_volume_restore can bring it back. Closing the
  // mixer on failure turns that later restore into a no-op.
  if (!volume_control_find(g_mixer, &g_volume_control, &minimum) ||
      !volume_rw(g_volume_control, &g_volume_saved, false)) {
    mixerClose(g_mixer);
    g_mixer = nullptr;
    return;
  }
  // Without the key the volume stays as the player left it.
  if (volume == missing) return;
  // The setting is a percentage of the volume found at start, not of the full range: with 50, a
  // saved 40000 and a minimum of 0 the result is 20000.
  DWORD v = static_cast<DWORD>(static_cast<double>(volume) * 0.01 * static_cast<double>(g_volume_saved)) + minimum;
  volume_rw(g_volume_control, &v, true);
}

void mixer_volume_restore() {
  if (!g_mixer) return;
  DWORD v = g_volume_saved;
  volume_rw(g_volume_control, &v, true);
  mixerClose(g_mixer);
  g_mixer = nullptr;
}

void mci_error_box(HWND owner, DWORD error) {
  char text[101] = {};
  mciGetErrorStringA(error, text, sizeof text);
  MessageBoxA(owner, text, "MCI Error", MB_OK | MB_ICONWARNING);
}

void desktop_close_request() {
  // The question waits while a phase runs, while another dialog is up, or
  // while the title menu's own dialogs are open: it comes once the main
  // screen is stopped or the title is back. A running campaign is stopped
  // first, as any command stops it, and the main window looks again every
  // kCloseRetryMs until the screen can take the question.
  KillTimer(g_main, kCloseRetryTimer);
  HWND active = GetActiveWindow();
  const bool campaign_open = game_main_window() != nullptr;
  if (campaign_open && run_stopped == 0) run_stop();
  // Worked out after run_stop, so a stop that takes effect at once lets the question come in this
  // same call. A title pass with run_stopped still 0 also counts as busy.
  const bool busy = phase_busy != 0 || (run_stopped == 0 && g_title_pass > 0);
  if (busy || (active && active != g_main && !title_main_screen_is(active))) {
    g_close_pending = true;
    // The title menu itself gives way: it closes as a right click closes
    // it, and the question follows when its pass returns.
    if (title_menu_is(active)) PostMessageA(active, WM_CLOSE, 0, 0);
    // Without a campaign no timer is needed: WM_TITLE_MENU sees g_close_pending when its pass
    // returns.
    if (campaign_open) SetTimer(g_main, kCloseRetryTimer, kCloseRetryMs, nullptr);
    return;
  }
  exit_question();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A running program is brought to the front, and this start ends with code 0.
  if (HANDLE other = OpenMutexA(SYNCHRONIZE, FALSE, kMutexName)) {
    CloseHandle(other);
    if (HWND w = FindWindowA(kClassName, nullptr)) {
      if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
      SetForegroundWindow(w);
    }
    return 0;
  }
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
  if (!mutex) {
    std::fputs("morvel4: the instance mutex could not be made\n", stderr);
    return 1;
  }
  const DWORD wait = WaitForSingleObject(mutex, 0);
  // Catches a second start that slipped in between the open and the create: if the other one holds
  // the mutex, the zero wait times out. An abandoned mutex counts as acquired, as its last owner
  // ended without releasing it.
  if (GetLastError() == ERROR_ALREADY_EXISTS || (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED)) {
    CloseHandle(mutex);
    return 0;
  }
  int code = 0;
  game_hooks_install();
  InitCommonControls();
  g_title_enabled = 0;
  g_title_shown = 0;
  g_fullscreen = 1;
  if (!register_window_classes(instance)) {
    std::fputs("morvel4: the window class could not be registered\n", stderr);
    code = 1;
  } else if (!create_main_window(instance)) {
    code = 1;
  } else {
    platform::wm_set_close_target(g_main, WM_DESKTOP_CLOSE);
    // Must be read before fullscreen_apply, both here and in WM_TITLE_SHOW, as that function tests
    // g_fullscreen.
    if (GetPrivateProfileIntA("Environment", "fullscreen_off", 0, ini_path()) != 0) g_fullscreen = 0;
    if (!os_not_xp()) fullscreen_apply();
    sound_init();
    movie_switch_bind(&campaign().env.movies);
    rand_init();
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
      // A message the dialog has taken is already dispatched and must not be dispatched again.
      if (g_modeless && IsDialogMessageA(g_modeless, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    // Normally the 0 posted in WM_DESTROY. GetMessageA also ends the loop with -1 on an error, and
    // the code is then 0 unless the last message was WM_QUIT.
    code = m.message == WM_QUIT ? static_cast<int>(m.wParam) : 0;
    platform::wm_set_close_target(nullptr, 0);
    display_shutdown();
  }
  // Released only after the display is restored, so a start during the shutdown still finds the
  // mutex and ends.
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return code;
}
