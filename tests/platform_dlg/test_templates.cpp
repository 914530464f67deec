// The template registry and the invariants every template of the program
// keeps.

#include <set>

#include "dlg_fixture.h"
#include "resource_ids.h"

namespace {

// Checks the dialog template registry: how a template is looked up, and what holds for the
// registered templates as a group. The lookup tests use fixed ids, while the last test walks the
// whole registry, so it covers a newly registered template without being changed. The tests need
// neither a window nor the headless backend.
TEST(DialogTemplates, FoundByIntegerResourceNameOrHashForm) {
  const platform::DialogTemplate* t = platform::find_dialog_template(MAKEINTRESOURCEA(IDD_WIN_MSG));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->id, IDD_WIN_MSG);
  EXPECT_STREQ(t->caption, "メッセージ確認");
  EXPECT_EQ(platform::find_dialog_template("#101"), t);
  EXPECT_EQ(platform::find_dialog_template("#"), nullptr);
  EXPECT_EQ(platform::find_dialog_template("IDD_WIN_MSG"), nullptr);
  // The cast picks the string overload, since a plain nullptr does not say which kind of name is
  // meant.
  EXPECT_EQ(platform::find_dialog_template(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(platform::find_dialog_template(MAKEINTRESOURCEA(4321)), nullptr);
}

TEST(DialogTemplates, EveryProgramTemplateHasItsOwnId) {
  EXPECT_EQ(platform::dialog_template_clashes(), std::vector<int>{});
}

TEST(DialogTemplates, CommonDialogsCarryTheirControls) {
  struct Case {
    int dialog;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {IDD_WIN_MSG, {IDC_MSG_OK}},
      {IDD_UNION, {IDC_UNION_YES, IDC_UNION_NO}},
      {IDD_MOJIINP, {IDOK, IDCANCEL, IDC_MOJI_EDIT}},
      {INPUT_NUM, {IDOK, IDCANCEL, IDC_NUM_TRACK, 1100, 1109, 1201, 1206, 1211, 1216, IDC_NUM_CLEAR, IDC_NUM_MAX}},
      {IDD_BAT06, {}},
  };
  for (const auto& c : cases) {
    const platform::DialogTemplate* t = platform::find_dialog_template(c.dialog);
    // Stops the test here, because the loop below reads through the pointer.
    ASSERT_NE(t, nullptr) << c.dialog;
    std::set<int> ids;
    for (std::size_t i = 0; i < t->item_count; ++i) ids.insert(t->items[i].id);
    for (int id : c.controls) EXPECT_TRUE(ids.count(id)) << c.dialog << " lacks " << id;
  }
}

// Every template of the program: control ids unique, controls inside their
// dialog, every class one the dialog manager can make.
TEST(DialogTemplates, EveryTemplateKeepsTheInvariants) {
  const std::set<std::string> classes = {"Button", "Static", "Edit", "ListBox", "ComboBox", "ScrollBar", "msctls_trackbar32"};
  auto all = platform::dialog_templates();
  // Keeps the test from passing on an empty registry, where the loop would check nothing.
  EXPECT_GE(all.size(), 5u);
  for (const platform::DialogTemplate* t : all) {
    std::set<int> ids;
    for (std::size_t i = 0; i < t->item_count; ++i) {
      const auto& it = t->items[i];
      // Several labels may share -1, the id for controls that are never looked up.
      if (it.id != -1) {
        EXPECT_TRUE(ids.insert(it.id).second) << t->id << ": id " << it.id << " twice";
      }
      EXPECT_TRUE(classes.count(it.class_name)) << t->id << ": class " << it.class_name;
      EXPECT_GE(it.x, 0) << t->id << "/" << it.id;
      EXPECT_GE(it.y, 0) << t->id << "/" << it.id;
      // A control may touch the right edge but not cross it: x 80 with width 60 needs a dialog at
      // least 140 wide.
      EXPECT_LE(it.x + it.cx, t->cx) << t->id << "/" << it.id;
      EXPECT_LE(it.y + it.cy, t->cy) << t->id << "/" << it.id;
    }
  }
}

}  // namespace
