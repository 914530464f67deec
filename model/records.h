// Campaign records: byte-exact layouts of the tables the game keeps.
#pragma once
#include <cstdint>
