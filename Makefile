# make run: install what is missing, build and start the program.
# make test: install what is missing, build and run every test headless.
BUILD := build
JOBS := $(shell nproc)

.PHONY: all deps build run test clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) --parallel $(JOBS)

run: build
	./$(BUILD)/kor-review

test: build
	ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)

clean:
	rm -rf $(BUILD)
