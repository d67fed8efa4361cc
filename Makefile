# Thin wrapper over CMake presets. Each target installs missing Debian packages first.
JOBS ?= $(shell nproc)

.PHONY: deps build test test-dev play bench fuzz format format-check clean

deps:
	@bash tools/deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: build
	ctest --preset release -j $(JOBS)

test-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

play: build
	./build/release/geez-drop

bench: build
	./build/release/geez_bench

fuzz:
	bash tools/fuzz.sh

format:
	find engine backends game app tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find engine backends game app tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
