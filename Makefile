# The two commands of the README.
#   make run   install the Debian packages it needs when missing, configure,
#              build (Release, with the report's browser bundle), run EXAMPLE
#              through the front end into a folder named after it under out/,
#              print a summary of the results, and write them as results.json,
#              as figures (plots/) and as the calculation report (report.html)
#   make test  install the Debian packages it needs when missing, build with
#              AddressSanitizer and UBSan (the benchmarks too) and run every
#              test, among them one quick case of each benchmark program
# Also:
#   make verify   build (Release), run the verification cases of
#                 examples/verification, write docs/verification.md, its
#                 figures and the README's line of the largest error
#   make install  build (Release) and install into PREFIX (default /usr/local);
#                 it says how to install the Python package, which it leaves alone
#   make bench    build and run the benchmarks
#   make fuzz     build the fuzzers with clang and run each for FUZZ_SECONDS:
#                 the input reader's, then the whole engine's (complete runs of
#                 mutated models, each stopped at its time limit); crashing
#                 inputs land in build/fuzz/artifacts
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/pile_group_3d.dat
RUN_OUT ?= out/$(basename $(notdir $(EXAMPLE)))
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
# The Debian packages of each group are listed in tools/debian-packages.txt.
ENSURE = sh tools/ensure-packages.sh
# Debian's interpreter sees Debian's python3-pandas and python3-matplotlib.
PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)

.PHONY: run test verify build-release build-asan install bench fuzz clean

build-release:
	@$(ENSURE) build web
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZANTO_BUILD_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build-release
	@$(ENSURE) run
	PYTHONPATH=$(CURDIR)/python ./build/release/frontend/zanto run $(EXAMPLE) --out $(RUN_OUT) \
	  --json $(RUN_OUT)/results.json --plot --report

build-asan:
	@$(ENSURE) build web test
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZANTO_SANITIZE=ON -DZANTO_BUILD_BENCH=ON
	cmake --build build/asan -j $(JOBS)

test: build-asan
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

verify: build-release
	@$(ENSURE) run
	$(PYTHON) tools/verification/verify.py --engine build/release/frontend/zanto

install: build-release
	cmake --install build/release --prefix $(PREFIX)
	@echo "zanto is installed in $(PREFIX). Its figures (zanto run --plot) and reports (zanto report)"
	@echo "come from the Python package, which pip installs: $(PYTHON) -m pip install ./python"
	@echo "(on Debian into a virtual environment, or run with PYTHONPATH=$(CURDIR)/python), with"
	@echo "python3-pandas, python3-matplotlib and python3-jinja2 (apt-get install)."

bench:
	@$(ENSURE) build bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZANTO_BUILD_TESTS=OFF -DZANTO_BUILD_BENCH=ON \
	  -DZANTO_BUILD_WEB=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/zanto_bench*; do [ -x "$$b" ] && "$$b"; done || true

fuzz:
	@$(ENSURE) build fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DZANTO_BUILD_TESTS=OFF -DZANTO_BUILD_FUZZ=ON -DZANTO_BUILD_WEB=OFF
	cmake --build build/fuzz -j $(JOBS) --target input_reader_fuzz engine_fuzz
	mkdir -p build/fuzz/corpus build/fuzz/engine_corpus build/fuzz/artifacts
	./build/fuzz/fuzz/input_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -close_fd_mask=2 -dict=fuzz/input_reader.dict -artifact_prefix=build/fuzz/artifacts/ \
	  build/fuzz/corpus fuzz/seeds examples tests/model/corpus
	./build/fuzz/fuzz/engine_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=30 \
	  -close_fd_mask=2 -dict=fuzz/input_reader.dict -artifact_prefix=build/fuzz/artifacts/ \
	  build/fuzz/engine_corpus fuzz/seeds examples tests/run/engine_corpus

clean:
	rm -rf build out
