#!/usr/bin/env bash
# usage: run_kiosk.sh QUILLO14 SCENARIO — in full screen the back key on the title asks for the
# parental gate (and a second back closes it) instead of doing nothing; the app never quits
# on its own: both runs reach the scenario's end.
set -euo pipefail
app=$1
scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The gate's picture is shown when its canvas group is up (alpha above a half) and active.
gate_up() {
  python3 - "$1" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
for scene in doc["scenes"]:
    for o in scene["objects"]:
        if o["path"].endswith("CanvasParentalGate/Gate"):
            up = o["activeInHierarchy"] and o.get("alpha", 0) > 0.5
            sys.exit(0 if up else 1)
sys.exit(2)  # no gate in the scene: a fault of the test's premise
PY
}
for mode in fullscreen window; do
  mkdir -p "$work/$mode"
  args=(--headless --fast --data-dir "$work/$mode/data" --script "$scenario")
  [ "$mode" = fullscreen ] && args+=(--fullscreen)
  (cd "$work/$mode" && "$app" "${args[@]}") || { echo "$mode: the run failed"; exit 1; }
  rc=0; gate_up "$work/$mode/after_back.json" || rc=$?
  [ $rc -ne 2 ] || { echo "no parental gate in the title scene"; exit 1; }
  if [ "$mode" = fullscreen ]; then
    [ $rc -eq 0 ] || { echo "full screen: the back key did not ask for the parental gate"; exit 1; }
  else
    [ $rc -eq 1 ] || { echo "window: the back key on the title opened the parental gate"; exit 1; }
  fi
  ! gate_up "$work/$mode/after_second_back.json" || { echo "$mode: a second back left the gate up"; exit 1; }
done
echo "kiosk ok"
