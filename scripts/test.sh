#!/usr/bin/env bash
# Runs every test: the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets (built with clang) replaying their corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)
run_tests() { ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --no-tests=error; }

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROLAJ_WERROR=ON
# Every test with the consolidations firm after firm, then the programs that consolidate (the
# module's, the balance's and the firms' tests) again on four threads.
BROLAJ_TEST_JOBS=1 run_tests build
BROLAJ_TEST_JOBS=4 ctest --test-dir build --output-on-failure --parallel "$jobs" --no-tests=error \
  --tests-regex '^(Parallel|Consolidation|BalanceProgram|BalanceReport|BalanceCommand|Contribution|TwoFirms|Elimination)'

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DBROLAJ_SANITIZE=ON -DBROLAJ_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan

scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROLAJ_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DBROLAJ_TESTS=OFF -DBROLAJ_BENCH=OFF
run_tests build-fuzz
