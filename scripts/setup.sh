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
  # the placeholder asset pack: speech, MP3 encoding, tones
  espeak-ng lame sox
  # the Java VM that drives the native library in tests
  default-jdk-headless
  # a virtual display for the desktop smoke test; clicks on it for the still-page benchmark
  xvfb xauth xdotool
  # the book in a browser: Emscripten (its optimiser needs acorn, which a no-recommends install
  # leaves out) and a headless browser with its WebDriver for the browser test
  emscripten node-acorn chromium chromium-driver
  # the web build's files precompressed with brotli besides gzip
  brotli
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
