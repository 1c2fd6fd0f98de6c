# Quick start: `make run` opens the window, `make test` runs every test.
# Both install the Debian packages they need first.

RUN_PRESET   ?= release
# Every test runs in each build: debug, optimized and hardened (where the
# fairness count and the hardening check also run), and under the sanitizers;
# then the Windows builds', under Wine: x64 first, whose packages the x86
# build's tests install over and under its own.
WINDOWS_PRESETS := windows-x64 windows-x86
TEST_PRESETS ?= debug release asan $(WINDOWS_PRESETS)

.PHONY: deps run test package windows screenshot soak bench bench-windows build-run clean

deps:
	@./scripts/install-deps.sh

# The program alone: the tests and benchmarks are left to `make test` and `make bench`.
build-run: deps
	@cmake --preset $(RUN_PRESET) >/dev/null
	@cmake --build --preset $(RUN_PRESET) --target yomisuke

# Without a display there is nothing to run, so nothing is built either.
run:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "No display: yomisuke needs a desktop session (X11 or Wayland); to see its window without one: make screenshot (draws it into docs/screenshot.png)"; \
	else \
	  $(MAKE) --no-print-directory build-run && build/$(RUN_PRESET)/app/yomisuke; \
	fi

test: deps
	@for preset in $(TEST_PRESETS); do \
	  echo "== $$preset"; \
	  cmake --preset $$preset >/dev/null && \
	  cmake --build --preset $$preset && \
	  ctest --preset $$preset || exit 1; \
	done

# cpack builds nothing itself: it needs the program and the compressed
# documents that the install rules take. It gives the package's folders and
# members the builder's umask: 022, as dpkg-buildpackage does, so that every
# build makes the same bytes. SHA256SUMS goes beside the package.
package: build-run
	@cmake --build --preset $(RUN_PRESET) --target compressed_docs
	@cd build/$(RUN_PRESET) && umask 022 && cpack
	@ls build/$(RUN_PRESET)/yomisuke_*.deb build/$(RUN_PRESET)/SHA256SUMS

# The Windows programs, cross-built, and their packages, in
# build/windows-x64/ and build/windows-x86/: yomisuke.exe, the zip and the
# installer, and their SHA256SUMS. The four packages are then gathered in
# build/windows/, as offered for download, with one SHA256SUMS for them all.
windows: deps
	@for preset in $(WINDOWS_PRESETS); do \
	  cmake --preset $$preset >/dev/null && \
	  cmake --build --preset $$preset --target windows_packages || exit 1; \
	done
	@rm -rf build/windows && mkdir -p build/windows
	@for preset in $(WINDOWS_PRESETS); do \
	  for package in $$(awk '$$2 != "yomisuke.exe" { print $$2 }' build/$$preset/SHA256SUMS); do \
	    cp -p build/$$preset/$$package build/windows/ || exit 1; \
	  done; \
	done
	@cd build/windows && sha256sum -- *.zip *.exe > SHA256SUMS
	@ls build/windows/*

screenshot:
	@scripts/screenshot

# Not part of `make test`: timings belong to benchmarks, on a quiet machine.
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target bench_programs
	@build/release/bench/core_bench
	@build/release/bench/window_bench
	@dbus-run-session -- bench/compare

# Each Windows program against floors of its own architecture, under Wine:
# CPU while spinning and start-up to first paint, as ratios measured in one run.
bench-windows: deps
	@for preset in $(WINDOWS_PRESETS); do \
	  cmake --preset $$preset >/dev/null && \
	  cmake --build --preset $$preset --target bench_windows || exit 1; \
	done
	@for preset in $(WINDOWS_PRESETS); do \
	  echo "== $$preset"; bench/windows/compare build/$$preset || exit 1; \
	done

# Not part of `make test`: ten minutes of spinning, checked for memory growth.
soak:
	@scripts/soak

clean:
	rm -rf build
