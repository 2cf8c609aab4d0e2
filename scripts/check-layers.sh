#!/usr/bin/env bash
# The source folders are floors, each including only its own and those below
# it: src/core, src/stage, src/dialogs, src/app, then the game's own floors,
# game/hints, game/inventory, game/board, game/familytree and game/flow on
# top. src/platform may be included from any floor and itself uses only
# core's text, log and file basics. Prints every include that points the
# wrong way and fails when there is one.
# Usage: check-layers.sh [root]   (the repository by default)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

floor() {
  case "$1" in
    core) echo 0 ;; stage) echo 1 ;; dialogs) echo 2 ;; app) echo 3 ;;
    hints) echo 4 ;; inventory) echo 5 ;; board) echo 6 ;; familytree) echo 7 ;; flow) echo 8 ;;
    *) echo -1 ;;
  esac
}
# What platform code may take from the core.
platform_allowed=" Debug.h File.h FileEncoding.h InputFile.h LogFile.h OutputFile.h Text.h TextFileUnicode.h TextFormat.h "

faults=0
while IFS= read -r file; do
  from="$(basename "$(dirname "$file")")"
  while IFS=: read -r line target; do
    to="${target%%/*}"
    name="${target#*/}"
    bad=""
    if [ "$from" = platform ]; then
      if [ "$to" != platform ] && { [ "$to" != core ] || [[ "$platform_allowed" != *" $name "* ]]; }; then
        bad="platform uses only core's text, log and file basics"
      fi
    elif [ "$to" != platform ]; then
      f="$(floor "$from")" t="$(floor "$to")"
      if [ "$t" -gt "$f" ]; then bad="$to is above $from"; fi
    fi
    if [ -n "$bad" ]; then
      echo "$file:$line: includes \"$target\": $bad"
      faults=$((faults + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]*/' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find src game -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) point up a floor"
  exit 1
fi
echo "Every include points down a floor or stays on its own"
