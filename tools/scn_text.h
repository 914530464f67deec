// Scenario text tables: the source form of a scenario and its compiler.
//
// A scenario source is a folder of UTF-8 tables, one file per table: tab
// separated, a header row naming the columns after the record fields,
// `#` comment lines. `scenario.tsv` holds the single-record blocks as key /
// value lines. `compile` turns such a folder into the exact main file and
// side files the scenario loader reads; `dump` writes the same tables back
// from those files, so compile(dump(files)) gives the files byte for byte
// and dump(compile(text)) gives the text in canonical form. The layout of
// every table is in content/scenario/README.md.
#pragma once

#include <string>
#include <vector>

#include "records.h"
#include "scn_load.h"

namespace scntext {

// The binary files of one scenario.
struct Files {
  std::string main_name;  // e.g. "SC_00.DAT", in "scenario/"
  std::vector<u8> main, ac, ship_class, subm_class, ac_doc, ship_doc, subm_doc, base;
  // The side-file names the main file holds (slot order of ScnSideName).
  std::string side_name(int slot) const;
};

// Sizes of the files as the loader reads them.
constexpr long AC_FILE_SIZE = 2L * AC_TYPE_MAX * static_cast<long>(sizeof(AC_TYPE));
constexpr long SHIP_CLASS_FILE_SIZE = 2L * SHIP_CLASS_MAX * static_cast<long>(sizeof(SHIP_CLASS));
constexpr long SUBM_CLASS_FILE_SIZE = 2L * SUBM_CLASS_MAX * static_cast<long>(sizeof(SUBM_CLASS));
constexpr long AC_DOC_FILE_SIZE = 2L * AC_TYPE_MAX * SCN_AC_DOC_SIZE;
constexpr long SHIP_DOC_FILE_SIZE = 2L * SHIP_CLASS_MAX * static_cast<long>(sizeof(CLASS_DOC));
constexpr long SUBM_DOC_FILE_SIZE = 2L * SUBM_CLASS_MAX * static_cast<long>(sizeof(CLASS_DOC));
constexpr long BASE_FILE_SIZE = BASE_MAX * static_cast<long>(sizeof(BS_DATA));

struct Options {
  bool full_rules = false;  // the fixed-index rules of the full campaign
  // A scenario that shares another's tables: every table file the source
  // folder lacks is read from this folder instead (empty: none).
  std::string base_dir;
};

// Reads the source folder and builds the files. False with `errors` filled
// ("file:line:column (name): message", one per fault) when anything is wrong.
bool compile(const std::string& src_dir, const Options& opt, Files& out, std::vector<std::string>& errors);

// Writes the tables of `in` into `dir` (made when missing).
bool dump(const Files& in, const std::string& dir, std::vector<std::string>& errors);

// Reads "<prog>/scenario/<main_name>" and the side files it names (each of
// exactly the size the loader reads).
bool read_files(const std::string& prog_dir, const std::string& main_name, Files& out,
                std::vector<std::string>& errors);

// Writes the files into the program folder `prog_dir`: the main file and the
// bases in "scenario/", the others beside. Each file is written whole under
// a temporary name and then renamed.
bool write_files(const Files& in, const std::string& prog_dir, std::vector<std::string>& errors);
// Writes the files of a scenario over another's tables (`opt.base_dir`):
// the main file, and each side file the source folder `src_dir` holds a
// table of its own for (the bases, the aircraft types ...); the other side
// files are the base scenario's. A side file of its own must carry a name
// other than the base scenario's for it, else it would overwrite that file:
// such a source writes nothing and gets an error.
bool write_own_files(const Files& in, const std::string& src_dir, const Options& opt, const std::string& prog_dir,
                     std::vector<std::string>& errors);

// Empty when every bit of every file has exactly one column; else what is
// wrong.
std::string layout_check();

// The names of the table files a source folder holds.
std::vector<std::string> table_files();

}  // namespace scntext
