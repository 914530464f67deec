// morvel_dialogs_demo: the five common dialogs and the event screens (event
// dialog, technology grant, operation-request list) over a plain screen on
// the SDL front end, each written to <out>/dlg_<name>.png once it has
// painted.
//
//   morvel_dialogs_demo <out folder>   (run from build/game, where the pictures are)

#include <cstdio>
#include <string>

#include <cstring>

#include "campaign_state.h"
#include "demo_screen.h"
#include "diplo_tech_dialog.h"
#include "dlg_occupy_info.h"
#include "number_input.h"
#include "event_dialog.h"
#include "events.h"
#include "narration.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "window_message.h"
#include "name_input.h"
#include "question.h"
#include "support/screen_layout.h"

namespace {

std::string g_out;

// The dialog `id` is written out once shown, then ended by the command
// `close` (by default cancel for the inputs, 1105 for the others).
void shoot(int id, const char* name, int close = 0) {
  if (close == 0) close = id == INPUT_NUM || id == IDD_MOJIINP ? IDCANCEL : 1105;
  platform::DialogResponder r;
  r.template_id = id;
  r.on_shown = [close, name](HWND h) {
    screens::picture_and_faults(g_out, h, std::string("dlg_") + name);
    PostMessageA(h, WM_COMMAND, static_cast<WPARAM>(close), 0);
  };
  platform::add_dialog_responder(r);
}

void name_base(int base, int nation, const char* name) {
  BS_DATA& b = campaign().base[base];
  b.nation = static_cast<u8>(nation);
  std::strncpy(b.name, name, sizeof b.name);
}

void event_screens(HWND screen) {
  CampaignState& c = campaign();
  c.date.turn = 60;
  const int jp[7] = {120, 85, 60, 40, 15, 70, 5};
  const int al[7] = {100, 140, 150, 0, 30, 160, 20};
  for (int i = 0; i < 7; ++i) {
    c.tech.level[0][i] = static_cast<i16>(jp[i]);
    c.tech.level[1][i] = static_cast<i16>(al[i]);
    c.tech.research[0][i] = static_cast<i8>(i % 2);
  }

  EVENT_DATA ev{};
  ev.scenario = 13;
  std::strcpy(ev.text, "海軍技術研究所より報告。新型電波探信儀の試作に成功せり。量産化に向け各工廠に指示を下せ。");
  ev.tech[2] = 25;
  ev.tech[5] = 10;
  ev.tech[0] = -5;
  shoot(IDD_EVENT, "event", IDC_EVENT_CLOSE);
  ClsDlgEvent(screen).Execute(ev);

  DIPLO_EVENT& dip = event_tables().diplo[0];
  dip = DIPLO_EVENT{};
  dip.scenario = 13;
  dip.last_turn = 999;
  dip.asked = 2;
  dip.tech[4] = 20;
  shoot(IDD_KAI02, "kai02", IDC_KAI02_STOP);
  WindowDiploTech(screen);

  name_base(40, 2, "ラバウル");
  name_base(41, 0, "ポートモレスビー");
  name_base(42, 4, "シンガポール");
  const int bases[3] = {40, 41, 42};
  for (int k = 0; k < 3; ++k) {
    EVENT_DATA& o = event_tables().occupy[k];
    o = EVENT_DATA{};
    o.scenario = 13;
    o.first_turn = static_cast<u16>(30 + 10 * k);
    o.last_turn = static_cast<u16>(90 + 10 * k);
    o.extra = static_cast<u16>(bases[k]);
    o.tech[k + 1] = static_cast<i16>(k == 2 ? -15 : 20);
    occupy_event_count().Add(k, 1);
  }
  shoot(IDD_OCCUPY_INFO, "occupy_info", IDC_OCCUPY_CLOSE);
  WindowOccupyInfo(screen);
}

}  // namespace

int main(int argc, char** argv) {
  g_out = argc > 1 ? argv[1] : ".";
  // The pictures lie in the game folder the build made.
  HWND screen = demo::open_plain_screen("morvel_dialogs_demo");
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
  event_screens(screen);
  DestroyWindow(screen);
  return 0;
}
