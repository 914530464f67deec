// The base command dialog IDD_BASE ("根拠地"): the player's window on one
// of his bases, with the status page it draws itself and the aircraft and
// ship pages laid over it. Five command buttons change their meaning with
// the tab. A command either runs a further dialog at once or ends this one
// with a result that WindowBASE turns into an input on the map.
#include <cstdio>
#include <cstring>
#include <string>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_dialogs.h"
#include "base_pages.h"
#include "base_rules.h"
#include "air_ratings.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "fleet_dialogs.h"
#include "fleet_ops.h"
#include "game_main.h"
#include "helpers.h"
#include "map_hit.h"
#include "map_render.h"
#include "names.h"
#include "narration.h"
#include "res_path.h"
#include "resource_ids.h"
#include "route_dialogs.h"
#include "route_record.h"
#include "dlg_enemy_search.h"
#include "transport_dialogs.h"
#include "unit_choice.h"
#include "window_message.h"

namespace {

// The tab the dialog opens on, and where it was last closed.
int g_tab = BASE_TAB_STATUS;
DlgPlaceMemory g_place;

// Lives for one Execute call. The static window procedure reaches it through instance_, and the
// command handlers leave by End, which stores the result for Execute to return.
class ClsDlgBASE {
 public:
  int Execute(HWND owner, int base, rute_set_st* rs);
  static INT_PTR CALLBACK DlgBASE(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  BOOL OnInitDialog(HWND h);
  void OnCommand(int id);
  void SetTabPressed(int tab);
  void SetTabBitmaps(int tab);
  void ApplyButtons();
  void Tab(int tab);
  void LandCommand(int id);
  void AirCommand(int id);
  void SeaCommand(int id);
  void AnchoredFleetCommand();
  void DrawStatus();
  void Tell(const std::string& text) const { WindowMessage(text.c_str(), 0, 1, nullptr, hwnd_); }
  void End(int result);
  void Close() { End(0); }
  void OnDestroy();

  static ClsDlgBASE* instance_;

  HWND hwnd_ = nullptr;
  HWND air_page_ = nullptr;
  HWND sea_page_ = nullptr;
  int result_ = 0;
  ClsPictureDlg picture_;
  int base_ = -1;
  rute_set_st* rs_ = nullptr;
  // The ship count DrawStatus shows. It is not recounted on drawing, so code that may change the
  // ships in port has to refresh it first.
  PortCount port_;
  RoadLinks roads_;
  // The wanted state of the buttons. The rule functions fill it in, and nothing shows on screen
  // until ApplyButtons runs.
  BaseButtons buttons_;
  // The sea page is given the address of this record, so it has to outlive that page.
  SHIP_ROSTER roster_{};
  kvCBitmapButton* tabs_[3] = {nullptr, nullptr, nullptr};
  kvCBitmapButton* cmds_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};

ClsDlgBASE* ClsDlgBASE::instance_ = nullptr;

// The result counts only when the modal run returned a positive value; a dialog that failed to run
// gives 0, as does one closed without a command.
int ClsDlgBASE::Execute(HWND owner, int base, rute_set_st* rs) {
  base_ = base;
  rs_ = rs;
  roads_ = bs_road_links(base);
  const INT_PTR r = dlg_run_modal(instance_, *this, IDD_BASE, owner, DlgBASE);
  if (r <= 0) result_ = 0;
  rs_ = nullptr;
  hwnd_ = nullptr;
  return result_;
}

void ClsDlgBASE::SetTabPressed(int tab) {
  for (int t = 0; t < 3; ++t)
    if (tabs_[t]) {
      tabs_[t]->SetPressed(t == tab ? 1 : 0);
      InvalidateRect(tabs_[t]->GetHwnd(), nullptr, FALSE);
    }
}

// The command buttons keep their ids and places on each tab and only change pictures. A command
// without a strip for the tab keeps the picture it had.
void ClsDlgBASE::SetTabBitmaps(int tab) {
  for (int k = 0; k < 5; ++k) {
    const char* strip = base_cmd_strip(tab, k);
    if (cmds_[k] && strip) {
      cmds_[k]->SetBitmap(ClsResPath(ClsResPath::kButton, strip));
      InvalidateRect(cmds_[k]->GetHwnd(), nullptr, FALSE);
    }
  }
}

void ClsDlgBASE::ApplyButtons() {
  EnableWindow(GetDlgItem(hwnd_, BASE_BTN_AIR), buttons_.air_tab);
  EnableWindow(GetDlgItem(hwnd_, BASE_BTN_SEA), buttons_.sea_tab);
  for (int k = 0; k < 5; ++k) {
    HWND b = GetDlgItem(hwnd_, BASE_CMD1 + k);
    EnableWindow(b, buttons_.enabled[k]);
    ShowWindow(b, buttons_.shown[k] ? SW_SHOW : SW_HIDE);
  }
}

// Switches pages, buttons and pictures together. A refused sea tab returns before the pages, the
// pictures or g_tab are touched, so the current tab stays in force.
void ClsDlgBASE::Tab(int tab) {
  // This call both tests for an anchorage and sets the sea buttons, which is why the last branch
  // below makes no such call of its own.
  if (tab == BASE_TAB_SEA && !base_tab_apply(buttons_, base_, BASE_TAB_SEA)) {
    Tell(kNoAnchorage);
    return;
  }
  SetTabPressed(tab);
  SetTabBitmaps(tab);
  if (tab == BASE_TAB_STATUS) {
    base_tab_apply(buttons_, base_, BASE_TAB_STATUS);
    port_ = bs_port_count(base_);
    ShowWindow(air_page_, SW_HIDE);
    ShowWindow(sea_page_, SW_HIDE);
    DrawStatus();
  } else if (tab == BASE_TAB_AIR) {
    base_tab_apply(buttons_, base_, BASE_TAB_AIR);
    // SendMessage returns only after the page has handled the redraw, so the page is brought up to
    // date before it is shown.
    SendMessageA(air_page_, kBaseRedraw, 0, 0);
    ShowWindow(air_page_, SW_SHOW);
    ShowWindow(sea_page_, SW_HIDE);
  } else {
    SendMessageA(sea_page_, kBaseRedraw, 0, 0);
    ShowWindow(sea_page_, SW_SHOW);
    ShowWindow(air_page_, SW_HIDE);
  }
  ApplyButtons();
  // OnCommand picks the command handler by g_tab, so it must change along with the button
  // pictures.
  g_tab = tab;
}

BOOL ClsDlgBASE::OnInitDialog(HWND h) {
  hwnd_ = h;
  const SIZE size = picture_.Open(h, "base01.bmp");
  tabs_[0] = picture_.Button(BASE_BTN_STATUS, "BASE01_BTN01.BMP", 480, 4, 96, 24);
  tabs_[1] = picture_.Button(BASE_BTN_AIR, "BASE01_BTN02.BMP", 480, 36, 96, 24);
  tabs_[2] = picture_.Button(BASE_BTN_SEA, "BASE01_BTN03.BMP", 480, 68, 96, 24);
  // The five buttons stand 32 dots apart, at y 108, 140, 172, 204 and 236. Their ids must be
  // consecutive, as BASE_CMD1 + k is used here and in ApplyButtons.
  for (int k = 0; k < 5; ++k)
    cmds_[k] = picture_.Button(BASE_CMD1 + k, base_cmd_strip(BASE_TAB_STATUS, k), 480, 108 + 32 * k, 96, 24);
  picture_.Button(BASE_BTN_LIST, "BASE01_BTN09.BMP", 480, 280, 96, 24);
  picture_.Button(IDOK, "BTN_CLOSE01.BMP", 480, 312, 96, 24);
  SetTabPressed(g_tab);
  SetTabBitmaps(g_tab);
  base_land_buttons(buttons_, base_);
  ApplyButtons();
  if (picture_.PictureSize().cx <= 0) return FALSE;
  g_place.Place(h, size);
  const BS_DATA& b = bs_data_get(base_);
  std::string caption = base_name(base_);
  if (b.kind == 1) caption += " : 重要根拠地";
  if (b.kind == 2) caption += " : 出現根拠地";
  SetWindowTextA(h, caption.c_str());
  port_ = bs_port_count(base_);
  DrawStatus();
  air_page_ = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_BASE_AIR), h, DlgBaseAir, base_);
  // Reset and filled in before the sea page is created, because the page receives the pointer at
  // its own creation.
  roster_ = SHIP_ROSTER{};
  roster_.side = 0;
  roster_.index = base_;
  roster_.kind = 0;
  WindowBaseSeasubCOM(&roster_);
  sea_page_ = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_BASE_SEA), h, DlgBaseSea,
                                 reinterpret_cast<LPARAM>(&roster_));
  // Comes last because Tab sends to and shows the two pages, whose handles must exist by then.
  Tab(g_tab);
  return TRUE;
}

void ClsDlgBASE::End(int result) {
  // Stored before EndDialog, since OnDestroy reads it to choose the tab for the next opening. A
  // result of 0 goes to EndDialog as kDlgClosed, while result_ itself keeps the 0.
  result_ = result;
  EndDialog(hwnd_, result == 0 ? kDlgClosed : result);
}

void ClsDlgBASE::OnCommand(int id) {
  switch (id) {
    case BASE_BTN_STATUS: Tab(BASE_TAB_STATUS); return;
    case BASE_BTN_AIR: Tab(BASE_TAB_AIR); return;
    case BASE_BTN_SEA: Tab(BASE_TAB_SEA); return;
    case BASE_BTN_LIST: End(BASE_END_LIST); return;
    case IDOK:
    case IDCANCEL: Close(); return;
    default: break;
  }
  if (id < BASE_CMD1 || id > BASE_CMD5) return;
  if (g_tab == BASE_TAB_STATUS)
    LandCommand(id);
  else if (g_tab == BASE_TAB_AIR)
    AirCommand(id);
  else
    SeaCommand(id);
}

void ClsDlgBASE::LandCommand(int id) {
  if (id == BASE_CMD4) {
    // Only 0 means no anchorage; a negative capacity stands for an unlimited one and must pass.
    if (bs_data_get(base_).port_cap == 0) {
      Tell(kNoAnchorage);
      return;
    }
    // The order is given only if both dialogs return 1 and a fleet was made. Any other outcome
    // falls through to a fresh count and drawing, and the base dialog stays open.
    if (WindowCOM41(hwnd_, base_) == 1) {
      const int fleet = fleet_new(hwnd_, FLEET_NEW_TRANSPORT);
      if (fleet >= 0 && RunDlgCOM28(hwnd_, fleet, 2, base_) == 1) {
        base_sea_transport_order(rs_, base_, fleet);
        End(BASE_END_SEA_TRANS);
        return;
      }
    }
    port_ = bs_port_count(base_);
    DrawStatus();
    return;
  }
  if (id == BASE_CMD5) {
    if (WindowCOM22(hwnd_, base_) == 1) DrawStatus();
    // Worked out again even when the dialog was left without a change; ApplyButtons must follow
    // for the result to be seen.
    base_land_buttons(buttons_, base_);
    ApplyButtons();
    return;
  }
  // The remaining commands are decided by the rules. Message and end are independent, so a command
  // may show a text and then still end the dialog.
  const BaseCmd c = base_land_command(base_, id, rs_);
  if (!c.message.empty()) Tell(c.message);
  if (c.end) End(c.end);
}

void ClsDlgBASE::AirCommand(int id) {
  if (id == BASE_CMD5) {
    if (bs_stack_types(base_) == 0) {
      Tell(kNoAircraft);
      return;
    }
    if (WindowCOM23(hwnd_, base_) == 1) {
      SendMessageA(air_page_, kBaseRedraw, 0, 0);
      DrawStatus();
    }
    return;
  }
  const BaseCmd c = base_air_command(base_, id, rs_);
  // Narration number 0 is valid, so only a negative one means none. The message goes to one window
  // or the other, never to both.
  if (c.narration >= 0)
    narration(c.narration, c.message.c_str(), hwnd_);
  else if (!c.message.empty())
    Tell(c.message);
  if (c.end) End(c.end);
}

void ClsDlgBASE::SeaCommand(int id) {
  if (id == BASE_CMD3) {
    AnchoredFleetCommand();
    return;
  }
  // The fourth and fifth commands have no action on this tab.
  if (id != BASE_CMD1 && id != BASE_CMD2) return;
  const std::string refusal = base_new_fleet_refusal(base_, id);
  if (!refusal.empty()) {
    Tell(refusal);
    return;
  }
  const int kind = id == BASE_CMD1 ? FLEET_NEW_TF : FLEET_NEW_SF;
  const int fleet = fleet_new(hwnd_, kind);
  if (fleet < 0) return;
  if (RunDlgCOM28(hwnd_, fleet, kind, base_) == 1) {
    // The route is put into the caller's record before End, because WindowBASE passes that record
    // on once the dialog is gone.
    base_rute_route(rs_, kind == FLEET_NEW_TF ? RUTE_UNIT_TF : RUTE_UNIT_SF, fleet, base_);
    End(BASE_END_FLEET);
  }
}

void ClsDlgBASE::AnchoredFleetCommand() {
  const std::vector<AnchoredFleet> fleets = base_anchored_fleets(base_);
  if (fleets.empty()) {
    Tell("停泊中の艦隊はありません。");
    return;
  }
  // The list is the base dialog's: made here and freed here.
  CLICK_UNIT_LIST list;
  for (const AnchoredFleet& f : fleets) click_unit_list_add(&list, 0, f.kind, f.index);
  const int chosen = WindowCOM47Anchored(hwnd_, &list);
  int menu = 0;
  AnchoredFleet picked{0, -1};
  if (chosen >= 0 && chosen < list.count) {
    // Copied out of the list, since the choice is still needed below after the list has been
    // freed.
    picked = {list.click_unit[chosen].kind, list.click_unit[chosen].index};
    if (HWND main = game_main_window()) SetForegroundWindow(main);
    ShowWindow(hwnd_, SW_HIDE);
    // The list's kinds are one higher than those WindowComShip takes: a fleet of kind 1 is passed
    // as 0. The base dialog is hidden only for the length of this call.
    menu = WindowComShip(hwnd_, picked.index, picked.kind - 1, rs_, 1);
    ShowWindow(hwnd_, SW_SHOW);
  }
  click_unit_list_free(&list);
  if (menu == COM_SHIP_MOVE) {
    base_rute_route(rs_, picked.kind, picked.index, base_);
    End(BASE_END_FLEET);
    return;
  }
  // The fleet's commands may have changed what lies in port, so the count, the status page and the
  // sea page are all refreshed unless a move was chosen.
  port_ = bs_port_count(base_);
  DrawStatus();
  SendMessageA(sea_page_, kBaseRedraw, 0, 0);
}

// Draws the whole status page into the back picture from the base's record and port_, then has the
// window repainted. It does nothing if no canvas can be had.
void ClsDlgBASE::DrawStatus() {
  {
    DlgBackCanvas dc(picture_, true);
    if (!dc) return;
    const BS_DATA& b = bs_data_get(base_);
    dlg_num(dc, b.af_cap, 5, 73, 26);
    dlg_num(dc, b.af_cap_full, 5, 73, 41);
    if (b.port_cap == 0) {
      dlg_text(dc, "    -", 5, 73, 56);
      dlg_text(dc, "なし", 5, 121, 56);
    } else {
      // The field is five digits wide: 99999 is still written out, and from 100000 on asterisks
      // take its place.
      if (port_.size >= 100000)
        dlg_text(dc, "*****", 4, 73, 56, kDlgWhite, 14);
      else
        dlg_num(dc, port_.size, 5, 73, 56);
      if (b.port_cap < 0)
        dlg_text(dc, "無限", 5, 121, 56);
      else
        dlg_num(dc, b.port_cap, 5, 121, 56);
    }
    dlg_num(dc, b.defences, 4, 81, 71);
    dlg_num(dc, bs_aa_get(base_), 5, 73, 86);
    const int counts[4] = {port_.warships, port_.carriers, port_.submarines, port_.transports};
    for (int k = 0; k < 4; ++k) dlg_num(dc, counts[k], 3, 238, 99 + 15 * k);
    // Values above 8 are drawn as 0, which keeps the index into the name table within its range.
    const int factory = b.factory <= 8 ? b.factory : 0;
    dlg_text(dc, factory_names[factory], 12, 76, 124);
    // Kinds 0 and 7 get no capacity line. For the others the current figure is red while it is
    // below the full one, so 30 of 40 is red and 40 of 40 white.
    if (factory != 0 && factory != 7) {
      const int cap = b.factory_cap;
      const int full = b.factory_cap_max;
      dlg_num(dc, cap, 4, 76, 139, cap < full ? kDlgRed : kDlgWhite);
      dlg_text(dc, "/", 1, 108, 139);
      dlg_num(dc, full, 4, 116, 139);
    }
    const int raw = b.raw_goods;
    dlg_text(dc, raw < GOODS_NONE ? goods_names[raw] : "なし", 12, 76, 154);
    // Output is drawn only for a real kind of goods; the same test keeps the name lookup above
    // inside the table.
    if (raw < GOODS_NONE) dlg_num(dc, b.raw_output, 6, 76, 169);
    if (supply_set())
      for (int k = 0; k < 10; ++k) dlg_num(dc, b.stock[kBaseStockOrder[k]], 6, 402, 25 + 15 * k);
    for (int k = 0; k < 3; ++k) dlg_num(dc, b.troops[k], 3, 238, 26 + 16 * k);
    const bool crews = aircrew_on();
    for (int l = 0; l < 4; ++l) {
      // The four levels stand in columns at x 106, 146, 186 and 226. Without the aircrew option
      // dashes fill the same cells.
      const int x = 106 + 40 * l;
      if (crews) {
        dlg_num(dc, b.fighter_crew[l], 4, x, 285);
        dlg_num(dc, b.bomber_crew[l], 4, x, 320);
      } else {
        dlg_text(dc, "----", 4, x, 285, kDlgWhite, 14);
        dlg_text(dc, "----", 4, x, 320, kDlgWhite, 14);
      }
    }
  }
  picture_.Invalidate();
  // Paints at once instead of waiting for the message queue, so the new figures are visible before
  // the caller goes on.
  UpdateWindow(hwnd_);
}

void ClsDlgBASE::OnDestroy() {
  // Depends on result_, which End has set by now, and changes the tab for the next opening.
  g_tab = base_tab_after(result_, g_tab);
  roster_.closed = 1;
  // The place is taken while the window still exists, so the picture's Close below is given no
  // place memory.
  g_place.Remember(hwnd_);
  // The handles are null if OnInitDialog returned early for want of a picture or if a page could
  // not be created.
  if (air_page_) DestroyWindow(air_page_);
  if (sea_page_) DestroyWindow(sea_page_);
  air_page_ = sea_page_ = nullptr;
  picture_.Close(nullptr);
}

INT_PTR CALLBACK ClsDlgBASE::DlgBASE(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgBASE* d = instance_;
  // Outside Execute there is no instance, and messages are left to the default handling.
  if (!d) return FALSE;
  switch (msg) {
    case WM_INITDIALOG: return d->OnInitDialog(h);
    case WM_PAINT: dlg_obj_back_paint(&d->picture_.Back(), h); return TRUE;
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_COMMAND: d->OnCommand(LOWORD(wparam)); return TRUE;
    // The status page's hot cells never answer a hit: mouse movement and
    // left clicks over it change nothing.
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return TRUE;
    // A right click anywhere on the dialog itself closes it just as the close button does, with
    // result 0.
    case WM_RBUTTONUP:
    case WM_CLOSE: d->Close(); return TRUE;
    case WM_DESTROY: d->OnDestroy(); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int WindowBASE(HWND owner, int base, rute_set_st* context) {
  if (base < 0 || base >= BASE_ON_MAP) return 0;
  // The mark is set and the map redrawn only for a base of nation 0.
  if (bs_data_get(base).nation == 0) {
    map_mark_base = base;
    map_redraw(0);
  }
  ClsDlgBASE dialog;
  const int result = dialog.Execute(owner, base, context);
  HWND main = game_main_window();
  // The follow-up window opens only after the modal dialog has ended, so it is owned by the main
  // window and works on the record the dialog has filled in.
  const BaseStep step = base_result_step(result, context);
  switch (step) {
    case BASE_STEP_ROUTE: WindowCOM04(main, context); break;
    case BASE_STEP_SEARCH: WindowSearchEnemy(main, context); break;
    case BASE_STEP_LAND_ONCE: RunDlgCOM40(main, context, 0); break;
    case BASE_STEP_LAND_REGULAR: RunDlgCOM40(main, context, 1); break;
    case BASE_STEP_TARGET: WindowCOM25(main, context); break;
    case BASE_STEP_BASE_LIST:
      // Cleared before the command is sent: SendMessage returns only when the command has been
      // handled, and a base chosen in between may set a mark of its own.
      map_mark_base = -1;
      map_redraw(0);
      if (main) SendMessageA(main, WM_COMMAND, 1112, 0);
      break;
    default: break;
  }
  // The base list cleared the mark before it opened; a base chosen there
  // has its own dialog, and the mark that dialog left for its input stays.
  if (step != BASE_STEP_BASE_LIST && !base_mark_stays(result)) map_mark_base = -1;
  map_redraw(0);
  return result;
}

// Any nonzero foreign value leads to the other dialog, which gets no route record; 0 then tells
// the caller that no input follows, as after a plain close.
int base_window_open(int base, int foreign, rute_set_st* context) {
  if (foreign == 0) return WindowBASE(game_main_window(), base, context);
  RunDlgCOM19(base);
  return 0;
}
