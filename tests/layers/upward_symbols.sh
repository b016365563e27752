#!/usr/bin/env bash
# upward_symbols.sh NM LIBRARY HIGHER...: fails, naming each, when the static LIBRARY uses a
# symbol that one of the HIGHER layers' libraries defines. A declaration written by hand instead
# of an include would reach past the layers unseen by the compiler; in the programs' link the
# higher library's object may already be loaded, so the linker would not see it either.
set -euo pipefail
nm_tool=$1
library=$2
shift 2
# Symbols defined for linking in the given archives: code, data and read-only data, not weak
# ones (inline functions and templates, which every user may define).
defined() {
  "$nm_tool" --defined-only --extern-only "$@" | awk 'NF == 3 && $2 ~ /^[BDRT]$/ { print $3 }' |
    sort -u
}
used=$("$nm_tool" --undefined-only "$library" | awk '$1 == "U" { print $2 }' | sort -u)
upward=$(comm -12 <(echo "$used") <(defined "$@"))
if [ -n "$upward" ]; then
  echo "$(basename "$library") uses what a higher layer defines:"
  echo "$upward" | c++filt
  exit 1
fi
