#!/usr/bin/env bash
# Builds the Debian package from build/, checks its metadata and dependencies, unpacks it into
# a throw-away root and starts the unpacked program there with a private home.
set -euo pipefail
cd "$(dirname "$0")/.."
appstreamcli validate --no-net packaging/org.quillbury.Kelpy.metainfo.xml
desktop-file-validate packaging/kelpy.desktop
rm -f build/kelpy_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/kelpy_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Depends
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kelpy ./usr/share/kelpy/servers.txt ./usr/share/kelpy/help/help.html \
  ./usr/share/applications/kelpy.desktop ./usr/share/metainfo/org.quillbury.Kelpy.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/kelpy.svg; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
# apt works out whether every dependency can be met on this system, without installing.
apt-get install --simulate --no-install-recommends "./$deb" >/dev/null

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
mkdir -p "$root/home/config" "$root/home/data" "$root/home/run"
chmod 700 "$root/home/run"
env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen HOME="$root/home" \
  XDG_CONFIG_HOME="$root/home/config" XDG_DATA_HOME="$root/home/data" \
  XDG_RUNTIME_DIR="$root/home/run" "$root/usr/bin/kelpy" &
pid=$!
installed="$root/home/data/Quillbury/Kelpy"
for _ in $(seq 50); do
  [ -f "$installed/servers.txt" ] && [ -f "$installed/help/help.html" ] && break
  sleep 0.1
done
sleep 1
kill -0 "$pid" || { echo "the unpacked program did not keep running"; exit 1; }
kill "$pid"
wait "$pid" || true
[ -f "$installed/servers.txt" ] || { echo "the unpacked program did not install its files"; exit 1; }
echo "package ok: the unpacked program started and installed its files"
