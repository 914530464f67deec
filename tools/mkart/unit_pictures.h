// The unit pictures of the data sheets: one per picture number that a
// scenario's class and aircraft descriptions use, drawn from the scenario
// tables (a silhouette by ship kind or aircraft category, the name
// painted). bmp/shp_wb/NNN.bmp for ship and submarine classes,
// bmp/Ap_grp/NNN.bmp for aircraft types, all 464 x 174.
#pragma once

#include <string>
#include <vector>

namespace art {

constexpr int kUnitWidth = 464;
constexpr int kUnitHeight = 174;

struct UnitPicture {
  std::string path;   // below the game folder
  std::string name;   // CP932, the first class or type that uses it
  int shape = 0;      // see UnitShape
};
enum UnitShape { kCarrier, kWarship, kMerchant, kSubmarine, kFighter, kBomber, kFloatplane, kFlyingBoat };

// Reads ship_classes.tsv, ship_class_docs.tsv, submarine_class_docs.tsv,
// aircraft_types.tsv and aircraft_docs.tsv of a scenario folder. False with
// "file:line: reason" on a malformed table.
bool read_unit_pictures(const std::string& scenario_dir, std::vector<UnitPicture>& out, std::string* error);

}  // namespace art
