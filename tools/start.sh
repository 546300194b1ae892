#!/bin/sh
# Installs what is missing, builds, and runs the model on the example.
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh
sh tools/build.sh
cd examples
../build/bin/kestrune EXAMPLE.PAR EXAMPLE.DAT EXAMPLE.TXT
echo "Data file: $(pwd)/EXAMPLE.DAT"
echo "Report:    $(pwd)/EXAMPLE.TXT"
