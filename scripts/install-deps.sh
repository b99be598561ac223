#!/usr/bin/env bash
# Installs the Debian 12 packages Kelpy needs to build, run and test, when missing.
set -euo pipefail
# Server software the tests start on their own ports (tests/servers/ircservers.py); their
# packages would start system services, which the tests never use.
servers=(inspircd atheme-services znc)
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
          libgl-dev libsodium-dev libsqlite3-dev libbenchmark-dev ngircd clang libclang-rt-14-dev
          qt6-qpa-plugins ccache clang-format xvfb xdotool xclip x11-utils imagemagick at-spi2-core
          python3-pyatspi dbus-x11 qt6-base-private-dev x11-xserver-utils
          libssl-dev openssl ca-certificates appstream desktop-file-utils dpkg-dev
          qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libhunspell-dev libxss-dev libx11-dev
          hunspell-en-us hunspell-de-de hunspell-pl
          "${servers[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
other=() new_servers=()
for p in "${missing[@]}"; do
  if [[ " ${servers[*]} " == *" $p "* ]]; then new_servers+=("$p"); else other+=("$p"); fi
done
install() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$@"
}
[ ${#other[@]} -eq 0 ] || install "${other[@]}"
if [ ${#new_servers[@]} -ne 0 ]; then
  # Keeps the server packages' services from starting while they install (invoke-rc.d and
  # deb-systemd-invoke obey policy-rc.d): without systemd, as in a container, nothing would
  # ever stop them. A policy-rc.d already there (a container's) is left as it is.
  policy=/usr/sbin/policy-rc.d
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Installing Kelpy test packages: no service starts.\nexit 101\n' |
      $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    trap '$sudo rm -f "$policy"' EXIT
  fi
  install "${new_servers[@]}"
fi
# ngircd's and InspIRCd's packages enable a system service at boot; Kelpy's tests run their
# own servers instead, so a service installed here is stopped and disabled.
if [ -d /run/systemd/system ]; then
  for service in ngircd inspircd atheme-services; do
    if [[ " ${missing[*]} " == *" ${service} "* ]]; then
      $sudo systemctl disable --now "$service" >/dev/null 2>&1 || true
    fi
  done
fi
