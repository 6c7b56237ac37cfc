#!/bin/sh
# Installs the Debian packages that building, testing and running the tool set need
# (the list is scripts/packages.txt).
set -eu
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2046
$SUDO apt-get install -y --no-install-recommends $(cat scripts/packages.txt)
