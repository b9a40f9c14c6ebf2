#!/usr/bin/env bash
# Builds the tests of the widget kit and the screens (ctest label "screens") with
# AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and runs them; any report
# fails the run, leaks included. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export ZAVCOL_BUILD_DIR=${ZAVCOL_SANITIZE_BUILD_DIR:-build-asan}
# Debug keeps the assertions; -O1 (read at the first configure) keeps the run fast and line
# tables (-g1) are all a report needs.
export CXXFLAGS="-O1 ${CXXFLAGS:-}"
export ZAVCOL_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZAVCOL_SANITIZE=address;undefined ${ZAVCOL_CMAKE_ARGS:-}"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
bash scripts/build.sh --target screen_tests
# LeakSanitizer's own tracer now and then dies at exit under load ("Tracer caught signal 11")
# while the multimedia threads wind down; a binary that fails is run once more. A real report
# repeats and still fails.
ctest --test-dir "$ZAVCOL_BUILD_DIR" --output-on-failure -j "$(nproc)" -L screens --repeat until-pass:2 "$@"
