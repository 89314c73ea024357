#!/usr/bin/env bash
# Installs every Debian package the build, the book and the tests need. Safe to run again:
# only missing packages are installed. Works as root or through sudo.
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h | --help) echo "usage: scripts/setup.sh"; sed -n '2,3p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "setup: takes no arguments, only --help (got $1)" >&2; exit 2 ;;
esac

packages=(
  # build and tests (ccache: the test command's compiles are cached when it is there)
  build-essential cmake pkg-config git clang-format ccache
  # a second compiler: what an NDK build (clang) would reject fails here too
  clang
  # the phone-like build: LLVM's linker and C++ library, as the NDK has them
  lld libc++-dev libc++abi-dev
  # and Android's log library, which the phone's library logs through
  android-liblog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # pictures, text, sound, window, GL ES 2 on EGL (Mesa, also without a display)
  libpng-dev libstb-dev libfreetype-dev libfontconfig-dev fontconfig
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  fonts-liberation fonts-dejavu-core fonts-comic-neue
  # the placeholder asset pack: speech (Flite's library, which times every word it speaks; espeak-ng
  # where it is missing), MP3 encoding, tones
  flite1-dev espeak-ng lame sox
  # the aligner that times the words of real narration (tools/align, on Node.js), and what measures
  # how clearly each voice speaks (bench/tools/voice_clarity.py: Flite's voices, a recogniser)
  nodejs flite pocketsphinx pocketsphinx-en-us
  # the Java VM that drives the native library in tests
  default-jdk-headless
  # a virtual display for the desktop smoke test; clicks on it for the still-page benchmark
  xvfb xauth xdotool
  # the book in a browser: Emscripten (its optimiser needs acorn, which a no-recommends install
  # leaves out) and a headless browser with its WebDriver for the browser test
  emscripten node-acorn chromium chromium-driver
  # the web build's files precompressed with brotli besides gzip; Emscripten's script glue made
  # smaller with terser (its command line needs node-commander), the splash's pictures with optipng
  brotli terser node-commander optipng
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
else
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with Node.js from some sources and as a package of its own from Debian's.
if ! command -v npm >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
fi
# The npm packages at the versions their lock files name, each folder once: the aligner's
# recogniser and its model (tools/align), axe-core for the browser test (tests/web) and Lighthouse
# for the web benchmark (bench/web).
root=$(cd "$(dirname "$0")/.." && pwd)
for folder in tools/align tests/web bench/web; do
  dir=$root/$folder
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "setup: the npm packages of $folder (npm ci)"
    npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
  fi
done
