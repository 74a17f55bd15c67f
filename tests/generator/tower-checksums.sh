#!/usr/bin/env bash
# The generated towers' byte identity, end to end through towerctl: for every
# level and random source of the list, `towerctl new-level` writes pi.dat,
# sp.dat and hl.dat into a fresh folder and their SHA-256 sums are compared
# with TowerChecksums.txt beside this script (or, with `write`, the list is
# made anew from the towerctl given). Any change in a tower, in the decoded
# pieces or in the number of random draws shows as a changed sum.
#
#   tests/generator/tower-checksums.sh TOWERCTL [check|write]
#
# The generator tests check a part of the same list in-process (and all of it
# with TOWER_CHECKSUMS_ALL=1).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
towerctl="${1:?usage: $0 TOWERCTL [check|write]}"
mode="${2:-check}"
list="$here/TowerChecksums.txt"
tape="$here/GenerationTape.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# level and source (seed=N or tape) of every entry, in the list's order.
entries() {
    for level in $(seq 1 100); do
        for seed in 1 2 3; do echo "$level seed=$seed"; done
    done
    for level in $(seq 200 100 1000); do
        for seed in 1 2; do echo "$level seed=$seed"; done
    done
    for level in 1 7 30 100 300 1000; do echo "$level tape"; done
}

sums() {
    local level="$1" source="$2" dir="$work/$1-$2"
    mkdir -p "$dir"
    if [[ "$source" == tape ]]; then
        "$towerctl" new-level --level "$level" --tape "$tape" --data "$dir" >/dev/null
    else
        "$towerctl" new-level --level "$level" --seed "${source#seed=}" --data "$dir" >/dev/null
    fi
    local line="$level $source"
    for file in pi.dat sp.dat hl.dat; do line+=" $(sha256sum "$dir/$file" | cut -d' ' -f1)"; done
    rm -rf "$dir"
    echo "$line"
}

fresh="$work/list.txt"
{
    echo "# level source sha256(pi.dat) sha256(sp.dat) sha256(hl.dat); made by tower-checksums.sh"
    while read -r level source; do sums "$level" "$source"; done < <(entries)
} > "$fresh"

if [[ "$mode" == write ]]; then
    cp "$fresh" "$list"
    echo "wrote $(grep -vc '^#' "$list") entries to $list"
    exit 0
fi
if diff <(grep -v '^#' "$list") <(grep -v '^#' "$fresh") > "$work/diff"; then
    echo "all $(grep -vc '^#' "$list") towers identical"
else
    echo "towers differ from $list (< listed, > now):"
    cat "$work/diff"
    exit 1
fi
