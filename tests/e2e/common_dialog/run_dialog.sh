#!/usr/bin/env bash
# usage: run_dialog.sh QUILLO14 DEVSERVER
set -euo pipefail
app=$1
devserver=$2
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
cat > doc.json <<'JSON'
{"CommonDialog_contents": "{\"isDisplay\": true, \"caption\": \"New stickers are here!\", \"button1Text\": \"OK\"}"}
JSON
"$devserver" doc.json --port 0 > server.out 2>&1 &
server_pid=$!
for _ in $(seq 1 1200); do  # up to a minute for the server to listen
  grep -q "serving" server.out 2>/dev/null && break
  sleep 0.05
done
address=$(sed -n 's/.* at \(http:[^ ]*\)$/\1/p' server.out | head -n 1)
[ -n "$address" ] || { echo "dev server did not start"; cat server.out; exit 1; }
cat > config.json <<JSON
{ "remoteConfig": { "address": "$address", "fetchTimeoutMs": 5000, "minimumFetchIntervalMs": 0 } }
JSON
cat > scenario.txt <<'TXT'
# Real time (no --fast): the fetch goes over the network. Waits (up to a minute) for the
# announcement's button, then a second for it to finish coming in.
wait-for Title/CanvasCommonDialog/CommonDialog/Frame/1Button/Button 60
wait 1
dump-scene shown.json
tap-object Title/CanvasCommonDialog/CommonDialog/Frame/1Button/Button
wait 0.5
dump-scene closed.json
quit
TXT
"$app" --headless --config config.json --data-dir "$work/data" --language English --script scenario.txt
active() {  # the active flag of the dialog's root in a scene dump (two lines above its path)
  grep -B2 '"path": "CanvasCommonDialog",' "$1" | sed -n 's/.*"active": \(true\|false\).*/\1/p' | head -n 1
}
[ "$(active shown.json)" = true ] || { echo "the announcement was not shown"; exit 1; }
[ "$(active closed.json)" = false ] || { echo "the announcement did not close"; exit 1; }
echo "common dialog run ok"
