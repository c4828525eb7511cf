#!/usr/bin/env bash
# Installs every Debian 12 package the toolkit needs to build, test, benchmark
# and regenerate its example files; with --windows also what building
# voicebank for Windows and testing it under wine take (scripts/test-windows.sh).
# Safe to run again: apt skips what is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-svg-dev
  libqt6svg6 qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libstb-dev libgraphicsmagick++1-dev libtiff-dev graphicsmagick netpbm
  espeak-ng lame python3
  xvfb xauth fonts-dejavu-core
  time
  clang libclang-rt-14-dev llvm
  qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools  # lupdate, lrelease: the windows' translations
  desktop-file-utils shared-mime-info xdg-utils libxml2-utils dpkg-dev file
  libglib2.0-bin  # gio: how xdg-mime reads the file-type database (install test)
  lintian appstream man-db bash-completion  # the package's checks (install test)
)

if [ "${1:-}" = "--windows" ]; then
  # The mingw-w64 compiler with posix threads (GoogleTest needs them); wine64
  # runs the 64-bit programs, wine is its launcher.
  packages+=(g++-mingw-w64-x86-64-posix wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
