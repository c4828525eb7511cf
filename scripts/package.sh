#!/usr/bin/env bash
# Installs the dependencies, builds the release preset and makes the Debian
# package build/release/phone-theme-toolkit_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/release/phone-theme-toolkit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target toolkit_installed
cd build/release
cpack -G DEB
ls -1 "$PWD"/*.deb
