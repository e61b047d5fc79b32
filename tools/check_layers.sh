#!/usr/bin/env bash
# The layer rule: engine/ includes nothing of sdk/ or app/; sdk/ nothing of app/.
set -u
root=${1:-.}
bad=0
check() {
  local dir=$1 pattern=$2
  if [ -d "$root/$dir" ]; then
    hits=$(grep -rnE "$pattern" "$root/$dir" --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then echo "layer rule broken in $dir:"; echo "$hits"; bad=1; fi
  fi
}
check engine '#include\s*[<"](sdk|app)/'
check sdk '#include\s*[<"]app/'
exit $bad
