#!/bin/bash
# Kills model runs at random moments and checks what they leave behind.
#
# Each round starts kestrune on a 100 x 100 example in one folder, kills it
# with SIGKILL after a random delay, and then checks that the data file and
# the report are each empty or byte-identical to those of a complete run, and
# counts the other files in the folder: a kill that lands between linking a
# result in beside its output and unlinking what it swapped out leaves one
# (.RUN.DAT.kestrune or .RUN.TXT.kestrune), which the next run removes. After
# the last round one run goes to its end, and the folder must then hold
# nothing else. Fewer than 300 runs actually killed fail the check: give
# more rounds or a shorter longest delay. Run by hand:
#
#   bench/model/model_kills.sh [rounds] [kestrune binary] [longest delay in us]
#
# Defaults: 1000 rounds, build/bin/kestrune, 3000 microseconds.
set -u

here=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-1000}
model=${2:-$here/build/bin/kestrune}
longest=${3:-3000}

if [ ! -x "$model" ]; then
  echo "no model program at $model" >&2
  exit 2
fi

work=$(mktemp -d /tmp/kestrune-kills-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/reference" "$work/run"
mkfifo "$work/wait"

# The example site with 100 points on each axis (lines 4 and 7: Xres, Yres).
awk 'NR == 4 || NR == 7 { printf "100\r\n"; next } { print }' \
  "$here/examples/EXAMPLE.PAR" > "$work/reference/RUN.PAR"
cp "$work/reference/RUN.PAR" "$work/run/RUN.PAR"
(cd "$work/reference" && "$model" RUN.PAR RUN.DAT RUN.TXT > /dev/null) || {
  echo "the reference run failed" >&2
  exit 2
}

# Counts the files in the folder other than the run's three.
count_others() {
  local count=0 entry
  for entry in .[!.]* ..?* *; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    case "$entry" in RUN.PAR | RUN.DAT | RUN.TXT) continue ;; esac
    ((++count))
  done
  echo "$count"
}

torn=0
leftovers=0
seen_left=0
killed=0
finished=0
empty=0
complete=0
cd "$work/run" || exit 2
for ((round = 1; round <= rounds; ++round)); do
  "$model" RUN.PAR RUN.DAT RUN.TXT > /dev/null &
  pid=$!
  delay=$((RANDOM * 32768 + RANDOM))
  # read's timeout waits without starting a process, which would take
  # longer than a run.
  read -rt "$(printf '0.%06d' $((delay % (longest + 1))))" <> "$work/wait"
  kill -KILL "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  if [ $? -eq 137 ]; then ((++killed)); else ((++finished)); fi

  for name in DAT TXT; do
    # One read of each file, judged afterwards.
    cat "RUN.$name" > "$work/seen" 2> /dev/null
    if [ ! -s "$work/seen" ]; then
      ((++empty))
    elif cmp -s "$work/seen" "$work/reference/RUN.$name"; then
      ((++complete))
    else
      ((++torn))
      echo "round $round: RUN.$name torn ($(stat -c %s "$work/seen") bytes)"
    fi
  done
  left=$(count_others)
  if [ "$left" -gt "$seen_left" ]; then
    ((leftovers += left - seen_left))
    echo "round $round: left behind until the next run: $left file(s)"
  fi
  seen_left=$left
done

"$model" RUN.PAR RUN.DAT RUN.TXT > /dev/null
remaining=$(count_others)

echo "rounds: $rounds (killed $killed, finished before the kill $finished)"
echo "outputs seen empty: $empty, complete: $complete"
echo "torn: $torn"
echo "left behind by a kill until the next run: $leftovers"
echo "left after a run that completes: $remaining"
[ "$killed" -ge 300 ] || echo "fewer than 300 runs killed"
[ "$torn" -eq 0 ] && [ "$remaining" -eq 0 ] && [ "$killed" -ge 300 ]
