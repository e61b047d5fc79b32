#!/usr/bin/env bash
# usage: run_remote.sh QUILLO14 DEVSERVER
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
echo '{"Banner_on": false, "Interstitial_startCount": 7}' > doc.json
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
# Real time (no --fast): the fetch goes over the network and the title loads once it was
# handled. Waits (up to a minute) for the title's start button, then a second for its start.
wait-for Title/TitleController/Canvas/CanvasTitle/ButtonStart 60
wait 1
dump-log log.txt
quit
TXT
"$app" --headless --test-mode --config config.json --data-dir "$work/data" --script scenario.txt
grep -q "FirebaseRemoteConfig: Fetch completed successfully!" log.txt || { echo "no successful fetch"; cat log.txt; exit 1; }
grep -q "Banner_on: False" log.txt || { echo "the fetched value was not listed"; cat log.txt; exit 1; }
grep -q "Interstitial_startCount: 7" log.txt || { echo "the fetched count was not listed"; cat log.txt; exit 1; }
# The title loads after the fetch was handled: its music starts after the listing.
listing=$(grep -n "Banner_on: False" log.txt | head -n 1 | cut -d: -f1)
music=$(grep -n "playBGM" log.txt | head -n 1 | cut -d: -f1)
[ -n "$music" ] && [ "$music" -gt "$listing" ] || { echo "the title did not load after the fetch"; cat log.txt; exit 1; }
echo "remote config run ok"
