# The two commands of README.md: `make run` and `make test`.
# `make bench` runs the benchmarks; `make fuzz` the fuzzers; `make package`
# builds the Debian package.

SHELL := /bin/bash
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
CMAKE_FLAGS ?=

.PHONY: run test bench fuzz build package clean

run:
	@tools/ensure-packages.sh run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) --target dreamdict dd_data
	@if [[ -z "$$DISPLAY" ]]; then \
	    echo "No display to show the program on: run 'make run' from a desktop session, or start it under Xvfb with: xvfb-run -a -s '-screen 0 1280x1024x24' $(BUILD)/dreamdict"; \
	    exit 1; \
	fi
	cd $(BUILD) && ./dreamdict

build:
	@tools/ensure-packages.sh run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD)

test:
	@tools/ensure-packages.sh test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j2
	@echo "== the same unit and widget tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDD_SANITIZE=ON -DDD_E2E=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ctest --output-on-failure --timeout 900 -j2

# A release build without the tests; the .deb lands in $(PACKAGE_BUILD)/.
package:
	@tools/ensure-packages.sh package
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD)
	cd $(PACKAGE_BUILD) && cpack
	@ls -1 $(PACKAGE_BUILD)/dreamdict_*.deb

bench:
	@tools/ensure-packages.sh bench
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDD_TESTS=OFF -DDD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD)
	bench/run-all.sh $(BENCH_BUILD)

# Every fuzzer for FUZZ_SECONDS each (clang, libFuzzer, ASan and UBSan).
FUZZ_SECONDS ?= 60
fuzz:
	@tools/ensure-packages.sh test
	fuzz/run.sh $(FUZZ_SECONDS) $(CURDIR)/build-fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) build-fuzz
