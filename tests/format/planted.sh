#!/usr/bin/env bash
# The format check passes on a formatted file and fails, naming it, on one formatted otherwise.
set -euo pipefail
tree=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/src/m"
cp "$tree/.clang-format" "$scratch/"
printf 'int f(int a) { return a; }\n' >"$scratch/src/m/Bien.cpp"
bash "$tree/scripts/check-format" "$scratch" >/dev/null || { echo "a formatted file fails"; exit 1; }
printf 'int g(int a){\nreturn a;}\n' >"$scratch/src/m/Mal.cpp"
if out=$(bash "$tree/scripts/check-format" "$scratch"); then
  echo "not caught: a file formatted otherwise"
  exit 1
fi
grep -qx "src/m/Mal.cpp" <<<"$out" || { echo "caught, but not named: $out"; exit 1; }
echo "caught: src/m/Mal.cpp"
