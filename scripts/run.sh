#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${ZAVCOL_BUILD_DIR:-build}
exec "$build_dir/app/Gath" "$@"
