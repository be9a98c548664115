# SPDX-License-Identifier: MIT
# Front door for the build. `make run` builds and starts the editor in a
# window; `make test` builds and runs every test. Both install what they need.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: run build test test-sanitize bench fuzz clean web web-site serve package

run: build
	cd $(or $(TELMOX_DIR),.) && $(CURDIR)/$(BUILD)/telmox $(ARGS)

build:
	scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF -DTELMOX_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

test:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD)-test -j $(JOBS)
	$(MAKE) web-site WEB_HOST=$(BUILD)-test
	cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

# A Debian package (.deb in $(BUILD)-package/) of a release build, made by
# CPack, then checked by lintian.
package:
	scripts/install-deps.sh package
	cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTELMOX_BENCH=OFF
	cmake --build $(BUILD)-package -j $(JOBS)
	cd $(BUILD)-package && cpack
	lintian --pedantic --fail-on error,warning $(BUILD)-package/telmox_*.deb

test-sanitize:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DTELMOX_SANITIZE=ON -DBUILD_TESTING=ON -DTELMOX_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTELMOX_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/telmox_bench
	bash bench/replay_idle.sh $(BUILD)-bench/telmox-replay
	bash bench/export_inputs.sh $(BUILD)-bench/telmox-export
	bash bench/window_idle.sh $(BUILD)-bench/telmox
	bash bench/window_motion.sh $(BUILD)-bench/telmox
	bash bench/first_frame.sh $(BUILD)-bench/telmox $(BUILD)-bench/telmox_empty_window
	$(MAKE) web-site WEB_HOST=$(BUILD)-bench
	cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	bash bench/web_bench.sh $(WEB) $(BUILD)-bench/telmox_bench

# The page: a static site in $(WEB) (index.html, the program as .js and
# .wasm, the data folder packed in), built with Emscripten from a native
# build's data folder (help file, starter library, sample drawing) and its
# list of the page's pictures (from the export tool's formats).
WEB ?= build-web
WEB_HOST ?= $(BUILD)
WEB_PORT ?= 8080
web:
	scripts/install-deps.sh web
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF -DTELMOX_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target telmox_help telmox_library telmox_page_list telmox_icon
	$(MAKE) web-site WEB_HOST=$(BUILD)

web-site:
	NODE_PATH=/usr/share/nodejs emcmake cmake -S src/frontends/web -B $(WEB)-obj -DCMAKE_BUILD_TYPE=Release \
		-DTELMOX_DATA_DIR=$(CURDIR)/$(WEB_HOST)/data -DTELMOX_PAGE_FORMATS=$(CURDIR)/$(WEB_HOST)/page/telmox-formats.js \
		-DTELMOX_ICON_THEME=$(CURDIR)/$(WEB_HOST)/icons/hicolor \
		-DTELMOX_SITE_DIR=$(CURDIR)/$(WEB) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB)-obj -j $(JOBS)

# The site served with the headers a host should send (see the README's hosting).
serve: web
	python3 scripts/serve-web.py --port $(WEB_PORT) $(WEB)

# Each libFuzzer target of tests/fuzz for FUZZ_TIME seconds (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer).
FUZZ_TIME ?= 60
fuzz:
	scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELMOX_FUZZ=ON \
		-DBUILD_TESTING=OFF -DTELMOX_WINDOW=OFF -DTELMOX_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	tests/fuzz/run.sh $(BUILD)-fuzz $(FUZZ_TIME)

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-package $(BUILD)-asan $(BUILD)-bench $(BUILD)-fuzz $(WEB) $(WEB)-obj
