#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Orvane Zuzur.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target orvane-zuzur

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
No display (neither DISPLAY nor WAYLAND_DISPLAY is set): Orvane Zuzur now runs
under xvfb-run on a virtual screen, so no window appears and the terminal stays
quiet while it runs. Stop it with Ctrl+C. To see the window, start ./run.sh from
a desktop session, or over ssh with X forwarding (ssh -X), so a display is set.
MSG
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/release/host/orvane-zuzur "$@"
fi
exec build/release/host/orvane-zuzur "$@"
