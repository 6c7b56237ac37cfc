#!/bin/sh
# Installs what is needed, builds everything and starts Corvelle with our own encoders on PATH;
# "./scripts/start.sh frondel" starts the tag tool Frondel instead.
set -eu
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then ./scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
case "${1:-corvelle}" in
  frondel) exec build/src/frondel/frondel ;;
  corvelle) PATH="$PWD/build/tools/encoders:$PATH" exec build/src/corvelle/corvelle ;;
  *) echo "usage: $0 [corvelle|frondel]" >&2; exit 2 ;;
esac
