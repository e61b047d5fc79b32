#!/bin/bash
# Window-mode cost, side by side in one run, of the title: moving life (5-15 s), then at rest (45-55 s, 40 s after the last touch at start-up).
BIN=${1:-build/bin/quillo14}
rm -rf ${TMPDIR:-/tmp}/q14-title-cost
xvfb-run -a -s "-screen 0 1280x1024x24" $BIN --device phone --language English --data-dir ${TMPDIR:-/tmp}/q14-title-cost >${TMPDIR:-/tmp}/q14-title-cost.log 2>&1 &
sleep 2
PID=$(pgrep -n -f "quillo14 --device phone --language English --data-dir ${TMPDIR:-/tmp}/q14-title-cost")
tick=$(getconf CLK_TCK)
cpu() { awk '{print $14+$15}' /proc/$PID/stat; }
sleep 3; a=$(cpu); sleep 10; b=$(cpu)
sleep 30; c=$(cpu); sleep 10; d=$(cpu)
echo "moving: $(echo "scale=2; ($b-$a)*100/$tick/10" | bc) % of a core; at rest: $(echo "scale=2; ($d-$c)*100/$tick/10" | bc) %"
kill $PID
