#!/bin/sh
# run_case.sh DAVOK EXPECTED_FILE ARGS...: runs davok with ARGS and compares what it prints
# with the expected file: standard output, then "--- stderr" and standard error if there
# is any, then "--- exit N". With DAVOK_UPDATE_GOLDENS=1 the expected file is written.
set -u
davok=$1 expected=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$davok" "$@" >"$scratch/out" 2>"$scratch/err"
status=$?
{
  cat "$scratch/out"
  if [ -s "$scratch/err" ]; then echo "--- stderr"; cat "$scratch/err"; fi
  echo "--- exit $status"
} >"$scratch/actual"
if [ "${DAVOK_UPDATE_GOLDENS:-0}" = 1 ]; then
  cp "$scratch/actual" "$expected"
  exit 0
fi
diff -u "$expected" "$scratch/actual"
