#!/bin/sh
# Installs the Debian packages that building, testing and running the tool set need.
set -eu
PACKAGES="cmake g++ make pkg-config git
  qt6-base-dev libgl-dev
  libmp3lame-dev libtwolame-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmpg123-dev
  fonts-liberation xdg-utils xvfb xterm hyperfine lame"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $PACKAGES
