"""nurukata.convert_many on the lines of a file, beside a plain Python loop that looks each line up
in a dict of its records: what Python itself takes to give a million records it already has.
Each is timed in turns, the records dropped before the next; prints the seconds as JSON.
Usage: convert_many.py LINES_FILE [ROUNDS]   (with the module on PYTHONPATH)"""

import json
import sys
import time

import nurukata

lines = open(sys.argv[1], encoding="utf-8", errors="surrogateescape").read().split("\n")[:-1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
records_of = {line: nurukata.convert(line) for line in set(lines)}
variants = {
    "list-1": lambda: nurukata.convert_many(lines, jobs=1),
    "columnar-1": lambda: nurukata.convert_many(lines, jobs=1, columnar=True),
    "list": lambda: nurukata.convert_many(lines),
    "columnar": lambda: nurukata.convert_many(lines, columnar=True),
    "dict-loop": lambda: [records_of[line] for line in lines],
}
times = {name: [] for name in variants}
for r in range(rounds + 1):  # the first round warms the caches and is not counted
    for name, run in variants.items():
        start = time.perf_counter()
        records = run()
        seconds = time.perf_counter() - start
        if len(records if name.startswith("list") or name == "dict-loop" else records["status"]) != len(lines):
            sys.exit(f"convert_many.py: {name} gave other than one record per line")
        del records
        if r > 0:
            times[name].append(seconds)
print(json.dumps({"lines": len(lines), **times}))
