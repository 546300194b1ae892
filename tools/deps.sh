#!/bin/sh
# Installs, from Debian's packages, whatever the build, the tests and the
# interface need and this machine lacks; packages named as arguments are
# installed with them.
set -e
pkgs="g++ cmake make libgtest-dev libbenchmark-dev libeigen3-dev libceres-dev libnlopt-cxx-dev libboost-math-dev libboost-random-dev qt6-base-dev qt6-svg-dev fonts-liberation2 fonts-urw-base35 fonts-dejavu-core fonts-wqy-microhei poppler-utils librsvg2-bin $*"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
