#!/usr/bin/env bash
# Configures (once) and builds a tree, laying out <tree>/dist/.
#   scripts/build.sh                       the Release tree in build/
#   scripts/build.sh <tree> [cmake options]  another tree, configured with these options
# ccache, when installed, serves the objects that several trees share.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build}
shift || true
if [ ! -f "$tree/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
fi
cmake --build "$tree" -j2
