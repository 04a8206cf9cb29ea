#!/usr/bin/env bash
# Installs what is missing, builds the Release tree build/ and makes the Debian
# package from it: build/tandrel-crm_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
cd build
cpack -G DEB
