# The two commands of the README, and the benchmarks. Each installs what is
# missing from Debian's packages first.

BUILD := build
SANITIZED := build-sanitized

.PHONY: run test bench deps build build-sanitized

run: build
	@scripts/require-display.sh
	./bin/helvin

test: build build-sanitized
	scripts/on-private-display.sh ctest --test-dir $(BUILD) --output-on-failure
	ctest --test-dir $(SANITIZED) --output-on-failure --label-regex unit

bench: build
	scripts/on-private-display.sh bench/run-benchmarks.sh $(BUILD)

deps:
	@scripts/install-dependencies.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(CURDIR)
	cmake --build $(BUILD) --parallel
	cmake --install $(BUILD)

build-sanitized: deps
	cmake -S . -B $(SANITIZED) -DCMAKE_BUILD_TYPE=Debug -DHELVIN_SANITIZE=ON
	cmake --build $(SANITIZED) --parallel
