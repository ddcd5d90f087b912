#!/usr/bin/env bash
# The core's include layers (tools/include-layers): the tree as it is passes, and a copy of it with
# one include pointing back up, or one file left out of the declared layers, fails, naming it.
# Usage: include_layers_test.sh SOURCE_DIR
set -uo pipefail
source=$1
check=$source/tools/include-layers

fail=0
expect() {  # expect WHAT STATUS OUTPUT-PATTERN COMMAND...
  local what=$1 status=$2 pattern=$3; shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAILED: $what (status $rc)"; echo "$out"; fail=1
  fi
}

expect "the tree's includes point down" 0 "" "$check" "$source"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
plant() {  # plant: a fresh copy of the folders checked
  rm -rf "$copy"/*
  cp -r "$source/core" "$source/rows" "$source/cli" "$source/ui" "$copy"/
}

plant
sed -i '0,/#include "model\/day.h"/s//#include "model\/day.h"\n#include "model\/era.h"/' "$copy/core/model/texts.h"
expect "texts including era, a layer above" 1 "model/texts.h: includes model/era.h, a layer above" "$check" "$copy"

plant
sed -i 's|#include "model/calendar.h"|#include "model/calendar.h"\n#include "model/query.h"|' "$copy/core/model/era.cpp"
expect "era.cpp including the reader" 1 "model/era.cpp: includes model/query.h" "$check" "$copy"

plant
sed -i 's|#include "rules.h"|#include "rules.h"\n#include "model/calendar.h"|' "$copy/core/data/erastarts.h"
expect "data including model" 1 "data/erastarts.h: includes model/calendar.h, outside data/" "$check" "$copy"

plant
touch "$copy/core/model/convert.h"
expect "a file without a layer" 1 "model/convert.h: not in the declared layers" "$check" "$copy"

plant
sed -i 's|#include "format.h"|#include "format.h"\n#include "engine.h"|' "$copy/ui/export.cpp"
expect "the window including the converter's engine" 1 "ui/export.cpp: includes engine.h, a header of the converter proper" "$check" "$copy"

plant
sed -i 's|#include "linerecord.h"|#include "linerecord.h"\n#include "output.h"|' "$copy/rows/linerecord.cpp"
expect "the rows library including the converter's output" 1 "rows/linerecord.cpp: includes output.h, a header of the converter proper" "$check" "$copy"

exit $fail
