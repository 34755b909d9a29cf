# The two commands of the README:
#   make run   installs what is missing, builds, and runs Trazor on the example plans
#   make test  installs what is missing, checks the format of changed sources, builds with
#              the sanitizers and runs every test, builds as users get it (the optimised
#              build of make run) and runs every test again, then the tests of threaded code
#              under ThreadSanitizer and each fuzz target for a few seconds
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
# The optimised build users get (make run's flags), with its tests: the sanitizers never
# hand freed memory out again at once, so a fault of reused memory only shows here.
RELEASE_TEST_BUILD ?= build-release

# CI builds the tests with warnings as errors (CI=true there).
WERROR := $(if $(filter true,$(CI)),ON,OFF)

.PHONY: run test build deps bench clean fuzz-short test-tsan test-release

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-example $(BUILD)/program

# The tests, then the short fuzz runs (clang is installed for them).
test:
	@FUZZ=ON TESTS=ON scripts/install-deps
	@echo "make test: format check, then the tests under the sanitizers, in the optimised build, under ThreadSanitizer, and the fuzz targets"
	@scripts/check-format
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DWERROR=$(WERROR) >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-release
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory fuzz-short
	@omitidas="$$(scripts/pruebas-omitidas $(TEST_BUILD) $(RELEASE_TEST_BUILD) build-tsan)"; \
	  n=$$(printf '%s' "$$omitidas" | grep -c . || true); \
	  [ "$$n" -eq 0 ] || { echo "Skipped, each saying why:"; printf '%s\n' "$$omitidas" | sed 's/^/  /'; }; \
	  if [ "$$n" -eq 0 ]; then echo "make test: every stage passed (format, sanitizers, optimised build, ThreadSanitizer, fuzz targets), no test skipped"; \
	  elif [ "$$n" -eq 1 ]; then echo "make test: every stage passed (format, sanitizers, optimised build, ThreadSanitizer, fuzz targets); one test skipped: $$(printf '%s' "$$omitidas" | sed 's/^[^:]*: //')"; \
	  else echo "make test: every stage passed (format, sanitizers, optimised build, ThreadSanitizer, fuzz targets); $$n tests skipped, each listed above with why"; fi

# Every test again on the build users get.
test-release:
	@cmake -S . -B $(RELEASE_TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=$(WERROR) >/dev/null
	@cmake --build $(RELEASE_TEST_BUILD) -j $(JOBS)
	@cd $(RELEASE_TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The code that runs threads under ThreadSanitizer, through the tests that drive it: the
# progress window's worker (EjecutaConProgreso: the progress test, and the EnergyPlus
# export and results viewer of the main window), the parser's per-thread memory and the
# start page's fetch (Inicio: libcurl on a thread of its own), and the user catalogue's save,
# whose file work runs on a worker the window may stop waiting for (Estado).
# Qt, GLib, libcurl and OpenSSL are not built with the sanitizer: tests/tsan.supp leaves their
# own memory calls out.
TSAN_TESTS := ^(Progreso|XmlReuse|EnergyPlus|Inicio|Estado)\.
test-tsan:
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTSAN=ON -DWERROR=$(WERROR) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target ui_tests xmlparser_tests main_window_tests estado_tests
	@cd build-tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# Each fuzz target for a short, bounded time (about a minute in all) so that a regression
# shows, from the seeds, the fixtures and the samples only (a corpus of its own, made
# afresh, so the time stays the same however long the corpus of the long runs has grown).
# Long runs are done by hand with scripts/fuzz TARGET SECONDS.
fuzz-short:
	@FUZZ=ON scripts/install-deps
	@mkdir -p build-fuzz
	@rm -rf build-fuzz/corpus-short
	@for t in dxf atributos xml proyecto control csv pagina; do \
	  echo "fuzzing $$t for 12 s"; \
	  FUZZ_BUILD=build-fuzz FUZZ_CORPUS=build-fuzz/corpus-short scripts/fuzz $$t 12 -seed=1 -runs=500000 \
	    >build-fuzz/$$t.log 2>&1 || { tail -n 60 build-fuzz/$$t.log; exit 1; }; \
	  grep -aE '^#[0-9]+[[:space:]]+DONE' build-fuzz/$$t.log || true; \
	done

bench:
	@BENCH=ON scripts/install-deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(RELEASE_TEST_BUILD) build-bench build-fuzz build-tsan
