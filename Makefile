# Quick start: `make run` opens the window, `make test` runs every test.
# Both install the Debian packages they need first.

RUN_PRESET   ?= release
# Every test runs in each build: debug, optimized and hardened (where the
# fairness count and the hardening check also run), and under the sanitizers.
TEST_PRESETS ?= debug release asan

.PHONY: deps run test package screenshot soak bench build-run clean

deps:
	@./scripts/install-deps.sh

build-run: deps
	@cmake --preset $(RUN_PRESET) >/dev/null
	@cmake --build --preset $(RUN_PRESET)

run: build-run
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "No display to open the window on; to run it on a virtual screen: xvfb-run -a make run"; \
	else \
	  build/$(RUN_PRESET)/app/yomisuke; \
	fi

test: deps
	@for preset in $(TEST_PRESETS); do \
	  echo "== $$preset"; \
	  cmake --preset $$preset >/dev/null && \
	  cmake --build --preset $$preset && \
	  ctest --preset $$preset || exit 1; \
	done

package: build-run
	@cd build/$(RUN_PRESET) && cpack
	@ls build/$(RUN_PRESET)/yomisuke_*.deb

screenshot:
	@scripts/screenshot

# Not part of `make test`: timings belong to benchmarks, on a quiet machine.
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target bench_programs
	@build/release/bench/core_bench
	@build/release/bench/window_bench
	@dbus-run-session -- bench/compare

# Not part of `make test`: ten minutes of spinning, checked for memory growth.
soak:
	@scripts/soak

clean:
	rm -rf build
