#!/usr/bin/env bash
# `cmake --install` into a fresh prefix (with a blank in its path, as any folder may have)
# installs exactly the program, its page and its documents, and the installed binary works
# from a folder that is neither the build nor the source tree.
#   install_test.sh CMAKE BUILD_DIR VERSION
set -u
cmake=$1
build=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/opt/mira dox"
work="$root/work"
mkdir -p "$work"

fail=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf '%s:\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3"; fail=1
  fi
}

if ! out=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
  echo "cmake --install failed:"; echo "$out"; exit 1
fi

check "installed files" "$(cat "$here/installed_files.txt")" \
  "$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
[ -x "$prefix/bin/miradox" ] || { echo "bin/miradox is not executable"; fail=1; }

bin="$prefix/bin/miradox"
cd "$work" || exit 1

# --version: one line, exit 0, nothing on standard error.
out=$("$bin" --version 2>"$root/err"); status=$?
check "--version status" 0 "$status"
check "--version output" "miradox $version" "$out"
check "--version standard error" "" "$(cat "$root/err")"

# --help: every command form, exit 0.
help=$("$bin" --help 2>"$root/err"); status=$?
check "--help status" 0 "$status"
check "--help standard error" "" "$(cat "$root/err")"
for form in "miradox  " "miradox --script FILE" "miradox plot DATA PARAMS -o OUT" \
            "miradox -h, --help" "miradox --version"; do
  grep -qF -- "$form" <<<"$help" || { echo "--help lacks the form \"$form\""; fail=1; }
done

# An unknown option: one line naming it, then the usage, all on standard error; exit 2.
out=$("$bin" --colour 2>"$root/err"); status=$?
check "unknown option status" 2 "$status"
check "unknown option standard output" "" "$out"
check "unknown option message" "miradox: unknown option --colour" "$(head -n 1 "$root/err")"
check "unknown option usage" "$help" "$(tail -n +2 "$root/err")"

# The installed page and changelog carry the same version as the binary.
check "man page version" "miradox $version" \
  "$(gzip -dc "$prefix/share/man/man1/miradox.1.gz" | sed -n 's/^\.TH .*"\(miradox [^"]*\)".*/\1/p')"
check "changelog version" "miradox ($version)" \
  "$(gzip -dc "$prefix/share/doc/miradox/changelog.gz" | head -n 1 | cut -d' ' -f1,2)"

# A headless session starts in an empty folder and shows the main menu; the script runs out
# of keys, which ends it with status 3 after the screen is printed.
printf '{screen}' >"$root/keys"
out=$(env -u MIRADOX_GRAPHICS MIRADOX_ADAPTER=vga "$bin" --script "$root/keys" 2>"$root/err"); status=$?
check "headless status" 3 "$status"
grep -qF "MAIN MENU" <<<"$out" || { echo "headless run showed no main menu:"; echo "$out"; cat "$root/err"; fail=1; }
exit $fail
