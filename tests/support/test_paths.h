// The folders the tests and benchmarks read and write, found at run time
// under the checkout and the build tree. Every test, demo and benchmark
// source gets this header first (the build adds it with -include), so no
// object file carries an absolute path: the compiler cache shares the
// objects between checkouts in different folders. Only test_paths.cpp knows
// where the two trees are.
#pragma once

namespace morvel_test {

// `relative` under the checkout / the build tree, as an absolute path that
// lives as long as the program.
const char* source_path(const char* relative);
const char* build_path(const char* relative);

}  // namespace morvel_test

// The program folder the build fills with the game and its data.
#ifndef MORVEL_GAME_DIR
#define MORVEL_GAME_DIR ::morvel_test::build_path("game")
#endif
// The checked-in golden frames.
#ifndef MORVEL_GOLDEN_DIR
#define MORVEL_GOLDEN_DIR ::morvel_test::source_path("tests/golden")
#endif
// The fixture scenario, as source and as the build compiled it.
#ifndef MORVEL_SCN_FIXTURE_DIR
#define MORVEL_SCN_FIXTURE_DIR ::morvel_test::build_path("tests/fixtures/scenario")
#endif
#ifndef MORVEL_SCN_FIXTURE_SRC
#define MORVEL_SCN_FIXTURE_SRC ::morvel_test::source_path("tests/fixtures/scenario")
#endif
