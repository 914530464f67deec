// A modal dialog whose procedure finds its state through a program-wide
// pointer: the pointer names this dialog's state while it is open, and the
// state of the dialog of the same kind below it (if one is open) afterwards.
#pragma once

#include "platform/win32.h"

template <class State>
INT_PTR dlg_run_modal(State*& slot, State& state, int template_id, HWND owner, DLGPROC proc, LPARAM param = 0) {
  State* const outer = slot;
  slot = &state;
  const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(template_id), owner, proc, param);
  slot = outer;
  return result;
}
