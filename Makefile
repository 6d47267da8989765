# Two commands for a fresh Debian 12 machine:
#   make run    install what is missing, build the program, prepare ./work from dist/ and start it there
#   make test   install what is missing, build everything, run every test through ctest
# and for development:
#   make fuzz   build the fuzz targets with clang and run each for FUZZ_SECONDS
#   make install / make uninstall   the program, its default installation, launcher, icon and
#               AppStream data below PREFIX (default /usr/local); DESTDIR is honoured
BUILD_DIR ?= build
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

.PHONY: all deps configure build run test fuzz bench clean install uninstall

all: build

deps:
	@./scripts/install-deps.sh

# Configures once; later builds re-run CMake by themselves when a list file
# changes. Its report is shown only when it fails.
configure: deps
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ] || [ -n "$(CMAKE_FLAGS)" ]; then \
	    mkdir -p $(BUILD_DIR); \
	    cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) > $(BUILD_DIR)/configure.log 2>&1 \
	        || { cat $(BUILD_DIR)/configure.log; exit 1; }; \
	fi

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

test: CMAKE_FLAGS += -DTARVEL_WERROR=ON -DTARVEL_SANITIZER_TESTS=ON
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@./scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	@echo "Benchmarks are in $(BUILD_DIR)/bench/; see README.md"

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
