// morvel_tactical_demo: the tactical battle window on a fixture map (the
// tests' scenario 7 with a painted sea), played by a script on the SDL front
// end and written to <out>/122_tac_<name>.png: at set-up, with a unit selected
// and its marks, during an explosion, with the view scrolled, and at the
// end message.
//
//   xvfb-run -a -s "-screen 0 1024x768x16" morvel_tactical_demo <out folder>

#include <cstdio>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "campaign_state.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/screen_layout.h"
#include "support/tac_fixtures.h"
#include "support/tac_window_fixtures.h"
#include "support/temp_program.h"
#include "random.h"
#include "tac_animation.h"
#include "tac_data.h"
#include "tac_game.h"
#include "tac_window.h"

namespace {

std::string g_out;
int g_state = 0;
DWORD g_at = 0;

// The screen as <out>/<template id>_tac_<name>.png, the tactical window's
// layout measured.
void shot(const char* name) {
  if (HWND w = tac_dialog() ? tac_dialog()->GetHwnd() : nullptr) {
    screens::picture_and_faults(g_out, w, std::string("tac_") + name);
    return;
  }
  std::string error;
  const std::string path = g_out + "/tac_" + name + ".png";
  if (!platform::write_png(path, platform::screen(), &error)) std::fprintf(stderr, "%s\n", error.c_str());
  std::printf("wrote %s\n", path.c_str());
}

void click(int x, int y, int button = 0) {
  platform::Backend& b = platform::backend();
  if (auto* h = dynamic_cast<platform::HeadlessBackend*>(&b)) {
    h->move(x, y);
    h->click(x, y, button);
    return;
  }
  // On the SDL window the script sends the messages itself.
  HWND w = tac_dialog() ? tac_dialog()->GetHwnd() : nullptr;
  if (!w) return;
  const LPARAM p = MAKELPARAM(x, y);
  PostMessageA(w, WM_MOUSEMOVE, 0, p);
  PostMessageA(w, button ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, p);
  PostMessageA(w, button ? WM_RBUTTONUP : WM_LBUTTONUP, 0, p);
}

bool exploding() {
  for (int i = 0; i < TacAnime::kSlots; ++i) {
    const TacAnimSlot& s = tac_anime().slot(i);
    if ((s.def == TAN_EXPLODE_1 || s.def == TAN_EXPLODE_2) && s.step >= 2) return true;
  }
  return false;
}

void CALLBACK script(HWND h, UINT, UINT_PTR, DWORD) {
  const DWORD now = GetTickCount();
  auto after = [&](DWORD ms) { return now - g_at >= ms; };
  auto next = [&] {
    ++g_state;
    g_at = now;
  };
  auto button = [](int id) {
    const tacwin::Point p = tacwin::button_point(id);
    click(p.x, p.y);
  };
  switch (g_state) {
    case 0:
      if (after(400)) shot("setup"), next();
      break;
    case 1:
      if (after(100)) {
        const TacMapView& v = tac_session().view;
        int px, py;
        v.cell_to_pixel(4, 12, &px, &py);
        button(3);  // the game runs
        click(px + 24 - v.origin_x() + 28, py + 24 - v.origin_y() + 204);
        next();
      }
      break;
    case 2:
      if (after(300)) {
        SendMessageA(h, TAC_MSG_REDRAW, 0, 0);
        shot("selected");
        click(500, 500, 1);  // cancelled again
        button(6);
        next();
      }
      break;
    case 3:
      if (exploding() || after(60000)) shot("explosion"), next();
      break;
    case 4:
      if (after(500)) {
        // Scroll the main view to the lower right with the mini map.
        click(170, 170);
        next();
      }
      break;
    case 5:
      if (after(200)) shot("scrolled"), next();
      break;
    case 6:
      // The dialog manager ends a window that takes no input for five
      // seconds in a run without a player, and the combat effects pump the
      // messages themselves: the demo ends the battle here, as if the
      // Allied side were gone.
      if (after(1500)) {
        tac_session().end_flags = EF_AL_GONE;
        next();
      }
      break;
    default:
      // The player is still there: the dialog manager ends a window that
      // gets no input for five seconds in a run without a player.
      if (after(500)) {
        PostMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(600, 400));
        g_at = now;
      }
      break;
  }
}

// A painted sea under the map: deep blue water, green islands, and the
// same in small for the mini map.
void paint_backs(const testsupport::TempProgram& prog, const TAC_MAP_FILE& m) {
  TacMapView big, mini;
  big.set_geometry(TacMapView::kMain, m.header.size_index, 28, 204, 968, 552);
  mini.set_geometry(TacMapView::kMini, m.header.size_index, 4, 4, 192, 192);
  for (TacMapView* v : {&big, &mini}) {
    const int w = v->map_w(), h = v->map_h();
    std::vector<tools::Rgb> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int cx, cy;
        v->pixel_to_cell(x, y, &cx, &cy);
        const bool land = cx >= 0 && cy >= 0 && cx < 48 && cy < 48 && !m.cell[cy * 48 + cx].sea;
        const int wave = ((x / 7 + y / 5) % 9 == 0) ? 10 : 0;
        px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
            land ? 0x4a7a3a : static_cast<tools::Rgb>(((20 + wave) << 16) | ((60 + wave) << 8) | (110 + wave));
      }
    std::string error;
    const std::string path = prog.dir() + (v == &big ? "tactics/scnmap/back/007.bmp" : "tactics/scnmap/hq/007.bmp");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    tools::write_file_atomic(path, tools::bmp24_bytes(w, h, px), &error);
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_out = argc > 1 ? argv[1] : ".";
  testsupport::TempProgram prog("morvel_tactical_demo");
  platform::install_front_end();
  platform::set_dialogs_interactive(false);
  fx::empty_campaign();
  campaign().env.effects = 1;
  dlgfx::install_dialog_pictures();
  tacwin::copy_pictures(prog);
  tacfx::write_unit_files(prog);
  auto scn = tacfx::scenario7_map();
  // Ships carry their ship type: destroyers, a heavy cruiser, a carrier.
  for (int i : {0, 4}) scn->unit[i].crew = TYPE_DESTROYER;
  scn->unit[1].crew = TYPE_HEAVY_CRUISER;
  scn->unit[2].crew = 13;
  scn->unit[5].crew = TYPE_CARRIER;
  tacfx::write_map(prog, "tactics/scnmap/", 7, *scn);
  paint_backs(prog, *scn);

  platform::DialogResponder win;
  win.template_id = IDD_TACTICS;
  win.on_open = [](HWND h) {
    g_at = GetTickCount();
    SetTimer(h, 0x5D, 33, script);
  };
  platform::add_dialog_responder(win);
  platform::DialogResponder end;
  end.template_id = IDD_WIN_MSG;
  end.on_shown = [](HWND h) {
    UpdateWindow(h);
    shot("end");
    EndDialog(h, 1);
  };
  platform::add_dialog_responder(end);

  kv::srand(77);
  TAC_LAUNCH l{};
  l.kind = 0;
  l.map_no = 7;
  l.map_switch = 3;
  const int r = tac_game_run(nullptr, &l);
  std::printf("tac_game_run %d\n", r);
  return r == 1 ? 0 : 1;
}
