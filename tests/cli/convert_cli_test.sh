#!/usr/bin/env bash
# The converter as a user runs it: arguments or standard input, exit statuses, --help and
# --version, usage errors, and its CSV (with and without a byte-order mark) and JSON read back by
# Python's own csv and json modules.
# Usage: convert_cli_test.sh path/to/nurukata-convert VERSION
set -uo pipefail
convert=$1 version=$2
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then printf 'FAILED: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"; fail=1; fi
}
status() { "$@" >"$work/out" 2>"$work/err"; echo $?; }

# Exit statuses, and where the words go.
expect "all converted" 0 "$(status "$convert" 天正十年六月二日 1582-07-01)"
expect "one error" 1 "$(status "$convert" --format csv 天正十年六月二日 garbage 1582-07-01)"
expect "every record still written" 4 "$(wc -l <"$work/out")"
expect "nothing on standard error" "" "$(cat "$work/err")"
for usage in "--format xml" "--format" "--bogus" "-x 天正" "--jobs 0" "--jobs" "--jobs=x" "--bom 天正" "--format json --bom" "--julian" "--scan --annotate" "--annotate --format csv" "--annotate --bom" "--scan --encoding latin1" "--encoding sjis 天正" "--scan --output-encoding utf-8" "--annotate --output-encoding sjis"; do
  # shellcheck disable=SC2086  # the words are meant to split
  expect "usage error: $usage" 2 "$(status "$convert" $usage)"
  expect "usage error writes no records: $usage" "" "$(cat "$work/out")"
  expect "usage error says so: $usage" "Try 'nurukata-convert --help'." "$(tail -n 1 "$work/err")"
done
expect "--help" 0 "$(status "$convert" --help)"
expect "--help's first line" "Usage: nurukata-convert [--format text|tsv|csv|json] [--bom] [--jobs N] [DATE ...]" "$(head -n 1 "$work/out")"
expect "--version" "nurukata-convert $version" "$("$convert" --version)"
"$convert" 天正 >/dev/full 2>"$work/err"
expect "output that cannot be written" 2 "$?"
expect "  says so" "nurukata-convert: cannot write the output: No space left on device" "$(cat "$work/err")"
for option in --help --version; do
  "$convert" $option >/dev/full 2>"$work/err"
  expect "$option to a full output" 2 "$?"
  expect "  says so" "nurukata-convert: cannot write the output: No space left on device" "$(cat "$work/err")"
done
# A usage error among a hundred thousand dates: two lines, which name the first bad argument.
mapfile -t many < <(seq 1000 1099999 | head -n 100000)
"$convert" "${many[@]:0:500}" --bogus "${many[@]:500}" --format xml >"$work/out" 2>"$work/err"
expect "a usage error among many dates" 2 "$?"
expect "  names the first bad argument, once" "nurukata-convert: unknown option '--bogus'
Try 'nurukata-convert --help'." "$(cat "$work/err")"
expect "  and writes no records" "" "$(cat "$work/out")"

# Arguments, or standard input when there are none; text gives one line per input.
expect "arguments, not standard input" 2 "$(echo 1582 | "$convert" 天正 1600-10-21 | wc -l)"
expect "standard input" 3 "$(printf '天正\n1600-10-21\ngarbage\n' | "$convert" | wc -l)"
expect "a date after --" 1 "$(status "$convert" --format tsv -- -1582)"
expect "  is a record" "-1582	error" "$(sed -n 2p "$work/out" | cut -f1,2)"
expect "  of a year before the calendar, not of an era named -" "698年から9999年までの年を入力してください" "$(sed -n 2p "$work/out" | cut -f12)"

# A byte-order mark, CRLF line ends, blank lines and a line that is not UTF-8, through a pipe;
# then the records read back as CSV and as JSON, with the input column given back exactly.
printf '\xEF\xBB\xBF天正十年六月二日\r\n\r\n   \r\n1582-07-01\r\n天正,"十年\r\n\xFF\xFE\r\n大宝三年閏四月一日\r\n天正\r\n元弘三年五月廿二日' >"$work/input"
expect "csv of the messy input" 1 "$(status "$convert" --format csv <"$work/input")"
cp "$work/out" "$work/csv"
expect "json of the messy input" 1 "$(status "$convert" --format json <"$work/input")"
cp "$work/out" "$work/json"
expect "csv for Excel" 1 "$(status "$convert" --format csv --bom <"$work/input")"
cp "$work/out" "$work/bom"
expect "  is the csv after a byte-order mark" "$(printf '\xEF\xBB\xBF'; cat "$work/csv")" "$(cat "$work/bom")"
expect "tsv for Excel" "$(printf '\xEF\xBB\xBFinput\tstatus')" "$("$convert" --bom --format tsv 天正 | head -n 1 | cut -f1,2)"
python3 - "$work/csv" "$work/json" "$work/bom" <<'PY' || fail=1
import csv, json, sys
columns = ["input", "status", "japanese", "year_name", "cycle_year", "cycle_day",
           "gregorian", "julian", "jdn", "weekday", "calendar_system", "note",
           "era", "era_year", "lunar_year", "month", "leap", "day",
           "solar_term", "setsu_month", "junichoku", "shuku", "botsunichi", "zassetsu", "rokuyo"]
# The day notes: 1582-07-01 (戊子, a 子 day) falls after 芒種 in the solar month 午, six branches
# on: 破; 6月 begins at 鬼 in the 廿七宿, so 2日 is 柳; (6 + 2) mod 6 = 2: 先勝. 703 has no 宿
# (from 801); 閏4月1日 counts as 4月: 仏滅. 1333-07-12 (壬午) is after 小暑, in 未: 危; 5月 begins
# at 参, 22日 is 奎; (5 + 22) mod 6 = 3: 友引.
kyoto = ["", "午（芒種から）", "破", "柳", "0", "", "先勝"]
expected = [  # input, status, gregorian, the document date in parts, then the day notes
    ("天正十年六月二日", "day", "1582-07-01", ["天正", "10", "1582", "6", "0", "2"], kyoto),
    ("1582-07-01", "day", "1582-07-01", ["天正", "10", "1582", "6", "0", "2"], kyoto),
    ('天正,"十年', "error", "", [""] * 6, [""] * 7),
    ("\ufffd\ufffd", "error", "", [""] * 6, [""] * 7),
    ("大宝三年閏四月一日", "day", "0703-05-24", ["大宝", "3", "703", "4", "1", "1"], ["", "巳（立夏から）", "定", "", "0", "", "仏滅"]),
    ("天正", "year", "1573-02-13", [""] * 6, [""] * 7),
    ("元弘三年五月廿二日", "day", "1333-07-12", ["正慶", "2", "1333", "5", "0", "22"], ["", "未（小暑から）", "危", "奎", "0", "", "友引"]),
]
failed = False
def check(what, want, got):
    global failed
    if want != got:
        print(f"FAILED: {what}\n  expected: {want!r}\n  actual:   {got!r}")
        failed = True
raw = open(sys.argv[1], "rb").read()
check("CSV lines end with CRLF", raw.count(b"\n"), raw.count(b"\r\n"))
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
check("CSV header", columns, rows[0])
check("CSV rows", len(expected), len(rows) - 1)
for row, (input, status, gregorian, parts, notes) in zip(rows[1:], expected):
    check("CSV fields", len(columns), len(row))
    check("CSV input", input, row[0])
    check(f"CSV status of {input}", status, row[1])
    check(f"CSV gregorian of {input}", gregorian, row[6])
    check(f"CSV document date in parts of {input}", parts, row[12:18])
    check(f"CSV day notes of {input}", notes, row[18:])
    if status == "error":
        check(f"CSV note of {input}", True, row[11] != "")
# Excel's reading: the mark says UTF-8 and is not part of the first column's name.
check("CSV with a byte-order mark, as a reader that knows the mark reads it", rows,
      list(csv.reader(open(sys.argv[3], newline="", encoding="utf-8-sig"))))
check("  the mark before the header", "\ufeffinput", next(csv.reader(open(sys.argv[3], newline="", encoding="utf-8")))[0])
lines = open(sys.argv[2], encoding="utf-8").read().splitlines()
check("JSON lines", len(expected), len(lines))
for line, (input, status, gregorian, parts, notes), row in zip(lines, expected, rows[1:]):
    record = json.loads(line)
    check("JSON keys in column order", columns, list(record))
    check("JSON values are the CSV's", row, list(record.values()))
sys.exit(1 if failed else 0)
PY

# Many lines through a pipe: every one gives a record, across the reader's blocks, the same on
# one thread and on several.
python3 -c 'import sys; sys.stdout.write("".join(f"{1000 + i % 800}-0{1 + i % 9}-1{i % 10}\n" for i in range(30000)))' >"$work/many"
expect "30000 lines" 30001 "$("$convert" --format tsv <"$work/many" | wc -l)"
"$convert" --format json --jobs 1 <"$work/many" >"$work/one"
"$convert" --format json --jobs 6 <"$work/many" >"$work/six"
expect "--jobs 6 writes what --jobs 1 writes" "" "$(cmp "$work/one" "$work/six" 2>&1)"

# A closed output ends the run, whatever the threads are doing: by SIGPIPE, or when that is
# ignored, with status 2 and the reason.
for jobs in 1 6; do
  status=$( (timeout 60 "$convert" --jobs $jobs <"$work/many" 2>/dev/null; echo $? >"$work/status") | head -n 1 >/dev/null; cat "$work/status")
  expect "| head -n 1, --jobs $jobs: ended by SIGPIPE" 141 "$status"
  status=$( (trap '' PIPE; timeout 60 "$convert" --jobs $jobs <"$work/many" 2>"$work/err"; echo $? >"$work/status") | head -n 1 >/dev/null; cat "$work/status")
  expect "| head -n 1, --jobs $jobs, SIGPIPE ignored" 2 "$status"
  expect "  says so" "nurukata-convert: cannot write the output: Broken pipe" "$(cat "$work/err")"
done

# A line longer than 1 MiB is one error record, whatever it holds, and the run goes on.
{ printf '1582-07-01'; head -c 1048576 /dev/zero | tr '\0' ' '; printf 'garbage\n'; head -c 2097152 /dev/zero | tr '\0' '\200'
  printf '1600\n'; head -c 1048577 /dev/zero | tr '\0' ' '; printf '\n1600'; } >"$work/long"
expect "lines too long" 1 "$(status "$convert" --format tsv <"$work/long")"
expect "  one record each" "error error error year" "$(tail -n +2 "$work/out" | cut -f2 | tr '\n' ' ' | sed 's/ $//')"
expect "  says why" "1 MiB を超える行です" "$(sed -n 2p "$work/out" | cut -f12)"

# Dates in running text: the files given as one text, standard input for "-", the records of
# --scan read back by Python's csv module, --annotate's text, and their statuses.
printf '天正十年六月二日、本能寺。\r\n' >"$work/first.txt"
printf '翌日、安政八年。\n' >"$work/second.txt"
expect "--scan with an error record" 1 "$(status "$convert" --scan --format csv "$work/first.txt" - "$work/second.txt" <<<'同月十日')"
python3 - "$work/out" <<'PY' || fail=1
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
want = [["line", "column", "input", "status"], ["1", "1", "天正十年六月二日", "day"], ["2", "1", "同月十日", "day"],
        ["3", "1", "翌日", "day"], ["3", "4", "安政八年", "error"]]
got = [row[:4] for row in rows]
if got != want:
    print(f"FAILED: --scan's CSV\n  expected: {want!r}\n  actual:   {got!r}")
    sys.exit(1)
PY
expect "--annotate" "天正十年六月二日〔1582年7月1日〕、本能寺。" "$("$convert" --annotate <"$work/first.txt" | tr -d '\r')"
expect "--annotate --julian, the CRLF kept" "天正十年六月二日〔ユリウス暦1582年6月21日〕、本能寺。#" "$("$convert" --annotate --julian "$work/first.txt" | tr '\r' '#')"
expect "--annotate exits 0 whatever it finds" 0 "$(status "$convert" --annotate "$work/second.txt")"
expect "a file that cannot be read" 2 "$(status "$convert" --scan "$work/none.txt")"
expect "  says which" "nurukata-convert: cannot read $work/none.txt: No such file or directory" "$(cat "$work/err")"

# Text in other encodings, made by the C library's iconv, from a pipe (which cannot go back to the
# bytes read to tell the encoding): the records of the UTF-8 text; --annotate writes the text back
# in its encoding, or in UTF-8 when asked; a text whose encoding cannot be told is refused.
if command -v iconv >/dev/null; then
  printf '天正十年六月二日、本能寺。\r\n同月十日\r\n慶応三年十二月九日\r\n' >"$work/utf8.txt"
  for encoding in CP932 EUC-JP ISO-2022-JP UTF-16LE UTF-16BE; do
    iconv -f UTF-8 -t "$encoding" "$work/utf8.txt" >"$work/encoded.txt"
    expect "--scan of $encoding from a pipe" "$("$convert" --scan --format csv <"$work/utf8.txt")" "$(cat "$work/encoded.txt" | "$convert" --scan --format csv)"
    expect "--annotate writes $encoding" "$("$convert" --annotate <"$work/utf8.txt" | od -c)" "$("$convert" --annotate "$work/encoded.txt" | iconv -f "$encoding" -t UTF-8 | od -c)"
    expect "--annotate --output-encoding utf-8 of $encoding" "$("$convert" --annotate <"$work/utf8.txt")" "$(cat "$work/encoded.txt" | "$convert" --annotate --output-encoding utf-8)"
  done
  printf '\xb1\xb2\xb3\xb4\n' >"$work/short.txt"
  expect "a text whose encoding cannot be told" 2 "$(status "$convert" --scan "$work/short.txt")"
  expect "  says so" "nurukata-convert: cannot tell the encoding of $work/short.txt: name it with --encoding (utf-8, utf-16le, utf-16be, shift_jis, euc-jp or iso-2022-jp)" "$(cat "$work/err")"
  expect "  and writes nothing" "" "$(cat "$work/out")"
  expect "  named, it is read" 0 "$(status "$convert" --scan --encoding euc-jp "$work/short.txt")"
fi

exit $fail
