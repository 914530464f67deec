/*
 * Answers 0 for any order and opens no battle.
 */
#include "stubs_land_battle.h"

int land_attack_check(int, int) { return 0; }
void WindowBAT05(int, int) {}
