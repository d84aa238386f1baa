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
printf '#include "startup/Configuracion.h"\n' >"$scratch/t/src/data/Planted.h"
expect "the data subsystem including start-up" "data/Planted.h: includes startup/Configuracion.h"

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
printf '#include "messaging/FrmEnviar.h"\n' >"$scratch/t/src/printdata/Planted.cpp"
expect "the print data reaching up into messaging" "printdata/Planted.cpp: includes messaging/FrmEnviar.h"

fresh
printf '#include "report/frmZentora.h"\n' >"$scratch/t/src/messaging/Planted.h"
expect "messaging reaching up into the report window" "messaging/Planted.h: includes report/frmZentora.h"

fresh
printf '#include "data/DB_Dll.h"\n' >"$scratch/t/src/ftp/Planted.cpp"
expect "FTP using the data subsystem beside it" "ftp/Planted.cpp: includes data/DB_Dll.h"

fresh
printf 'target_link_libraries(zen_receipts PRIVATE zen_messaging)\n' >>"$scratch/t/src/receipts/CMakeLists.txt"
expect "receipts linking messaging" "receipts links zen_messaging"

fresh
printf 'target_link_libraries(zen_printing PRIVATE zen_qr)\n' >>"$scratch/t/src/printing/CMakeLists.txt"
expect "a module linking a library it does not include" "printing links zen_qr but includes none of its headers"

fresh
printf '#include "platform/serial/PuertoSerie.h"\n' >"$scratch/t/src/printing/Planted.h"
expect "a header handing on a module its module links PRIVATE" \
  "printing/Planted.h: includes platform/serial/PuertoSerie.h, but printing links zen_serial PRIVATE"

fresh
mkdir -p "$scratch/t/src/newthing"
printf 'int x;\n' >"$scratch/t/src/newthing/a.cpp"
expect "a folder without a layer" "folder newthing has no layer"
