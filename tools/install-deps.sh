#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vivadov
# need, only those not yet installed (sudo when not root).
set -eu
packages=(
  build-essential cmake ninja-build ccache mold pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcurl4-openssl-dev libwmf-dev libpng-dev
  python3-lxml python3-html5-parser python3-html5lib libxml2-doc bash-doc
  docutils-doc xfig-doc htdig-doc httrack-doc
  libxml2-utils time
  xvfb xauth xdotool xclip imagemagick x11-utils x11-xserver-utils poppler-utils desktop-file-utils
  fonts-liberation2 fonts-dejavu-core
  nodejs chromium
  python3-pyftpdlib vsftpd libsecret-1-dev gnome-keyring dbus-daemon
  unixodbc-dev odbcinst libsqliteodbc sqlite3
  libhunspell-dev hunspell-en-us
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
