# Thin wrapper over CMake presets. Each target installs missing Debian packages first:
# `make play` only what the game needs, the developers' targets what the tests need too.
JOBS ?= $(shell nproc)
# The build the package is made from: the players' build, or (in CI) the tested release build.
PACKAGE_FROM ?= play

.PHONY: deps deps-play deps-package build test test-dev play play-build package bench fuzz \
        format format-check clean web web-play web-test

deps:
	@bash tools/deps.sh dev

deps-play:
	@bash tools/deps.sh play

deps-package:
	@bash tools/deps.sh package

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: build
	ctest --preset release -j $(JOBS)

test-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

play-build: deps-play
	cmake --preset play >/dev/null
	cmake --build --preset play -j $(JOBS)

play: play-build
	./build/play/geez-drop

# The Debian package, in build/package.
package: deps-package
	cmake --preset $(PACKAGE_FROM) >/dev/null
	cmake --build --preset $(PACKAGE_FROM) -j $(JOBS)
	rm -f build/package/*.deb
	cd build/$(PACKAGE_FROM) && cpack -G DEB -B $(CURDIR)/build/package
	@ls build/package/*.deb

bench: build
	./build/release/geez_bench

fuzz:
	bash tools/fuzz.sh

format:
	find engine backends game services app tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find engine backends game services app tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

# The web edition, in build/web (a static folder); its libraries are built once from Debian's
# source packages into a cache outside the clone (tools/web-deps.sh).
WEB_PORT ?= 8000
web:
	@JOBS=$(JOBS) bash tools/web-build.sh

web-play: web
	@python3 tools/web-serve.py --port $(WEB_PORT) --dir build/web

# The unit suite under node, the same seeds natively and under node, then the browser test.
web-test:
	@JOBS=$(JOBS) bash tools/web-test.sh

clean:
	rm -rf build
