#!/usr/bin/env bash
# Installs the dependencies, builds the release preset and starts the theme
# editor with its bundled layout. Without a screen, run it under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/bin/Tintwell "$@"
