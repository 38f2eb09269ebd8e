# The two commands: `make play` starts the game, `make test` runs every test.
# Both set the machine up first when a package is missing, then build.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test build setup bench clean

setup:
	@tools/setup --if-needed

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/ringfall $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Google benchmarks, then every performance figure beside its goal in one table.
bench: build
	$(BUILD)/ringfall_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	bench/figures $(BUILD)

clean:
	rm -rf $(BUILD)
