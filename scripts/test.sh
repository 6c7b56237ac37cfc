#!/bin/sh
# Installs what is needed, builds everything with all cores and runs every test.
set -eu
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then ./scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
