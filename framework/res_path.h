// Resource paths: every data file, picture and sound lies in a folder below
// the program's own folder. ClsResPath joins the program folder, the prefix
// of a folder kind and a file name.
#pragma once

#include <string>

// The program folder (the program's file name cut after its last '\') and
// the second search folder that file_open and file_check try after it.
extern char g_prog_folder[244];
extern char g_second_folder[244];

// Fills the program folder from GetModuleFileNameA (start-up does this).
void prog_folder_init();
// Copies the program folder into the second search folder (the main window
// does this when it is created).
void second_folder_init();

class ClsResPath {
 public:
  // Folder kinds; any kind outside 1-11 behaves as kind 0.
  enum Kind {
    kProgram = 0,
    kSound = 1,
    kWave = 2,
    kBack = 3,
    kShipSheet = 4,
    kAircraftSheet = 5,
    kLandBattle = 6,
    kBattleAircraft = 7,
    kBattleShip = 8,
    kButton = 9,
    kScenario = 10,
    kTactics = 11,
  };

  ClsResPath() = default;
  explicit ClsResPath(const char* name) { Build(name, kProgram); }
  ClsResPath(int kind, const char* name) { Build(name, kind); }

  // Program folder, the kind's prefix, the name; the separators of each are
  // kept as they are.
  const char* Build(const char* name, int kind);

  const char* c_str() const { return path_.c_str(); }
  operator const char*() const { return path_.c_str(); }

  static const char* Prefix(int kind);

 private:
  std::string path_;
};
