#!/usr/bin/env bash
# Installs the package that scripts/package.sh built, on this machine (as root), starts the
# installed program under a virtual X server for a user with an empty home folder, checks that
# the main window shows and that the practice folder was made and seeded in the user's data
# folder (and nothing written in the installation folder), then removes the package.
# Says where it ran.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls -t "$PWD"/build/orvane_*.deb | head -1)
echo "package: $deb"
echo "machine: $(hostname), $(. /etc/os-release && echo "$PRETTY_NAME"), $(date -u +%FT%TZ)"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils imagemagick appstream desktop-file-utils >/dev/null
apt-get install -y -qq "$deb" >/dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' orvane)"
test -x /opt/orvane/orvane && test -f /opt/orvane/.orvane-installed && test -f /opt/orvane/Guide_Orvane.pdf
desktop-file-validate /usr/share/applications/org.orvane.Orvane.desktop && echo "desktop entry: valid"
appstreamcli validate --no-net --pedantic /usr/share/metainfo/org.orvane.Orvane.metainfo.xml || true

work=$(mktemp -d)
home="$work/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME="" xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    orvane 2>"'"$work"'/stderr" &
    pid=$!
    for i in $(seq 60); do
        xwininfo -root -tree | grep -q "ORVANE\|Orvane" && break
        sleep 1
    done
    sleep 2
    xwininfo -root -tree | grep "ORVANE\|Orvane" >"'"$work"'/windows" || true
    import -window root "'"$work"'/screen.png"
    kill $pid
    wait $pid || true'
data="$home/.local/share/Orvane"
echo "windows:"; sed 's/^/    /' "$work/windows"
echo "practice folder $data:"; ls -A "$data" | sed 's/^/    /'
echo "screen: $work/screen.png"
status=0
grep -q . "$work/windows" || { echo "FAIL: no window"; status=1; }
for f in VXM_Base.MDB VXM.CFG VXM_00.MDB BNK_00.MDB Ordonnce.RPT; do
    test -f "$data/$f" || { echo "FAIL: $f not in the practice folder"; status=1; }
done
test ! -e /opt/orvane/VXM_Base.MDB || { echo "FAIL: a practice in the installation folder"; status=1; }

apt-get remove -y -qq orvane >/dev/null
test ! -e /opt/orvane/orvane || { echo "FAIL: the program is left after removal"; status=1; }
echo "removed: $(dpkg-query -W -f='${Status}' orvane 2>/dev/null || echo 'not installed')"
[ $status -eq 0 ] && echo "package check: ok" || echo "package check: FAILED"
exit $status
