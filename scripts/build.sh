#!/usr/bin/env bash
# Configures (once) and builds into ./build with all cores (ZAVCOL_JOBS caps the jobs); arguments
# go to `cmake --build` (for example `--target vorncontrols_tests`). Compiles through ccache when
# it is installed, with the cache outside the clone and paths taken relative to the clone's parent
# folder, so other build folders share one cache; a clone in another folder shares it only for
# sources without a precompiled header (the header's own file differs by its folder).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZAVCOL_BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
  # Debug info would otherwise tie each object to the folder it was built in.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # The precompiled headers are made in the build: a source that includes one is cached only
  # when ccache takes the header's fresh time and the macros it was made with as they are.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  # A hit hashes every header a source includes, the precompiled ones (hundreds of megabytes)
  # included: about 3 s a source. Hashes kept by file (inode, size and time) make it 0.1 s.
  export CCACHE_INODECACHE=${CCACHE_INODECACHE:-true}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f "$build_dir/build.ninja" ]]; then
  # Line tables only (-g1): backtraces still name functions, files and lines, and the compiler
  # spends a quarter less time than with full debug info.
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "${launcher[@]}" ${ZAVCOL_CMAKE_ARGS:-}
fi
cmake --build "$build_dir" -j "${ZAVCOL_JOBS:-$(nproc)}" "$@"
