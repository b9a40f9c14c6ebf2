#!/usr/bin/env bash
# Configures (once) and builds into ./build with all cores (ZAVCOL_JOBS caps the jobs); arguments
# go to `cmake --build` (for example `--target vorncontrols_tests`). Compiles through ccache when
# it is installed, with the cache outside the clone and paths taken relative to the clone's parent folder, so
# clones elsewhere and other build folders share one cache.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZAVCOL_BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
  # Debug info would otherwise tie each object to the folder it was built in.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f "$build_dir/build.ninja" ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" ${ZAVCOL_CMAKE_ARGS:-}
fi
cmake --build "$build_dir" -j "${ZAVCOL_JOBS:-$(nproc)}" "$@"
