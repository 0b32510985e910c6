# shellcheck shell=bash
# What scripts/install.sh and scripts/uninstall.sh share: which layout goes where, the list of what
# was installed, and the build installed from. Sourced; sets component, prefix, list, build, DESTDIR.
places() {
  component=user
  build="$root/build"
  while [ $# -gt 0 ]; do
    case "$1" in
      --user) component=user ;;
      --system) component=system ;;
      --build) [ $# -ge 2 ] || { echo "--build needs a folder" >&2; exit 2; }; build="$(cd "$2" && pwd)"; shift ;;
      *) echo "usage: $(basename "$0") [--user|--system] [--build DIR]" >&2; exit 2 ;;
    esac
    shift
  done
  if [ "$component" = user ]; then
    prefix="$HOME"
    listpath=.local/share/velmorafx/installed-files
  else
    prefix=/usr/local
    listpath=share/velmorafx/installed-files
  fi
  list="$prefix/$listpath"
  DESTDIR="${DESTDIR:-}"
}
