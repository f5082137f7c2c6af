# Sourced by the whole-process benchmarks: finds the MIRADOX binary (build/miradox, or
# MIRADOX_BIN) as $bin, moves into a scratch folder removed on exit, and sets the headless
# environment every run shares (VGA adapter, default store budget, no terminal graphics).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$(realpath "${MIRADOX_BIN:-$root/build/miradox}")
[ -x "$bin" ] || { echo "no MIRADOX binary at $bin (make build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export MIRADOX_ADAPTER=vga
unset MIRADOX_STORE_KB MIRADOX_GRAPHICS
