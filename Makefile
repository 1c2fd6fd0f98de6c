# Quick start: `make run` opens the window, `make test` runs every test.
# Both install the Debian packages they need first.

RUN_PRESET  ?= release
TEST_PRESET ?= debug

.PHONY: deps run test package screenshot build-run build-test clean

deps:
	@./scripts/install-deps.sh

build-run: deps
	@cmake --preset $(RUN_PRESET) >/dev/null
	@cmake --build --preset $(RUN_PRESET)

build-test: deps
	@cmake --preset $(TEST_PRESET) >/dev/null
	@cmake --build --preset $(TEST_PRESET)

run: build-run
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "No display to open the window on; to run it on a virtual screen: xvfb-run -a make run"; \
	else \
	  build/$(RUN_PRESET)/app/yomisuke; \
	fi

test: build-test
	@ctest --preset $(TEST_PRESET)

package: build-run
	@cd build/$(RUN_PRESET) && cpack
	@ls build/$(RUN_PRESET)/yomisuke_*.deb

screenshot:
	@scripts/screenshot

clean:
	rm -rf build
