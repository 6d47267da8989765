# Two commands for a fresh Debian 12 machine:
#   make run    install what is missing, build, prepare ./work from dist/ and start the program there
#   make test   install what is missing, build, run every test through ctest
BUILD_DIR ?= build
WORK_DIR  ?= work
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD_DIR)/tarvel dist $(WORK_DIR)

test: CMAKE_FLAGS += -DTARVEL_WERROR=ON
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@echo "Benchmarks are in $(BUILD_DIR)/bench/; see README.md"

clean:
	rm -rf $(BUILD_DIR)
