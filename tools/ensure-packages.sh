#!/usr/bin/env bash
# Installs the Debian packages that a task needs and that are missing.
#   tools/ensure-packages.sh run|test|bench|package
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

RUN_PACKAGES=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
    fonts-liberation fonts-dejavu-core
    # The journal's spell checking and its English dictionaries.
    libhunspell-dev hunspell-en-us hunspell-en-gb
)
# Building the Debian package: dpkg-shlibdeps (dpkg-dev) computes its
# dependencies.
PACKAGE_PACKAGES=(
    dpkg-dev file gzip
)
# The tests build and check the package too; the artwork generator, which
# the artwork test runs, draws from DejaVu files of fonts-dejavu-extra; the
# print tests read the printed PDF with pdftotext (poppler-utils).
TEST_PACKAGES=(
    "${PACKAGE_PACKAGES[@]}" desktop-file-utils appstream man-db fonts-dejavu-extra poppler-utils
    libgtest-dev libgmock-dev googletest
    xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils imagemagick xclip wmctrl
    # The journal's save is killed at each of its calls on the disk by strace.
    strace
    # The window managers of the end-to-end matrix; xfwm4 and metacity keep
    # their settings on a session bus of the test's own.
    openbox xfwm4 xfconf metacity dbus-daemon
    # A compositing manager for X11, and GNOME's compositor with XWayland for
    # the Wayland desktop.
    xcompmgr mutter xwayland
    # KDE's window manager with its Breeze frames (it answers no frame
    # request), and picom, which draws shadows around windows.
    kwin-x11 kwin-style-breeze picom
    # The accessibility bus a screen reader reads, and its reader for Python.
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    # The screen reader itself, for the test that checks what it says.
    orca
    clang libclang-rt-14-dev
    # The interop checks exchange journals with LibreOffice, AbiWord and
    # pandoc.
    libreoffice-writer-nogui abiword pandoc
)
BENCH_PACKAGES=(
    libbenchmark-dev unrtf time bc xrestop
)

case "${1:-run}" in
    run) wanted=("${RUN_PACKAGES[@]}") ;;
    test) wanted=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
    package) wanted=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
    bench) wanted=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}") ;;
    *) echo "usage: $0 run|test|bench|package" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ "$(id -u)" != 0 ]]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo $cmd" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
# shellcheck disable=SC2086
apt-get install -y --no-install-recommends "${missing[@]}"
