# The two commands of the README. Both install what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: setup build run test asan tsan bench clean format web web-setup web-serve web-test

setup:
	@bash tools/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash tools/run.sh

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target threaded_tests
	@ctest --preset tsan -j $(JOBS)

bench: build
	@for b in build/bin/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# The browser build (not part of `make test`): build-web/page holds the page.
web-setup:
	@bash tools/web/setup.sh

web: web-setup
	@taskset -c 2-14 bash tools/web/deps.sh build-web/deps
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs taskset -c 2-14 cmake --build --preset web -j $(if $(filter $(JOBS),$(shell nproc)),4,$(JOBS))

web-serve: web
	@python3 web/serve.py build-web/page

web-test: web
	@bash tests/web/run.sh

clean:
	@rm -rf build build-asan build-tsan build-web
