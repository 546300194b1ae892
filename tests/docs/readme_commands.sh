#!/bin/sh
# Runs the README's command blocks that start in examples/ as a new user
# would, one after the other, in a copy of the examples beside the build's
# programs: every command must succeed as written, the wells run must leave
# its receptors file, and the figure after it must show the wells.
set -e
root=${1:?the project folder}
bin=$(cd "${2:?the folder of the built programs}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "readme_commands: $*" >&2; exit 1; }

cp -r "$root/examples" "$work/examples"
mkdir "$work/build"
ln -s "$bin" "$work/build/bin"

# Each fenced sh block whose first line is "cd examples" goes to a file.
awk -v out="$work/block" '
  /^```sh$/ { inside = 1; first = 1; next }
  /^```$/   { if (keep) close(file); inside = 0; keep = 0; next }
  inside && first { first = 0; if ($0 == "cd examples") { keep = 1; n++; file = out n ".sh" } }
  inside && keep { print > file }
' "$root/README.md"
ls "$work"/block*.sh >/dev/null 2>&1 || fail "the README has no block that starts in examples/"

for block in "$work"/block*.sh; do
  echo "== $(basename "$block")"
  cat "$block"
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY sh -e "$block") >"$work/out" 2>&1 ||
    { cat "$work/out"; fail "$(basename "$block") failed"; }
done

ex="$work/examples"
[ -s "$ex/EXAMPLE.receptors.csv" ] || fail "the wells run left no EXAMPLE.receptors.csv"
grep -q '^MW-1,' "$ex/EXAMPLE.receptors.csv" || fail "EXAMPLE.receptors.csv holds no well MW-1"
grep -q 'Fit over' "$ex/EXAMPLE.TXT" || fail "the report has no fit"
[ -s "$ex/conc.pdf" ] || fail "no conc.pdf"
pdftotext "$ex/conc.pdf" - | grep -q 'MW-1' || fail "conc.pdf does not show the wells"
echo "readme_commands: every block ran; the figure shows the wells"
