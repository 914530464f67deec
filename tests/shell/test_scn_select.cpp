// The scenario list: thirteen rows whatever the folder holds; a row whose
// head cannot be read whole is empty but for its file name.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/host.h"
#include "scn_select.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

TEST(ScnList, ThirteenRowsEachFromItsOwnFile) {
  testsupport::TempProgram prog;
  scnfx::Folders folders;
  auto scn = std::make_unique<scnfx::Scenario>();
  auto head = [&](const char* title, int first, int last) {
    std::memset(scn->main.title, 0, sizeof scn->main.title);
    std::memcpy(scn->main.title, title, std::min(std::strlen(title), sizeof scn->main.title));
    scn->main.date.turn = static_cast<i16>(first);
    scn->main.date.last_turn = static_cast<i16>(last);
    for (int i = 0; i < 3; ++i) std::memset(scn->main.desc[i], 'a' + i, 51);
    return scn->main_bytes();
  };
  struct Case {
    int row;
    std::string bytes;   // empty: no file
    bool dir;            // a folder where the file should be
    const char* title;   // nullptr: the row stays empty
    int turns;
    const char* box;     // the box the row shows, nullptr none
  };
  const std::string full = head("開戦", 1, 40);
  const std::string late = head("ミッドウェー", 70, 120);
  const Case cases[] = {
      {0, full, false, "開戦", 40, nullptr},
      {1, "", false, nullptr, 0, "SC_01.DAT"},                                 // missing
      {2, full.substr(0, 40), false, nullptr, 0, "FileRead ERROR -> turn"},    // title read, calendar cut
      {3, full.substr(0, 202), false, nullptr, 0, "FileRead ERROR -> kaisetu"},
      {4, "", true, nullptr, 0, "SC_04.DAT"},                                  // a folder: no file
      {5, head(std::string(40, 'T').c_str(), 1, 1), false, "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT", 1, nullptr},
      {12, late.substr(0, 203), false, "ミッドウェー", 51, nullptr},          // the head is all the list needs
  };
  for (const Case& k : cases) {
    char name[32];
    std::snprintf(name, sizeof name, "scenario/SC_%02d.DAT", k.row);
    if (k.dir) prog.mkdir(name);
    else if (!k.bytes.empty()) prog.write(name, k.bytes);
  }
  prog.mkdir("scenario");
  platform::message_box_log_clear();
  const std::vector<SCN_LIST_ENTRY> rows = scn_list_make();
  ASSERT_EQ(rows.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "SC_%02d.DAT", i);
    EXPECT_STREQ(rows[static_cast<std::size_t>(i)].file, file);
  }
  // One box per row that could not be read: the file opener's for a missing
  // file, else the read error of the part that was cut.
  const auto& boxes = platform::message_box_log();
  std::size_t next_box = 0;
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    const SCN_LIST_ENTRY& row = rows[static_cast<std::size_t>(i)];
    const Case* k = nullptr;
    for (const Case& c : cases)
      if (c.row == i) k = &c;
    if (!k || k->box) {
      ASSERT_LT(next_box, boxes.size());
      const std::string box = boxes[next_box++].text;
      EXPECT_NE(box.find(k ? k->box : "SC_"), std::string::npos) << box;
    }
    if (k && k->title) {
      EXPECT_STREQ(row.title, k->title);
      EXPECT_EQ(+row.turns, k->turns);
      EXPECT_EQ(std::string(row.desc[0], 50), std::string(50, 'a'));
      EXPECT_EQ(row.desc[1][50], '\r');
      EXPECT_EQ(row.desc[1][51], '\n');
      EXPECT_EQ(std::string(row.desc[2], 51), std::string(51, 'c'));
    } else {
      SCN_LIST_ENTRY empty{};
      std::memcpy(empty.file, row.file, sizeof empty.file);
      EXPECT_EQ(std::memcmp(&row, &empty, sizeof row), 0);
    }
  }
  EXPECT_EQ(next_box, boxes.size());
}

}  // namespace
