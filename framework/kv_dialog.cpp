/*
 * Ties dialog objects to the windows Windows builds from a template, and routes their messages. A
 * constructor leaves its object in a pending slot; WM_INITDIALOG takes it out, attaches it,
 * creates the control objects and fills them. OK and Cancel end the dialog with 1 or 0, which Run
 * returns once the window is gone.
 */
#include "kv_dialog.h"

#include "kv_app.h"

namespace {
// Holds one dialog, so a dialog must be shown before the next one is constructed.
kvCDialog* g_pending_dialog = nullptr;

// Messages whose answer is the dialog procedure's return value itself.
bool answers_directly(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}
}  // namespace

kvCDialog::kvCDialog(int template_id, kvCWindow* parent, const CTRL_ENTRY* controls)
    : kvCWindow(nullptr, parent, 0), controls_(controls), template_id_(template_id) {
  g_pending_dialog = this;
}

kvCDialog::~kvCDialog() {
  // A dialog destroyed before it was shown must not be picked up by the next WM_INITDIALOG.
  if (g_pending_dialog == this) g_pending_dialog = nullptr;
  if (gone_) *gone_ = true;
}

kvCDialog* kvCDialog::PendingDialog() { return g_pending_dialog; }

int kvCDialog::OnInitDialog() { return 0; }

int kvCDialog::DataExchange(int save) {
  if (save == 1) data_saved_ = 1;
  return 1;
}

int kvCDialog::OnCommand(kvCMsg&, int id, int) {
  if (id == IDOK) {
    // Data is collected while the controls still exist. The return value is ignored, so an
    // override cannot keep the dialog open with it.
    DataExchange(1);
    End(1);
    return 1;
  }
  if (id == IDCANCEL) {
    End(0);
    return 1;
  }
  return 0;
}

void kvCDialog::End(int r) {
  // Set first because kvCModalDialog::Destroy hands result_ to EndDialog.
  result_ = r;
  Destroy();
}

void kvCDialog::CreateControls() {
  if (!controls_) return;
  // The table ends at the entry with a null factory; ids missing from the template are skipped.
  for (const CTRL_ENTRY* e = controls_; e->factory; ++e) {
    HWND item = ::GetDlgItem(hwnd_, e->id);
    if (!item) continue;
    if (first_control_id_ == 0) first_control_id_ = e->id;
    if (!FromHandle(item)) e->factory(this, e->id);
  }
}

int kvCDialog::InitSequence() {
  data_saved_ = 0;
  first_control_id_ = 0;
  // Controls come before OnInitDialog so that an override can use them, and DataExchange(0)
  // follows once it has prepared them.
  CreateControls();
  int r = OnInitDialog();
  if (first_control_id_ != 0) {
    HWND item = ::GetDlgItem(hwnd_, first_control_id_);
    if (item && FromHandle(item)) {
      ::SetFocus(item);
      r = 1;
    }
  }
  DataExchange(0);
  return r;
}

kvCModalDialog::kvCModalDialog(int template_id, kvCWindow* parent, const CTRL_ENTRY* controls)
    : kvCDialog(template_id, parent, controls) {}

BOOL kvCModalDialog::Destroy() { return EndDialog(hwnd_, result_); }

INT_PTR kvCModalDialog::Run() {
  bool gone = false;
  gone_ = &gone;
  INT_PTR r = DialogBoxParamA(kv_app().GetInstance(), MAKEINTRESOURCEA(template_id_),
                              parent_ ? parent_->GetHwnd() : owner_hwnd_, common_dlg_proc,
                              reinterpret_cast<LPARAM>(this));
  // A dialog made with `new` deleted itself with its window: nothing of it
  // may be touched any more.
  if (!gone) {
    // gone is a local variable; a pointer left behind would make the destructor write to a dead
    // stack frame.
    gone_ = nullptr;
    result_ = static_cast<int>(r);
  }
  return r;
}

// A cancelled dialog returns 0 and still counts as created.
bool kvCModalDialog::Create() { return Run() != -1; }

int kvCModalDialog::Execute() { return static_cast<int>(Run()); }

INT_PTR CALLBACK common_dlg_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    kvCDialog* dialog = g_pending_dialog;
    // Emptied before InitSequence, since OnInitDialog may construct another dialog that needs the
    // slot.
    g_pending_dialog = nullptr;
    if (!dialog) return FALSE;
    dialog->Attach(hwnd, true);
    return dialog->InitSequence();
  }
  kvCWindow* object = kvCWindow::FromHandle(hwnd);
  if (!object) return FALSE;
  kvCMsg m{msg, wparam, lparam, 0};
  if (msg == WM_DESTROY) {
    // The object handles the message first, because afterwards it is deleted or detached.
    int r = object->Dispatch(m);
    if (object->IsAutoDelete())
      delete object;
    else
      object->Detach(true);
    return r;
  }
  if (msg == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
    kvCWindow* child = item ? kvCWindow::FromHandle(::GetDlgItem(hwnd, static_cast<int>(item->CtlID))) : nullptr;
    if (!child) return FALSE;
    child->OnDrawItem(item);
    return TRUE;
  }
  if (object->Dispatch(m) != 1) return FALSE;
  if (answers_directly(msg)) return m.result;
  // For other messages the sender receives DWL_MSGRESULT, and TRUE just says that the message was
  // handled.
  SetWindowLongPtrA(hwnd, DWL_MSGRESULT, m.result);
  return TRUE;
}
