// One entry for the fuzz targets of the tactical readers: the bytes go
// through the map, suspend, template and TacOneShip.dat checks (and, when a
// check passes, through the copy into the blocks that the loader makes).
#pragma once

#include <cstddef>
#include <cstdint>

// `which`: 0 map, 1 suspend, 2-4 template files of blocks 6-8, 5 TacOneShip.dat.
int tac_fuzz_one(int which, const std::uint8_t* data, std::size_t size);
