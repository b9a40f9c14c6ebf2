#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The tests start their own private
# PostgreSQL server (or use PGHOST/PGPORT when set). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${ZAVCOL_BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
