# shellcheck shell=bash
# Shared by scripts/run and scripts/test: the Debian packages the build needs
# and the CMake build itself. Source it; it defines functions only.

ZEPRAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building the program takes on a fresh Debian 12: the Build-Depends
# of debian/control but debhelper's (only the package needs it), and
# dpkg-dev for the flags of dpkg-buildflags.
# shellcheck disable=SC2034 # read by the scripts that source this file
mapfile -t ZEPRAN_BUILD_PACKAGES < <(
  awk '/^[^ ]/ { on = /^Build-Depends:/; sub(/^Build-Depends:/, "") } on' \
    "$ZEPRAN_ROOT/debian/control" | tr ',' '\n' | sed -e 's/([^)]*)//' -e 's/[[:space:]]//g' |
    grep -v -x -e '' -e 'debhelper-compat'
  echo dpkg-dev
)

# The CMake options of a Release build with the compiler's and the linker's
# flags Debian builds its packages with, every hardening flag too, as
# debian/rules asks: the program of scripts/run is the package's. Their -O2
# stays (GCC 12 at -O3 with _FORTIFY_SOURCE warns of overlapping copies in
# plain string concatenations).
zepran_release_flags() {
  local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
  echo "-DCMAKE_BUILD_TYPE=Release"
  echo "-DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG"
  echo "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  echo "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
}

# The packages of the arguments that are not installed, one a line.
zepran_missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
      echo "$package"
    fi
  done
}

# Installs whatever of the arguments is missing; without root, says how and stops.
zepran_install_packages() {
  local missing
  mapfile -t missing < <(zepran_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "ZEPRAN needs these Debian packages, which are not installed: ${missing[*]}" >&2
    echo "Install them as root, then run $0 again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# zepran_build DIR [CMAKE OPTION...]: configures DIR from the source tree and builds it.
zepran_build() {
  local dir=$1
  shift
  cmake -S "$ZEPRAN_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}
