#!/usr/bin/env bash
# The main job: builds brolaj, lays out the demo suite (a group of firms with their balances)
# in demo/ when it is not there yet, and opens the module on it in this terminal. The demo
# keeps the settings of earlier runs; remove demo/ for a fresh one. Arguments go to brolaj
# (the suite's four positional parameters); without them the demo's access password is passed,
# so that the module opens without a question.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROLAJ_WERROR=ON -DBROLAJ_TESTS=OFF \
  -DBROLAJ_BENCH=OFF -- brolaj brolaj-balance brolaj_suite
if [ ! -d demo ]; then
  build/suite/brolaj-suite demo demo
  echo "Demo suite written to $(pwd)/demo"
fi
cd demo
if [ $# -eq 0 ]; then
  exec ../build/brolaj demo65
fi
exec ../build/brolaj "$@"
