# One-command entry points: `make run` starts the window, `make test` runs every test.
# Both install missing Debian packages first (scripts/install-deps).
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build run test bench format format-check asan-test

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

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	@for program in $(BUILD_DIR)/bench/bench_*; do [ -x "$$program" ] && "$$program"; done

format:
	@git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
