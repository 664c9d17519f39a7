# make play: build and start the game.  make test: build and run every test,
# then again under AddressSanitizer + UBSan.  make dev: a developer build (Debug, with the
# developer tools) and start it.
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-san
DEV_BUILD ?= build-dev

.PHONY: play dev test build bench deps clean

deps:
	@./scripts/deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCASTRA_SANITIZE=ON -DCASTRA_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/castra $(ARGS)

dev: deps
	cmake -S . -B $(DEV_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCASTRA_BENCH=OFF
	cmake --build $(DEV_BUILD) -j $(JOBS)
	./$(DEV_BUILD)/app/castra $(ARGS)

test: deps $(BUILD)/build.ninja $(SAN_BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	# The player's road in a real window plays minutes of game: the first pass runs it, and
	# the resized window (the window system's libraries keep a few allocations to the exit).
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E 'PlayerRoad|WindowResize'

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(DEV_BUILD)
