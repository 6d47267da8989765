# Two commands for a fresh Debian 12 machine:
#   make run    install what is missing, build, prepare ./work from dist/ and start the program there
#   make test   install what is missing, build, run every test through ctest
#   make fuzz   build the fuzz targets with clang and run each for FUZZ_SECONDS
BUILD_DIR ?= build
WORK_DIR  ?= work
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test fuzz bench clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD_DIR)/tarvel dist $(WORK_DIR)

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
