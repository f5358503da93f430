#!/usr/bin/env bash
# ./test.sh [--sanitize] [ctest args]: installs what is missing, builds from scratch if needed, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
preset=default
if [[ "${1:-}" == "--sanitize" ]]; then preset=sanitize; shift; fi
./scripts/setup-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)" "$@"
