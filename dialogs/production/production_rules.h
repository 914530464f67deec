// The rules of the production and management screens, as plain functions
// over the campaign tables: the aircraft plants and their lines, the type
// choice and its comparison, the shipyards and their dock orders, research,
// aircraft development and the aircrews. The screens (production_dialogs.h)
// only show what these compute and call them on a click.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "records.h"

// ---- aircraft plants ------------------------------------------------------------

constexpr int kPlantRows = 16;       // lines a plant screen shows (and can open)
constexpr int kPlannedMax = 4000;    // the planned count's number input
constexpr int kOutputMax = 32767;    // a line's output is an i16

// A Japanese plant (0 navy, 1 army) is usable while Japan holds its home base.
bool plant_usable(int plant);
// The plant the screen shows when `asked` is asked for: the other one when
// one is not usable; -1 when neither is.
int plant_shown(int asked);

// Opens a line of maker `maker` at index = line count; -1 when every
// visible row is in use.
int plant_line_open(int plant, int maker);
// Abolishes line `line`: its fields cleared (maker -1), the count one less,
// the later lines moved up one in their order and the free line at the end.
void plant_line_abolish(int plant, int line);
// The plan of the plant again (the "this turn" counts).
void plant_plan_recompute(int plant);

// What a click on a line's output does, by the keys held.
enum class OutputClick { Plain, Shift, ShiftCtrlAlt };
struct OutputAsk {
  bool refused = false;  // "生産力が足りません。", nothing changes
  bool ask = false;      // the number input opens
  int start = 0;         // its starting value
  int maximum = 0;       // and its maximum (never below 0)
};
// The number input of the click, or the refusal; for Shift nothing is
// asked (plant_output_apply adds one).
OutputAsk plant_output_ask(int plant, int line, OutputClick keys);
// Writes the click's result: Plain adds `value`, ShiftCtrlAlt sets it,
// Shift adds one (up to 32,767); the plan is recomputed.
void plant_output_apply(int plant, int line, OutputClick keys, int value);

// The refusal of a click on the planned count, or null when it may be set.
const char* plant_planned_refusal(int plant, int line);
void plant_planned_set(int plant, int line, int value);

// A line's status word (line status names) and the colour of its row.
const char* plant_status_word(const PROD_LINE& line);
COLORREF plant_status_colour(const PROD_LINE& line);
// The type name a row shows: the next type's, the line's name or "未設定".
std::string plant_type_text(const PROD_LINE& line);

// The materials columns of the plant screen, line by line, and what is
// left after the last line.
struct PlantMaterialRow {
  bool shown = false;  // the line has a type
  long long iron_avail = 0, iron_per = 0, iron_used = 0;
  long long alu_avail = 0, alu_per = 0, alu_used = 0;
};
struct PlantMaterials {
  bool drawn = false;  // supply rule on, not scenario kind 2
  std::vector<PlantMaterialRow> rows;
  long long iron_left = 0, alu_left = 0;
};
PlantMaterials plant_materials(int plant);

// ---- type choice and comparison -------------------------------------------------

// The types the line may change to: every producible type of the plant's
// category entries in order, the line's reference type (next type, else its
// type) left out, duplicates kept.
std::vector<int> acp04_candidates(int plant, int line);
// Turns a change of the line to type `t` takes: 5 in the same family, 10
// from the line's maker, else 15.
int acp04_change_turns(int plant, int line, int t);
// The accepted choice: next type, change turns and name; the type stays.
void acp04_accept(int plant, int line, int t, int turns);
// The development bonus an idle line gives: output / 20.
int acp04_stop_bonus(int plant, int line);
// Stops the line: type, next type, planned and change turns cleared.
void acp04_stop(int plant, int line);

// The compared values of a type in drawing order: nine head values, then
// six per loadout.
std::vector<int> ability_values(int type);
// A value of the new type against the old one: white equal (and with no
// old type), red smaller, cyan larger.
COLORREF ability_colour(bool has_old, int old_value, int new_value);

// The maker buttons of the maker choice: picture and maker; maker -1 the
// close button.
struct MakerButton {
  const char* picture;
  int maker;
};
std::vector<MakerButton> acp06_buttons(int plant);

// ---- shipyards and dock orders --------------------------------------------------

constexpr int kYardCount = 7;
// Docks that can be used in yard y: 8 in yards 0-3, 4 in yards 4-6.
int yard_docks(int yard);
// Whether a yard builds and refits (yards 0-3).
bool yard_builds(int yard);
// Some yard's base is held by Japan.
bool yard_any_japanese();
// The yards the combo box lists: base below 165 and held by Japan.
std::vector<int> yard_listed();

struct DockButtons {
  bool build = false, refit = false, repair = false, scrap = false;
};
// The order buttons for the selected dock (-1 none).
DockButtons dock_buttons(int yard, int dock);
// Scraps the ship of a dock: iron back to the yard's base under the supply
// rule, the ship sunk, the dock emptied.
void dock_scrap(int yard, int dock);

// The dock row texts of an occupied dock: kind, class name, ship name.
std::string dock_kind_text(int ship);
std::string dock_class_text(int ship);
// A ship's work size: its class's size (submarines their own).
int ship_full_size(int ship);

enum DockMode { kDockNew = 0, kDockRepair = 1, kDockRefit = 2 };
// The ships an order may take, in list order.
std::vector<int> doc05_ships(int mode, int yard);
// The message of an empty list of the mode.
const char* doc05_empty_text(int mode);
// The refusal of choosing ship s, empty when it may be chosen.
std::string doc05_refusal(int mode, int yard, int ship);
// Writes the order: dock, ship record, base list.
void doc05_order(int mode, int yard, int dock, int ship);

// The ship slot a new warship gets: the highest of 0-949 empty or sunk, -1.
int doc09_free_slot();
struct BuildClass {
  int kind;  // 0 carrier, 1 warship, 3 submarine
  int type;  // ship type
  int cls;
};
std::vector<BuildClass> doc09_classes();
// The class sheet (CLASS_DOC) of a buildable class.
CLASS_DOC& build_class_doc(const BuildClass& c);
// The serial of the next ship of the class (00 after 99) and the proposed
// name: at most four bytes of the class name, cut on a whole character,
// then the serial in two digits.
int doc09_serial(const BuildClass& c);
std::string doc09_proposed_name(const BuildClass& c, int serial);
// Lays the new ship down in `slot` with the name and serial.
void doc09_lay_down(int yard, int dock, int slot, const BuildClass& c, const std::string& name, int serial);
// A merchant ship of type t (0-3) laid down in the dock: its ship, or -1
// when no merchant slot is free.
int doc07_lay_down(int yard, int dock, int t);

// ---- research -------------------------------------------------------------------

// The research limit less the Japanese switches on.
int research_left();
// Switch t (0-5) toggled; on only below the limit. True when it changed.
bool research_toggle(int t);
// A typed level of cell 6-19 (6-12 Japanese, 13-19 Allied); Japanese
// technology 3 also sets base 38's factory capability outside kind 2.
void research_level_set(int cell, int value);
// What the screen's "中止" puts back.
struct ResearchSaved {
  TECH_LEVEL tech{};
  i16 factory_cap = 0;
  i16 factory_cap_max = 0;
};
ResearchSaved research_save();
void research_restore(const ResearchSaved& saved);

// ---- aircraft development ---------------------------------------------------------

// Page 0 navy, 1 army: its makers in the capacity line, its first row and
// row count in the development table.
const std::vector<int>& dev_page_makers(int page);
int dev_page_rows(int page);
DEV_ROW& dev_page_row(int page, int row);
// The bonus capacity of a maker on a page: output / 20 of each idle line.
int dev_maker_capacity(int page, int maker);
// Runs the page's capacity calculation.
void dev_capacity_recompute(int page);
// The progress bar's width, 0 when none is drawn (total 0 or less, or a
// width outside 1..88).
int dev_bar_width(int progress, int total);

// ---- aircrews -------------------------------------------------------------------

enum CrewMode { kCrewNew = 0, kCrewInstructor = 1 };
// The aircrew bases held by Japan, in their order.
std::vector<int> crew_bases();
// The number input's maximum for a base's fighter (bomber false) or bomber
// cell.
int crew_maximum(int mode, int base, bool bomber);
// Writes a confirmed value.
void crew_apply(int mode, int base, bool bomber, int value);
