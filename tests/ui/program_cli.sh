#!/usr/bin/env bash
# The window program run from the command line, as a user runs it, without a display: the page
# of a date written to a PDF (read back with pdftotext: its header line, months 1 to 12, the
# conversion that the converter gives for the same date), a date in several words, the page of
# 701 when no date is given, a date that cannot be read, a PDF that cannot be written, --help and
# --version.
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
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$@"; }
# The text of a PDF without its spaces, which pdftotext gives as it likes.
flat() { pdftotext "$1" - | tr -d ' \t\n\f\r' | sed 's/　//g'; }
has() { grep -qF -- "$2" <<<"$1"; }
lacks() { ! has "$@"; }

# A date: its year's page, as the print command prints it after the date was found.
run --print-pdf "$work/1582.pdf" 天正十年六月二日 2>"$work/err"
check "--print-pdf with a date exits 0: $(cat "$work/err")" test $? -eq 0
text=$(flat "$work/1582.pdf")
check "the header line of 1582" has "$text" "1582年天正(ﾃﾝｼｮｳ)10年壬午の年"
for month in $(seq 1 12); do check "month $month of 1582" has "$text" "${month}月"; done
check "no leap month in 1582" lacks "$text" 閏
conversion=$("$convert" 天正十年六月二日 | tr -d ' ' | sed 's/　//g')
check "the conversion line, as the converter gives it: $conversion" has "$text" "$conversion"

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

# A PDF that cannot be written.
run --print-pdf "$work/no such folder/1582.pdf" 1582 2>"$work/err"
check "an unwritable PDF exits 2" test $? -eq 2
check "and says so: $(cat "$work/err")" grep -qF "nurukata: cannot write the PDF file '$work/no such folder/1582.pdf'" "$work/err"

# The window needs a display; the command line says how to go without one.
run 1582 2>"$work/err"
check "the window without a display exits 2" test $? -eq 2
check "and says how to start it: $(cat "$work/err")" grep -qF "xvfb-run" "$work/err"
run --bogus 2>"$work/err"
check "an unknown option exits 2" test $? -eq 2
check "and points to --help" grep -qF "Try 'nurukata --help'." "$work/err"

check "--version" test "$(run --version)" = "nurukata $version"
help=$(run --help)
check "--help exits 0" test $? -eq 0
check "--help names --print-pdf" has "$help" "--print-pdf FILE"
check "--help shows the dates" has "$help" "天正十年六月二日"

exit $fail
