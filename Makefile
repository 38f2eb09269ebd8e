# The two commands: `make play` starts the game, `make test` runs every test.
# Both set the machine up first when a package is missing, then build.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test build setup bench soak clean

setup:
	@tools/setup --if-needed

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/ringfall $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/ringfall_bench

# The attack suite (not part of `make test`): sanitizer builds beside $(BUILD), then the attacks;
# one table of the results, and a failure on any crash, hang, sanitizer report or lost write.
soak: build
	@tools/setup --if-needed --soak
	@tools/soak/soak --build-jobs $(JOBS)

clean:
	rm -rf $(BUILD)
