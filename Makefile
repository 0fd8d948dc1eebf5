# make run: install what is missing, build and start the program.
# make test: install what is missing, build and run every test headless.
# make (make build): build in build/; make install: install that build into
# PREFIX (/usr/local), under DESTDIR when given. These three install no
# package: what they need must be there.
# make test-asan: the same tests built in build-asan/ with AddressSanitizer
# and UndefinedBehaviorSanitizer; any finding, leaks included, fails them.
# make format: formats the C++ files as .clang-format says.
# make bench: install what is missing, build in build-bench/ and run the benchmarks
# (idle under Wine too where make windows has made build-windows/).
# make dist: the source tarball dist/kor-review-VERSION.tar.xz, of the release
# tag vVERSION (of HEAD, with a warning, while there is none).
# make release: build, and put into dist/ the source tarball, the Debian
# packages, the Windows setup program and MSI where the Windows build is present, and
# their SHA256SUMS, signed with the key SIGNING_KEY names where it is set.
# make windows: cross-build build-windows/kor-review.exe for 64-bit Windows,
# its installer build-windows/kor-review-VERSION-setup.exe and its package
# build-windows/kor-review-VERSION.msi, signed where AUTHENTICODE_P12 is set.
# make test-windows: cross-build the tests and run them under Wine, with the
# installer's checks.
# make test-debian13: build the source tarball in a Debian 13 root and run
# every test there, with git present and with git removed.
# make test-newcomer: the README's way in on a fresh Debian 12, as a user in
# group sudo (see docs/BUILDING.md).
# test-debian13 and test-newcomer need root; so does uia_under_wine of
# test-windows, which is skipped otherwise. The others need none: they ask
# sudo only to install packages.
BUILD := build
ASAN_BUILD := build-asan
BENCH_BUILD := build-bench
JOBS := $(shell nproc)
PREFIX := /usr/local
SANITIZE := -fsanitize=address,undefined -fno-omit-frame-pointer

.PHONY: all deps build install run test test-asan bench format dist release windows test-windows \
	test-debian13 test-newcomer clean

all: build

deps:
	@scripts/install-deps.sh

build:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) --parallel $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The packages first, then the build: in this order also under make -j.
run: deps
	@$(MAKE) --no-print-directory build
	./$(BUILD)/kor-review

test: deps
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOR_PACKAGE_CHECKS=OFF \
		-DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" > /dev/null
	@cmake --build $(ASAN_BUILD) --parallel $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure --parallel $(JOBS)

bench:
	@scripts/install-deps.sh bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOR_BENCH=ON > /dev/null
	@cmake --build $(BENCH_BUILD) --parallel $(JOBS) \
		--target kor-review floor-window bench-startup bench-speed bench-memory bench-idle
	@if [ -f build-windows/CMakeCache.txt ]; then \
		scripts/build-windows.sh kor-review floor-window && bench/run.sh $(BENCH_BUILD) build-windows; \
	else bench/run.sh $(BENCH_BUILD); fi

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

dist:
	@scripts/source-tarball.sh dist

release: build
	@scripts/release.sh $(BUILD) dist

windows:
	@scripts/build-windows.sh kor-review installer msi

test-windows:
	@scripts/build-windows.sh
	KOR_WINE_TEST=1 ctest --test-dir build-windows --output-on-failure --parallel $(JOBS)

test-debian13:
	@scripts/test-debian13.sh $(JOBS)

test-newcomer:
	@scripts/test-newcomer.sh $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) build-windows build-debian13
