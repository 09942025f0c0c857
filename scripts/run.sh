#!/usr/bin/env bash
# Installs what is missing, builds, and plays: a window when a display exists, otherwise the
# headless autoplay demo. Arguments go to the game (see `dropcity --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps
bash scripts/build.sh release >/dev/null
bin=build/release/bin/dropcity
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  exec "$bin" --headless --autoplay --run-for 30 "$@"
fi
exec "$bin" "$@"
