#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run the program.
# Idempotent: does nothing when every package is already installed.
# `install-deps.sh screen-reader` adds Orca for scripts/screen-reader-check,
# `screenshots` qt6ct and ImageMagick for scripts/screenshot, `input-method`
# fcitx5 and Mozc for scripts/input-method-check, `reproducible` faketime and
# diffoscope for scripts/reproducible-check.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic
  # Qt's own texts in Japanese: the field's context menu, the error box
  qt6-translations-l10n
  # the tests of the installed program and its package
  xvfb xauth x11-utils xdotool
  desktop-file-utils appstream dpkg-dev file
  dbus-daemon at-spi2-core python3 python3-pyatspi python3-xlib
  # the checks of the package and of its manual page
  lintian man-db groff-base mandoc
  # the X11 window manager asked for the frame, and its library
  libxcb1-dev openbox
  # native Wayland: Qt's plugin and a compositor to run it in
  qt6-wayland weston
  # the Windows programs, x64 and x86: cross-built with GoogleTest from
  # source, each tested under the Wine of its own architecture (wine64, and
  # Debian's 32-bit wine32 from the i386 architecture: the 64-bit Wine runs no
  # 32-bit program on its own) with Wine's fonts (the title bar's buttons,
  # its dialogs), packed by NSIS
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest
  wine wine64 wine32:i386 fonts-wine nsis
)

for extra in "$@"; do
  case $extra in
    screen-reader) packages+=(orca) ;;
    screenshots) packages+=(qt6ct imagemagick) ;;
    input-method) packages+=(fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-bin) ;;
    # diffoscope's core, without the hundreds of packages it recommends
    reproducible) packages+=(faketime diffoscope-minimal) ;;
    *) echo "install-deps.sh: unknown extra '$extra' (known: screen-reader, screenshots, input-method, reproducible)" >&2
       exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# wine32 is an i386 package: dpkg must take that architecture first.
add_i386=
if [[ " ${missing[*]} " == *:i386\ * ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  add_i386=yes
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # A machine set up with a root password may have no sudo: say what to do.
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: missing Debian packages: ${missing[*]}" >&2
    echo "sudo is not installed; install them as root, then run this again:" >&2
    echo "  su -c '${add_i386:+dpkg --add-architecture i386 && }apt-get update && apt-get install --no-install-recommends ${missing[*]}'" >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$add_i386" ]; then
  echo "Adding dpkg's i386 architecture, for wine32"
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# sudo resets the environment: the front end is given on apt-get's own line.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
