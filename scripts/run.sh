#!/usr/bin/env bash
# The main job: builds brolaj and lays out the demo suite (a group of firms with their
# balances) in demo/, ready for the module to open.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
rm -rf demo
build/suite/brolaj-suite demo demo
echo "Demo suite written to $(pwd)/demo"
