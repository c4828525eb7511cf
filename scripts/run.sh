#!/usr/bin/env bash
# Installs the dependencies, builds the theme editor (and nothing else) with
# the release preset and starts it. Without a theme file named on the command
# line it opens the demo theme, so there is something to look at at once.
# Without a screen, run it under xvfb-run.
set -euo pipefail
# A theme named relative to where the script was started from.
args=()
for a in "$@"; do
  case "$a" in /*) args+=("$a") ;; *) args+=("$PWD/$a") ;; esac
done
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
# The editor and the picture readers it loads on demand; the layout file is
# put beside them when the build is configured.
cmake --build --preset release --target Tintwell theme_picture_magick
if [ ${#args[@]} -eq 0 ]; then
  args=("$PWD/examples/demo.ssf")
fi
exec build/release/bin/Tintwell "${args[@]}"
