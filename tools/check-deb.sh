#!/usr/bin/env bash
# Builds the .deb from the release build and checks it without installing it on this machine:
# unpacks it into a temporary root with dpkg -x and runs verbex-scan from there.
# VERBEX_INSTALL_DEB=1 (CI, on its fresh machine) also installs it with apt-get, which must
# resolve its dependencies from Debian, runs both programs from /usr/bin and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/verbex_*.deb | head -1)
echo "Built $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,/Description:/p'
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for f in usr/bin/verbex usr/bin/verbex-scan usr/lib/verbex/VERBEX.hlp \
         usr/share/man/man1/verbex-scan.1 usr/share/applications/verbex.desktop \
         usr/share/icons/hicolor/scalable/apps/verbex.svg usr/share/mime/packages/verbex.xml; do
    test -e "$root/$f" || { echo "missing in the package: $f" >&2; exit 1; }
done
"$root/usr/bin/verbex-scan" --help | head -1
printf 'apple\r\n' >"$root/terms"
printf 'an apple a day\r\n' >"$root/doc.txt"
out=$("$root/usr/bin/verbex-scan" --terms "$root/terms" "$root/doc.txt")
grep -q "^Found apple in $root/doc.txt$" <<<"$out" || { echo "verbex-scan from the package found nothing:" >&2; echo "$out" >&2; exit 1; }
# The window has no command that ends it by itself: it must still be up after a few seconds.
status=0
XDG_RUNTIME_DIR=$root QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/verbex" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || { echo "verbex from the package did not start (exit status $status)" >&2; exit 1; }
echo "The package unpacks, its verbex-scan runs and its window starts."

case "${VERBEX_INSTALL_DEB:-0}" in 1 | yes | true) ;; *) exit 0 ;; esac
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb" >/dev/null
# The window, run as root, made its report log in the program folder: it goes with the package.
trap '$sudo rm -f /usr/lib/verbex/excprt; $sudo dpkg --remove verbex >/dev/null; rm -rf "$root"' EXIT
out=$(/usr/bin/verbex-scan --terms "$root/terms" "$root/doc.txt")
grep -q "^Found apple in $root/doc.txt$" <<<"$out" || { echo "the installed verbex-scan found nothing:" >&2; echo "$out" >&2; exit 1; }
status=0
XDG_RUNTIME_DIR=$root QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/verbex >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || { echo "the installed verbex did not start (exit status $status)" >&2; exit 1; }
test -e /usr/share/man/man1/verbex-scan.1.gz || test -e /usr/share/man/man1/verbex-scan.1 || { echo "the man page was not installed" >&2; exit 1; }
echo "The package installs with apt-get, both programs run from /usr/bin, and it is removed again."
