// Dialog objects over templates: the control table, the initialisation
// sequence, OK and Cancel, and the modal dialog whose result is read after
// it closes.
#pragma once

#include "kv_window.h"

// One entry of a dialog's control table: the factory makes the control
// object (with `new`) for item `id` of `parent`. A table ends with an entry
// whose factory is null.
struct CTRL_ENTRY {
  kvCWindow* (*factory)(kvCWindow* parent, int id);
  int id;
};

class kvCDialog : public kvCWindow {
 public:
  // The dialog becomes the pending dialog, waiting for its WM_INITDIALOG;
  // between this and that no other dialog may be constructed.
  kvCDialog(int template_id, kvCWindow* parent, const CTRL_ENTRY* controls);
  ~kvCDialog() override;

  int OnCommand(kvCMsg& m, int id, int code) override;
  virtual int OnInitDialog();
  // save = 1: read the controls (the default only notes that it ran);
  // save = 0: fill them.
  virtual int DataExchange(int save);

  // result := r, then Destroy.
  void End(int r);
  // What common_dlg_proc runs at WM_INITDIALOG; its result is the answer.
  int InitSequence();
  void CreateControls();

  int GetResult() const { return result_; }
  int GetTemplateId() const { return template_id_; }
  int GetDataSaved() const { return data_saved_; }
  int GetFirstControlId() const { return first_control_id_; }

  // The dialog constructed most recently and not yet initialised.
  static kvCDialog* PendingDialog();

 protected:
  int data_saved_ = 0;
  const CTRL_ENTRY* controls_ = nullptr;
  int template_id_ = 0;
  int result_ = 0;
  int first_control_id_ = 0;
  // Set while a modal loop runs, so that a dialog that deleted itself
  // meanwhile is not written to afterwards.
  bool* gone_ = nullptr;
};

// The modal dialog: Create runs the modal loop and keeps its return value as
// the result; Destroy ends the loop with the result.
class kvCModalDialog : public kvCDialog {
 public:
  kvCModalDialog(int template_id, kvCWindow* parent, const CTRL_ENTRY* controls);

  BOOL Destroy() override;
  // False when the dialog could not be made (the result is then -1).
  bool Create() override;
  // Create, then the result.
  int Execute();
  // The owner window of a dialog whose parent is no window object (a
  // plain window such as the main screen); the parent object wins.
  void SetOwnerWindow(HWND owner) { owner_hwnd_ = owner; }

 private:
  HWND owner_hwnd_ = nullptr;
  // The modal loop; the object's result is set unless it deleted itself.
  INT_PTR Run();
};

// The dialog procedure of every kvCDialog.
INT_PTR CALLBACK common_dlg_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
