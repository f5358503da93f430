#!/usr/bin/env bash
# Fails when a file includes a header of a higher layer. Floors follow DESIGN.md's picture.
set -uo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 2

floor_of() {
  case "$1" in
    platform/*) echo 0 ;;
    util/*|services/queue/*|services/analytics/*|services/net/*) echo 1 ;;
    save/*|observable/*|bridge/*) echo 2 ;;
    sim/*) echo 3 ;;
    hunt/*|modes/*|ui/*|services/*) echo 4 ;;
    launch/*) echo 5 ;;
    app/*) echo 6 ;;
    *) echo -1 ;;
  esac
}

bad=0
while IFS= read -r -d '' file; do
  from=$(floor_of "$file")
  [[ $from -ge 0 ]] || continue
  while IFS= read -r inc; do
    [[ -e "$inc" ]] || continue
    to=$(floor_of "$inc")
    if [[ $to -gt $from ]]; then
      echo "layer violation: $file (floor $from) includes $inc (floor $to)"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0')
[[ $bad -eq 0 ]] && echo "layers ok"
exit $bad
