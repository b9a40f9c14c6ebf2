#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The tests start their own private
# PostgreSQL server (or use PGHOST/PGPORT when set). The road tests (ctest label "road", names
# starting "desk:") run a second time on a desk: each starts its own Xvfb with the openbox window
# manager, beside their bare run offscreen; `-L road` runs only those, `-LE road` all but them.
# The roads through the program as shipped (label "shipped", names starting "shipped:") run the
# Gath binary on such a desk only; `-L shipped` runs them alone.
# Arguments go to ctest; ZAVCOL_JOBS caps the parallel jobs of the build and the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${ZAVCOL_BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j "${ZAVCOL_JOBS:-$(nproc)}" "$@"
