#!/usr/bin/env bash
# The layer check passes on a copy of the tree and fails, naming the culprit, on each planted violation.
set -euo pipefail
tree=$1
check="/usr/bin/python3 $tree/scripts/check-layers"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fresh() {
  rm -rf "$scratch/t"
  mkdir -p "$scratch/t"
  cp -r "$tree/src" "$scratch/t/"
}

# expect <what> <text the report must hold>: the check on the scratch copy fails with that text.
expect() {
  local out
  if out=$($check "$scratch/t"); then
    echo "not caught: $1"
    exit 1
  fi
  if ! grep -qF -- "$2" <<<"$out"; then
    echo "caught, but not reported as expected: $1"
    echo "$out"
    exit 1
  fi
  echo "caught: $1"
}

fresh
$check "$scratch/t" >/dev/null || { echo "the unchanged copy fails"; exit 1; }

fresh
printf '#include "platform/suite/Utilidades.h"\n' >"$scratch/t/src/platform/adodb/Planted.cpp"
expect "the data-access layer including the suite library" \
  "platform/adodb/Planted.cpp: includes platform/suite/Utilidades.h"

fresh
printf '#include "startup/Globales.h"\n' >"$scratch/t/src/data/Planted.h"
expect "the data subsystem including start-up" "data/Planted.h: includes startup/Globales.h"

fresh
printf '#include "platform/reportlib/Reporte.h"\n' >"$scratch/t/src/platform/runtime/Planted.cpp"
expect "runtime including the report library" "platform/runtime/Planted.cpp: includes platform/reportlib/Reporte.h"

fresh
printf '#include "platform/adodb/ConnectionCore.h"\n' >"$scratch/t/src/platform/reportlib/Planted.cpp"
expect "the report library reaching into the connection's internals" \
  "platform/reportlib/Planted.cpp: includes platform/adodb/ConnectionCore.h, internal to platform/adodb"

fresh
printf 'target_link_libraries(zen_adodb PRIVATE zen_suite)\n' >>"$scratch/t/src/platform/adodb/CMakeLists.txt"
expect "the data-access layer linking the suite library" "platform/adodb links zen_suite"

fresh
mkdir -p "$scratch/t/src/newthing"
printf 'int x;\n' >"$scratch/t/src/newthing/a.cpp"
expect "a folder without a layer" "folder newthing has no layer"
