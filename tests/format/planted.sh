#!/usr/bin/env bash
# The format check passes on a formatted file and fails, naming it, on one formatted otherwise; with a
# clang-format of another version it fails and says which version it wants.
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

printf '#!/bin/sh\necho "Debian clang-format version 17.0.6"\n' >"$scratch/clang-format-17"
chmod +x "$scratch/clang-format-17"
rm "$scratch/src/m/Mal.cpp"
if out=$(CLANG_FORMAT="$scratch/clang-format-17" bash "$tree/scripts/check-format" "$scratch"); then
  echo "not caught: clang-format of another version"
  exit 1
fi
grep -qF "wants clang-format 14; $scratch/clang-format-17 is version 17" <<<"$out" || { echo "caught, but not said: $out"; exit 1; }
echo "caught: clang-format 17"
