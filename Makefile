# The two commands: `make play` starts the game, `make test` runs every test.
# Both set the machine up first when a package is missing, then build.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play test build setup bench soak clean web serve-web test-web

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

# The attack suite (not part of `make test`): sanitizer builds beside $(BUILD), then the attacks;
# one table of the results, and a failure on any crash, hang, sanitizer report or lost write.
soak: build
	@tools/setup --if-needed --soak
	@tools/soak/soak --build-jobs $(JOBS)

clean:
	rm -rf $(BUILD)

# The game as a web page, in build-web/, on the wasm libraries tools/setup-web keeps in the cache.
WEB_BUILD ?= build-web
WEB_PORT ?= 8642
WEB_ENV = . web/env.sh &&

web:
	@tools/setup-web --if-needed
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DRINGFALL_WEB_PREFIX="$$RINGFALL_WEB_PREFIX" >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	@echo "Ringfall: http://127.0.0.1:$(WEB_PORT)/ringfall.html"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

test-web: web
	@$(WEB_ENV) NODE_PATH="$$RINGFALL_WEB_NODE/node_modules" node web/test/play.js $(WEB_BUILD)
