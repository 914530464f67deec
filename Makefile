# The two commands: `make run` builds and starts the game, `make test`
# builds and runs every test. Both install what is missing first.

CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
XVFB_FORM = xvfb-run -a -s '-screen 0 1024x768x16' build/game/morvel4

.PHONY: all setup configure build run test realwindow asan asan-build bench isqrt-check gallery clean render contact-sheets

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

# The game in its SDL window under a virtual X server, played by X input
# events, every step's screen compared with the headless frame of the step.
realwindow: build
	@bash scripts/realwindow build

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

# Every dialog and screen as PNG in build/gallery/: the gallery tests open
# each dialog in a typical state and measure its layout (a fault fails
# them), the demo programs play the battle screens, the tactical window,
# the title's tactical flow and the common and air dialogs headless (their
# layout faults are printed); then the templates still without a picture
# are named.
GALLERY = $(CURDIR)/build/gallery
GALLERY_DEMOS = battles tactical tacgame dialogs air_dialogs

gallery: build
	@rm -rf $(GALLERY) && mkdir -p $(GALLERY)
	@MORVEL_GALLERY_OUT=$(GALLERY) ctest --preset default -j $(JOBS) -R 'Gallery|dialogs_fleet:Scenario00|mainscreen:GameMain|RouteDialogs|orders:DevPanelTest|orders:UnitChoiceTest' --output-on-failure
	@for d in $(GALLERY_DEMOS); do \
	  env -u DISPLAY -u WAYLAND_DISPLAY build/tests/demo/morvel_$${d}_demo $(GALLERY) | grep -a '^layout:' || true; \
	done
	@bash scripts/gallery-missing $(GALLERY)
	@echo "$$(ls $(GALLERY)/*.png | wc -l) pictures in build/gallery/"

clean:
	rm -rf build build-asan build-bench build-fuzz

# The rendered pictures and movie clips (content/render/): `make render`
# writes the tactical maps' terrain that their pictures are drawn from
# (mktac --land), renders with POV-Ray those whose sources changed
# (RENDER_ARGS=--all for every one, or --only <regex>), RENDER_JOBS at a
# time; the PNGs, the clips and their manifests are committed. `make contact-sheets` montages each
# family of pictures and each kind of clip into build/contact-sheets/.
RENDER_JOBS ?= 4
RENDER_ARGS ?=
render: configure
	@cmake --build --preset default -j $(JOBS) --target mktac
	@build/tools/mktac --land content/tactics content/world/coast.txt content/render/scenes/tactical_land.txt
	@python3 tools/mkrender.py render -j $(RENDER_JOBS) $(RENDER_ARGS)
	@python3 tools/mkclips.py render -j $(RENDER_JOBS) $(RENDER_ARGS)

contact-sheets: setup
	@python3 tools/mkrender.py contact-sheets build/contact-sheets
	@python3 tools/mkclips.py contact-sheets build/contact-sheets

# ---- the plays and the fuzzers ---------------------------------------------
# `make play` runs the campaigns of tests/play in full, then the long play
# (every scenario to its end, twice; PLAY_PARALLEL at a time); `make fuzz` rewrites
# the tree's literals as CP932 escapes (build-fuzz/src: the files git tracks,
# or the whole tree but its build folders outside a checkout), builds every fuzz
# target with clang and libFuzzer there (through ccache, as the other builds),
# and runs each for FUZZ_SECONDS (ten minutes; CI runs them for 20),
# FUZZ_PARALLEL at a time, each from the seeds it writes of the normal build's
# game folder (build/game) and the corpus it keeps.
# FUZZ_ONLY=<regex> runs the targets whose names match.
PLAY_PARALLEL ?= 3
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 1
FUZZ_ONLY ?= .
FUZZ_DIR ?= build-fuzz
# Further arguments of the clang tree's configure (CI: -DMORVEL_WERROR=ON).
FUZZ_CMAKE_ARGS ?=
# -O1 with line tables only: the build compiles much faster than at -O2 -g,
# and the sanitizers' reports still name file and line.
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined

.PHONY: play fuzz fuzz-build memory opening

play: build
	@ctest --preset default -j $(JOBS) -R 'Campaigns|PlayHarness|Orders|TableDiff|EveryScenario|LaterScenario|stand_in_inventory'
	@bash scripts/longplay build $(PLAY_PARALLEL)

# The peak memory of a scripted campaign (bench/memory_run.cpp), each stage
# and the whole run beside the bound; the whole run's peak is also written
# into the benchmarks' results folder, where bench/ratios.py reads it.
BENCH_RESULTS ?= build-bench/bench
memory: build
	@cmake --build --preset default -j $(JOBS) --target memory_run
	@mkdir -p $(BENCH_RESULTS)
	@build/tests/play/memory_run $(BENCH_RESULTS)

# The time from the opening's last page to the main screen
# (bench/opening_run.cpp), the median of five beside the bound (also
# written for bench/ratios.py, as the memory run's).
opening: build
	@cmake --build --preset default -j $(JOBS) --target opening_run
	@mkdir -p $(BENCH_RESULTS)
	@build/tests/play/opening_run $(BENCH_RESULTS)

fuzz-build: build
	@cmake --build --preset default -j $(JOBS) --target cp932_escape
	@mkdir -p $(FUZZ_DIR)
	@if git ls-files > $(FUZZ_DIR)/tracked.txt 2>/dev/null; then \
	  build/tests/fuzz/cp932_escape . $(FUZZ_DIR)/src $(FUZZ_DIR)/tracked.txt; \
	else \
	  build/tests/fuzz/cp932_escape . $(FUZZ_DIR)/src; \
	fi
	@CXX=clang++ cmake -S $(FUZZ_DIR)/src -B $(FUZZ_DIR)/bin -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
	  -DMORVEL_FUZZ=ON -DMORVEL_TESTS=OFF -DMORVEL_CP932_ESCAPED=ON \
	  -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" $(FUZZ_CMAKE_ARGS) >/dev/null
	@cmake --build $(FUZZ_DIR)/bin -j $(JOBS) --target fuzz_all

fuzz: fuzz-build
	@bash scripts/fuzz-run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL) '$(FUZZ_ONLY)'
