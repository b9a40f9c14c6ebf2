#!/usr/bin/env bash
# Installs, with apt, what the build, the tests and the program need on Debian 12.
# Packages already present are skipped, so a run with nothing to do costs a fraction of a second.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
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

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
