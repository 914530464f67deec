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

// The procedure of a dialog object run by dlg_run_modal, `self` being what
// its slot names: WM_INITDIALOG goes to its Init, every other message to
// its Proc; FALSE while none is open.
template <class Dialog>
INT_PTR dlg_object_proc(Dialog* self, HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!self) return FALSE;
  if (msg == WM_INITDIALOG) return self->Init(dialog);
  return self->Proc(msg, wparam, lparam);
}
