// The computer side's thinking at the fixed points of a phase and a turn.
#pragma once

// Before the air inning: air strikes, fleet operations, land attacks.
void think_phase();
// End of the turn: the Allied supply transports of this turn.
void trans_think_af();
// Every 60 turns: the ready Allied crews placed at the home bases.
void home_base_aircrew();
