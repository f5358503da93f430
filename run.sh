#!/usr/bin/env bash
# ./run.sh [args]: builds and runs the host on the assembled demo package (content/demo and its base zip) for
# 2400 frames, long enough for every round of the demo; later arguments win.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target hunthost demo-package >/dev/null
exec ./build/default/src/app/hunthost --package build/default/demo-package --frames 2400 "$@"
