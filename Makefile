# SPDX-License-Identifier: MIT
# Front door for the build. `make run` builds and starts the editor in a
# window; `make test` builds and runs every test. Both install what they need.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: run build test test-sanitize bench fuzz clean

run: build
	cd $(or $(TELMOX_DIR),.) && $(CURDIR)/$(BUILD)/telmox $(ARGS)

build:
	scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DTELMOX_TESTS=OFF -DTELMOX_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

test:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)-test -j $(JOBS)
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DTELMOX_SANITIZE=ON -DTELMOX_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/telmox_bench
	bash bench/window_idle.sh $(BUILD)-bench/telmox
	bash bench/first_frame.sh $(BUILD)-bench/telmox

# Each libFuzzer target of tests/fuzz for FUZZ_TIME seconds (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer).
FUZZ_TIME ?= 60
fuzz:
	scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELMOX_FUZZ=ON \
		-DTELMOX_TESTS=OFF -DTELMOX_WINDOW=OFF -DTELMOX_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	tests/fuzz/run.sh $(BUILD)-fuzz $(FUZZ_TIME)

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-asan $(BUILD)-bench $(BUILD)-fuzz
