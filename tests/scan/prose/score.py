#!/usr/bin/env python3
"""Scores a converter's --scan on the passages of this folder against their hand-judged .expected files.

Usage (from the project root):  python3 tests/scan/prose/score.py build-dev/nurukata-convert [NN-genre.txt ...]

It measures and does not judge: the exit status is 0 whatever the scores (2 only when it cannot run
the converter at all). Standard library only.
"""
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = ["line", "mention", "meaning", "kind"]
KINDS = {"day", "month", "year", "range", "wrong", "none"}
RANGE_MARK = "～"

# A mention is relative when it holds no year of its own: no Western year of three or four digits and no
# number followed by 年 (or 歳, or a year's cycle name or branch and 年) save one that has nothing but one
# of these words before it (同十年正月, 翌十八年正月). An era's year has the era before it, and an era
# may end with such a word (天明四年, 文明十年) or begin with one (明治6年).
RELATIVE_WORDS = ("その", "其", "同", "翌", "前", "昨", "去", "来", "当", "明", "本", "今", "是")
WESTERN_YEAR = re.compile(r"[0-9０-９]{3,4}|[〇○一二三四五六七八九]{3,4}")
NUMBERED_YEAR = re.compile(r"(元|[0-9０-９〇○一二三四五六七八九十廿卅百千壱弐参拾]+)[甲乙丙丁戊己庚辛壬癸]?[子丑寅卯辰巳午未申酉戌亥]?\s*[年歳]")


def is_relative(mention):
    if WESTERN_YEAR.search(mention):
        return False
    for found in NUMBERED_YEAR.finditer(mention):
        before = mention[: found.start()].rstrip()
        if before and before not in RELATIVE_WORDS:
            return False
    return True


@dataclass
class Row:
    line: int
    mention: str
    meaning: str
    kind: str
    column: int = 0  # 1-based, in characters, as --scan counts
    end: int = 0  # the column just after the mention
    relative: bool = False
    record: "Record | None" = None

    def first_meaning(self):
        return self.meaning.split(RANGE_MARK)[0] if self.kind == "range" else self.meaning


@dataclass
class Record:
    line: int
    column: int
    input: str
    status: str
    gregorian: str

    @property
    def end(self):
        return self.column + len(self.input)


@dataclass
class Passage:
    name: str
    rows: list
    records: list = field(default_factory=list)
    faults: list = field(default_factory=list)


def unescape_tsv(value):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), value)


def read_tsv(text):
    lines = [line for line in text.split("\n") if line]
    if not lines:
        return []
    names = lines[0].split("\t")
    return [dict(zip(names, map(unescape_tsv, line.split("\t")))) for line in lines[1:]]


def cannot_run(message):
    print(f"score.py: {message}", file=sys.stderr)
    sys.exit(2)


def run(binary, args, stdin=None):
    try:
        done = subprocess.run([binary, *args], input=stdin, capture_output=True, timeout=120,
                              encoding="utf-8", errors="replace")
    except (OSError, subprocess.TimeoutExpired) as error:
        cannot_run(f"cannot run {binary} {' '.join(args)}: {error}")
    # 1 means that some records are errors, which is what is being measured.
    if done.returncode not in (0, 1):
        cannot_run(f"{binary} {' '.join(args)} exited with {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def load_passage(txt_path):
    name = os.path.basename(txt_path)
    with open(txt_path, encoding="utf-8") as f:
        text_lines = f.read().split("\n")
    expected_path = txt_path[: -len(".txt")] + ".expected"
    passage = Passage(name, [])
    if not os.path.exists(expected_path):
        passage.faults.append("no .expected file")
        return passage
    with open(expected_path, encoding="utf-8") as f:
        table = f.read().split("\n")
    if table[0].split("\t") != HEADER:
        passage.faults.append(f"header is not {' '.join(HEADER)}")
        return passage
    searched_from = {}  # line -> the index after the last mention on it
    for number, raw in enumerate(table[1:], start=2):
        if not raw:
            continue
        cells = raw.split("\t")
        if len(cells) != 4 or not cells[0].isdigit() or cells[3] not in KINDS:
            passage.faults.append(f".expected line {number}: not line<TAB>mention<TAB>meaning<TAB>kind: {raw}")
            continue
        row = Row(int(cells[0]), cells[1], cells[2], cells[3])
        if not 1 <= row.line <= len(text_lines):
            passage.faults.append(f".expected line {number}: no line {row.line} in the passage")
            continue
        at = text_lines[row.line - 1].find(row.mention, searched_from.get(row.line, 0))
        if at < 0:
            passage.faults.append(f".expected line {number}: 「{row.mention}」 is not on line {row.line} after the mention before it")
            continue
        searched_from[row.line] = at + len(row.mention)
        row.column, row.end = at + 1, at + 1 + len(row.mention)
        row.relative = row.kind != "none" and is_relative(row.mention)
        if (row.kind == "none") != (row.meaning == "-"):
            passage.faults.append(f".expected line {number}: meaning must be - exactly for kind none")
        if (row.kind == "range") != (RANGE_MARK in row.meaning):
            passage.faults.append(f".expected line {number}: a range, and only a range, has ～ in its meaning")
        passage.rows.append(row)
    return passage


def days_of_meanings(binary, passages):
    """The first day (gregorian) each meaning reads to, read by the binary without --scan."""
    texts = set()
    for passage in passages:
        for row in passage.rows:
            if row.kind != "none":
                texts.update(part for part in row.meaning.split(RANGE_MARK))
    ordered = sorted(texts)
    read = {}
    for record in read_tsv(run(binary, ["--format", "tsv"], "\n".join(ordered) + "\n")):
        read[record.get("input", "")] = record.get("gregorian", "") if record.get("status") != "error" else ""
    return read


def scan(binary, passage, txt_path):
    for record in read_tsv(run(binary, ["--scan", "--format", "tsv", txt_path])):
        passage.records.append(Record(int(record["line"]), int(record["column"]), record["input"],
                                      record["status"], record.get("gregorian", "")))


def match(passage):
    """Ties each row to the record that starts where it starts, or that writes it exactly over it.

    Returns the false finds: each record tied to no row or to a row of kind none, with the row it
    lies on or inside (None where it touches no row)."""
    free = list(passage.records)
    for row in passage.rows:
        for record in free:
            same_start = record.column == row.column
            same_text = record.input == row.mention and record.column < row.end and row.column < record.end
            if record.line == row.line and (same_start or same_text):
                row.record = record
                free.remove(record)
                break
    false_finds = [(row.record, row) for row in passage.rows if row.kind == "none" and row.record]
    for record in free:
        under = [row for row in passage.rows if row.line == record.line
                 and record.column < row.end and row.column < record.end]
        false_finds.append((record, under[0] if under else None))
    return sorted(false_finds, key=lambda pair: (pair[0].line, pair[0].column))


@dataclass
class Tally:
    mentions: int = 0
    found: int = 0
    right: int = 0
    relative: int = 0
    relative_found: int = 0
    relative_right: int = 0
    records: int = 0
    false_finds: int = 0

    def add(self, other):
        for name in self.__dataclass_fields__:
            setattr(self, name, getattr(self, name) + getattr(other, name))


def percent(part, whole):
    return f"{100 * part / whole:5.1f}" if whole else "    -"


HEADING = (f"{'passage':<20} {'dated':>5} {'found%':>6} {'right%':>6}  {'relative':>8} {'found%':>6} {'right%':>6}"
           f"  {'records':>7} {'false':>5} {'/200':>5}")


def tally_line(label, t):
    per200 = f"{200 * t.false_finds / t.records:5.2f}" if t.records else "    -"
    return (f"{label:<20} {t.mentions:5d} {percent(t.found, t.mentions):>6} {percent(t.right, t.mentions):>6}"
            f"  {t.relative:8d} {percent(t.relative_found, t.relative):>6} {percent(t.relative_right, t.relative):>6}"
            f"  {t.records:7d} {t.false_finds:5d} {per200}")


def score(passage, days, misses, faults):
    tally = Tally(records=len(passage.records))
    for row in passage.rows:
        if row.kind == "none":
            continue
        for part in row.meaning.split(RANGE_MARK):
            if not days.get(part):
                faults.append(f"{passage.name}:{row.line}: the meaning 「{part}」 does not read as a date")
        expected_day = days.get(row.first_meaning(), "")
        found = row.record is not None
        right = found and row.record.gregorian != "" and row.record.gregorian == expected_day
        tally.mentions += 1
        tally.found += found
        tally.right += right
        tally.relative += row.relative
        tally.relative_found += row.relative and found
        tally.relative_right += row.relative and right
        if not right:
            misses.append((passage.name, row, expected_day))
    return tally


def describe_miss(name, row, expected_day):
    got = "not found"
    if row.record:
        r = row.record
        got = f"{r.input} [{r.status}] {r.gregorian or '-'}"
    tag = " relative" if row.relative else ""
    return f"  {name}:{row.line}\t{row.mention}\texpected {row.meaning} = {expected_day or '?'} [{row.kind}{tag}]\tgot {got}"


def describe_false_find(name, record, row):
    if row is None:
        where = "no mention here"
    elif row.kind == "none":
        where = f"bait 「{row.mention}」"
    else:
        where = f"inside the mention 「{row.mention}」, not at its start"
    return f"  {name}:{record.line}:{record.column}\t{record.input} [{record.status}] {record.gregorian or '-'}\t{where}"


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary = argv[1]
    names = argv[2:] or sorted(n for n in os.listdir(HERE) if re.fullmatch(r"\d\d-.+\.txt", n))
    paths = [n if os.sep in n else os.path.join(HERE, n) for n in names]
    passages = [load_passage(path) for path in paths]
    days = days_of_meanings(binary, passages)

    print(HEADING)
    total, misses, falses, faults = Tally(), [], [], []
    for passage, path in zip(passages, paths):
        scan(binary, passage, path)
        passage_falses = match(passage)
        falses += [(passage.name, record, row) for record, row in passage_falses]
        tally = score(passage, days, misses, faults)
        tally.false_finds = len(passage_falses)
        faults += [f"{passage.name}: {fault}" for fault in passage.faults]
        print(tally_line(passage.name, tally))
        total.add(tally)
    print(tally_line("total", total))
    print("dated: mentions with a date (kind none left out); found%, right%: of them; relative: those with no year"
          " of their own; records: what --scan wrote; false: records on a bait or on no mention's start")

    print(f"\nmisses ({len(misses)}):")
    print("\n".join(describe_miss(*miss) for miss in misses))
    print(f"\nfalse finds ({len(falses)}):")
    print("\n".join(describe_false_find(*false) for false in falses))
    if faults:
        print(f"\nfaults in the fixture ({len(faults)}):")
        print("\n".join(f"  {fault}" for fault in faults))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
