#!/usr/bin/env bash
# The Debian package as a system gets it: named and versioned after the project, with its control
# fields, unpacked into a scratch root (the system layout under /usr, found there by lilv), and
# installed and removed by dpkg in a scratch root of its own, leaving nothing behind.
#   tests/package/check_package.sh BUILD_DIR PACKAGE.deb
set -euo pipefail
build="$1"
deb="$2"
source "$(dirname "$0")/../install/layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(basename "$deb")" = "velmorafx_${version}_amd64.deb" ] || { echo "$deb is not named velmorafx_${version}_amd64.deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmorafx ] && [ "$(field Version)" = "$version" ] && [ "$(field Architecture)" = amd64 ] \
  || { echo "wrong package, version or architecture:"; dpkg-deb -I "$deb"; exit 1; }
[[ "$(field Maintainer)" == "Marrowick <"*@*">" ]] || { echo "no maintainer: $(field Maintainer)"; exit 1; }
[ "$(field Section)" = sound ] || { echo "section: $(field Section)"; exit 1; }
# The libraries the binaries link are found by dpkg-shlibdeps; the X libraries are named for the
# framework, which opens them itself.
for package in libc6 libstdc++6 libasound2 libfreetype6 libx11-6 libxext6; do
  [[ ", $(field Depends), " == *", $package"[\ ,]* ]] || { echo "Depends lacks $package: $(field Depends)"; exit 1; }
done
# No maintainer scripts and no configuration files: the package is only its files, so removing it
# removes all of it.
dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | sed 's|^\./||' | grep -v '^$' | sort > "$work/control"
printf '%s\n' control md5sums > "$work/expected"
diff "$work/expected" "$work/control" || { echo "the control archive holds more than control and md5sums"; exit 1; }

dpkg-deb -x "$deb" "$work/unpacked"
check_layout "$work/unpacked/usr" system
extra=$(cd "$work/unpacked" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$extra" ] || { echo "the package installs outside /usr: $extra"; exit 1; }

# Installed and removed by dpkg, as apt-get install and remove do, into a root with an empty
# package database (so the libraries it depends on are not there: dependencies are not checked).
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
(cd "$root" && find . | sort) > "$work/before"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
check_layout "$root/usr" system
dpkg --root="$root" --force-not-root -r velmorafx >> "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
(cd "$root" && find . ! -path './var/lib/dpkg/*' | sort) > "$work/after"
grep -v '^\./var/lib/dpkg/' "$work/before" > "$work/before-files"
diff "$work/before-files" "$work/after" || { echo "removing the package left the above behind"; exit 1; }
status=$(dpkg --root="$root" -s velmorafx 2>&1 || true)
grep -q 'is not installed' <<< "$status" || { echo "dpkg still knows velmorafx after its removal: $status"; exit 1; }
echo "package OK: $(basename "$deb")"
