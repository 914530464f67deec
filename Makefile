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
