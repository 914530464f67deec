/*
 * Checks the scenario text compiler in both directions: tables to binary files and back, faults
 * planted in the tables, and the compiled fixture read by the game's loader. The fault tests share
 * one path: copy a good source into a temporary folder, edit one table as text, compile, then look
 * for the expected message among the errors. set_cell, replace_once and line_of make those edits
 * by text alone, so the compiler under test has no hand in building its own bad input. Message
 * positions are worked out from the source text where rows could move, and count lines and columns
 * from 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "officer.h"
#include "platform/host.h"
#include "scn_load.h"
#include "scn_text.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempProgram;

// Binary mode keeps line ends as they are on disk, which matters because dumped tables are
// compared byte for byte. A file that cannot be opened reads as an empty string rather than
// failing here.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary, so it is flushed and closed by the end of the statement and the
// compiler can open the finished file straight away.
void write_text(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// Source tables are UTF-8; plain literals here are CP932.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Puts each message on a line of its own. The result serves both as failure text and as the string
// in which the tests search for an expected message.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += e + "\n";
  return s;
}

// Vector comparison covers length as well as content, so a file that is too short or too long
// counts as different. A file added to scntext::Files must be added here too, or the round trip
// tests would not notice a difference in it.
bool same_files(const scntext::Files& a, const scntext::Files& b) {
  return a.main_name == b.main_name && a.main == b.main && a.ac == b.ac && a.ship_class == b.ship_class &&
         a.subm_class == b.subm_class && a.ac_doc == b.ac_doc && a.ship_doc == b.ship_doc &&
         a.subm_doc == b.subm_doc && a.base == b.base;
}

TEST(ScnText, EveryBitOfEveryFileHasOneColumn) { EXPECT_EQ(scntext::layout_check(), ""); }

TEST(ScnText, FixtureCompilesToTheBuiltFilesAndDumpsBackToItsSource) {
  scntext::Files compiled, built;
  std::vector<std::string> errors;
  // Default options leave the full rules off. The fixture needs that: FullRulesNameEachBrokenRule
  // compiles the same source with them on and expects failure.
  ASSERT_TRUE(scntext::compile(scnfx::fixture_src(), {}, compiled, errors)) << joined(errors);
  ASSERT_TRUE(scntext::read_files(scnfx::fixture_dir(), "SC_00.DAT", built, errors)) << joined(errors);
  EXPECT_TRUE(same_files(compiled, built));
  EXPECT_EQ(+compiled.main.size(), SCN_MAIN_SIZE);

  TempProgram tmp;
  ASSERT_TRUE(scntext::dump(compiled, tmp.dir() + "src", errors)) << joined(errors);
  // The comparison is of raw text, so the fixture tables must stay in exactly the form the dump
  // writes, including column order, number format and line ends. A hand edit that compiles to the
  // same bytes can still fail here.
  for (const std::string& f : scntext::table_files())
    EXPECT_EQ(read_text(fs::path(tmp.dir()) / "src" / f), read_text(fs::path(scnfx::fixture_src()) / f)) << f;
}

// Any bytes at all, where the rules do not ask for an index: the dump and the
// compiler give them back exactly (texts that are no CP932, free bits,
// carried bytes, bytes after a text's end).
TEST(ScnText, ArbitraryBytesSurviveDumpAndCompile) {
  // Starting from the built fixture keeps valid values in the parts that get no noise. The ship
  // class and base files stay whole, as do the stretches of the main file from NAMES to TECH and
  // from DEV to CREW, apart from the bytes of ship 0 changed below.
  scntext::Files files;
  std::vector<std::string> errors;
  ASSERT_TRUE(scntext::read_files(scnfx::fixture_dir(), "SC_00.DAT", files, errors)) << joined(errors);
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The product wraps
  // at 32 bits, and the byte is taken from bits 16 to 23 because the low bits of such a generator
  // repeat quickly. The first step turns 12345 into 3554416254, whose byte there is 220.
  u32 seed = 12345;
  // Overwrites the half-open range from..to, so `to` itself is untouched and one section's end can
  // be given as the next one's start offset.
  auto noise = [&](std::vector<u8>& buf, long from, long to) {
    for (long i = from; i < to; ++i) {
      seed = seed * 1103515245u + 12345u;
      buf[static_cast<std::size_t>(i)] = static_cast<u8>(seed >> 16);
    }
  };
  noise(files.main, 0, scn_ofs::NAMES);  // title, calendar, descriptions, news
  noise(files.main, scn_ofs::TECH, scn_ofs::DEV);
  noise(files.main, scn_ofs::CREW, SCN_MAIN_SIZE);
  noise(files.ac, 0, scntext::AC_FILE_SIZE);
  noise(files.subm_class, 0, scntext::SUBM_CLASS_FILE_SIZE);
  noise(files.ac_doc, 0, scntext::AC_DOC_FILE_SIZE);
  noise(files.ship_doc, 0, scntext::SHIP_DOC_FILE_SIZE);
  noise(files.subm_doc, 0, scntext::SUBM_DOC_FILE_SIZE);
  // Ship 0's name and free bits.
  const long ship0 = scn_ofs::SHIPS;
  // Offsets 9 to 29 are the 21 bytes of the name, the same size the fault test below expects in
  // its message about a name that is too long.
  noise(files.main, ship0 + 9, ship0 + 30);
  // Sets the upper four bits and leaves the lower four as built, since noise over the whole byte
  // would also change the bits beside the free ones.
  files.main[static_cast<std::size_t>(ship0 + 1)] |= 0xF0;
  noise(files.main, ship0 + 292, ship0 + 324);

  TempProgram tmp;
  ASSERT_TRUE(scntext::dump(files, tmp.dir() + "src", errors)) << joined(errors);
  scntext::Files back;
  ASSERT_TRUE(scntext::compile(tmp.dir() + "src", {}, back, errors)) << joined(errors);
  EXPECT_TRUE(same_files(files, back));
}

// ---- faults in a source -----------------------------------------------------

// Sets cell `col` (1-based) of line `line` (1-based) of a table text.
std::string set_cell(const std::string& text, int line, int col, const std::string& value) {
  std::stringstream in(text);
  std::string out, l;
  for (int n = 1; std::getline(in, l); ++n) {
    // A line number that does not occur, such as the -1 of line_of, matches nothing and leaves the
    // table as it was. The column has no such guard: it must exist in the row.
    if (n == line) {
      std::vector<std::string> cells;
      std::stringstream cs(l);
      std::string c;
      while (std::getline(cs, c, '\t')) cells.push_back(c);
      // getline yields no cell after a final tab: "a", tab, "b", tab gives two cells, though the
      // row has three. Without the added empty cell the rebuilt row would lose its last column and
      // the compiler would meet a second fault.
      if (!l.empty() && l.back() == '\t') cells.push_back("");
      cells[static_cast<std::size_t>(col - 1)] = value;
      l.clear();
      for (std::size_t i = 0; i < cells.size(); ++i) l += (i ? "\t" : "") + cells[i];
    }
    out += l + "\n";
  }
  return out;
}
std::string replace_once(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // Text that is not found comes back unchanged without complaint. The callers catch this by
  // asserting that the table differs after the edit.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}
// The line of a table whose first cells are `keys` (tab separated).
int line_of(const std::string& text, const std::string& keys) {
  // The tab added to the keys makes the last key match as a whole cell: "1" finds the row of base
  // 1 but not that of base 10. Lines count from 1, as in the compiler's messages, and -1 means no
  // such row.
  std::stringstream in(text);
  std::string l;
  for (int n = 1; std::getline(in, l); ++n)
    if (l.rfind(keys + "\t", 0) == 0) return n;
  return -1;
}

TEST(ScnText, FaultsNameFileLineAndColumn) {
  struct Case {
    const char* file;
    std::function<std::string(const std::string&)> edit;
    std::string expect;
  };
  const std::string ships = read_text(fs::path(scnfx::fixture_src()) / "ships.tsv");
  const std::string bases = read_text(fs::path(scnfx::fixture_src()) / "bases.tsv");
  const int ship00 = line_of(ships, "0\t0"), base1 = line_of(bases, "1");
  const int ship13 = line_of(ships, "1\t3");
  const std::string base1_row = [&] {
    std::stringstream in(bases);
    std::string l;
    for (int n = 1; std::getline(in, l); ++n)
      if (n == base1) return l;
    return std::string();
  }();
  // Each line ends in a newline, so the number of newlines is the number of the last line, and a
  // row appended to the table stands on line last + 1.
  const int last = static_cast<int>(std::count(bases.begin(), bases.end(), '\n'));
  // Some faults are reported away from the edited cell. Setting column 12 of ship 0 to 1 changes
  // the kind of owner, and the complaint is about column 14, because the unchanged owner 0 is now
  // outside 15..29. A missing column is given with its line alone and a missing key with no line,
  // as there is no cell to point at. The doubled backslash in the files.bases case is the table's
  // escape for one, which is why the message shows a single one.
  const Case cases[] = {
      {"bases.tsv", [](const std::string& t) { return replace_once(t, "\tscn_mask\n", "\tscn_mask\tbogus\n"); },
       "bases.tsv:2:28 (bogus): unknown column"},
      {"bases.tsv", [](const std::string& t) { return replace_once(t, "\tdefences\t", "\t"); },
       "bases.tsv:2 (defences): missing column"},
      {"ships.tsv", [&](const std::string& t) { return set_cell(t, ship00, 7, "200"); },
       "ships.tsv:" + std::to_string(ship00) + ":7 (class): 200 out of range 0..127 (7 bits)"},
      {"ships.tsv", [&](const std::string& t) { return set_cell(t, ship00, 17, "70000"); },
       "ships.tsv:" + std::to_string(ship00) + ":17 (range): 70000 out of range 0..65535"},
      {"ships.tsv", [&](const std::string& t) { return set_cell(t, ship00, 17, "12a"); },
       "ships.tsv:" + std::to_string(ship00) + ":17 (range): \"12a\" is not a whole number"},
      {"bases.tsv", [&](const std::string& t) { return t + base1_row + "\n"; },
       "bases.tsv:" + std::to_string(last + 1) + ":1 (base): duplicate index (first on line " +
           std::to_string(base1) + ")"},
      {"bases.tsv", [&](const std::string& t) { return t + replace_once(base1_row, "1\t", "170\t") + "\n"; },
       "bases.tsv:" + std::to_string(last + 1) + ":1 (base): index \"170\" out of range 0..169"},
      {"scenario.tsv", [](const std::string& t) { return replace_once(t, "title\t" + utf8(u8"演習シナリオ"), "title\t" + utf8(u8"演習\U0001F680")); },
       "scenario.tsv:3:2 (title): text \"" + utf8(u8"演習\U0001F680") + "\" is not representable in CP932"},
      {"ships.tsv", [&](const std::string& t) { return set_cell(t, ship00, 15, utf8(u8"翔鶴翔鶴翔鶴翔鶴翔鶴翔鶴")); },
       "ships.tsv:" + std::to_string(ship00) + ":15 (name): text of 24 bytes, the field holds 21"},
      {"ships.tsv", [&](const std::string& t) { return set_cell(t, ship13, 14, "200"); },
       "ships.tsv:" + std::to_string(ship13) + ":14 (BEL_VAL): owner 200 out of range 0..169 for BELONG 3"},
      {"ships.tsv", [&](const std::string& t) { return set_cell(t, ship00, 12, "1"); },
       "ships.tsv:" + std::to_string(ship00) + ":14 (BEL_VAL): owner 0 out of range 15..29 for BELONG 1"},
      {"bases.tsv", [&](const std::string& t) { return set_cell(t, base1, 24, "0,165"); },
       "bases.tsv:" + std::to_string(base1) + ":24 (road): road 2 leads to base 165"},
      {"scenario.tsv", [](const std::string& t) { return replace_once(t, "files.bases\tBASE_FX.DAT", "files.bases\t..\\\\BASE.DAT"); },
       "scenario.tsv:31:2 (files.bases): \"..\\BASE.DAT\" is not a file inside the program folder"},
      {"scenario.tsv", [](const std::string& t) { return replace_once(t, "date.season\t1\n", ""); },
       "scenario.tsv (date.season): missing key"},
      {"ship_aircraft.tsv", [](const std::string& t) { return replace_once(t, "\n0\t0\t0\t0\t", "\n0\t0\t0\t100\t"); },
       "ship_aircraft.tsv:3:4 (type): aircraft type 100 out of range"},
      {"development.tsv", [](const std::string& t) { return set_cell(t, 3, 5, "-861"); },
       "development.tsv:3:5 (progress): progress -861 out of range 0..300 (the work)"},
      {"development.tsv", [](const std::string& t) { return set_cell(t, 4, 5, "281"); },
       "development.tsv:4:5 (progress): progress 281 out of range 0..280 (the work)"},
  };
  for (const Case& k : cases) {
    TempProgram tmp;
    const fs::path src = fs::path(tmp.dir()) / "src";
    // A fresh copy for each case keeps the faults apart, so no case can pass on an error left by
    // the one before.
    fs::copy(scnfx::fixture_src(), src);
    const std::string before = read_text(src / k.file);
    const std::string after = k.edit(before);
    // Guards the test itself: if the fixture's wording changes and an edit no longer matches, the
    // case stops here instead of compiling an intact source.
    ASSERT_NE(before, after) << k.expect;
    write_text(src / k.file, after);
    scntext::Files out;
    std::vector<std::string> errors;
    EXPECT_FALSE(scntext::compile(src.string(), {}, out, errors)) << k.expect;
    // Searches for the message among all the errors, since one edit may lead to several. Their
    // order and number are left open.
    EXPECT_NE(joined(errors).find(k.expect), std::string::npos) << "want: " << k.expect << "\ngot:\n" << joined(errors);
  }
}

// A scenario over another's tables writes its main file and the side files
// it has tables of its own for, under names of its own; a side file named
// as the base scenario's is refused and nothing is written.
TEST(ScnText, OverABaseWritesItsOwnSideFilesOnly) {
  // The two rounds differ in one line of the head. With its own name the aircraft file is written
  // as AC_07.DAT; without it the head still says AC_FX.DAT, the base scenario's name, and the
  // write must be refused.
  for (const bool own_name : {true, false}) {
    TempProgram tmp;
    const fs::path src = fs::path(tmp.dir()) / "over";
    fs::create_directories(src);
    std::string head = replace_once(read_text(fs::path(scnfx::fixture_src()) / "scenario.tsv"), "file\tSC_00.DAT",
                                    "file\tSC_07.DAT");
    if (own_name) head = replace_once(head, "files.ac_types\tAC_FX.DAT", "files.ac_types\tAC_07.DAT");
    write_text(src / "scenario.tsv", head);
    // Besides the head this is the one table the scenario has itself. The rest come from base_dir,
    // so the ship and base files must not appear in the program folder.
    fs::copy(fs::path(scnfx::fixture_src()) / "aircraft_types.tsv", src / "aircraft_types.tsv");
    scntext::Options opt;
    opt.base_dir = scnfx::fixture_src();
    scntext::Files out;
    std::vector<std::string> errors;
    // Compiling succeeds in both rounds. The clash of names is found when the files are written,
    // and the refusal must come before the main file is put down.
    ASSERT_TRUE(scntext::compile(src.string(), opt, out, errors)) << joined(errors);
    const fs::path prog = fs::path(tmp.dir()) / "prog";
    EXPECT_EQ(scntext::write_own_files(out, src.string(), opt, prog.string(), errors), own_name) << joined(errors);
    EXPECT_EQ(fs::exists(prog / "scenario" / "SC_07.DAT"), own_name);
    EXPECT_EQ(fs::exists(prog / "AC_07.DAT"), own_name);
    EXPECT_FALSE(fs::exists(prog / "AC_FX.DAT"));
    EXPECT_FALSE(fs::exists(prog / "SHIP_FX.DAT"));
    EXPECT_FALSE(fs::exists(prog / "scenario" / "BASE_FX.DAT"));
    if (own_name) {
      EXPECT_EQ(fs::file_size(prog / "AC_07.DAT"), static_cast<std::uintmax_t>(scntext::AC_FILE_SIZE));
    } else {
      EXPECT_NE(joined(errors).find("scenario.tsv (files.ac_types): \"AC_FX.DAT\" is the base scenario's file"),
                std::string::npos)
          << joined(errors);
    }
  }
}

TEST(ScnText, FullRulesNameEachBrokenRule) {
  scntext::Files out;
  std::vector<std::string> errors;
  scntext::Options full;
  full.full_rules = true;
  EXPECT_FALSE(scntext::compile(scnfx::fixture_src(), full, out, errors));
  // All the rules are looked for in the errors of a single compile, so the compiler has to go on
  // after the first broken rule and collect the rest.
  const std::string all = joined(errors);
  for (const char* rule : {"rule capital:", "rule navy_aircraft_works:", "rule army_aircraft_works:",
                           "rule synthetic_oil_works:", "rule allied_home_bases:", "rule allied_late_types:",
                           "rule convertible_carriers:", "rule allied_tanker_class:", "rule home_islands:",
                           "rule first_turn_surprise:", "rule allied_ports:",
                           "rule allied_supply_bases:", "rule new_bomber_works:"})
    EXPECT_NE(all.find(rule), std::string::npos) << rule;
  EXPECT_EQ(all.find("rule us_home_port:"), std::string::npos);  // base 165 is American
  EXPECT_NE(all.find("plants.tsv:3 home_base"), std::string::npos) << all;
}

// Scenario 00 keeps every rule; breaking one fixed place names that rule and
// the line of the base that breaks it.
TEST(ScnText, Scenario00KeepsTheFullRulesAndEachBreakIsNamed) {
  const fs::path src0 = MORVEL_SCENARIO00_SRC;
  {
    scntext::Files out;
    std::vector<std::string> errors;
    scntext::Options full;
    full.full_rules = true;
    ASSERT_TRUE(scntext::compile(src0.string(), full, out, errors)) << joined(errors);
  }
  const std::string bases = read_text(src0 / "bases.tsv");
  // Line numbers are taken from the unedited table. They hold for the edited ones too, because
  // set_cell changes a row in place and neither adds nor removes lines.
  auto row = [&](int b) { return line_of(bases, std::to_string(b)); };
  // Every row of the bases matching `pick` (holder, kind) gets `col` := value.
  auto each = [](const std::string& t, std::function<bool(int, int)> pick, int col, const std::string& value,
                 int limit) {
    // Rows are read from the original text while the edits gather in `out`. Both have the same
    // line count, so n means the same row in each, and a changed row cannot be picked a second
    // time.
    std::string out = t;
    std::stringstream in(t);
    std::string l;
    for (int n = 1; std::getline(in, l) && limit > 0; ++n) {
      if (l.empty() || l[0] < '0' || l[0] > '9') continue;
      std::stringstream cs(l);
      std::string idx, kind, nation;
      std::getline(cs, idx, '\t');
      std::getline(cs, kind, '\t');
      std::getline(cs, nation, '\t');
      // The table has kind before nation, but pick takes the nation first. Bases from 165 up are
      // passed over, and `limit` stops the edits at the exact number a case needs: 20 bases of
      // kind 1 or 5 of kind 2, the counts that the start checks in test_scenarios.cpp want a kind
      // 0 scenario to stay below.
      if (std::stoi(idx) < 165 && pick(std::stoi(nation), std::stoi(kind))) {
        out = set_cell(out, n, col, value);
        --limit;
      }
    }
    return out;
  };
  using Edit = std::function<std::string(const std::string&)>;
  struct Case {
    Edit bases_edit;
    std::string expect;  // empty: still compiles
    Edit scenario_edit = nullptr;
  };
  // The edit of base 77 appears twice on purpose. Its first troop figure, 29, is one short of the
  // 30 that test_scenarios.cpp asks of the border bases, so it breaks soviet_border. In the last
  // case war_flags goes from 2 to 3, which adds bit 0, the war with the Soviet Union, and the same
  // thin border must then compile.
  const Case cases[] = {
      {[&](const std::string& t) { return set_cell(t, row(57), 3, "2"); },
       "rule home_islands: bases 16, 28, 38, 57, 78, 81, 82, 85, 128, 129, 135, 140 and 141 are the home islands "
       "(named, held by Japan): base 57 (bases.tsv:" + std::to_string(row(57)) + " nation)"},
      {[&](const std::string& t) { return set_cell(t, row(77), 19, "29,10,10"); },
       "rule soviet_border:"},
      {[&](const std::string& t) { return set_cell(t, row(100), 3, "0"); }, "rule first_turn_surprise:"},
      {[&](const std::string& t) { return set_cell(t, row(87), 14, "0"); },
       "base 87 (bases.tsv:" + std::to_string(row(87)) + " port_cap)"},
      {[&](const std::string& t) { return set_cell(t, row(145), 13, ""); },
       "rule allied_supply_bases: the bases of the Allied deliveries and supply chains are named: base 145"},
      {[&](const std::string& t) { return set_cell(t, row(66), 16, "0"); }, "rule new_bomber_works:"},
      {[&](const std::string& t) { return each(t, [](int n, int k) { return n != 0 && k == 0; }, 2, "1", 20); },
       "rule not_lost_at_start: the Allies hold 20 bases of kind 1"},
      {[&](const std::string& t) { return each(t, [](int n, int k) { return n == 0 && k == 0; }, 2, "2", 5); },
       "rule no_ceasefire_at_start: Japan holds 5 bases of kind 2"},
      // At war with the Soviet Union already, the border may be thin.
      {[&](const std::string& t) { return set_cell(t, row(77), 19, "29,10,10"); }, "",
       [](const std::string& t) { return replace_once(t, "news.war_flags\t2", "news.war_flags\t3"); }},
  };
  for (const Case& k : cases) {
    TempProgram tmp;
    const fs::path src = fs::path(tmp.dir()) / "src";
    fs::copy(src0, src);
    for (const auto& [file, edit] : {std::pair{"bases.tsv", k.bases_edit}, std::pair{"scenario.tsv", k.scenario_edit}}) {
      // A case without a scenario edit holds an empty function. Calling it would throw, so that
      // file is skipped and keeps its copied text.
      if (!edit) continue;
      const std::string before = read_text(src / file);
      const std::string after = edit(before);
      ASSERT_NE(before, after) << file << " " << k.expect;
      write_text(src / file, after);
    }
    scntext::Files out;
    std::vector<std::string> errors;
    scntext::Options full;
    full.full_rules = true;
    const bool ok = scntext::compile(src.string(), full, out, errors);
    if (k.expect.empty()) {
      EXPECT_TRUE(ok) << joined(errors);
      continue;
    }
    EXPECT_FALSE(ok) << k.expect;
    EXPECT_NE(joined(errors).find(k.expect), std::string::npos) << "want: " << k.expect << "\ngot:\n" << joined(errors);
  }
}

// ---- the compiled fixture in the loader --------------------------------------

TEST(ScnFixture, LoadsWithTheFactsOfItsSources) {
  fx::empty_campaign();
  campaign().level.crew_factor1 = 1;
  campaign().level.crew_factor2 = 0;
  // The number in force during the load is 1 although the file is SC_00. Under number 0 the load
  // fills the Japanese bases with fixed aircraft types, and the stacks checked below might then
  // not be those of the sources.
  scn_no_set(1);
  TempProgram prog;
  scnfx::Folders folders;
  scnfx::install_fixture(prog);
  platform::message_box_log_clear();
  ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  // The scenario number outlives the test, so it goes back to 0 for whatever runs next in the same
  // program.
  scn_no_set(0);
  // The load must also be silent: a message box would show up in the log, which was cleared just
  // before it.
  EXPECT_TRUE(platform::message_box_log().empty());
  const CampaignState& c = campaign();
  EXPECT_STREQ(c.scn_title, "演習シナリオ");
  EXPECT_STREQ(c.base[0].name, "横須賀");
  EXPECT_STREQ(c.ac_type[0][0].name, "零式艦戦");
  EXPECT_STREQ(c.tf[0][0].name, "第一機動部隊");
  // The list_head figures are ship numbers, not counts: 950 is the first ship of a list, while the
  // `ships` and `ships_in_port` rows are totals. Ship 5 is checked from two sides, standing in the
  // dock and having no next ship in a list, so the two facts must change together if the fixture
  // moves it.
  struct Fact {
    const char* what;
    long got, want;
  } facts[] = {
      {"last turn", c.date.last_turn, 60},
      {"Japanese fleet 0 carriers", c.tf[0][0].list_head[0], 0},
      {"Japanese fleet 0 warships", c.tf[0][0].list_head[1], 1},
      {"Japanese fleet 0 ships", c.tf[0][0].ships, 2},
      {"Japanese transport fleet", c.tf[0][15].list_head[2], 950},
      {"Japanese submarine fleet", c.sf[0][0].list_head, 3},
      {"base 0 warships", c.base[0].list_head[1], 2},
      {"base 0 merchant ships", c.base[0].list_head[2], 951},
      {"base 0 ships in port", c.base[0].ships_in_port, 2},
      {"Allied home base merchant ships", c.base[165].list_head[2], 950},
      {"Allied fleet 0 ships", c.tf[1][0].ships, 2},
      {"docked ship in no list", c.link[0][5].next, -1},
      {"planned ship state", static_cast<long>(c.ship[0][4].get_STATE()), ST_PLANNED},
      {"Japanese crew pool", c.crew_pool[0], 140},
      {"Japanese-held bases", c.date.japan_held, 2},
      {"Japanese kind-2 bases", c.date.japan_kind2, 1},
      {"Allied kind-1 bases (165 not counted)", c.date.allied_kind1, 2},
      {"road from base 1", c.base[1].road[1], 2},
      {"aircraft at base 1", c.base[1].ac[0].count[0], 24},
      {"carrier aircraft", c.ship[0][0].ac[1].type, 1},
      {"ship-class sheets", scn_kept().ship_doc_count[0], 3},
      {"submarine-class sheets", scn_kept().subm_doc_count[1], 1},
      {"development row", c.dev[0].work, 300},
      {"plant line output", c.plant[0].line[0].output, 10},
      {"dock", c.jp_dock[0].ship[0], 5},
      {"tech level", c.tech.level[1][6], 71},
  };
  for (const Fact& f : facts) EXPECT_EQ(f.got, f.want) << f.what;
  EXPECT_STREQ(scn_kept().ac_doc, "ACD_FX.DAT");
}

}  // namespace
