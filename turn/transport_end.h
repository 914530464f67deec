// End-of-turn transports and the Allied crew top-up.
//
// At every turn end the land transports under way move on, then the Allied
// supply orders the computer side wrote into its transport table are carried
// out at once, base to base, without ships. Every order takes from what its
// source held when the step began (a snapshot shared by all orders of the
// step), so what arrives during the step is not sent on in the same step.
// At the turn start every Allied base is refuelled and its aircrews are
// topped up to its aircraft.
#pragma once

// The land transports (ground_trans_exec), then every active Allied order,
// each cleared afterwards whether it moved anything or not (an order whose
// source or destination Japan holds moves nothing).
void transe_main();

// Every Allied base of the scenario: gasoline to 999,999 and crews topped
// up to the aircraft of their group, a quarter (rounded up) per skill level
// from level 0 on. A crew count outside 0-9,999 is reported in a "DEBUG" box.
void af_pilot_set();
