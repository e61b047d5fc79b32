# The two commands of the README. Both install what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: setup build run test test-fast package asan tsan bench clean format format-check web web-setup web-serve web-test

setup:
	@bash tools/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash tools/run.sh

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The Debian package, in build/package/ (cmake --install --prefix DIR installs the same files).
package: build
	@cd build && cpack -G DEB

# Everything but the end-to-end runs of the whole app (label e2e): a minute or two.
test-fast: build
	@ctest --preset fast -j $(JOBS)

# Under AddressSanitizer + UBSan (only what that runs is built): every test but the end-to-end
# ones, then the bot's one whole-app run and its checks.
asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target sanitizer_tests
	@ctest --preset asan -j $(JOBS)
	@ctest --preset asan-e2e -j $(JOBS)

tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target threaded_tests
	@ctest --preset tsan -j $(JOBS)

bench: build
	@for b in build/bin/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@bash tools/check_format.sh

# The browser build (not part of `make test`): build-web/page holds the page.
web-setup:
	@bash tools/web/setup.sh

# Two builds of the app: with threads (cross-origin isolated pages) and with one thread (the
# others); the page picks one. The one-thread build's program joins the threaded build's page.
web: web-setup
	@bash tools/web/deps.sh build-web/deps
	@bash tools/web/deps.sh --one-thread build-web-st/deps
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	@NODE_PATH=/usr/share/nodejs cmake --preset web-st >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web-st -j $(JOBS)
	@cp build-web-st/page/quillo14-st.js build-web-st/page/quillo14-st.wasm build-web/page/

web-serve: web
	@python3 web/serve.py build-web/page

web-test: web
	@bash tests/web/run.sh

clean:
	@rm -rf build build-asan build-tsan build-web build-web-st
