# Two commands for a fresh Debian 12 machine:
#   make run    install what is missing, build the program, prepare ./work from dist/ and start it there
#   make test   install what is missing, build everything, run every test through ctest
# and for development:
#   make bench  build the benchmarks (Release, in build-rel/)
#   make srs-oracle  rewrite the scheduler's and the optimiser's reference fixtures
#               with the pinned ts-fsrs and fsrs-rs binding (uses npm)
#   make fuzz   build the fuzz targets with clang and run each for FUZZ_SECONDS
#   make install / make uninstall   the program, its default installation, launcher, icon and
#               AppStream data below PREFIX (default /usr/local); DESTDIR is honoured
BUILD_DIR ?= build
# `make test` and `make bench` build in folders of their own, so that their
# options never reach the program's build.
TEST_BUILD_DIR ?= build-test
BENCH_BUILD_DIR ?= build-rel
WORK_DIR  ?= work
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
DESTDIR ?=

# The build's own make runs below this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory
# A filtered build still fails when the build fails.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

.PHONY: all deps configure build run test fuzz bench clean install uninstall srs-oracle

all: build

deps:
	@./scripts/install-deps.sh

# Configures a build folder ($(1)) with a build type ($(2)) and options ($(3))
# once; later builds re-run CMake by themselves when a list file changes, and
# it is configured again only when the options asked for change. Its report
# is shown only when it fails.
define configure_dir
	@mkdir -p $(1)
	@if [ ! -f $(1)/CMakeCache.txt ] || [ "$$(cat $(1)/.make-options 2>/dev/null)" != "$(2) $(3)" ]; then \
	    cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(3) > $(1)/configure.log 2>&1 \
	        || { cat $(1)/configure.log; exit 1; }; \
	    echo "$(2) $(3)" > $(1)/.make-options; \
	fi
endef

TEST_OPTIONS = -DTARVEL_WERROR=ON -DTARVEL_SANITIZER_TESTS=ON -DTARVEL_BENCHMARKS=ON $(CMAKE_FLAGS)

configure: deps
	$(call configure_dir,$(BUILD_DIR),$(BUILD_TYPE),$(CMAKE_FLAGS))

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program: tests and benchmarks are left for `make test`.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvel | sed -u -E '/^\[ *[0-9]+%\] Built target /d'
	@./scripts/run.sh $(BUILD_DIR)/tarvel dist $(WORK_DIR)

install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvel | sed -u -E '/^\[ *[0-9]+%\] Built target /d'
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Removes what `make install` put below the same PREFIX and DESTDIR.
uninstall: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvel | sed -u -E '/^\[ *[0-9]+%\] Built target /d'
	@./scripts/uninstall.sh "$(BUILD_DIR)" "$(PREFIX)" "$(DESTDIR)"

# Warnings are errors here; the core tests and the fuzz corpora run under
# ASan/UBSan; the benchmarks are compiled (not run).
test: deps
	$(call configure_dir,$(TEST_BUILD_DIR),$(BUILD_TYPE),$(TEST_OPTIONS))
	@cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	@cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@./scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: deps
	$(call configure_dir,$(BENCH_BUILD_DIR),Release,-DTARVEL_BENCHMARKS=ON $(CMAKE_FLAGS))
	@cmake --build $(BENCH_BUILD_DIR) -j $(JOBS)
	@echo "Benchmarks are in $(BENCH_BUILD_DIR)/bench/; see README.md"

# The only target that uses the network: npm fetches the ts-fsrs of
# package-lock.json and fsrs-rs's binding (checked against their integrity
# hashes). Not `npm ci`: it refuses a lock file that lacks the binding's
# packages for other platforms, which some registries do not serve.
srs-oracle:
	@cd tools/srs-oracle && npm install --no-save --no-audit --no-fund --silent && node generate.mjs ../../tests/core/data/srs-oracle.json \
	    && node optimizer.mjs ../../tests/core/data/srs-optimizer.json

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(BENCH_BUILD_DIR) $(FUZZ_DIR)
