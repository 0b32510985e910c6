#!/usr/bin/env bash
# Runs the README's install steps as written ("Installing the plug-ins", every command in it, in
# order) on the checkout it is in: the build and the package as they are, then each install and
# uninstall from a read-only checkout into a scratch home and, for the commands run with sudo, a
# scratch root. Read-only is a read-only bind mount where one can be made (root writes through
# permission bits), else the installs run as a user the checkout does not belong to, or with the
# build folder made unwritable. Checks after each install that everything is in place and after each
# uninstall that the scratch folders are exactly as before, and checks the package the steps made
# (tests/package). The apt commands are only matched against that package: they would change this
# machine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/layout.sh"

# The commands of the section: its indented lines.
commands() {
  sed -n '/^## Installing the plug-ins$/,/^## /p' "$root/README.md" | sed -n 's/^    \(.*[^ ]\) *$/\1/p'
}

# The scratch folders as they were: each entry with its permissions.
snapshot() { (cd "$1" && find . -printf '%m %p\n' | sort); }

if [ "${1:-}" != --installing ]; then
  work=$(mktemp -d)
  restore=""
  trap 'rm -rf "$work"; [ -z "$restore" ] || chmod -R u+w "$root/build"' EXIT
  # A home that already has some of the folders the install uses, with something of its own in them.
  # A root with the /usr/local a system has.
  mkdir -p "$work/home/.local/bin" "$work/home/.local/share" "$work/sysroot/usr/local"
  chmod 700 "$work/home/.local/share"
  echo "#!/bin/sh" > "$work/home/.local/bin/other-tool"
  snapshot "$work/home" > "$work/home.before"
  snapshot "$work/sysroot" > "$work/sysroot.before"

  built=0
  while IFS= read -r command; do
    case "$command" in
      "bash scripts/build.sh "*|"bash scripts/package.sh")
        echo "\$ $command"
        (cd "$root" && bash -c "$command") > "$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
        built=1 ;;
      *install.sh*|"sudo apt "*) ;;   # uninstall.sh too
      *) echo "the test does not know the README's command: $command"; exit 1 ;;
    esac
  done < <(commands)
  [ $built = 1 ] || { echo "the README's install section builds nothing"; exit 1; }

  if [ "$(id -u)" -eq 0 ] && unshare -m true 2> /dev/null; then
    unshare -m bash "$0" --installing "$work" read-only-mount
  elif [ "$(id -u)" -eq 0 ]; then
    # Where no mount can be made, as a user the checkout does not belong to.
    chown -R nobody: "$work"
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups bash "$0" --installing "$work" as-nobody
  else
    chmod -R a-w "$root/build"
    restore=1
    bash "$0" --installing "$work" unwritable-build
  fi

  # The package the steps made, and the apt commands for it.
  packages=("$root"/out/velmorafx_*_amd64.deb)
  [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "the steps made not one package: ${packages[*]}"; exit 1; }
  bash "$root/tests/package/check_package.sh" "$root/build" "${packages[0]}"
  while IFS= read -r command; do
    case "$command" in
      "sudo apt install ./out/velmorafx_*_amd64.deb"|"sudo apt remove velmorafx") ;;
      "sudo apt "*) echo "an apt command the test does not know: $command"; exit 1 ;;
    esac
  done < <(commands)
  echo "README install steps OK"
  exit 0
fi

# The installs and uninstalls, from a read-only checkout.
work="$2"
if [ "$3" = read-only-mount ]; then
  mount --bind "$root" "$root"
  mount -o remount,bind,ro "$root"
fi
if touch "$root/build/.writable" 2> /dev/null; then
  rm -f "$root/build/.writable"
  echo "the build folder is not read-only"
  exit 1
fi
# sudo as a command that runs its command as it is, here, with the scratch root as DESTDIR.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/sudo"
export HOME="$work/home"
count=0
while IFS= read -r command; do
  case "$command" in
    *install.sh*) ;;
    *) continue ;;
  esac
  echo "\$ $command"
  count=$((count + 1))
  folder="$work/home" layout=user
  destdir=""
  if [[ "$command" == "sudo "* ]]; then
    folder="$work/sysroot" layout=system destdir="$work/sysroot"
  fi
  (cd "$root" && DESTDIR="$destdir" PATH="$work/bin:$PATH" bash -c "$command") > "$work/install.log" 2>&1 \
    || { cat "$work/install.log"; exit 1; }
  if [[ "$command" == *uninstall.sh* ]]; then
    name=${folder##*/}
    snapshot "$folder" > "$work/$name.after"
    diff "$work/$name.before" "$work/$name.after" || { echo "'$command' did not leave $name as it was (above)"; exit 1; }
  elif [ $layout = user ]; then
    check_layout "$work/home" user
  else
    check_layout "$work/sysroot/usr/local" system
  fi
done < <(commands)
[ $count -ge 4 ] || { echo "the README names $count install and uninstall commands, expected 4"; exit 1; }
