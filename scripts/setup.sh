#!/usr/bin/env bash
# setup.sh [run|test]: installs the Debian packages (Debian 12, bookworm) that building and
# running the module need (run), or also those of the tests, the fuzz build, the real readers,
# the package checks and the tests' private print server (test, the default). As root it runs
# apt-get; otherwise it prints the exact command and fails.
set -euo pipefail

packages=(cmake ninja-build g++ libncurses-dev libasound2-dev libsodium-dev libxlsxwriter-dev libcups2-dev)
# The tests' private cupsd: the daemon, the client tools (lpstat to look into it), the socket
# backend (in "cups") and the text-to-PDF filter, without a print server's recommended drivers
# and services.
cups_packages=()
if [ "${1:-test}" = test ]; then
  packages+=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
             python3-openpyxl chromium poppler-utils mandoc lintian dpkg-dev)
  cups_packages=(cups-daemon cups-client cups-filters cups)
fi
missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_cups < <(missing "${cups_packages[@]}")
[ ${#missing_packages[@]} -eq 0 ] && [ ${#missing_cups[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  [ ${#missing_packages[@]} -eq 0 ] || apt-get install -y -qq "${missing_packages[@]}"
  [ ${#missing_cups[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing_cups[@]}"
else
  echo "Missing packages. Install them with:" >&2
  [ ${#missing_packages[@]} -eq 0 ] || echo "  sudo apt-get install -y ${missing_packages[*]}" >&2
  [ ${#missing_cups[@]} -eq 0 ] || echo "  sudo apt-get install -y --no-install-recommends ${missing_cups[*]}" >&2
  exit 1
fi
