#!/usr/bin/env bash
# libnurukata.so: its SONAME, and the symbols it exports, which must be exactly the functions of
# its public headers (tests/api/exported-symbols.txt): nothing of the core, of the rows or of the
# standard library's templates that it holds. A change to the interface changes that list, and
# the list is where a reviewer sees it.
# Usage: symbols_test.sh LIBRARY EXPECTED_LIST
set -uo pipefail
library=$1 expected=$2
for tool in nm objdump; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
fail=0
soname=$(objdump -p "$library" | awk '$1 == "SONAME" {print $2}')
if [ "$soname" != libnurukata.so.0 ]; then echo "FAILED: the SONAME is '$soname', not libnurukata.so.0"; fail=1; fi
# Each defined dynamic symbol, demangled, without its address, kind and version.
exported=$(mktemp)
trap 'rm -f "$exported"' EXIT
nm -D --defined-only --demangle "$library" | cut -d' ' -f3- | sed "s/@@\?NURUKATA_0$//" | grep -vx NURUKATA_0 | LC_ALL=C sort >"$exported"
if ! diff -u "$expected" "$exported"; then echo "FAILED: the exported symbols are not the list's (above: - listed, + exported)"; fail=1; fi
if grep -E '^nurukata::(model|data|cli|api)::' "$exported"; then echo "FAILED: the core's symbols are exported"; fail=1; fi
exit $fail
