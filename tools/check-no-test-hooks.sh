#!/bin/sh
# Fails when the given program carries a test hook: a function the test hook
# library defines, or a symbol named like a hook. The seam's own records
# (RecordingSetup and the like) belong to the program: their defaults are
# the real system.
#   tools/check-no-test-hooks.sh build/bin/quorvale [build/.../libqvtesthooks.a]
set -eu
program=${1:?usage: check-no-test-hooks.sh PROGRAM [HOOK-LIBRARY]}
hooks=${2:-}
command -v nm >/dev/null || { echo "nm not found" >&2; exit 2; }
[ -f "$program" ] || { echo "$program: no such file" >&2; exit 2; }

symbols=$(mktemp)
trap 'rm -f "$symbols" "$symbols.hooks"' EXIT
# Every symbol the program defines, demangled, without address and type.
nm -C --defined-only "$program" | sed -E 's/^[0-9a-fA-F]* *[A-Za-z] //' | sort -u >"$symbols"
[ -s "$symbols" ] || { echo "$program: no symbols (stripped?)" >&2; exit 2; }

found=$(grep -E 'ForTests|SetModalHandler|SetTestPrinter|PlatformDrawLog|PlatformPumpMessages' \
        "$symbols" || true)
if [ -n "$hooks" ]; then
    # The hook library's own global functions and data (weak, inline code aside).
    nm -C --defined-only "$hooks" | awk '$2 ~ /^[TDBR]$/' |
        sed -E 's/^[0-9a-fA-F]* *[A-Za-z] //' | sort -u >"$symbols.hooks"
    [ -s "$symbols.hooks" ] || { echo "$hooks: no hook symbols found" >&2; exit 2; }
    found="$found$(grep -Fxf "$symbols.hooks" "$symbols" || true)"
fi
if [ -n "$found" ]; then
    echo "$program carries test hooks:" >&2
    echo "$found" >&2
    exit 1
fi
echo "$program: no test hooks"
