#!/usr/bin/env bash
# The layer rule: engine/ includes nothing of sdk/ or app/; sdk/ nothing of app/; the painter
# (app/art), which games, scenes and panels all draw with, nothing of the app beside itself.
set -u
root=${1:-.}
bad=0
check() {
  local dir=$1 pattern=$2 allowed=${3:-^$}
  if [ -d "$root/$dir" ]; then
    hits=$(grep -rnE "$pattern" "$root/$dir" --include='*.h' --include='*.cpp' |
      grep -vE "$allowed" || true)
    if [ -n "$hits" ]; then echo "layer rule broken in $dir:"; echo "$hits"; bad=1; fi
  fi
}
check engine '#include\s*[<"](sdk|app)/'
check sdk '#include\s*[<"]app/'
check app/art '#include\s*[<"]app/' '#include\s*[<"]app/art/'
exit $bad
