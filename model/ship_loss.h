// Ship losses: a sunk ship leaves its fleet or base, the losing side's
// statistics count it with its troops, aircraft and crews, and the battle's
// sunk list remembers it for the result screen.
#pragma once

#include "records.h"

// A ship of a task force or transport fleet is lost; an emptied fleet
// stops existing.
void tf_ship_dispose(int fleet, int ship, int side);
// A ship lying in a base is lost (and leaves a Japanese fleet in that port).
void dispose_btm2(int base, int ship, int side);
// A submarine of a submarine fleet is lost.
void sf_ship_dispose(int fleet, int ship, int side);
// The side's merchant-ship count goes down by one (never below 0).
void merchant_count_down(int side);

// Flag 0: the single list; flag 1: the side's list. A full list ignores the
// ship.
void sunk_list_add(int ship, int per_side, int side);
void sunk_list_clear(int per_side, int side);

// The sinking message of a ship, by whom it was sunk (1 = the player); the
// buffer must hold 64 bytes. Returns the narration number 30-35.
int ship_sunk_text(const SHIP_CLASS& cls, const SHIP_DATA& ship, char* buffer, int by_player);

void btl_stat_clear(LOSS_STAT& stat);
