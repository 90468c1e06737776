# The two commands of the README, and the benchmarks. Each installs what it
# needs and is missing from Debian's packages first: the program alone needs
# few, the tests and the benchmarks add their own.
#
# Every path is quoted: the project may lie in a folder whose path has spaces.

ifeq ($(wildcard scripts/install-dependencies.sh),)
$(error Run make in the project's folder, or name that folder with make -C)
endif

BUILD := build
SANITIZED := build-sanitized
JOBS ?= $(shell nproc)

# One build folder serves all the commands, each with the parts it builds;
# switching between them leaves the program as it was built.
CONFIGURE = cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX="$(CURDIR)"

.PHONY: run program test bench build

# Without a display the program cannot start, so that is said before anything
# is installed or built.
run:
	@scripts/require-display.sh
	@$(MAKE) --no-print-directory program
	./bin/helvin

# The program alone, installed into bin/.
program:
	@scripts/install-dependencies.sh program
	$(CONFIGURE) -DHELVIN_TESTS=OFF -DHELVIN_BENCHMARKS=OFF
	cmake --build "$(BUILD)" --target helvin --parallel $(JOBS)
	cmake --install "$(BUILD)"

# The benchmarks are built too, so that a change cannot leave them broken,
# and their own checks run with the tests.
test:
	@scripts/install-dependencies.sh program tests benchmarks
	$(CONFIGURE) -DHELVIN_TESTS=ON -DHELVIN_BENCHMARKS=ON
	cmake --build "$(BUILD)" --parallel $(JOBS)
	cmake -S . -B "$(SANITIZED)" -DCMAKE_BUILD_TYPE=Debug -DHELVIN_SANITIZE=ON -DHELVIN_TESTS=ON
	cmake --build "$(SANITIZED)" --parallel $(JOBS)
	scripts/on-private-display.sh ctest --test-dir "$(BUILD)" --output-on-failure
	ctest --test-dir "$(SANITIZED)" --output-on-failure --label-regex unit

bench:
	@scripts/install-dependencies.sh program benchmarks
	$(CONFIGURE) -DHELVIN_TESTS=OFF -DHELVIN_BENCHMARKS=ON
	cmake --build "$(BUILD)" --parallel $(JOBS)
	scripts/on-private-display.sh bench/run-benchmarks.sh "$(BUILD)"

# Everything at once, the program installed into bin/: for working on it.
build:
	@scripts/install-dependencies.sh program tests benchmarks
	$(CONFIGURE) -DHELVIN_TESTS=ON -DHELVIN_BENCHMARKS=ON
	cmake --build "$(BUILD)" --parallel $(JOBS)
	cmake --install "$(BUILD)"
