#!/usr/bin/env bash
# Installs the Debian packages that Kelmora needs: to build and run it
# (`kelmora_install_deps run`), or also to test it (`kelmora_install_deps`).
# Sourced by the other scripts; as root it runs apt-get, otherwise it prints
# the one line to run and stops.
set -euo pipefail

# Building and running: the compiler, CMake, Qt and the help file's tools.
KELMORA_RUN_PACKAGES=(
  cmake g++ make ninja-build
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev
  libchm-dev libchm-bin fp-utils
)

# Testing: the test frameworks, the Windows toolchains and Wine, clang for
# fuzzing, a virtual display for the windows, and the tools the tests drive.
KELMORA_TEST_PACKAGES=(
  acl patch pre-commit dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14 clang-tidy-14
  xvfb xauth openbox x11-utils xdotool
  fonts-wine imagemagick
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 wine32:i386
)

# The packages of a set: "run", or everything.
kelmora_packages() {
  if [ "${1:-}" = run ]; then
    echo "${KELMORA_RUN_PACKAGES[@]}"
  else
    echo "${KELMORA_RUN_PACKAGES[@]}" "${KELMORA_TEST_PACKAGES[@]}"
  fi
}

kelmora_missing_packages() {
  local missing=()
  local wanted
  read -r -a wanted <<< "$(kelmora_packages "${1:-}")"
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]+"${missing[@]}"}"
}

kelmora_install_deps() {
  local missing
  missing=$(kelmora_missing_packages "${1:-}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run this once, then try again:" >&2
    case " $missing " in
      *:i386*) echo "  sudo dpkg --add-architecture i386" >&2 ;;
    esac
    echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  # 32-bit Wine, for the i686 Windows programs, comes from the i386 architecture.
  case " $missing " in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ;;
  esac
  apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
