// The unit-choice dialog IDD_COM47 ("操作対象選択"): the player picks one
// unit of a list of units under the cursor, a bombing target among several
// or an anchored fleet of a base. The caller keeps and frees the list.
#pragma once

#include <string>

#include "map_hit.h"
#include "platform/win32.h"

// A choice among the units under the cursor: the chosen entry, or -1 when
// the choice was cancelled. With at most one entry no dialog opens and the
// result is 0.
int WindowCOM47(CLICK_UNIT_LIST* list);

// The air inning's choice of a bombing target for Japanese formation
// `formation`: the chosen entry of the list, or -1 when the choice was
// cancelled. With at most one entry no dialog opens and the result is
// count - 1 (0 or -1).
int WindowCOM47_2(CLICK_UNIT_LIST* list, int formation);

// The base dialog's choice of one of its anchored fleets ("停泊艦隊選択"):
// always opens the dialog; the chosen entry or -1.
int WindowCOM47Anchored(HWND owner, CLICK_UNIT_LIST* list);

// The open choice, reached through current() while it runs.
class ClsDlgCOM47 {
 public:
  ClsDlgCOM47(const CLICK_UNIT_LIST* list, std::string caption);
  ~ClsDlgCOM47();
  ClsDlgCOM47(const ClsDlgCOM47&) = delete;
  ClsDlgCOM47& operator=(const ClsDlgCOM47&) = delete;

  // Runs the dialog modally on the owner with the procedure; the result.
  int Run(HWND owner, DLGPROC proc, LPARAM param);
  static ClsDlgCOM47* current();

  // Result -1 and the dialog ends (a closing window asks for this).
  void Cancel(HWND dialog);
  // The program palette on activation and after another window changed
  // it; the number of entries realized. At 16 bits per pixel the program
  // has no palette, so nothing is realized.
  int OnQueryNewPalette(HWND dialog);
  void OnPaletteChanged(HWND dialog, HWND changer);

  // The dialog's handling of its messages, shared by both procedures.
  INT_PTR Message(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
  int Result() const { return result_; }

  // A list entry's line: the base's, the fleet's (of its side) or the own
  // submarine fleet's name.
  static std::string EntryName(const CLICK_UNIT& unit);

 private:
  void Init(HWND dialog);
  void End(HWND dialog, int result);

  const CLICK_UNIT_LIST* list_;
  std::string caption_;
  int selection_ = 0;
  int result_ = -1;
  HPALETTE palette_ = nullptr;
  struct Picture;
  Picture* picture_ = nullptr;
  ClsDlgCOM47* outer_ = nullptr;
};
