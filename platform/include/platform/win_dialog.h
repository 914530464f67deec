// The dialog manager: dialogs made from templates (resources/), their modal
// loop, their keyboard interface and the helpers on dialog items.
#pragma once

#include "platform/win_types.h"
#include "platform/win_user.h"
#include "platform/win_ctl.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// ---- messages ---------------------------------------------------------------

#define WM_INITDIALOG 0x0110u
#ifndef WM_NEXTDLGCTL
#define WM_NEXTDLGCTL 0x0028u
#endif
#ifndef WM_GETDLGCODE
#define WM_GETDLGCODE 0x0087u
#endif
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// The high word of a DM_GETDEFID answer that carries an id.
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Dialog styles.
#define DS_ABSALIGN 0x0001u
#define DS_SYSMODAL 0x0002u
#define DS_3DLOOK 0x0004u
#define DS_FIXEDSYS 0x0008u
#define DS_NOFAILCREATE 0x0010u
#define DS_LOCALEDIT 0x0020u
#define DS_SETFONT 0x0040u
#define DS_MODALFRAME 0x0080u
#define DS_NOIDLEMSG 0x0100u
#define DS_SETFOREGROUND 0x0200u
#define DS_CONTROL 0x0400u
#define DS_CENTER 0x0800u
#define DS_CENTERMOUSE 0x1000u
#define DS_CONTEXTHELP 0x2000u

// The dialog window's extra bytes: the value a dialog procedure returns for
// a message, the dialog procedure, and a word for the program. Pointers are
// 64 bits: read and write them with GetWindowLongPtrA / SetWindowLongPtrA.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DWL_MSGRESULT DWLP_MSGRESULT
#define DLGWINDOWEXTRA 30

// The class name of dialog windows.
#define WC_DIALOGA "#32770"

// Control styles, messages and owner-drawn items are in win_ctl.h.

// ---- functions --------------------------------------------------------------

// Runs the dialog of `templ` (MAKEINTRESOURCEA(id)) modally: the owner is
// disabled, every window's messages and timers go on, and the call returns
// the EndDialog value (-1 when the dialog cannot be made).
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templ, HWND owner, DLGPROC proc, LPARAM param);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR templ, HWND owner, DLGPROC proc) {
  return DialogBoxParamA(instance, templ, owner, proc, 0);
}
// A modeless dialog; shown when its template has WS_VISIBLE.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templ, HWND owner, DLGPROC proc, LPARAM param);
inline HWND CreateDialogA(HINSTANCE instance, LPCSTR templ, HWND owner, DLGPROC proc) {
  return CreateDialogParamA(instance, templ, owner, proc, 0);
}
BOOL EndDialog(HWND dialog, INT_PTR result);
// The window procedure of dialog windows: the dialog procedure first, then
// the default dialog handling.
LRESULT CALLBACK DefDlgProcA(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
// The dialog keys (Tab, Enter, Escape) for `dialog`; other messages for it
// or its controls are translated and dispatched. TRUE when the message was
// for the dialog.
BOOL IsDialogMessageA(HWND dialog, MSG* msg);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button of ids first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// The next (or previous) enabled, visible WS_TABSTOP control after
// `control`, wrapping round; the first (last) one when `control` is null.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Template units are pixels here: the rectangle stays as it is.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
