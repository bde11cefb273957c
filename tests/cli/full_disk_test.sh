#!/bin/sh
# full_disk_test.sh DAVOK DATA_DIR: a disk that fills up while the pages of a job are written
# as PNG files. The job fails with the file that could not be written and the system's
# cause, and removes the pages that it had written so far: a failed job leaves nothing of
# its own. The full disk is a file-size limit (RLIMIT_FSIZE), which stops root as well and
# needs no mount: the largest page of the job, which is not its first, is the one that fails.
set -u
davok=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "full disk test: $*" >&2; exit 1; }
job="render --dir $data --type month --date 2024-01-01 --pages 12"

mkdir "$work/whole"
"$davok" $job --output "$work/whole/p.png" || fail "the job without a limit failed"
largest=$(ls -S "$work/whole" | head -n 1)
[ "$largest" != p-01.png ] || fail "the first page is the largest: no page would be written before the failure"
limit=$(($(stat -c %s "$work/whole/$largest") - 1))

mkdir "$work/full"
# A write past the limit then fails with EFBIG instead of killing the process.
trap '' XFSZ
if prlimit --fsize="$limit" "$davok" $job --output "$work/full/p.png" 2>"$work/err"; then
  fail "the job succeeded on a full disk"
fi
[ "$(cat "$work/err")" = "Unable to write to $work/full/$largest: File too large" ] ||
  fail "the failure said: $(cat "$work/err")"
left=$(ls -A "$work/full")
[ -z "$left" ] || fail "the failed job left: $left"
echo "full disk test: $largest of $(stat -c %s "$work/whole/$largest") bytes under a limit of $limit: $(cat "$work/err")"
