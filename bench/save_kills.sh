#!/bin/sh
# Kills Saves at random moments and counts what they leave: a parameter file
# that is neither the old nor the new text (torn), and temporary files of the
# save beside it, right after each kill and once the next save has run.
#
#   bench/save_kills.sh [BUILD_FOLDER] [KILLS] [--hard-link]
#
# BUILD_FOLDER defaults to build, KILLS to 1000.  With --hard-link the file
# has a second name, so every save writes it in place, which cannot be
# atomic: a kill can tear it.  The exit status is 1 when a parameter file
# was torn or a temporary file outlived the next save, 0 otherwise.
set -u
build=${1:-build}
kills=${2:-1000}
mode=${3:-}
loop="$build/bin/save_loop"
[ -x "$loop" ] || { echo "no $loop: build first" >&2; exit 1; }

dir=$(mktemp -d /tmp/save_kills_XXXXXX)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$dir/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts save_loop and waits until it saves; sets pid, or 0 when it failed.
start_loop() {
    fifo="$dir/ready"
    mkfifo "$fifo"
    "$loop" "$dir" > "$fifo" 2>> "$dir/errors" &
    pid=$!
    read -r line < "$fifo"
    rm -f "$fifo"
    [ "$line" = "ready" ] || { wait "$pid"; pid=0; }
}

# A first run writes the two texts and the file.
start_loop
[ "$pid" -ne 0 ] || { cat "$dir/errors" >&2; exit 1; }
sleep 0.05
kill -9 "$pid"; wait "$pid" 2>/dev/null
[ "$mode" = "--hard-link" ] && ln "$dir/RUN.PAR" "$dir/OTHER.PAR"

torn=0
temporaries=0
failed=0
i=0
while [ "$i" -lt "$kills" ]; do
    i=$((i + 1))
    start_loop
    if [ "$pid" -eq 0 ]; then
        failed=$((failed + 1))
        continue
    fi
    # A random moment within the next 20 ms of saving.
    sleep "0.0$(printf '%02d' $(( $(od -An -N2 -tu2 /dev/urandom) % 20 )))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$?" -eq 137 ] || failed=$((failed + 1))
    if ! cmp -s "$dir/RUN.PAR" "$dir/A.EXPECTED" && ! cmp -s "$dir/RUN.PAR" "$dir/B.EXPECTED"; then
        torn=$((torn + 1))
        cat "$dir/A.EXPECTED" > "$dir/RUN.PAR"
    fi
    n=$(find "$dir" -maxdepth 1 -name '.RUN.PAR.*' | wc -l)
    temporaries=$((temporaries + n))
done

# One more save, which removes what killed saves left.
start_loop
sleep 0.05
[ "$pid" -ne 0 ] && { kill -9 "$pid"; wait "$pid" 2>/dev/null; }
left=$(find "$dir" -maxdepth 1 -name '.RUN.PAR.*' | wc -l)

echo "kills: $kills${mode:+ ($mode)}"
echo "torn parameter files: $torn"
echo "temporary files present right after a kill: $temporaries"
echo "temporary files left after the next save: $left"
echo "runs that did not end by the kill: $failed"
[ -s "$dir/errors" ] && { echo "messages:"; sort "$dir/errors" | uniq -c; }
[ "$torn" -eq 0 ] && [ "$left" -eq 0 ]
