#!/usr/bin/env bash
# Builds voicebank.exe and its tests for 64-bit Windows with mingw-w64 and runs
# the tests under wine, with no display: wine gets a prefix of its own under
# build/ and is told to install nothing that would ask questions.
# Usage: scripts/test-windows.sh [JOBS]   (parallel jobs, 2 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-2}"
preset=windows-voicebank

bash scripts/install-deps.sh --windows

# The test preset gives ctest the same; wineboot needs them first.
export WINEPREFIX="$PWD/build/$preset/wine"
export WINEDEBUG=-all
# No .NET or browser engine to offer to download, no menu entries to write.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# Wine spells Windows file names on Linux in the locale's character set: only
# UTF-8 spells them all (the tests use a folder named in Cyrillic).
export LC_ALL=C.UTF-8

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init </dev/null
fi
# Wine's own services stop whenever its last program ends and take seconds
# to start with the next: a server kept alive keeps them up from test to test.
# They are started here, away from ctest, which would otherwise wait on the
# output they inherit from the first test until they end.
wineserver --wait
wineserver --persistent
trap 'wineserver --kill 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --preset "$preset" -j "$jobs"
