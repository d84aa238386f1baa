#!/usr/bin/env bash
# Under CI=true a skip is a failure. A scratch CTest project runs a test program that skips one function,
# with the rule every test gets (zen_ci_rule): it passes without CI=true and fails with it. The vsftpd
# fixture, started by a user who cannot start vsftpd, writes a "skip" without CI=true and fails to start
# with it.
set -euo pipefail
tree=$1
planted=$2
cmake=${3:-cmake}
ctest=${4:-ctest}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

mkdir "$scratch/src"
cat >"$scratch/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(planted NONE)
include($tree/cmake/Modules.cmake)
enable_testing()
add_test(NAME planted.skip COMMAND $planted)
zen_ci_rule(planted.skip)
CMAKE

# ctest_with <CI value or ""> : configures and runs the scratch project in that environment.
ctest_with() {
  local ci=(env -u CI)
  [ -n "$1" ] && ci+=("CI=$1")
  rm -rf "$scratch/b"
  "${ci[@]}" "$cmake" -S "$scratch/src" -B "$scratch/b" >/dev/null
  (cd "$scratch/b" && "${ci[@]}" "$ctest" --no-tests=error >"$scratch/out" 2>&1)
}
ctest_with "" || { echo "without CI=true the planted skip fails:"; cat "$scratch/out"; exit 1; }
grep -q "SKIP   : " "$scratch/b/Testing/Temporary/LastTest.log" || { echo "the planted program did not skip"; exit 1; }
if ctest_with true; then
  echo "not caught: a skip under CI=true"
  exit 1
fi
grep -q "Error regular expression found" "$scratch/out" || { echo "failed for another reason:"; cat "$scratch/out"; exit 1; }
echo "caught: a skip under CI=true"

# The fixture runs from copies another user can read; as root it runs as "nobody".
mkdir -m 0777 "$scratch/servers"
cp "$tree/tests/servers/vsftpd_server.py" "$tree/tests/servers/serverfixture.py" "$scratch/servers/"
other=()
[ "$(id -u)" = 0 ] && other=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
# fixture <CI value or ""> start|stop
fixture() {
  local ci=$1
  shift
  env -u CI ${ci:+CI=$ci} "${other[@]}" /usr/bin/python3 "$scratch/servers/vsftpd_server.py" "$@" "$scratch/servers/state"
}
fixture "" start >"$scratch/out" 2>&1 || { echo "without CI=true the fixture fails to start:"; cat "$scratch/out"; exit 1; }
grep -q '"skip"' "$scratch/servers/state/state.json" || { echo "the fixture started vsftpd: no skip to catch"; exit 1; }
fixture "" stop
if fixture true start >"$scratch/out" 2>&1; then
  echo "not caught: the vsftpd fixture skipped under CI=true"
  exit 1
fi
grep -q "vsftpd needs root\|is not installed" "$scratch/out" || { echo "the fixture failed for another reason:"; cat "$scratch/out"; exit 1; }
echo "caught: a fixture that skips under CI=true"
