// One entry for the fuzz targets of the tactical readers: the bytes go
// through the map, suspend, template and TacOneShip.dat checks and the
// briefing script's pages (and, when a
// check passes, through the copy into the blocks that the loader makes).
#pragma once

#include <cstddef>
#include <cstdint>

// `which`: 0 map, 1 suspend, 2-4 template files of blocks 6-8, 5 TacOneShip.dat,
// 6 a briefing script (1 when its pages end, 0 when one failed to move on).
int tac_fuzz_one(int which, const std::uint8_t* data, std::size_t size);
