# The two commands: `make run` builds and starts the game, `make test`
# builds and runs every test. Both install what is missing first.

CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
XVFB_FORM = xvfb-run -a -s '-screen 0 1024x768x16' build/game/morvel4

.PHONY: all setup configure build run test asan asan-build bench isqrt-check clean

all: build

setup:
	@bash scripts/setup-deps

configure: setup
	@cmake --preset default $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: starting the game under a virtual X server, as"; \
	  echo "  $(XVFB_FORM)"; \
	  $(XVFB_FORM); \
	else \
	  build/game/morvel4; \
	fi

test: build
	@ctest --preset default -j $(JOBS)

# The sanitizer build makes the test programs and their content only.
asan-build: setup
	@cmake --preset asan $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target morvel_tests

asan: asan-build
	@ctest --preset asan -j $(JOBS)

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@cmake --build --preset bench --target bench_run
	@if command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s '-screen 0 1024x768x24' python3 bench/startup.py build-bench/game/morvel4; \
	else \
	  echo "start-up not measured: xvfb-run is not installed"; \
	fi

# The square root against its former Newton form on every 32-bit value.
isqrt-check: build
	@build/tests/turn/test_turn --gtest_also_run_disabled_tests --gtest_filter='Geometry.DISABLED_SquareRootExhaustive'

clean:
	rm -rf build build-asan build-bench

# ---- the plays and the fuzzers ---------------------------------------------
# `make play` runs the campaigns of tests/play in full; `make fuzz` rewrites
# the tree's literals as CP932 escapes (build-fuzz/src), builds every fuzz
# target with clang and libFuzzer there, and runs each for FUZZ_SECONDS
# (ten minutes; CI runs them for 20) from the seeds the normal build writes.
FUZZ_SECONDS ?= 600
FUZZ_DIR ?= build-fuzz

.PHONY: play fuzz fuzz-build

play: build
	@ctest --preset default -j $(JOBS) -R 'Campaigns|PlayHarness|stand_in_inventory'

fuzz-build: build
	@cmake --build --preset default -j $(JOBS) --target cp932_escape test_fuzz_replay
	@build/tests/fuzz/cp932_escape . $(FUZZ_DIR)/src
	@rm -rf $(FUZZ_DIR)/seeds && MORVEL_FUZZ_SEEDS_OUT=$(CURDIR)/$(FUZZ_DIR)/seeds build/tests/fuzz/test_fuzz_replay >/dev/null
	@CXX=clang++ cmake -S $(FUZZ_DIR)/src -B $(FUZZ_DIR)/bin -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMORVEL_FUZZ=ON -DMORVEL_TESTS=OFF -DMORVEL_CP932_ESCAPED=ON -DMORVEL_FUZZ_GAME_DIR=$(CURDIR)/build/game \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
	@cmake --build $(FUZZ_DIR)/bin -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	@bash scripts/fuzz-run $(FUZZ_DIR) $(FUZZ_SECONDS)
