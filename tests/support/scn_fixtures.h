// A minimal but valid scenario written into a throw-away program folder.
//
//   scnfx::Scenario scn;                  // every ship empty, every list empty
//   scn.main.ship[0][3] = ...;            // edit the records of the files
//   scn.write(prog);                      // scenario/SC_00.DAT and side files
//   scn_load("scenario/SC_00.DAT", 2);
//
// The fixture scenario compiled at build time from tests/fixtures/scenario/
// (a handful of bases, classes, ships and fleets per side) goes into a
// program folder in one line:
//
//   scnfx::install_fixture(prog);         // then scn_load("scenario/SC_00.DAT", 2)
//   scnfx::install_scenario00(prog, dir); // the campaign's scenario 00 instead
//
// The records are the file images themselves: `Main` is laid out exactly
// as the scenario main file, so a test edits a field by name.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "campaign_state.h"
#include "res_path.h"
#include "scn_load.h"
#include "support/temp_program.h"

namespace scnfx {

#pragma pack(push, 1)
struct Main {
  char title[31];
  GAME_DATE date;
  char desc[3][51];
  NEWS_BLOCK news;
  char names[7][SCN_NAME_LEN];
  MERCHANT_COUNT merchant[SIDES];
  i16 first_merchant_class[SIDES];
  SHIP_DATA ship[SIDES][SHIP_MAX];
  TF_DATA tf[SIDES][TF_MAX];
  SF_DATA sf[SIDES][SF_MAX];
  DOCK_DATA jp_dock[JP_DOCK_MAX];
  DOCK_DATA al_dock[AL_DOCK_MAX];
  TECH_LEVEL tech;
  DEV_ROW dev[DEV_ROW_MAX];
  AC_PLANT plant[AC_PLANT_MAX];
  i32 crew_pool[12];
  MISSION tf_mission[MISSION_MAX];
  MISSION sf_mission[MISSION_MAX];
};
#pragma pack(pop)
static_assert(sizeof(Main) == SCN_MAIN_SIZE);

// Names of the side files, in the main file's slot order.
inline const char* const side_names[7] = {"AC_T.DAT",  "SHIPC.DAT", "SUBMC.DAT", "ACD.DAT",
                                          "SHIPD.DAT", "SUBMD.DAT", "BASE.DAT"};

template <class T>
std::string bytes_of(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

struct Scenario {
  std::unique_ptr<Main> main_ptr = std::make_unique<Main>();
  Main& main = *main_ptr;
  AC_TYPE ac[SIDES][AC_TYPE_MAX] = {};
  SHIP_CLASS ship_class[SIDES][SHIP_CLASS_MAX] = {};
  SUBM_CLASS subm_class[SIDES][SUBM_CLASS_MAX] = {};
  BS_DATA base[BASE_MAX] = {};
  CLASS_DOC ship_doc[SIDES][SHIP_CLASS_MAX] = {};
  CLASS_DOC subm_doc[SIDES][SUBM_CLASS_MAX] = {};

  Scenario() {
    std::memset(static_cast<void*>(&main), 0, sizeof main);
    std::strcpy(main.title, "test scenario");
    main.date.turn = 1;
    main.date.last_turn = 40;
    main.date.month = 12;
    for (int i = 0; i < 7; ++i) std::strcpy(main.names[i], side_names[i]);
    for (int s = 0; s < SIDES; ++s) {
      for (auto& sh : main.ship[s]) {
        sh.set_ship_type(KIND_EMPTY);
        sh.set_cargo_kind(GOODS_NONE);
        sh.out_goods = sh.ret_goods = GOODS_NONE;
      }
      for (auto& f : main.tf[s]) {
        for (int k = 0; k < 3; ++k) f.list_head[k] = -1;
        f.port = -1;
      }
      for (auto& f : main.sf[s]) {
        f.list_head = -1;
        f.port = -1;
      }
      for (auto& d : ship_doc[s]) d.used = -1;
      for (auto& d : subm_doc[s]) d.used = -1;
    }
    for (auto& b : base) {
      for (int k = 0; k < 4; ++k) b.list_head[k] = -1;
      for (auto& st : b.ac) st.type = 255;
      for (auto& r : b.road) r = 255;
      b.nation = 1;
      b.scn_mask = 7;
    }
  }

  // A ship of a kind and class with its owner; intact, no cargo.
  SHIP_DATA& ship(int side, int idx, int kind, int cls, int belong, int owner) {
    SHIP_DATA& s = main.ship[side][idx];
    s = SHIP_DATA{};
    s.set_ship_type(kind);
    s.set_class(cls);
    s.set_cargo_kind(GOODS_NONE);
    s.out_goods = s.ret_goods = GOODS_NONE;
    for (auto& st : s.ac) st.type = 255;
    s.set_BELONG(belong);
    s.BEL_VAL = static_cast<u8>(owner);
    return s;
  }

  std::string main_bytes() const { return bytes_of(main); }
  std::string ac_bytes() const { return bytes_of(ac); }
  std::string ship_class_bytes() const { return bytes_of(ship_class); }
  std::string subm_class_bytes() const { return bytes_of(subm_class); }
  std::string base_bytes() const { return bytes_of(base); }
  std::string ship_doc_bytes() const { return bytes_of(ship_doc); }
  std::string subm_doc_bytes() const { return bytes_of(subm_doc); }

  // The main file at "scenario/<main_name>", the bases beside it, the other
  // side files in the program folder.
  void write(const testsupport::TempProgram& prog, const std::string& main_name = "SC_00.DAT") const {
    prog.write("scenario/" + main_name, main_bytes());
    prog.write(side_names[0], ac_bytes());
    prog.write(side_names[1], ship_class_bytes());
    prog.write(side_names[2], subm_class_bytes());
    prog.write(side_names[4], ship_doc_bytes());
    prog.write(side_names[5], subm_doc_bytes());
    prog.write(std::string("scenario/") + side_names[6], base_bytes());
  }
};

// The folder the build compiled the fixture scenario into, and its source.
inline std::string fixture_dir() { return MORVEL_SCN_FIXTURE_DIR; }
inline std::string fixture_src() { return MORVEL_SCN_FIXTURE_SRC; }

// Copies the compiled fixture (scenario/SC_00.DAT, its bases and the side
// files) into the program folder.
inline void install_fixture(const testsupport::TempProgram& prog) {
  std::filesystem::copy(fixture_dir(), prog.dir(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Scenario 00 as the build compiled it into the game folder (`game_dir`,
// ending in '/'), with its news file and the land mask, copied into the program folder; then
// scn_load("scenario/SC_00.DAT", 2). False when a file is missing.
inline bool install_scenario00(const testsupport::TempProgram& prog, const std::string& game_dir) {
  namespace fs = std::filesystem;
  for (const char* f : {"scenario/SC_00.DAT", "scenario/BASE_00.DAT", "AC_00.DAT", "SHIP_00.DAT", "SUBM_00.DAT",
                        "ACD_00.DAT", "SHIPD_00.DAT", "SUBMD_00.DAT", "NEWS_00.DAT", "battle/landmap0.dat"}) {
    if (!fs::exists(game_dir + f)) return false;
    fs::create_directories(fs::path(prog.dir() + f).parent_path());
    fs::copy_file(game_dir + f, prog.dir() + f, fs::copy_options::overwrite_existing);
  }
  return true;
}

// The four event tables the build compiled ("battle/event/*00.dat") copied
// into the program folder, as a new campaign reads them.
inline bool install_events(const testsupport::TempProgram& prog, const std::string& game_dir) {
  namespace fs = std::filesystem;
  for (const char* f : {"turnEvent00.dat", "occupyEvent00.dat", "dateEvent00.dat", "diploEvent00.dat"}) {
    const std::string rel = std::string("battle/event/") + f;
    if (!fs::exists(game_dir + rel)) return false;
    fs::create_directories(fs::path(prog.dir() + rel).parent_path());
    fs::copy_file(game_dir + rel, prog.dir() + rel, fs::copy_options::overwrite_existing);
  }
  return true;
}

// The framework's program folder (and the second folder, the same) set to
// the throw-away folder for the life of the object.
class Folders {
 public:
  Folders() {
    prog_folder_init();
    second_folder_init();
  }
  ~Folders() {
    g_prog_folder[0] = 0;
    g_second_folder[0] = 0;
  }
  Folders(const Folders&) = delete;
  Folders& operator=(const Folders&) = delete;
};

}  // namespace scnfx
