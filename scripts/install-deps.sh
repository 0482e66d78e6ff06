#!/usr/bin/env bash
# Installs the Debian packages that building and running the app need; with
# --tests also what only the tests and benchmarks need (GoogleTest, Google
# Benchmark, the astronomy and iCalendar references, PostgreSQL and the
# backend peer's npm packages); with --fuzz also what fuzz/run.sh needs; with
# --tools also what the generators in tools/ need.
# Idempotent: apt is touched only when something is missing, npm only when a
# lockfile changed. Every step it takes says so in one line; apt's and npm's
# own output is kept back unless they fail.
set -euo pipefail
packages=(
  # toolchain: clang 16 with its sanitizer runtimes over GCC 12's C++ library
  # (GCC 12 itself miscompiles coroutines, see CMakeLists.txt)
  clang-16 libclang-rt-16-dev libstdc++-12-dev cmake ninja-build ccache pkg-config python3
  # the LLVM linker: links the large test executables in a fraction of the
  # memory and time of the default one
  lld
  # Qt 6 and its async layer
  qt6-base-dev qt6-svg-dev libqt6svgwidgets6 qcoro-qt6-dev
  # libraries
  nlohmann-json3-dev libsqlite3-dev libsqlitecpp-dev libicu-dev zlib1g-dev
  qtkeychain-qt6-dev libexiv2-dev libarchive-dev
  # the credentials backup cipher: OpenSSL's libcrypto
  libssl-dev
  # QR codes of the desktop sign-in
  libqrencode-dev
  # one frame of a video as a picture: the HUXt card's animation frames
  # (without them the card shows its still image)
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  # serial ports of mounts, focusers and filter wheels (listing and opening
  # real ports; pseudo-terminals go through termios)
  libserialport-dev
  # USB still-image cameras of the host's picture-transfer bridge
  libusb-1.0-0-dev
  # the SSH tunnel of Sony bodies with access authentication (its server
  # side also runs the tests' camera simulator)
  libssh-dev
  # the Bluetooth LE layer that cameras, focusers and mounts share
  qt6-connectivity-dev
  # the device position of the track recorder
  qt6-positioning-dev
  # embedded web views (own target; only web-labelled tests load it)
  qt6-webengine-dev qt6-webchannel-dev
  # running headless, stable fonts
  xvfb xauth fonts-dejavu-core
  # the scripts of the interface languages that DejaVu lacks (Chinese,
  # Japanese, Korean, Thai): the language page names each in its own script
  fonts-noto-cjk fonts-thai-tlwg
  # icons by Material Design name
  fonts-material-design-icons-iconfont
)

# Only for the tests and benchmarks (test.sh, bench.sh, .ci/run).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # the elevation tests and benchmarks write their cloud-optimised TIFF tiles
  # with it, apart from the app's own reader
  libtiff-dev
  # independent references for the astronomy tests (linked only into them):
  # ERFA for the engine, libnova for the comet and minor-body positions
  liberfa-dev libnova-dev
  # iCalendar files of planned shots: the export tests read them back
  libical-dev
  # the plan QR code tests decode the drawn picture with a reader of their own
  libzbar-dev
  # the cloud backend peer of the account and sync tests (parse-server runs on
  # the machine's Node.js over a throw-away PostgreSQL cluster)
  postgresql
)

# Only for fuzz/run.sh: the symbolizer for readable crash reports (clang 16's
# libFuzzer runtime comes with libclang-rt-16-dev above).
fuzz_packages=(llvm-16)

# Only for the generators in tools/: shapely cuts the time-zone polygons (which
# the generator fetches with npm, from Node.js, not packaged here); sgp4 is the
# published orbit code that writes the propagator tests' reference positions
# and, with numpy's arrays, the station transit tests' reference transits;
# ecCodes writes the GRIB2 fixtures and the values the decoder is checked on.
tools_packages=(python3-shapely python3-sgp4 python3-numpy libeccodes-tools)
# The mobile-edition fixtures: an LMDB file whose values are FlatBuffers tables.
tools_packages+=(python3-lmdb python3-flatbuffers)
# GeographicLib on the exact sphere measures the corridor distances and destinations.
tools_packages+=(python3-geographiclib)
# ffmpeg's test source makes the HUXt frame tests' videos.
tools_packages+=(ffmpeg)

tests=false
for arg in "$@"; do
  case "$arg" in
    --tests) packages+=("${test_packages[@]}"); tests=true ;;
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --tools) packages+=("${tools_packages[@]}") ;;
    *) echo "usage: $0 [--tests] [--fuzz] [--tools]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing ${#missing[@]} Debian packages (a few minutes on a fresh machine): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "The Debian packages are installed."
fi

# npm packages pinned by a lockfile, installed with `npm ci` only when
# node_modules is missing or was installed from another lockfile; none needs
# its install scripts.
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
install_npm_lock() {  # folder under the repository, what it is for
  local dir="$root_dir/$1" what="$2"
  local stamp="$dir/node_modules/.installed-lock.sha256"
  local sum
  sum="$(sha256sum "$dir/package-lock.json" | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ]; then return 0; fi
  if ! command -v npm >/dev/null; then
    echo "npm is missing: $what needs Node.js 20.19 or newer with npm" >&2
    exit 1
  fi
  echo "Installing the npm packages of $what ($1)"
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  echo "$sum" >"$stamp"
}

# Leaflet 1.9.4, compiled into the app as a resource for its map pages.
install_npm_lock assets/web/leaflet "the app's map pages"
# The cloud backend peer of the tests: parse-server.
if $tests; then install_npm_lock tests/support/backend "the tests' backend peer"; fi
