# One-command entry points: `make run` starts the window, `make test` runs every test.
# Both install missing Debian packages first (scripts/install-deps).
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build run test package bench format format-check asan-test tsan-test \
	aarch64-test web web-test web-browser-test web-bench web-serve

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	$(BUILD_DIR)/app/yammle-tolvex

test: build
	ctest --preset $(PRESET)

# The Debian packages yammle, libyammle0 and libyammle-dev, in $(BUILD_DIR)/packages.
package: build
	@cmake --build --preset $(PRESET) --target package

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

# The C library's handles on many threads under ThreadSanitizer (a build of their tests only).
tsan-test: deps
	@cmake --preset tsan > /dev/null
	@cmake --build --preset tsan
	ctest --preset tsan

# The engine and its tests cross-built for aarch64 and run under qemu's user-mode emulator.
aarch64-test: deps
	@cmake --preset aarch64 > /dev/null
	@cmake --build --preset aarch64
	ctest --preset aarch64

bench: build
	@for program in $(BUILD_DIR)/bench/bench_*; do [ -x "$$program" ] && "$$program"; done

format:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run --Werror

# The engine and the C library as WebAssembly with a JavaScript wrapper, in web/dist
# (emscripten; its toolchain finds its JavaScript parser through NODE_PATH).
WEB_BUILD_DIR := build/web
export NODE_PATH := /usr/share/nodejs

web: deps
	@emcmake cmake -S web -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release > /dev/null
	@cmake --build $(WEB_BUILD_DIR) -j2

# The package's tests in Node, its samples checked against the native yammle of $(BUILD_DIR).
web-test: web configure
	@cmake --build --preset $(PRESET) --target yammle > /dev/null
	cd web && YAMMLE_CLI=$(CURDIR)/$(BUILD_DIR)/cli/yammle node --test test/*.test.mjs

# The playground page driven in headless Chromium, checked against the native yammle of
# $(BUILD_DIR). puppeteer-core comes from npm at the versions and checksums of the lock file.
web-browser-test: web configure
	@cmake --build --preset $(PRESET) --target yammle > /dev/null
	cd web/browser-test && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	cd web/browser-test && YAMMLE_CLI=$(CURDIR)/$(BUILD_DIR)/cli/yammle node --test playground.test.mjs

# How fast a line renders in the browser build, measured in headless Chromium.
web-bench: web
	cd web/browser-test && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	node bench/browser_line_speed.mjs

# The playground page on http://localhost:8000 (any static server of web/dist will do).
web-serve: web
	cd web/dist && python3 -m http.server 8000
