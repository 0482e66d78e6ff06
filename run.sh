#!/usr/bin/env bash
# Installs what the app needs and is missing, builds a release build and
# starts Orvane Zuzur. What only the tests need is left to test.sh.
set -euo pipefail
cd "$(dirname "$0")"

echo "[run.sh] 1/3 Checking the Debian and npm packages the app needs (scripts/install-deps.sh)"
./scripts/install-deps.sh
echo "[run.sh] 2/3 Building the release build in build/release: about 30 minutes the first time"
echo "         (on 16 cores; ninja counts the steps below), a minute or less when little changed"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target orvane-zuzur

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
[run.sh] 3/3 Starting Orvane Zuzur. No display is set (neither DISPLAY nor
WAYLAND_DISPLAY), so it runs under xvfb-run on a virtual screen and no window
appears; the lines that follow are the app's own log. Stop it with Ctrl+C. To
see the window, start ./run.sh from a desktop session, or over ssh with X
forwarding (ssh -X), so a display is set.
MSG
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/release/host/orvane-zuzur "$@"
fi
echo "[run.sh] 3/3 Starting Orvane Zuzur; the lines that follow are its log (Ctrl+C stops it)" >&2
exec build/release/host/orvane-zuzur "$@"
