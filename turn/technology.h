// Technology levels, aircraft development and the Allied intelligence
// reports.
//
// Every turn both sides' technologies rise by their research increments
// (Japan's set by the research screen, the Allies' chosen here), the six
// development tables make progress, and a finished model becomes producible
// in its plant while its line starts on the next model of its sequence.
// Every thirty turns a German U-boat may bring Japan fifty points of one
// technology. New Allied aircraft and large new Allied ships may be reported
// on the intelligence page of the news block.
#pragma once

#include "records.h"

// Japanese levels by their increments (and the synthetic-oil works of base
// 38 with its increment), then the Allied levels, whose increments for the
// next turn are drawn here.
void tech_renewal();

// The development-capacity steps and the development tables: navy, army,
// Allied tables 1-3, and Allied table 4 outside scenario kind 2.
void dev_renewal();

// The German U-boat of every thirtieth turn (outside scenario kind 2; the
// turn start decides): before turn 415, with a chance of 25 % plus 25 % for
// each of bases 2, 33 and 86 held by Japan, fifty points of one of the
// first six technologies.
void german_tech_arrival();

// One development table of `rows` rows, paired with its aircraft plant and
// side: progress by base rate and capacity bonus; a finished model is
// reported, marked developed, made producible in the plant, and its line
// goes on to the model that follows it in its sequence.
void dev_table_step(DEV_ROW* table, int rows, AC_PLANT& plant, int side);

// Kinds of intelligence report.
constexpr int INTEL_AIRCRAFT = 0;  // index: an Allied aircraft type
constexpr int INTEL_SHIP = 1;      // index: an Allied ship record

// May report a new Allied aircraft type or ship: the chance grows with the
// listening bases Japan holds. A report is written into the intelligence
// page (the oldest line goes when all five are used) and shown.
void intel_report(int kind, int index);
