// The name input: the proposed name selected in the edit field, an empty
// name refused with the message, the byte limit with double-byte input,
// cancel, and the edit field's size from the font.

#include <cstring>
#include <string>

#include "dlg_test_fixture.h"
#include "name_input.h"

namespace {

using dlgtest::CommonDialogTest;

class MojiInpTest : public CommonDialogTest {};

TEST_F(MojiInpTest, EmptyNameIsRefusedAndTheDialogStays) {
  std::vector<std::string> told;
  platform::DialogResponder ok;
  ok.template_id = IDD_WIN_MSG;
  ok.on_open = [&](HWND h) { told.push_back(common_dialog_text(h)); };
  ok.end_with = 1;
  platform::add_dialog_responder(ok);
  platform::DialogResponder r;
  r.template_id = IDD_MOJIINP;
  int tries = 0;
  r.on_shown = [&](HWND h) {
    SetDlgItemTextA(h, IDC_MOJI_EDIT, "");
    SendMessageA(h, WM_COMMAND, IDOK, 0);
    tries += IsWindow(h) ? 1 : 0;  // still open after the refusal
    SetDlgItemTextA(h, IDC_MOJI_EDIT, "第一艦隊");
    SendMessageA(h, WM_COMMAND, IDOK, 0);
  };
  platform::add_dialog_responder(r);
  char buffer[17] = "第二艦隊";
  EXPECT_EQ(WindowMojiInp(nullptr, buffer, 20, 16), 1);
  EXPECT_EQ(tries, 1);
  EXPECT_STREQ(buffer, "第一艦隊");
  EXPECT_EQ(told, std::vector<std::string>{"名前が設定されていません。"});
}

TEST_F(MojiInpTest, ProposalCancelAndByteLimit) {
  dlgfx::CommonDialogs dialogs;
  char buffer[17] = "第二艦隊";
  dialogs.name_answer(false);
  EXPECT_EQ(WindowMojiInp(nullptr, buffer, 20, 16), 0);
  EXPECT_STREQ(buffer, "第二艦隊");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "第二艦隊");
  EXPECT_EQ(dialogs.shown()[0].caption, "名前入力");

  // Nine double-byte characters are 18 bytes: the name keeps the eight
  // whole ones that fit in 16 and never half of the ninth.
  dialogs.name_answer(true, "一二三四五六七八九");
  EXPECT_EQ(WindowMojiInp(nullptr, buffer, 20, 16), 1);
  EXPECT_STREQ(buffer, "一二三四五六七八");
  // An odd limit with double-byte text still ends on a whole character.
  char small[8] = "";
  dialogs.name_answer(true, "艦隊あ");
  EXPECT_EQ(WindowMojiInp(nullptr, small, 20, 5), 1);
  EXPECT_STREQ(small, "艦隊");
}

TEST_F(MojiInpTest, TypedDoubleByteInputKeepsTheLimit) {
  platform::DialogResponder r;
  r.template_id = IDD_MOJIINP;
  RECT edit{};
  r.on_shown = [&](HWND h) {
    GetWindowRect(GetDlgItem(h, IDC_MOJI_EDIT), &edit);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&edit), 2);
    HWND e = GetDlgItem(h, IDC_MOJI_EDIT);
    SendMessageA(e, EM_SETSEL, 0, -1);
    // Ten double-byte characters typed into a field of 16 bytes.
    const char* text = "十一二三四五六七八九";
    for (std::size_t i = 0; text[i] && text[i + 1]; i += 2) {
      SendMessageA(e, WM_CHAR, static_cast<unsigned char>(text[i]), 1);
      SendMessageA(e, WM_CHAR, static_cast<unsigned char>(text[i + 1]), 1);
    }
    SendMessageA(h, WM_COMMAND, IDOK, 0);
  };
  platform::add_dialog_responder(r);
  char buffer[17] = "x";
  EXPECT_EQ(WindowMojiInp(nullptr, buffer, 20, 16), 1);
  EXPECT_LE(std::strlen(buffer), 16u);
  EXPECT_EQ(std::strlen(buffer) % 2, 0u) << "no half character";
  // The field: W x ((20 + 1) / 2 + 1) = 16 x 11 = 176 plus its frame, at
  // least 200; placed at (W, H) of the 16-pixel font.
  EXPECT_EQ(edit.right - edit.left, 200);
  EXPECT_EQ(edit.left, 16);
  EXPECT_EQ(edit.top, 16);
}

}  // namespace
