// The opening of a new campaign (text pages over the scenario's pictures,
// narrated for scenarios 1 and 6) and the ending (one picture and five
// lines chosen by the end code), both on the borderless SCN_OPEN.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bgm.h"
#include "campaign_state.h"
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "file_func.h"
#include "kv_error.h"
#include "kv_gdi.h"
#include "main_pictures.h"
#include "officer.h"
#include "platform/win_mci.h"
#include "res_path.h"
#include "resource_ids.h"
#include "shell_dialogs.h"
#include "sound_mgr.h"

namespace {

constexpr UINT_PTR kOpenTimer = 1;
// A record counts its two line-end bytes: 38 holds 36 bytes of text and the ending's 66 holds 64.
// Both fit the 72-byte rows with room for the terminating zero; a longer record must also fit the
// 80-byte read buffer.
constexpr int kPageLines = 21, kPageRecord = 38;
constexpr int kEndLines = 5, kEndRecord = 66;

// Reads `lines` records of `record` bytes (the last two, the line end,
// dropped) into `out`; -1 when the file cannot be opened (its box shown by
// the file routine), 0 for a short record, 1 when all were read.
int records_read(const char* path, int lines, int record, char out[][72]) {
  HANDLE f = file_open(path, "r");
  if (f == INVALID_HANDLE_VALUE) return -1;
  char buffer[80];
  int ok = 1;
  for (int i = 0; i < lines; ++i) {
    DWORD got = 0;
    // A read that succeeds with fewer bytes is a failure too. Lines read before it stay in out.
    if (!ReadFile(f, buffer, static_cast<DWORD>(record), &got, nullptr) || got != static_cast<DWORD>(record)) {
      ok = 0;
      break;
    }
    // Clearing the whole row first supplies the terminating zero, since the copy below brings
    // none.
    std::memset(out[i], 0, 72);
    std::memcpy(out[i], buffer, static_cast<std::size_t>(record - 2));
  }
  CloseHandle(f);
  return ok;
}

// Black first, two pixels to the right, then white on top: a shadow that keeps the text legible on
// a bright picture.
void text_twice(HDC dc, const char* text, int x, int y) {
  const int n = static_cast<int>(std::strlen(text));
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutA(dc, x + 2, y, text, n);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, x, y, text, n);
}

// Draws into the working bitmap of the back, not on the screen, so a later WM_PAINT shows the text
// with the picture. Lines are 18 pixels apart: a page starting at 56 has its 21st line at 56 + 18
// * 20 = 416.
void lines_into_back(ClsDlgBack& back, char lines[][72], int count, int x, int y0) {
  kvCBitmap* work = back.GetWork();
  if (!work) return;
  fonts_create();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bmp = SelectObject(dc, work->GetHandle());
  HGDIOBJ old_font = SelectObject(dc, font_16.GetFont());
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < count; ++i) text_twice(dc, lines[i], x, y0 + 18 * i);
  // The old font and bitmap go back before the context is deleted, as a bitmap can be selected
  // into just one context at a time.
  SelectObject(dc, old_font);
  SelectObject(dc, old_bmp);
  DeleteDC(dc);
}

// ---- the opening ------------------------------------------------------------------

struct Opening {
  std::string stem;  // the opening name cut before its first "."
  // Counts timer steps of 100 ms. From 600 on, about a minute, the next page is due, and a click
  // adds 600 to get there at once.
  int ticks = 0;
  // Set while open_tick works. Its message box runs a message loop of its own, and timer or click
  // messages arriving then must not start a second step.
  bool busy = false;
  int pages = 0;
  int position = 0;  // 0 title not shown, 1 title shown, 2 + n page n shown
  MCIDEVICEID narration = 0;
  bool narrating = false;
  bool error_shown = false;
  ClsDlgBack picture;
  int picture_page = -1;  // the picture loaded: 0 the title's, 1 the pages'
  char lines[kPageLines][72] = {};
};
Opening* g_open = nullptr;

// The title's picture (page 0) or the pages' (1). The pages share theirs:
// it is read once, and each page restores it before its lines are drawn.
bool scn_pic_load(int page) {
  Opening& st = *g_open;
  if (st.picture_page == page && !st.picture.IsEmpty()) return true;
  char name[32];
  std::snprintf(name, sizeof name, page ? "%03db.bmp" : "%03d.bmp", scn_no_get());
  const bool ok = st.picture.Load(ClsResPath(ClsResPath::kScenario, name));
  // After a failed load no page number is kept, so the next call tries again.
  st.picture_page = ok ? page : -1;
  return ok;
}

// Can be called with nothing open. A click, the end of a clip and the closing of the window all
// come through here, in any order.
void narration_close() {
  Opening& st = *g_open;
  if (st.narration) mciSendCommandA(st.narration, MCI_CLOSE, MCI_WAIT, 0);
  st.narration = 0;
  st.narrating = false;
}

MCIERROR narration_clip_play(HWND window, const char* clip, MCIDEVICEID* device) {
  std::string path = std::string(g_prog_folder) + "Sound\\" + clip + ".wav";
  // The program folder is tried first and the second folder is used when the clip is not there.
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    path = std::string(g_second_folder) + "Sound\\" + clip + ".wav";
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "waveaudio";
  open.lpstrElementName = path.c_str();
  char text[128];
  MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
  if (e == 0) {
    *device = open.wDeviceID;
    MCI_PLAY_PARMS play{};
    // This window gets MM_MCINOTIFY when the clip ends. With MCI_NOTIFY the play command returns
    // at once, so the pages stay responsive.
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    e = mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
    if (e != 0) {
      // The device was opened but will not play, so it is closed here; the caller then finds 0 as
      // its device.
      mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
      *device = 0;
    }
  }
  if (e != 0) {
    mciGetErrorStringA(e, text, sizeof text);
    OutputDebugStringA(text);
  }
  return e;
}

// The timer is stopped first so that no further tick is made for a dialog that is ending.
void open_end(HWND dialog, INT_PTR result) {
  KillTimer(dialog, kOpenTimer);
  EndDialog(dialog, result);
}

// One step of the opening, from the timer or a click. It shows the title, then passes to position
// 2, then shows a page each time the counter has reached 600, and ends with IDOK when the pages
// run out.
void open_tick(HWND dialog) {
  Opening& st = *g_open;
  // A page is not turned while its clip plays, but the time still counts. If the clip lasts more
  // than a minute, the next page follows as soon as it ends.
  if (st.busy || st.narrating) {
    ++st.ticks;
    return;
  }
  st.busy = true;
  // The title picture comes first, also when a click came before the
  // first tick (the counter is then past 0 already).
  if (st.position == 0) {
    // Already past 600, so the next tick moves on to position 2 and starts the count from 0; the
    // first page then has its own wait of about a minute.
    st.ticks = 620;
    scn_pic_load(0);
    InvalidateRect(dialog, nullptr, FALSE);
    UpdateWindow(dialog);
    st.position = 1;
    // While the title is read, the main screen that follows the opening
    // gets its world maps ready.
    world_maps_prepare();
  } else if (st.ticks >= 600) {
    st.ticks = 0;
    if (st.position == 1) {
      st.position = 2;
    } else if (st.position - 2 < st.pages) {
      const int n = st.position - 2;
      scn_pic_load(1);
      char path[300];
      std::snprintf(path, sizeof path, "%s/%03d.dat", st.stem.c_str(), n);
      const int r = records_read(path, kPageLines, kPageRecord, st.lines);
      if (r == 0) {
        if (!st.error_shown) MessageBoxA(dialog, "説明文リードエラー!!", "SCN_OIPENING", MB_OK | MB_ICONWARNING);
        st.error_shown = true;
        // A page that cannot be read in full ends the opening with 0, where the normal end gives
        // IDOK.
        st.busy = false;
        open_end(dialog, 0);
        return;
      }
      // Brings back the bare picture, or this page's lines would be drawn over those of the page
      // before.
      st.picture.Restore(kvCRect(0, 0, 0, 0));
      lines_into_back(st.picture, st.lines, kPageLines, 170, 56);
      InvalidateRect(dialog, nullptr, FALSE);
      UpdateWindow(dialog);
      const int scn = scn_no_get();
      // Positions 2 to 6 are the first five pages, and position 2 plays "page1", position 6
      // "page5".
      if ((scn == 1 || scn == 6) && st.position < 7) {
        char clip[16];
        std::snprintf(clip, sizeof clip, "page%d", st.position - 1);
        if (narration_clip_play(dialog, clip, &st.narration) == 0) st.narrating = true;
      }
      ++st.position;
    } else {
      st.busy = false;
      open_end(dialog, IDOK);
      return;
    }
  }
  ++st.ticks;
  st.busy = false;
}

// Counts the page files "<stem>/???.dat"; false when the search ended with
// an error.
bool pages_count(const std::string& stem, int* count) {
  *count = 0;
  WIN32_FIND_DATAA data{};
  const std::string pattern = stem + "/???.dat";
  HANDLE h = FindFirstFileA(pattern.c_str(), &data);
  // No match is not an error here: the count is 0 and the answer is true.
  if (h == INVALID_HANDLE_VALUE) return true;
  do ++*count;
  while (FindNextFileA(h, &data));
  // Read before FindClose, which may change the last error.
  const DWORD error = GetLastError();
  FindClose(h);
  return error == ERROR_NO_MORE_FILES;
}

BOOL open_init(HWND dialog, const char* name) {
  Opening& st = *g_open;
  bgm_play(16);
  if (scn_no_get() == 6) g_sound_mgr.SetVolume(-1, -1000);
  st.stem = name ? name : "";
  st.stem = st.stem.substr(0, st.stem.find('.'));
  // Centres a 640 by 480 window on a 1024 by 768 screen, at 192, 144.
  MoveWindow(dialog, (1024 - 640) / 2, (768 - 480) / 2, 640, 480, FALSE);
  if (!pages_count(st.stem, &st.pages)) {
    MessageBoxA(dialog, "FindNextFile() == FALSE && GetLastError() != ERROR_NO_MORE_FILES", "set_ls_st():CHECK",
                MB_OKCANCEL);
    return FALSE;
  }
  if (st.pages == 0) return FALSE;
  InvalidateRect(dialog, nullptr, FALSE);
  if (!SetTimer(dialog, kOpenTimer, 100, nullptr)) {
    MessageBoxA(dialog, "タイマを設定することができません", "ERROR", MB_OK);
    EndDialog(dialog, 0);
  }
  return FALSE;
}

// With no picture loaded, the whole area is filled with the stock brush, so the window has a
// defined look before its first picture.
void paint_picture_or(HWND dialog, ClsDlgBack* back, int colour_stock) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  if (back && !back->IsEmpty()) {
    back->Draw(dc, 0, 0);
  } else {
    RECT r{0, 0, 1024, 768};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(colour_stock)));
  }
  EndPaint(dialog, &ps);
}

INT_PTR CALLBACK DlgScnOpen(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return open_init(dialog, reinterpret_cast<const char*>(lparam));
  if (!g_open) return FALSE;
  Opening& st = *g_open;
  switch (msg) {
    case WM_TIMER:
      open_tick(dialog);
      return TRUE;
    case WM_RBUTTONUP:
    case WM_LBUTTONUP:
      if (st.busy) return TRUE;
      // A right click skips to the end. With 8 pages the position becomes 10, 10 - 2 is not below
      // 8, and open_tick takes its closing branch.
      if (msg == WM_RBUTTONUP) st.position = 2 + st.pages;
      if (st.ticks < 600) st.ticks += 600;
      // Must come before open_tick, which does no more than count while a clip is playing.
      narration_close();
      open_tick(dialog);
      return TRUE;
    case MM_MCINOTIFY:
      narration_close();
      return TRUE;
    // Claims the erase as done, since WM_PAINT covers the window itself; erasing first would
    // flicker at each page.
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      paint_picture_or(dialog, &st.picture, BLACK_BRUSH);
      return TRUE;
    case WM_CLOSE:
      open_end(dialog, IDOK);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, kOpenTimer);
      st.picture.Free();
      // A null sound name stops a waveform that is still playing.
      PlaySoundA(nullptr, nullptr, SND_MEMORY);
      bgm_stop();
      narration_close();
      return TRUE;
    default:
      return FALSE;
  }
  (void)wparam;
}

// ---- the ending -------------------------------------------------------------------

struct Ending {
  int code = 0;
  ClsDlgBack back;
  char lines[kEndLines][72] = {};
};
Ending* g_end = nullptr;

// Builds the whole ending picture in the back before the first paint. Any file that cannot be read
// closes the dialog with 0.
BOOL end_init(HWND dialog, int code) {
  Ending& st = *g_end;
  st.code = code;
  MoveWindow(dialog, 0, 0, 1024, 768, FALSE);
  if (!st.back.Load(ClsResPath(ClsResPath::kBack, "umi6.bmp"))) {
    EndDialog(dialog, 0);
    return FALSE;
  }
  char path[64];
  std::snprintf(path, sizeof path, "scenario/sc_00_e/%03d.bmp", code);
  std::unique_ptr<kvCBitmap> picture;
  try {
    picture = std::make_unique<kvCBitmap>(ClsResPath(ClsResPath::kProgram, path));
  } catch (kvCError* e) {
    e->Report(dialog, nullptr);
    delete e;
    EndDialog(dialog, 0);
    return FALSE;
  }
  std::snprintf(path, sizeof path, "scenario/sc_00_e/%03d.dat", code);
  const int r = records_read(path, kEndLines, kEndRecord, st.lines);
  // A file that could not be opened gives -1 and has had its box from the file routine, so just
  // the short record is reported here.
  if (r == 0) MessageBoxA(dialog, "説明文リードエラー!!", "SCN_OIPENING", MB_OK | MB_ICONWARNING);
  if (r != 1) {
    EndDialog(dialog, 0);
    return FALSE;
  }
  // The bare background comes first, then the picture, centred across 1024 pixels, then the text;
  // another order would cover what is already drawn.
  st.back.Restore(kvCRect(0, 0, 0, 0));
  st.back.DrawBitmap((1024 - picture->GetWidth()) / 2, 88, picture.get(), kvCRect(0, 0, 0, 0));
  lines_into_back(st.back, st.lines, kEndLines, 256, 584);
  InvalidateRect(dialog, nullptr, FALSE);
  // The end codes 0, 1 and 2 get track 15, and any other code gets track 14.
  bgm_play(code >= 0 && code <= 2 ? 15 : 14);
  return FALSE;
}

INT_PTR CALLBACK DlgScnEnd(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) return end_init(dialog, static_cast<int>(lparam));
  if (!g_end) return FALSE;
  switch (msg) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_CLOSE:
      EndDialog(dialog, IDOK);
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      paint_picture_or(dialog, &g_end->back, WHITE_BRUSH);
      return TRUE;
    case WM_DESTROY:
      PlaySoundA(nullptr, nullptr, SND_MEMORY);
      g_end->back.Free();
      return TRUE;
    default:
      return FALSE;
  }
  (void)wparam;
}

}  // namespace

// Returns IDOK when the pages ran out, were skipped or the window was closed, and 0 when a page
// file was too short. The state is local, so the next opening starts afresh.
INT_PTR WindowScnOpen(HWND owner, const char* opening) {
  Opening st;
  const INT_PTR r = dlg_run_modal(g_open, st, IDD_SCN_OPEN, owner, DlgScnOpen, reinterpret_cast<LPARAM>(opening));
  return r;
}

// The end code travels as the dialog's init parameter and picks both files and the music in
// end_init.
INT_PTR WindowScnEnd(HWND owner, int code) {
  Ending st;
  const INT_PTR r = dlg_run_modal(g_end, st, IDD_SCN_OPEN, owner, DlgScnEnd, code);
  return r;
}
