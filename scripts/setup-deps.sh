#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Prints nothing when all are present.
set -euo pipefail

packages=(
  cmake g++ pkg-config ninja-build
  zipcmp zipmerge ziptool
  libmozjs-102-dev
  libsqlite3-dev
  libssl-dev
  nlohmann-json3-dev
  libzip-dev
  libprotobuf-dev
  librecast-dev
  libbullet-dev libbox2d-dev
  libcurl4-openssl-dev
  libcpp-httplib-dev
  libspdlog-dev libfmt-dev
  libpugixml-dev
  libpng-dev libjpeg62-turbo-dev
  libcli11-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  unzip
  locales
  ccache
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo -n); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
