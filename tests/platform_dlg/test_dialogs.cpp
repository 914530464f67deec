// The dialog manager: modal loop, dialog keys, results, responders.

#include <cstring>

#include "dlg_fixture.h"
#include "platform/ddraw.h"

using namespace dlgtest;
using platform::DialogResponder;
using platform::DialogStep;

namespace {

// Drives the dialog manager and message boxes through Win32 calls and checks results, focus, owner
// state, drawn pixels and recorded failures. A typical test queues a responder, opens a modal
// dialog and lets the responder's callbacks, scripted steps or injected input act while the
// opening call blocks. Callbacks capture test locals by reference, which works because the modal
// call returns before those locals go away. Window procedures cannot capture, so they share state
// through g_seen, g_nested, g_after and the static members of ClockDialog, which a test must reset
// before it opens a window that uses them.
LRESULT CALLBACK plain_wnd_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(h, msg, wp, lp); }

// A caller with its own procedure also passes its own class name, because a name that is already
// registered keeps its first procedure. The caller destroys the window.
HWND make_owner(WNDPROC proc = plain_wnd_proc, const char* cls = "DlgTestOwner") {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = cls;
  RegisterClassA(&wc);
  return CreateWindowExA(0, cls, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(DialogTest, ResponderEndsTheDialogBeforeItIsShown) {
  // Starts as true so that the later check fails if on_open never ran.
  bool visible_at_open = true;
  HWND seen_edit = nullptr;
  DialogResponder r = platform::respond_end(kTestDialog, 17);
  r.on_open = [&](HWND dlg) {
    visible_at_open = IsWindowVisible(dlg) != 0;
    seen_edit = GetDlgItem(dlg, kEdit);
  };
  platform::add_dialog_responder(r);
  EXPECT_EQ(run(nullptr, 0x1234), 17);
  // The procedure still gets WM_INITDIALOG with the caller's parameter, although the responder
  // ends the dialog before it appears.
  EXPECT_EQ(g_seen.init_param, 0x1234);
  EXPECT_FALSE(visible_at_open);
  EXPECT_FALSE(g_seen.shown);
  EXPECT_NE(seen_edit, nullptr);
  EXPECT_EQ(platform::dialog_responders_left(), 0u);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(DialogTest, EndDialogDuringInitNeverShowsTheWindow) {
  HWND owner = make_owner();
  g_seen.end_in_init = true;
  // No responder is needed: the dialog is over before anything could answer.
  EXPECT_EQ(run(owner), 42);
  EXPECT_FALSE(g_seen.shown);
  // Ending during initialisation must still leave the owner usable, or the program would be stuck
  // behind a disabled window.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(platform::dialog_failures().empty());
  DestroyWindow(owner);
}

TEST_F(DialogTest, ModalLoopDisablesTheOwnerUntilTheDialogEnds) {
  HWND owner = make_owner();
  BOOL owner_enabled_inside = TRUE;
  DialogResponder r;
  r.template_id = kTestDialog;
  // Posted rather than sent, so the probe message is handled by the running modal loop, where the
  // owner's disabled state is to be measured.
  r.on_open = [&](HWND dlg) { PostMessageA(dlg, WM_USER + 9, 0, 0); };
  r.steps = {{DialogStep::Kind::Click, kPlain}};
  platform::add_dialog_responder(r);
  // Probe::proc ends the dialog itself, so the recording procedure it forwards to must not call
  // EndDialog as well.
  g_seen.end_on_command = false;
  struct Probe {
    // Reports through a pointer: the address of owner_enabled_inside arrives as the init
    // parameter, is kept in DWLP_USER and is written through when the posted message comes. For a
    // popup dialog GetParent gives the owner.
    static INT_PTR CALLBACK proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
      if (msg == WM_USER + 9) {
        *reinterpret_cast<BOOL*>(GetWindowLongPtrA(dlg, DWLP_USER)) = IsWindowEnabled(GetParent(dlg));
        return TRUE;
      }
      if (msg == WM_INITDIALOG) SetWindowLongPtrA(dlg, DWLP_USER, lp);
      if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) EndDialog(dlg, LOWORD(wp));
      // Forwarding lets g_seen record WM_SHOWWINDOW, which the test checks at the end.
      return recording_proc(dlg, msg, wp, lp);
    }
  };
  INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), owner, Probe::proc,
                                   reinterpret_cast<LPARAM>(&owner_enabled_inside));
  EXPECT_EQ(result, kPlain);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(g_seen.shown);
  DestroyWindow(owner);
}

// The dialog keys, pressed at the control that has the focus.
struct KeyCase {
  const char* name;
  int focus;  // control id that has the focus first
  std::vector<int> keys;
  int set_def_id;  // DM_SETDEFID before the keys (0: none)
  // The id of the first command the keys cause, since recording_proc ends the dialog with it.
  int expected;
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, GiveTheExpectedCommand) {
  const KeyCase& c = GetParam();
  DialogResponder r;
  r.template_id = kTestDialog;
  r.on_open = [&](HWND dlg) {
    // A TRUE lParam makes WM_NEXTDLGCTL take wParam as the handle of the control to focus; with
    // FALSE it would mean next or previous.
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, c.focus)), TRUE);
    if (c.set_def_id) SendMessageA(dlg, DM_SETDEFID, static_cast<WPARAM>(c.set_def_id), 0);
  };
  // The steps run in list order after on_open has placed the focus, so each key acts on the
  // control that the one before it left focused.
  for (int vk : c.keys) r.steps.push_back({DialogStep::Kind::Key, vk});
  platform::add_dialog_responder(r);
  EXPECT_EQ(run(), c.expected);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

// Enter presses the focused push button, but from an edit or a check box it gives the default id,
// which is OK unless DM_SETDEFID changed it. In TabWrapsRound the focus starts on Cancel, the
// first Tab wraps to the edit, the second reaches the plain button, and Enter returns 1002. The
// case names become test names, so they keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    ::testing::Values(KeyCase{"EnterInEditGivesOk", kEdit, {VK_RETURN}, 0, IDOK},
                      KeyCase{"EnterOnPlainButtonGivesIt", kPlain, {VK_RETURN}, 0, kPlain},
                      KeyCase{"EnterOnCheckBoxGivesOk", kCheck, {VK_RETURN}, 0, IDOK},
                      KeyCase{"EnterGivesTheDefaultId", kEdit, {VK_RETURN}, kPlain, kPlain},
                      KeyCase{"EscapeGivesCancel", kEdit, {VK_ESCAPE}, 0, IDCANCEL},
                      KeyCase{"SpacePressesTheFocusedButton", kPlain, {VK_SPACE}, 0, kPlain},
                      KeyCase{"TabWalksToTheNextTabStop", kEdit, {VK_TAB, VK_SPACE}, 0, kPlain},
                      KeyCase{"TabWrapsRound", IDCANCEL, {VK_TAB, VK_TAB, VK_RETURN}, 0, kPlain}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST_F(DialogTest, ShiftTabFromScriptedInputWalksBack) {
  DialogResponder r;
  r.template_id = kTestDialog;
  r.on_open = [](HWND dlg) { SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDOK)), TRUE); };
  // From OK, Shift+Tab reaches the check box; Space, pressed by the
  // responder once the input is taken, toggles it and reports it.
  r.steps = {{DialogStep::Kind::Key, VK_SPACE}};
  // Shift stays down while Tab is pressed, and both wait in the backend until the dialog's loop
  // reads them.
  backend_->key_down(VK_SHIFT);
  backend_->key_press(VK_TAB);
  platform::add_dialog_responder(r);
  EXPECT_EQ(run(), kCheck);
  // Released only after the dialog is over; the loop below then drains the message this leaves, so
  // that the queue ends empty.
  backend_->key_up(VK_SHIFT);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

TEST_F(DialogTest, CloseBoxAndWmCloseGiveCancel) {
  // The casts give both list elements one type, which the braced list needs for its element type
  // to be deduced.
  for (UINT msg : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_SYSCOMMAND)}) {
    g_seen = Seen{};
    DialogResponder r;
    r.template_id = kTestDialog;
    // WM_SYSCOMMAND needs SC_CLOSE in wParam to mean the close box, while WM_CLOSE takes no
    // parameters. Either way the dialog procedure receives an IDCANCEL command and ends the dialog
    // with it.
    r.on_open = [msg](HWND dlg) { PostMessageA(dlg, msg, msg == WM_SYSCOMMAND ? SC_CLOSE : 0, 0); };
    platform::add_dialog_responder(r);
    EXPECT_EQ(run(), IDCANCEL) << msg;
  }
}

TEST_F(DialogTest, QuitRequestEndsTheLoopAndStaysForTheOuterOne) {
  DialogResponder r;
  r.template_id = kTestDialog;
  r.on_open = [](HWND) { PostQuitMessage(3); };
  platform::add_dialog_responder(r);
  // The quit request ends the dialog without an EndDialog call, so there is no result to return
  // and the call gives 0.
  EXPECT_EQ(run(), 0);
  MSG m{};
  // WM_QUIT has to be in the queue again after the modal loop took it, with its exit code intact,
  // or the program's main loop would never learn of the request.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(DialogTest, DialogWithoutResponderFailsNamingItsTemplate) {
  // Captured both to keep the expected report out of the test output and to check its text below.
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), -1);
  std::string err = testing::internal::GetCapturedStderr();
  // An assertion rather than an expectation, because the next lines index element 0.
  ASSERT_EQ(platform::dialog_failures().size(), 1u);
  EXPECT_EQ(platform::dialog_failures()[0].template_id, kTestDialog);
  EXPECT_NE(platform::dialog_failures()[0].message.find("9001"), std::string::npos);
  EXPECT_NE(err.find("dialog 9001"), std::string::npos);
}

TEST_F(DialogTest, DialogThatNothingEndsFailsInsteadOfHanging) {
  // A responder that only looks at the dialog leaves nothing to end it.
  DialogResponder r;
  r.template_id = kTestDialog;
  r.on_open = [](HWND) {};
  platform::add_dialog_responder(r);
  testing::internal::CaptureStderr();
  // With no input, timer or step left, the loop gives up and returns -1, the same result as for a
  // dialog that has no responder.
  EXPECT_EQ(run(), -1);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(platform::dialog_failures().size(), 1u);
  EXPECT_NE(platform::dialog_failures()[0].message.find("still open"), std::string::npos);
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
  testing::internal::CaptureStderr();
  // No template has id 8999, so the modal call gives -1 and the modeless one below gives a null
  // handle.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(8999), nullptr, recording_proc, 0), -1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(8999), nullptr, recording_proc, 0), nullptr);
}

// A dialog inside a dialog: the owner's timer goes on ticking in the inner
// loop, and each level disables its own owner.
struct Nested {
  int main_ticks = 0;
  // Holds two things in turn: the owner's tick count when the inner dialog opens, then the number
  // of ticks since. With 3 ticks at the start and 23 at the end it finishes as 20.
  int main_ticks_in_inner = 0;
  // This and the next flag start as true, so the test fails if the inner dialog never measured
  // them.
  bool outer_enabled_in_inner = true;
  bool main_enabled_in_inner = true;
  INT_PTR inner_result = 0;
  HWND main = nullptr;
};
Nested g_nested;

LRESULT CALLBACK ticking_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == 5) {
    ++g_nested.main_ticks;
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Lets its own timer tick four times, then takes the measurements and ends with 77. The counter is
// static, so WM_INITDIALOG sets it back to zero for a dialog opened later.
INT_PTR CALLBACK inner_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  static int ticks = 0;
  if (msg == WM_INITDIALOG) {
    ticks = 0;
    g_nested.main_ticks_in_inner = g_nested.main_ticks;
    SetTimer(dlg, 1, 50, nullptr);
    return TRUE;
  }
  // The order of the conditions matters: ticks goes up only for this dialog's own timer messages.
  if (msg == WM_TIMER && wp == 1 && ++ticks == 4) {
    // Measured before EndDialog, because ending the dialog enables its owner again.
    g_nested.outer_enabled_in_inner = IsWindowEnabled(GetParent(dlg)) != 0;
    g_nested.main_enabled_in_inner = IsWindowEnabled(g_nested.main) != 0;
    g_nested.main_ticks_in_inner = g_nested.main_ticks - g_nested.main_ticks_in_inner;
    KillTimer(dlg, 1);
    EndDialog(dlg, 77);
    return TRUE;
  }
  return FALSE;
}

// Opens the inner dialog from inside its own command handler. That call blocks until the inner
// dialog has ended, so the outer one ends only after inner_result is stored.
INT_PTR CALLBACK outer_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wp) == kPlain) {
    g_nested.inner_result = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kInnerDialog), dlg, inner_proc, 0);
    EndDialog(dlg, 5);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, NestedModalKeepsTheOwnersTimerRunning) {
  // Reset before the window exists, since ticking_proc counts into this object.
  g_nested = Nested{};
  g_nested.main = make_owner(ticking_proc, "DlgTestTicking");
  // Timer id 5 is the one ticking_proc counts; other timers would go to DefWindowProcA.
  SetTimer(g_nested.main, 5, 10, nullptr);
  platform::add_dialog_responder(platform::respond_click(kTestDialog, kPlain));
  // Has no steps, but it must be queued: a dialog that opens without a responder is recorded as a
  // failure and returns -1.
  DialogResponder inner;  // answered by its own timer
  inner.template_id = kInnerDialog;
  platform::add_dialog_responder(inner);

  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), g_nested.main, outer_proc, 0), 5);
  EXPECT_EQ(g_nested.inner_result, 77);
  // Four inner ticks of 50 ms span about 200 ms, room for some 20 owner ticks of 10 ms. The low
  // bound of 5 leaves slack for timer messages that are merged or late.
  EXPECT_GE(g_nested.main_ticks_in_inner, 5);
  EXPECT_FALSE(g_nested.outer_enabled_in_inner);
  EXPECT_FALSE(g_nested.main_enabled_in_inner);
  // Both levels have ended by now, so the main window has to be enabled again.
  EXPECT_TRUE(IsWindowEnabled(g_nested.main));
  EXPECT_TRUE(platform::dialog_failures().empty());
  KillTimer(g_nested.main, 5);
  DestroyWindow(g_nested.main);
}

// A menu window whose paint puts the focus back on a control of its own (as
// a menu that keeps the focus off its buttons does): its button asks a
// question, and on yes opens the next dialog. The owner is uncovered and
// repainted while the next dialog is open and has disabled it.
struct AfterQuestion {
  // The child control that the menu's paint handler gives the focus back to.
  HWND sink = nullptr;
  INT_PTR question = 0;
  INT_PTR next = 0;
  bool next_active = false;
  bool next_has_focus = false;
  // Proves that the disturbance happened: the owner was painted, and so asked for the focus, while
  // a dialog had it disabled.
  bool painted_while_disabled = false;
  // Ends the test's own message loop once the button's handler has run through.
  bool done = false;
};
AfterQuestion g_after;
constexpr int kMenuButton = 1101;
constexpr RECT kMenuButtonRect{100, 100, 220, 130};

LRESULT CALLBACK refocusing_menu_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The BeginPaint and EndPaint pair validates the window; without it WM_PAINT would keep
      // coming back.
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      if (!IsWindowEnabled(h)) g_after.painted_while_disabled = true;
      // Asks for the focus without looking at whether the window is enabled. That request, made
      // behind an open dialog, is what the dialog must withstand.
      if (GetFocus() != g_after.sink) SetFocus(g_after.sink);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wp) != kMenuButton) break;
      // Both dialogs run inside this one handler, so the second opens as soon as the first has
      // given the focus back. Any answer but OK skips the second.
      g_after.question = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), h, recording_proc, 0);
      if (g_after.question == IDOK)
        g_after.next = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), h, recording_proc, 0);
      g_after.done = true;
      return 0;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// The question is answered with a click on OK or with Enter.
class DialogAfterQuestion : public DialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DialogAfterQuestion, OpensActiveWithTheFocusWhileTheOwnerRepaints) {
  const bool answer_by_click = GetParam();
  g_after = AfterQuestion{};
  HWND menu = make_owner(refocusing_menu_proc, "DlgTestRefocusingMenu");
  // Created before the first paint, because the paint handler passes this handle to SetFocus.
  g_after.sink = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, menu, nullptr, nullptr, nullptr);
  const RECT& b = kMenuButtonRect;
  CreateWindowExA(0, "Button", "menu", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, b.left, b.top, b.right - b.left,
                  b.bottom - b.top, menu, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMenuButton)), nullptr, nullptr);
  // Paints at once, so the sink has already been given the focus before the button is clicked.
  UpdateWindow(menu);

  DialogResponder question;
  question.template_id = kTestDialog;
  // Uses real backend input instead of scripted steps, so the answer takes the same path as a
  // user's. It has to wait for on_shown, since a click needs a visible button under it.
  question.on_shown = [&](HWND dlg) {
    if (!answer_by_click) {
      backend_->key_press(VK_RETURN);
      return;
    }
    RECT r;
    GetWindowRect(GetDlgItem(dlg, IDOK), &r);
    // GetWindowRect gives screen coordinates, as the backend's click takes, and the midpoint lies
    // well inside the button.
    backend_->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  DialogResponder next;
  next.template_id = kTestDialog;
  next.on_shown = [&](HWND dlg) {
    // Sampled as the dialog appears, before the injected Enter can end it.
    g_after.next_active = GetActiveWindow() == dlg;
    g_after.next_has_focus = IsChild(dlg, GetFocus()) != 0;
    // The dialog's own keys: Enter is its OK.
    backend_->key_press(VK_RETURN);
  };
  // Both responders name the same template, so the order of queuing decides: the first answers the
  // question, the second the dialog after it.
  platform::add_dialog_responder(question);
  platform::add_dialog_responder(next);

  // The menu's button, clicked: it keeps the capture until the button-up,
  // whose handling runs both dialogs.
  backend_->click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  MSG m;
  // The comparison with zero also leaves the loop on WM_QUIT, which returns 0, and on an error,
  // which returns -1.
  while (!g_after.done && GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  ASSERT_TRUE(g_after.done);
  EXPECT_EQ(g_after.question, IDOK);
  EXPECT_TRUE(g_after.next_active);
  EXPECT_TRUE(g_after.next_has_focus);
  EXPECT_EQ(g_after.next, IDOK);
  // The menu did ask for the focus behind the next dialog.
  EXPECT_TRUE(g_after.painted_while_disabled);
  EXPECT_TRUE(platform::dialog_failures().empty());
  DestroyWindow(menu);
}

INSTANTIATE_TEST_SUITE_P(Answer, DialogAfterQuestion, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Click" : "Enter"; });

TEST_F(DialogTest, ModelessDialogTakesKeysThroughIsDialogMessage) {
  // Carries WS_VISIBLE, unlike the modal test template: CreateDialogParamA shows a dialog only if
  // its style asks for it.
  static const platform::DialogTemplate modeless = platform::dialog_template(
      9003, "モードレス", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 120, nullptr, 0, kItems);
  platform::register_dialog_template(modeless);
  // The dialog must outlive two commands, and a modeless dialog is closed with DestroyWindow, not
  // EndDialog.
  g_seen.end_on_command = false;
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(9003), nullptr, recording_proc, 7);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(g_seen.init_param, 7);
  // The procedure returned TRUE from WM_INITDIALOG, which lets the dialog manager focus the first
  // tab stop; the label before the edit has no WS_TABSTOP.
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kEdit));

  // Empties the queue as a program's main loop would. A message that IsDialogMessageA has taken
  // must not be dispatched again, or the key would act twice.
  auto pump = [&] {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageA(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
  };
  backend_->key_press(VK_TAB);
  pump();
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kPlain));
  backend_->key_press(VK_RETURN);
  pump();
  backend_->key_press(VK_ESCAPE);
  pump();
  // Tab only moves the focus and adds nothing. Enter on the plain button gives 1002 and Escape
  // gives IDCANCEL, in that order.
  EXPECT_EQ(g_seen.commands, (std::vector<int>{kPlain, IDCANCEL}));
  // A message for another window is not the dialog's.
  MSG other{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageA(dlg, &other));
  DestroyWindow(dlg);
  platform::unregister_dialog_template(9003);
}

// What DefDlgProcA answers for a message the dialog procedure handled.
struct ResultProbe {
  static INT_PTR CALLBACK proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
      case WM_INITDIALOG: return TRUE;
      // The way to return a value: store it in the result slot and return TRUE, and SendMessageA
      // gives 1234.
      case WM_USER + 1: SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1234); return TRUE;
      // Returning FALSE marks the message as not handled, so the stored 99 is ignored and the
      // sender gets the default answer, 0.
      case WM_USER + 2: SetWindowLongPtrA(dlg, DWL_MSGRESULT, 99); return FALSE;
      // One of the few messages whose answer is the procedure's own return value, without the
      // result slot.
      case WM_CTLCOLORDLG: return 0x55;
      case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED) EndDialog(dlg, 0);  // not the edit's notifications
        return TRUE;
      default: return FALSE;
    }
  }
};

TEST_F(DialogTest, MessageResultWordAndDirectAnswers) {
  LRESULT user1 = 0, user2 = 0, ctl = 0, font = 0;
  DialogResponder r = platform::respond_end(kTestDialog, 0);
  // The messages are sent from here because the window exists only while the modal call runs;
  // respond_end closes it straight afterwards.
  r.on_open = [&](HWND dlg) {
    user1 = SendMessageA(dlg, WM_USER + 1, 0, 0);
    user2 = SendMessageA(dlg, WM_USER + 2, 0, 0);  // not handled: default answer
    ctl = SendMessageA(dlg, WM_CTLCOLORDLG, 0, 0);
    SendMessageA(dlg, WM_SETFONT, 0x777, FALSE);
    font = SendMessageA(dlg, WM_GETFONT, 0, 0);
  };
  platform::add_dialog_responder(r);
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), nullptr, ResultProbe::proc, 0);
  EXPECT_EQ(user1, 1234);
  EXPECT_EQ(user2, 0);
  EXPECT_EQ(ctl, 0x55);
  // WM_GETFONT gives back the very value set by WM_SETFONT; it is only stored here, so it need not
  // be a real font handle.
  EXPECT_EQ(font, 0x777);
}

TEST_F(DialogTest, TemplateFontGoesToTheDialogAndItsControls) {
  static const platform::DialogTemplate with_font = platform::dialog_template(
      9004, "フォント", WS_POPUP | DS_SETFONT, 0, 0, 200, 120, "ＭＳ ゴシック", 16, kItems);
  platform::register_dialog_template(with_font);
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(9004), nullptr, recording_proc, 0);
  ASSERT_NE(dlg, nullptr);
  LRESULT font = SendMessageA(dlg, WM_GETFONT, 0, 0);
  EXPECT_NE(font, 0);
  // Shows that the controls share the dialog's font handle rather than each getting one of its
  // own.
  for (int id : {kEdit, kPlain, IDOK}) EXPECT_EQ(SendDlgItemMessageA(dlg, id, WM_GETFONT, 0, 0), font) << id;
  // A font given later changes the dialog's own font only.
  SendMessageA(dlg, WM_SETFONT, 0x999, FALSE);
  EXPECT_EQ(SendMessageA(dlg, WM_GETFONT, 0, 0), 0x999);
  EXPECT_EQ(SendDlgItemMessageA(dlg, kEdit, WM_GETFONT, 0, 0), font);
  DestroyWindow(dlg);
  platform::unregister_dialog_template(9004);
}

TEST_F(DialogTest, ItemHelpers) {
  // Without WS_VISIBLE in the template this dialog stays hidden, which the item functions do not
  // mind. It never runs a modal loop, so no responder is needed.
  HWND dlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), nullptr, recording_proc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, kPlain)), kPlain);
  EXPECT_EQ(GetDlgItem(dlg, 4242), nullptr);

  struct IntCase {
    const char* text;
    BOOL is_signed;
    bool ok;
    UINT value;
  };
  // Blanks around a number are accepted, but trailing letters, empty text and a minus sign in
  // unsigned mode are not. The limits are exact: 4294967295 is the largest unsigned value and one
  // more fails, while 2147483648 is one past the largest signed value. A failure gives 0.
  const IntCase cases[] = {
      {"123", FALSE, true, 123},       {" 42 ", FALSE, true, 42},        {"-5", TRUE, true, static_cast<UINT>(-5)},
      {"-5", FALSE, false, 0},         {"12a", FALSE, false, 0},         {"", FALSE, false, 0},
      {"4294967295", FALSE, true, 0xFFFFFFFFu}, {"4294967296", FALSE, false, 0}, {"2147483648", TRUE, false, 0},
  };
  for (const auto& c : cases) {
    SetDlgItemTextA(dlg, kEdit, c.text);
    // Starts as neither TRUE nor FALSE; if the call left it alone, it would count as success and
    // the failing cases would show it.
    BOOL ok = -1;
    UINT v = GetDlgItemInt(dlg, kEdit, &ok, c.is_signed);
    EXPECT_EQ(ok != 0, c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  SetDlgItemInt(dlg, kEdit, static_cast<UINT>(-12), TRUE);
  char buf[16];
  // The returned length leaves out the terminating null, so "-12" counts as 3.
  EXPECT_EQ(GetDlgItemTextA(dlg, kEdit, buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "-12");

  EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), static_cast<UINT>(BST_UNCHECKED));
  CheckDlgButton(dlg, kCheck, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), static_cast<UINT>(BST_CHECKED));

  // Tab order: the template's order of WS_TABSTOP controls, wrapping round.
  EXPECT_EQ(GetNextDlgTabItem(dlg, nullptr, FALSE), GetDlgItem(dlg, kEdit));
  EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, IDCANCEL), FALSE), GetDlgItem(dlg, kEdit));
  EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, kEdit), TRUE), GetDlgItem(dlg, IDCANCEL));
  // A disabled control is passed over, so the step forward from the edit now lands on the check
  // box.
  EnableWindow(GetDlgItem(dlg, kPlain), FALSE);
  EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, kEdit), FALSE), GetDlgItem(dlg, kCheck));
  DestroyWindow(dlg);
}

// ---- message boxes ----------------------------------------------------------

TEST_F(DialogTest, MessageBoxesAreDrawnDialogsAnsweredByResponders) {
  HWND seen_yes = nullptr;
  DialogResponder r;
  // A message box has no template id to match, so the responder finds it by its caption.
  r.caption = "質問";
  r.on_open = [&](HWND box) { seen_yes = GetDlgItem(box, IDYES); };
  r.steps = {{DialogStep::Kind::Click, IDNO}};
  platform::add_dialog_responder(r);
  // The click on No comes back as the return value, as it would from a user.
  EXPECT_EQ(MessageBoxA(nullptr, "続けますか", "質問", MB_YESNO), IDNO);
  EXPECT_NE(seen_yes, nullptr);
  platform::add_dialog_responder(platform::respond_box("ERROR", IDOK));
  EXPECT_EQ(MessageBoxA(nullptr, "x", "ERROR", MB_OK), IDOK);
  ASSERT_EQ(platform::message_box_log().size(), 2u);
  // The log keeps the boxes in the order they were opened, answered or not.
  EXPECT_EQ(platform::message_box_log()[0].text, "続けますか");
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(DialogTest, MessageBoxIsDrawnOnTheScreen) {
  int text_pixels = 0;
  std::uint16_t face = 0, corner = 0, background = 0;
  bool visible = false;
  DialogResponder r;
  r.caption = "報告";
  // The pixels are read in on_shown, because in on_open nothing has been drawn yet.
  r.on_shown = [&](HWND box) {
    visible = IsWindowVisible(box) != 0;
    const platform::Surface16& scr = platform::screen();
    RECT t, b;
    // The box's text is a label with id -1, which GetDlgItem finds like any other id.
    GetWindowRect(GetDlgItem(box, -1), &t);
    GetWindowRect(GetDlgItem(box, IDOK), &b);
    // Black text on the face colour of the box.
    for (LONG y = t.top; y < t.bottom; ++y)
      for (LONG x = t.left; x < t.right; ++x)
        if (scr.row(y)[x] == 0) ++text_pixels;
    // Two rows below the text, where only the box's own background shows.
    background = scr.row(t.bottom + 2)[t.left];
    // Near the button's left end at half height, away from both its border and its centred
    // caption.
    face = scr.row((b.top + b.bottom) / 2)[b.left + 6];
    // The last pixel inside the button's rectangle, part of its edge; it must differ from the face
    // for the button to stand out.
    corner = scr.row(b.bottom - 1)[b.right - 1];
  };
  r.steps = {{DialogStep::Kind::Click, IDOK}};
  platform::add_dialog_responder(r);
  EXPECT_EQ(MessageBoxA(nullptr, "艦隊が入港しました", "報告", MB_OK), IDOK);
  EXPECT_TRUE(visible);
  // A low bound that any readable text passes; the exact count depends on the font.
  EXPECT_GT(text_pixels, 20);
  EXPECT_EQ(face, background);
  EXPECT_NE(face, 0);
  EXPECT_NE(face, 0xFFFF);
  EXPECT_NE(corner, face);
}

// A box is as high as all of its lines, measured in the font its text is
// drawn in: each line shows ink above the buttons, and none is cut.
TEST_F(DialogTest, MessageBoxShowsEveryLine) {
  struct Case {
    const char* text;
    int lines;  // as drawn
  } cases[] = {
      {"DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません", 2},
      {"一行", 1},
      {"一\n二\n三", 3},
      // Wider than the widest box: broken into two lines.
      {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ０１２３４５６７８９ＡＢＣＤＥＦ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> ink(static_cast<std::size_t>(c.lines), 0);
    RECT t{}, b{}, box_rc{};
    DialogResponder r;
    r.caption = "行";
    r.on_shown = [&](HWND box) {
      const platform::Surface16& scr = platform::screen();
      GetWindowRect(box, &box_rc);
      GetWindowRect(GetDlgItem(box, -1), &t);
      GetWindowRect(GetDlgItem(box, IDOK), &b);
      // The scan also stops at the button's top, so that its black caption cannot pass for a
      // missing last line.
      for (int i = 0; i < c.lines; ++i)
        for (LONG y = t.top + 16 * i; y < t.top + 16 * (i + 1) && y < b.top; ++y)
          for (LONG x = t.left; x < t.right; ++x)
            if (scr.row(y)[x] == 0) ++ink[static_cast<std::size_t>(i)];
    };
    r.steps = {{DialogStep::Kind::Click, IDOK}};
    platform::add_dialog_responder(r);
    EXPECT_EQ(MessageBoxA(nullptr, c.text, "行", MB_OK), IDOK);
    // Two lines need a label at least 32 pixels high; a shorter one would cut the second.
    EXPECT_GE(t.bottom - t.top, 16 * c.lines);
    EXPECT_LE(t.bottom, b.top) << "the text ends above the button";
    EXPECT_LE(b.bottom, box_rc.bottom);
    for (int i = 0; i < c.lines; ++i) EXPECT_GT(ink[static_cast<std::size_t>(i)], 10) << "line " << i;
  }
}

TEST_F(DialogTest, MessageBoxKeys) {
  struct BoxCase {
    UINT type;
    std::vector<int> keys;
    int expected;
  };
  const BoxCase cases[] = {
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {MB_YESNO, {VK_RETURN}, IDYES},
      {MB_YESNO, {VK_ESCAPE, VK_TAB, VK_RETURN}, IDNO},  // Escape does nothing in a yes/no box
  };
  for (const auto& c : cases) {
    // The template id is 0 because the caption set on the next line picks out the box. In the last
    // case Escape leaves the box open, Tab moves from Yes to No, and Enter gives IDNO.
    platform::DialogResponder r = platform::respond_keys(0, c.keys);
    r.caption = "キー";
    platform::add_dialog_responder(r);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "キー", c.type), c.expected) << c.type;
  }
}

TEST_F(DialogTest, UnansweredMessageBoxTakesItsDefaultUnlessStrict) {
  // With no responder queued, a box that is not strict answers with its default button, here Yes,
  // and records no failure.
  EXPECT_EQ(MessageBoxA(nullptr, "a", "A", MB_YESNO), IDYES);
  EXPECT_TRUE(platform::dialog_failures().empty());
  platform::set_strict_message_boxes(true);
  testing::internal::CaptureStderr();
  // In strict mode the same situation is a failure and gives IDCANCEL, even though a yes/no box
  // has no such button.
  EXPECT_EQ(MessageBoxA(nullptr, "b", "B", MB_YESNO), IDCANCEL);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(platform::dialog_failures().size(), 1u);
  EXPECT_EQ(platform::dialog_failures()[0].caption, "B");
  EXPECT_NE(err.find("message box"), std::string::npos);
  // Both boxes are logged, whether or not strict mode turned them down.
  EXPECT_EQ(platform::message_box_log().size(), 2u);
}

}  // namespace

namespace {

// A dialog whose 33 ms timer ticks for `ticks` ticks and then ends it; with
// `present` each tick blits a frame to a DirectDraw primary surface, as the
// tactical battle's game clock does.
struct ClockDialog {
  // The number of ticks still to come; the test sets it before the dialog opens, and the procedure
  // ends the dialog when it reaches zero.
  static inline int left = 0;
  static inline bool present = false;
  static inline IDirectDraw7* dd = nullptr;
  static inline IDirectDrawSurface7* primary = nullptr;
  static inline IDirectDrawSurface7* frame = nullptr;
  static INT_PTR CALLBACK proc(HWND dlg, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
      SetTimer(dlg, 7, 33, nullptr);
      return TRUE;
    }
    if (msg != WM_TIMER) return FALSE;
    // The blit to the primary surface is what counts as a sign of life; the ticks alone do not.
    if (present) primary->BltFast(0, 0, frame, nullptr, DDBLTFAST_WAIT);
    if (--left <= 0) EndDialog(dlg, 5);
    return TRUE;
  }
};

}  // namespace

TEST_F(DialogTest, AGameClockThatPresentsFramesKeepsAnUnattendedDialogAlive) {
  void* p = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr), DD_OK);
  ClockDialog::dd = static_cast<IDirectDraw7*>(p);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  ASSERT_EQ(ClockDialog::dd->CreateSurface(&d, &ClockDialog::primary, nullptr), DD_OK);
  // The description is reused: a primary surface takes its size from the display, but an offscreen
  // one needs width and height flagged and filled in.
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.dwWidth = d.dwHeight = 8;
  ASSERT_EQ(ClockDialog::dd->CreateSurface(&d, &ClockDialog::frame, nullptr), DD_OK);
  // Three virtual minutes of ticks, far past the idle limit.
  struct Case {
    bool present;
    INT_PTR result;
  };
  // The same clock runs twice. With frames presented it reaches its own end and gives 5; without
  // them the dialog counts as idle, is given up with -1 and leaves one failure.
  for (const Case c : {Case{true, 5}, Case{false, -1}}) {
    // Cleared on each round so that the count at the end belongs to this round alone.
    platform::dialog_failures_clear();
    DialogResponder r;
    r.template_id = kTestDialog;
    r.on_open = [](HWND) {};
    platform::add_dialog_responder(r);
    // Gives 5454 ticks of 33 ms, 179982 ms in all. Set again on each round because the procedure
    // counts it down.
    ClockDialog::left = 180000 / 33;
    ClockDialog::present = c.present;
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), nullptr, ClockDialog::proc, 0), c.result);
    testing::internal::GetCapturedStderr();
    // A timer that only ticks is still a dialog left waiting.
    EXPECT_EQ(platform::dialog_failures().size(), c.present ? 0u : 1u);
  }
  // The surfaces are released before the DirectDraw object that created them.
  ClockDialog::frame->Release();
  ClockDialog::primary->Release();
  ClockDialog::dd->Release();
}
