# The two commands of the README.
#   make run   configure, build (Release), run the bundled example through the
#              front end and print where the results are
#   make test  build with AddressSanitizer and UBSan and run every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/pile_group_3d.dat
RUN_OUT ?= out/pile_group_3d

.PHONY: run test build-release build-asan bench clean

build-release:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZANTO_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/frontend/zanto run $(EXAMPLE) --out $(RUN_OUT)

build-asan:
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZANTO_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)

test: build-asan
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZANTO_BUILD_TESTS=OFF -DZANTO_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/zanto_bench*; do [ -x "$$b" ] && "$$b"; done || true

clean:
	rm -rf build out
