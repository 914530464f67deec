// The event dialog: a turn event or a rewarded operation request, its text
// and its technology changes on the picture "evtdlg.bmp". Closing it, by
// its button or otherwise, applies the changes (event_apply_changes) once.
#pragma once

#include <string>
#include <vector>

#include "dlg_picture.h"
#include "events.h"
#include "kv_dialog.h"

class ClsDlgEvent : public kvCModalDialog {
 public:
  // The dialog opens on `parent` (the main screen, or null).
  explicit ClsDlgEvent(HWND parent);
  ~ClsDlgEvent() override;
  ClsDlgEvent(const ClsDlgEvent&) = delete;
  ClsDlgEvent& operator=(const ClsDlgEvent&) = delete;

  // Shows the record modally; its changes are applied when it closes (and
  // also when the dialog could not be made, so no reward is lost). The
  // result: 0.
  int Execute(const EVENT_DATA& ev);

  int OnMessage(kvCMsg& m) override;
  int OnCommand(kvCMsg& m, int id, int code) override;
  int OnInitDialog() override;

  const EVENT_DATA& Event() const { return event_; }
  bool Applied() const { return applied_; }
  // The open event dialog, or null (tests read it).
  static ClsDlgEvent* Instance() { return instance_; }

 private:
  void Draw();
  // Applies the changes unless done already.
  void Apply();

  static ClsDlgEvent* instance_;
  ClsPictureDlg picture_;
  EVENT_DATA event_{};
  std::string text_;
  bool applied_ = false;
};

// The rows of an event text: pieces of 30 bytes, as many as the text needs;
// a double-byte character that the 30th byte would cut begins the next row.
std::vector<std::string> event_text_rows(const char* text, std::size_t size);
