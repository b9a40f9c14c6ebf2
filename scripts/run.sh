#!/usr/bin/env bash
# Installs what is missing, builds the program alone (Gath and the libraries it loads; the tests
# are built by scripts/test.sh), and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh --target Gath
build_dir=${ZAVCOL_BUILD_DIR:-build}
exec "$build_dir/app/Gath" "$@"
