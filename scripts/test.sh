#!/usr/bin/env bash
# Installs the dependencies, builds with the given preset (dev by default) and
# runs every test on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
