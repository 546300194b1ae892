#!/bin/sh
# Builds the three Debian packages into build-package/: kestrune_*.deb (the
# model alone, no Qt), kestrune-study_*.deb (the site studies, no Qt) and
# quorvale_*.deb (the interface, its help viewer and help files), for
# installing with
#   apt-get install ./build-package/kestrune_*.deb \
#     ./build-package/kestrune-study_*.deb ./build-package/quorvale_*.deb
# Installs what the build and CPack need first (Debian packages, apt-get).
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh dpkg-dev file
out=build-package
# Debian's hardening flags (fortified calls, full RELRO, immediate binding).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$out" -j"$(nproc)"
rm -f "$out"/*.deb
(cd "$out" && cpack -G DEB)
ls -l "$out"/kestrune_*.deb "$out"/kestrune-study_*.deb "$out"/quorvale_*.deb
