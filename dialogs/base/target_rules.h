// The attack targets and the engagement stance the innings ask of the
// player: the codes, which choices a target offers, and the texts the three
// small dialogs show for them.
#pragma once

#include <string>

// A formation's base target (AF_DATA +3); 0 when the choice was cancelled.
enum : int { BOM_SHIPS = 1, BOM_AIRFIELD = 2, BOM_TROOPS = 3, BOM_FACTORY = 4, BOM_DEFENCES = 5 };
// Radio buttons of the base-target dialog and the target each sets.
enum : int { BOM_RADIO_AIRFIELD = 1024, BOM_RADIO_FACTORY, BOM_RADIO_DEFENCES, BOM_RADIO_TROOPS, BOM_RADIO_SHIPS };
// Ship-target codes 0-6 (AF_DATA +4, SF_DATA +2) on radios 1024-1030.
constexpr int kShipTargetCodes = 7;
extern const char* const kShipTargetTexts[kShipTargetCodes];
// Stances 6-8 (TF_DATA +4) on radios 1039-1041 and targets 0-1 (TF_DATA +5)
// on 1042-1043.
extern const char* const kStanceTexts[3];
extern const char* const kStanceTargetTexts[2];

// What the base-target dialog offers at a base: the factory and the ships
// in port (counted from its lists on the Allied side).
struct BaseBomChoices {
  bool factory = false;
  bool ships = false;
};
BaseBomChoices base_bom_choices(int base);
// A radio of the base-target dialog: the text shown under it, and the
// target it sets (-1: the target stays, the radio found nothing).
struct BaseBomPick {
  std::string text;
  int target = -1;
};
BaseBomPick base_bom_pick(int base, int radio);
// Aircraft at a base: all counts of its stacks.
int bs_aircraft(int base);

// The ships of a ship target: an enemy task force (fleet 1) or the ships in
// a base (fleet 0), by kind.
struct ShipTargetCounts {
  int warships = 0;
  int carriers = 0;
  int submarines = 0;
  int merchants = 0;
};
ShipTargetCounts ship_target_counts(int index, int fleet);
// Empty when the code may be chosen, else the refusal told to the player.
std::string ship_target_refusal(int code, const ShipTargetCounts& c);
// The texts of the ship-target dialog.
std::string ship_target_title(int index, int fleet, int submarine);
std::string ship_target_counts_text(const ShipTargetCounts& c);
