// Window and dialog objects: binding, message routing, the dialog
// initialisation sequence, OK and Cancel, the auto-delete rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv_dialog.h"
#include "kv_window.h"
#include "platform/dialog_responders.h"
#include "platform/dlg_template.h"
#include "platform/frontend.h"

namespace {

constexpr int kDlg = 9101;
constexpr int kEdit = 1001;
constexpr int kButton = 1002;

// The ids tie these items to the tests: table entries name kEdit and kButton, and the click
// responder presses IDOK or IDCANCEL.
const platform::DialogItemTemplate kItems[] = {
    {"Edit", kEdit, "", WS_VISIBLE | WS_TABSTOP, 8, 8, 100, 20},
    {"Button", kButton, "B", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 8, 40, 60, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 70, 60, 20},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP, 80, 70, 60, 20},
};
const platform::DialogTemplate kTemplate =
    platform::dialog_template(kDlg, "kv", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 160, 100, nullptr, 0, kItems);

// Puts the platform layer into headless mode and registers the one template, so a responder queued
// beforehand can stand in for the user of a modal dialog. Responders and recorded failures live in
// the platform layer and outlast a test, hence the clearing.
class KvWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    platform::register_dialog_template(kTemplate);
  }
  void TearDown() override {
    // Looked at before the clean-up, so a failure the dialog layer recorded during the body fails
    // the test even if its own expectations held.
    EXPECT_TRUE(platform::dialog_failures().empty());
    platform::clear_dialog_responders();
    platform::unregister_dialog_template(kDlg);
  }
};

// Records which handler saw what; answers WM_USER+1 with 77 and lets the
// rest go on.
struct Log {
  std::vector<std::string> calls;
  // Raised by the destructors of Recorder, ItemObject and HeapDialog. The count sits outside those
  // objects because the tests read it after they are gone.
  int destroyed = 0;
  int draws = 0;
};
// Shared by the tests and not reset by the fixture, so a test that reads it assigns a fresh Log
// first.
Log g_log;

class Recorder : public kvCWindow {
 public:
  explicit Recorder(const char* cls = "KvRecorder") : kvCWindow(cls, nullptr, 0) { style_ = WS_POPUP; }
  ~Recorder() override { ++g_log.destroyed; }
  // Returning 1 marks the message as handled and makes m.result the sender's answer; returning 0
  // leaves it to the previous window procedure.
  int OnMessage(kvCMsg& m) override {
    if (m.msg == WM_USER + 1) {
      g_log.calls.push_back("message");
      m.result = 77;
      return 1;
    }
    return 0;
  }
  int OnCommand(kvCMsg& m, int id, int code) override {
    g_log.calls.push_back("command " + std::to_string(id) + " " + std::to_string(code));
    m.result = 5;
    return 1;
  }
  int OnNotify(kvCMsg& m, WPARAM wp, LPARAM lp) override {
    g_log.calls.push_back("notify " + std::to_string(wp) + " " + std::to_string(lp));
    m.result = 6;
    return 1;
  }
};

TEST_F(KvWindowTest, MessagesAreRoutedToTheirHandlers) {
  g_log = Log{};
  Recorder w;
  ASSERT_TRUE(w.Create());
  HWND h = w.GetHwnd();
  EXPECT_EQ(kvCWindow::FromHandle(h), &w);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), common_wnd_proc);
  EXPECT_EQ(w.GetPrevProc(), DefWindowProcA);

  struct Case {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT answer;
    const char* call;  // null: no handler took it
  };
  const Case cases[] = {
      {WM_COMMAND, MAKEWPARAM(7, 3), 0, 5, "command 7 3"},
      {WM_NOTIFY, 11, 22, 6, "notify 11 22"},
      {WM_USER + 1, 0, 0, 77, "message"},
      // Unhandled: the previous procedure answers (the text length of "ab").
      {WM_GETTEXTLENGTH, 0, 0, 2, nullptr},
  };
  SetWindowTextA(h, "ab");
  for (const auto& c : cases) {
    g_log.calls.clear();
    EXPECT_EQ(SendMessageA(h, c.msg, c.wp, c.lp), c.answer) << c.msg;
    if (c.call) {
      EXPECT_EQ(g_log.calls, std::vector<std::string>{c.call});
    } else {
      EXPECT_TRUE(g_log.calls.empty());
    }
  }
  w.Destroy();
  // On the stack: unbound, not deleted.
  EXPECT_EQ(w.GetHwnd(), nullptr);
  EXPECT_EQ(g_log.destroyed, 0);
}

TEST_F(KvWindowTest, HeapObjectsDeleteThemselvesWithTheirWindow) {
  g_log = Log{};
  auto* heap = new Recorder;
  EXPECT_TRUE(heap->IsAutoDelete());
  ASSERT_TRUE(heap->Create());
  // Copied out now because heap dangles as soon as DestroyWindow has returned; IsWindow then needs
  // the bare handle.
  HWND h = heap->GetHwnd();
  DestroyWindow(h);
  EXPECT_EQ(g_log.destroyed, 1);
  EXPECT_FALSE(IsWindow(h));

  Recorder stacked;
  EXPECT_FALSE(stacked.IsAutoDelete());
  // A reference made with new takes no part in the rule.
  HWND plain = CreateWindowExA(0, "KvRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  auto* ref = new kvCWindowRef(plain);
  EXPECT_FALSE(ref->IsAutoDelete());
  delete ref;
  DestroyWindow(plain);
}

TEST_F(KvWindowTest, LookupOfNullOrUnboundWindowsGivesNull) {
  EXPECT_EQ(kvCWindow::FromHandle(nullptr), nullptr);
  // Create makes the window class known, which the bare CreateWindowExA call depends on. The
  // second window shares the class but has no object, so a binding belongs to a window and not to
  // its class.
  Recorder registers_the_class;
  ASSERT_TRUE(registers_the_class.Create());
  HWND other = CreateWindowExA(0, "KvRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(kvCWindow::FromHandle(other), nullptr);
  DestroyWindow(other);
}

// Answers one private message with 33, a value DefWindowProcA would not give for it, so the test
// can tell that this procedure still receives messages.
LRESULT CALLBACK own_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 3) return 33;
  return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(KvWindowTest, WindowRefKeepsTheWindowsProcedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = own_proc;
  wc.lpszClassName = "KvOwnProc";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "KvOwnProc", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  {
    // The reference ends with this block while the window lives on, so the checks after it see the
    // unbinding done by the destructor and not by the destruction of the window.
    kvCWindowRef ref(h);
    EXPECT_EQ(kvCWindow::FromHandle(h), &ref);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), own_proc);
    EXPECT_EQ(SendMessageA(h, WM_USER + 3, 0, 0), 33);
  }
  EXPECT_EQ(kvCWindow::FromHandle(h), nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), own_proc);
  DestroyWindow(h);
}

// A procedure-based dialog binds a reference only as the parent of its
// controls; destroying it first leaves the dialog as it was.
INT_PTR CALLBACK plain_dlg_proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(KvWindowTest, WindowRefOnADialogLeavesItsProcedures) {
  LONG_PTR wndproc_before = 0, dlgproc_before = 0, wndproc_after = 0, dlgproc_after = 0;
  bool bound = false, unbound = false;
  platform::DialogResponder r = platform::respond_end(kDlg, 3);
  // Runs while the modal dialog is open, inside DialogBoxParamA. The handle is of no use once that
  // call returns, so the values go into locals that are checked afterwards.
  r.on_open = [&](HWND dlg) {
    // A dialog has two procedures: the window procedure, here DefDlgProcA, and the dialog
    // procedure it calls, stored at DWLP_DLGPROC. Replacing either could cut plain_dlg_proc off,
    // so both are compared.
    wndproc_before = GetWindowLongPtrA(dlg, GWLP_WNDPROC);
    dlgproc_before = GetWindowLongPtrA(dlg, DWLP_DLGPROC);
    {
      kvCWindowRef ref(dlg);
      bound = kvCWindow::FromHandle(dlg) == &ref;
    }
    unbound = kvCWindow::FromHandle(dlg) == nullptr;
    wndproc_after = GetWindowLongPtrA(dlg, GWLP_WNDPROC);
    dlgproc_after = GetWindowLongPtrA(dlg, DWLP_DLGPROC);
  };
  platform::add_dialog_responder(r);
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDlg), nullptr, plain_dlg_proc, 0), 3);
  EXPECT_TRUE(bound);
  EXPECT_TRUE(unbound);
  EXPECT_EQ(wndproc_after, wndproc_before);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(wndproc_after), DefDlgProcA);
  EXPECT_EQ(dlgproc_after, dlgproc_before);
}

// ---- dialogs ------------------------------------------------------------------

// A control object that binds to its dialog item, as the controls do.
class ItemObject : public kvCWindow {
 public:
  ItemObject(kvCWindow* parent, int id) : kvCWindow("Button", parent, id) {
    Attach(::GetDlgItem(parent->GetHwnd(), id), false);
  }
  ~ItemObject() override { ++g_log.destroyed; }
  void OnDrawItem(DRAWITEMSTRUCT*) override { ++g_log.draws; }
};

std::vector<int> g_made;
// Called by the dialog through its table. No test deletes the new object; it goes with its window,
// and g_made keeps the ids in the order of the calls.
kvCWindow* make_item(kvCWindow* parent, int id) {
  g_made.push_back(id);
  return new ItemObject(parent, id);
}

// Notes the order of its initialisation and data exchange steps, so tests can compare the whole
// sequence: "init" and "fill" on opening, then "save" if OK closes it.
class TestDialog : public kvCModalDialog {
 public:
  TestDialog(const CTRL_ENTRY* table, int init_result = 0)
      : kvCModalDialog(kDlg, nullptr, table), init_result_(init_result) {}
  int OnInitDialog() override {
    order.push_back("init");
    return init_result_;
  }
  int DataExchange(int save) override {
    order.push_back(save ? "save" : "fill");
    return kvCModalDialog::DataExchange(save);
  }
  int OnMessage(kvCMsg& m) override {
    switch (m.msg) {
      case WM_USER + 1: m.result = 1234; return 1;        // through DWLP_MSGRESULT
      case WM_USER + 2: m.result = 99; return 2;          // not 1: not handled
      case WM_CTLCOLORSTATIC: m.result = 0x4321; return 1;  // answered directly
      default: return 0;
    }
  }
  std::vector<std::string> order;
  int init_result_;
};

// The table is walked in order: 999 has no item and is skipped, 1001 and 1002 get objects, and the
// second 1001 makes no further one. So two objects are made, and 1001 counts as the first control
// and takes the focus.
TEST_F(KvWindowTest, InitialisationMakesTheTableControlsAndFocusesTheFirst) {
  g_log = Log{};
  g_made.clear();
  // 999 is not in the template; 1001 is listed twice.
  const CTRL_ENTRY table[] = {{make_item, 999}, {make_item, kEdit}, {make_item, kButton}, {make_item, kEdit},
                              {nullptr, 0}};
  HWND focus = nullptr, edit = nullptr;
  int bound_button = 0;
  platform::DialogResponder r = platform::respond_end(kDlg, 8);
  r.on_open = [&](HWND dlg) {
    focus = GetFocus();
    edit = GetDlgItem(dlg, kEdit);
    bound_button = kvCWindow::FromHandle(GetDlgItem(dlg, kButton)) != nullptr;
    DRAWITEMSTRUCT dis{};
    dis.CtlID = kButton;
    // The dialog gets the message and hands it to the object bound to the control, whose
    // OnDrawItem raises draws to 1.
    SendMessageA(dlg, WM_DRAWITEM, kButton, reinterpret_cast<LPARAM>(&dis));
  };
  platform::add_dialog_responder(r);
  {
    TestDialog d(table);
    // Pending from its construction on; by the time Execute returns the slot is empty again, so a
    // later dialog does not find this one.
    EXPECT_EQ(kvCDialog::PendingDialog(), &d);
    EXPECT_EQ(d.Execute(), 8);
    EXPECT_EQ(kvCDialog::PendingDialog(), nullptr);
    EXPECT_EQ(d.GetFirstControlId(), kEdit);
    EXPECT_EQ(d.order, (std::vector<std::string>{"init", "fill"}));
    EXPECT_EQ(d.GetHwnd(), nullptr);
  }
  EXPECT_EQ(g_made, (std::vector<int>{kEdit, kButton}));
  EXPECT_EQ(focus, edit);
  EXPECT_TRUE(bound_button);
  EXPECT_EQ(g_log.draws, 1);
  // The control objects went with their windows.
  EXPECT_EQ(g_log.destroyed, 2);
}

TEST_F(KvWindowTest, WithoutTableAndInitResultZeroTheFocusIsLeftAlone) {
  HWND focus_at_open = reinterpret_cast<HWND>(1);
  HWND dialog = nullptr;
  platform::DialogResponder r = platform::respond_end(kDlg, 0);
  r.on_open = [&](HWND dlg) {
    dialog = dlg;
    focus_at_open = GetFocus();
  };
  platform::add_dialog_responder(r);
  TestDialog d(nullptr, 0);
  d.Execute();
  // The focus may be null or in some other window; only a child of this dialog holding it would
  // mean that initialisation had moved it.
  EXPECT_FALSE(focus_at_open && IsChild(dialog, focus_at_open));
}

TEST_F(KvWindowTest, OkSavesTheDataAndCancelDoesNot) {
  struct Case {
    int button;
    int result;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {IDOK, 1, {"init", "fill", "save"}},
      {IDCANCEL, 0, {"init", "fill"}},
  };
  for (const auto& c : cases) {
    platform::add_dialog_responder(platform::respond_click(kDlg, c.button));
    TestDialog d(nullptr);
    // The result is not the button id: IDCANCEL is 2, but a cancelled dialog ends with 0.
    EXPECT_EQ(d.Execute(), c.result);
    EXPECT_EQ(d.GetResult(), c.result);
    EXPECT_EQ(d.GetDataSaved(), c.button == IDOK ? 1 : 0);
    EXPECT_EQ(d.order, c.order);
  }
}

TEST_F(KvWindowTest, HandlerResultsAndTheMessageResultWord) {
  LRESULT user1 = 0, user2 = -1, ctl = 0, word_after_ctl = -1;
  platform::DialogResponder r = platform::respond_end(kDlg, 0);
  r.on_open = [&](HWND dlg) {
    user1 = SendMessageA(dlg, WM_USER + 1, 0, 0);
    user2 = SendMessageA(dlg, WM_USER + 2, 0, 0);
    // The first message went through this word. Clearing it lets the later read show that
    // WM_CTLCOLORSTATIC did not write 0x4321 there.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 0);
    ctl = SendMessageA(dlg, WM_CTLCOLORSTATIC, 0, 0);
    word_after_ctl = GetWindowLongPtrA(dlg, DWLP_MSGRESULT);
  };
  platform::add_dialog_responder(r);
  TestDialog d(nullptr);
  d.Execute();
  EXPECT_EQ(user1, 1234);
  EXPECT_EQ(user2, 0);
  EXPECT_EQ(ctl, 0x4321);
  EXPECT_EQ(word_after_ctl, 0);
}

TEST_F(KvWindowTest, DialogWithoutTemplateFailsWithMinusOne) {
  class Missing : public kvCModalDialog {
   public:
    Missing() : kvCModalDialog(8888, nullptr, nullptr) {}
  };
  testing::internal::CaptureStderr();
  Missing m;
  EXPECT_FALSE(m.Create());
  EXPECT_EQ(m.GetResult(), -1);
  testing::internal::GetCapturedStderr();
}

TEST_F(KvWindowTest, HeapModalDialogDeletesItselfAndStillReturnsItsResult) {
  class HeapDialog : public kvCModalDialog {
   public:
    HeapDialog() : kvCModalDialog(kDlg, nullptr, nullptr) {}
    ~HeapDialog() override { ++g_log.destroyed; }
  };
  g_log = Log{};
  platform::add_dialog_responder(platform::respond_click(kDlg, IDOK));
  auto* d = new HeapDialog;
  // The object is deleted before Execute returns, so the result has to come back by value. From
  // here on d dangles, and GetResult can no longer be asked.
  EXPECT_EQ(d->Execute(), 1);
  EXPECT_EQ(g_log.destroyed, 1);
}

TEST_F(KvWindowTest, FixedPointNumbersAsText) {
  Recorder w("KvNumbers");
  ASSERT_TRUE(w.Create());
  struct Case {
    int value;
    int scale;
    const char* text;
  };
  const Case writes[] = {{1500, 1000, "1.500"}, {-1500, 1000, "-1.500"}, {5, 100, "0.05"},  {12, 10, "1.2"},
                         {-500, 1000, "-0.500"}, {7, 1, "7"}};
  for (const auto& c : writes) {
    w.SetNumber(c.value, c.scale);
    // The digits after the point follow the scale, padded with zeros: 5 at 100 gives "0.05". For
    // -500 at 1000 the whole part is 0 and carries no sign, so the minus has to be written
    // separately to get "-0.500".
    EXPECT_EQ(w.GetText(), c.text) << c.value;
    EXPECT_EQ(w.GetNumber(c.scale), c.value) << c.text;
  }
  // The digits after the point are taken as written.
  const Case reads[] = {{1005, 1000, "1.5"}, {-1005, 1000, "-1.5"}, {300, 100, "3"}, {0, 1000, ""}};
  for (const auto& c : reads) {
    w.SetWindowText(c.text);
    // "1.5" at scale 1000 reads as 1 * 1000 + 5 = 1005, not 1500, because the fraction is not
    // padded to the width of the scale. Text written by SetNumber is padded and so survives the
    // round trip.
    EXPECT_EQ(w.GetNumber(c.scale), c.value) << c.text;
  }
  w.Destroy();
}

}  // namespace
