#!/bin/sh
# Installs what is needed, builds everything and starts Corvelle.
set -eu
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then ./scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ ! -x build/src/corvelle/corvelle ]; then
  echo "Corvelle's window is not built yet; the core libraries and encoders are." >&2
  exit 1
fi
PATH="$PWD/build/tools/encoders:$PATH" exec build/src/corvelle/corvelle
