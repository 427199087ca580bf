#!/usr/bin/env bash
# Installs the Debian 12 packages Orvane needs to build, run and test, when any is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl1-mesa-dev libqt6sql6-sqlite libsqlite3-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
  qt6-translations-l10n libkainjow-mustache-dev libsodium-dev fonts-dejavu-core
  poppler-utils xvfb xauth x11-xserver-utils sqlite3
  postgresql-15 libqt6sql6-psql
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
