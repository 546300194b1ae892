#!/bin/sh
# Builds the packages and tries them as a user gets them: lintian on both,
# apt-get install ./*.deb, the installed programs run from another folder
# (kestrune on the example, quorvale --export without a display), the desktop
# entry, file type, AppStream data, icons and manual pages checked in their
# installed places; then the packages are purged and none of their files may
# be left. Needs root or sudo: it installs into /usr.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
fail() { echo "package-test: $*" >&2; exit 1; }

sh tools/package.sh
sh tools/deps.sh lintian desktop-file-utils appstream shared-mime-info man-db
kdeb=$(ls "$root"/build-package/kestrune_*.deb)
qdeb=$(ls "$root"/build-package/quorvale_*.deb)
sdeb=$(ls "$root"/build-package/kestrune-study_*.deb)

echo "== lintian"
lintian --fail-on error --display-info "$kdeb" "$sdeb" "$qdeb"
echo "lintian: no error"

echo "== install"
for p in quorvale kestrune-study kestrune; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q installed; then apt_get purge "$p"; fi
done
apt_get install "$kdeb" "$sdeb" "$qdeb"
files="${TMPDIR:-/tmp}/package-test-files.$$"
dpkg -L kestrune kestrune-study quorvale | sort -u > "$files.all"
while read -r f; do [ -d "$f" ] || echo "$f"; done < "$files.all" > "$files"
echo "installed $(wc -l < "$files") files"
for f in /usr/bin/kestrune /usr/bin/kestrune-study /usr/bin/quorvale /usr/bin/quorvale-viewer \
         /usr/share/quorvale/QVHELP.WRI /usr/share/quorvale/KESTHELP.WRI \
         /usr/share/man/man1/kestrune.1.gz /usr/share/man/man1/quorvale.1.gz \
         /usr/share/man/man1/quorvale-viewer.1.gz /usr/share/man/man1/kestrune-study.1.gz \
         /usr/share/applications/quorvale.desktop /usr/share/mime/packages/quorvale.xml \
         /usr/share/metainfo/io.github.quorvale.QuorVale.metainfo.xml \
         /usr/share/doc/kestrune/examples/EXAMPLE.PAR \
         /usr/share/doc/kestrune/examples/EXAMPLE.wells.csv \
         /usr/share/doc/kestrune/examples/EXAMPLE.ranges.csv; do
  grep -qx "$f" "$files" || fail "$f is not in the packages"
  [ -f "$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/quorvale.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size x $size PNG"
done
# The model alone needs no Qt.
dpkg-query -W -f='${Depends}\n' kestrune | grep -qi qt && fail "kestrune depends on Qt"
dpkg-query -W -f='${Depends}\n' kestrune-study | grep -qi qt && fail "kestrune-study depends on Qt"
# The graphs' face comes with the interface.
dpkg-query -W -f='${Depends}\n' quorvale | grep -q 'fonts-liberation2' || fail "quorvale does not depend on its fonts"
dpkg-query -W -f='${Depends}\n' quorvale | grep -q 'fonts-wqy-microhei' || fail "quorvale does not depend on its CJK font"
grep -q '^License: Expat' /usr/share/doc/quorvale/copyright || fail "the copyright file names no MIT licence"
dpkg-query -W -f='kestrune: ${Depends}\n' kestrune
dpkg-query -W -f='kestrune-study: ${Depends}\n' kestrune-study
dpkg-query -W -f='quorvale: ${Depends}\n' quorvale

echo "== the installed programs, from another folder"
work=$(mktemp -d)
trap 'rm -rf "$work" "$files" "$files.all"' EXIT
mkdir "$work/run"
cp /usr/share/doc/kestrune/examples/EXAMPLE.PAR "$work/run/"
cp /usr/share/doc/kestrune/examples/EXAMPLE.wells.csv "$work/run/"
cp /usr/share/doc/kestrune/examples/EXAMPLE.ranges.csv "$work/run/"
cd "$work/run"
[ "$(command -v kestrune)" = /usr/bin/kestrune ] || fail "kestrune is not /usr/bin/kestrune"
[ "$(kestrune --version)" = "kestrune 2.11" ] || fail "kestrune --version: $(kestrune --version)"
kestrune --version
kestrune --help | head -1
# The manual page's example, as written: the run with the example's wells.
kestrune EXAMPLE.PAR EXAMPLE.DAT EXAMPLE.TXT EXAMPLE.wells.csv EXAMPLE.receptors.csv > model.out ||
  fail "kestrune ended with status $?"
grep -q '^MW-1,' EXAMPLE.receptors.csv || fail "kestrune wrote no wells results"
[ -s EXAMPLE.DAT ] && [ -s EXAMPLE.TXT ] || fail "kestrune wrote no results"
tail -2 model.out
[ "$(kestrune-study --version)" = "kestrune-study 2.11" ] || fail "kestrune-study --version: $(kestrune-study --version)"
kestrune-study fit EXAMPLE.PAR EXAMPLE.wells.csv EXAMPLE.ranges.csv EXAMPLE.fit.par EXAMPLE.fit.txt > study.out ||
  fail "kestrune-study fit ended with status $?"
[ -s EXAMPLE.fit.par ] && grep -q 'root mean square' EXAMPLE.fit.txt || fail "kestrune-study fit wrote no fit"
kestrune EXAMPLE.fit.par fit.DAT fit.TXT > /dev/null || fail "kestrune refuses the fitted parameters"
echo "kestrune-study fit: $(ls EXAMPLE.fit.par EXAMPLE.fit.txt | tr '\n' ' ')"
[ "$(quorvale --version)" = "quorvale 2.11" ] || fail "quorvale --version: $(quorvale --version)"
quorvale --version
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM quorvale --export EXAMPLE.DAT CONC conc.pdf --legend ||
  fail "quorvale --export ended with status $?"
head -c 5 conc.pdf | grep -q '%PDF-' || fail "conc.pdf is not a PDF"
pdftotext conc.pdf - | grep -q 'MW-1' || fail "conc.pdf does not show the wells"
QT_QPA_PLATFORM=offscreen quorvale --export EXAMPLE.DAT X-SEC xsec.csv
echo "exported: $(ls conc.pdf xsec.csv | tr '\n' ' ')"
cd "$root"

echo "== desktop entry, file type, AppStream data, manual pages"
desktop-file-validate /usr/share/applications/quorvale.desktop
echo "desktop-file-validate: no error"
appstreamcli validate --no-net /usr/share/metainfo/io.github.quorvale.QuorVale.metainfo.xml
grep -q ':application/x-quorvale-parameters:\*\.par' /usr/share/mime/globs2 ||
  fail "the file type is not in the MIME database"
grep 'x-quorvale-parameters' /usr/share/mime/globs2
grep -q '^application/x-quorvale-parameters=.*quorvale.desktop' /usr/share/applications/mimeinfo.cache ||
  fail "quorvale.desktop does not open the file type"
grep 'x-quorvale-parameters' /usr/share/applications/mimeinfo.cache
for page in kestrune kestrune-study quorvale; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page: $(man -w "$page")"
  MANWIDTH=80 man "$page" 2>"$work/man.err" | grep -q "^SYNOPSIS" || fail "man $page shows no synopsis"
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man $page warns"; }
  echo "man $page: $(MANWIDTH=80 man "$page" | sed -n '/^NAME/{n;p;q}' | sed 's/^ *//')"
done

echo "== remove"
apt_get purge quorvale kestrune-study kestrune
left=0
while read -r f; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "left behind: $f"; left=1; fi
done < "$files"
for d in /usr/share/quorvale /usr/share/doc/kestrune /usr/share/doc/kestrune-study /usr/share/doc/quorvale; do
  [ ! -e "$d" ] || { echo "left behind: $d"; left=1; }
done
grep -q 'x-quorvale-parameters' /usr/share/mime/globs2 && { echo "left behind: the file type"; left=1; }
grep -q 'x-quorvale-parameters' /usr/share/applications/mimeinfo.cache 2>/dev/null &&
  { echo "left behind: the desktop entry's file type"; left=1; }
[ "$left" -eq 0 ] || fail "the packages left files behind"
echo "package-test: all checks passed; nothing left behind"
