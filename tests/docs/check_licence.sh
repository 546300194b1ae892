#!/bin/sh
# The licence is stated in four places that must agree: LICENSE at the root,
# the Debian copyright file, the AppStream metadata and the About box.
root=${1:?the project folder}
fail() { echo "check_licence: $*" >&2; exit 1; }
head -1 "$root/LICENSE" | grep -qx 'MIT License' || fail "LICENSE is not the MIT licence"
grep -q '^License: Expat$' "$root/packaging/copyright" || fail "packaging/copyright names no Expat (MIT) licence"
grep -q 'LicenseRef\|proprietary\|All rights' "$root/packaging/copyright" && fail "packaging/copyright still reserves rights"
grep -q '<project_license>MIT</project_license>' "$root/packaging/io.github.quorvale.QuorVale.metainfo.xml" ||
  fail "the AppStream project_license is not MIT"
grep -q '"Released under the MIT licence."' "$root/interface/resources/about_box.cpp" ||
  fail "the About box does not name the MIT licence"
exit 0
