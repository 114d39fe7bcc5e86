#!/usr/bin/env bash
# build.sh DIR [cmake options...] [-- targets...]: configures DIR with the options (afresh
# when they differ from the ones it was configured with) and builds the targets (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=("$@")
wanted=$(printf '%s\n' "${options[@]}")
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.brolaj-options" 2>/dev/null)" != "$wanted" ]; then
  cmake --fresh -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
  printf '%s\n' "$wanted" > "$dir/.brolaj-options"
fi
cmake --build "$dir" --parallel "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
