#!/usr/bin/env bash
# The window program run from the command line, as a user runs it, without a display: the page
# of a date written to a PDF (read back with pdftotext: its caption, header line, months 1 to 12,
# the conversion that the converter gives for the same date; its title with pdfinfo), a date in
# several words, the page of 701 when no date is given, a date that cannot be read, PDFs that
# cannot be written (no folder, a device, a FIFO, a read-only folder, a file that cannot grow:
# each exits 2 with the program's message and leaves no file behind), --help and --version.
# Usage: program_cli.sh path/to/nurukata path/to/nurukata-convert VERSION
set -uo pipefail
app=$1 convert=$2 version=$3

command -v pdftotext >/dev/null || { echo "skipped: pdftotext (poppler-utils) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check WHAT COMMAND...: runs the command, says what failed
  local what=$1; shift
  if ! "$@"; then echo "FAILED: $what"; fail=1; fi
}
# No display: the PDF is written on the offscreen platform, which the program chooses itself.
# Nothing is kept in the user's settings.
mkdir -m 700 "$work/config" "$work/runtime"
# A minute at most: a program that blocks (on a FIFO) fails instead of hanging.
program=(timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$app")
run() { "${program[@]}" "$@"; }
# The text of a PDF without its spaces, which pdftotext gives as it likes.
flat() { pdftotext "$1" - | tr -d ' \t\n\f\r' | sed 's/　//g'; }
has() { grep -qF -- "$2" <<<"$1"; }
lacks() { ! has "$@"; }

# A date: its year's page, as the print command prints it after the date was found.
run --print-pdf "$work/1582.pdf" 天正十年六月二日 2>"$work/err"
check "--print-pdf with a date exits 0: $(cat "$work/err")" test $? -eq 0
text=$(flat "$work/1582.pdf")
check "the caption line of 1582" has "$text" "ヌルカタ1582年天正10年日ごとの暦"
check "the PDF's title" grep -qxF "Title:           ヌルカタ 1582年 天正10年" <(pdfinfo "$work/1582.pdf")
check "the header line of 1582" has "$text" "1582年天正(ﾃﾝｼｮｳ)10年壬午の年"
for month in $(seq 1 12); do check "month $month of 1582" has "$text" "${month}月"; done
check "no leap month in 1582" lacks "$text" 閏
conversion=$("$convert" 天正十年六月二日 | tr -d ' ' | sed 's/　//g')
check "the conversion line, as the converter gives it: $conversion" has "$text" "$conversion"

# A session without a runtime folder (root at a console, cron): a PDF written says nothing at all.
mkdir -m 700 "$work/tmp"
env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "${program[@]/XDG_RUNTIME_DIR=*/XDG_RUNTIME_DIR=}" --print-pdf "$work/quiet.pdf" 1582 2>"$work/err"
check "no runtime folder: exits 0" test $? -eq 0
check "  and prints nothing on standard error: $(cat "$work/err")" test ! -s "$work/err"

# The same date in several words, as a shell passes what was typed with spaces: one date.
run --print-pdf "$work/words.pdf" 天正 十年 六月 二日 2>"$work/err"
check "a date in several words exits 0: $(cat "$work/err")" test $? -eq 0
check "  and is the date of its words together" has "$(flat "$work/words.pdf")" "$conversion"

# A year with a leap month, named by its era, and the page of 701 when no date is given.
run --print-pdf "$work/703.pdf" 大宝三年 2>/dev/null
text=$(flat "$work/703.pdf")
check "the header line of 703" has "$text" "703年大宝(ﾀｲﾎｳ)3年癸卯の年"
check "703's leap month after month 4" has "$text" "閏4月"
run --print-pdf "$work/701.pdf" 2>/dev/null
check "--print-pdf without a date exits 0" test $? -eq 0
text=$(flat "$work/701.pdf")
check "the page of 701" has "$text" "701年大宝(ﾀｲﾎｳ)1年辛丑の年"
check "no conversion line without a date" lacks "$text" JDN

# A date that cannot be read: the reader's message, status 2, and no file.
run --print-pdf "$work/bad.pdf" 天正十年二月三十日 2>"$work/err"
check "a day that does not exist exits 2" test $? -eq 2
check "with the reader's message: $(cat "$work/err")" grep -qxF "nurukata: 天正10年2月は29日までです" "$work/err"
check "and no PDF" test ! -e "$work/bad.pdf"
run 1582x 2>"$work/err"
check "a date that cannot be read exits 2 before it needs a display" test $? -eq 2
check "with the message: $(cat "$work/err")" grep -qF "nurukata: 読み取れません" "$work/err"

# PDFs that cannot be written: status 2, the program's message (and no message of Qt's printing
# before it), and nothing left behind, neither the file nor a part of it.
refused() {  # refused WHAT FILE [RUNNER]: the PDF FILE is not written, and the program says so
  local what=$1 file=$2 runner=${3:-run}
  local before; before=$(ls -A "$(dirname "$file")" 2>/dev/null)
  "$runner" --print-pdf "$file" 1582 2>"$work/err"
  local status=$?
  check "$what: exits 2, not $status" test "$status" -eq 2
  check "$what: says so: $(cat "$work/err")" grep -qF "nurukata: cannot write the PDF file '$file'" "$work/err"
  check "$what: Qt's printing says nothing" lacks "$(cat "$work/err")" QPainter
  check "$what: nothing is left in the folder" test "$(ls -A "$(dirname "$file")" 2>/dev/null)" = "$before"
}
refused "no such folder" "$work/no such folder/1582.pdf"
refused "a device" /dev/full
check "the device is named" grep -qF "/dev/full': not a regular file" "$work/err"
mkfifo "$work/pipe"
refused "a FIFO, at once rather than blocking" "$work/pipe"
check "the FIFO stays" test -p "$work/pipe"

# A file that cannot grow past a few kilobytes, as on a full disk: the writes fail part way.
# (The signal such a write raises is ignored, as a program's writes then fail with EFBIG.)
mkdir "$work/small"
printf 'old' >"$work/small/1582.pdf"
limited() { (trap '' XFSZ; ulimit -f 8; run "$@"); }
refused "a write that fails part way" "$work/small/1582.pdf" limited
check "the file there before is left as it was" test "$(cat "$work/small/1582.pdf")" = old
# A disk that is really full, where a mount namespace may be had.
if unshare -m true 2>/dev/null; then
  mkdir "$work/full"
  full() { unshare -m bash -c 'mount -t tmpfs -o size=16k tmpfs "$1" && shift && exec "$@"' full "$work/full" "${program[@]}" "$@"; }
  refused "a full disk" "$work/full/1582.pdf" full
else
  echo "not checked: a full disk (no mount namespace here)"
fi
# A folder the program may not write in: read-only for a user; for root, a read-only mount.
mkdir "$work/readonly"
if [ "$(id -u)" -ne 0 ]; then
  chmod 555 "$work/readonly"
  refused "a read-only folder" "$work/readonly/1582.pdf"
  chmod 755 "$work/readonly"
elif unshare -m true 2>/dev/null; then
  readonly_mount() { unshare -m bash -c 'mount -t tmpfs -o ro,size=16k tmpfs "$1" && shift && exec "$@"' ro "$work/readonly" "${program[@]}" "$@"; }
  refused "a read-only folder" "$work/readonly/1582.pdf" readonly_mount
else
  echo "not checked: a read-only folder (root, and no mount namespace here)"
fi

# The window needs a display; the command line says how to go without one.
run 1582 2>"$work/err"
check "the window without a display exits 2" test $? -eq 2
check "and says how to start it: $(cat "$work/err")" grep -qF "xvfb-run" "$work/err"
run --bogus 2>"$work/err"
check "an unknown option exits 2" test $? -eq 2
check "names it as typed: $(cat "$work/err")" grep -qxF "nurukata: unknown option '--bogus'" "$work/err"
check "and points to --help" grep -qF "Try 'nurukata --help'." "$work/err"
run -x 2>"$work/err"
check "a short one too: $(cat "$work/err")" grep -qxF "nurukata: unknown option '-x'" "$work/err"

check "--version" test "$(run --version)" = "nurukata $version"
help=$(run --help)
check "--help exits 0" test $? -eq 0
check "--help names --print-pdf" has "$help" "--print-pdf FILE"
check "--help shows the dates" has "$help" "天正十年六月二日"

exit $fail
