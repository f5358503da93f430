#!/usr/bin/env bash
# ./test.sh [--sanitize | --tsan] [ctest args]: installs what is missing, builds from scratch if needed, runs every test.
# --tsan builds only the binaries with threaded suites under ThreadSanitizer and runs those suites.
set -euo pipefail
cd "$(dirname "$0")"
preset=default
if [[ "${1:-}" == "--sanitize" ]]; then preset=sanitize; shift; fi
./scripts/setup-deps.sh
if [[ "${1:-}" == "--tsan" ]]; then
  shift
  cmake --preset tsan >/dev/null
  start=$SECONDS
  cmake --build --preset tsan -j "$(nproc)"
  echo "test.sh: tsan build took $((SECONDS - start)) s"
  # The runtime fails to start under high address randomisation; setarch -R turns it off for ctest's children.
  setarch "$(uname -m)" -R ctest --preset tsan -j "$(nproc)" "$@"
  exit
fi
cmake --preset "$preset" >/dev/null
start=$SECONDS
cmake --build --preset "$preset" -j "$(nproc)"
echo "test.sh: $preset build took $((SECONDS - start)) s"
ctest --preset "$preset" -j "$(nproc)" "$@"
