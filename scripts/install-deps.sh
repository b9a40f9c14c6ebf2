#!/usr/bin/env bash
# Installs, with apt, what the build, the tests and the program need on Debian 12.
# Packages already present are skipped, so a run with nothing to do costs a fraction of a second.
# apt's own output goes to a log file (ZAVCOL_DEPS_LOG, by default in ~/.cache/zavcol); each
# step prints one line, and a failed step prints the log's end.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-serialport-dev
  qt6-multimedia-dev gstreamer1.0-plugins-good
  libpq-dev postgresql-15 postgresql-client-15
  libzip-dev libsodium-dev libicu-dev
  libfprint-2-dev libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev openssl
  fonts-dejavu-core fonts-liberation fonts-noto-core
  xvfb openbox xdotool imagemagick x11-xkb-utils
)

# One dpkg-query for all: the check runs before every build and test run.
declare -A installed=()
while read -r name state; do
  if [[ $state == installed ]]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: everything is installed"
  exit 0
fi

log=${ZAVCOL_DEPS_LOG:-${XDG_CACHE_HOME:-$HOME/.cache}/zavcol/install-deps.log}
mkdir -p "$(dirname "$log")"
: >"$log"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
  sudo -v  # asks for the password here, before the quiet steps
fi
export DEBIAN_FRONTEND=noninteractive

# step <what> <command...>: runs the command with its output in the log, says how long it took.
step() {
  local what=$1 started=$SECONDS
  shift
  printf 'install-deps: %s ... ' "$what"
  echo "== $what: $*" >>"$log"
  if "$@" >>"$log" 2>&1; then
    echo "done in $((SECONDS - started)) s"
  else
    echo "FAILED"
    echo "install-deps: the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

echo "install-deps: missing ${missing[*]}"
apt_install=("${sudo_cmd[@]}" apt-get install -y --no-install-recommends)
step "reading the package lists" "${sudo_cmd[@]}" apt-get update
step "downloading (with what the missing packages need)" "${apt_install[@]}" --download-only "${missing[@]}"
step "installing" "${apt_install[@]}" "${missing[@]}"
echo "install-deps: finished; apt's output is in $log"
