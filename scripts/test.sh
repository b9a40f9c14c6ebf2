#!/usr/bin/env bash
# Builds and runs every test. The tests start their own private PostgreSQL server
# (or use PGHOST/PGPORT when set).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build_dir=${ZAVCOL_BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"
