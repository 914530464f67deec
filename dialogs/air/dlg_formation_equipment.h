// The equipment dialog IDD_COM03EQU ("装備・機数設定"): the loadout and
// the aircraft per crew skill level of one stack in a formation
// (ClsDlgCOM03EQU) or in a search sector (ClsDlgCOM03SEQU).
#pragma once

#include "af_equip_rules.h"
#include "platform/win32.h"
#include "route_record.h"

class ClsDlgBack;
class ClsPictureDlg;

class ClsDlgCOM03EQU {
 public:
  ClsDlgCOM03EQU();
  virtual ~ClsDlgCOM03EQU();
  ClsDlgCOM03EQU(const ClsDlgCOM03EQU&) = delete;
  ClsDlgCOM03EQU& operator=(const ClsDlgCOM03EQU&) = delete;

  // -1 when the set-up refused (no dialog), else 0.
  int Execute(HWND owner, rute_set_st* rs, int pct, int stack, int ship);
  const EQU_SETUP& Setup() const { return setup_; }
  static ClsDlgCOM03EQU* Instance() { return instance_; }
  static INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);

 protected:
  int Run(HWND owner);
  bool ParamInit();
  void CountOthers();
  void InputCount(HWND owner, int level, int entry);
  void Draw(HWND window);

  int sector_ = -1;  // the search variant's sector
  rute_set_st* rs_ = nullptr;
  int pct_ = 100;
  int stack_ = -1;
  int ship_ = -1;

 private:
  BOOL OnInit(HWND dialog);
  void OnClick(HWND dialog, int x, int y);

  static ClsDlgCOM03EQU* instance_;
  ClsPictureDlg* picture_ = nullptr;
  HWND owner_ = nullptr;
  int result_ = 0;
  int hover_ = -1;
  EQU_SETUP setup_;
};

class ClsDlgCOM03SEQU : public ClsDlgCOM03EQU {
 public:
  int Execute(HWND owner, rute_set_st* rs, int sector, int stack, int ship);
};

int RunDlgCOM03EQU(HWND owner, rute_set_st* rs, int pct, int stack, int ship);
int RunDlgCOM03SEQU(HWND owner, rute_set_st* rs, int sector, int stack, int ship);

// The count cell (0-7: main entry levels 1-4, second entry levels 1-4)
// under a client point, -1 none.
int equ_cell_hit(int x, int y);
