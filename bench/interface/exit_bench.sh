#!/bin/bash
# Times QuorVale's exit as a person meets it: from the Alt+F4 key to the end
# of the process, in sessions of three kinds, each started anew on the
# example: "empty" (no document), "document" (the example open) and "full"
# (the example open, a run of the model, its three graphs and a Copy Graph).
# Prints each kind's median and spread in milliseconds.
#
#   bench/interface/exit_bench.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to build, RUNS to 10.  Without DISPLAY it starts its
# own Xvfb with openbox on a free display (QT_SCALE_FACTOR and the like are
# taken from the environment).  Needs xvfb, openbox and xdotool.
set -u
build=${1:-build}
runs=${2:-10}
program="$(cd "$build/bin" 2>/dev/null && pwd)/quorvale"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
for tool in xdotool Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$tool not found (apt-get install xvfb openbox xdotool)" >&2; exit 1; }
done
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"

dir=$(mktemp -d /tmp/exit_bench_XXXXXX)
server=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$dir/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -z "${DISPLAY:-}" ]; then
    number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp > "$dir/xvfb.log" 2>&1 &
    server=$!
    export DISPLAY=":$number"
    for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
    openbox > "$dir/openbox.log" 2>&1 &
    wm=$!
    sleep 0.5
fi

# The window a session's frame has, once it shows.
frame_window() {
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "^QuorVale" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    return 1
}

activate() {
    for _ in $(seq 40); do
        xdotool windowactivate "$1" 2>/dev/null
        sleep 0.05
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    done
    return 1
}

# One session of the kind; prints the milliseconds from the key to the end,
# or nothing when the session could not be run.
session() {
    work="$dir/session"
    rm -rf "$work"
    mkdir "$work"
    cp "$examples"/EXAMPLE.* "$work"/
    cd "$work" || return
    if [ "$1" = empty ]; then "$program" > quorvale.log 2>&1 &
    else "$program" EXAMPLE.PAR > quorvale.log 2>&1 &
    fi
    pid=$!
    w=$(frame_window) || { kill "$pid"; wait "$pid"; return; }
    sleep 0.3
    activate "$w"
    if [ "$1" = full ]; then
        xdotool key ctrl+r
        for _ in $(seq 100); do [ -s EXAMPLE.TXT ] && break; sleep 0.05; done
        sleep 0.3
        activate "$w"
        xdotool key ctrl+g
        sleep 0.7
        xdotool key Return
        sleep 0.8
        activate "$w"
        xdotool key ctrl+c
        sleep 0.3
        activate "$w"
    fi
    start=$(date +%s%N)
    xdotool key alt+F4
    wait "$pid"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
    cd "$dir" || return
}

for kind in empty document full; do
    times=()
    for _ in $(seq "$runs"); do
        t=$(session "$kind")
        [ -n "$t" ] && times+=("$t")
    done
    if [ ${#times[@]} -eq 0 ]; then
        echo "$kind: no session could be run" >&2
        continue
    fi
    sorted=$(printf '%s\n' "${times[@]}" | sort -n)
    median=$(echo "$sorted" | sed -n "$(((${#times[@]} + 1) / 2))p")
    echo "$kind: exit in $median ms (median of ${#times[@]}; $(echo "$sorted" | head -1) to $(echo "$sorted" | tail -1) ms)"
done
