# The two commands of the README:
#   make run   installs what is missing, builds, and runs Trazor on the example plans
#   make test  installs what is missing, builds with the sanitizers, runs every test
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test

.PHONY: run test build deps bench clean fuzz-short

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-example $(BUILD)/program

test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each fuzz target for a short, bounded time (about a minute in all) so that a regression
# shows; long runs are done by hand with scripts/fuzz TARGET SECONDS. Not yet part of
# `make test`: round-trip findings of the project and XML targets are still open (fuzz/abiertos/).
fuzz-short:
	@FUZZ=ON scripts/install-deps
	@mkdir -p build-fuzz
	@for t in dxf xml proyecto control csv; do \
	  echo "fuzzing $$t for 12 s"; \
	  FUZZ_BUILD=build-fuzz scripts/fuzz $$t 12 -seed=1 -runs=500000 >build-fuzz/$$t.log 2>&1 || \
	    { tail -n 40 build-fuzz/$$t.log; exit 1; }; \
	  grep -E '^#[0-9]+ +DONE' build-fuzz/$$t.log || true; \
	done

bench:
	@BENCH=ON scripts/install-deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench build-fuzz
