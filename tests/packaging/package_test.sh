#!/usr/bin/env bash
# The Debian package and the install rules: cpack builds the .deb from the build tree, its
# file list is the expected one, its programs are stripped, lintian finds no error or warning,
# and the programs unpacked from it answer --version and consolidate the demo from there.
# `cmake --install` into a prefix and with DESTDIR lays out the same files.
# usage: package_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}

expected_files="./usr/bin/brolaj
./usr/bin/brolaj-balance
./usr/bin/brolaj-suite
./usr/share/bash-completion/completions/brolaj-balance
./usr/share/bash-completion/completions/brolaj-suite
./usr/share/doc/brolaj/README.md
./usr/share/doc/brolaj/changelog.gz
./usr/share/doc/brolaj/copyright
./usr/share/man/man1/brolaj-balance.1.gz
./usr/share/man/man1/brolaj-suite.1.gz
./usr/share/man/man1/brolaj.1.gz"

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "package_test: cpack failed"
  exit 1
fi
deb="$work/out/brolaj_${version}_$(dpkg --print-architecture).deb"
check "the package is named after the version" [ -f "$deb" ]
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
check "the package's files: $files" [ "$files" = "$expected_files" ]
check "it depends on the libraries it links" bash -c "dpkg-deb -f '$deb' Depends | grep -q libncursesw6"

dpkg-deb -x "$deb" "$work/root"
for program in brolaj brolaj-balance brolaj-suite; do
  check "$program is stripped" bash -c "! readelf -S '$work/root/usr/bin/$program' | grep -q debug_info"
  out=$("$work/root/usr/bin/$program" --version 2>&1)
  check "$program --version: $out" [ "$out" = "$program $version" ]
done
if "$work/root/usr/bin/brolaj-suite" demo "$work/demo" >"$work/demo.log" 2>&1; then
  report=$(echo demo65 | "$work/root/usr/bin/brolaj-balance" --password-file - --root "$work/demo" --output - \
    "$work/demo/F0/GRUP.BRL" 2>"$work/balance.err")
  rc=$?
  check "the unpacked brolaj-balance consolidates the demo: $(cat "$work/balance.err")" [ "$rc" = 0 ]
  check "its report has the general total" grep -q "TOTAL GENERAL" <<<"$report"
else
  cat "$work/demo.log"
  check "the unpacked brolaj-suite lays out the demo" false
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
  rc=$?
  check "lintian: $(grep -v 'root privileges' "$work/lintian.log")" [ "$rc" = 0 ]
else
  check "lintian is installed (scripts/setup.sh)" false
fi

# The install rules, into a prefix and below DESTDIR.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f | sed 's#^\./#./usr/#' | sort)
check "cmake --install --prefix: $installed" [ "$installed" = "$expected_files" ]
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/brolaj >/dev/null
check "DESTDIR is honoured" [ -x "$work/dest/opt/brolaj/bin/brolaj-balance" ]

echo "package_test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
