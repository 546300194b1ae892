#!/bin/sh
# Installs what is missing, builds, and starts QuorVale in examples/, so that
# File > Open starts there.  Without a display it runs the model on the
# example instead.
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh
sh tools/build.sh
cd examples
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ../build/bin/quorvale
fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): QuorVale cannot start."
echo "Running the model on examples/EXAMPLE.PAR instead."
../build/bin/kestrune EXAMPLE.PAR EXAMPLE.DAT EXAMPLE.TXT
echo "Data file: $(pwd)/EXAMPLE.DAT"
echo "Report:    $(pwd)/EXAMPLE.TXT"
echo "A figure of it, without a display:"
echo "  cd examples && ../build/bin/quorvale --export EXAMPLE.DAT CONC conc.pdf --legend"
