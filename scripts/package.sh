#!/usr/bin/env bash
# Installs the dependencies, builds the release preset and makes the Debian
# package build/release/phone-theme-toolkit_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/release/phone-theme-toolkit_*.deb
# Check it with:   lintian build/release/phone-theme-toolkit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target toolkit_installed
cd build/release
# The same sources give the same package bytes: every time in it is the
# date of the changelog's latest entry, unless the caller sets another.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l ../../packaging/debian/changelog -S Timestamp)}"
export SOURCE_DATE_EPOCH
cpack -G DEB
ls -1 "$PWD"/*.deb
