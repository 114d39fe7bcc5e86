#!/usr/bin/env bash
# setup.sh [run|test]: installs the Debian packages (Debian 12, bookworm) that building and
# running the module need (run), or also those of the tests, the fuzz build, the real readers
# and the package checks (test, the default). As root it runs apt-get; otherwise it prints the
# exact command and fails.
set -euo pipefail

packages=(cmake ninja-build g++ libncurses-dev libasound2-dev libsodium-dev libxlsxwriter-dev)
if [ "${1:-test}" = test ]; then
  packages+=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
             python3-openpyxl chromium poppler-utils mandoc lintian dpkg-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
