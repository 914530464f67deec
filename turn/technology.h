// Technology research and aircraft development, run at the turn start.
#pragma once

void tech_renewal();
void dev_renewal();
// Every 30 turns outside scenario kind 2: the German technology deliveries.
void german_tech_arrival();
