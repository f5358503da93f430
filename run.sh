#!/usr/bin/env bash
# ./run.sh [args]: builds and runs the host on the bundled demo package.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target hunthost >/dev/null
exec ./build/default/src/app/hunthost --package content/demo "$@"
