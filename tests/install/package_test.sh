#!/usr/bin/env bash
# The Debian package as `make deb` builds it: named and versioned as --version says, its
# runtime dependencies found from the libraries the binary loads, exactly the files of an
# install under /usr, a stripped binary that still runs, and no lintian error.
#   package_test.sh CPACK BUILD_DIR VERSION
set -u
cpack=$1
build=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)

for tool in dpkg-deb dpkg-shlibdeps dpkg-query readelf lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf '%s:\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3"; fail=1
  fi
}

# Packaged into a folder of its own, so the test neither needs nor touches build/*.deb.
if ! log=$("$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1); then
  echo "cpack failed:"; echo "$log"; exit 1
fi
debs=("$out"/*.deb)
check "packages built" "miradox_${version}_$(dpkg --print-architecture).deb" "$(basename -a "${debs[@]}")"
deb=${debs[0]}
[ -f "$deb" ] || exit 1

check "package name" miradox "$(dpkg-deb -f "$deb" Package)"
check "package version" "$version" "$(dpkg-deb -f "$deb" Version)"

# Every library the binary loads comes from a package that Depends names.
dpkg-deb -x "$deb" "$out/root"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for lib in $(readelf -d "$out/root/usr/bin/miradox" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64|x86_64|64bit/ {print $NF; exit}')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
  owner=$(dpkg-query -S "$(realpath "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$owner" ] || owner=$(dpkg-query -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
  grep -qx -- "$owner" <<<"$depends" || { echo "$lib ($owner) is not in Depends: $depends"; fail=1; }
done

check "packaged files" "$(sed 's|^|usr/|' "$here/installed_files.txt")" \
  "$(cd "$out/root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
readelf -S "$out/root/usr/bin/miradox" | grep -q '\.debug_info' && { echo "the packaged binary is not stripped"; fail=1; }
check "packaged --version" "miradox $version" "$(cd "$out" && "$out/root/usr/bin/miradox" --version)"

# Errors fail; warnings and notes are shown but allowed.
report=$(lintian --fail-on error "$deb" 2>&1); status=$?
[ -n "$report" ] && echo "$report" | grep -v '^running with root privileges'
[ "$status" = 0 ] || { echo "lintian reports errors (status $status)"; fail=1; }
exit $fail
