# make run  : install missing Debian build packages, build, start MIRADOX in this terminal
# make test : the same build, then every test (unit, end-to-end, file readers)
# make deb  : the same build, then a Debian package in $(BUILD)/, checked by lintian
# make fuzz : the libFuzzer targets built with clang in build-fuzz/, each run FUZZ_SECONDS
BUILD   ?= build
JOBS    ?= $(shell nproc)
WERROR  := $(if $(CI),ON,OFF)
PKGS    := cmake g++ make pkg-config libncurses-dev libchafa-dev libglib2.0-dev \
           libpng-dev libdeflate-dev libgtest-dev libgmock-dev libbenchmark-dev ghostscript hp2xx ccache \
           man-db dpkg-dev file lintian \
           libcairo2-dev fonts-urw-base35 poppler-utils librsvg2-bin libxml2-utils qpdf

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PKGS    := clang libclang-rt-dev

.PHONY: all deps build run test bench deb fuzz-build fuzz fuzz-corpus clean

all: build

deps:
	@missing=$$(for p in $(PKGS) $(EXTRA_PKGS); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing build packages:" $$missing; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DMIRADOX_WERROR=$(WERROR)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target miradox
	./$(BUILD)/miradox

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

deb: build
	rm -f $(BUILD)/miradox_*.deb
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/miradox_*.deb

fuzz-build:
	@$(MAKE) --no-print-directory deps EXTRA_PKGS="$(FUZZ_PKGS)"
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DMIRADOX_FUZZ=ON -DMIRADOX_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# Each target fuzzes for FUZZ_SECONDS from its corpus; new inputs stay in build-fuzz/.
# Every target runs, whatever an earlier one found; the targets that failed are named at
# the end and make fails.
fuzz: fuzz-build
	@failed=; for f in $(FUZZ_BUILD)/fuzz_*; do n=$${f##*/fuzz_}; mkdir -p $(FUZZ_BUILD)/corpus/$$n; \
	  echo "== $$n"; $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    $(FUZZ_BUILD)/corpus/$$n tests/fuzz/corpus/$$n || failed="$$failed $$n"; done; \
	if [ -n "$$failed" ]; then echo "fuzz targets that failed:$$failed"; exit 1; fi

# Each target once over every input of its corpus (what CI runs); every target runs, and
# any failure fails make.
fuzz-corpus: fuzz-build
	@failed=; for f in $(FUZZ_BUILD)/fuzz_*; do n=$${f##*/fuzz_}; echo "== $$n"; \
	  $$f tests/fuzz/corpus/$$n/* || failed="$$failed $$n"; done; \
	if [ -n "$$failed" ]; then echo "fuzz targets that failed:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
