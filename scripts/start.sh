#!/bin/sh
# Installs what is needed, builds everything and starts Corvelle with our own encoders on PATH.
set -eu
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then ./scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
PATH="$PWD/build/tools/encoders:$PATH" exec build/src/corvelle/corvelle
