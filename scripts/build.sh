#!/usr/bin/env bash
# Configures (once) and builds everything into ./build with all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZAVCOL_BUILD_DIR:-build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZAVCOL_CMAKE_ARGS:-}
fi
cmake --build "$build_dir" -j "$(nproc)"
