// scndump <program folder> <scenario file name>: loads "scenario/<name>"
// from the program folder as a new campaign would and prints its head and
// how many records of each table it fills.
#include <cstdio>
#include <string>

#include "campaign_state.h"
#include "platform/host.h"
#include "res_path.h"
#include "scn_load.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: scndump <program folder> <scenario file name>\n");
    return 2;
  }
  platform::set_program_path(std::string(argv[1]) + "/scndump");
  prog_folder_init();
  second_folder_init();
  const std::string path = std::string("scenario/") + argv[2];
  if (!scn_load(path.c_str(), 2)) {
    for (const auto& box : platform::message_box_log()) std::fprintf(stderr, "%s\n", box.text.c_str());
    std::fprintf(stderr, "scndump: %s did not load\n", path.c_str());
    return 1;
  }
  const CampaignState& c = campaign();
  std::printf("title      %.31s\n", c.scn_title);
  std::printf("calendar   turn %d to %d, %02d/%02d/%02d, scenario kind %d\n", c.date.turn + 0,
              c.date.last_turn + 0, c.date.year, c.date.month, c.date.day, c.date.scn_kind);
  std::printf("bases      Japan holds %d (%d of kind 2), Allied kind 1: %d\n", c.date.japan_held + 0,
              c.date.japan_kind2 + 0, c.date.allied_kind1 + 0);
  for (int s = 0; s < SIDES; ++s) {
    int ships = 0, fleets = 0, subs = 0, types = 0, classes = 0;
    for (const auto& sh : c.ship[s]) ships += sh.get_ship_type() != KIND_EMPTY;
    for (const auto& f : c.tf[s]) fleets += f.exists == 1;
    for (const auto& f : c.sf[s]) subs += f.exists == 1;
    for (const auto& t : c.ac_type[s]) types += t.get_in_use() == 1;
    for (const auto& k : c.ship_class[s]) classes += k.get_exists() == 1;
    std::printf("side %d     %d ships, %d fleets, %d submarine fleets, %d aircraft types, %d ship classes, "
                "%d + %d data sheets\n",
                s, ships, fleets, subs, types, classes, scn_kept().ship_doc_count[s],
                scn_kept().subm_doc_count[s]);
  }
  return 0;
}
