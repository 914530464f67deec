// The front-end demo: a framed window with a caption on the SDL front end,
// and a modal dialog with a button over it, both through the layer's window
// and dialog managers. A click in the window opens the dialog again; the
// window's close box ends the program. `--pattern` shows the front end's own
// test pattern instead (mouse cross, click marks, key echo, a short tone),
// drawn straight into the frame buffer. `--controls` shows a dialog made
// like the game's: a background picture, bitmap buttons cut from a strip, a
// list box of Japanese rows with its scroll bar, a scroll bar control, a
// trackbar, an edit, a combo box and a popup menu (right click). The
// pictures are generated into a temporary folder at start.
// `--screenshot FILE` writes the frame buffer to a PNG once the screen has
// settled and ends the program.
//
//   morvel_demo [--pattern | --controls] [--seconds N] [--fullscreen] [--screenshot FILE]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <string>
#include <vector>

#include "dlg_back.h"
#include "kv_control.h"
#include "kv_window.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/dlg_template.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace {

using platform::Surface16;

// ---- the window and the dialog ---------------------------------------------

constexpr int kDemoDialog = 9001;
constexpr int kTextId = 100;
// A private message that opens the dialog from the message loop. Both the start of the program and
// a click post it.
constexpr UINT kOpenDialog = WM_APP + 1;

const platform::DialogItemTemplate kDialogItems[] = {
    {"Static", kTextId, "ボタンを押すとダイアログが閉じます。", SS_CENTER | WS_VISIBLE, 10, 16, 320, 20},
    {"Button", IDOK, "了解", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 130, 52, 80, 26},
};
const platform::DialogTemplate kDialog =
    platform::dialog_template(kDemoDialog, "確認", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              0, 0, 340, 92, nullptr, 16, kDialogItems);

// Returns TRUE for what it has handled and FALSE for the rest, which leaves the default work to
// the dialog manager. There is no cancel button: under the Win32 rules IDCANCEL comes from the
// caption's close box or the Escape key.
INT_PTR CALLBACK demo_dialog_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        std::printf("dialog ended with %d\n", static_cast<int>(LOWORD(wparam)));
        std::fflush(stdout);
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// The framed window's procedure. A click posts kOpenDialog, which runs the modal dialog; closing
// destroys the window, and WM_DESTROY then posts the quit that ends the loop in run_windows.
LRESULT CALLBACK demo_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the window as painted. Without the pair of calls WM_PAINT would keep
      // coming back.
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      HBRUSH sea = CreateSolidBrush(RGB(24, 56, 104));
      FillRect(dc, &rc, sea);
      // The brush was created for this one paint and has to be deleted here, or each paint would
      // leave another behind.
      DeleteObject(sea);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      const char* line = "モルベル４ ― ウィンドウとダイアログの試験";
      TextOutA(dc, 16, 16, line, static_cast<int>(std::strlen(line)));
      const char* hint = "クリックでダイアログ、閉じるボタンで終了";
      TextOutA(dc, 16, 40, hint, static_cast<int>(std::strlen(hint)));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONUP:
      // Posted so that the click is finished before the modal dialog starts its own message loop.
      PostMessageA(hwnd, kOpenDialog, 0, 0);
      return 0;
    case kOpenDialog:
      // Blocks until demo_dialog_proc calls EndDialog. The template is found by its number, which
      // run_windows has registered.
      DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDemoDialog), hwnd, demo_dialog_proc, 0);
      return 0;
    case WM_CLOSE:
      std::printf("window closed\n");
      std::fflush(stdout);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// Registers the template and the window class before the window that needs them, then runs the
// message loop. Returns 1 if the class or the window cannot be made, otherwise the code given to
// PostQuitMessage.
int run_windows() {
  platform::register_dialog_template(kDialog);
  WNDCLASSA wc{};
  wc.lpfnWndProc = demo_window_proc;
  wc.lpszClassName = "MorvelDemo";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  if (!RegisterClassA(&wc)) {
    std::fprintf(stderr, "cannot register the window class\n");
    return 1;
  }
  HWND hwnd = CreateWindowExA(0, "MorvelDemo", "モルベル４ デモ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 112, 84, 800,
                              600, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) {
    std::fprintf(stderr, "cannot create the window\n");
    return 1;
  }
  UpdateWindow(hwnd);
  // Queues the first dialog; it opens once the loop below is running and the window has been
  // painted.
  PostMessageA(hwnd, kOpenDialog, 0, 0);
  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error, so the comparison with 0 ends the loop on
  // both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// ---- the controls dialog ------------------------------------------------------

constexpr int kControlsDialog = 9002;
constexpr int kList = 1100;
constexpr int kBar = 1170;
constexpr int kTrack = 1165;
constexpr int kEdit = 1102;
constexpr int kCombo = 1220;
constexpr int kLabel = 1031;
constexpr int kDecide = 1105;
constexpr int kCancel = 1106;
// Used for the dialog template and for the background bitmap, so the picture covers the client
// area exactly.
constexpr int kDialogW = 520, kDialogH = 330;

// The list is 8 * 16 + 2 = 130 pixels high: eight rows of 16 and a border line above and below.
// The two buttons are owner-drawn, so they show nothing until WM_DRAWITEM is answered.
const platform::DialogItemTemplate kControlsItems[] = {
    {"Static", kLabel, "艦船を選択してください。", WS_VISIBLE, 16, 12, 300, 18},
    {"ListBox", kList, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 16, 36, 260, 8 * 16 + 2},
    {"ScrollBar", kBar, "", WS_VISIBLE | SBS_VERT, 290, 36, 15, 130},
    {"msctls_trackbar32", kTrack, "", WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, 320, 36, 180, 38},
    {"Edit", kEdit, "赤城", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 320, 90, 180, 22},
    {"ComboBox", kCombo, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 320, 128, 100, 22},
    {"Button", kDecide, "決定", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 16, 290, 96, 24},
    {"Button", kCancel, "中止", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 128, 290, 96, 24},
};
const platform::DialogTemplate kControlsDialogT = platform::dialog_template(
    kControlsDialog, "艦隊状況報告", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, kDialogW,
    kDialogH, nullptr, 16, kControlsItems);

// Fourteen rows against the eight that fit, so the list box has something to scroll.
const char* const kShips[] = {"戦艦　大和　　無傷", "戦艦　武蔵　　小破", "空母　赤城　　無傷", "空母　加賀　　中破",
                              "空母　蒼龍　　無傷", "空母　飛龍　　大破", "重巡　高雄　　無傷", "重巡　愛宕　　小破",
                              "軽巡　川内　　無傷", "駆逐艦　雪風　無傷", "駆逐艦　時雨　無傷", "潜水艦　伊一六八",
                              "輸送船　第一丸", "油槽船　日栄丸"};

// A 24-bit bottom-up bitmap file of w x h pixels from a colour function.
template <class F>
bool write_bmp(const std::string& path, int w, int h, F colour) {
  // Bitmap rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes, and (15 + 3)
  // / 4 * 4 gives 16.
  int row = (w * 3 + 3) / 4 * 4;
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros also
  // settles the fields not written below, such as "no compression", and the padding at the row
  // ends.
  std::vector<unsigned char> f(static_cast<std::size_t>(54 + row * h), 0);
  // Writes the value low byte first, as the format wants it, whatever the byte order of the
  // machine or the alignment of the offset.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) f[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<std::uint32_t>(f.size()));
  // Offset of the first pixel, right behind both headers; the next line is the size of the info
  // header alone.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  // A positive height tells readers that the rows are stored bottom-up, which the row arithmetic
  // below has to match.
  put32(22, static_cast<std::uint32_t>(h));
  // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes stay zero from the
  // fill above.
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = colour(x, y);
      // Flips the rows: y = 0 goes to the end of the file. For the 520 x 330 background, with rows
      // of 1560 bytes, the top left pixel lands at 54 + 329 * 1560 = 513294.
      std::size_t at = static_cast<std::size_t>(54 + (h - 1 - y) * row + x * 3);
      // The format stores blue first, then green and red.
      f[at] = GetBValue(c);
      f[at + 1] = GetGValue(c);
      f[at + 2] = GetRValue(c);
    }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(f.data(), 1, f.size(), out) == f.size();
  // fclose comes first in the expression so that the file is closed even after a short write. Its
  // result counts too, because buffered data may fail only at that point.
  return std::fclose(out) == 0 && ok;
}

// The background: a dark sea-blue panel with a lighter frame round the
// list; the strip: four 96 x 24 frames (normal, focus, pressed, disabled).
bool make_pictures(const std::string& dir, std::string& back, std::string& strip) {
  // Hands the two paths back through the reference parameters. Both files are attempted even when
  // the first one fails; the result is true only if both were written.
  back = dir + "/demo_back.bmp";
  strip = dir + "/demo_strip.bmp";
  bool a = write_bmp(back, kDialogW, kDialogH, [](int x, int y) {
    // A large rectangle less one that is two pixels smaller on each side leaves a ring two pixels
    // wide. It encloses the list (16 to 275 across) and the scroll bar beside it (290 to 304).
    bool frame = (x >= 12 && x < 312 && y >= 32 && y < 172) && !(x >= 14 && x < 310 && y >= 34 && y < 170);
    if (frame) return RGB(150, 170, 200);
    // The shade runs from 40 in the top row to 40 + 329 * 40 / 330 = 79 in the bottom one, in
    // integer arithmetic.
    int v = 40 + y * 40 / kDialogH;
    return RGB(16, v, 60 + v);
  });
  bool b = write_bmp(strip, 4 * 96, 24, [](int x, int y) {
    // Splits the strip position into frame number and column within the frame: x = 200 is column 8
    // of frame 2, the pressed one. The edge test then works for the four frames alike.
    int frame = x / 96, fx = x % 96;
    bool edge = fx == 0 || y == 0 || fx == 95 || y == 23;
    const COLORREF faces[] = {RGB(60, 90, 140), RGB(90, 130, 190), RGB(30, 50, 90), RGB(90, 90, 90)};
    if (edge) return frame == 2 ? RGB(10, 10, 10) : RGB(220, 220, 230);
    return faces[frame];
  });
  return a && b;
}

// What run_controls prepares and controls_proc uses. It lives on the stack of run_controls, which
// is enough because the dialog is modal.
struct ControlsDemo {
  ClsDlgBack back;
  std::string strip;
  // Created in WM_INITDIALOG and deleted in WM_DESTROY, like the menu.
  kvCWindowRef* self = nullptr;
  HMENU menu = nullptr;
  // Null when no screenshot was asked for; otherwise it points at the program's argument and is
  // not owned.
  const char* screenshot = nullptr;
};
// Valid only while run_controls has the dialog open. controls_proc dereferences it on each
// message, so it must be set before the dialog is created.
ControlsDemo* g_demo = nullptr;

// Works on a copy of the rectangle, because a pressed button's text is moved one pixel right and
// down and the caller's rectangle must not change.
void draw_caption(HDC dc, const RECT& rc, const char* text, bool pressed) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT r = rc;
  if (pressed) OffsetRect(&r, 1, 1);
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Fills the controls at WM_INITDIALOG, draws the background and the buttons, moves the scroll bar
// and prints the commands that arrive. A screenshot run ends itself by timer, the others by a
// button or the close box.
INT_PTR CALLBACK controls_proc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  ControlsDemo& d = *g_demo;
  switch (msg) {
    case WM_INITDIALOG: {
      d.self = new kvCWindowRef(dlg);
      for (int id : {kDecide, kCancel}) {
        auto* b = new kvCBitmapButton(d.self, id, 0x1000B);
        // Both buttons load the same strip, which holds no text; the captions are drawn over it in
        // WM_DRAWITEM.
        b->SetBitmap(d.strip.c_str());
      }
      HWND list = GetDlgItem(dlg, kList);
      for (const char* s : kShips) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      // Row 2 counted from zero, the carrier whose name also stands in the edit field.
      SendMessageA(list, LB_SETCURSEL, 2, 0);
      // Range 0 to 19 with a page of 8, starting at 3. By the Win32 rules the last position the
      // thumb can reach is 19 - 8 + 1 = 12.
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 19, 8, 3, 0};
      SetScrollInfo(GetDlgItem(dlg, kBar), SB_CTL, &si, TRUE);
      // The range has to be set before the position, which is limited to it. A tick every 5 over 0
      // to 50 makes eleven marks, and position 20 sits on the fifth.
      SendDlgItemMessageA(dlg, kTrack, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
      SendDlgItemMessageA(dlg, kTrack, TBM_SETTICFREQ, 5, 0);
      SendDlgItemMessageA(dlg, kTrack, TBM_SETPOS, TRUE, 20);
      for (const char* s : {"７０名", "１４０名", "２１０名"})
        SendDlgItemMessageA(dlg, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessageA(dlg, kCombo, CB_SETCURSEL, 1, 0);
      d.menu = CreatePopupMenu();
      AppendMenuA(d.menu, MF_STRING, 4014, "セーブ");
      AppendMenuA(d.menu, MF_STRING, 4015, "ロード");
      AppendMenuA(d.menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(d.menu, MF_STRING | MF_GRAYED, 4019, "ゲーム中断");
      // A screenshot run waits 300 ms so that the message loop can paint the dialog and its
      // controls first.
      if (d.screenshot) SetTimer(dlg, 1, 300, nullptr);
      return TRUE;
    }
    case WM_PAINT: d.back.Paint(dlg, 0, 0); return TRUE;
    case WM_CTLCOLORSTATIC:
      // Only the label is made transparent: white text and a hollow brush let the background
      // picture show through. The brush is a stock object, so nobody has to delete it.
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(dlg, kLabel)) {
        SetTextColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 255));
        SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      }
      return FALSE;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      // Finds the button object that belongs to the control's handle and lets it draw its frame of
      // the strip. The caption follows, since the picture would cover it if drawn later.
      if (kvCWindow* w = kvCWindow::FromHandle(item->hwndItem)) {
        w->OnDrawItem(item);
        draw_caption(item->hDC, item->rcItem, item->CtlID == kDecide ? "決定" : "中止",
                     (item->itemState & ODS_SELECTED) != 0);
      }
      return TRUE;
    }
    case WM_VSCROLL:
      // A list box scrolling itself is not meant here, so only messages from the separate scroll
      // bar control are handled.
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(dlg, kBar)) {
        HWND bar = GetDlgItem(dlg, kBar);
        // A scroll bar control only reports what was done to it and its owner has to move the
        // thumb. The cases below do not check the range; they rely on SetScrollPos for that. A
        // page down from 3 asks for 11.
        int pos = GetScrollPos(bar, SB_CTL);
        switch (LOWORD(wparam)) {
          case SB_LINEUP: --pos; break;
          case SB_LINEDOWN: ++pos; break;
          case SB_PAGEUP: pos -= 8; break;
          case SB_PAGEDOWN: pos += 8; break;
          case SB_THUMBTRACK:
          // The high word carries the thumb position as 16 bits; the cast to short keeps a
          // negative value negative.
          case SB_THUMBPOSITION: pos = static_cast<short>(HIWORD(wparam)); break;
          default: break;
        }
        SetScrollPos(bar, SB_CTL, pos, TRUE);
      }
      return TRUE;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      // The message gives client coordinates, but the popup menu is placed in screen coordinates.
      ClientToScreen(dlg, &p);
      // The chosen entry comes back to this procedure as WM_COMMAND with its id, and the default
      // case there prints it.
      TrackPopupMenu(d.menu, TPM_LEFTBUTTON, p.x, p.y, 0, dlg, nullptr);
      return TRUE;
    }
    case WM_TIMER:
      if (wparam == 1 && d.screenshot) {
        // Stopped first, so that the timer cannot fire again and only one screenshot is taken.
        KillTimer(dlg, 1);
        std::string error;
        // Writes the whole frame buffer, not just the dialog's area. The error text is printed
        // only when writing fails.
        bool ok = platform::write_png(d.screenshot, platform::screen(), &error);
        std::printf("screenshot %s: %s\n", d.screenshot, ok ? "written" : error.c_str());
        std::fflush(stdout);
        EndDialog(dlg, IDCANCEL);
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kDecide:
        case kCancel:
        case IDCANCEL:
          std::printf("controls dialog ended with %d\n", static_cast<int>(LOWORD(wparam)));
          std::fflush(stdout);
          EndDialog(dlg, LOWORD(wparam));
          return TRUE;
        case kList:
          // Prints selection changes and double-clicks. The list's other notifications count as
          // handled but leave no output.
          if (HIWORD(wparam) == LBN_SELCHANGE || HIWORD(wparam) == LBN_DBLCLK) {
            int sel = static_cast<int>(SendDlgItemMessageA(dlg, kList, LB_GETCURSEL, 0, 0));
            std::printf("list %s row %d\n", HIWORD(wparam) == LBN_DBLCLK ? "double-click" : "selects", sel);
            std::fflush(stdout);
          }
          return TRUE;
        default:
          // Catches the popup menu's entries and the notifications of the edit and combo box.
          std::printf("command %d (code %d)\n", static_cast<int>(LOWORD(wparam)), static_cast<int>(HIWORD(wparam)));
          std::fflush(stdout);
          return TRUE;
      }
    case WM_DESTROY:
      // A popup menu that is not attached to a window is not destroyed along with it, so it is
      // destroyed here. Clearing both pointers keeps later code from using what is gone.
      if (d.menu) DestroyMenu(d.menu);
      d.menu = nullptr;
      delete d.self;
      d.self = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// Makes the pictures, loads the background and runs the dialog to its end. Returns 1 if the
// folder, the pictures or the dialog cannot be made.
int run_controls(const char* screenshot) {
  const char* tmp = std::getenv("TMPDIR");
  // An unset and an empty TMPDIR both fall back to /tmp.
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvel_demo_pictures";
  std::string mk = "mkdir -p '" + dir + "'";
  if (std::system(mk.c_str()) != 0) return 1;
  ControlsDemo d;
  std::string back;
  if (!make_pictures(dir, back, d.strip)) {
    std::fprintf(stderr, "cannot write the demo pictures into %s\n", dir.c_str());
    return 1;
  }
  // Loaded before the dialog opens, because its first WM_PAINT already draws the picture.
  d.back.Load(back.c_str());
  d.screenshot = screenshot;
  g_demo = &d;
  platform::register_dialog_template(kControlsDialogT);
  INT_PTR r = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kControlsDialog), nullptr, controls_proc, 0);
  g_demo = nullptr;
  // -1 is the dialog manager's own failure. Other results are the ids passed to EndDialog and
  // count as success.
  return r == -1 ? 1 : 0;
}

// ---- the test pattern --------------------------------------------------------
constexpr std::uint16_t rgb(int r, int g, int b) {
  // Packs 8-bit channels into 5, 6 and 5 bits by dropping the low ones. rgb(255, 128, 0) becomes
  // 31 << 11 | 32 << 5 | 0 = 0xFC00.
  return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Clips the rectangle to the surface, so callers may pass positions partly or wholly outside;
// nothing is drawn when no pixel is left.
void fill(Surface16& s, int x, int y, int w, int h, std::uint16_t c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, s.height); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, s.width); ++xx) s.row(yy)[xx] = c;
}

// One-pixel lines on the rectangle's own outermost pixels, so a frame never reaches beyond the
// given width and height.
void frame_rect(Surface16& s, int x, int y, int w, int h, std::uint16_t c) {
  fill(s, x, y, w, 1, c);
  fill(s, x, y + h - 1, w, 1, c);
  fill(s, x, y, 1, h, c);
  fill(s, x + w - 1, y, 1, h, c);
}

// Colour bars, grey and colour ramps, a 64-pixel grid and a border one pixel
// inside the edge, so that scaling and cropping show at a glance.
void draw_pattern(Surface16& s) {
  const std::uint16_t bars[] = {rgb(255, 255, 255), rgb(255, 255, 0), rgb(0, 255, 255), rgb(0, 255, 0),
                                rgb(255, 0, 255), rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 0, 0)};
  // Eight bars of 128 pixels fill the width of 1024.
  for (int i = 0; i < 8; ++i) fill(s, i * 128, 0, 128, 256, bars[i]);
  for (int x = 0; x < 1024; ++x) {
    // Spreads 0 to 255 over the width: x = 0 gives 0, x = 512 gives 127 and x = 1023 gives 255.
    int v = x * 255 / 1023;
    fill(s, x, 256, 1, 64, rgb(v, v, v));
    fill(s, x, 320, 1, 64, rgb(v, 0, 0));
    fill(s, x, 384, 1, 64, rgb(0, v, 0));
    fill(s, x, 448, 1, 64, rgb(0, 0, v));
  }
  fill(s, 0, 512, 1024, 256, rgb(16, 32, 64));
  for (int x = 0; x < 1024; x += 64) fill(s, x, 512, 1, 256, rgb(90, 110, 150));
  for (int y = 512; y < 768; y += 64) fill(s, 0, y, 1024, 1, rgb(90, 110, 150));
  // The orange frame lies on the outermost pixels and the black one just inside it. They come
  // after the bars and the grid, which would otherwise paint over them.
  frame_rect(s, 0, 0, 1024, 768, rgb(255, 128, 0));
  frame_rect(s, 1, 1, 1022, 766, rgb(0, 0, 0));
  // A pretend close box in the top right corner: a click there ends the demo.
  fill(s, 1024 - 26, 4, 22, 22, rgb(192, 192, 192));
  frame_rect(s, 1024 - 26, 4, 22, 22, rgb(0, 0, 0));
  // The cross of the close box: two strokes, each two pixels wide, over rows 9 to 20. One runs
  // right from x = 1003, the other left from x = 1014.
  for (int i = 0; i < 12; ++i) {
    fill(s, 1024 - 21 + i, 9 + i, 2, 1, rgb(0, 0, 0));
    fill(s, 1024 - 10 - i, 9 + i, 2, 1, rgb(0, 0, 0));
  }
}

// Covers exactly the 22 x 22 box that draw_pattern paints, x 998 to 1019 and y 4 to 25. The two
// have to be changed together.
bool in_close_box(int x, int y) { return x >= 1024 - 26 && x < 1024 - 4 && y >= 4 && y < 26; }

// Two arms of 21 pixels through the point; fill cuts off whatever passes the edge of the screen.
void draw_cross(Surface16& s, int x, int y, std::uint16_t c) {
  fill(s, x - 10, y, 21, 1, c);
  fill(s, x, y - 10, 1, 21, c);
}

// Talks to the front end directly, without the window manager: it draws into the frame buffer,
// presents it and polls the input itself. A limit of 0 seconds means it runs until it is closed.
int run_pattern(platform::Backend& b, double seconds) {
  int dw = 0, dh = 0;
  b.desktop_size(dw, dh);
  std::printf("desktop: %dx%d\n", dw, dh);
  b.set_title("モルベル４ front-end demo");

  // A 660 Hz tone for a quarter second, quietly.
  int tone_left = 22050 / 4;
  double phase = 0;
  // The callback holds tone_left and phase by reference, so the audio has to be closed before this
  // function returns. It fills the buffer with silence once the tone has used up its 5512 frames.
  bool audio = b.open_audio(22050, 2, [&](std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
      std::int16_t v = 0;
      if (tone_left > 0) {
        --tone_left;
        v = static_cast<std::int16_t>(3000 * std::sin(phase));
        // Carrying the phase on from frame to frame, and from one call to the next, keeps the wave
        // free of jumps. One cycle takes about 33.4 frames.
        phase += 2 * 3.14159265358979 * 660 / 22050;
      }
      out[2 * i] = out[2 * i + 1] = v;
    }
  });
  std::printf("audio: %s\n", audio ? "open" : "not available");

  Surface16& s = platform::screen();
  draw_pattern(s);
  // The loop below presents only after a change, so the first picture has to be shown here.
  b.present(s);
  std::fflush(stdout);

  std::uint32_t start = platform::clock_now();
  // Far enough outside for the cross to be clipped away entirely, so a click before the first
  // mouse move shows only its own mark.
  int cross_x = -100, cross_y = -100;
  bool running = true;
  while (running) {
    bool changed = false;
    platform::InputEvent e;
    // Takes the waiting events in one go and presents once afterwards, so a burst of mouse moves
    // costs a single present.
    while (b.poll_event(e)) {
      using T = platform::InputEvent::Type;
      switch (e.type) {
        case T::Close: running = false; break;
        case T::MouseMove:
          // The old cross is removed by redrawing the whole pattern, which also wipes the red
          // click marks made before.
          draw_pattern(s);
          cross_x = e.x;
          cross_y = e.y;
          changed = true;
          break;
        case T::MouseDown:
          std::printf("button %d down at (%d, %d) mods %u\n", e.button, e.x, e.y, e.mods);
          // Only button 0 closes, and only inside the painted box. The other buttons just leave a
          // mark.
          if (e.button == 0 && in_close_box(e.x, e.y)) running = false;
          fill(s, e.x - 3, e.y - 3, 7, 7, rgb(255, 0, 0));
          changed = true;
          break;
        case T::KeyDown:
          std::printf("key 0x%02X down mods %u\n", e.vk, e.mods);
          if (e.vk == 0x1B) running = false;
          break;
        case T::Char: std::printf("char 0x%04X\n", e.ch); break;
        case T::Minimized: std::printf("minimized\n"); break;
        case T::Restored: std::printf("restored\n"); break;
        default: break;
      }
    }
    if (changed) {
      // Drawn after the events are handled, so the cross lies on top of a new pattern or click
      // mark.
      draw_cross(s, cross_x, cross_y, rgb(255, 255, 255));
      b.present(s);
    }
    std::fflush(stdout);
    // The difference is taken in unsigned arithmetic, so it stays right even if the clock wraps
    // round between the two readings.
    if (seconds > 0 && platform::clock_now() - start > static_cast<std::uint32_t>(seconds * 1000)) break;
    // The wait has a limit, so the loop comes back to test the seconds even when no input arrives.
    if (running) b.wait_event(50);
  }
  // Must come before the return, since the audio callback uses this function's local variables.
  b.close_audio();
  std::printf("bye\n");
  return 0;
}

}  // namespace

// Reads the options, installs the front end and starts one of the three demos. The seconds are
// handed only to the pattern and the screenshot path only to the controls dialog.
int main(int argc, char** argv) {
  double seconds = 0;
  bool fullscreen = false, pattern = false, controls = false;
  const char* screenshot = nullptr;
  for (int i = 1; i < argc; ++i) {
    // An option with a value counts only if another argument follows, and that argument is
    // consumed here. Unknown arguments are ignored, and text that is no number gives 0, meaning no
    // limit.
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--fullscreen") == 0) fullscreen = true;
    else if (std::strcmp(argv[i], "--pattern") == 0) pattern = true;
    else if (std::strcmp(argv[i], "--controls") == 0) controls = true;
    else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
  }

  platform::Backend& b = platform::install_front_end();
  std::printf("front end: %s\n", b.name());
  // The demo needs a real window, so a front end other than SDL ends the program with a hint on
  // how to get a display.
  if (std::strcmp(b.name(), "sdl") != 0) {
    std::fprintf(stderr, "morvel_demo needs a display, e.g. xvfb-run -a -s \"-screen 0 1024x768x24\" morvel_demo\n");
    return 1;
  }
  if (fullscreen) b.set_fullscreen(true);
  // The pattern is tested first and so wins when both options are given.
  if (pattern) return run_pattern(b, seconds);
  if (controls) {
    b.set_title("モルベル４ controls demo");
    return run_controls(screenshot);
  }
  b.set_title("モルベル４ demo");
  return run_windows();
}
