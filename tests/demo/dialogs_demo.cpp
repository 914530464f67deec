// morvel_dialogs_demo: the five common dialogs over a plain screen on the
// SDL front end, each written to <out>/dlg_<name>.png once it has painted.
//
//   morvel_dialogs_demo <out folder>   (run from build/game, where the pictures are)

#include <cstdio>
#include <string>

#include "campaign_state.h"
#include "dlg_suuji_inp.h"
#include "narration.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "window_message.h"
#include "window_moji_inp.h"
#include "window_union.h"

namespace {

std::string g_out;

LRESULT CALLBACK plain(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH b = CreateSolidBrush(RGB(40, 60, 40));
    FillRect(dc, &rc, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void shoot(int id, const char* name) {
  platform::DialogResponder r;
  r.template_id = id;
  r.on_shown = [id, name](HWND h) {
    UpdateWindow(h);
    std::string error;
    const std::string path = g_out + "/dlg_" + name + ".png";
    if (!platform::write_png(path, platform::screen(), &error)) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("wrote %s\n", path.c_str());
    PostMessageA(h, WM_COMMAND, id == INPUT_NUM || id == IDD_MOJIINP ? IDCANCEL : 1105, 0);
  };
  platform::add_dialog_responder(r);
}

}  // namespace

int main(int argc, char** argv) {
  g_out = argc > 1 ? argv[1] : ".";
  // The pictures lie in the game folder the build made.
  platform::set_program_path(std::string(MORVEL_GAME_DIR) + "/morvel_dialogs_demo");
  platform::install_front_end();
  platform::set_dialogs_interactive(false);
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain;
  wc.lpszClassName = "DemoScreen";
  RegisterClassA(&wc);
  HWND screen = CreateWindowExA(0, "DemoScreen", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                                nullptr, nullptr);
  UpdateWindow(screen);
  campaign().env.voice = 0;

  shoot(IDD_WIN_MSG, "message");
  WindowMessage("第一艦隊がトラックに入港しました。", 0, 1, nullptr, screen);
  shoot(IDD_WIN_MSG, "message_multi");
  WindowMessage("ソ連の参戦確率は現在のところ低いと見られるが、満州国境の守備隊が減れば急に高まるおそれがある。国境の兵力に注意せよ。",
                1, 1, "ソ連参戦確率", screen);
  shoot(IDD_WIN_MSG, "narration");
  narration(22, nullptr, screen);
  shoot(IDD_UNION, "union");
  WindowUNION(screen, "連合軍が停戦を申し入れてきました。停戦を受入れますか？", nullptr, 1);
  shoot(INPUT_NUM, "number");
  ClsDlgSuujiInp num;
  int value = 1234;
  WindowSuujiInp(&num, screen, &value, 5000);
  shoot(IDD_MOJIINP, "name");
  char name[17] = "第三艦隊";
  WindowMojiInp(screen, name, 20, 16);
  DestroyWindow(screen);
  return 0;
}
