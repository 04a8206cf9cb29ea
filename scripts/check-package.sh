#!/usr/bin/env bash
# Makes the Debian package from a built tree (no new build) and checks it as a
# desktop would receive it: its control fields and contents, the menu entry and
# the AppStream data, and the program started offscreen from the unpacked
# files with a home folder of its own.
#   scripts/check-package.sh [tree]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

rm -f "$tree"/tandrel-crm_*.deb
(cd "$tree" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$tree"/tandrel-crm_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $tree"
deb=${debs[0]}
echo "package: $deb"

# Control fields: the dependencies found from the binaries and those named for
# what Qt loads at run time.
dpkg-deb --info "$deb" >"$work/info"
[ "$(dpkg-deb --field "$deb" Package)" = tandrel-crm ] || fail "wrong package name"
depends=$(dpkg-deb --field "$deb" Depends)
for p in fonts-noto-cjk libqt6sql6-sqlite libqt6sql6-psql libqt6svg6 qt6-qpa-plugins \
         libc6 libqt6widgets6 libqt6sql6 libqt6multimedia6 libqt6printsupport6 libqt6webenginewidgets6 \
         libssl3 libsqlite3-0 libcairo2 libfontconfig1; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

# Contents: everything under /usr, each file where the program looks for it.
dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for f in ./usr/bin/tandrelcrm ./usr/bin/tandrel-server \
         ./usr/lib/tandrelcrm/tandrel-sound.so ./usr/lib/tandrelcrm/tandrel-print.so ./usr/lib/tandrelcrm/tandrel-pdf.so \
         ./usr/lib/tandrelcrm/Update/Update ./usr/lib/tandrelcrm/Update/Update.ini \
         ./usr/lib/tandrelcrm/Update/help/quillet/index.html \
         ./usr/share/tandrelcrm/Rop/s1.rav ./usr/share/tandrelcrm/Rop/s7.rav ./usr/share/tandrelcrm/ring.wav \
         ./usr/share/applications/example.tandrel_crm.TandrelCRM.desktop \
         ./usr/share/metainfo/example.tandrel_crm.TandrelCRM.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/tandrelcrm.png ./usr/share/icons/hicolor/256x256/apps/tandrelcrm.png \
         ./usr/share/icons/hicolor/scalable/apps/tandrelcrm.svg ./usr/share/man/man1/tandrel-server.1.gz; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
if grep -v '^\./usr/' "$work/contents" | grep -vqx '\./'; then
  fail "files outside /usr: $(grep -v '^\./usr/' "$work/contents" | grep -vx '\./' | head -3)"
fi
if grep -Eq '/Data/|\.db$|\.ini$' <(grep -v '/Update/Update.ini$' "$work/contents"); then
  fail "the package holds data or settings"
fi

# Unpacked as dpkg would, the menu entry and the AppStream data are valid.
dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/example.tandrel_crm.TandrelCRM.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/example.tandrel_crm.TandrelCRM.metainfo.xml" >"$work/appstream" \
  || { cat "$work/appstream" >&2; fail "the AppStream data is not valid"; }
gzip -t "$work/root/usr/share/man/man1/tandrel-server.1.gz"

# The program starts from there, offscreen, and makes its data in the user's
# folders only.
mkdir -m 700 "$work/home" "$work/home/run"
before=$(cd "$work/root" && find . -printf '%p %s %T@ %m\n' | sort)
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$work/home" XDG_RUNTIME_DIR="$work/home/run" \
  QT_QPA_PLATFORM=offscreen TANDREL_QUIT_WHEN_SHOWN=1 \
  timeout 60 "$work/root/usr/bin/tandrelcrm" || fail "the unpacked program did not start"
for f in .local/share/tandrelcrm/Data/Main_data.db .local/share/tandrelcrm/Data/C_data.db \
         .local/share/tandrelcrm/Rop/s1.rav .config/tandrelcrm/tandrelcrm.ini; do
  [ -s "$work/home/$f" ] || fail "the first start did not make ~/$f"
done
after=$(cd "$work/root" && find . -printf '%p %s %T@ %m\n' | sort)
[ "$before" = "$after" ] || fail "the program wrote under the unpacked files"
"$work/root/usr/bin/tandrel-server" --help >/dev/null || fail "tandrel-server does not start"
echo "package check: passed"
