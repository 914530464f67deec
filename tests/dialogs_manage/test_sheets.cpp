// The data sheets: the description record and its file, the class and type
// lists, the formatting of figures, and both sheets on screen (pages,
// stepping at the ends and across the surface/submarine boundary, a sheet
// for a ship, a step whose description cannot be read).

#include <cstring>
#include <string>
#include <vector>

#include "dlg_aircraft_data.h"
#include "dlg_ship_data.h"
#include "manage_fixture.h"
#include "resource_ids.h"
#include "sheet_rules.h"

namespace {

using mgfx::cell;

// Calibres are in hundredths. The characters are 8 apart and the last always stands at 556: 1205
// gives 12 at 524, the point at 540, 0 at 548 and 5 at 556, while 1270 drops its final zero and
// starts one place later, at 532. Whole figures such as 4600 fill one five-character cell from
// 524.
TEST(SheetRules, CalibresDimensionsAndNations) {
  using Cells = std::vector<SHEET_CELL>;
  EXPECT_EQ(calibre_cells(4600), (Cells{{524, "   46"}}));
  EXPECT_EQ(calibre_cells(2000), (Cells{{524, "   20"}}));
  EXPECT_EQ(calibre_cells(1205), (Cells{{524, "12"}, {540, "."}, {548, "0"}, {556, "5"}}));
  EXPECT_EQ(calibre_cells(1270), (Cells{{532, "12"}, {548, "."}, {556, "7"}}));
  EXPECT_EQ(calibre_cells(750), (Cells{{532, " 7"}, {548, "."}, {556, "5"}}));
  struct Dim {
    int value;
    // Each text is five characters wide: 950 is padded in front, and 12345, which is 123.45, loses
    // its last digit to fit.
    const char* text;
  } dims[] = {{1234, "12.34"}, {950, " 9.50"}, {5, " 0.05"}, {12345, "123.4"}};
  for (const Dim& d : dims) EXPECT_EQ(dimension_text(d.value), d.text) << d.value;
  EXPECT_STREQ(sheet_nation_name(0), "日本");
  EXPECT_STREQ(sheet_nation_name(8), "アメリカ");
  EXPECT_STREQ(sheet_nation_name(9), "国籍不明");
  // Codes outside the table, past its end or negative, get the unknown name instead of an index
  // out of bounds.
  EXPECT_STREQ(sheet_nation_name(-1), "国籍不明");
  char line[52];
  // The line has no terminator, so the reader has to stop at 52 by itself; treating it as a C
  // string would run past the array.
  std::memset(line, 'a', sizeof line);
  EXPECT_EQ(doc_line(line), std::string(52, 'a'));  // a full line is shown whole, no more
}

// SetUp only names the description file. A test has to call write_docs before it opens an aircraft
// sheet, and types for the aircraft that stepping may reach.
class SheetTest : public mgfx::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    std::strcpy(scn_kept().ac_doc, "acdoc.dat");
  }
  // The description file: `records` records, record n named "機n".
  void write_docs(int records) {
    std::string bytes;
    for (int n = 0; n < records; ++n) {
      // Zeroed for each record, so the fields not set below are the same in all of them. The raw
      // bytes of the struct are the file format, 232 to a record.
      AC_DOC d{};
      std::snprintf(d.name, sizeof d.name, "機%d", n);
      d.picture = static_cast<i16>(n % 4);
      d.engine = static_cast<i16>(1000 + n);
      // Even records show hp and odd ones kg: type 80 reads record 80, and Allied type 1 reads
      // record 101.
      d.engine_unit = static_cast<u8>(n % 2);
      d.dim1 = 1234;
      d.calibre[0] = 2000;
      d.calibre[1] = 750;
      d.guns[0] = 2;
      d.nation = static_cast<i8>(n == 3 ? 9 : 0);
      // Record 3 alone has a nation code with no name, for the sheet that must show 国籍不明.
      bytes.append(reinterpret_cast<const char*>(&d), sizeof d);
    }
    prog_.write("acdoc.dat", bytes);
  }
  static void types(int side, int count) {
    for (int t = 0; t < count; ++t) {
      AC_TYPE& a = fx::ac_type(side, t, 2, t % 2);
      std::snprintf(a.name, sizeof a.name, "T%d", t);
      // The range tells the types apart on the equipment page: type 80 has 300 + 80 = 380.
      a.eqd[4].range = static_cast<i16>(300 + t);
    }
  }
};

TEST_F(SheetTest, DescriptionsAreReadByTypeAndSideAndAShortFileReadsNothing) {
  write_docs(200);
  AC_SHEET_PARAM p{};
  struct Case {
    int side, type;
    const char* name;
  } cases[] = {{0, 0, "機0"}, {0, 99, "機99"}, {1, 0, "機100"}, {1, 99, "機199"}};
  for (const Case& c : cases) {
    p.side = c.side;
    p.type = c.type;
    ASSERT_TRUE(ac_doc_read(p));
    EXPECT_STREQ(p.doc.name, c.name);
    // The sheet is given the campaign's own aircraft record, not a copy.
    EXPECT_EQ(p.ac, &ac_type_get(c.side, c.type));
  }
  p.side = 0;
  // Record 100 does exist in the file, as the first Allied one. The read must therefore refuse by
  // the type's range, or it would return the other side's aircraft.
  p.type = 100;
  EXPECT_FALSE(ac_doc_read(p));
  // A file that ends inside record 5: records 0-4 read, 5 not, the block kept.
  write_docs(6);
  // 1260 bytes: record 4 ends at 1160 and is complete, while record 5 would need 1392.
  std::string bytes(5 * 232 + 100, '\0');
  prog_.write("acdoc.dat", bytes);
  p.type = 4;
  EXPECT_TRUE(ac_doc_read(p));
  // A marker in the caller's block: a failed read must not leave it half overwritten.
  std::strcpy(p.doc.name, "kept");
  p.type = 5;
  EXPECT_FALSE(ac_doc_read(p));
  EXPECT_STREQ(p.doc.name, "kept");
  // Cleared so that the count below covers only the box raised by the missing file.
  platform::message_box_log_clear();
  std::strcpy(scn_kept().ac_doc, "nothere.dat");
  EXPECT_FALSE(ac_doc_read(p));
  EXPECT_EQ(platform::message_box_log().size(), 1u);  // the file opener's box
  // No answer is queued for the sheet, so an attempt to open it would be noted among the dialog
  // failures checked next.
  EXPECT_EQ(WindowDAT03(nullptr, 0, 0, 0), 0);          // no sheet opens
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST_F(SheetTest, ListsStopAtTheFirstGap) {
  fx::ship_class(0, 0, 1, 30);
  fx::ship_class(0, 1, 9, 2);
  fx::ship_class(0, 3, 4, 40);  // after the gap at 2: not listed
  fx::subm_class(0, 0, 3).flags |= 1;  // exists
  // Two surface classes come first, then the submarine class, whose number starts again at 0.
  // Class 3 is left out although it is filled in, because the walk ends at the empty slot 2.
  const std::vector<CLASS_ENTRY> list = class_list_build(0);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].type, 9);
  EXPECT_EQ(list[2].kind, 3);
  EXPECT_EQ(list[2].cls, 0);
  EXPECT_EQ(class_list_build(1).size(), 0u);
  types(0, 3);
  // Types 0 to 2 are in place and 3 is empty, so type 4 is not reached and the length stays 3.
  fx::ac_type(0, 4, 1, 0);
  EXPECT_EQ(ac_list_build(0).size(), 3u);
}

TEST_F(SheetTest, TheAircraftSheetStepsToItsEndsAndTogglesItsPages) {
  write_docs(200);
  // Types 0 to 80, which makes 80 the last one and puts the opening at 79 a single step from the
  // end.
  types(0, 81);
  const std::vector<unsigned char> before = tables();
  std::vector<std::string> seen;
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_EQ(title(h), "航空機データ");
    EXPECT_TRUE(visible(h, IDC_DATA_BACK));
    EXPECT_TRUE(enabled(h, IDC_DATA_BACK));
    EXPECT_FALSE(enabled(h, IDC_DATA_MOVIE));  // no movie file
    cell_log_clear();
    SendMessageA(h, WM_COMMAND, IDC_DATA_NEXT, 0);  // 79 -> 80, the last
    seen.push_back(cell(cell_log(), 68, 261));
    EXPECT_FALSE(enabled(h, IDC_DATA_NEXT));
    // The message goes straight to the dialog and so gets past the disabled button; the handler
    // has to hold at the last type by itself.
    SendMessageA(h, WM_COMMAND, IDC_DATA_NEXT, 0);  // nothing
    seen.push_back(cell(cell_log(), 68, 261));
    cell_log_clear();
    SendMessageA(h, WM_COMMAND, IDC_DATA_EQUIP, 0);
    EXPECT_EQ(cell(cell_log(), 204, 366), "  380");  // loadout 4's range of type 80
    // The description's name cell is not redrawn on the equipment page. The clear just before is
    // what makes its absence visible.
    EXPECT_EQ(cell(cell_log(), 68, 261), "(none)");
    cell_log_clear();
    SendMessageA(h, WM_COMMAND, IDC_DATA_SHOW, 0);
    EXPECT_EQ(cell(cell_log(), 68, 261), "機80");
    EXPECT_EQ(cell(cell_log(), 174, 305), "hp");
    EXPECT_EQ(cell(cell_log(), 68, 281), "12.34");
    EXPECT_EQ(cell(cell_log(), 524, 337), "   20");
    EXPECT_EQ(cell(cell_log(), 532, 354), " 7");
    EXPECT_EQ(cell(cell_log(), 7, 192), "三菱");
    dlgfx::DialogInput(h).right_click(300, 300);
  });
  EXPECT_EQ(WindowDAT03(nullptr, 0, 79, 1), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"機80", "機80"}));
  EXPECT_EQ(tables(), before);

  // Allied types end at 82; type 0 has previous disabled; no browse, no pair.
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_FALSE(visible(h, IDC_DATA_BACK));
    EXPECT_FALSE(visible(h, IDC_DATA_NEXT));
    EXPECT_EQ(cell(cell_log(), 7, 192), "(none)");  // no maker for an Allied type
    EXPECT_EQ(cell(cell_log(), 174, 305), "kg");
    SendMessageA(h, WM_COMMAND, IDC_DATA_CLOSE, 0);
  });
  // The sheet opened before drew 三菱 in the maker's cell; left in the log, it would hide that an
  // Allied type draws none.
  cell_log_clear();
  EXPECT_EQ(WindowDAT03(nullptr, 1, 1, 0), 1);
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_FALSE(enabled(h, IDC_DATA_BACK));  // type 0
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowDAT03(nullptr, 1, 0, 1), 1);
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_TRUE(enabled(h, IDC_DATA_BACK));
    SendMessageA(h, WM_COMMAND, IDC_DATA_NEXT, 0);
    SendMessageA(h, WM_COMMAND, IDC_DATA_NEXT, 0);
    EXPECT_FALSE(enabled(h, IDC_DATA_NEXT));
    // Two steps from 80 reach 82, where stepping on is disabled; its description is record 100 +
    // 82.
    EXPECT_EQ(cell(cell_log(), 68, 261), "機182");
    EXPECT_EQ(cell(cell_log(), 460, 261), "日本");
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowDAT03(nullptr, 1, 80, 1), 1);
}

TEST_F(SheetTest, AStepWhoseDescriptionCannotBeReadKeepsTheTypeShown) {
  write_docs(4);  // types 0-3 only
  // Types 4 to 9 exist in the campaign, so the step to 4 is offered and fails only on its missing
  // description.
  types(0, 10);
  int stepped_to = -1;
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_EQ(cell(cell_log(), 460, 261), "国籍不明");  // nation code 9
    SendMessageA(h, WM_COMMAND, IDC_DATA_NEXT, 0);  // type 4 is not in the file
    // Cleared after the failed step, so the two names below come from a fresh drawing. Both must
    // be of type 3: a description of one type beside the figures of another would mislead.
    cell_log_clear();
    SendMessageA(h, WM_COMMAND, IDC_DATA_SHOW, 0);
    EXPECT_EQ(cell(cell_log(), 68, 261), "機3");
    EXPECT_EQ(cell(cell_log(), 308, 261), "T3");  // the record of the type shown
    SendMessageA(h, WM_COMMAND, IDC_DATA_BACK, 0);
    // Had the failed step moved the number on to 4, going back would show 機3.
    stepped_to = cell(cell_log(), 68, 261) == "機2" ? 2 : -1;
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowDAT03(nullptr, 0, 3, 1), 1);
  EXPECT_EQ(stepped_to, 2);  // the number had not moved: back goes to 2
}

// The list runs 赤城, 吹雪, then the submarine class 巡潜一. Opened on the second, one step forward
// crosses to the submarines and two steps back end on the first.
TEST_F(SheetTest, TheShipSheetStepsAcrossToTheSubmarinesAndNamesAShip) {
  fx::ship_class(0, 0, 1, 30);
  SHIP_CLASS& last = fx::ship_class(0, 1, 9, 2);
  last.set_kind(KIND_WARSHIP);
  fx::subm_class(0, 0, 3).flags |= 1;  // exists
  std::strcpy(campaign().ship_doc[0][0].name, "赤城");
  std::strcpy(campaign().ship_doc[0][1].name, "吹雪");
  std::strcpy(campaign().subm_doc[0][0].name, "巡潜一");
  campaign().ship_doc[0][1].nation = 9;
  campaign().subm_doc[0][0].used = 2;
  const std::vector<unsigned char> before = tables();
  std::vector<std::string> steps;
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_EQ(title(h), "「吹雪」級データ");
    EXPECT_FALSE(visible(h, IDC_DATA_EQUIP));
    EXPECT_EQ(cell(cell_log(), 68, 281), "国籍不明");
    EXPECT_EQ(cell(cell_log(), 204, 261), "駆逐艦");
    EXPECT_TRUE(enabled(h, IDC_DATA_NEXT));
    SendMessageA(h, WM_COMMAND, IDC_DATA_NEXT, 0);
    steps.push_back(title(h) + "/" + cell(cell_log(), 84, 261));
    EXPECT_FALSE(enabled(h, IDC_DATA_NEXT));  // the last submarine class
    SendMessageA(h, WM_COMMAND, IDC_DATA_BACK, 0);
    SendMessageA(h, WM_COMMAND, IDC_DATA_BACK, 0);
    steps.push_back(title(h));
    EXPECT_FALSE(enabled(h, IDC_DATA_BACK));
    SendMessageA(h, WM_COMMAND, IDC_DATA_CLOSE, 0);
  });
  // With -1 for the ship the sheet is about a class and can step; given ship 7 below, the title is
  // that ship's name and both stepping buttons are hidden.
  ship_sheet_open(nullptr, 0, 0, 1, -1);
  EXPECT_EQ(steps, (std::vector<std::string>{"「巡潜一」級データ/潜水艦", "「赤城」級データ"}));

  fx::ship(0, 7, KIND_WARSHIP, 1);
  std::strcpy(campaign().ship[0][7].name, "白雪");
  const std::vector<unsigned char> with_ship = tables();
  on_screen(IDD_DATA, [&](HWND h) {
    EXPECT_EQ(title(h), "「白雪」データ");
    EXPECT_FALSE(visible(h, IDC_DATA_BACK));
    EXPECT_FALSE(visible(h, IDC_DATA_NEXT));
    dlgfx::DialogInput(h).right_click(300, 300);
  });
  ship_sheet_open(nullptr, 0, 0, 1, 7);
  EXPECT_EQ(tables(), with_ship);
  // Shows that the snapshot does change when a ship is added, so the equal comparisons above carry
  // weight.
  EXPECT_NE(before, with_ship);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

}  // namespace
