#!/usr/bin/env bash
# The man page, compressed as it is installed, renders without a single groff or man warning (as lintian renders it), and
# it documents every option that --help lists, so the two cannot drift apart.
#   man_page_test.sh PAGE MIRADOX
set -u
page=$1
bin=$2

if ! command -v man >/dev/null; then
  echo "man (man-db) is not installed"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

fail=0
rendered=$(mktemp)
trap 'rm -f "$rendered"' EXIT
for width in 80 72; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$page" 2>&1 >"$rendered")
  status=$?
  if [ "$status" != 0 ] || [ -n "$warnings" ]; then
    echo "man at width $width: status $status"; echo "$warnings"; fail=1
  fi
done

# Every option word and command of the usage text must be in the page.
words=$("$bin" --help | grep -oE -- '(^| )(-[a-z]|--[a-z]+|plot)\b' | tr -d ' ' | sort -u)
[ -n "$words" ] || { echo "--help listed no options"; fail=1; }
for w in $words; do
  grep -qF -- "$w" "$rendered" || { echo "option $w of --help is not in the man page"; fail=1; }
done

# Its header names the version --version prints.
version=$("$bin" --version | awk '{print $2}')
gzip -dc "$page" | grep -qF "miradox $version" || { echo "the page does not name version $version"; fail=1; }
exit $fail
