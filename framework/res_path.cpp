/*
 * Finds the program's folder and builds resource paths. prog_folder_init must run before
 * second_folder_init, which copies its result. ClsResPath does not read these two globals but asks
 * kvCApp for the folder.
 */
#include "res_path.h"

#include <cstring>

#include "kv_app.h"
#include "platform/win32.h"

char g_prog_folder[244] = "";
char g_second_folder[244] = "";

void prog_folder_init() {
  char buf[244] = {};
  GetModuleFileNameA(nullptr, buf, sizeof buf);
  char* cut = std::strrchr(buf, '\\');
  // The backslash itself stays, so names can be appended directly: "C:\Game\kv.exe" becomes
  // "C:\Game\".
  if (cut) cut[1] = 0;
  std::memcpy(g_prog_folder, buf, sizeof g_prog_folder);
}

void second_folder_init() { std::memcpy(g_second_folder, g_prog_folder, sizeof g_second_folder); }

const char* ClsResPath::Prefix(int kind) {
  switch (kind) {
    case kSound: return "sound\\";
    case kWave: return "wave\\";
    case kBack: return "bmp\\back\\";
    case kShipSheet: return "bmp/shp_wb/";
    case kAircraftSheet: return "bmp/Ap_grp/";
    case kLandBattle: return "bmp/Land_btl/";
    case kBattleAircraft: return "bmp/Sb_ap/";
    case kBattleShip: return "bmp/Sb_ship/";
    case kButton: return "bmp/button/";
    case kScenario: return "bmp/scn/";
    case kTactics: return "tactics/";
    default: return "";
  }
}

const char* ClsResPath::Build(const char* name, int kind) {
  kvCApp::GetModuleDir(path_);
  path_ += Prefix(kind);
  path_ += name ? name : "";
  return path_.c_str();
}
