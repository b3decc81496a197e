#!/usr/bin/env bash
# Installs what is missing (as root on Debian), makes a Release build and
# starts the program with the arguments given: an album file as the first one
# opens it.  The program runs in the caller's directory, so that a relative
# album path names the file the caller means.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

bash "$root/tools/install-deps.sh"

build=$root/build/release
bash "$root/tools/release-build.sh" glimmerand2003

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  again=
  if (($#)); then printf -v again ' %q' "$@"; fi
  echo "No display to show the program on; run it under Xvfb instead: xvfb-run -a $0$again" >&2
  exit 1
fi
exec "$build/ui/glimmerand2003" "$@"
