#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (postgresql-client
# for backing up and restoring a server with pg_dump and pg_restore; the PostgreSQL
# server, poppler's PDF tools and zbar's QR code reader only for the tests; dpkg-dev and file for
# making the Debian package, desktop-file-utils and appstream for checking
# it), only when missing.
set -euo pipefail
packages=(
  cmake g++ ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-multimedia-dev qt6-svg-dev qt6-webengine-dev qt6-webengine-dev-tools
  qt6-qpa-plugins libgl-dev libsqlite3-dev libpq-dev libssl-dev libfontconfig-dev fonts-noto-cjk
  libcairo2-dev libpango1.0-dev
  libxlsxwriter-dev libminizip-dev zlib1g-dev libfreexl-dev libqrencode-dev
  postgresql-client postgresql python3 poppler-utils util-linux zbar-tools
  dpkg-dev file desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
