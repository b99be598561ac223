#!/usr/bin/env bash
# Installs the Debian 12 packages Kelpy needs to build, run and test, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
          libgl-dev libsodium-dev libsqlite3-dev libbenchmark-dev ngircd clang libclang-rt-14-dev
          qt6-qpa-plugins ccache clang-format xvfb xdotool xclip x11-utils imagemagick at-spi2-core
          python3-pyatspi dbus-x11 qt6-base-private-dev x11-xserver-utils
          libssl-dev openssl ca-certificates appstream desktop-file-utils dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
# ngircd's package starts a system service; Kelpy's tests run their own server instead.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
if command -v systemctl >/dev/null 2>&1 && systemctl is-active --quiet ngircd 2>/dev/null; then
  $sudo systemctl stop ngircd || true
fi
