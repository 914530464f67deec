/*
 * Builds the owner-drawn popup menus and paints their items from picture strips. popup_menu_init
 * makes a menu for each entry of kMenus and keeps the handles in g_menu until popup_menu_free.
 * Once popup_menu_track opens one, popup_menu_measure gives the item size and popup_menu_draw
 * paints, finding menu and row from the command id alone.
 */
#include "popup_menu.h"

#include "campaign_state.h"
#include "kv_error.h"
#include "kv_gdi.h"
#include "res_path.h"

namespace {

constexpr int kItemW = 120;
constexpr int kItemH = 20;

// Item i has the id first_id + i and row i of the strip, so texts, ids and picture rows must keep
// the same order.
struct MenuDef {
  const char* strip;
  int first_id;
  int count;
  const char* const* texts;
};

const char* const kAir[] = {"工場", "搭乗員"};
const char* const kDiplo[] = {"情勢", "降伏", "戦果／損害", "作戦要請"};
const char* const kDev[] = {"科学技術開発", "航空技術開発"};
const char* const kLists[] = {"根拠地一覧", "艦隊一覧", "自軍艦船一覧", "輸送航路一覧", "艦船一覧", "航空機一覧"};
const char* const kSystem[] = {"セーブ", "ロード", "ゲーム条件", "環境設定", "BGM選択", "ゲーム中断"};

// Menu 3 (the lists) is built, but no button opens it: the buttons
// 1112-1117 are its lists.
const MenuDef kMenus[POPUP_MENUS] = {
    {"bmp/menu_air.bmp", 4000, 2, kAir},   {"bmp/menu_gai.bmp", 4002, 4, kDiplo},
    {"bmp/menu_dev.bmp", 4006, 2, kDev},   {"bmp/menu_ich.bmp", 4008, 6, kLists},
    {"bmp/menu_sys.bmp", 4014, 6, kSystem},
};

HMENU g_menu[POPUP_MENUS] = {};

int menu_of(int id) {
  // Searching from the end needs first_id to rise through the table: 4007 fails 4014 and 4008 and
  // stops at 4006, menu 2. Ids past the last item are not caught here; popup_menu_draw checks the
  // range first.
  for (int m = POPUP_MENUS - 1; m >= 0; --m)
    if (id >= kMenus[m].first_id) return m;
  return -1;
}

// One item: the strip is loaded afresh for each item drawn; the column is
// the disabled one for a greyed item, else the selected one under the
// mouse, else the normal one.
void draw_item(const DRAWITEMSTRUCT& d, int menu, int row) {
  kvCBitmap strip;
  try {
    strip.Load(ClsResPath(kMenus[menu].strip), 0);
  } catch (kvCError* e) {
    // A menu without its picture stays blank; say so once per run.
    static bool told[POPUP_MENUS] = {};
    if (!told[menu]) {
      told[menu] = true;
      e->Report(nullptr, nullptr);
    }
    delete e;
    return;
  }
  const int column = (d.itemState & (ODS_DISABLED | ODS_GRAYED)) ? 2 * kItemW
                     : (d.itemState & ODS_SELECTED)              ? kItemW
                                                                 : 0;
  HDC mem = CreateCompatibleDC(d.hDC);
  HGDIOBJ old = SelectObject(mem, strip.GetHandle());
  // A greyed 4001 is row 1 of menu 0 and is copied from (240, 20) in the strip.
  BitBlt(d.hDC, (d.rcItem.right - kItemW) / 2, d.rcItem.top, kItemW, kItemH, mem, column, kItemH * row, SRCCOPY);
  // The strip must leave the DC before its bitmap can be deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace

int popup_menu_init(HWND main) {
  (void)main;
  // Frees the menus of an earlier call, whose handles would otherwise be overwritten and lost.
  popup_menu_free();
  for (int m = 0; m < POPUP_MENUS; ++m) {
    HMENU menu = CreatePopupMenu();
    if (!menu) continue;
    for (int i = 0; i < kMenus[m].count; ++i)
      AppendMenuA(menu, MF_OWNERDRAW, static_cast<UINT_PTR>(kMenus[m].first_id + i), kMenus[m].texts[i]);
    g_menu[m] = menu;
  }
  return 1;
}

void popup_menu_track(HWND main, int menu, int x, int y) {
  if (menu < 0 || menu >= POPUP_MENUS || !g_menu[menu]) return;
  // Item 4001 is enabled or greyed at each opening, so it follows the current campaign's aircrew
  // setting.
  if (menu == 0)
    EnableMenuItem(g_menu[0], 4001, MF_BYCOMMAND | (campaign().level.aircrew == 1 ? MF_ENABLED : MF_GRAYED));
  TrackPopupMenu(g_menu[menu], TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x, y, 0, main, nullptr);
}

void popup_menu_measure(MEASUREITEMSTRUCT* item) {
  if (!item) return;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  item->itemHeight = kItemH;
  // Windows adds the width of a check mark to owner-drawn items, so less is asked for: at 96 dpi,
  // 120 - 14 = 106.
  item->itemWidth = static_cast<UINT>(kItemW - static_cast<int>(dpi * 0.125 + 2));
}

int popup_menu_draw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_MENU) return 0;
  const int id = static_cast<int>(item->itemID);
  if (id < POPUP_FIRST_ID || id > POPUP_LAST_ID) return 0;
  const int menu = menu_of(id);
  draw_item(*item, menu, id - kMenus[menu].first_id);
  return 1;
}

void popup_menu_free() {
  for (HMENU& m : g_menu) {
    if (m) DestroyMenu(m);
    // Cleared so that a second call, or popup_menu_track, does not use a destroyed menu.
    m = nullptr;
  }
}

HMENU popup_menu_get(int menu) { return menu >= 0 && menu < POPUP_MENUS ? g_menu[menu] : nullptr; }
