#!/usr/bin/env bash
# Builds and tests the tools where nothing but CMake (with make), g++ and GoogleTest is installed:
# a fresh minimal Debian root (debootstrap) with those, the tracked files of this checkout copied
# in, and the demo and test workflows run inside it. Proves that neither needs emscripten, node,
# npm or anything else the machine happens to have. Needs root and Debian's package mirror.
#   scripts/check_plain_build.sh [ROOT_DIR]     (default build/plain-root)
set -euo pipefail
cd "$(dirname "$0")/.."
target=$(realpath -m "${1:-build/plain-root}")
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
         head -1)
mirror=${mirror:-http://deb.debian.org/debian}

# A root left by an earlier run may still have its /proc mounted: never delete through it.
umount "$target/proc" 2>/dev/null || true
if mountpoint -q "$target/proc" 2>/dev/null; then
  echo "$target/proc is still mounted"
  exit 1
fi
rm -rf "$target"
debootstrap --variant=minbase "$suite" "$target" "$mirror" >"$target.log" 2>&1 ||
  { tail -20 "$target.log"; exit 1; }
cleanup() {
  umount "$target/proc" 2>/dev/null || true
}
trap cleanup EXIT
mount -t proc proc "$target/proc"
chroot "$target" /usr/bin/env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends cmake make g++ libgtest-dev >>"$target.log" 2>&1 ||
  { tail -20 "$target.log"; exit 1; }

mkdir -p "$target/src"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$target/src"
for tool in emcc node npm chromium python3; do
  if chroot "$target" /usr/bin/env sh -c "command -v $tool" >/dev/null; then
    echo "the plain root unexpectedly has $tool"
    exit 1
  fi
done
chroot "$target" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root sh -c \
  'cd /src && cmake --workflow --preset demo && cmake --workflow --preset test'
